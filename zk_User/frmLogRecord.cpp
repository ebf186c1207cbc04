#include "zk_User/frmLogRecord.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlPrint.h"
#include "zk_User/mdlResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zk_User {

namespace {

constexpr int kToolTw = 480;
constexpr int kFilterTw = 1320;
constexpr int kBottomTw = 450;
constexpr int kStatusTw = 330;
constexpr int kToolButtonW = 900;
constexpr double kRowHeight = 30;
constexpr double kHeadingHeight = 23.86;

const double kColWidths[] = {6.5, 9.12, 13.37, 40.35, 13.5, 7.12};

QString comboText(const QComboBox* box) { return box->currentText(); }

}  // namespace

frmLogRecord::frmLogRecord(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmLogRecord"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeTw(12000, 7800);

  picTool = new QWidget(this);
  cmdFilter = new QPushButton(picTool);
  cmdSeek = new QPushButton(picTool);
  cmdPrint = new QPushButton(picTool);
  cmdDel = new QPushButton(picTool);
  cmdCHK = new QPushButton(picTool);
  cmdQuit = new QPushButton(picTool);
  for (int i = 0; i < 3; ++i) {
    chkType[size_t(i)] = new QCheckBox(picTool);
    chkType[size_t(i)]->setObjectName(QStringLiteral("chkType%1").arg(i));
    chkType[size_t(i)]->setChecked(true);
  }
  picFilter = new QWidget(this);
  chkDate = new QCheckBox(picFilter);
  txtDate[0] = nullptr;
  for (int i = 1; i <= 2; ++i) {
    txtDate[size_t(i)] = new QDateEdit(picFilter);
    txtDate[size_t(i)]->setCalendarPopup(true);
    txtDate[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  }
  chkCompID = new QCheckBox(picFilter);
  txtCompID = new QLineEdit(picFilter);
  chkEmployee = new QCheckBox(picFilter);
  cboEmployee = new QComboBox(picFilter);
  cboEmployee->setEditable(true);
  cboEmployee->setInsertPolicy(QComboBox::NoInsert);
  chkMemo = new QCheckBox(picFilter);
  txtMemo = new QLineEdit(picFilter);
  lblDataPath = new QLabel(picFilter);
  LineFilter = new QFrame(picFilter);
  LineFilter->setFrameShape(QFrame::HLine);
  LineFilter->setFrameShadow(QFrame::Sunken);
  vaSpread1 = new grid::Grid(this);
  picBottom = new QWidget(this);
  for (int i = 0; i < 3; ++i) {
    cboIndex[size_t(i)] = new QComboBox(picBottom);
    chkIndex[size_t(i)] = new QCheckBox(QStringLiteral("↓"), picBottom);
    chkIndex[size_t(i)]->setToolTip(QStringLiteral("DESC"));
  }
  lblTotle = new QLabel(picBottom);
  lblWS = new QLabel(picBottom);
  lblWS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusBar1 = new StatusPanels(this);

  cmdFilter->setObjectName(QStringLiteral("cmdFilter"));
  cmdSeek->setObjectName(QStringLiteral("cmdSeek"));
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdDel->setObjectName(QStringLiteral("cmdDel"));
  cmdCHK->setObjectName(QStringLiteral("cmdCHK"));
  cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  for (QPushButton* b : {cmdFilter, cmdSeek, cmdPrint, cmdDel, cmdCHK, cmdQuit}) noDefault(b);
  cmdFilter->setCheckable(false);

  ui::place(chkType[0], 120, 90, 1100, 300);
  ui::place(chkType[1], 1300, 90, 1100, 300);
  ui::place(chkType[2], 2480, 90, 1100, 300);
  ui::place(chkDate, 120, 90, 1300, 315);
  ui::place(txtDate[1], 1440, 60, 1500, 345);
  ui::place(txtDate[2], 3060, 60, 1500, 345);
  ui::place(chkCompID, 120, 510, 1000, 315);
  ui::place(txtCompID, 1140, 480, 1800, 345);
  ui::place(chkEmployee, 3060, 510, 900, 315);
  ui::place(cboEmployee, 3960, 480, 1800, 345);
  ui::place(chkMemo, 120, 930, 1300, 315);
  ui::place(txtMemo, 1440, 900, 4320, 345);
  ui::place(lblDataPath, 6000, 90, 6000, 285);
  for (int i = 0; i < 3; ++i) {
    ui::place(cboIndex[size_t(i)], 120 + i * 2100, 60, 1500, 330);
    ui::place(chkIndex[size_t(i)], 1650 + i * 2100, 75, 420, 300);
  }
  ui::place(lblTotle, 6500, 90, 2400, 285);
  picFilter->hide();
  gridTopTw_ = kToolTw + 10;
  layoutWindow();
  setCancelButton(cmdQuit);

  connect(cmdSeek, &QPushButton::clicked, this, guarded(this, &frmLogRecord::cmdSeek_Click));
  connect(cmdFilter, &QPushButton::clicked, this, guarded(this, &frmLogRecord::cmdFilter_Click));
  connect(cmdPrint, &QPushButton::clicked, this, guarded(this, &frmLogRecord::cmdPrint_Click));
  connect(cmdDel, &QPushButton::clicked, this, guarded(this, &frmLogRecord::cmdDel_Click));
  connect(cmdCHK, &QPushButton::clicked, this, guarded(this, &frmLogRecord::cmdCHK_Click));
  connect(cmdQuit, &QPushButton::clicked, this, guarded(this, &frmLogRecord::cmdQuit_Click));
  for (int i = 0; i < 3; ++i)
    connect(chkType[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkType_Click(i); });
  const std::pair<QCheckBox*, QWidget*> nextFields[] = {
      {chkDate, txtDate[1]}, {chkCompID, txtCompID}, {chkEmployee, cboEmployee}, {chkMemo, txtMemo}};
  for (const auto& [box, field] : nextFields)
    connect(box, &QCheckBox::clicked, field, [w = field](bool ticked) {
      if (ticked) w->setFocus();
    });
  for (int i = 0; i < 3; ++i) {
    connect(cboIndex[size_t(i)], qOverload<int>(&QComboBox::activated), this,
            guarded(this, &frmLogRecord::cboIndex_Click));
    connect(chkIndex[size_t(i)], &QCheckBox::clicked, this, guarded(this, &frmLogRecord::cboIndex_Click));
  }
  connect(vaSpread1, &grid::Grid::RowHeightChange, this, [this](int row1, int) {
    if (row1 >= 1) vaSpread1->setRowHeight(-1, vaSpread1->RowHeight(row1));
  });
  for (QWidget* w : {static_cast<QWidget*>(txtCompID), static_cast<QWidget*>(txtMemo),
                     static_cast<QWidget*>(cboEmployee), static_cast<QWidget*>(txtDate[1]),
                     static_cast<QWidget*>(txtDate[2]), static_cast<QWidget*>(chkEmployee),
                     static_cast<QWidget*>(chkMemo)})
    w->installEventFilter(this);
}

frmLogRecord::~frmLogRecord() = default;

// ---------------------------------------------------------------------------

void frmLogRecord::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  lblDataPath->setText(s.SQLData > 0 ? QStringLiteral("Data : << SQL Server >>") : s.UserPath);

  const int level = getUserLevel(accountConn(), s.UserName).toInt();
  StatusBar1->showUser(s.UserName, level);

  const QDate today = QDate::currentDate();
  txtDate[1]->setDate(today);
  txtDate[2]->setDate(today.addDays(1));
  lblWS->setText(lblWS->text() + s.machine);

  vaSpread1->setMaxCols(colState);
  vaSpread1->setMaxRows(0);
  vaSpread1->setOperationMode(grid::Grid::ReadOnly);
  vaSpread1->setColsFrozen(2);
  vaSpread1->setColHidden(colState, true);
  for (int c = colMachine; c <= colStateText; ++c) vaSpread1->setColWidth(c, kColWidths[c - 1]);
  vaSpread1->setRowHeight(0, kHeadingHeight);
  vaSpread1->setRowHeight(-1, kRowHeight);
  vaSpread1->setTypeTextWordWrap(grid::CellRange::block(colMemo, -1, colMemo, -1), true);
  vaSpread1->setLeftCol(1);

  cboEmployee->clear();
  db::Recordset rs =
      accountConn().open(QStringLiteral("SELECT Employee FROM employees ORDER BY employCode"));
  for (; !rs.EOF_(); rs.MoveNext()) cboEmployee->addItem(rs[0].toString());
  cboEmployee->setEditText(QString());

  loadList();
  setWindowState(windowState() | Qt::WindowMaximized);
}

