/*
 * Computes sales figures per person and per group for a month and shows them in a grid.
 * cmdRefresh_Click runs statPersonalSales over the bills the filter admits, and cmdZyj_Click runs
 * calcGroupSales for the month; both set a step flag on success and end in cmdSeek_Click, which
 * reads tVUD_Yj_Data back. DTPicker1 names the month of the stored rows, while the two range dates
 * and the filter boxes limit the bills counted. Changing the month resets the range through
 * setDateRange, which depends on the startDay_ read in Form_Load.
 */
#include "zk_Vud_Ocx/frmYj_Gr.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "shared/Period.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVudSystem.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

namespace zk_Vud_Ocx {

namespace {

const QString kCaption = QStringLiteral("销售业绩统计");
// Column 6, the last, is hidden in Form_Load and left unfilled by cmdSeek_Click.
constexpr int kCols = 6;

QDateEdit* datePicker(QWidget* parent) {
  auto* d = new QDateEdit(QDate::currentDate(), parent);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  d->setCalendarPopup(true);
  return d;
}

}  // namespace

frmYj_Gr::frmYj_Gr(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Gr"));
  setWindowTitle(kCaption);
  setSizeTw(9720, 6900);
  setMinimumSize(ui::twipsToPx(9720), ui::twipsToPx(6900));

  fraButton = new QGroupBox(this);
  cmdRefresh = new QPushButton(QStringLiteral("个人业绩统计"), fraButton);
  cmdZyj = new QPushButton(QStringLiteral("本组业绩计算"), fraButton);
  place(cmdRefresh, 90, 150, 1500, 375);
  place(cmdZyj, 1650, 150, 1500, 375);
  cmdSeek = new QPushButton(QStringLiteral("查询(&Q)"), fraButton);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraButton);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraButton);
  // Sized here without a position; resizeEvent lines them up from the right edge using these
  // widths.
  for (QPushButton* b : {cmdSeek, cmdPrint, cmdQuit}) b->resize(ui::twipsToPx(1100), ui::twipsToPx(375));
  setCancelButton(cmdQuit);
  auto* lblType = new QLabel(QStringLiteral("统计方式"), fraButton);
  cboInvType = new QComboBox(fraButton);
  cboInvType->addItems({QStringLiteral("按 [仓库出库] 统计"), QStringLiteral("按 [销售订单] 统计")});
  // Shown for information: Form_Load sets the entry from the system settings and the user cannot
  // change it.
  cboInvType->setEnabled(false);
  // The label ends before its box and the box fits its longest basis, in whatever font
  // the window draws them.
  constexpr int kBoxLeft = 3950, kLabelGap = 45;
  // The extra pixel keeps rounding from cutting the text. A text of 48 pixels at 96 dpi gives 49
  // pixels or 735 twips, so the label runs from 3170 to 3905, just right of cmdZyj, which ends at
  // 3150.
  const int labelW = ui::pxToTwips(lblType->fontMetrics().horizontalAdvance(lblType->text()) + 1);
  place(lblType, kBoxLeft - kLabelGap - labelW, 210, labelW, 255);
  place(cboInvType, kBoxLeft, 150, std::max(1980, ui::pxToTwips(cboInvType->sizeHint().width())), 330);

  fraDate = new QGroupBox(this);
  lblDate = new QLabel(QStringLiteral("统计年月"), fraDate);
  place(lblDate, 90, 210, 800, 255);
  DTPicker1 = datePicker(fraDate);
  place(DTPicker1, 900, 150, 1500, 330);
  auto* open = new QLabel(QStringLiteral("（"), fraDate);
  place(open, 2450, 210, 200, 255);
  dtpDate[0] = datePicker(fraDate);
  place(dtpDate[0], 2650, 150, 1500, 330);
  auto* dash = new QLabel(QStringLiteral("-"), fraDate);
  place(dash, 4200, 210, 150, 255);
  dtpDate[1] = datePicker(fraDate);
  place(dtpDate[1], 4380, 150, 1500, 330);
  auto* close = new QLabel(QStringLiteral("）"), fraDate);
  place(close, 5900, 210, 200, 255);
  // buildBillFilter reads these by position: 0 unapproved, 1 approved, and 2, the default, for
  // both.
  const char* opts[] = {"[未审]", "[已审]", "所有单据"};
  for (int i = 0; i < 3; ++i) {
    optSelect[size_t(i)] = new QRadioButton(QString::fromUtf8(opts[i]), fraDate);
    place(optSelect[size_t(i)], 6200 + i * 1000, 180, 1000, 300);
  }
  optSelect[2]->setChecked(true);

  fraWhere = new QGroupBox(this);
  chkCk = new QCheckBox(QStringLiteral("仓库"), fraWhere);
  place(chkCk, 90, 180, 800, 300);
  cboCk = new QComboBox(fraWhere);
  place(cboCk, 900, 150, 2000, 330);
  chkCpCode = new QCheckBox(QStringLiteral("产品编码"), fraWhere);
  place(chkCpCode, 3050, 180, 1100, 300);
  txtCpCode = new QLineEdit(fraWhere);
  place(txtCpCode, 4150, 150, 1600, 330);
  chkCpName = new QCheckBox(QStringLiteral("品名规格"), fraWhere);
  place(chkCpName, 5900, 180, 1100, 300);
  txtCpName = new QLineEdit(fraWhere);
  place(txtCpName, 7000, 150, 2200, 330);
  limitKeys(txtCpCode, 20, false, vud().Language);
  limitKeys(txtCpName, 50, false, vud().Language);

  Grid2 = new grid::Grid(this);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(0);
  const char* heads[] = {"统计年月", "经办人", "个人业绩", "本组业绩", "备注说明", "fID"};
  const double widths[] = {9.12, 12, 11.12, 11.12, 22.37, 6.25};
  for (int c = 1; c <= kCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    Grid2->setColWidth(c, widths[c - 1]);
  }
  // Set with row -1 while the grid has no rows. cmdSeek_Click adds rows later without formatting
  // them, so the figure columns rely on these settings.
  Grid2->setCellType(grid::CellRange::block(3, -1, 4, -1), grid::CellType::Float);
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(3, -1, 4, -1), 2);
  Grid2->setTypeFloatMin(grid::CellRange::block(3, -1, 4, -1), -99999999.99);
  Grid2->setTypeFloatMax(grid::CellRange::block(3, -1, 4, -1), 99999999.99);
  Grid2->setCellType(grid::CellRange::block(6, -1, 6, -1), grid::CellType::Integer);
  Grid2->setLock(grid::CellRange::block(1, -1, kCols, -1), true);

  // Enter moves on from these controls; the quote test in eventFilter concerns the two line edits
  // among them.
  for (QWidget* w : std::initializer_list<QWidget*>{cboCk, cboInvType, DTPicker1, dtpDate[0], dtpDate[1], optSelect[0],
                                                    optSelect[1], optSelect[2], txtCpCode, txtCpName})
    w->installEventFilter(this);

  connect(cmdRefresh, &QPushButton::clicked, this, &frmYj_Gr::cmdRefresh_Click);
  connect(cmdZyj, &QPushButton::clicked, this, &frmYj_Gr::cmdZyj_Click);
  connect(cmdSeek, &QPushButton::clicked, this, &frmYj_Gr::cmdSeek_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmYj_Gr::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  // dateChanged also fires when code sets the date, which is why Form_Load blocks the signal.
  connect(DTPicker1, &QDateEdit::dateChanged, this, &frmYj_Gr::DTPicker1_Change);
  connect(Grid2, &grid::Grid::Click, this, &frmYj_Gr::Grid2_Click);
}

