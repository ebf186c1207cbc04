/*
 * Turns an employee picked in a list and two typed dates into a grid of daily figures with totals,
 * and a double-clicked day into a panel of its entries. Form_Load lays out the grids, settles
 * piece or time work from State and fills the list. loadDailyTotals then gives the first day of
 * the range row 1, and Grid1_DblClick turns a row back into a day by the same rule. The date boxes
 * are checked through eventFilter as they lose focus. The detail panel lies over the main one,
 * which stays disabled until Command2_Click closes it.
 */
#include "zk_Gz_Ocx/frmPayQuiry.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlPayWork.h"
#include "ui/Application.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

const QString kShortDate = QStringLiteral("yyyy-MM-dd");

QLabel* titleLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  QFont big = l->font();
  big.setPointSize(14);
  big.setBold(true);
  l->setFont(big);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// Empty and unreadable text both give nullopt, so a caller that treats an empty box as acceptable
// has to test for that first. IsDate comes before CDate so that only convertible text is
// converted; a time part is dropped.
std::optional<QDate> dateOf(const QLineEdit* box) {
  const QString text = box->text().trimmed();
  if (text.isEmpty() || !vb::IsDate(text)) return std::nullopt;
  return vb::CDate(text).date();
}

// The technical text goes to stderr for diagnosis, while the user sees only the wording userText
// makes of it.
void tell(const db::Error& e) {
  std::fprintf(stderr, "zk_Gz_Ocx frmPayQuiry: %s\n", e.what());
  showMessage(db::userText(e), ui::vbExclamation);
}

}  // namespace

frmPayQuiry::frmPayQuiry(QWidget* parent) : ui::Form(parent) {
  // Only a title bar is asked for, with no close box, so the window is left through Command1.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSizeTw(7200, 6600);

  Picture1 = new QWidget(this);
  place(Picture1, 0, 0, 7200, 6600);
  Label1_4 = titleLabel(Picture1);
  ui::place(Label1_4, 120, 90, 6960, 420);
  Grid1 = new grid::Grid(Picture1);
  ui::place(Grid1, 120, 600, 4200, 5160);
  auto* total = new QLabel(QStringLiteral("总计"), Picture1);
  ui::place(total, 120, 5850, 900, 255);
  Labsl = new QLabel(Picture1);
  Labje = new QLabel(Picture1);
  Labsl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Labje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ui::place(Labsl, 1020, 5850, 1500, 255);
  ui::place(Labje, 2640, 5850, 1500, 255);
  List1 = new QListWidget(Picture1);
  ui::place(List1, 4440, 600, 2640, 3600);
  auto* l0 = new QLabel(QStringLiteral("开始日期："), Picture1);
  ui::place(l0, 4440, 4380, 1080, 255);
  txtbegin = new QLineEdit(Picture1);
  ui::selectAllOnEntry(txtbegin);  // a click selects it: what is typed replaces it
  ui::place(txtbegin, 5520, 4335, 1560, 315);
  auto* l1 = new QLabel(QStringLiteral("终止日期："), Picture1);
  ui::place(l1, 4440, 4800, 1080, 255);
  Txtend = new QLineEdit(Picture1);
  ui::selectAllOnEntry(Txtend);
  ui::place(Txtend, 5520, 4755, 1560, 315);
  Command1 = new QPushButton(QStringLiteral("返回>>"), Picture1);
  // Qt can let Enter in a line edit press an auto-default button of a dialog; here Enter has its
  // own meaning in the date boxes.
  Command1->setAutoDefault(false);
  ui::place(Command1, 5880, 5760, 1200, 375);
  setCancelButton(Command1);
  // Shares the top left corner of Grid1 and covers part of it while a date is being picked.
  CalDate = new QCalendarWidget(Picture1);
  ui::place(CalDate, 120, 600, 4200, 3000);
  CalDate->hide();

  Picture2 = new QWidget(this);
  Picture2->setAutoFillBackground(true);
  // The style rule selects by this object name, so the border is drawn round the panel alone and
  // not round the labels inside it.
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setStyleSheet(QStringLiteral("QWidget#Picture2 { border: 1px solid gray; background: palette(window); }"));
  place(Picture2, 0, 0, 6600, 4800);
  Label1_0 = titleLabel(Picture2);
  ui::place(Label1_0, 120, 90, 6360, 420);
  auto* l5 = new QLabel(QStringLiteral("日期："), Picture2);
  ui::place(l5, 120, 600, 600, 255);
  Labrq = new QLabel(Picture2);
  ui::place(Labrq, 720, 600, 1800, 255);
  auto* l6 = new QLabel(QStringLiteral("姓名："), Picture2);
  ui::place(l6, 2760, 600, 600, 255);
  Labxm = new QLabel(Picture2);
  ui::place(Labxm, 3360, 600, 1800, 255);
  Grid2 = new grid::Grid(Picture2);
  ui::place(Grid2, 120, 960, 6360, 3240);
  Command2 = new QPushButton(QStringLiteral("返回"), Picture2);
  Command2->setAutoDefault(false);
  ui::place(Command2, 5280, 4320, 1200, 375);
  Picture2->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{txtbegin, Txtend}) w->installEventFilter(this);
  connect(List1, &QListWidget::itemClicked, this, &frmPayQuiry::loadDailyTotals);
  connect(Grid1, &grid::Grid::DblClick, this, &frmPayQuiry::Grid1_DblClick);
  connect(Command1, &QPushButton::clicked, this, [this] { unload(); });
  connect(Command2, &QPushButton::clicked, this, &frmPayQuiry::Command2_Click);
  connect(CalDate, &QCalendarWidget::activated, this, &frmPayQuiry::CalDate_DblClick);
  // Moving the focus on also triggers the lost-focus check of the begin date.
  connect(txtbegin, &QLineEdit::returnPressed, this, [this] { Txtend->setFocus(); });
  // Enter leaves the focus in this box, so no lost-focus check runs first; loadDailyTotals tests
  // for itself that both dates can be read.
  connect(Txtend, &QLineEdit::returnPressed, this, [this] {
    if (List1->currentItem())
      loadDailyTotals();
    else
      List1->setFocus();
  });
}

