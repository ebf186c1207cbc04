/*
 * Shows the amounts of the current salary table in a grid, one column per item and one row per
 * grade, and writes the grid back as a whole. Loading lays the grid out from the item and grade
 * queries first, then drops each stored row into the cell whose headings match its texts. Saving
 * goes the other way: the cells are gathered into a list that replaces the table's stored rows in
 * one transaction. gz().PayCode decides which salary table is read and written, and canSave_,
 * settled while the window loads, gates the save.
 */
#include "zk_Gz_Ocx/frmGz_SetLevel.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

// Blank rows shown while there is no grade to list. gradeRowsShown_ is 0 then, so they are not
// read as amounts.
constexpr int kEmptyRows = 20;

// Turns a db::Error into a line on stderr and a message box; other exceptions pass through. The
// caller is not told of the failure, so one that needs the outcome sets a flag as the last step of
// work.
void guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmGz_SetLevel: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
  }
}

// True where the gate would refuse the action with its message: a function with a position
// whose action the rights string does not grant.
bool lacksRight(const QString& model, int action) {
  QString name = model, caption, password;
  const int serial = zk_Rs_Ocx::getModelRight(gzConn(), gz().Language, name, caption, password);
  // Without a position in the rights string there is nothing to look up, so no lack is reported
  // here.
  if (serial <= 0) return false;
  // Positions count from 1: serial 12 with action 1 reads the 13th character, index 12. A string
  // too short for the position, or a character outside 1 to 9, counts as not granted.
  const int p = serial + action;
  const QString& power = gz().myPower;
  return p < 1 || p > power.size() || power.at(p - 1) < u'1' || power.at(p - 1) > u'9';
}

}  // namespace

std::vector<GradeItem> gradeItems(db::Connection& conn, const QString& code) {
  std::vector<GradeItem> items;
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fName, fcd, fxs FROM tgzjg WHERE fGzCode = ? AND (fsx = ? OR fsx = ?) AND fjs = 0 "
                     "ORDER BY frow, fNum"),
      {payTableNumber(code).toLongLong(), QStringLiteral("数字栏"), QStringLiteral("底薪栏")});
  for (; !rs.EOF_(); rs.MoveNext())
    items.push_back({rs[0].toString(), int(rs[1].toLong()), int(rs[2].toLong())});
  return items;
}

QStringList gradeNames(db::Connection& conn) {
  const QString type = zk_Rs_Ocx::getFieldBriefType(conn, QStringLiteral("tRsBasic"), QStringLiteral("fGzname"));
  QStringList names;
  // A column without a code table gives no names, which the grid shows as blank rows.
  if (type.isEmpty()) return names;
  db::Recordset rs = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                   conn.dialect().orderBy(QStringLiteral("BriefCode")),
                               {type});
  for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString();
  return names;
}

void saveGradeAmounts(db::Connection& conn, const QString& code, const std::vector<GradeAmount>& amounts) {
  const qlonglong number = payTableNumber(code).toLongLong();
  db::Transaction t = conn.begin();
  // An amount keeps, by its item and grade, the values of columns this window does not know.
  const db::KeptColumns kept(conn, QStringLiteral("tGzGrade"),
                             {QStringLiteral("fGzCode"), QStringLiteral("frail"), QStringLiteral("flevel")},
                             {QStringLiteral("fje")}, QStringLiteral("fGzCode = ?"), {number});
  // An amount cleared in the grid has no entry in amounts, so it goes away only because the old
  // rows are deleted first.
  conn.execute(QStringLiteral("DELETE FROM tGzGrade WHERE fGzCode = ?"), {number});
  QSet<QString> written;  // a grade or item named twice keeps its first amount
  for (const GradeAmount& a : amounts) {
    // A cell of 0 gets no row and comes back blank on the next load.
    if (a.amount == vb::Currency{}) continue;
    // The separator keeps pairs apart: item "A" with grade "BC" and item "AB" with grade "C" would
    // otherwise share the key "ABC".
    const QString key = a.item + QChar(0) + a.grade;
    if (written.contains(key)) continue;
    written.insert(key);
    conn.execute(QStringLiteral("INSERT INTO tGzGrade (fGzCode, frail, flevel, fje) VALUES (?, ?, ?, ?)"),
                 {number, a.item, a.grade, vb::Variant(a.amount)});
  }
  // Comes after the inserts, when the new rows exist to take the kept values, and before the
  // commit, so that both are stored together or not at all.
  kept.restore(conn);
  t.commit();
}

