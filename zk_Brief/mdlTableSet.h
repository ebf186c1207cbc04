#pragma once
// The column dictionary RptListDetail: one row per column of a table that the suite shows
// in lists, searches, exports and prints. Reading and writing one row's settings, and the
// check that compares a table's rows with the table's real columns. Table and column
// names compare without regard to letter case.
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
struct Field;
}  // namespace db

namespace zk_Brief {

// FieldDataType: the grid's own cell-type numbers.
enum FieldDataType : int {
  kTypeDate = 0,
  kTypeText = 1,
  kTypeNumber = 2,
  kTypeInteger = 3,
  kTypeMenu = 8,      // pick list of a brief type
  kTypeCheckBox = 10,
};

// Caption column of a language: FieldName_0 or FieldName_1.
QString captionColumnOf(int language);

// One dictionary row as the column settings window shows it.
struct FieldSettings {
  QString caption;      // of the language; the column name when that caption is empty
  QString caption2;     // FieldName_2, English
  int fieldID = 0;
  int gridWidth = 0;
  int dataType = kTypeText;  // a stored check box (10) reads as text
  int hAlign = 0;
  int decimals = 0;
  QString formula;
  QString briefType;
  int seek = 0;
  int fieldType = 0;    // -1 never offered, 0 list column, 1 header, 2 both
};

// The row of table.field; nullopt when there is none. Throws db::Error.
std::optional<FieldSettings> readFieldSettings(db::Connection& conn, const QString& table,
                                               const QString& field, int language);
// Writes the settings into the row of table.field (caption into the language's column;
// briefType only for a pick list). False when there is no such row. Throws db::Error.
bool writeFieldSettings(db::Connection& conn, const QString& table, const QString& field,
                        int language, const FieldSettings& s);

// The type numbers of the record-set layer the dictionary was first written against, and
// the dictionary's data type for each.
int adoTypeOf(const db::Field& field);
int getColumnDataType(int adoType);
// The defined size the check records: bytes of a text column, the storage size of others;
// 255 or more is long text.
int definedSizeOf(const db::Field& field);
// Caption of a data type's option; the number itself for a type without one.
QString getTypeText(int dataType);

// What the check found for one column: a question to ask, and what Yes writes.
struct ColumnFinding {
  QString column;
  QString question;
  int storedType = 0;
  int mappedType = 0;
  int definedSize = 0;
  bool typeDiffers = false;
};

// Compares the dictionary rows of table with its columns (in the table's order): inserts
// a row for each column without one, and asks `ask` about each differing row (true: Yes,
// which corrects the length below 255 and a differing type). A database error on one
// column leaves that column as it is and goes on. Answers the rows inserted. Throws
// db::Error when the table cannot be read or its name is not a plain name.
int checkTableColumns(db::Connection& conn, const QString& table, int language,
                      const std::function<bool(const ColumnFinding&)>& ask);

}  // namespace zk_Brief
