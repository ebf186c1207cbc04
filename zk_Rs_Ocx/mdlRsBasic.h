#pragma once
// The employee's main record (tRsBasic) as the basic-data page edits it: the 52 cells by
// position, the checks and the save with the code cascade and the photo in one
// transaction, and the caption editing of the page's labels and of detail-grid headers.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QLabel;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

inline constexpr int kBasicCells = 52;

// One cell of the page by position: column, caption as laid out, byte limit (0 for the
// choose-only lists), whether the caption is dark red.
struct BasicCell {
  const char* column;
  const char* caption;
  int maxBytes;
  bool marked;
};
const std::array<BasicCell, kBasicCells>& basicCells();

// Positions whose editor is a list; the others are text cells.
bool isBasicListCell(int pos);
// The birth-date and hire-date cells.
inline bool isBasicDateCell(int pos) { return pos == 3 || pos == 25; }
// The text cells that hold dates: the birth and hire dates, and those whose column the
// dictionary marks as a date (FieldDataType 0); a column marked as text stays free text.
// Throws db::Error.
std::array<bool, kBasicCells> basicDateCells(db::Connection& conn);

// The column of a label: tRsBasic by 0..51, tRsBasic_P by 0..9 (table case-insensitive);
// "" for any other table or index.
QString basicFieldColumn(int index, const QString& table);

// The caption window on rsConn for a column of table: the caption handed back (also in
// the record's pickedName), or nullopt when there is no column, the window had no row for
// it or was closed without a button, so the caller keeps its own caption.
std::optional<QString> runCaptionEditor(const QString& table, const QString& column, bool hideCodeList);

// Label editing of the basic-data and spouse pages: mode 0 the name picked from the
// column's code list ("" none), mode 1 the caption editor ("1" when the label changed,
// else "0"), mode 3 the column name; "" for any other mode.
QString basicLabelField(int index, QLabel* label, const QString& table, int mode);

// A header cell (row 0; for tRsDetail column 1 of a data row) of a detail grid renamed
// through the caption editor when the page's editState is not 0 (browsing); true when the
// cell changed.
bool editColumnCaption(int editState, int col, int row, grid::Grid& grid, const QString& table);

// Tables whose employee code fcode follows a changed code. Other libraries append their
// own (registerStaffCodeTable) when they hold employee codes.
const QStringList& staffCodeTables();
void registerStaffCodeTable(const QString& table);

// A date cell's text as yyyy-mm-dd when it reads as a date; otherwise unchanged.
QString basicDateText(const QString& text);

// The employee's row as the page read it: the 52 columns as text (Null as ""), fBmCode.
struct BasicRead {
  std::array<QString, kBasicCells> cells;
  QString bmCode;
};
// The row as the page read it (nullopt: none was read).
std::optional<BasicRead> readBasicRow(db::Connection& conn, const QString& code);

// The page's values for the save.
struct BasicRecord {
  std::array<QString, kBasicCells> cells;  // by position; lists give their text
  QString bmCode;                          // fBmCode, from the same tRs_Bm row as cells[26]
  int fzt = 1;                             // adding only
  enum class Photo { Keep, Replace, Remove } photo = Photo::Keep;
  QByteArray photoBytes;                   // Replace: the picture file's bytes
  // Changing: the row as read. Only the values that differ from it are written, so that
  // another station's change to other fields stays; without it every field is written.
  std::optional<BasicRead> read;
};

// A value another station changed since the read where the page changed it too: what is
// stored now (for position 26 with its department code).
struct BasicConflict {
  int pos = 0;
  QString theirs;
  QString theirsBmCode;
};

// Why a save stopped; the text is the message to show. ChangedMeanwhile lists the
// conflicts and writes nothing: taking their values into record.read (the user has seen
// them) and saving again writes the page's values over them, taking them into
// record.cells as well keeps them.
struct BasicSaveError {
  enum Kind { IdTaken, CodeTaken, CodeMissing, ChangedMeanwhile } kind;
  QString message;
  std::vector<BasicConflict> conflicts{};
};

// Checks the ID number and the code and writes the row, the cascade of a changed code and
// the photo in one transaction. adding: a new row, every text cell trimmed; changing: the
// row of oldCode, texts as they stand but the code trimmed, only the values changed since
// record.read when it is given. The error with nothing
// written when a check fails (a code stored meanwhile by another workstation included).
// Throws db::Error (nothing written) on any other failure.
std::optional<BasicSaveError> saveBasicRecord(db::Connection& conn, BasicRecord record, bool adding,
                                              const QString& oldCode);

// The stored photo of the employee; empty when none.
QByteArray readBasicPhoto(db::Connection& conn, const QString& code);

// The bytes of a picture file the page may take as a photo; nullopt when the file is
// empty, unreadable or no picture Qt can read.
std::optional<QByteArray> readPhotoFile(const QString& path);

}  // namespace zk_Rs_Ocx
