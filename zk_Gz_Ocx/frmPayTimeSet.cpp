/*
 * Edits a table of rates whose columns and rows are found by their heading texts, not by codes.
 * Form_Load first builds the headings from the processes and grades, then loadRates places each
 * stored rate where its two names meet. Leaving goes through unloadAsked, and saveRates collects
 * the filled cells back into a list under the same names. The order matters, as a rate can only be
 * placed once its headings exist.
 */
#include "zk_Gz_Ocx/frmPayTimeSet.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Strings.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlPayProc.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

void tell(const db::Error& e) {
  std::fprintf(stderr, "zk_Gz_Ocx frmPayTimeSet: %s\n", e.what());
  showMessage(db::userText(e), ui::vbExclamation);
}

}  // namespace

frmPayTimeSet::frmPayTimeSet(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("计时工资单价设定"));
  // No close box: the window is left through "返回>>" (or Esc) and its question.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSizeTw(9000, 6300);

  auto* heading = new QLabel(QStringLiteral("设定计时单价"), this);
  QFont big = heading->font();
  big.setPointSize(14);
  big.setBold(true);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  place(heading, 120, 90, 8760, 420);

  Grid1 = new grid::Grid(this);
  place(Grid1, 120, 600, 8760, 4980);
  Command1 = new QPushButton(QStringLiteral("返回>>"), this);
  Command1->setAutoDefault(false);
  place(Command1, 7680, 5760, 1200, 375);
  setCancelButton(Command1);

  connect(Command1, &QPushButton::clicked, this, &frmPayTimeSet::Command1_Click);
  trackInput();
}

void frmPayTimeSet::Form_Load() {
  ui::centerForm(*this);
  try {
    buildRateGrid();
    loadRates();
  } catch (const db::Error& e) {
    tell(e);
  }
}

// Without processes the grid has no columns, and without grades it keeps 20 unnamed rows.
void frmPayTimeSet::buildRateGrid() {
  Grid1->setMaxCols(0);
  Grid1->setMaxRows(20);
  const std::vector<ProcRow> procs = readProcesses(gzConn());
  if (!procs.empty()) {
    const int n = int(procs.size());
    Grid1->setMaxCols(n);
    for (int c = 1; c <= n; ++c) {
      Grid1->SetText(c, 0, procs[size_t(c - 1)].name);
      Grid1->setColWidth(c, 10);
    }
    const grid::CellRange cells = grid::CellRange::block(1, -1, n, -1);
    Grid1->setCellType(cells, grid::CellType::Float);
    Grid1->setTypeFloatDecimalPlaces(cells, 4);
    Grid1->setTypeHAlign(cells, grid::AlignRight);
    // The lower limit is zero, so these cells are meant for rates that are not negative.
    Grid1->setTypeFloatMin(cells, 0);
    Grid1->setTypeFloatMax(cells, 999999999);
  }
  const QStringList grades = readGradeNames(gzConn());
  if (!grades.isEmpty()) {
    Grid1->setMaxRows(int(grades.size()));
    for (int r = 1; r <= int(grades.size()); ++r) {
      Grid1->SetText(0, r, grades[r - 1]);
      const int bytes = vb::getByteLen(grades[r - 1]);
      // The heading column only grows, ending at least as wide as the longest grade name in bytes.
      if (bytes > Grid1->ColWidth(0)) Grid1->setColWidth(0, bytes);
    }
  }
  Grid1->setRowHeight(0, 25);
  for (int r = 1; r <= Grid1->MaxRows(); ++r) Grid1->setRowHeight(r, 12);
}

void frmPayTimeSet::loadRates() {
  Grid1->setRedraw(false);
  for (const Rate& rate : readRates(gzConn())) {
    // Zero means not found, as real columns and rows start at 1. The search stops at the first
    // match, so of two equal headings the left or upper one gets the rate; a rate lacking either
    // heading is not shown.
    int col = 0, row = 0;
    for (int c = 1; c <= Grid1->MaxCols() && !col; ++c)
      if (Grid1->GetText(c, 0) == rate.proName) col = c;
    for (int r = 1; r <= Grid1->MaxRows() && !row; ++r)
      if (Grid1->GetText(0, r) == rate.level) row = r;
    if (col && row) Grid1->SetValue(col, row, rate.fje);
  }
  Grid1->setRedraw(true);
  // Filling the cells is not typing: the loaded state becomes the one that counts as saved.
  setInputSaved();
}

bool frmPayTimeSet::saveRates() {
  std::vector<Rate> rates;
  for (int r = 1; r <= Grid1->MaxRows(); ++r)
    for (int c = 1; c <= Grid1->MaxCols(); ++c) {
      vb::Currency value;
      // Blank or unreadable cells yield no entry, while a typed 0 is kept as a rate of zero.
      if (Grid1->GetText(c, r).trimmed().isEmpty() || !vb::Currency::parse(Grid1->GetText(c, r), value)) continue;
      rates.push_back({Grid1->GetText(c, 0), Grid1->GetText(0, r), value});
    }
  try {
    // The qualification is needed, since the member of the same name hides the namespace function
    // here.
    zk_Gz_Ocx::saveRates(gzConn(), rates);
  } catch (const db::Error& e) {
    tell(e);
    return false;
  }
  // Reached only after a successful save, so after a failure the input still counts as unsaved.
  setInputSaved();
  return true;
}

void frmPayTimeSet::Command1_Click() { unloadAsked(); }

}  // namespace zk_Gz_Ocx
