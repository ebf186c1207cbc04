#include "zk_Rs_Ocx/mdlRsPrint.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/CompanyFields.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QObject>
#include <QVariant>
#include <optional>

namespace zk_Rs_Ocx {

QStringList companyFields(db::Connection& conn, int language) {
  const QString company = res::getResText(strings(), 9, language);
  return shared::companyPrintFields(
      conn, [&](int id) { return company + res::getResText(strings(), id, language); }, true);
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
