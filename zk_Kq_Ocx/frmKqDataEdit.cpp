/*
 * Shows daily attendance rows with a totals line beneath, in one of three states: a range of days
 * (0), a single day (1) or one employee's month (2). Filters, period and employee are turned into
 * a query, whose rows fill Grid1 and are then summed into Grid2. The employee in force is
 * staffCode_, not the text in the box; takeTypedCode turns one into the other. Editing punches and
 * recalculating happen in other windows, after which the rows are read again. The column layout
 * must be set before rows are loaded, because the field positions depend on itemCount.
 */
#include "zk_Kq_Ocx/frmKqDataEdit.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/FocusReason.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqDataEdit", where, work); }

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// Used by both queries, so that the rows come by employee and then by day in every state.
QString orderByCodeAndDay() {
  return QStringLiteral(" ORDER BY ") + kqConn().dialect().orderBy(QStringLiteral("a.fCode")) + QStringLiteral(", a.fDate");
}

}  // namespace

frmKqDataEdit::frmKqDataEdit(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataEdit"));
  setSizeTw(14400, 8400);

  cmdCardInput = new QPushButton(QStringLiteral("考勤记录编辑"), this);
  place(cmdCardInput, 120, 90, 1440, 375);
  cmdKqCal = new QPushButton(QStringLiteral("考勤统计"), this);
  place(cmdKqCal, 1620, 90, 1200, 375);
  cmdRefresh = new QPushButton(QStringLiteral("刷新(&R)"), this);
  cmdRefresh->setVisible(false);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  cboState = new QComboBox(this);
  // Stays hidden, but its current text serves as the window title and as the title of the
  // printout.
  cboState->setVisible(false);

  place(new QLabel(QStringLiteral("员工编号"), this), 120, 600, 840, 255);
  txtCode = new QLineEdit(this);
  place(txtCode, 960, 555, 1200, 315);
  cmdStaff = new QPushButton(QStringLiteral("..."), this);
  place(cmdStaff, 2160, 555, 300, 315);
  place(new QLabel(QStringLiteral("员工姓名"), this), 2640, 600, 840, 255);
  lblName = new QLabel(this);
  place(lblName, 3480, 600, 1200, 255);
  place(new QLabel(QStringLiteral("所属部门"), this), 4800, 600, 840, 255);
  lblDept = new QLabel(this);
  place(lblDept, 5640, 600, 1800, 255);
  place(new QLabel(QStringLiteral("所属组别"), this), 7560, 600, 840, 255);
  lblBz = new QLabel(this);
  place(lblBz, 8400, 600, 1500, 255);
  lblYm = new QLabel(QStringLiteral("考勤年月:"), this);
  place(lblYm, 10080, 600, 900, 255);
  cboYear = new QComboBox(this);
  place(cboYear, 10980, 555, 900, 315);
  cboMonth = new QComboBox(this);
  place(cboMonth, 11940, 555, 720, 315);

  fraMiddle = new QFrame(this);
  place(fraMiddle, 120, 960, 14160, 420);
  auto inMiddle = [this](QWidget* w, int left, int width) { ui::place(w, left, 45, width, 315); };
  inMiddle(new QLabel(QStringLiteral("日期"), fraMiddle), 0, 480);
  dtpDate1 = new QDateEdit(QDate(2001, 2, 7), fraMiddle);
  dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpDate1->setCalendarPopup(true);
  inMiddle(dtpDate1, 480, 1400);
  lblDash = new QLabel(QStringLiteral("-"), fraMiddle);
  inMiddle(lblDash, 1920, 180);
  dtpDate2 = new QDateEdit(QDate(2001, 2, 7), fraMiddle);
  dtpDate2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpDate2->setCalendarPopup(true);
  inMiddle(dtpDate2, 2100, 1400);
  inMiddle(new QLabel(QStringLiteral("部门"), fraMiddle), 3660, 480);
  cboDept = new QComboBox(fraMiddle);
  inMiddle(cboDept, 4140, 2000);
  inMiddle(new QLabel(QStringLiteral("组别"), fraMiddle), 6300, 480);
  cboBz = new QComboBox(fraMiddle);
  inMiddle(cboBz, 6780, 1600);
  inMiddle(new QLabel(QStringLiteral("班次"), fraMiddle), 8540, 480);
  cboBc = new QComboBox(fraMiddle);
  inMiddle(cboBc, 9020, 2000);

  Grid1 = new grid::Grid(this);
  Grid2 = new grid::Grid(this);
  Grid2->setMaxRows(1);
  // The totals grid is a single row without headings; it reads as part of Grid1 only while both
  // have the same columns, widths and hidden columns.
  Grid2->setDisplayColHeaders(false);
  Grid_Pnt = new grid::Grid(this);
  // A hidden work grid that is passed to printGridWithTotals.
  Grid_Pnt->setVisible(false);
  chkListAll = new QCheckBox(QStringLiteral("列示刷卡记录"), this);
  chkListAll->setChecked(true);
  cmdBc = new QPushButton(QStringLiteral("班次时间"), this);
  cmdMemo = new QPushButton(QStringLiteral("图例说明"), this);

  // The legend.
  fraMemo = new QFrame(this);
  fraMemo->setAutoFillBackground(true);
  fraMemo->setStyleSheet(QStringLiteral("QFrame#fraMemo { background: white; border: 1px solid gray; }"));
  fraMemo->setObjectName(QStringLiteral("fraMemo"));
  ui::place(fraMemo, 0, 0, 6600, 2700);
  auto sample = new QLabel(fraMemo);
  sample->setStyleSheet(QStringLiteral("background: rgb(255,255,128); border: 1px solid black;"));
  ui::place(sample, 240, 240, 1140, 300);
  ui::place(new QLabel(QStringLiteral("黄色记录 - 表示该日考勤数据异常"), fraMemo), 1500, 240, 5000, 300);
  auto grey1 = new QLabel(QStringLiteral("例如： 1.实际刷卡次数少于该日班次的次数；"), fraMemo);
  auto grey2 = new QLabel(QStringLiteral("2.刷卡时间与该日班次的标准时间相差太大；"), fraMemo);
  for (QLabel* g : {grey1, grey2}) g->setStyleSheet(QStringLiteral("color: gray;"));
  ui::place(grey1, 1500, 560, 5000, 255);
  ui::place(grey2, 2100, 820, 4400, 255);
  auto redDate = new QLabel(QStringLiteral("2001-01-28"), fraMemo);
  auto redName = new QLabel(QStringLiteral("国庆节"), fraMemo);
  for (QLabel* r : {redDate, redName}) r->setStyleSheet(QStringLiteral("color: red; border: 1px solid black;"));
  ui::place(redDate, 240, 1200, 1140, 300);
  ui::place(new QLabel(QStringLiteral("红色日期 - 表示星期日（周末）"), fraMemo), 1500, 1200, 5000, 300);
  ui::place(redName, 240, 1680, 1140, 300);
  ui::place(new QLabel(QStringLiteral("红色状态 - 表示该日 <休息日> "), fraMemo), 1500, 1680, 5000, 300);
  cmdMemoCancel = new QPushButton(QStringLiteral("返回>>"), fraMemo);
  ui::place(cmdMemoCancel, 5040, 2160, 1200, 375);
  fraMemo->setVisible(false);

  connect(cmdRefresh, &QPushButton::clicked, this, &frmKqDataEdit::cmdRefresh_Click);
  connect(cmdCardInput, &QPushButton::clicked, this, &frmKqDataEdit::cmdCardInput_Click);
  connect(cmdKqCal, &QPushButton::clicked, this, &frmKqDataEdit::cmdKqCal_Click);
  connect(cmdBc, &QPushButton::clicked, this, &frmKqDataEdit::cmdBc_Click);
  connect(cmdMemo, &QPushButton::clicked, this, &frmKqDataEdit::cmdMemo_Click);
  connect(cmdMemoCancel, &QPushButton::clicked, this, [this] {
    fraMemo->setVisible(false);
    // Undoes the switch made in cmdMemo_Click, so that cancel closes the window again.
    setCancelButton(cmdQuit);
  });
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqDataEdit::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(cmdStaff, &QPushButton::clicked, this, &frmKqDataEdit::cmdStaff_Click);
  connect(chkListAll, &QCheckBox::clicked, this, &frmKqDataEdit::chkListAll_Click);
  connect(txtCode, &QLineEdit::returnPressed, this, &frmKqDataEdit::txtCode_Enter);
  txtCode->installEventFilter(this);
  cboMonth->installEventFilter(this);
  cboYear->installEventFilter(this);
  for (QDateEdit* d : {dtpDate1, dtpDate2})
    connect(d, &QDateEdit::dateChanged, this, [this] {
      // setState sets the dates while the form is loading; without this test each of them would
      // start a query.
      if (!loading_) cmdRefresh_Click();
    });
  // activated comes only from a choice by the user, so filling the lists in Form_Load starts no
  // query.
  for (QComboBox* c : {cboDept, cboBz, cboBc})
    connect(c, &QComboBox::activated, this, [this] { cmdRefresh_Click(); });
  connect(cboMonth, &QComboBox::activated, this, &frmKqDataEdit::cboMonth_Click);
  connect(cboYear, &QComboBox::activated, this, [this] {
    if (cboYear->isVisible() || State == 2) cboMonth_Click();
  });
  // The totals grid follows the data grid's widths, column and scrolling.
  connect(Grid1, &grid::Grid::ColWidthChange, this, [this](int, int) {
    for (int c = 1; c <= Grid1->MaxCols(); ++c) Grid2->setColWidth(c, Grid1->ColWidth(c));
  });
  connect(
      Grid1, &grid::Grid::LeaveCell, this,
      [this](int col, int, int newCol, int, bool&) {
        // Moves within a column, and moves that go to no data column, are not passed on to the
        // other grid.
        if (newCol > 0 && newCol != col) Grid2->SetActiveCell(newCol, 1);
      },
      Qt::DirectConnection);
  connect(
      Grid2, &grid::Grid::LeaveCell, this,
      [this](int col, int, int newCol, int, bool&) {
        // With no data rows there is no row 1 to go to, so row 0 is used.
        if (newCol > 0 && newCol != col) Grid1->SetActiveCell(newCol, Grid1->MaxRows() > 0 ? 1 : 0);
      },
      Qt::DirectConnection);
  connect(Grid2, &grid::Grid::TopLeftChange, this,
          [this](int, int, int newLeft, int) { Grid1->setLeftCol(newLeft); });
  setCancelButton(cmdQuit);
  // Enter in the code box looks the code up; no button takes it.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  shared::setFormFont(*this, kq().Language);
}

