/*
 * Runs a statistics window: filter boxes are read into a TbFilter, the matching rows go into a
 * grid, and a chart is drawn from that grid. The base window holds this flow and reaches the
 * derived window through loadOwn, addOwnFilter, listRows and layoutOwn. Form_Load sets up the
 * combos and the month range first, because the query it ends with reads them. fillChart writes
 * chart_, and the chart box paints from a reference to it. Database work runs in lambdas under
 * guarded, where a flag set last tells the caller that the work got through.
 */
#include "zk_Vud_Ocx/frmTb01.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace zk_Vud_Ocx {

namespace {

// In twips, the unit of place() and setSizeTw(); at 96 dpi a pixel is 15 twips, so 9720 is 648
// pixels.
constexpr int kMinW = 9720, kMinH = 6900, kBarH = 540, kRightW = 2820;

// The chart box: the grid's chart drawn by the suite's chart painter.
class ChartBox : public QWidget {
 public:
  // Keeps a reference, not a copy: whoever changes the setup has to call update() to have it
  // shown.
  ChartBox(const zk_Pnt::ChartSetup& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setObjectName(QStringLiteral("MSChart1"));
    setAutoFillBackground(true);
  }
  // A widget of the window lying over the box's foot; the chart is drawn above it.
  void setOver(QWidget* over) { over_ = over; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QRect area = rect();
    if (over_ && over_->isVisibleTo(parentWidget())) {
      // Both widgets are children of the window, so taking off pos() turns the other's place into
      // box coordinates. With the box at y 36 and the widget at y 300, o.top() is 264 and the
      // chart ends at 263.
      const QRect o = over_->geometry().translated(-pos());
      if (o.intersects(area)) area.setBottom(std::min(area.bottom(), o.top() - 1));
    }
    if (chart_.data.rows() > 0) zk_Pnt::drawChart(p, QRectF(area), chart_);
  }

 private:
  const zk_Pnt::ChartSetup& chart_;
  // Becomes null by itself when the widget is deleted, so the test in paintEvent is enough.
  QPointer<QWidget> over_;
};

QPushButton* button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  // An auto-default button in a dialog would answer Enter, the key eventFilter uses to move to the
  // next box.
  b->setAutoDefault(false);
  return b;
}

// The display shows year and month, but the value is still a full date with a day.
QDateEdit* monthPicker(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setDisplayFormat(QStringLiteral("yyyy-MM"));
  d->setCalendarPopup(true);
  return d;
}

}  // namespace