frmGz_SetLevel::frmGz_SetLevel(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_SetLevel"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("设定工资分档"));
  setFixedSizeTw(9000, 6000);
  Label1 = new QLabel(QStringLiteral("工资表名："), this);
  lblName = new QLabel(this);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  cmdSelect = new QPushButton(QStringLiteral("选择工资表"), this);
  cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(Label1, 120, 180, 1100, 255);
  place(lblName, 1200, 180, 4000, 255);
  place(Grid1, 120, 540, 8760, 4800);
  place(cmdSelect, 4800, 5460, 1320, 375);
  place(cmdSave, 6240, 5460, 1200, 375);
  place(cmdQuit, 7560, 5460, 1200, 375);
  setCancelButton(cmdQuit);

  connect(cmdSelect, &QPushButton::clicked, this, &frmGz_SetLevel::cmdSelect_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmGz_SetLevel::cmdSave_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmGz_SetLevel::cmdQuit_Click);
  shared::setFormFont(*this, gz().Language);
  trackInput();
}

void frmGz_SetLevel::Form_Load() {
  ui::centerForm(*this);
  // Saving stays off until the right is checked at the end, so the early return below leaves a
  // window that cannot save.
  cmdSave->setEnabled(false);
  canSave_ = false;
  Grid1->setMaxCols(0);
  Grid1->setMaxRows(kEmptyRows);
  bool ok = false;
  // ok stays false when getPayTable throws, so an error and a plain refusal end the same way.
  guarded([&] { ok = getPayTable(); });
  if (!ok) return;
  lblName->setText(gz().PayName);
  guarded([this] { loadGradeAmounts(); });
  // The function's own right has opened the window; its add right only enables the save,
  // so a clerk without it gets the amounts to look at, not a refusal.
  guarded([this] {
    // lacksRight is asked first and cuts the test short, because checkPower would answer a missing
    // right with a message.
    canSave_ = !lacksRight(QStringLiteral("mnuGzSetLevel"), 1) && checkPower(QStringLiteral("mnuGzSetLevel"), 1) > 0;
  });
  cmdSave->setEnabled(canSave_);
}

void frmGz_SetLevel::layoutGradeGrid() {
  Grid1->setMaxCols(0);
  Grid1->setMaxRows(kEmptyRows);
  gradeRowsShown_ = 0;
  const std::vector<GradeItem> items = gradeItems(gzConn(), gz().PayCode);
  Grid1->setMaxCols(int(items.size()));
  for (int c = 1; c <= int(items.size()); ++c) {
    const GradeItem& it = items[size_t(c - 1)];
    Grid1->SetText(c, 0, it.name);
    Grid1->setColWidth(c, it.width);
    // Row -1 addresses the whole column, so the format need not be repeated for each row.
    const grid::CellRange col = grid::CellRange{c, -1, c, -1};
    Grid1->setCellType(col, grid::CellType::Float);
    Grid1->setTypeFloatDecimalPlaces(col, it.decimals);
    Grid1->setTypeFloatMin(col, -9999999999999.0);
    Grid1->setTypeFloatMax(col, 999999999999.0);
    Grid1->setTypeHAlign(col, grid::AlignRight);
  }
  const QStringList grades = gradeNames(gzConn());
  gradeRowsShown_ = int(grades.size());
  if (!grades.isEmpty()) {
    Grid1->setMaxRows(int(grades.size()));
    int longest = 0;
    for (int r = 1; r <= int(grades.size()); ++r) {
      Grid1->SetText(0, r, grades[r - 1]);
      longest = std::max(longest, vb::getByteLen(grades[r - 1]));
    }
    // The heading column only grows here, and is measured in bytes rather than characters.
    if (longest > Grid1->ColWidth(0)) Grid1->setColWidth(0, longest);
  }
  Grid1->setRowHeight(0, 20);
  for (int r = 1; r <= Grid1->MaxRows(); ++r) Grid1->setRowHeight(r, 10.5);
}