void frmYj_Gr::Form_Load() {
  ui::centerForm(*this);
  guarded(this, "frmYj_Gr", [this] {
    fillCombo(QStringLiteral("SELECT fCkName FROM tVUD_Ck ORDER BY ") + vudConn().dialect().orderBy(QStringLiteral("fCkCode")),
              *cboCk, 0, false);
    // A single warehouse is preselected; with several, or none, the box stays empty until the user
    // picks one.
    if (cboCk->count() == 1) cboCk->setCurrentIndex(0);
    else cboCk->setCurrentIndex(-1);
    const SysSettings s = readSysSettings(vudConn());
    startDay_ = s.sysDay;
    {
      // Keeps DTPicker1_Change from running here. setDateRange is called once below, so the range
      // is also set when the settings could not be read.
      const QSignalBlocker block(DTPicker1);
      DTPicker1->setDate(s.sysDate);
    }
    // Value 1 selects sales orders; other values fall back to warehouse issues.
    cboInvType->setCurrentIndex(s.yjTj == 1 ? 1 : 0);
  });
  Grid2->setColHidden(kCols, true);
  Grid2->setRowHeight(0, 18);
  Grid2->setRowHeight(-1, 12);
  setDateRange();
  cmdSeek_Click();
}

void frmYj_Gr::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  // Held at 0 or more so that a very narrow window gives no negative width.
  const int left = ui::twipsToPx(60), w = std::max(0, width() - left - ui::twipsToPx(30));
  fraButton->setGeometry(left, 0, w, ui::twipsToPx(600));
  // QRect::bottom() is top + height - 1, hence the + 1. At 96 dpi the bars are 40 pixels high and
  // start at 0, 40 and 80.
  fraDate->setGeometry(left, fraButton->geometry().bottom() + 1, w, ui::twipsToPx(600));
  fraWhere->setGeometry(left, fraDate->geometry().bottom() + 1, w, ui::twipsToPx(600));
  const int gap = ui::twipsToPx(30), top = ui::twipsToPx(150);
  int right = w - ui::twipsToPx(50);
  // From right to left: the cursor steps back by a button's width, places it, then leaves the gap.
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdSeek}) {
    right -= b->width();
    b->move(right, top);
    right -= gap;
  }
  const int gridTop = fraWhere->geometry().bottom() + ui::twipsToPx(60);
  Grid2->setGeometry(left, gridTop, std::max(0, width() - ui::twipsToPx(55) - left),
                     std::max(0, height() - gridTop - ui::twipsToPx(30)));
}

