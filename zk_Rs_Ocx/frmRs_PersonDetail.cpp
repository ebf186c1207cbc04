/*
 * Loads, edits, prints and searches four text items per employee, with captions that both windows
 * take from otherDataCaptions. In the page, Form_Load fills the grid for rs().curStaffCode, and
 * saveItems reads it back for both the save button and saveTypedInput. The code is read from rs()
 * again at the save, so it has to stay the same while the page is open. The search window leaves
 * its result in FilterString and FilterValues, which seekOtherData copies once the modal window
 * has closed.
 */
#include "zk_Rs_Ocx/frmRs_PersonDetail.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/frmRs_PersonPage.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace zk_Rs_Ocx {

namespace {

const QString kTitle = QStringLiteral("其它资料");

QString itemColumn(int n) { return QStringLiteral("fRsDetail%1").arg(n); }

}  // namespace

// The result is padded to four entries, also after a database error, so callers index 0 to 3
// without checking the size. Language 1 reads FieldName_1 and any other value reads FieldName_0.
QStringList otherDataCaptions() {
  QStringList out;
  try {
    db::Connection& conn = rsConn();
    const db::Dialect& d = conn.dialect();
    db::Recordset r = conn.open(
        QStringLiteral("select FieldName_%1 from RptListDetail where %2 = %3 and FieldID > 0 order by OrderID")
            .arg(rs().Language == 1 ? 1 : 0)
            .arg(d.lower(QStringLiteral("fTable")), d.lower(QStringLiteral("?"))),
        {QStringLiteral("tRsDetail")});
    // A null caption is added as an empty entry instead of being skipped, so the captions after it
    // keep their positions: rows A, null, C give A, "", C, "".
    for (; !r.EOF_() && out.size() < 4; r.MoveNext()) out << (r[0].isNull() ? QString() : r[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: other-data captions: %s\n", e.what());
  }
  while (out.size() < 4) out << QString();
  return out;
}

// --- the page

frmRs_PersonDetail::frmRs_PersonDetail(int editState, QWidget* parent) : ui::Form(parent), editState_(editState) {
  setObjectName(QStringLiteral("frmRs_PersonDetail"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(kTitle);
  lblTitle = new QLabel(kTitle, this);
  ui::place(lblTitle, 120, 120, 2000, 300);
  auto* l1 = new QLabel(QStringLiteral("编号："), this);
  ui::place(l1, 120, 480, 700, 300);
  LabCode = new QLabel(this);
  ui::place(LabCode, 820, 480, 1800, 300);
  auto* l2 = new QLabel(QStringLiteral("姓名："), this);
  ui::place(l2, 2800, 480, 700, 300);
  LabName = new QLabel(this);
  ui::place(LabName, 3500, 480, 2400, 300);
  Grid1 = new grid::Grid(this);
  ui::place(Grid1, 120, 840, 8200, 4200);
  cmdPrint = new QPushButton(QStringLiteral("打印"), this);
  ui::place(cmdPrint, 5100, 5220, 1000, 360);
  cmdOK = new QPushButton(QStringLiteral("存盘"), this);
  ui::place(cmdOK, 6200, 5220, 1000, 360);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), this);
  ui::place(cmdQuit, 7300, 5220, 1000, 360);
  setCancelButton(cmdQuit);
  setFixedSizeTw(8500, 5800);
  trackInput();

  // --- events
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_PersonDetail::cmdPrint_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmRs_PersonDetail::cmdOK_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(Grid1, &grid::Grid::RightClick, this,
          [this](int, int col, int row, const QPoint&) { Grid1_RightClick(col, row); });
}

void frmRs_PersonDetail::Form_Load() {
  grid::Grid& g = *Grid1;
  g.setMaxCols(2);
  g.setMaxRows(4);
  g.setColWidth(1, 14);
  g.setColWidth(2, 50);
  g.setRowHeight(-1, 40);
  g.setRowHeight(0, 13);
  for (int c = 1; c <= 2; ++c) {
    const grid::CellRange column{c, -1, c, -1};
    g.setCellType(column, grid::CellType::Edit);
    g.setTypeMaxEditLen(column, c == 1 ? 30 : 500);
    g.setTypeTextWordWrap(column, true);
  }
  // Captions are not typed over in the grid; they change through Grid1_RightClick, which stores
  // them in the dictionary.
  g.setLock(grid::CellRange{1, -1, 1, -1}, true);
  for (int c = 1; c <= 2; ++c) setHeading(g, c, QString());
  const QStringList captions = otherDataCaptions();
  // The list counts from 0 and the grid rows from 1, since row 0 is the heading: captions[2] goes
  // to row 3, beside fRsDetail3.
  for (int n = 1; n <= 4; ++n) g.SetText(1, n, captions[n - 1]);
  try {
    db::Recordset r = rsConn().open(
        QStringLiteral("select fRsDetail1, fRsDetail2, fRsDetail3, fRsDetail4 from tRsDetail where fCode = ?"),
        {rs().curStaffCode});
    // An employee without a row yet gets four blank values, and the first save then inserts the
    // row.
    if (!r.EOF_())
      for (int n = 1; n <= 4; ++n) g.SetText(2, n, r[n - 1].isNull() ? QString() : r[n - 1].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonDetail load: %s\n", e.what());
  }
  // Browsing is closed after the grid is filled: the save button goes off and the lock covers the
  // value column too, while printing stays available.
  if (editState_ == 0) {
    cmdOK->setEnabled(false);
    g.setLock(grid::CellRange{-1, -1, -1, -1}, true);
    g.setOperationMode(grid::Grid::ReadOnly);
  }
  ui::centerForm(*this);
  LabCode->setText(rs().curStaffCode);
  LabName->setText(rs().curStaffName);
}

void frmRs_PersonDetail::cmdOK_Click() {
  if (saveItems()) unload();
}

// The same save as the button, but the form is not unloaded here; only cmdOK_Click does that after
// a success.
bool frmRs_PersonDetail::saveTypedInput() { return saveItems(); }

// Tries an update first and inserts only when it reports no changed row, so the page need not
// remember whether Form_Load found one.
bool frmRs_PersonDetail::saveItems() {
  // Held in an optional so that the failure path can end the wait cursor before its message box
  // opens.
  std::optional<ui::WaitCursor> wait(std::in_place);
  try {
    db::Connection& conn = rsConn();
    db::Transaction tx = conn.begin();
    const QString code = rs().curStaffCode;
    db::Params values;
    for (int n = 1; n <= 4; ++n) values.push_back(Grid1->GetText(2, n));
    // The code goes last because both statements name fCode last; the same five values then fit
    // the update and the insert.
    values.push_back(code);
    const int changed = conn.execute(
        QStringLiteral("update tRsDetail set fRsDetail1 = ?, fRsDetail2 = ?, fRsDetail3 = ?, fRsDetail4 = ? "
                       "where fCode = ?"),
        values);
    if (changed == 0)
      conn.execute(QStringLiteral("insert into tRsDetail (fRsDetail1, fRsDetail2, fRsDetail3, fRsDetail4, fCode) "
                                  "values (?, ?, ?, ?, ?)"),
                   values);
    tx.commit();
    // Stored like every other page: the change is in the user's log.
    writeLog(frmRs_PersonPage::savedText(lblTitle->text()));
    // Reached only after the commit, so after a failed save the page does not count its input as
    // saved.
    setInputSaved();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonDetail save: %s\n", e.what());
  }
  wait.reset();
  showMessage(u'<' + lblTitle->text() + QStringLiteral("> 存盘错误 !"), ui::vbExclamation, windowTitle());
  return false;
}

void frmRs_PersonDetail::cmdPrint_Click() {
  QStringList fields;
  ui::WaitCursor wait;
  printGrid(fields, Grid1, lblTitle->text(), QString());
}

// Only the caption column of the four item rows reacts, which leaves out the heading row 0 and the
// values. The row number picks the column, so row 3 edits the caption of fRsDetail3, and the grid
// changes only when editPageCaption answers true.
void frmRs_PersonDetail::Grid1_RightClick(int col, int row) {
  if (editState_ == 0 || col != 1 || row < 1 || row > 4) return;
  QString caption = Grid1->GetText(1, row);
  if (editPageCaption(QStringLiteral("tRsDetail"), itemColumn(row), caption)) Grid1->SetText(1, row, caption);
}

void openPersonDetail(int editState) {
  frmRs_PersonDetail f(editState);
  ui::showModal(f);
}

// --- the search

frmRs_PersonDetailSeek::frmRs_PersonDetailSeek(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_PersonDetailSeek"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("[其它资料]查询"));
  // Each tick box is created just before its text box. The focus chain follows that order, and the
  // focusNextChild calls rely on it to go from a tick box to its own text.
  for (int i = 0; i < 4; ++i) {
    Check1[size_t(i)] = new QCheckBox(QStringLiteral("Check1"), this);
    ui::place(Check1[size_t(i)], 240, 240 + i * 420, 1800, 300);
    Text1[size_t(i)] = new QLineEdit(this);
    checkKeyLen(Text1[size_t(i)], kMemoSeekBytes);
    ui::place(Text1[size_t(i)], 2100, 240 + i * 420, 2800, 300);
    Text1[size_t(i)]->installEventFilter(this);
    Check1[size_t(i)]->installEventFilter(this);
  }
  cmdOK = new QPushButton(QStringLiteral("确定"), this);
  ui::place(cmdOK, 2400, 2040, 1100, 360);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  ui::place(cmdCancel, 3700, 2040, 1100, 360);
  setCancelButton(cmdCancel);
  setFixedSizeTw(5100, 2600);

  // --- events
  connect(cmdOK, &QPushButton::clicked, this, &frmRs_PersonDetailSeek::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRs_PersonDetailSeek::cmdCancel_Click);
  // Uses clicked, which setChecked does not emit, so only a real click moves the focus on to the
  // text box.
  for (QCheckBox* box : Check1)
    connect(box, &QCheckBox::clicked, this, [this](bool) { focusNextChild(); });
}

void frmRs_PersonDetailSeek::Form_Load() {
  // Cleared at the start, so closing the window by its title bar counts as not confirmed.
  FilterString.clear();
  FilterValues.clear();
  ui::centerForm(*this);
  const QStringList captions = otherDataCaptions();
  // A missing caption row leaves its box with the design caption.
  for (int i = 0; i < 4; ++i)
    if (!captions[i].isEmpty()) Check1[size_t(i)]->setText(captions[i]);
}

// Only tests and reports; moving the focus back is left to the caller, because the event filter
// must delay it while cmdOK_Click can do it at once. An empty text passes.
bool frmRs_PersonDetailSeek::Text1_LostFocus(int index) {
  const QString text = Text1[size_t(index)]->text();
  if (!text.contains(u'\'') && !text.contains(u'"')) return true;
  showMessage(QStringLiteral("查询条件中，不能包含：引号、单引号...等特殊符号！"), ui::vbExclamation, windowTitle());
  return false;
}

// All four texts are checked, so a quote in an unticked box also stops the search. With boxes 1
// and 3 ticked the condition is 1=1 and two terms, on b.fRsDetail1 and b.fRsDetail3, with two
// values in that order. With none ticked it is just 1=1, which is not empty and so still counts as
// confirmed.
void frmRs_PersonDetailSeek::cmdOK_Click() {
  // A quote that got past the box (typed and confirmed at once) is refused here too.
  for (int i = 0; i < 4; ++i)
    if (!Text1_LostFocus(i)) {
      Text1[size_t(i)]->setFocus();
      return;
    }
  const db::Dialect& d = rsConn().dialect();
  QString condition = QStringLiteral("1=1");
  QStringList values;
  for (int i = 0; i < 4; ++i) {
    if (!Check1[size_t(i)]->isChecked()) continue;
    // Bound, not spliced; compared the same way on both engines.
    condition += QStringLiteral(" And ") + d.likeNoCase(QStringLiteral("b.") + itemColumn(i + 1));
    values << getLikePattern(Text1[size_t(i)]->text());
  }
  // Both results are set only once they are complete, and before unload, since seekOtherData reads
  // them after the window has closed.
  FilterString = condition;
  FilterValues = values;
  unload();
}

void frmRs_PersonDetailSeek::cmdCancel_Click() {
  FilterString.clear();
  FilterValues.clear();
  unload();
}

// Enter moves to the next control and is consumed here. A text box is checked when it loses the
// focus, except when another window becomes active or a popup such as its context menu opens, as
// the user has not left the box then.
bool frmRs_PersonDetailSeek::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 4; ++i) {
    if (watched != Text1[size_t(i)] && watched != Check1[size_t(i)]) continue;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && watched == Text1[size_t(i)]) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Text1_LostFocus(i)) {
        QLineEdit* box = Text1[size_t(i)];
        // Delayed until the event loop runs again, because the focus change that sent this event
        // is still under way and would override a direct setFocus. With the box as context, the
        // call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// Both outputs are overwritten even when the user cancels, and are then empty; a caller that wants
// to keep its old condition must pass other variables.
bool seekOtherData(QString& condition, QStringList& values) {
  frmRs_PersonDetailSeek f;
  ui::showModal(f);
  condition = f.FilterString;
  values = f.FilterValues;
  return !condition.isEmpty();
}

}  // namespace zk_Rs_Ocx