// Leaving the code box counts as finishing the entry, so a typed code is looked up without Enter.
// The exception is a focus change caused by another window, where the user has not left the field.
bool frmKqDataEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtCode && event->type() == QEvent::FocusOut) {
    // Leaving for 退出 takes nothing: the window closes.
    if (!ui::focusMovedByAnotherWindow(event) && QApplication::focusWidget() != cmdQuit) takeTypedCode();
  } else if (watched == cboMonth && event->type() == QEvent::KeyPress) {
    // Arrow keys carry no text, so they still move through the months.
    if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) return true;  // no typed characters
  } else if (watched == cboYear && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// The order matters: the grid layout sets itemCount, the year and month lists must be filled
// before cboMonth_Click can work out the period, and setState puts that period into the date
// pickers. The first query comes last, when all of this is in place.
void frmKqDataEdit::Form_Load() {
  shared::centerForm(*this);
  setWindowState(windowState() | Qt::WindowMaximized);
  loading_ = true;
  guarded("layoutDataGrids", [this] { layoutDataGrids(); });
  // The current employee is shared through the record; clearing it keeps one chosen in another
  // window from being taken over here.
  kq().curStaffCode.clear();
  cboState->addItems({QStringLiteral("考勤综合查询"), QStringLiteral("考勤日报表"), QStringLiteral("个人考勤月报")});
  guarded("fillLists", [this] {
    {
      OnAttendanceConn personnel;
      zk_Rs_Ocx::fillCodeCombo(QStringLiteral("tRs_Bm"), *cboDept, kq().deptLimit, 0, false);
    }
    // The blank entry at index 0 of the three filter lists means no restriction; queryDayData adds
    // a term only for an index above 0.
    cboDept->insertItem(0, QString());
    cboDept->setCurrentIndex(0);
    fillShiftList(*cboBc);
    // Counted before the blank entry goes in, as afterwards the list could not be empty.
    if (cboBc->count() == 0) showMessage(QStringLiteral("尚未进行工作班次的时间设置!"), ui::vbExclamation);
    cboBc->insertItem(0, QString());
    cboBc->setCurrentIndex(0);
    const QString type = zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fOther2"));
    lblBz->setProperty("Tag", type);
    cboBz->addItem(QString());
    // Without a type for the group field the list keeps just its blank entry, so no group filter
    // can be chosen.
    if (!type.isEmpty()) {
      OnAttendanceConn personnel;
      zk_Rs_Ocx::fillBriefCombo(*cboBz, type, false);
    }
    fillYearList(*cboYear);
    fillMonthList(*cboMonth);
  });
  // Works out periodStart and periodEnd only; with loading_ still set it runs no query.
  cboMonth_Click();
  cboState->setCurrentIndex(std::min<int>(State, 2));
  setWindowTitle(cboState->currentText());
  setState();
  loading_ = false;
  // The month state has no employee yet, so there is nothing to read until one is entered or
  // picked.
  if (State != 2) cmdRefresh_Click();
}

// Columns 1 to 5 are fixed, the configurable items start at 6, and the six punches come last. With
// 4 items there are 15 columns: items in 6 to 9, punches in 10 to 15.
void frmKqDataEdit::layoutDataGrids() {
  itemList = setGridColumns(QStringLiteral("tkq_data_day"), *Grid1, 0, 6);
  // Splitting an empty string gives one empty part, which would count as an item, so the empty
  // list is tested first.
  itemCount = itemList.isEmpty() ? 0 : int(itemList.split(QLatin1Char(',')).size());
  const int cols = 11 + itemCount;
  Grid1->setMaxCols(cols);
  const QStringList heads = {QStringLiteral("日期"), QStringLiteral("工号"), QStringLiteral("姓名"),
                             QStringLiteral("班次"), QStringLiteral("状态")};
  // Wide enough for the whole "yyyy-MM-dd" day and "hh:mm:ss" punch the rows show.
  const double widths[] = {10, 7, 8, 5, 8};
  for (int c = 1; c <= 5; ++c) {
    Grid1->SetText(c, 0, heads[c - 1]);
    Grid1->setColWidth(c, widths[c - 1]);
  }
  for (int k = 0; k < 6; ++k) {
    Grid1->SetText(punchColumn() + k, 0, QStringLiteral("刷卡%1").arg(k + 1));
    Grid1->setColWidth(punchColumn() + k, 7.5);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid2->setMaxCols(cols);
  Grid2->setMaxRows(1);
  for (int c = 1; c <= cols; ++c) {
    Grid2->setColWidth(c, Grid1->ColWidth(c));
    grid::Style st = Grid1->cellStyle(c, -1);
    // The mask limits the copy to cell type, decimals and alignment: totals are formatted like the
    // column above without taking over its other styling.
    st.mask = grid::Style::FType | grid::Style::FDecimals | grid::Style::FHAlign;
    Grid2->setStyle(grid::CellRange{c, -1, c, -1}, st);
  }
  if (itemCount > 0) Grid2->setBackColor(grid::CellRange{6, 1, punchColumn() - 1, 1}, buttonFace());
  Grid2->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

// Fits the window to State. The period must be known already, and loading_ is left set on return;
// Form_Load clears it.
void frmKqDataEdit::setState() {
  const QDate today = QDate::currentDate();
  const bool filters = State != 2;
  fraMiddle->setVisible(filters);
  for (QWidget* w : {static_cast<QWidget*>(lblYm), static_cast<QWidget*>(cboYear), static_cast<QWidget*>(cboMonth)})
    w->setVisible(!filters);
  // Only the range state has an end date; the single-day state uses dtpDate1 alone.
  dtpDate2->setVisible(State == 0);
  lblDash->setVisible(State == 0);
  loading_ = true;
  if (State == 0) {
    dtpDate1->setDate(periodStart);
    dtpDate2->setDate(periodEnd);
  } else if (State == 1) {
    // Opens on today when the period contains it and otherwise on the first day. For 1 to 30 June,
    // 12 June opens on the 12th, while 3 July opens on 1 June.
    dtpDate1->setDate(periodStart <= today && today <= periodEnd ? today : periodStart);
  }
  for (grid::Grid* g : {Grid1, Grid2}) {
    // What is the same for every row is hidden: the day in the single-day state, code and name in
    // the month state. Both grids change together to stay aligned.
    g->setColHidden(1, State == 1);
    g->setColHidden(2, State == 2);
    g->setColHidden(3, State == 2);
  }
  Grid2->SetText(1, 1, QString());
  Grid2->SetText(2, 1, QString());
  // The label belongs in the first visible column, which is 2 when the day column is hidden.
  const int labelCol = State == 1 ? 2 : 1;
  Grid2->SetText(labelCol, 1, QStringLiteral("合  计"));
  grid::Style centred;
  centred.mask = grid::Style::FHAlign;
  centred.hAlign = 2;
  Grid2->setStyle(grid::CellRange::cell(labelCol, 1), centred);
}

void frmKqDataEdit::cboMonth_Click() {
  const int year = cboYear->currentText().toInt();
  const int month = cboMonth->currentIndex() + 1;
  const QDate first(year, month, 1);
  // An empty year or month list gives year 0 or month 0, which is no valid date; the previous
  // period then stays.
  if (!first.isValid()) return;
  periodStart = periodStartOf(first, kq().ThisDay);
  // One month less a day: a start of 26 May gives 26 June and then 25 June.
  periodEnd = periodStart.addMonths(1).addDays(-1);
  const QDate today = QDate::currentDate();
  // A period still running is cut off at today. For 26 May to 25 June, 12 June makes the 12th the
  // last day.
  if (today >= periodStart && today < periodEnd) periodEnd = today;
  if (!txtCode->text().isEmpty() && !loading_) guarded("queryMonthData", [this] { queryMonthData(); });
}

// The common way to read the rows again, used after filter changes, after a change of employee and
// on return from the editing and calculation windows.
void frmKqDataEdit::cmdRefresh_Click() {
  ui::WaitCursor wait;
  guarded("refresh", [this] {
    if (State != 2) {
      queryDayData();
    } else {
      queryMonthData();
      if (Grid1->isVisible()) Grid1->setFocus();
    }
  });
}

// The field order is fixed, because loadDayRows reads by position: seven leading fields (0 to 6),
// then the items, then the six punch times. The text ends inside the WHERE clause so that callers
// can append their terms with AND. Requiring b.fZt = 1 also drops day rows that have no matching
// employee, despite the left join.
QString frmKqDataEdit::selectList() const {
  const QString items = zk_Rs_Ocx::qualifyFieldList(QStringLiteral("a"), itemList);
  return QStringLiteral("SELECT a.fDate, a.fCode, b.fName, a.fNum2, a.fJrCode, c.fName AS fJrName, a.fReport, ") +
         (items.isEmpty() ? QString() : items + QStringLiteral(", ")) +
         QStringLiteral("a.fTime1, a.fTime2, a.fTime3, a.fTime4, a.fTime5, a.fTime6 FROM (tKq_Data_Day a"
                        " LEFT JOIN tRsBasic b ON a.fCode = b.fCode) LEFT JOIN tKq_Holiday_Set c ON a.fJrCode = c.fCode"
                        " WHERE b.fZt = 1");
}

// Each term is appended together with its parameters, since the values are matched to the question
// marks by position.
void frmKqDataEdit::queryDayData() {
  QString sql = selectList();
  db::Params p;
  // Days as ranges of day texts, so that a day stored with a time is still that day.
  const QDate first = dtpDate1->date();
  const QDate last = State == 0 ? dtpDate2->date() : first;
  sql += QStringLiteral(" AND a.fDate >= ? AND a.fDate < ?");
  p.push_back(iso(first));
  // The end is the day after the last one, exclusive: 1 to 5 June becomes from 2024-06-01 up to
  // but not including 2024-06-06.
  p.push_back(iso(last.addDays(1)));
  if (cboDept->currentIndex() > 0) {
    const QString dept = getCodeByName(QStringLiteral("tRs_Bm"), cboDept->currentText());
    if (!dept.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("b.fBmCode"));
      // The prefix term takes the department code twice, hence the two equal parameters.
      p.push_back(dept);
      p.push_back(dept);
    }
  }
  if (cboBz->currentIndex() > 0) {
    sql += QStringLiteral(" AND b.fOther2 = ?");
    p.push_back(cboBz->currentText());
  }
  if (cboBc->currentIndex() > 0) {
    sql += QStringLiteral(" AND a.fNum2 = ?");
    // The list entry combines code and name; the first part alone is compared with fNum2.
    p.push_back(zk_Rs_Ocx::splitCodeName(cboBc->currentText(), 1));
  }
  if (!staffCode_.isEmpty()) {
    sql += QStringLiteral(" AND a.fCode = ?");
    p.push_back(staffCode_);
  }
  loadDayRows(sql + orderByCodeAndDay(), p);
}

void frmKqDataEdit::queryMonthData() {
  // No employee, no month: the rows of the one before do not stay under an empty name.
  if (staffCode_.isEmpty()) {
    Grid1->setMaxRows(0);
    shadeAndTotal();
    return;
  }
  // periodEnd is inclusive, so a day is added for the exclusive upper bound.
  loadDayRows(selectList() + QStringLiteral(" AND a.fCode = ? AND a.fDate >= ? AND a.fDate < ?") + orderByCodeAndDay(),
              {staffCode_, iso(periodStart), iso(periodEnd.addDays(1))});
}

// Expects SQL built on selectList. All rows are read before the grid is touched, so a query that
// fails leaves the rows shown before in place.
void frmKqDataEdit::loadDayRows(const QString& sql, const db::Params& params) {
  ui::WaitCursor wait;
  db::Recordset r = kqConn().open(sql, params);
  std::vector<std::vector<vb::Variant>> rows;
  // Seven leading fields plus six punch times make 13. With 4 items there are 17 fields: items at
  // 7 to 10, punches at 11 to 16.
  const int fields = 13 + itemCount;
  for (; !r.EOF_(); r.MoveNext()) {
    std::vector<vb::Variant> row;
    row.reserve(fields);
    for (int i = 0; i < fields; ++i) row.push_back(r[i]);
    rows.push_back(std::move(row));
  }
  const bool wasRedraw = Grid1->Redraw();
  Grid1->setRedraw(false);
  // Going through zero rows discards the old ones first; the loop below sets colours only where
  // they apply and does not reset them elsewhere.
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(rows.size()));
  const int lastCol = Grid1->MaxCols();
  for (int n = 1; n <= int(rows.size()); ++n) {
    const auto& row = rows[n - 1];
    const QDate day = row[0].toDate();
    // A value that is no valid date is shown as it is stored.
    Grid1->SetText(1, n, day.isValid() ? iso(day) : row[0].toString());
    // Qt counts Monday as 1, so 7 is Sunday.
    if (day.isValid() && day.dayOfWeek() == 7) Grid1->setForeColor(1, n, kRed);
    for (int c = 2; c <= 4; ++c) Grid1->SetText(c, n, row[c - 1].isNull() ? QString() : row[c - 1].toString());
    // Column 5 shows field 5, the name of the day type; its code in field 4 is read but not
    // displayed.
    Grid1->SetText(5, n, row[5].isNull() ? QString() : row[5].toString());
    for (int k = 0; k < itemCount; ++k) {
      const vb::Variant& v = row[7 + k];
      // Rounded to whole numbers, halves to the even one in the default rounding mode: 2.5 gives 2
      // and 3.5 gives 4. Null, empty and 0.4 all end as 0 and are shown blank.
      const double value = v.isNull() || v.toString().isEmpty() ? 0.0 : std::nearbyint(v.toDouble());
      Grid1->SetText(6 + k, n, value == 0.0 ? QString() : QString::number(value, 'f', 0));
    }
    for (int k = 0; k < 6; ++k) {
      const vb::Variant& v = row[7 + itemCount + k];
      Grid1->SetText(punchColumn() + k, n, v.isNull() ? QString() : v.toString());
    }
    // fReport 1 marks a day with abnormal data, the yellow record of the legend.
    if (!row[6].isNull() && !row[6].toString().isEmpty() && row[6].toLong() == 1)
      Grid1->setBackColor(grid::CellRange{1, n, lastCol, n}, kYellow);
  }
  // Runs after the rows are coloured, so the item columns get the button colour even in a yellow
  // row.
  shadeAndTotal();
  fitColumnsToContent(*Grid1);
  // Restores the earlier setting rather than switching redraw on, in case a caller had switched it
  // off.
  Grid1->setRedraw(wasRedraw);
}

void frmKqDataEdit::shadeAndTotal() {
  const int rows = Grid1->MaxRows();
  if (rows > 0) {
    if (itemCount > 0) Grid1->setBackColor(grid::CellRange{6, 1, punchColumn() - 1, rows}, buttonFace());
    Grid1->setForeColor(grid::CellRange{5, 1, 5, rows}, kRed);
  }
  // Sums the displayed texts, so the total agrees with the rounded figures above it: two values of
  // 2.5 show as 2 and 2 and total 4. Blank cells count as 0, and with no rows each total becomes
  // 0.
  for (int c = 6; c < punchColumn(); ++c) {
    float sum = 0;
    for (int n = 1; n <= rows; ++n) sum += float(Grid1->GetText(c, n).toDouble());
    Grid2->SetText(c, 1, QString::number(sum));
  }
}

void frmKqDataEdit::showStaff() {
  const KqRecord& s = kq();
  // staffCode_ and the box are set to the same text, which is how takeTypedCode later recognises
  // that nothing new was typed.
  staffCode_ = s.curStaffCode;
  txtCode->setText(s.curStaffCode);
  lblName->setText(s.curStaffName);
  lblDept->setText(s.curStaffDeptName);
  lblBz->setText(s.curStaffGroup);
}

// Answers whether the box holds an employee the caller can go on with. Unchanged text returns at
// once, so Enter followed by the loss of focus does not look up the same code twice.
bool frmKqDataEdit::takeTypedCode() {
  if (txtCode->text() == staffCode_) return true;
  bool found = false;
  // When the lookup itself fails, the employee in force and the rows stay as they were.
  if (!guarded("getStaffInfo", [&] { found = takeTypedStaff(txtCode->text()); })) return false;
  showStaff();
  cmdRefresh_Click();
  // An unknown code sends the user back to the box, and false stops callers such as printing and
  // punch editing.
  if (!found) txtCode->setFocus();
  return found;
}

void frmKqDataEdit::txtCode_Enter() {
  if (takeTypedCode()) Grid1->setFocus();
}

void frmKqDataEdit::cmdStaff_Click() {
  pickStaff();
  // An empty code after the picker leaves the employee shown before.
  if (!kq().curStaffCode.isEmpty()) showStaff();
  cmdRefresh_Click();
}

void frmKqDataEdit::cmdCardInput_Click() {
  // A code still waiting in the box is settled first, since the refresh it causes can change which
  // row is active.
  if (!takeTypedCode()) return;
  setEnabled(false);
  QString code, shift, date;
  const int row = Grid1->ActiveRow();
  if (Grid1->MaxRows() > 0 && row > 0) {
    // Day and employee come from the active row, except where their column is hidden: the
    // single-day state takes the day from the picker and the month state the employee from
    // staffCode_, both below.
    if (State == 0) date = Grid1->GetText(1, row);
    if (State != 2) code = Grid1->GetText(2, row);
    if (State == 2) date = Grid1->GetText(1, row);
    shift = Grid1->GetText(4, row);
  }
  if (State == 1) date = iso(dtpDate1->date());
  if (State == 2) code = staffCode_;
  KqRecord& s = kq();
  // The editor takes its employee and day from the shared record, so these must be set before it
  // opens.
  s.curStaffCode = code;
  s.curStaffShifts = shift;
  s.curCardDate = date;
  // State 1 opens the editor for changes; 0 would be view only.
  openCardInput(1);
  setEnabled(true);
  cmdRefresh_Click();
}

void frmKqDataEdit::cmdKqCal_Click() {
  WindowRequest request;
  request.form = QStringLiteral("frmKqDataCalc");
  request.title = QStringLiteral("考勤数据处理");
  // The days the window shows: the hidden pickers of the report states hold no choice.
  QDate first = dtpDate1->date(), last = dtpDate2->date();
  if (State == 1) last = first;
  if (State == 2) {
    first = periodStart;
    last = periodEnd;
  }
  // State 1 makes the calculation window start with only its last two steps ticked.
  request.props = {{QStringLiteral("getDate1"), vb::Variant(first)},
                   {QStringLiteral("getDate2"), vb::Variant(last)},
                   {QStringLiteral("State"), vb::Variant(1)}};
  openWindow(request);
  cmdRefresh_Click();
}

void frmKqDataEdit::cmdBc_Click() {
  // The shift list edits shifts: it opens only with the right its own window checks.
  int16_t granted = 0;
  // A failed check is treated like a missing right: the list stays closed.
  if (!guarded("checkPower", [&] { granted = checkPower(QStringLiteral("mnuKqWorkTimes"), 0); }) || granted == 0) return;
  openShiftList(false);
}

void frmKqDataEdit::cmdMemo_Click() {
  fraMemo->setVisible(!fraMemo->isVisible());
  fraMemo->raise();
  // While the legend is showing, cancel closes the legend and not the whole window.
  setCancelButton(fraMemo->isVisible() ? cmdMemoCancel : cmdQuit);
}

void frmKqDataEdit::chkListAll_Click() {
  const bool show = chkListAll->isChecked();
  // Both grids hide the same punch columns, or the totals would no longer stand under their data.
  for (grid::Grid* g : {Grid1, Grid2}) {
    const bool was = g->Redraw();
    g->setRedraw(false);
    for (int k = 0; k < 6; ++k) g->setColHidden(punchColumn() + k, !show);
    g->setRedraw(was);
  }
}

void frmKqDataEdit::cmdPrint_Click() {
  // A code typed and not yet taken (Alt+P from the box) is the employee printed.
  if (!takeTypedCode()) return;
  if (com::Control* p = kqControl(QStringLiteral("zkPrint1"))) p->setProp(QStringLiteral("showmode"), 1);
  QStringList fields = printVariables();
  QStringList subject;
  // The list alternates names and values, so every second entry from 0 is a name. In the day
  // states that gives 日期, 部门 and 员工.
  for (int k = 0; k < fields.size(); k += 2) subject << fields.at(k);
  guarded("printGrid", [&] { printGridWithTotals(fields, *Grid1, *Grid2, *Grid_Pnt, cboState->currentText(), subject); });
}

// Returns a flat list of name and value pairs; additions must keep the pairs whole, because
// cmdPrint_Click picks the names by even position.
QStringList frmKqDataEdit::printVariables() const {
  if (State == 2)
    return {QStringLiteral("工号"), staffCode_, QStringLiteral("姓名"), lblName->text(),
            QStringLiteral("部门"), lblDept->text(), QStringLiteral("月份"),
            cboYear->currentText() + QStringLiteral("年") + cboMonth->currentText() + QStringLiteral("月")};
  const QString day = iso(dtpDate1->date());
  const QString dept = cboDept->currentIndex() > 0 ? cboDept->currentText() : QStringLiteral("<<所有部门>>");
  // The employee the list is limited to, named on the page.
  const QString staff =
      staffCode_.isEmpty() ? QStringLiteral("<<所有员工>>") : (staffCode_ + u' ' + lblName->text()).trimmed();
  return {QStringLiteral("日期"), State == 0 ? day + QStringLiteral(" 至 ") + iso(dtpDate2->date()) : day,
          QStringLiteral("部门"), dept, QStringLiteral("员工"), staff};
}

void frmKqDataEdit::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  const int w = widthTw(), h = heightTw();
  place(cmdQuit, w - 1440, 90, 1320, 375);
  place(cmdPrint, w - 2820, 90, 1320, 375);
  // With a height of 8400, bottom is 7900: Grid1 starts at 1440 and is 5860 high, and Grid2
  // follows directly at 7300. The lower limits below keep both grids usable in a very small
  // window.
  const int top = 1440, bottom = h - 500;
  const int totalsH = 600;  // one row and the scroll bar
  place(Grid1, 120, top, std::max(w - 240, 600), std::max(bottom - top - totalsH, 300));
  place(Grid2, 120, std::max(bottom - totalsH, top + 300), std::max(w - 240, 600), totalsH);
  place(chkListAll, 120, bottom + 90, 1800, 315);
  place(cmdMemo, w - 1320, bottom + 60, 1200, 375);
  place(cmdBc, w - 1320 - 30 - 1200, bottom + 60, 1200, 375);
  ui::place(fraMemo, std::max((w - 6600) / 2, 0), std::max((h - 2700) / 2, 0), 6600, 2700);
  // On a narrow screen the month lists move to the filter strip's row, which state 2 leaves empty.
  const bool fits = w >= 12660 + 120;
  // 12660 is the right edge of the month list in its usual place (11940 + 720), and 120 is the
  // margin. In a window narrower than 12780 the label moves to 120, the year to 1020 and the month
  // to 1980.
  const int ymLeft = fits ? 10080 : 120, ymTop = fits ? 555 : 1005;
  place(lblYm, ymLeft, ymTop + 45, 900, 255);
  place(cboYear, ymLeft + 900, ymTop, 900, 315);
  place(cboMonth, ymLeft + 1860, ymTop, 720, 315);
}

void openDataEditWindow(const WindowRequest& request) {
  frmKqDataEdit form;
  for (const auto& [name, value] : request.props)
    if (name == QLatin1String("State")) form.State = uint8_t(value.toLong());
  // State has to be set by now, because Form_Load chooses the title, the visible filters and the
  // first query by it.
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