bool frmYj_Gr::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Covers the combo, date and option controls too, not just line edits; returning true keeps
    // the key from the control.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && e->type() == QEvent::FocusOut && refusesQuote(box, static_cast<QFocusEvent*>(e)))
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
  return ui::Form::eventFilter(watched, e);
}

// Derives the first day from the chosen month and startDay_, and the last day from the first. Days
// typed by hand last until the month changes again.
void frmYj_Gr::setDateRange() {
  const QDate start = shared::getStartDate(DTPicker1->date(), startDay_);
  dtpDate[0]->setDate(start);
  dtpDate[1]->setDate(shared::getEndDate(start));
}

void frmYj_Gr::DTPicker1_Change() { setDateRange(); }

// An empty selection (-1) counts as 0, the warehouse basis.
int frmYj_Gr::basis() const { return cboInvType->currentIndex() == 1 ? 1 : 0; }

YjSalesFilter frmYj_Gr::buildBillFilter(int basis) const {
  YjSalesFilter f;
  f.approval = optSelect[0]->isChecked()   ? YjSalesFilter::Unapproved
               : optSelect[1]->isChecked() ? YjSalesFilter::Approved
                                           : YjSalesFilter::AnyApproval;
  // Both days of the range count; a bill time on the last day too.
  f.from = dtpDate[0]->date();
  // The upper bound is exclusive: a range ending on the 31st passes the 1st of the next month, so
  // a bill at 23:59 on the 31st is still inside.
  f.to = dtpDate[1]->date().addDays(1);
  // The consignment settlements count as they do in the commission run.
  f.types = basis == 1 ? std::vector<int>{24} : std::vector<int>{2, -2, 5, -5, 7, -7};
  // A condition whose box is not ticked keeps its default from YjSalesFilter. The code is passed
  // as typed, while the name goes through getLikePattern.
  if (chkCk->isChecked()) f.warehouse = cboCk->currentText();
  if (chkCpCode->isChecked()) f.productCode = txtCpCode->text();
  if (chkCpName->isChecked()) f.namePattern = shared::getLikePattern(txtCpName->text());
  return f;
}