void frmLogRecord::setCaptions() {
  setWindowTitle(getResText(126));
  cmdFilter->setText(getResText(41));
  cmdSeek->setText(getResText(42));
  cmdPrint->setText(getResText(43));
  cmdDel->setText(getResText(44));
  cmdCHK->setText(getResText(45));
  cmdQuit->setText(getResText(21));
  chkType[0]->setText(getResText(38));
  chkType[1]->setText(getResText(39));
  chkType[2]->setText(getResText(40));
  lblWS->setText(getResText(46) + QStringLiteral(": "));
  chkCompID->setText(getResText(46));
  chkEmployee->setText(getResText(2));
  chkDate->setText(getResText(48));
  chkMemo->setText(getResText(47));

  const QStringList headings{chkCompID->text(), chkEmployee->text(), getResText(50),
                             chkMemo->text(),   getResText(51),      getResText(49)};
  for (int c = colMachine; c <= colStateText; ++c) vaSpread1->SetText(c, 0, headings[c - 1]);
  vaSpread1->SetText(colState, 0, QString());
  for (QComboBox* box : cboIndex) {
    box->clear();
    box->addItems(headings);
    box->setCurrentIndex(-1);
  }
}

int frmLogRecord::msg(const QString& prompt, int style) const { return ui::MsgBox(prompt, style, windowTitle()); }

