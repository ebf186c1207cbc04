/*
 * Shows the punch times held in the day records in one grid, and leads on to editing, raw punches
 * and printing. State, set before the window is shown, picks the view, and with it the visible
 * strip, the hidden columns and the loader. Both loaders extend one SELECT and hand it to
 * fillRows, which fills the grid. The chosen employee travels through the shared record kq():
 * loadMonthView copies it from there to the labels and to staffCode_, and takeTypedCode compares
 * the code box with that copy to see whether a lookup is due.
 */
#include "zk_Kq_Ocx/frmKqDataEdit2.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/FocusReason.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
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
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

// Callers take false as work that failed and stop there.
bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqDataEdit2", where, work); }

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// The eleven fields stand in the order of the grid's columns, because fillRows copies field i to
// column i + 1: field 3, fNum2, lands in column 4 under 班次. The left joins keep a day record whose
// employee or holiday code has no match; its joined fields come back null.
const QString kSelect = QStringLiteral(
    "SELECT a.fDate, a.fCode, b.fName, a.fNum2, c.fName AS fJrName, a.fTime1, a.fTime2, a.fTime3, a.fTime4,"
    " a.fTime5, a.fTime6 FROM (tKq_Data_Day a LEFT JOIN tRsBasic b ON a.fCode = b.fCode)"
    " LEFT JOIN tKq_Holiday_Set c ON a.fJrCode = c.fCode");

}  // namespace