void frmGz_SetLevel::loadGradeAmounts() {
  Grid1->setRedraw(false);
  // The destructor turns redrawing on again even when a query throws; otherwise the grid would
  // stay frozen.
  struct Show {
    grid::Grid* g;
    ~Show() { g->setRedraw(true); }
  } show{Grid1};
  layoutGradeGrid();
  db::Recordset rs = gzConn().open(QStringLiteral("SELECT frail, flevel, fje FROM tGzGrade WHERE fGzCode = ?"),
                                   {payTableNumber(gz().PayCode).toLongLong()});
  // Exact names only; a row whose item or grade is gone is not shown.
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString item = rs[0].toString(), grade = rs[1].toString();
    int col = 0, row = 0;
    // Both searches stop at the first match, so of two equal headings the first receives the
    // amount.
    for (int c = 1; c <= Grid1->MaxCols() && !col; ++c)
      if (Grid1->GetText(c, 0) == item) col = c;
    for (int r = 1; r <= gradeRowsShown_ && !row; ++r)
      if (Grid1->GetText(0, r) == grade) row = r;
    if (col && row) Grid1->SetValue(col, row, rs[2].toDouble());
  }
  // The cells were filled by code, so the loaded state becomes the base against which later typing
  // counts as unsaved.
  setInputSaved();
}

// Walks the grid row by row. Of a grade listed twice the upper row comes first in the result, and
// that is the amount saveGradeAmounts keeps.
std::vector<GradeAmount> frmGz_SetLevel::gridAmounts() const {
  std::vector<GradeAmount> out;
  if (gradeRowsShown_ == 0) return out;
  for (int r = 1; r <= gradeRowsShown_; ++r)
    for (int c = 1; c <= Grid1->MaxCols(); ++c) {
      vb::Currency amount;
      if (!vb::Currency::parse(Grid1->GetText(c, r), amount) || amount == vb::Currency{}) continue;
      out.push_back({Grid1->GetText(c, 0), Grid1->GetText(0, r), amount});
    }
  return out;
}

bool frmGz_SetLevel::saveGradeAmounts() {
  // The add right holds on every path that saves.
  if (!canSave_ || gz().PayCode.isEmpty()) return false;
  bool ok = false;
  guarded([&] {
    // The qualified name is needed: the member function of the same name hides the free one. ok is
    // set after the call, so a thrown error leaves the input marked as unsaved.
    zk_Gz_Ocx::saveGradeAmounts(gzConn(), gz().PayCode, gridAmounts());
    ok = true;
  });
  if (!ok) return false;
  setInputSaved();
  showMessage(QStringLiteral("数据存盘完毕！"), ui::vbInformation);
  return true;
}

void frmGz_SetLevel::cmdSave_Click() {
  if (!canSave_) return;
  if (showMessage(QStringLiteral("确定要保存数据吗？"), ui::vbQuestion | ui::vbYesNo) == ui::vbNo) return;
  saveGradeAmounts();
}

void frmGz_SetLevel::cmdSelect_Click() {
  // Unsaved amounts are dealt with before another table is chosen, because a save goes to
  // gz().PayCode: asked later, it would store them under the new table.
  if (!confirmDropInput()) return;
  if (!selectPayTable()) return;
  lblName->setText(gz().PayName);
  guarded([this] { loadGradeAmounts(); });
}

void frmGz_SetLevel::cmdQuit_Click() { unloadAsked(); }

void openSetLevelWindow(const WindowRequest&) {
  frmGz_SetLevel f;
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
