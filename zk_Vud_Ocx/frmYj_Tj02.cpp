/*
 * Reads the archived totals of a range of months into a grid and lets column formulas work out tax
 * and net amount. cmdSeek_Click writes the first four columns; the last two are computed by the
 * grid from formulas set on whole columns, so they survive each new query. The net formula is set
 * at loading, the tax formula only when chkTax is ticked and the text in txtTax compiles. Printing
 * takes the grid as it stands.
 */
#include "zk_Vud_Ocx/frmYj_Tj02.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Formula.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmYj_Tj.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace zk_Vud_Ocx {

// D# is the payable total of the row. 2000 gives 500 * 0.05 = 25, and 3000 gives 900 * 0.1 + 30 =
// 120, where 30 is the tax on the band from 1500 to 2100. It stands outside the unnamed namespace
// because the header declares it extern.
const QString kDefaultTaxFormula = QStringLiteral("IF(D#<=1500,0,IF(D#<=2100,(D#-1500)*0.05,(D#-2100)*0.1+30))");

namespace {
constexpr int kCols = 6;
}

frmYj_Tj02::frmYj_Tj02(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Tj02"));
  setWindowTitle(QStringLiteral("银行对帐单"));
  setSizeTw(9720, 6900);
  setMinimumSize(ui::twipsToPx(9720), ui::twipsToPx(6900));

  fraButton = new QGroupBox(this);
  cmdSeek = new QPushButton(QStringLiteral("查询(&Q)"), fraButton);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraButton);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraButton);
  // Only the size is set here; resizeEvent gives these buttons their places.
  for (QPushButton* b : {cmdSeek, cmdPrint, cmdQuit}) b->resize(ui::twipsToPx(1100), ui::twipsToPx(375));
  setCancelButton(cmdQuit);

  fraDate = new QGroupBox(this);
  lblDate = new QLabel(QStringLiteral("统计年月"), fraDate);
  place(lblDate, 90, 210, 800, 255);
  auto picker = [this](int leftTw) {
    auto* d = new QDateEdit(QDate::currentDate(), fraDate);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    place(d, leftTw, 150, 1500, 330);
    d->installEventFilter(this);
    return d;
  };
  DTPicker1 = picker(900);
  lblDate2 = new QLabel(QStringLiteral("-"), fraDate);
  place(lblDate2, 2450, 210, 150, 255);
  DTPicker2 = picker(2650);
  chkTax = new QCheckBox(QStringLiteral("税款计算"), fraDate);
  chkTax->resize(ui::twipsToPx(1100), ui::twipsToPx(300));
  // Editing this text changes nothing in the grid by itself; chkTax_Click reads it when the box is
  // ticked.
  txtTax = new QLineEdit(kDefaultTaxFormula, fraDate);
  txtTax->resize(ui::twipsToPx(4200), ui::twipsToPx(330));

  Grid2 = new grid::Grid(this);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(0);
  const char* heads[] = {"编号", "营销员", "银行帐号", "应发总额", "税款扣除", "实发总额"};
  // A 0 leaves the column at the grid's own width.
  const double widths[] = {0, 9.5, 14.62, 8.75, 8.5, 8.37};
  for (int c = 1; c <= kCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    if (widths[c - 1] > 0) Grid2->setColWidth(c, widths[c - 1]);
  }
  // Row -1 addresses the whole column, including rows that later queries add.
  const grid::CellRange amounts = grid::CellRange::block(4, -1, kCols, -1);
  Grid2->setCellType(amounts, grid::CellType::Float);
  Grid2->setTypeFloatDecimalPlaces(amounts, 2);
  Grid2->setTypeFloatMin(amounts, -99999999.99);
  Grid2->setTypeFloatMax(amounts, 99999999.99);
  Grid2->setLock(grid::CellRange::block(1, -1, kCols, -1), true);

  connect(cmdSeek, &QPushButton::clicked, this, &frmYj_Tj02::cmdSeek_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmYj_Tj02::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  // toggled fires for ticking and unticking alike, so the slot has to tell them apart.
  connect(chkTax, &QCheckBox::toggled, this, &frmYj_Tj02::chkTax_Click);
  connect(DTPicker1, &QDateEdit::editingFinished, this, &frmYj_Tj02::DTPicker1_LostFocus);
  connect(Grid2, &grid::Grid::Click, this, &frmYj_Tj02::Grid2_Click);
}

void frmYj_Tj02::Form_Load() {
  ui::centerForm(*this);
  guarded(this, "frmYj_Tj02", [this] {
    getInvSys();
    const QDate d = vud().sysDate.isValid() ? vud().sysDate : QDate::currentDate();
    DTPicker1->setDate(d);
    // The range opens on the current month alone, from the working date to the month's last day.
    DTPicker2->setDate(lastDayOfMonth(d));
  });
  Grid2->setRowHeight(0, 18);
  Grid2->setRowHeight(-1, 12);
  // Payable total less tax: 3000 with a tax of 120 shows 2880. No tax formula is set here, so
  // column 5 has none until chkTax is ticked.
  Grid2->setFormula(6, -1, QStringLiteral("D# - E#"));
  cmdSeek_Click();
}

