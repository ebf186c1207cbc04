#include "zk_Rs_Ocx/mdlRsPrint.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QObject>
#include <QVariant>
#include <optional>

namespace zk_Rs_Ocx {

QStringList companyFields(db::Connection& conn, int language) {
  QStringList pairs;
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM myCompany") + conn.dialect().limit(1));
  if (rs.EOF_()) return pairs;
  auto v = [&rs](const char* c) { return rs[QString::fromLatin1(c)].toString(); };
  const QString company = res::getResText(strings(), 9, language);
  auto add = [&](int id, const QString& value) { pairs << company + res::getResText(strings(), id, language) << value; };
  const QString full = v("FullName");
  add(50, v("CompCode"));
  add(160, full.trimmed().isEmpty() ? v("CompName") : full);
  add(162, v("compadd"));
  add(161, v("Province") + v("cityname") + v("compadd"));
  add(163, v("Telphone"));
  add(164, v("fax"));
  add(165, v("PostCode"));
  add(167, v("http"));
  add(166, v("E_Mail"));
  add(168, v("CompTax"));
  add(169, v("CompAcnt"));
  return pairs;
}

void loadCompanyInfo() {
  RsRecord& r = rs();
  r.companyPrintFields.clear();
  r.companyPrintFields = companyFields(rsConn(), r.Language);
}

void printGrid(QStringList& fields, grid::Grid* grid, const QString& title, const QString& amount) {
  if (!grid || grid->MaxRows() == 0) return;
  std::optional<ui::WaitCursor> wait(std::in_place);
  fields << rs().companyPrintFields;
  com::Control* p = rsControl(QStringLiteral("zkPrint1"));
  auto* object = dynamic_cast<QObject*>(p);
  if (!p || !object) return;
  const RsRecord& r = rs();
  p->setProp(QStringLiteral("Language"), int(r.Language));
  object->setProperty("PFunt", fields);
  // The print control reads its folder before it takes a grid.
  p->setProp(QStringLiteral("PowerPath"), QString());
  object->setProperty("Pgrid", QVariant::fromValue<QObject*>(grid));
  p->setProp(QStringLiteral("myType"), 0);
  p->setProp(QStringLiteral("userpath"), r.UserPath);
  p->setProp(QStringLiteral("Password"), r.Password);
  p->setProp(QStringLiteral("SqlData"), int(r.SQLData));
  p->setProp(QStringLiteral("UserID"), r.UserID);
  p->setProp(QStringLiteral("Default"), r.Default);
  p->setProp(QStringLiteral("FullName"), r.CompName);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("myName"), title);
  p->setProp(QStringLiteral("UserName"), r.UserName);
  p->setProp(QStringLiteral("graphics"), 1);
  p->setProp(QStringLiteral("myPower1"), 1);
  p->setProp(QStringLiteral("showmode"), 1);
  p->setProp(QStringLiteral("intVar2"), 0);
  p->setProp(QStringLiteral("eNumber"), amount);
  wait.reset();
  p->call(QStringLiteral("Refresh"), {});
}

}  // namespace zk_Rs_Ocx