void frmYj_Gr::cmdRefresh_Click() {
  const QDate d = DTPicker1->date();
  guarded(this, "frmYj_Gr", [&] {
    // Stored rows are matched from the 1st of the month up to, but not including, the 1st of the
    // next, so the day in the picker has no effect.
    const QDate first(d.year(), d.month(), 1);
    const int rows = db::getTableCount(vudConn(), QStringLiteral("tVUD_Yj_Data"), QStringLiteral("fMonth >= ? AND fMonth < ?"),
                                       {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)});
    // On Cancel the return leaves just the lambda; cmdSeek_Click below still runs and shows the
    // figures already stored.
    if (rows > 0 && ui::MsgBox(QStringLiteral("该月份统计数据已有存在，是否重新统计刷新？"), ui::vbOKCancel | ui::vbQuestion) ==
                        ui::vbCancel)
      return;
    YjSalesFilter f = buildBillFilter(basis());
    {
      // Opened after the question, so the wait cursor does not lie over the message box.
      ui::WaitCursor wait;
      statPersonalSales(d, basis(), f);
    }
    // Reached only when the statistics ran without an error, so a failed run does not mark the
    // step as done.
    setStepFlag(d, 1);
  });
  cmdSeek_Click();
}

void frmYj_Gr::cmdZyj_Click() {
  const QDate d = DTPicker1->date();
  guarded(this, "frmYj_Gr", [&] {
    {
      ui::WaitCursor wait;
      // Takes the month alone; the bill filter and range dates have no influence on this step.
      calcGroupSales(d);
    }
    setStepFlag(d, 2);
  });
  cmdSeek_Click();
}

void frmYj_Gr::cmdSeek_Click() {
  const QDate d = DTPicker1->date();
  const QDate first(d.year(), d.month(), 1);
  // Switched back on outside the guarded block, so a failed query cannot leave the grid without
  // redrawing.
  Grid2->setRedraw(false);
  // Cleared before the query: after an error the grid is empty and shows no rows of another month.
  Grid2->setMaxRows(0);
  bool read = false;
  guarded(this, "frmYj_Gr", [&] {
    db::Connection& c = vudConn();
    // The LEFT JOIN keeps people who have no entry in tVUD_Yj_Jbr; their memo is then null.
    db::Recordset rs =
        c.open(QStringLiteral("SELECT a.fName, a.fYj_Je_Gr, a.fYj_Je_Zj, b.fMemo FROM tVUD_Yj_Data a "
                              "LEFT JOIN tVUD_Yj_Jbr b ON a.fName = b.fName WHERE a.fMonth >= ? AND a.fMonth < ? ORDER BY ") +
                   c.dialect().pinyin(QStringLiteral("a.fName")),
               {first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)});
    // The rows are created in one go before the loop writes to them, so RecordCount must already
    // be the full number here.
    Grid2->setMaxRows(int(rs.RecordCount()));
    const QString month = d.toString(QStringLiteral("yyyy-MM"));
    for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
      Grid2->SetText(1, row, month);
      Grid2->SetText(2, row, rs[0].toString());
      Grid2->SetValue(3, row, rs[1].toDouble());
      Grid2->SetValue(4, row, rs[2].toDouble());
      // Cuts the memo to its first 60 characters.
      Grid2->SetText(5, row, rs[3].toString().left(60));
    }
    read = true;
  });
  Grid2->setRedraw(true);
  // An empty grid after a failed read is no finding, so the message needs read as well.
  if (read && Grid2->MaxRows() == 0) ui::MsgBox(QStringLiteral("未有符合条件的统计记录！"), ui::vbExclamation, windowTitle());
}

void frmYj_Gr::cmdPrint_Click() {
  guarded(this, "frmYj_Gr", [&] {
    // Emptied first, or a second print would still carry the label and month of the one before.
    vud().printVariables.clear();
    getCompany();
    // Appended as a pair, the label's text followed by its value.
    vud().printVariables << lblDate->text() << DTPicker1->date().toString(QStringLiteral("yyyy年MM月"));
    printGrid(*Grid2, QString(), windowTitle(), QString());
  });
}

void frmYj_Gr::Grid2_Click(int col, int row) { sortGrid(*Grid2, col, row); }

// Takes nothing from the request; the window finds its month and basis in the system settings.
void openGrWindow(const WindowRequest&) {
  frmYj_Gr f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