TbWindow::TbWindow(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  chart_.type = 1;

  fraAction = new QFrame(this);
  fraAction->setFrameShape(QFrame::StyledPanel);
  cboInvType = new QComboBox(fraAction);
  cmdList = button("数据统计(&Q)", fraAction);
  cmdChart = button("图表刷新(&Q)", fraAction);
  cmdPrint = button("打印(&P)", fraAction);
  cmdQuit = button("退出>>", fraAction);
  setCancelButton(cmdQuit);

  fraRight = new QFrame(this);
  fraRight->setFrameShape(QFrame::StyledPanel);
  chkDate = new QCheckBox(QStringLiteral("起止年月（已结）"), fraRight);
  for (QDateEdit*& d : dtpDate) d = monthPicker(fraRight);
  chkCp[0] = new QCheckBox(QStringLiteral("产品编码"), fraRight);
  chkCp[1] = new QCheckBox(QStringLiteral("品名规格"), fraRight);
  for (QLineEdit*& t : txtCp) t = new QLineEdit(fraRight);
  limitKeys(txtCp[0], 20, false, vud().Language);
  limitKeys(txtCp[1], 50, false, vud().Language);
  cmdRefresh = button("本期数据刷新", fraRight);

  fraTbSet = new QGroupBox(QStringLiteral("图表"), fraRight);
  lblNumber = new QLabel(QStringLiteral("排行榜:"), fraTbSet);
  txtNumber = new QLineEdit(QStringLiteral("30"), fraTbSet);
  limitKeys(txtNumber, 5, true, vud().Language);
  chkShowLegend = new QCheckBox(QStringLiteral("显示图例(&L)"), fraTbSet);
  chkShowLegend->setChecked(true);
  chkXorY = new QCheckBox(QStringLiteral("按行列示(&R)"), fraTbSet);

  MSChart1 = new ChartBox(chart_, this);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setOperationMode(3);

  // Places inside the right panel and its group box are fixed; layoutControls moves the containers
  // and leaves these children alone.
  place(chkDate, 60, 120, 2600, 300);
  place(dtpDate[0], 240, 450, 1150, 315);
  place(dtpDate[1], 1470, 450, 1150, 315);
  place(chkCp[0], 60, 900, 1150, 300);
  place(txtCp[0], 1230, 900, 1420, 300);
  place(chkCp[1], 60, 1290, 1150, 300);
  place(txtCp[1], 1230, 1290, 1420, 300);
  place(lblNumber, 120, 330, 800, 300);
  place(txtNumber, 960, 300, 900, 300);
  place(chkShowLegend, 120, 720, 2300, 300);
  place(chkXorY, 120, 1080, 2300, 300);

  for (QLineEdit* box : {txtCp[0], txtCp[1], txtNumber}) watchBox(box);
  for (QDateEdit* d : dtpDate) d->installEventFilter(this);

  // activated comes from a user's choice, even of the same entry again, and not from
  // setCurrentIndex; code that sets the index has to call the handler itself.
  connect(cboInvType, &QComboBox::activated, this, [this] { cboInvType_Click(); });
  connect(cmdList, &QPushButton::clicked, this, &TbWindow::cmdList_Click);
  connect(cmdChart, &QPushButton::clicked, this, &TbWindow::cmdChart_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &TbWindow::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
  connect(chkXorY, &QCheckBox::clicked, this, &TbWindow::cmdChart_Click);
  // The legend is a drawing flag, so it goes straight into chart_ and a repaint is enough; the row
  // and column switch above has to go through fillChart.
  connect(chkShowLegend, &QCheckBox::clicked, this, [this](bool on) {
    chart_.legend = on;
    MSChart1->update();
  });
  connect(Grid1, &grid::Grid::Click, this, [this](int col, int row) { sortGrid(*Grid1, col, row); });
  // Dragging one row gives its height to the whole grid, heading row 0 included.
  connect(Grid1, &grid::Grid::RowHeightChange, this, [this](int row1, int) {
    const double h = Grid1->RowHeight(row1);
    for (int r = 0; r <= Grid1->MaxRows(); ++r) Grid1->setRowHeight(r, h);
  });
}

// Puts a box under eventFilter for the Enter key and the quote test; derived windows register
// their own boxes through it.
void TbWindow::watchBox(QLineEdit* box) { box->installEventFilter(this); }

bool TbWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (qobject_cast<QLineEdit*>(watched) || qobject_cast<QDateEdit*>(watched))) {
      focusNextChild();
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut) {
    if (watched == txtNumber) {
      // A new count takes effect on leaving the box, without the chart button. Being handled in
      // this branch, txtNumber skips the quote test below.
      if (!windowSwitch(static_cast<QFocusEvent*>(e))) cmdChart_Click();
    } else if (auto* box = qobject_cast<QLineEdit*>(watched);
               box && refusesQuote(box, static_cast<QFocusEvent*>(e))) {
      // Focus is still changing during FocusOut, so the return waits for the next event loop pass.
      // With box as context the call is dropped if the box is gone by then.
      QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
  }
  return ui::Form::eventFilter(watched, e);
}

void TbWindow::Form_Load() {
  // The hard minimum is half the design size; between the two, layoutControls brings the window
  // back to full size.
  setMinimumSize(ui::twipsToPx(kMinW) / 2, ui::twipsToPx(kMinH) / 2);
  setSizeTw(kMinW, kMinH);
  ui::centerForm(*this);
  setFormFont(*this, vud().Language);
  Grid1->setRowHeight(0, 12);
  // The temporary from toLatin1() lives until this statement ends, so the name pointer must not be
  // kept beyond the call.
  guarded(this, objectName().toLatin1().constData(), [this] {
    getInvSys();
    loadOwn();
  });
  // Without a valid sysDate today stands in. The range ends a month earlier: a sysDate in May
  // gives April.
  const QDate current = vud().sysDate.isValid() ? vud().sysDate : QDate::currentDate();
  const QDate to = previousMonth(current);
  dtpDate[1]->setDate(to);
  // Starts out invalid, so a failed read and an empty archive both reach the fallback below, a
  // range of one month.
  QDate from;
  guarded(this, objectName().toLatin1().constData(), [&] { from = firstArchivedMonth(); });
  if (!from.isValid()) {
    ui::MsgBox(QStringLiteral("系统尚未进行结转，无“已结”统计数据！"), ui::vbExclamation, windowTitle());
    from = to;
  }
  dtpDate[0]->setDate(from);
  layoutControls();
  // myState comes from the caller and may exceed the list: with three listings 2 picks the third,
  // while 5 falls back to the first.
  cboInvType->setCurrentIndex(myState < cboInvType->count() ? myState : 0);
  cboInvType_Click();
}

