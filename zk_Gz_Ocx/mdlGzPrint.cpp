/*
 * Hands payroll lists and salary slips to the print control zkPrint1. Both print functions first
 * gather their data, then set the control's properties, and call Refresh last, since it must find
 * everything in place. Login, account name and company fields come from the shared record gz().
 * printSalarySlip also takes the current salary table from there, so PayCode must be set before it
 * is called.
 */
#include "zk_Gz_Ocx/mdlGzPrint.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/GridPrint.h"
#include "shared/PrintLoan.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QObject>
#include <QVariant>
#include <cstdio>
#include <memory>
#include <optional>

namespace zk_Gz_Ocx {

void printGrid(QStringList& variables, grid::Grid* grid, const QString& title, const QString& cTitle,
               const QString& cNumber, const QString& eNumber, const QStringList& subject) {
  // Tested first, so that without a grid the caller's list is not extended.
  if (!grid) return;
  const GzRecord& r = gz();
  variables << r.companyPrintFields;
  com::Control* p = gzControl(QStringLiteral("zkPrint1"));
  // The control is needed in two roles: as com::Control for properties and calls, as QObject for
  // lending it the data. The cast of a null pointer gives null, so one test covers both.
  auto* object = dynamic_cast<QObject*>(p);
  if (!p || !object) return;
  try {
    shared::nameSubjectOnNewTask(gzConn(), title, subject, r.Language);
  } catch (const db::Error& e) {
    // The list still prints, under the page it has.
    std::fprintf(stderr, "zk_Gz_Ocx: printGrid: %s\n", e.what());
  }
  shared::putPrintLogin(*p, r);
  shared::lendPrintGrid(*p, *object, variables, grid, QString(), title);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("cTitle"), cTitle);
  p->setProp(QStringLiteral("cNumber"), cNumber);
  p->setProp(QStringLiteral("eNumber"), eNumber);
  p->call(QStringLiteral("Refresh"), {});
}

// The result is one flat list, caption and column in turn, so each addition must be a pair or all
// later entries shift.
QStringList salarySlipFields(db::Connection& conn, const QString& payCode) {
  QStringList f = {QStringLiteral("工号"),     QStringLiteral("fcode"),   QStringLiteral("姓名"),
                   QStringLiteral("fName"),    QStringLiteral("部门编号"), QStringLiteral("fBmcode"),
                   QStringLiteral("部门"),     QStringLiteral("fBmName"), QStringLiteral("类别"),
                   QStringLiteral("fygxz"),    QStringLiteral("工资年月"), QStringLiteral("fNy")};
  db::Recordset items = conn.open(QStringLiteral("SELECT fName, fNum FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
                                  {payTableNumber(payCode).toLongLong()});
  // The number is converted and written anew, so the name follows the "Col7" form of the data
  // table.
  for (; !items.EOF_(); items.MoveNext())
    f << items[0].toString() << QStringLiteral("Col") + QString::number(items[1].toString().toLongLong());
  return f;
}

void printSalarySlip(int16_t designRight, const QString& category, const QString& reportName,
                     const QString& condition, const db::Params& params) {
  // Held in an optional so that it can be ended early: the wait cursor must be gone before a
  // message box opens or the control takes over. The other ways out end it by destruction.
  std::optional<ui::WaitCursor> wait(std::in_place);
  const GzRecord& r = gz();
  QStringList fields;
  // Declared outside the try block because the rows must outlive the reading; they are lent to the
  // control further down.
  std::shared_ptr<db::Recordset> rows;
  try {
    db::Connection& conn = gzConn();
    fields = salarySlipFields(conn, r.PayCode);
    const QString table = db::checkName(gzbTableName(r.PayCode));
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    // The condition becomes part of the SQL text, so its "?" marks must match params in number and
    // order.
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    const db::Dialect& d = conn.dialect();
    rows = std::make_shared<db::Recordset>(conn.open(
        sql + QStringLiteral(" ORDER BY %1, %2").arg(d.orderBy(QStringLiteral("fBmCode")), d.orderBy(QStringLiteral("fcode"))),
        params));
  } catch (const db::Error& e) {
    // A failing read is told as the database's error, not as an empty month.
    std::fprintf(stderr, "zk_Gz_Ocx: printSalarySlip: %s\n", e.what());
    wait.reset();
    showMessage(e.message(), ui::vbExclamation);
    return;
  }
  // Checked before the control is looked up, so an empty result is reported even where no print
  // control is installed.
  if (!rows || rows->EOF_()) {
    wait.reset();
    showMessage(getResText(148), ui::vbExclamation);
    return;
  }
  com::Control* p = gzControl(QStringLiteral("zkPrint1"));
  auto* object = dynamic_cast<QObject*>(p);
  if (!p || !object) {
    std::fprintf(stderr, "zk_Gz_Ocx: printSalarySlip: the print control is not installed\n");
    return;
  }
  shared::putPrintLogin(*p, r);
  p->setProp(QStringLiteral("myName"), reportName);
  p->setProp(QStringLiteral("TableType"), category);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("myType"), 1);
  p->setProp(QStringLiteral("myPower1"), int(designRight));
  // Lent for this request only: the control keeps no rows of ours afterwards.
  const shared::PrintLoan loan(object, rows, fields, r.companyPrintFields);
  // The loan is still in scope during Refresh and ends when the function returns.
  wait.reset();
  p->call(QStringLiteral("Refresh"), {});
}

}  // namespace zk_Gz_Ocx
