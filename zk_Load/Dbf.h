#pragma once
// Our own reader of DBF tables (dBase III and FoxPro 2.x) with their memo files (.dbt,
// .fpt): GBK text, deleted records passed over. Every length and offset is checked
// against the bytes at hand, so a damaged file gives an error, never a wrong read.
#include "vb/Variant.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace zk_Load {

struct DbfField {
  QString name;   // upper case as stored
  char type = 'C';
  int length = 0;
  int decimals = 0;
};

struct DbfTable {
  std::vector<DbfField> fields;
  std::vector<std::vector<vb::Variant>> rows;  // live records only
  int deleted = 0;                             // records marked deleted, passed over
  int fieldIndex(const QString& name) const;   // case-insensitive, -1 when absent
};

class DbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// memo: the bytes of the memo file (empty when the table has none); memoIsFpt: FoxPro's
// .fpt layout rather than dBase's .dbt. Values: C and M text (right blanks trimmed), N and
// F numbers (Null when blank), L booleans (Null when '?' or blank), D dates (Null when blank).
DbfTable readDbf(const QByteArray& dbf, const QByteArray& memo = {}, bool memoIsFpt = false);
// Reads path and its memo file beside it (same name, .fpt or .dbt, any case).
DbfTable readDbfFile(const QString& path);

}  // namespace zk_Load