void TbWindow::cboInvType_Click() { cmdList_Click(); }

void TbWindow::cmdList_Click() {
  // The values are copied whether or not their boxes are ticked; the by... flags carry the ticks.
  TbFilter f;
  f.byMonth = chkDate->isChecked();
  f.from = dtpDate[0]->date();
  f.to = dtpDate[1]->date();
  f.byCpCode = chkCp[0]->isChecked();
  f.cpCode = txtCp[0]->text();
  f.byCpName = chkCp[1]->isChecked();
  f.cpName = txtCp[1]->text();
  addOwnFilter(f);
  // listRows throws on a database error, which leaves this false and skips both the chart and the
  // message about no records.
  bool listed = false;
  {
    ui::WaitCursor wait;
    guarded(this, objectName().toLatin1().constData(), [&] {
      listRows(f);
      listed = true;
    });
  }
  if (!listed) return;  // told; the window stays as it was
  if (Grid1->MaxRows() > 0)
    cmdChart_Click();
  else
    ui::MsgBox(QStringLiteral("未有符合条件的单据记录！"), ui::vbExclamation, windowTitle());
}

void TbWindow::cmdChart_Click() {
  // An empty or non-numeric count charts nothing; more than a 16-bit count, as many.
  const double n = std::round(vb::Val(txtNumber->text()));
  // Clamped before the cast, since converting a double outside the 16-bit range is undefined. 12.6
  // gives 13, -5 gives 0 and 99999 gives 32767.
  const int16_t rows = int16_t(std::clamp(n, 0.0, 32767.0));
  fillChart(*Grid1, chart_, labelCol_, firstDataCol_, rows, chkShowLegend->isChecked(), chkXorY->isChecked());
  MSChart1->update();
}

void TbWindow::cmdPrint_Click() {
  guarded(this, objectName().toLatin1().constData(), [this] {
    // Comes before printing; if it throws, printGrid is not reached.
    getCompany();
    printGrid(*Grid1, QString(), cboInvType->currentText(), QString());
  });
}

// Table indexes start at 0 and grid cells at 1, with row 0 for headings: t.rows[0][2] lands in
// column 3, row 1. Fields beyond MaxCols are dropped.
void TbWindow::fillGrid(const TbTable& t) {
  Grid1->setRedraw(false);
  Grid1->hide();
  Grid1->setMaxRows(int(t.rows.size()));
  for (int r = 0; r < int(t.rows.size()); ++r) {
    const auto& row = t.rows[size_t(r)];
    for (int c = 0; c < int(row.size()) && c < Grid1->MaxCols(); ++c) {
      const vb::Variant& v = row[size_t(c)];
      // Tested before isNumeric so that a missing number shows blank instead of 0, and text left
      // from an earlier listing is cleared.
      if (v.isNull() || v.isEmpty()) Grid1->SetText(c + 1, r + 1, QString());
      else if (v.isNumeric()) Grid1->SetValue(c + 1, r + 1, v.toDouble());
      else Grid1->SetText(c + 1, r + 1, v.toString());
    }
    // New rows take the heading's height, which also follows a drag through the RowHeightChange
    // handler.
    Grid1->setRowHeight(r + 1, Grid1->RowHeight(0));
  }
  Grid1->setRedraw(true);
  Grid1->show();
}

