#pragma once
// The few places where SQLite and PostgreSQL need different SQL, one method each.
// Fragments returned here hold ? placeholders where a value is bound.
#include "db/Schema.h"
#include <QString>
#include <QStringList>

namespace db {

enum class Engine { SQLite, PostgreSQL };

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

  // Name comparisons that ignore letter case: "lower(expr) = lower(?)".
  QString equalsNoCase(const QString& expr) const;
  QString likeNoCase(const QString& expr) const;
  QString concat(const QStringList& parts) const;
  QString limit(int rows) const;                  // " LIMIT n"
  // Current local time / date as ISO text, the form dates are stored in.
  QString now() const;
  QString today() const;
  // ISO date text of dateExpr plus daysExpr whole days.
  QString addDays(const QString& dateExpr, const QString& daysExpr) const;
  // Whole days from fromExpr to toExpr (dates or date-times as ISO text).
  QString daysBetween(const QString& fromExpr, const QString& toExpr) const;
  // 1-based position of needle in hay, 0 when absent.
  QString instr(const QString& hay, const QString& needle) const;
  // A name checked for splicing (identifiers are never quoted, so they fold alike).
  QString name(const QString& identifier) const { return checkName(identifier); }

  // After rows were written with explicit auto numbers, the next generated number
  // follows the highest one (SQLite does this by itself).
  void resetAutoNumber(Connection& conn, const QString& table, const QString& column) const;

 private:
  Engine engine_;
};

}  // namespace db