// ---------------------------------------------------------------------------
// Search

LogFilter frmLogRecord::currentFilter() const {
  LogFilter f;
  f.byStation = chkCompID->isChecked();
  f.station = txtCompID->text();
  f.byDate = chkDate->isChecked();
  f.from = txtDate[1]->date();
  f.to = txtDate[2]->date();
  f.byMemo = chkMemo->isChecked();
  f.memo = txtMemo->text();
  f.byEmployee = chkEmployee->isChecked();
  f.employee = comboText(cboEmployee);
  f.normal = chkType[0]->isChecked();
  f.running = chkType[1]->isChecked();
  f.abnormal = chkType[2]->isChecked();
  return f;
}

void frmLogRecord::loadList() {
  ui::WaitCursor wait;
  db::Connection& conn = accountConn();
  condition_ = buildLogCondition(currentFilter(), conn.dialect());
  const std::vector<LogRow> rows = readLogRows(conn, condition_);

  const QString stateTexts[3] = {getResText(38), getResText(40), getResText(39)};
  vaSpread1->setRedraw(false);
  vaSpread1->hide();
  vaSpread1->setMaxRows(int(rows.size()));
  int r = 0;
  for (const LogRow& row : rows) {
    ++r;
    vaSpread1->SetText(colMachine, r, row.machine);
    vaSpread1->SetText(colEmployee, r, row.employee);
    vaSpread1->SetText(colLogin, r, row.loginTime);
    vaSpread1->SetText(colMemo, r, row.memo);
    vaSpread1->SetText(colLogout, r, row.logoutTime);
    vaSpread1->SetText(colStateText, r, stateTexts[row.state]);
    setStateCode(r, row.state);
  }
  vaSpread1->setRedraw(true);
  vaSpread1->show();
  lblTotle->setText(QStringLiteral("Totle Record: ") + QString::number(vaSpread1->MaxRows()));
}

void frmLogRecord::setStateCode(int row, LogState code) {
  const UserState& s = state();
  vaSpread1->SetText(colState, row, QString::number(int(code)));
  vaSpread1->setBackColor(grid::CellRange::block(colMachine, row, colState, row),
                          logStateColor(code, vaSpread1->GetText(colMachine, row), s.machine, s.UserName));
}

void frmLogRecord::cmdSeek_Click() {
  picTool->setEnabled(false);
  loadList();
  picTool->setEnabled(true);
}

void frmLogRecord::chkType_Click(int /*index*/) {
  if (!chkType[0]->isChecked() && !chkType[1]->isChecked() && !chkType[2]->isChecked())
    chkType[0]->setChecked(true);
}

void frmLogRecord::cboIndex_Click() {
  QComboBox* keys[3] = {cboIndex[0], cboIndex[1], cboIndex[2]};
  QCheckBox* orders[3] = {chkIndex[0], chkIndex[1], chkIndex[2]};
  sortByKeyLists(vaSpread1->sheet(), keys, orders);
}

bool frmLogRecord::filterBox_LostFocus(QWidget* box) {
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(box))
    text = edit->text();
  else if (auto* combo = qobject_cast<QComboBox*>(box))
    text = combo->currentText();
  if (!text.contains(u'\'')) return true;
  msg(getResText(305), ui::vbExclamation);
  box->setFocus();
  return false;
}

// ---------------------------------------------------------------------------
// Filter panel, clear, restore, print

void frmLogRecord::cmdFilter_Click() {
  if (filterTag_ == 0) {
    picFilter->show();
    gridTopTw_ = kToolTw + kFilterTw + 10;
    filterTag_ = 1;
  } else {
    picFilter->hide();
    gridTopTw_ = kToolTw + 10;
    filterTag_ = 0;
  }
  layoutWindow();
}