// Returns true without asking when the month has no rows yet. A failed read leaves rows at 0 too,
// so read tells the two apart and stops the refresh.
bool TbWindow::confirmRefresh(const QString& table, const QString& store) {
  long rows = 0;
  bool read = false;
  guarded(this, objectName().toLatin1().constData(), [&] {
    getInvSys();
    rows = archivedRows(table, vud().sysDate);
    read = true;
  });
  if (!read) return false;
  return rows == 0 ||
         ui::MsgBox(QStringLiteral("本期年月：") + vud().sysDate.toString(QStringLiteral("yyyy年MM月")) +
                        QStringLiteral("\r\n\r\n") + store + QStringLiteral("中已有本期统计数据，是否重新刷新？"),
                    ui::vbOKCancel | ui::vbQuestion, windowTitle()) == ui::vbOK;
}

// The cast holds because the constructor puts a ChartBox into MSChart1. A null widget gives the
// chart its whole box back.
void TbWindow::keepChartClearOf(QWidget* widget) { static_cast<ChartBox*>(MSChart1)->setOver(widget); }

void TbWindow::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  layoutControls();
}

void TbWindow::layoutControls() {
  if (isMinimized()) return;
  const int w = ui::pxToTwips(width()), h = ui::pxToTwips(height());
  // A maximized window is exempt, as its size is the screen's. Otherwise the new size brings
  // another resizeEvent, which does the layout, so this pass stops.
  if (!isMaximized() && (w < kMinW || h < kMinH)) {
    setSizeTw(kMinW, kMinH);
    ui::centerForm(*this);
    return;
  }
  place(fraAction, 0, 0, w, kBarH);
  place(cboInvType, 60, 90, 2600, 345);
  // Buttons run from right to left, 50 twips apart. At w = 9720 their left edges are 8420, 7170,
  // 5920 and 4670, clear of the combo box ending at 2660.
  int x = w - 100 - 1200;
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdChart, cmdList}) {
    place(b, x, 75, 1200, 390);
    x -= 50 + 1200;
  }
  place(fraRight, w - kRightW, kBarH, kRightW, h - kBarH);
  const int setH = 1560;
  // Relative to fraRight, which itself starts below the bar, hence h - kBarH. At h = 6900 the top
  // is 4740 and the foot 6300, 60 above the panel's end.
  place(fraTbSet, 60, h - kBarH - setH - 60, kRightW - 120, setH);
  // The grid takes the lower third: at h = 6900 it starts at 4600 and the chart fills 540 to 4600.
  const int left = w - kRightW, gridTop = h * 2 / 3;
  place(Grid1, 0, gridTop, left, h - gridTop);
  place(MSChart1, 0, kBarH, left, gridTop - kBarH);
  // Last, because an override may place its controls by the grid's new geometry, as frmTb02 does.
  layoutOwn();
}

// ---------------------------------------------------------------------------------------

frmTb01::frmTb01(QWidget* parent) : TbWindow(parent) {
  setObjectName(QStringLiteral("frmTb01"));
  setWindowTitle(QStringLiteral("经理查询系统"));
  // The position of an entry is the listing number given to listStock and the value myState
  // selects, so the order matters.
  cboInvType->addItems({QStringLiteral("1.年度总体分析"), QStringLiteral("2.产品销售分析"), QStringLiteral("3.仓库销售分析")});
  chkCk[0] = new QCheckBox(QStringLiteral("仓库类型"), fraRight);
  chkCk[1] = new QCheckBox(QStringLiteral("仓库名称"), fraRight);
  chkCk[2] = new QCheckBox(QStringLiteral("编号"), fraRight);
  cboCkType = new QComboBox(fraRight);
  // The index goes to getCkWhere and into the filter's ckKind; a new entry in between would shift
  // the later kinds.
  cboCkType->addItems({QString(), QStringLiteral("总部仓库"), QStringLiteral("零售仓库"), QStringLiteral("代销仓库"),
                       QStringLiteral("生产仓库"), QStringLiteral("非代销仓库")});
  cboCk = new QComboBox(fraRight);
  cboCk->setEditable(true);
  txtCkCode = new QLineEdit(fraRight);
  limitKeys(txtCkCode, 10, false, vud().Language);
  watchBox(txtCkCode);
  place(chkCk[0], 60, 1680, 1150, 300);
  place(cboCkType, 1230, 1680, 1420, 315);
  place(chkCk[1], 60, 2070, 1150, 300);
  place(cboCk, 1230, 2070, 1420, 315);
  place(chkCk[2], 60, 2460, 1150, 300);
  place(txtCkCode, 1230, 2460, 1420, 300);
  place(cmdRefresh, 60, 2940, 2590, 390);
  connect(cboCkType, &QComboBox::activated, this, &frmTb01::cboCkType_Click);
}

