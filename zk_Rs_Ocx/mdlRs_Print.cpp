#include "zk_Rs_Ocx/mdlRs_Print.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "shared/PrintLoan.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"

#include <QObject>
#include <QTreeWidget>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace zk_Rs_Ocx {

namespace {

using Rows = std::shared_ptr<db::Recordset>;

const QString kPhotoCaption = QStringLiteral("员工照片");
const QString kPhotoColumn = QStringLiteral("fPhoto");

void noRecords(std::optional<ui::WaitCursor>& wait) {
  wait.reset();
  showMessage(getResText(148), ui::vbExclamation);
}

// Hands the report and its rows to zkPrint1 and runs it; the lent objects are taken back
// afterwards, so the control keeps no rows of ours between requests.
void runDesignedReport(int16_t myPower1, const QString& tableType, const QString& reportName,
                       const QStringList& fields, const Rows& rows, std::optional<ui::WaitCursor>& wait) {
  com::Control* p = rsControl(QStringLiteral("zkPrint1"));
  auto* object = dynamic_cast<QObject*>(p);
  if (!p || !object) {
    wait.reset();
    std::fprintf(stderr, "zk_Rs_Ocx: %s: the print control is not installed\n", qPrintable(reportName));
    return;
  }
  const RsRecord& r = rs();
  p->setProp(QStringLiteral("Language"), int(r.Language));
  p->setProp(QStringLiteral("showmode"), 1);
  p->setProp(QStringLiteral("userpath"), r.UserPath);
  p->setProp(QStringLiteral("Password"), r.Password);
  p->setProp(QStringLiteral("SqlData"), int(r.SQLData));
  p->setProp(QStringLiteral("UserID"), r.UserID);
  p->setProp(QStringLiteral("Default"), r.Default);
  p->setProp(QStringLiteral("myName"), reportName);
  p->setProp(QStringLiteral("TableType"), tableType);
  p->setProp(QStringLiteral("FullName"), r.CompName);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("UserName"), r.UserName);
  p->setProp(QStringLiteral("myType"), 1);
  p->setProp(QStringLiteral("myPower1"), int(myPower1));
  const shared::PrintLoan loan(object, rows, fields, r.companyPrintFields);
  wait.reset();
  p->call(QStringLiteral("Refresh"), {});
}

// Reads the rows and the field list, or tells the user there is nothing to print.
void printRecords(const char* who, int16_t myPower1, const QString& tableType, const QString& reportName,
                  const std::function<QStringList(db::Connection&)>& fieldList, const QString& sql,
                  const db::Params& params, std::optional<ui::WaitCursor>& wait) {
  QStringList fields;
  Rows rows;
  try {
    db::Connection& conn = rsConn();
    fields = fieldList(conn);
    rows = std::make_shared<db::Recordset>(conn.open(sql, params));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: %s: %s\n", who, e.what());
    noRecords(wait);
    return;
  }
  if (rows->EOF_()) {
    noRecords(wait);
    return;
  }
  runDesignedReport(myPower1, tableType, reportName, fields, rows, wait);
}

}  // namespace

QStringList reportFields(db::Connection& conn, const QString& table, int language, const QString& except) {
  const db::Dialect& d = conn.dialect();
  QString sql = QStringLiteral("SELECT FieldName_%1, FieldName FROM RptListDetail WHERE ").arg(language) +
                d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND FieldType>-1");
  db::Params params{table};
  if (!except.isEmpty()) {
    sql += QStringLiteral(" AND NOT (") + d.equalsNoCase(QStringLiteral("FieldName")) + u')';
    params.push_back(except);
  }
  sql += QStringLiteral(" ORDER BY FieldID, FieldName");
  QStringList pairs;
  for (db::Recordset rows = conn.open(sql, params); !rows.EOF_(); rows.MoveNext())
    pairs << rows[0].toString() << rows[1].toString();
  return pairs;
}

void printStaffCards(int16_t myPower1, const QString& tableType, const QString& reportName, const QString& condition,
                     const db::Params& params) {
  std::optional<ui::WaitCursor> wait;
  const int language = rs().Language;
  auto fields = [language](db::Connection& conn) {
    return reportFields(conn, QStringLiteral("trsbasic"), language) << kPhotoCaption << kPhotoColumn;
  };
  QString sql = QStringLiteral("SELECT * FROM tRsBasic");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY fCode");
  printRecords("printStaffCards", myPower1, tableType, reportName, fields, sql,
               condition.isEmpty() ? db::Params{} : params, wait);
}

void printOtherData(int16_t myPower1, const QString& tableType, const QString& reportName, const QString& query,
                    const db::Params& params) {
  std::optional<ui::WaitCursor> wait(std::in_place);
  const int language = rs().Language;
  auto fields = [language](db::Connection& conn) {
    return reportFields(conn, QStringLiteral("trsbasic"), language) << kPhotoCaption << kPhotoColumn
           << reportFields(conn, QStringLiteral("trsdetail"), language, QStringLiteral("fCode"));
  };
  printRecords("printOtherData", myPower1, tableType, reportName, fields, query, params, wait);
}

void printReportFlow(int16_t myPower1, const QString& tableType, const QString& reportName, const QString& condition,
                     const db::Params& params, const QStringList& fields) {
  std::optional<ui::WaitCursor> wait;
  QString sql = QStringLiteral("SELECT * FROM tRs_RptFlow");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY ") + rsConn().dialect().orderBy(QStringLiteral("fDate"), true) +
         QStringLiteral(", fID DESC") + rsConn().dialect().limit(30);
  printRecords("printReportFlow", myPower1, tableType, reportName, [&](db::Connection&) { return fields; }, sql,
               condition.isEmpty() ? db::Params{} : params, wait);
}

void printTree(QTreeWidget& tree, const QString& title) {
  com::Control* c = rsControl(QStringLiteral("zkTvwPnt1"));
  auto* object = dynamic_cast<QObject*>(c);
  if (!c || !object) {
    std::fprintf(stderr, "zk_Rs_Ocx: printTree: the tree-print control is not installed\n");
    return;
  }
  struct Release {
    QObject* object;
    ~Release() { object->setProperty("getTvw", QVariant()); }
  } release{object};
  c->setProp(QStringLiteral("language"), QString::number(rs().Language));
  c->setProp(QStringLiteral("Title"), title);
  object->setProperty("getTvw", QVariant::fromValue<QObject*>(&tree));
  c->call(QStringLiteral("Refresh"), {});
}

void openStaffCards(const WindowRequest& request) {
  int16_t power = 1;
  QString tableType, reportName, condition;
  for (const auto& [name, value] : request.props) {
    if (name == QLatin1String("designRight")) power = int16_t(vb::CInt(value));
    else if (name == QLatin1String("TableType")) tableType = value.toString();
    else if (name == QLatin1String("myName")) reportName = value.toString();
    else if (name == QLatin1String("condition")) condition = value.toString();
  }
  printStaffCards(power, tableType, reportName, condition);
}

}  // namespace zk_Rs_Ocx
