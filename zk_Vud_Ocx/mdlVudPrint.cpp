#include "zk_Vud_Ocx/mdlVudPrint.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "shared/GridPrint.h"
#include "shared/PrintLoan.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

#include <QObject>
#include <QVariant>
#include <cstdio>
#include <memory>

namespace zk_Vud_Ocx {

namespace {

using Rows = std::shared_ptr<db::Recordset>;

// The print control with its QObject side, or nullptr (and a line on standard error).
com::Control* printControl(QObject*& object, const char* who) {
  com::Control* p = vudControl(QStringLiteral("zkPrint1"));
  object = dynamic_cast<QObject*>(p);
  if (!p || !object) {
    std::fprintf(stderr, "zk_Vud_Ocx: %s: the print control is not installed\n", who);
    return nullptr;
  }
  return p;
}

}  // namespace

void printGrid(grid::Grid& grid, const QString& category, const QString& title, const QString& amount) {
  QObject* object = nullptr;
  com::Control* p = printControl(object, "printGrid");
  if (!p) return;
  const VudRecord& r = vud();
  shared::putPrintLogin(*p, r);
  shared::lendPrintGrid(*p, *object, r.printVariables, &grid, r.PowerPath, title);
  p->setProp(QStringLiteral("TableType"), category);
  p->setProp(QStringLiteral("intVar1"), 0);
  p->setProp(QStringLiteral("intVar2"), 0);
  p->setProp(QStringLiteral("eNumber"), amount);
  p->call(QStringLiteral("Refresh"), {});
}

void printBill(int rights, const QString& category, const QString& formatName, int16_t billType, const QString& billNo,
               uint8_t closed) {
  QObject* object = nullptr;
  com::Control* p = printControl(object, "printBill");
  if (!p) return;
  const VudRecord& r = vud();
  shared::putPrintLogin(*p, r);
  p->setProp(QStringLiteral("myName"), formatName);
  p->setProp(QStringLiteral("TableType"), category);
  p->setProp(QStringLiteral("myType"), 1);
  p->setProp(QStringLiteral("myPower1"), rights);

  db::Connection& c = vudConn();
  const bool count = billType == 4;
  const QString caption = count ? QStringLiteral("FieldName_1") : QStringLiteral("FieldName_0");
  QStringList fields;
  db::Recordset cols = c.open(QStringLiteral("SELECT %1 AS Caption, FieldName FROM tVUD_rptListDetail "
                                             "WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY fieldID, fAutoID")
                                  .arg(caption));
  for (; !cols.EOF_(); cols.MoveNext())
    fields << QStringLiteral("<<") + cols[0].toString() + QStringLiteral(">>") << cols[1].toString();

  Rows rows;
  const QString family = getDjTable(billType, closed);
  if (!family.isEmpty()) {
    const QString lines = c.dialect().name(family + QStringLiteral("02"));
    const QString product =
        c.dialect().concat({QStringLiteral("COALESCE(b.fCpName, '')"), QStringLiteral("'/'"), QStringLiteral("COALESCE(b.fCpGG, '')")});
    rows = std::make_shared<db::Recordset>(c.open(
        QStringLiteral("SELECT a.fInvSl, a.fInvSl2, a.fInvDJ AS fInvDj, a.fInvJe, %1a.fInvTaxRate, a.fInvTax, a.fInvOther1, "
                       "a.fInvOther2, COALESCE(b.fCpCode, '') AS fCpCode, "
                       "CASE WHEN b.fCpID IS NULL THEN '' ELSE %2 END AS fCpName, COALESCE(b.fCpUnit, '') AS fCpUnit "
                       "FROM %3 a LEFT JOIN tVUD_Cp b ON a.fCpID = b.fCpID WHERE a.fInvNo = ? AND a.fInv1 = 0 "
                       "ORDER BY a.fRowID")
            .arg(count ? QStringLiteral("a.fInvSl + a.fInvSl2 AS fInvSl9, ") : QString(), product, lines),
        {billNo}));
  }
  if (!rows || rows->EOF_()) {
    ui::MsgBox(getResText(102), ui::vbExclamation);
    return;
  }
  const shared::PrintLoan loan(object, rows, fields, r.printVariables);
  p->call(QStringLiteral("Refresh"), {});
}

void saveGridWidth(const grid::Grid& grid) {
  db::Connection& c = vudConn();
  db::Recordset rs = c.open(QStringLiteral("SELECT fAutoID FROM tVUD_rptListDetail ORDER BY fieldID, fAutoID"));
  db::Transaction tx = c.begin();
  for (int k = 1; !rs.EOF_() && k <= grid.MaxCols(); rs.MoveNext(), ++k) {
    if (grid.ColHidden(k)) continue;
    c.execute(QStringLiteral("UPDATE tVUD_rptListDetail SET FieldGridWidth = ? WHERE fAutoID = ?"),
              {grid.ColWidth(k), rs[0]});
  }
  tx.commit();
}

void loadGridWidth(grid::Grid& grid) {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT FieldGridWidth FROM tVUD_rptListDetail ORDER BY fieldID, fAutoID"));
  for (int k = 1; !rs.EOF_() && k <= grid.MaxCols(); rs.MoveNext(), ++k) {
    if (grid.ColHidden(k) || rs[0].isNull()) continue;
    grid.setColWidth(k, rs[0].toDouble());
  }
}

}  // namespace zk_Vud_Ocx