void frmYj_Tj02::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int left = ui::twipsToPx(60), w = std::max(0, width() - left - ui::twipsToPx(30));
  fraButton->setGeometry(left, 0, w, ui::twipsToPx(600));
  fraDate->setGeometry(left, fraButton->geometry().bottom() + 1, w, ui::twipsToPx(600));
  const int gap = ui::twipsToPx(30), top = ui::twipsToPx(150);
  int right = w - ui::twipsToPx(50);
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdSeek}) {
    right -= b->width();
    b->move(right, top);
    right -= gap;
  }
  // The formula box is tied to the right edge and the check box to its left side, so txtTax must
  // be moved first.
  txtTax->move(w - ui::twipsToPx(50) - txtTax->width(), top);
  chkTax->move(txtTax->x() - chkTax->width(), top + ui::twipsToPx(15));
  const int gridTop = fraDate->geometry().bottom() + ui::twipsToPx(60);
  Grid2->setGeometry(left, gridTop, std::max(0, width() - ui::twipsToPx(55) - left),
                     std::max(0, height() - gridTop - ui::twipsToPx(30)));
}

bool frmYj_Tj02::eventFilter(QObject* watched, QEvent* e) {
  if ((watched == DTPicker1 || watched == DTPicker2) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      // The key is used up here, so Enter moves the focus and does nothing else.
      return true;
    }
  }
  return ui::Form::eventFilter(watched, e);
}

void frmYj_Tj02::DTPicker1_LostFocus() {
  // Moves the end date along when the start passes it, so the query range does not turn backwards.
  if (DTPicker2->date() < DTPicker1->date()) DTPicker2->setDate(DTPicker1->date());
}

void frmYj_Tj02::chkTax_Click() {
  // Unticking does not remove the formula: column 5 goes on computing with the last one accepted.
  // To apply an edited text, untick the box and tick it again.
  if (!chkTax->isChecked()) return;
  const QString formula = txtTax->text();
  // Compiled once just to test the syntax, so a text that cannot be parsed does not reach the
  // grid.
  if (grid::Program::compile(formula)->syntaxError()) {
    // The formula in force stays; ticking again tries the edited text.
    ui::MsgBox(QStringLiteral("税款计算公式无法识别：") + formula, ui::vbExclamation, windowTitle());
    // Without the blocker, setChecked(false) would raise toggled and enter this slot again.
    const QSignalBlocker block(chkTax);
    chkTax->setChecked(false);
    return;
  }
  Grid2->setFormula(5, -1, formula);
}

void frmYj_Tj02::cmdSeek_Click() {
  const QDate from(DTPicker1->date().year(), DTPicker1->date().month(), 1);
  // First day of the month after the end date, used as an exclusive limit: an end date of
  // 2024-12-31 gives 2025-01-01, so all of December is included.
  const QDate to = QDate(DTPicker2->date().year(), DTPicker2->date().month(), 1).addMonths(1);
  // Redrawing is off and the grid hidden while rows are replaced; both are restored after the
  // query.
  Grid2->setRedraw(false);
  Grid2->hide();
  Grid2->setMaxRows(0);
  bool read = false;
  guarded(this, "frmYj_Tj02", [&] {
    db::Connection& c = vudConn();
    db::Recordset rs = c.open(
        QStringLiteral("SELECT b.fCode, a.fName, b.fAcntID, a.fYj_Tc FROM tVUD_Yj_Data_Bak a "
                       "LEFT JOIN tVUD_Yj_Jbr b ON a.fName = b.fName WHERE a.fMonth >= ? AND a.fMonth < ? ORDER BY ") +
            c.dialect().orderBy(QStringLiteral("b.fCode")) + QStringLiteral(", a.fMonth, ") +
            c.dialect().pinyin(QStringLiteral("a.fName")),
        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    // Each archive row becomes one grid row without summing, so a salesperson archived in three
    // months of the range appears three times.
    Grid2->setMaxRows(int(rs.RecordCount()));
    for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
      // The account number goes in as text, not as a number, so its digits are not reformatted.
      for (int col = 1; col <= 3; ++col) Grid2->SetText(col, row, rs[col - 1].toString());
      // A null total stays blank instead of showing as 0.
      if (rs[3].isNull()) Grid2->SetText(4, row, QString());
      else Grid2->SetValue(4, row, rs[3].toDouble());
    }
    read = true;
  });
  Grid2->setRedraw(true);
  Grid2->show();
  if (Grid2->isVisible()) Grid2->setFocus();
  // read tells an empty result from a query that did not finish; the message is meant for the
  // first case.
  if (read && Grid2->MaxRows() == 0)
    ui::MsgBox(QStringLiteral("该统计年月尚未有“历史数据存档”。"), ui::vbExclamation, windowTitle());
}

void frmYj_Tj02::cmdPrint_Click() {
  guarded(this, "frmYj_Tj02", [&] {
    // Clears what an earlier printout left in the shared list before this one's label and period
    // are added.
    vud().printVariables.clear();
    getCompany();
    vud().printVariables << lblDate->text()
                         << yjPeriodText(DTPicker1->date(), DTPicker2->date(), DTPicker1->date() == DTPicker2->date());
    printGrid(*Grid2, QString(), windowTitle(), QString());
  });
}

void frmYj_Tj02::Grid2_Click(int col, int row) { sortGrid(*Grid2, col, row); }

// The request is not read; the window opens with its defaults.
void openTj02Window(const WindowRequest&) {
  frmYj_Tj02 f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
