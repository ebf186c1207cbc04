/*
 * Sets the print control's properties for a table print and seeds the page lines of a new print
 * task. The first two functions only hand over values; the third works on tPntSetDetail in its own
 * transaction, where one existing line for the task ends it before anything is written.
 */
#include "shared/GridPrint.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QObject>
#include <QVariant>

namespace shared {

void putPrintLogin(com::Control& p, const com::LoginContext& r) {
  p.setProp(QStringLiteral("Language"), int(r.Language));
  p.setProp(QStringLiteral("showmode"), 1);
  p.setProp(QStringLiteral("userpath"), r.UserPath);
  p.setProp(QStringLiteral("Password"), r.Password);
  p.setProp(QStringLiteral("SqlData"), int(r.SQLData));
  p.setProp(QStringLiteral("UserID"), r.UserID);
  p.setProp(QStringLiteral("Default"), r.Default);
  p.setProp(QStringLiteral("FullName"), r.CompName);
  p.setProp(QStringLiteral("UserName"), r.UserName);
}

void lendPrintGrid(com::Control& p, QObject& object, const QStringList& variables, QObject* grid,
                   const QString& powerPath, const QString& title) {
  object.setProperty("PFunt", variables);
  p.setProp(QStringLiteral("PowerPath"), powerPath);
  // The variant carries only the pointer, so the grid must outlive the control's use of it.
  object.setProperty("Pgrid", QVariant::fromValue<QObject*>(grid));
  p.setProp(QStringLiteral("myType"), 0);
  p.setProp(QStringLiteral("myName"), title);
  p.setProp(QStringLiteral("graphics"), 1);
  p.setProp(QStringLiteral("myPower1"), 1);
}

void nameSubjectOnNewTask(db::Connection& conn, const QString& task, const QStringList& keys, int16_t language) {
  if (task.isEmpty() || keys.isEmpty()) return;
  // The print control's own page names and font, in its two languages.
  const bool traditional = language == 1;
  // Any language other than 1 gets the simplified names.
  const QString font = traditional ? QStringLiteral("宋體") : QStringLiteral("宋体");
  const QString title = traditional ? QStringLiteral("{表單名}") : QStringLiteral("{表单名}");
  QStringList parts;
  for (const QString& key : keys) {
    // A key already ending in a half-width or full-width colon gets no second one: "Name" gives
    // "Name:{Name}", while "Name:" gives "Name:{Name:}".
    const bool labelled = key.endsWith(QLatin1Char(':')) || key.endsWith(QChar(0xFF1A));
    parts << key + (labelled ? QString() : QStringLiteral(":")) + QLatin1Char('{') + key + QLatin1Char('}');
  }
  db::Transaction tx = conn.begin();
  {
    // The inner block ends the recordset before the inserts run on the same connection.
    db::Recordset rs = conn.open(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {task});
    if (!rs.EOF_() && rs[0].toLong() > 0) return;
  }
  const QString insert = QStringLiteral(
      "INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, fFontSize, "
      "fFontBold, fFontItalic, fFontStrikethru, fFontUnderline, fFontColor) VALUES (?, 0, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)");
  // After the task come row, alignment, content, font, size and bold: the company line is row 1,
  // size 12 and bold, the other two size 9.
  conn.execute(insert, {task, 1, 1, QStringLiteral("{公司名}"), font, 12, 1});
  conn.execute(insert, {task, 2, 1, title, font, 9, 0});
  conn.execute(insert, {task, 3, 0, parts.join(QStringLiteral("  ")), font, 9, 0});
  tx.commit();
}

}  // namespace shared
