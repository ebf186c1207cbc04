#pragma once
// The table-row copier: copies the rows of one table from an account-set database into
// the table of the same name in another account set, by the columns both tables have,
// in one transaction on the destination. The source is an account-set file (SQLite, or
// an older Jet .mdb read through mdbtools where the build has it).
#include "com/Control.h"

#include <QString>
#include <cstdint>

namespace zkTools {

class zkUpdateRec : public com::Control {
 public:
  // Results of TableRecLoad.
  static constexpr int16_t kCopied = 1;     // the source had rows; they were added
  static constexpr int16_t kNoRows = 0;     // the source had none (with overwrite the
                                            // destination was emptied all the same)
  static constexpr int16_t kNotReady = -1;  // a table or column list could not be read;
                                            // nothing changed
  static constexpr int16_t kFailed = -2;    // the destination did not open, or the copy
                                            // failed and was rolled back

  // forceUpdate: 0 appends; above 0 first deletes the destination rows matching myFilter;
  // 2 also does nothing when the source has no matching row. mySQL 0: DestPath is an
  // account-set file, else a PostgreSQL server with myUID/myPwd/myDefault. myFilter is a
  // condition of the calling program (never a user's text); a Jet source takes none.
  int16_t TableRecLoad(const QString& SourcePath, const QString& DestPath, const QString& myTable,
                       const QString& myFilter, int16_t forceUpdate, int16_t mySQL, const QString& myUID,
                       const QString& myPwd, const QString& myDefault);

  // The rows the last TableRecLoad added to the destination (0 when it failed).
  long long RowsLoaded() const { return rowsLoaded_; }

  // Late binding: "TableRecLoad" with its nine arguments.
  vb::Variant call(const QString& method, const std::vector<vb::Variant>& args) override;

 private:
  long long rowsLoaded_ = 0;
};

// True when the file is a Jet database (.mdb) rather than an SQLite account set.
bool isJetFile(const QString& path);
// True when this build reads Jet files.
bool canReadJet();
// The character set a Jet 3 file's text is decoded from, by the code page the file
// records: GBK for 936 or none, otherwise that Windows code page ("CP1252"); GBK too
// when the workstation has no converter for it. Jet 4 files keep text in Unicode.
QByteArray jet3Charset(int codePage);

// Registers "zkTool.zkUpdateRec" in com::registry(); safe to call more than once.
void registerControls();

}  // namespace zkTools
