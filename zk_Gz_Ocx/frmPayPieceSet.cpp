/*
 * Shows the processes in a grid, one per row, and lets only the price column be edited. An edit
 * does not go to the database at once: the change handler notes the row number in a set, and
 * leaving the cell or closing the window passes the noted rows to one saving routine. That routine
 * takes the process code from the same grid row, so rows must keep their places while the window
 * is open.
 */
#include "zk_Gz_Ocx/frmPayPieceSet.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlPayProc.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace zk_Gz_Ocx {

frmPayPieceSet::frmPayPieceSet(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("设定工序单价"));
  setFixedSizeTw(6360, 6300);

  auto* heading = new QLabel(QStringLiteral("设定工序单价"), this);
  QFont big = heading->font();
  big.setPointSize(14);
  big.setBold(true);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  place(heading, 120, 90, 6120, 420);

  Grid1 = new grid::Grid(this);
  place(Grid1, 120, 600, 6120, 4980);
  Command1 = new QPushButton(QStringLiteral("返回>>"), this);
  Command1->setAutoDefault(false);
  place(Command1, 5040, 5760, 1200, 375);
  setCancelButton(Command1);

  installEventFilter(this);
  connect(Grid1, &grid::Grid::Change, this, &frmPayPieceSet::Grid1_Change);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmPayPieceSet::Grid1_LeaveCell);
  // Esc closes the window at once, as 返回 does, the price being typed kept: in an open cell
  // it would otherwise only drop what was typed.
  connect(Grid1, &grid::Grid::KeyDown, this, [this](int& keyCode, int shift) {
    if (keyCode != 27 || shift != 0) return;
    keyCode = 0;
    // Moving to the cell that is already active ends the editing, so the text is in the grid
    // before unload() writes the noted rows.
    if (Grid1->isEditing()) Grid1->SetActiveCell(Grid1->ActiveCol(), Grid1->ActiveRow());   // takes the text
    unload();
  });
  connect(Command1, &QPushButton::clicked, this, [this] { unload(); });
}

void frmPayPieceSet::Form_Load() {
  ui::centerForm(*this);
  Grid1->setMaxCols(3);
  Grid1->setDisplayRowHeaders(false);
  Grid1->SetText(1, 0, QStringLiteral("工序编号"));
  Grid1->SetText(2, 0, QStringLiteral("工序名称"));
  Grid1->SetText(3, 0, QStringLiteral("计件单价"));
  Grid1->setColWidth(1, 9.5);
  Grid1->setColWidth(2, 18);
  Grid1->setColWidth(3, 9.37);
  Grid1->setRowHeight(0, 19.77);
  Grid1->setCellType(3, -1, grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(grid::CellRange::cell(3, -1), 4);
  Grid1->setTypeFloatRange(3, -1, -99999, 99999);
  try {
    const std::vector<ProcRow> rows = readProcesses(gzConn());
    Grid1->setMaxRows(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
      Grid1->SetText(1, i + 1, rows[size_t(i)].code);
      Grid1->SetText(2, i + 1, rows[size_t(i)].name);
      // A process without a price keeps an empty cell, so it can be told from one priced at 0.
      if (!rows[size_t(i)].price.isNull()) Grid1->SetValue(3, i + 1, rows[size_t(i)].price);
    }
    // Code and name are locked because savePrice finds the process by the code in column 1. With
    // no processes the range would run from row 1 to row 0, hence the test.
    if (!rows.empty()) Grid1->setLock(grid::CellRange{1, 1, 2, int(rows.size())}, true);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx frmPayPieceSet: %s\n", e.what());
    showMessage(db::userText(e), ui::vbExclamation);
  }
  // Filling the grid must not count as editing; only changes made after this point are written.
  changedRows_.clear();
}

bool frmPayPieceSet::eventFilter(QObject* watched, QEvent* e) {
  if (watched == this && e->type() == QEvent::WindowActivate && Grid1->MaxRows() >= 1) {
    Grid1->SetActiveCell(3, 1);
    Grid1->setFocus();
  }
  return ui::Form::eventFilter(watched, e);
}

void frmPayPieceSet::Grid1_Change(int col, int row) {
  if (col == 3 && row >= 1) changedRows_.insert(row);
}

void frmPayPieceSet::Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool&) {
  // Any way out of the cell writes (Enter, Tab, another row, the focus leaving the grid):
  // with one process, or on the last row edited, no move to another row may ever come.
  if (newCol == col && newRow == row) return;
  if (changedRows_.contains(row)) savePrice(row);
}

void frmPayPieceSet::Form_Unload(int&) {
  // The loop runs over a copy because savePrice removes rows from the set as it goes. Sorting
  // gives grid order, which a hash set does not.
  QList<int> rows = changedRows_.values();
  std::sort(rows.begin(), rows.end());
  for (int row : rows) savePrice(row);
}

void frmPayPieceSet::savePrice(int row) {
  vb::Currency price;
  vb::Currency::parse(Grid1->GetText(3, row), price);  // an emptied cell writes 0
  try {
    setProcessPrice(gzConn(), Grid1->GetText(1, row), price);
    // Reached only when the write succeeded. After a database error the row stays noted and is
    // tried again when its cell is next left or the window closes.
    changedRows_.remove(row);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx frmPayPieceSet: %s\n", e.what());
    showMessage(db::userText(e), ui::vbExclamation);
  }
}

}  // namespace zk_Gz_Ocx
