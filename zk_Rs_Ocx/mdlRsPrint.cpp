/*
 * Keeps the company's print fields in the shared record and hands a grid with them to the print
 * control. printGrid reads the stored fields, not the database, so loadCompanyInfo has to run
 * before it.
 */
#include "zk_Rs_Ocx/mdlRsPrint.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/CompanyFields.h"
#include "shared/GridPrint.h"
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
  // Cleared first, so a failed read leaves no older fields behind.
  r.companyPrintFields.clear();
  r.companyPrintFields = companyFields(rsConn(), r.Language);
}

void printGrid(QStringList& fields, grid::Grid* grid, const QString& title, const QString& amount) {
  if (!grid) return;
  std::optional<ui::WaitCursor> wait(std::in_place);
  // Appended before the control is looked up, so fields grows even when nothing is printed.
  fields << rs().companyPrintFields;
  com::Control* p = rsControl(QStringLiteral("zkPrint1"));
  auto* object = dynamic_cast<QObject*>(p);
  if (!p || !object) return;
  const RsRecord& r = rs();
  shared::putPrintLogin(*p, r);
  shared::lendPrintGrid(*p, *object, fields, grid, QString(), title);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("intVar2"), 0);
  p->setProp(QStringLiteral("eNumber"), amount);
  // The wait cursor covers the preparation only.
  wait.reset();
  p->call(QStringLiteral("Refresh"), {});
}

}  // namespace zk_Rs_Ocx
