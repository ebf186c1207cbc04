/*
 * Prepares grids for the zkPrint1 control and starts the print. loadCompanyInfo must have filled
 * the record's printFields beforehand if the company pairs are to appear, since printGrid only
 * appends what is there. A list with separate totals is first merged into one grid by
 * copyWithTotals and then takes the same path through printGrid.
 */
#include "zk_Kq_Ocx/mdl_Print.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "res/StringTable.h"
#include "shared/CompanyFields.h"
#include "shared/GridPrint.h"
#include "vb/Variant.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QObject>
#include <QVariant>
#include <cstdio>

namespace zk_Kq_Ocx {

void loadCompanyInfo() {
  KqRecord& r = kq();
  // Emptied before the read, so that a failing query leaves no pairs of an earlier account set
  // behind.
  r.printFields.clear();
  const QString company = getResText(9);
  r.printFields = shared::companyPrintFields(
      kqConn(), [&](int id) { return company + getResText(id); }, true);
}

void printGrid(QStringList& fields, grid::Grid* grid, const QString& title, const QString& cTitle,
               const QString& cNumber, const QString& eNumber, const QStringList& subject) {
  if (!grid) return;
  // Appended before the control is looked up, so the caller's list grows even when nothing prints.
  // Passing the same list twice adds the pairs twice.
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
  // Last, because it works with the login, grid and properties put above.
  p->call(QStringLiteral("Refresh"), {});
}

void copyWithTotals(const grid::Grid& list, const grid::Grid& totals, grid::Grid& out) {
  const int cols = list.MaxCols(), rows = list.MaxRows();
  // Dropping all rows first keeps texts and styles of an earlier print out of a reused copy.
  out.setMaxRows(0);
  out.setMaxCols(cols);
  out.setMaxRows(rows + 1);
  out.setRowHeight(0, list.RowHeight(0));
  // What the paper reads of a cell: its type, decimals and alignment. Colours stay on the
  // screen: the print reads a red number as a negative one.
  constexpr uint32_t kPrinted = grid::Style::FType | grid::Style::FDecimals | grid::Style::FHAlign |
                                grid::Style::FWrap | grid::Style::FNumberText;
  const auto copyCell = [&](const grid::Grid& from, int c, int fromRow, int toRow) {
    grid::Style st = from.cellStyle(c, fromRow);
    // Clearing a mask bit leaves that property unset in the copy, so it falls back to the grid's
    // default.
    st.mask &= kPrinted;
    out.setStyle(grid::CellRange::cell(c, toRow), st);
    out.SetText(c, toRow, from.GetText(c, fromRow));
  };
  // Column 0 takes only its width and hidden state here; its texts are written after the loop.
  for (int c = 0; c <= cols; ++c) {
    out.setColWidth(c, list.ColWidth(c));
    out.setColHidden(c, list.ColHidden(c));
    if (c == 0) continue;
    out.SetText(c, 0, list.GetText(c, 0));
    for (int r = 1; r <= rows; ++r) copyCell(list, c, r, r);
    // With 3 list rows, row 1 of totals lands in row 4. Columns that totals lacks stay empty
    // there.
    if (c <= totals.MaxCols() && totals.MaxRows() >= 1) copyCell(totals, c, 1, rows + 1);
  }
  // The rows numbered here, as the print control numbers a list; the totals row has none.
  out.SetText(0, 0, list.GetText(0, 0).isEmpty() ? QStringLiteral("No") : list.GetText(0, 0));
  for (int r = 1; r <= rows; ++r) out.SetText(0, r, QString::number(r));
  out.SetValue(0, rows + 1, vb::Variant::null());  // a Null heading shows no number
}

void printGridWithTotals(QStringList& fields, grid::Grid& list, const grid::Grid& totals, grid::Grid& printCopy,
                         const QString& title, const QStringList& subject) {
  // A copy of an empty list would still have one row, the totals, and so would no longer count as
  // a grid without rows.
  if (list.MaxRows() == 0) {
    printGrid(fields, &list, title, {}, {}, {}, subject);
    return;
  }
  copyWithTotals(list, totals, printCopy);
  // Has to precede printGrid, which ends with the Refresh call and sets intVar1 and intVar2 but
  // not this one.
  if (com::Control* p = kqControl(QStringLiteral("zkPrint1"))) p->setProp(QStringLiteral("intVar3"), 0);
  printGrid(fields, &printCopy, title, {}, {}, {}, subject);
}

}  // namespace zk_Kq_Ocx
