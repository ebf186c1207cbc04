#include "zk_Kq_Ocx/mdl_Print.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "res/StringTable.h"
#include "shared/CompanyFields.h"
#include "shared/GridPrint.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QObject>
#include <QVariant>
#include <cstdio>

namespace zk_Kq_Ocx {

void loadCompanyInfo() {
  KqRecord& r = kq();
  r.printFields.clear();
  const QString company = getResText(9);
  r.printFields = shared::companyPrintFields(
      kqConn(), [&](int id) { return company + getResText(id); }, true);
}

void printGrid(QStringList& fields, grid::Grid* grid, const QString& title, const QString& cTitle,
               const QString& cNumber, const QString& eNumber, const QStringList& subject) {
  if (!grid) return;
  fields << kq().printFields;
  com::Control* p = kqControl(QStringLiteral("zkPrint1"));
  auto* object = dynamic_cast<QObject*>(p);
  if (!p || !object) return;
  const KqRecord& r = kq();
  try {
    shared::nameSubjectOnNewTask(kqConn(), title, subject, r.Language);
  } catch (const db::Error& e) {
    // The list still prints, under the page it has.
    std::fprintf(stderr, "zk_Kq_Ocx: printGrid: %s\n", e.what());
  }
  shared::putPrintLogin(*p, r);
  shared::lendPrintGrid(*p, *object, fields, grid, QString(), title);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("intVar1"), 0);
  p->setProp(QStringLiteral("intVar2"), 0);
  p->setProp(QStringLiteral("cTitle"), cTitle);
  p->setProp(QStringLiteral("cNumber"), cNumber);
  p->setProp(QStringLiteral("eNumber"), eNumber);
  p->call(QStringLiteral("Refresh"), {});
}

}  // namespace zk_Kq_Ocx