// Writes headings into columns of both grids, so it has to run after Form_Load has set their
// column counts.
void frmPayQuiry::applyQueryMode() {
  const bool piece = State == 1;
  queryTable = workTable(piece ? WorkKind::Piece : WorkKind::Time);
  setWindowTitle(piece ? QStringLiteral("计件查询") : QStringLiteral("计时查询"));
  Label1_4->setText(piece ? QStringLiteral("计件工资汇总") : QStringLiteral("计时工资汇总"));
  Label1_0->setText(piece ? QStringLiteral("计件工资明细") : QStringLiteral("计时工资明细"));
  Grid1->SetText(1, 0, QStringLiteral("日工作量"));
  Grid1->SetText(2, 0, piece ? QStringLiteral("日计件工资") : QStringLiteral("日计时工资"));
  Grid2->SetText(3, 0, piece ? QStringLiteral("产量") : QStringLiteral("工作量"));
}

void frmPayQuiry::Form_Load() {
  ui::centerForm(*this);
  Grid1->setMaxCols(2);
  Grid1->setMaxRows(31);
  Grid1->setColWidth(0, 4);
  Grid1->setColWidth(1, 12);
  Grid1->setColWidth(2, 12);
  // Row -1 addresses whole columns, so the format does not depend on the row count, which
  // loadDailyTotals changes with the range.
  Grid1->setCellType(grid::CellRange::block(1, -1, 2, -1), grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(grid::CellRange::block(1, -1, 2, -1), 2);
  Grid1->setTypeFloatRange(1, -1, -99999, 99999);
  Grid1->setTypeFloatRange(2, -1, -99999, 99999);
  Grid2->setMaxCols(5);
  Grid2->setMaxRows(0);
  Grid2->setDisplayRowHeaders(false);
  const char* heads[] = {"工序编号", "工序名称", "产量", "单价", "工资"};
  for (int c = 1; c <= 5; ++c) Grid2->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
  Grid2->setColWidth(2, 14);
  Grid2->setCellType(grid::CellRange::block(3, -1, 5, -1), grid::CellType::Float);
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(3, -1, 5, -1), 2);
  Grid2->setTypeFloatRange(3, -1, -99999999.99, 99999999.99);
  Grid2->setTypeFloatRange(4, -1, -9999, 9999);
  Grid2->setTypeFloatRange(5, -1, -99999, 99999);
  // Has to follow the heading loop: for time work it replaces the heading of column 3 in Grid2
  // that the loop has just written.
  applyQueryMode();
  // Each entry is code, underscore, name; selectedCode and Grid1_DblClick take it apart again at
  // the first underscore. A failed read is told and the window still opens, with the entries read
  // so far.
  try {
    for (db::Recordset rs = gzConn().open(QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fzt = 1 ORDER BY ") +
                                          gzConn().dialect().orderBy(QStringLiteral("fCode")));
         !rs.EOF_();
         rs.MoveNext())
      List1->addItem(rs[0].toString() + u'_' + rs[1].toString());
  } catch (const db::Error& e) {
    tell(e);
  }
  const QDate today = QDate::currentDate();
  // The range starts as the current month to date: opened on 17 May, it runs from 1 May to 17 May.
  txtbegin->setText(QDate(today.year(), today.month(), 1).toString(kShortDate));
  Txtend->setText(today.toString(kShortDate));
  for (grid::Grid* g : {Grid1, Grid2}) {
    g->setOperationMode(grid::Grid::ReadOnly);
    g->setLock(grid::CellRange::block(-1, -1, -1, -1), true);
  }
  Grid1->SetText(0, 0, QStringLiteral("日"));
  // Centres the detail panel over the main one: (7200 - 6600) / 2 = 300 twips from the left and
  // (6600 - 4800) / 2 = 900 from the top, apart from pixel rounding.
  Picture2->move((Picture1->width() - Picture2->width()) / 2, (Picture1->height() - Picture2->height()) / 2);
}