frmKqDataEdit2::frmKqDataEdit2(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataEdit2"));
  setWindowTitle(QStringLiteral("考勤记录维护"));
  setFixedSizeTw(10800, 7200);

  cmdCardInput = new QPushButton(QStringLiteral("考勤记录编辑"), this);
  place(cmdCardInput, 120, 90, 1440, 375);
  CmdQuiry = new QPushButton(QStringLiteral("原始刷卡数据"), this);
  place(CmdQuiry, 1620, 90, 1440, 375);
  cmdRefresh = new QPushButton(QStringLiteral("查询(&R)"), this);
  place(cmdRefresh, 3120, 90, 1200, 375);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  place(cmdPrint, 8040, 90, 1200, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 9360, 90, 1320, 375);
  // Stays hidden and only supplies the window title in Form_Load.
  cboState = new QComboBox(this);
  cboState->setVisible(false);

  place(new QLabel(QStringLiteral("考勤年月:"), this), 5400, 135, 900, 255);
  cboYear = new QComboBox(this);
  place(cboYear, 6300, 90, 900, 315);
  cboMonth = new QComboBox(this);
  place(cboMonth, 7200, 90, 720, 315);
  cboYear->setEnabled(false);
  cboMonth->setEnabled(false);

  // The employee strip; the filter strip covers it in the day view.
  auto lblCode = new QLabel(QStringLiteral("员工编号"), this);
  lblCode->setToolTip(QStringLiteral("双击员工编号，可选择在职员工清单"));
  place(lblCode, 120, 645, 840, 255);
  txtCode = new QLineEdit(this);
  place(txtCode, 960, 600, 1200, 315);
  cmdStaff = new QPushButton(QStringLiteral("..."), this);
  place(cmdStaff, 2160, 600, 300, 315);
  place(new QLabel(QStringLiteral("员工姓名"), this), 2640, 645, 840, 255);
  lblName = new QLabel(this);
  place(lblName, 3480, 645, 1200, 255);
  place(new QLabel(QStringLiteral("所属部门"), this), 4800, 645, 840, 255);
  lblDept = new QLabel(this);
  place(lblDept, 5640, 645, 1800, 255);
  place(new QLabel(QStringLiteral("所属组别"), this), 7560, 645, 840, 255);
  lblBz = new QLabel(this);
  place(lblBz, 8400, 645, 1500, 255);

  fraMiddle = new QFrame(this);
  // Made after the employee strip, the frame lies above it; without a filled background the strip
  // would show through.
  fraMiddle->setAutoFillBackground(true);
  place(fraMiddle, 0, 540, 10800, 420);
  auto inMiddle = [this](QWidget* w, int left, int width) { ui::place(w, left, 60, width, 315); };
  auto lblDate = new QLabel(QStringLiteral("日期"), fraMiddle);
  lblDate->setToolTip(QStringLiteral("双击员工编号，可选择在职员工清单"));
  inMiddle(lblDate, 120, 480);
  dtpDate1 = new QDateEdit(fraMiddle);
  dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpDate1->setCalendarPopup(true);
  inMiddle(dtpDate1, 600, 1400);
  inMiddle(new QLabel(QStringLiteral("部门"), fraMiddle), 2160, 480);
  cboDept = new QComboBox(fraMiddle);
  inMiddle(cboDept, 2640, 2000);
  inMiddle(new QLabel(QStringLiteral("组别"), fraMiddle), 4800, 480);
  cboBz = new QComboBox(fraMiddle);
  inMiddle(cboBz, 5280, 1600);
  inMiddle(new QLabel(QStringLiteral("班次"), fraMiddle), 7040, 480);
  cboBc = new QComboBox(fraMiddle);
  inMiddle(cboBc, 7520, 2000);

  Grid1 = new grid::Grid(this);
  place(Grid1, 120, 1080, 10560, 6000);

  connect(cmdRefresh, &QPushButton::clicked, this, &frmKqDataEdit2::cmdRefresh_Click);
  connect(cmdCardInput, &QPushButton::clicked, this, &frmKqDataEdit2::cmdCardInput_Click);
  connect(CmdQuiry, &QPushButton::clicked, this, &frmKqDataEdit2::CmdQuiry_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqDataEdit2::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(cmdStaff, &QPushButton::clicked, this, &frmKqDataEdit2::cmdStaff_Click);
  connect(txtCode, &QLineEdit::returnPressed, this, &frmKqDataEdit2::txtCode_Enter);
  txtCode->installEventFilter(this);
  // dateChanged also fires when code sets the date, so loading_ keeps Form_Load from querying too
  // early. The combo boxes below need no such check: activated comes only from a choice by the
  // user.
  connect(dtpDate1, &QDateEdit::dateChanged, this, [this] {
    if (!loading_) loadDayView();
  });
  for (QComboBox* c : {cboDept, cboBz, cboBc})
    connect(c, &QComboBox::activated, this, [this] { loadDayView(); });
  connect(cboMonth, &QComboBox::activated, this, &frmKqDataEdit2::cboMonth_Click);
  // Enter in the code box looks the code up; no button takes it.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);
  shared::setFormFont(*this, kq().Language);
}

bool frmKqDataEdit2::eventFilter(QObject* watched, QEvent* event) {
  // Leaving for 退出 takes nothing: the window closes.
  if (watched == txtCode && event->type() == QEvent::FocusOut && !ui::focusMovedByAnotherWindow(event) &&
      QApplication::focusWidget() != cmdQuit)
    takeTypedCode();
  // The event is only observed, not swallowed, so the code box still does its own focus handling.
  return ui::Form::eventFilter(watched, event);
}

// Must run before the first fillRows, which writes eleven columns. Punch k sits in column 5 + k:
// punch 1 in column 6, punch 6 in column 11.
void frmKqDataEdit2::setupRecordGrid() {
  Grid1->setMaxCols(11);
  Grid1->setMaxRows(0);
  const QStringList heads = {QStringLiteral("日期"), QStringLiteral("工号"), QStringLiteral("姓名"),
                             QStringLiteral("班次"), QStringLiteral("状态")};
  for (int c = 1; c <= 5; ++c) Grid1->SetText(c, 0, heads[c - 1]);
  Grid1->setColWidth(1, 10);  // the whole "yyyy-MM-dd" day
  Grid1->setColWidth(4, 4.3);
  Grid1->setColWidth(5, 8.5);
  for (int k = 1; k <= 6; ++k) {
    Grid1->SetText(5 + k, 0, QStringLiteral("时间%1").arg(k));
    Grid1->setColWidth(5 + k, 7.5);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

void frmKqDataEdit2::Form_Load() {
  shared::centerForm(*this);
  setupRecordGrid();
  loading_ = true;
  cboState->addItems({QStringLiteral("考勤日报表"), QStringLiteral("考勤个人月报")});
  cboState->setCurrentIndex(State == 0 ? 0 : 1);
  setWindowTitle(cboState->currentText());
  const bool dayView = State == 0;
  if (dayView) dtpDate1->setDate(QDate::currentDate());
  fraMiddle->setVisible(dayView);
  // Each view hides what would be the same in all its rows: the date in the day view, code and
  // name in the month view.
  Grid1->setColHidden(1, dayView);
  Grid1->setColHidden(2, !dayView);
  Grid1->setColHidden(3, !dayView);
  guarded("fillLists", [this] {
    {
      OnAttendanceConn personnel;
      zk_Rs_Ocx::fillCodeCombo(QStringLiteral("tRs_Bm"), *cboDept, kq().deptLimit, 0, false);
    }
    // Entry 0 is blank and means no filter; loadDayView adds a condition only for an index above
    // 0. The other two filter boxes follow the same rule.
    cboDept->insertItem(0, QString());
    cboDept->setCurrentIndex(0);
    fillShiftList(*cboBc);
    // Tested before the blank entry goes in, since after that the count could not be 0.
    if (cboBc->count() == 0) showMessage(QStringLiteral("尚未进行工作班次的时间设置!"), ui::vbExclamation);
    cboBc->insertItem(0, QString());
    cboBc->setCurrentIndex(0);
    const QString type = zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
    cboBz->addItem(QString());
    // Without a list type for fother2 the group box offers just its blank entry.
    if (!type.isEmpty()) {
      OnAttendanceConn personnel;
      zk_Rs_Ocx::fillBriefCombo(*cboBz, type, false);
    }
    fillYearList(*cboYear);
    fillMonthList(*cboMonth);
  });
  // Has to follow the filling of the year and month lists, which it reads, and precede the clamp
  // below, which needs the period.
  cboMonth_Click();
  if (dayView) {
    // Today is moved into the period: with 2024-03-26 to 2024-04-25 and today 2024-05-03, the day
    // becomes 2024-04-25. If the lists failed to load and no period was set, the clamp yields an
    // invalid date, which QDateEdit ignores, so the date set above stays.
    QDate day = QDate::currentDate();
    if (day > periodEnd) day = periodEnd;
    if (day < periodStart) day = periodStart;
    dtpDate1->setDate(day);
    loadDayView();
  }
  cmdRefresh->setVisible(false);
  loading_ = false;
}

// Only works out the period; it loads no rows. A missing year or month gives an invalid date, and
// the earlier period is then kept.
void frmKqDataEdit2::cboMonth_Click() {
  const QDate first(cboYear->currentText().toInt(), cboMonth->currentIndex() + 1, 1);
  if (!first.isValid()) return;
  periodStart = periodStartOf(first, kq().ThisDay);
  // The last day is the one before the next period starts: a start of 2024-03-26 gives 2024-04-25.
  periodEnd = periodStart.addMonths(1).addDays(-1);
  const QDate today = QDate::currentDate();
  // A period still running ends today, so on 2024-04-10 that same period is cut to 2024-04-10.
  // Past and future periods keep their full length.
  if (today >= periodStart && today < periodEnd) periodEnd = today;
}

// Params must come in the order of the question marks in sql; each is bound as text. All rows are
// read before the grid is touched, so a failing query leaves it as the caller prepared it, which
// is empty.
void frmKqDataEdit2::fillRows(const QString& sql, const std::vector<QVariant>& params) {
  db::Params p;
  for (const QVariant& v : params) p.push_back(v.toString());
  db::Recordset r = kqConn().open(sql, p);
  std::vector<QStringList> rows;
  std::vector<QDate> days;
  for (; !r.EOF_(); r.MoveNext()) {
    QStringList row;
    for (int i = 0; i < 11; ++i) row << (r[i].isNull() ? QString() : r[i].toString());
    const QDate day = r[0].toDate();
    // A valid date replaces the driver's own text, giving the "yyyy-MM-dd" form that
    // cmdCardInput_Click reads back from the cell.
    if (day.isValid()) row[0] = iso(day);
    days.push_back(day);
    rows.push_back(row);
  }
  // The former redraw state is put back at the end, so a caller that already holds painting is not
  // overruled.
  const bool was = Grid1->Redraw();
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(rows.size()));
  for (int n = 1; n <= int(rows.size()); ++n) {
    for (int c = 1; c <= 11; ++c) Grid1->SetText(c, n, rows[n - 1][c - 1]);
    // Qt counts Monday as 1, so 7 is Sunday. Only the date cell turns red, hence it shows just in
    // the month view.
    if (days[n - 1].isValid() && days[n - 1].dayOfWeek() == 7) Grid1->setForeColor(1, n, QColor(255, 0, 0));
  }
  fitColumnsToContent(*Grid1);
  Grid1->setRedraw(was);
}

void frmKqDataEdit2::loadDayView() {
  ui::WaitCursor wait;
  Grid1->setMaxRows(0);
  // The condition on b.fzt also drops day records without a matching employee, which the left join
  // alone would keep.
  QString sql = kSelect + QStringLiteral(" WHERE b.fzt = 1 AND a.fDate >= ? AND a.fDate < ?");
  const QDate day = dtpDate1->date();
  // A half-open range catches the day whatever time fDate carries: for 2024-05-10 it runs from
  // 2024-05-10 up to, but not including, 2024-05-11. Each condition added below must push its
  // value at the same moment, to keep values and question marks in step.
  std::vector<QVariant> p{iso(day), iso(day.addDays(1))};
  if (cboDept->currentIndex() > 0) {
    sql += QStringLiteral(" AND b.fBmName = ?");
    p.push_back(cboDept->currentText());
  }
  if (cboBz->currentIndex() > 0) {
    sql += QStringLiteral(" AND b.fOther2 = ?");
    p.push_back(cboBz->currentText());
  }
  if (cboBc->currentIndex() > 0) {
    sql += QStringLiteral(" AND a.fNum2 = ?");
    p.push_back(zk_Rs_Ocx::splitCodeName(cboBc->currentText(), 1));
  }
  guarded("loadDayView", [&] { fillRows(sql + QStringLiteral(" ORDER BY ") + kqConn().dialect().orderBy(QStringLiteral("a.fCode")), p); });
}

// Shows the employee now in kq(), so whoever changes the employee sets that record first. Text box
// and staffCode_ get the same code, which is how takeTypedCode later knows that nothing new was
// typed.
void frmKqDataEdit2::loadMonthView() {
  const KqRecord& s = kq();
  staffCode_ = s.curStaffCode;
  txtCode->setText(s.curStaffCode);
  lblName->setText(s.curStaffName);
  lblDept->setText(s.curStaffDeptName);
  lblBz->setText(s.curStaffGroup);
  ui::WaitCursor wait;
  Grid1->setVisible(false);
  // Remembered because emptying the grid loses the scroll position; it is restored below only if
  // the new list still reaches that row.
  const int top = Grid1->TopRow();
  Grid1->setMaxRows(0);
  // With no employee chosen the grid simply stays empty.
  if (!s.curStaffCode.isEmpty()) {
    guarded("loadMonthView", [&] {
      fillRows(kSelect + QStringLiteral(" WHERE a.fCode = ? AND a.fDate >= ? AND a.fDate < ? ORDER BY a.fDate"),
               {s.curStaffCode, iso(periodStart), iso(periodEnd.addDays(1))});
    });
    // The month view shows no code or name.
    for (int n = 1; n <= Grid1->MaxRows(); ++n) {
      Grid1->SetText(2, n, QString());
      Grid1->SetText(3, n, QString());
    }
  }
  if (top > 0 && top <= Grid1->MaxRows()) Grid1->setTopRow(top);
  Grid1->setVisible(true);
}

void frmKqDataEdit2::cmdRefresh_Click() {
  if (State != 0)
    loadMonthView();
  else
    loadDayView();
}

// The day view has no code to take and counts as accepted, so callers need not ask for the view. A
// database failure returns early and leaves the rows as they are; after a finished lookup the view
// is reloaded, found or not, and an unknown code sends the focus back to the box.
bool frmKqDataEdit2::takeTypedCode() {
  if (State == 0 || txtCode->text() == staffCode_) return true;
  bool found = false;
  if (!guarded("getStaffInfo", [&] { found = takeTypedStaff(txtCode->text()); })) return false;
  loadMonthView();
  if (!found) txtCode->setFocus();
  return found;
}

void frmKqDataEdit2::txtCode_Enter() {
  // Moving the focus on fires the event filter, which calls takeTypedCode again; by then the text
  // equals staffCode_ and it returns at once.
  if (takeTypedCode()) focusNextChild();
}

void frmKqDataEdit2::cmdStaff_Click() {
  // The picker returns nothing here; the view is reloaded from whatever employee kq() holds
  // afterwards.
  pickStaff();
  loadMonthView();
}

void frmKqDataEdit2::cmdCardInput_Click() {
  if (!takeTypedCode()) return;
  // Without an active row the editor starts with today and no code.
  QString code, day = iso(QDate::currentDate());
  const int row = Grid1->ActiveRow();
  if (Grid1->MaxRows() > 0 && row > 0) {
    if (State != 0) {
      day = Grid1->GetText(1, row);
      code = staffCode_;
    } else {
      // The row's own code: two employees of one name keep their own punches.
      day = iso(dtpDate1->date());
      code = Grid1->GetText(2, row);
    }
  }
  // The window takes no input while the editor is open.
  setEnabled(false);
  KqRecord& s = kq();
  // openCardInput is given neither day nor code, so both are put in the shared record before the
  // call.
  s.curCardDate = day;
  s.curStaffCode = code;
  openCardInput(1);
  cmdRefresh_Click();
  setEnabled(true);
}

void frmKqDataEdit2::CmdQuiry_Click() {
  int16_t granted = 0;
  // The check has to run first, as it fills granted; a failed check and a right of 0 both end
  // here.
  if (!guarded("checkPower", [&] { granted = checkPower(QStringLiteral("mnuKqDataOldCheck"), 0); }) || granted == 0)
    return;
  WindowRequest request;
  request.model = QStringLiteral("mnuKqDataOldCheck");
  request.form = QStringLiteral("frmKqDataOldChk");
  request.title = QStringLiteral("原始刷卡数据维护");
  openWindow(request);
}

void frmKqDataEdit2::cmdPrint_Click() {
  // A code typed and not yet taken (Alt+P from the box) is the employee printed.
  if (!takeTypedCode()) return;
  // Each view its own print task, whose page names what it lists: the day, or the employee
  // and his month.
  QStringList fields;
  QString title;
  if (State == 0) {
    title = QStringLiteral("考勤记录日报表");
    fields = {QStringLiteral("日期"), dtpDate1->date().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("部门"),
              cboDept->currentIndex() > 0 ? cboDept->currentText() : QStringLiteral("<<所有部门>>")};
  } else {
    title = QStringLiteral("考勤记录个人月报");
    fields = {QStringLiteral("工号"), staffCode_, QStringLiteral("姓名"), lblName->text(), QStringLiteral("部门"),
              lblDept->text(), QStringLiteral("月份"),
              cboYear->currentText() + QStringLiteral("年") + cboMonth->currentText() + QStringLiteral("月")};
  }
  QStringList subject;
  // Fields alternate label and value, so the even positions are the labels: {日期, 2024-05-10, 部门,
  // <<所有部门>>} gives the subject {日期, 部门}.
  for (int k = 0; k < fields.size(); k += 2) subject << fields.at(k);
  guarded("printGrid", [&] { printGrid(fields, Grid1, title, {}, {}, {}, subject); });
}

// State has to be set before the form is shown, because Form_Load builds the view from it. A
// request without that property opens the day view.
void openDataEdit2Window(const WindowRequest& request) {
  frmKqDataEdit2 form;
  for (const auto& [name, value] : request.props)
    if (name == QLatin1String("State")) form.State = uint8_t(value.toLong());
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