void frmTb01::loadOwn() {
  cboCkType->setCurrentIndex(0);
  cboCkType_Click();
}

void frmTb01::cboCkType_Click() {
  // getCkWhere has to bring its own leading space and WHERE, as the text before it ends at the
  // table name.
  guarded(this, "frmTb01", [this] {
    fillCombo(QStringLiteral("SELECT fCkName FROM tVUD_Ck") + getCkWhere(int16_t(cboCkType->currentIndex()), QString()) +
                  QStringLiteral(" ORDER BY ") + vudConn().dialect().orderBy(QStringLiteral("fCkCode")),
              *cboCk, 0, false);
  });
  if (cboCk->count() > 0) cboCk->setCurrentIndex(0);
}

void frmTb01::addOwnFilter(TbFilter& f) const {
  f.byCkKind = chkCk[0]->isChecked();
  f.ckKind = cboCkType->currentIndex();
  f.byCkName = chkCk[1]->isChecked();
  f.ckName = cboCk->currentText();
  f.byCkCode = chkCk[2]->isChecked();
  f.ckCode = txtCkCode->text();
}

void frmTb01::formatGrid(int firstCol) {
  // At least one row, so that an empty listing still gives a valid block: 14 columns and no rows
  // format columns 2 to 14 of row 1.
  const int cols = Grid1->MaxCols(), rows = std::max(Grid1->MaxRows(), 1);
  Grid1->setColWidth(1, 13.12);
  if (cols < firstCol) return;
  const grid::CellRange numbers = grid::CellRange::block(firstCol, 1, cols, rows);
  Grid1->setCellType(numbers, grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(numbers, 2);
  Grid1->setTypeFloatMin(numbers, -99999999.99);
  Grid1->setTypeFloatMax(numbers, 99999999.99);
  for (int c = firstCol; c <= cols; ++c) Grid1->setColWidth(c, 10);
}

void frmTb01::listRows(const TbFilter& f) {
  const int listing = std::max(cboInvType->currentIndex(), 0);
  // Read before the grid is touched, so an error leaves the previous listing in place.
  const TbTable t = listStock(listing, f);
  Grid1->setMaxRows(0);
  Grid1->setMaxCols(int(t.headers.size()));
  for (int c = 0; c < int(t.headers.size()); ++c) Grid1->SetText(c + 1, 0, t.headers[c]);
  Grid1->setProperty("Tag", QVariant());  // a new listing has no sorted column yet
  // formatGrid formats up to MaxRows, so the rows must exist before it runs.
  Grid1->setMaxRows(int(t.rows.size()));
  formatGrid(2);
  labelCol_ = 1;
  firstDataCol_ = 2;
  fillGrid(t);
}

void frmTb01::cmdRefresh_Click() {
  const QString caption = windowTitle();
  if (!confirmRefresh(QStringLiteral("tVUD_CkTj_Bak"), QStringLiteral("[经理查询库]"))) return;
  // ran tells a body that runExclusive did not call from one that ran and failed; in the first
  // case there is no result to report.
  bool ran = false, ok = false;
  QString error;
  // The rebuild rewrites the stock table that approvals elsewhere update row by row.
  runExclusive(
      [&] {
        ran = true;
        ui::WaitCursor wait;
        ok = refreshStockArchive(&error);
      },
      caption);
  if (!ran) return;
  if (ok)
    ui::MsgBox(QStringLiteral("本期统计数据已经成功刷新写入到[经理查询库]！"), ui::vbInformation, caption);
  else if (!error.isEmpty())
    ui::MsgBox(caption + QStringLiteral("错误：") + error, ui::vbExclamation);
}

void frmTb01::layoutOwn() {}

void openTb01Window(const WindowRequest& request) {
  frmTb01 f;
  // myState has to be set before the window is shown, since Form_Load reads it to choose the first
  // listing.
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("myState"), Qt::CaseInsensitive) == 0) f.myState = uint8_t(vb::CInt(value));
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