// Both checks only react to the event; it is still passed to the base class, so the boxes keep
// their normal behaviour.
bool frmPayQuiry::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut && !busy_) {
    if (watched == txtbegin) txtbegin_LostFocus();
    if (watched == Txtend) Txtend_LostFocus();
  }
  if (e->type() == QEvent::MouseButtonDblClick && (watched == txtbegin || watched == Txtend))
    showCalendar(static_cast<QLineEdit*>(watched));
  return ui::Form::eventFilter(watched, e);
}

// Takes the text before the first underscore: "007_A_B" gives "007". This relies on codes holding
// no underscore themselves. Without a current entry the result is a null string.
QString frmPayQuiry::selectedCode() const {
  const QListWidgetItem* item = List1->currentItem();
  return item ? item->text().section(u'_', 0, 0) : QString();
}

void frmPayQuiry::loadDailyTotals() {
  const QListWidgetItem* item = List1->currentItem();
  const std::optional<QDate> from = dateOf(txtbegin), to = dateOf(Txtend);
  if (!item || !from || !to) return;  // the sums need an employee and both dates
  ui::WaitCursor wait;
  // The totals are read before the grid is touched, so a failed read leaves the former figures
  // standing.
  std::vector<DayTotal> totals;
  try {
    totals = dailyTotals(gzConn(), State == 1 ? WorkKind::Piece : WorkKind::Time, selectedCode(), *from, *to);
  } catch (const db::Error& e) {
    tell(e);
    return;
  }
  // One row a day; a short range still shows the 31 rows of a month.
  const int days = int(from->daysTo(*to)) + 1;
  Grid1->hide();
  // Going through zero rows discards the rows of the previous query, as days without work are not
  // written below and would otherwise keep old figures.
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(std::max(31, days));
  // A row past the range shows no day (an empty heading would show the row number).
  for (int i = 1; i <= Grid1->MaxRows(); ++i)
    Grid1->SetText(0, i, i <= days ? QString::number(from->addDays(i - 1).day()) : QStringLiteral(" "));
  // The totals are added up from the values put into the grid, so they agree with what is shown. A
  // missing output or amount leaves its cell empty and adds nothing.
  vb::Currency sl, je;
  for (const DayTotal& d : totals) {
    const int row = int(from->daysTo(d.day)) + 1;
    // A day before the begin date or beyond the last row has no cell, and is left out of the
    // totals too.
    if (row < 1 || row > Grid1->MaxRows()) continue;
    if (d.output) {
      Grid1->SetValue(1, row, *d.output);
      sl += *d.output;
    }
    if (d.amount) {
      Grid1->SetValue(2, row, *d.amount);
      je += *d.amount;
    }
  }
  Grid1->setLock(grid::CellRange::block(-1, -1, -1, -1), true);
  Labsl->setText(sl.toString(2));
  Labje->setText(je.toString(2));
  Grid1->show();
}

