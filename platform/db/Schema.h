#pragma once
// Table declarations. Each library declares its tables in one place (a function
// `tables()` in its namespace returning TableDecls); the template account set and the
// schema upgrades of older account sets are made from these declarations.
#include "db/Param.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {

class Connection;

enum class ColKind {
  Byte,        // 8-bit integer
  Integer,     // 16-bit integer
  Long,        // 32-bit integer
  AutoNumber,  // 32-bit key given by the database
  Text,        // size = length in bytes of the Chinese code page
  Memo,        // long text
  Double,
  Currency,    // NUMERIC(19,4) / REAL
  Date,        // ISO text "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"
  Boolean,     // 0/1
  Blob         // a picture or file's own bytes
};

struct ColumnDecl {
  QString name;
  ColKind kind = ColKind::Text;
  int size = 0;                 // Text only
  bool notNull = false;
  QString defaultSql;           // literal SQL default, e.g. "0" or "''"; empty for none
};

struct IndexDecl {
  QString name;
  QStringList columns;
  bool unique = false;
};

struct TableDecl {
  QString name;
  std::vector<ColumnDecl> columns;
  QStringList primaryKey;       // empty: none
  std::vector<IndexDecl> indexes;
};

// Short forms for the declarations: `using namespace db::decl;` in a tables.cpp.
namespace decl {
inline ColumnDecl text(const char* name, int size, bool notNull = false) {
  return {name, ColKind::Text, size, notNull, {}};
}
inline ColumnDecl number(const char* name, const char* defaultSql = "") {
  return {name, ColKind::Integer, 0, false, defaultSql};
}
inline ColumnDecl column(const char* name, ColKind kind) { return {name, kind, 0, false, {}}; }
}  // namespace decl

// Creates the table with its indexes when it is missing; otherwise adds the columns that
// an older account set lacks. Safe to run again. Throws db::Error on failure.
void ensureTable(Connection& conn, const TableDecl& t);

// Makes an existing table anew from its declaration, for a change that SQLite cannot
// make in place (a new primary key). Nothing is lost: columns the declaration does not
// know come along with their declared types, every value is copied and every index is
// made again. Runs in one transaction (the caller's when one is open). On PostgreSQL,
// which changes keys in place, callers use ALTER TABLE instead. Throws db::Error.
void rebuildTable(Connection& conn, const TableDecl& t);

// A table's columns as the database holds them, in their order, a site's own columns
// too (PostgreSQL's generated ones left out: nothing writes them). `type` is the type text
// of the schema; `quotable` says whether Dialect::quote names the column (it folds
// PostgreSQL names to lower case, so one made in capitals cannot be named).
struct StoredColumn {
  QString name, type;
  bool quotable = false;
};
std::vector<StoredColumn> storedColumns(Connection& conn, const QString& table);
// A type text read back from the schema that may be spliced into ALTER TABLE: letters,
// digits, blanks, brackets and commas only.
bool isPlainType(const QString& type);

// A save that deletes a list's rows and inserts the list again would lose the values of
// columns a site or another tool added to the table. Taken before the delete (`where`,
// fixed SQL with its values in `params`, selects the rows it deletes; empty: all), they
// are put back after the inserts into the rows that have the same `key` values; removed
// rows' values go, new rows keep the defaults. The columns kept are those the catalogue
// lists that are neither in `key` nor in `owned` (what the save writes or numbers
// itself). Runs in the caller's transaction. restore's `where` narrows the rows written
// back to those the save wrote, when the key alone does not.
class KeptColumns {
 public:
  KeptColumns(Connection& conn, const QString& table, const QStringList& key, const QStringList& owned,
              const QString& where = {}, const Params& params = {});
  void restore(Connection& conn, const QString& where = {}, const Params& params = {}) const;

 private:
  QString table_;
  QStringList key_, columns_;
  std::vector<std::pair<Params, Params>> rows_;  // key values, kept values
};

}  // namespace db