void frmLogRecord::cmdDel_Click() {
  if (vaSpread1->MaxRows() < 1) return;
  if (msg(getResText(130), ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) return;
  clearLogRecords(accountConn(), condition_);
  const QString running = getResText(39);
  vaSpread1->setRedraw(false);
  int left = vaSpread1->MaxRows();
  for (int r = vaSpread1->MaxRows(); r >= 1; --r) {
    if (vaSpread1->GetText(colStateText, r) == running) continue;
    vaSpread1->DeleteRows(r, 1);
    --left;
  }
  vaSpread1->setMaxRows(left);
  vaSpread1->setRedraw(true);
  lblTotle->setText(QStringLiteral("Totle Record: ") + QString::number(vaSpread1->MaxRows()));
}

void frmLogRecord::cmdCHK_Click() {
  const UserState& s = state();
  db::Connection& conn = accountConn();
  if (!s.UserName.isEmpty() && countRunningLogins(conn) <= 1) {
    msg(getResText(127), ui::vbInformation);
    return;
  }
  const int row = vaSpread1->SelectedBlock().r1;
  const QString stateText = row >= 1 && row <= vaSpread1->MaxRows() ? vaSpread1->GetText(colStateText, row) : QString();
  if (vaSpread1->MaxRows() < 1 || row < 1 || row > vaSpread1->MaxRows() || stateText == getResText(38) ||
      stateText == getResText(40)) {
    msg(getResText(128), ui::vbInformation);
    return;
  }
  if (msg(getResText(129), ui::vbYesNo + ui::vbQuestion) != ui::vbYes) return;
  restoreLogin(conn, vaSpread1->GetText(colEmployee, row), vaSpread1->GetText(colLogin, row));
  setStateCode(row, logAbnormal);
  vaSpread1->SetText(colStateText, row, getResText(40));
}

void frmLogRecord::cmdPrint_Click() { gotoPrint(vaSpread1, getResText(126), {}, {}, {}); }

void frmLogRecord::gotoPrint(grid::Grid* grid, const QString& title, const QString& cTitle, const QString& cNumber,
                             const QString& eNumber) {
  if (!grid) return;
  const QString dates = chkDate->isChecked() ? txtDate[1]->date().toString(QStringLiteral("yyyy-MM-dd")) +
                                                   QStringLiteral(" 至 ") +
                                                   txtDate[2]->date().toString(QStringLiteral("yyyy-MM-dd"))
                                             : QString();
  GridPrintJob job;
  job.grid = grid;
  job.pageVariables = {chkDate->text(), dates, chkCompID->text(), txtCompID->text(), chkEmployee->text(),
                       comboText(cboEmployee)};
  job.myName = title;
  job.cTitle = cTitle;
  job.cNumber = cNumber;
  job.eNumber = eNumber;
  printGrid(job, windowTitle());
}

void frmLogRecord::cmdQuit_Click() { unload(); }

// ---------------------------------------------------------------------------

bool frmLogRecord::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::FocusOut && widget &&
      (watched == txtCompID || watched == txtMemo || watched == cboEmployee) &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // The message box takes the focus too: one refusal at a time.
    if (!refusing_ && widget->isVisible()) {
      refusing_ = true;
      guard(*this, [this, widget] { filterBox_LostFocus(widget); });
      refusing_ = false;
    }
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != txtCompID) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmLogRecord::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  if (!isMinimized()) layoutWindow();
}

void frmLogRecord::layoutWindow() {
  const int w = ui::pxToTwips(width());
  const int h = ui::pxToTwips(height());
  ui::place(picTool, 0, 0, w, kToolTw);
  int x = w - 60 - 6 * kToolButtonW;
  for (QPushButton* b : {cmdFilter, cmdSeek, cmdPrint, cmdDel, cmdCHK, cmdQuit}) {
    ui::place(b, x, 60, kToolButtonW, 360);
    x += kToolButtonW;
  }
  ui::place(picFilter, 0, kToolTw, w, kFilterTw);
  ui::place(LineFilter, 60, kFilterTw - 60, w - 2 * 60 - 100, 30);
  const int bottomTop = h - kStatusTw - kBottomTw;
  ui::place(vaSpread1, 0, gridTopTw_, w, std::max(0, bottomTop - gridTopTw_));
  ui::place(picBottom, 0, bottomTop, w, kBottomTw);
  ui::place(lblWS, w - 300 - 3000, 90, 3000, 285);
  ui::place(StatusBar1, 0, h - kStatusTw, w, kStatusTw);
}

}  // namespace zk_User