// Row 0 is the heading and is ignored. Any other row is counted from the begin date, the reverse
// of loadDailyTotals: with 30 January 2024 as begin date, row 4 is 2 February.
void frmPayQuiry::Grid1_DblClick(int, int row) {
  const QListWidgetItem* item = List1->currentItem();
  const std::optional<QDate> from = dateOf(txtbegin);
  if (row < 1 || !item || !from) return;
  ui::WaitCursor wait;
  Grid2->hide();
  Grid2->setMaxRows(0);
  const QDate day = from->addDays(row - 1);
  Labrq->setText(day.toString(kShortDate));
  // Everything after the first underscore, so a name that contains one stays whole.
  Labxm->setText(item->text().section(u'_', 1));
  try {
    const std::vector<DetailRow> rows =
        dayDetail(gzConn(), State == 1 ? WorkKind::Piece : WorkKind::Time, selectedCode(), day);
    Grid2->setMaxRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
      const DetailRow& d = rows[size_t(r - 1)];
      Grid2->SetText(1, r, d.proCode);
      Grid2->SetText(2, r, d.proName);
      // A null value leaves its cell empty, which keeps it distinct from a recorded zero.
      if (!d.output.isNull()) Grid2->SetValue(3, r, d.output);
      if (!d.price.isNull()) Grid2->SetValue(4, r, d.price);
      if (!d.amount.isNull()) Grid2->SetValue(5, r, d.amount);
    }
  } catch (const db::Error& e) {
    tell(e);
  }
  Grid2->setLock(grid::CellRange::block(-1, -1, -1, -1), true);
  Grid2->show();
  // Disabling the main panel keeps the employee and the dates from being changed while the detail
  // is open; Command2_Click has to enable it again.
  Picture1->setEnabled(false);
  Picture2->show();
  Picture2->raise();
}

// An empty box is accepted here, and loadDailyTotals then simply does nothing. False means the
// text was refused and the focus was sent back.
bool frmPayQuiry::txtbegin_LostFocus() {
  if (txtbegin->text().trimmed().isEmpty() || dateOf(txtbegin)) return true;
  // The message box takes the focus itself; without the flag, eventFilter could start another
  // check while this one is still open.
  busy_ = true;
  showMessage(QStringLiteral("正确的日期格式为 年-月-日，请重新输入。"));
  busy_ = false;
  txtbegin->setFocus();
  return false;
}

bool frmPayQuiry::Txtend_LostFocus() {
  if (Txtend->text().trimmed().isEmpty()) return true;
  const std::optional<QDate> to = dateOf(Txtend);
  busy_ = true;
  bool ok = true;
  if (!to) {
    showMessage(QStringLiteral("正确的日期格式为 年-月-日，请重新输入。"));
    ok = false;
  } else if (const std::optional<QDate> from = dateOf(txtbegin); from && *from > *to) {
    showMessage(QStringLiteral("终止日期应在开始日期之后，请重新输入。"));
    Txtend->setText(from->addDays(1).toString(kShortDate));
    ok = false;
  }
  busy_ = false;
  if (!ok) Txtend->setFocus();
  return ok;
}

void frmPayQuiry::Command2_Click() {
  Picture2->hide();
  Picture1->setEnabled(true);
}

// Remembers which box asked, because one calendar serves both. It opens on today, whatever date
// the box holds.
void frmPayQuiry::showCalendar(QLineEdit* box) {
  calendarFor_ = box;
  CalDate->setSelectedDate(QDate::currentDate());
  CalDate->show();
  CalDate->raise();
}

void frmPayQuiry::CalDate_DblClick(const QDate& day) {
  // Month and day are written without leading zeros, as in 2024-3-5; dateOf reads the text through
  // vb::CDate and not by a fixed pattern. Setting the text reloads nothing: the figures follow on
  // the next click in the list or Enter in the end date.
  if (calendarFor_)
    calendarFor_->setText(QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()));
  CalDate->hide();
}

}  // namespace zk_Gz_Ocx
