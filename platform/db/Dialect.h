#pragma once
// The few places where SQLite and PostgreSQL need different SQL, one method each.
// Fragments returned here hold ? placeholders where a value is bound.
#include "db/Schema.h"
#include <QString>
#include <QStringList>

namespace db {

enum class Engine { SQLite, PostgreSQL };

// The collation of the pinyin order: PostgreSQL's ICU collation, and on SQLite the
// collation of that name that every connection registers (vb::comparePinyin).
inline constexpr const char* PinyinCollation = "zh-x-icu";

// How lower() folds on both engines: Unicode lower case, with the final sigma taken as
// sigma (ICU writes "ς" at a word's end, Qt never does).
QString foldCase(QStringView text);

// True when name may be spliced into SQL: ^[A-Za-z_][A-Za-z0-9_]*$, at most 63 chars.
bool isValidName(const QString& name);
// Throws db::Error unless isValidName(name); returns name for splicing.
const QString& checkName(const QString& name);

class Dialect {
 public:
  explicit Dialect(Engine e) : engine_(e) {}
  Engine engine() const { return engine_; }

  // SQL type of a declared column (without NOT NULL or DEFAULT).
  QString columnType(ColKind kind, int size) const;
  QString autoNumberType() const;

  bool tableExists(Connection& conn, const QString& table) const;
  bool columnExists(Connection& conn, const QString& table, const QString& column) const;

  // Unicode lower case of a text expression, the same on both engines whatever the
  // server's locale (see foldCase).
  QString lower(const QString& expr) const;
  // Comparisons that ignore letter case: lower(expr) = lower(?), lower(expr) LIKE
  // lower(?). LIKE has no escape character on either engine: a backslash is plain.
  QString equalsNoCase(const QString& expr) const;
  QString likeNoCase(const QString& expr) const;
  // An ORDER BY term: expr in pinyin order, Null the smallest value on both engines
  // (first ascending, last descending), as SQLite sorts it by itself.
  QString pinyin(const QString& expr, bool descending = false) const;
  // An ORDER BY term in expr's own order (codes; SELECT DISTINCT, where PostgreSQL takes
  // no collation that the select list lacks), Null the smallest value as in pinyin().
  QString orderBy(const QString& expr, bool descending = false) const;
  QString concat(const QStringList& parts) const;
  QString limit(int rows) const;                  // " LIMIT n"
  // Current local time / date as ISO text, the form dates are stored in.
  QString now() const;
  QString today() const;
  // ISO date text of dateExpr plus daysExpr whole days.
  QString addDays(const QString& dateExpr, const QString& daysExpr) const;
  // Whole days from fromExpr to toExpr (dates or date-times as ISO text).
  QString daysBetween(const QString& fromExpr, const QString& toExpr) const;
  // The yyyy-mm-dd of a date kept as ISO text, with or without its time of day, blanks
  // around it ignored; Null for a text that does not begin with such a date (an empty
  // or free text), so that no date comparison picks it.
  QString isoDatePart(const QString& expr) const;
  // 1-based position of needle in hay, 0 when absent.
  QString instr(const QString& hay, const QString& needle) const;
  // A name checked for splicing (identifiers are never quoted, so they fold alike).
  QString name(const QString& identifier) const { return checkName(identifier); }
  // A column or table name from data, checked and quoted, so that a name that is also
  // an SQL word ("user", "current_date") is read as the name. PostgreSQL gets it in
  // lower case, as it stores the unquoted names the tables were made with.
  QString quote(const QString& identifier) const;

  // After rows were written with explicit auto numbers, the next generated number
  // follows the highest one (SQLite does this by itself).
  void resetAutoNumber(Connection& conn, const QString& table, const QString& column) const;

 private:
  Engine engine_;
};

}  // namespace db
