#include "zk_User/frmStation.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Strings.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace zk_User {

namespace {

constexpr int kStatusTw = 330;
constexpr int kButtonW = 1200;
constexpr int kButtonH = 375;
constexpr int kListTopTw = 990;
constexpr int kPanelW = 4320;
constexpr int kPanelH = 1560;

enum { colMachine = 1, colMemo, colEmployee, colLogin, colInput };

}  // namespace

frmStation::frmStation(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmStation"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeTw(9000, 6000);

  for (int i = 0; i < 2; ++i) {
    optNet[size_t(i)] = new QRadioButton(this);
    optNet[size_t(i)]->setObjectName(QStringLiteral("optNet%1").arg(i));
  }
  cmdAdd = new QPushButton(this);
  cmdDel = new QPushButton(this);
  cmdClose = new QPushButton(this);
  Line1 = new QFrame(this);
  Line2 = new QFrame(this);
  lblDataPath = new QLabel(this);
  Grid1 = new grid::Grid(this);
  picSave = new QFrame(this);
  lblStation = new QLabel(picSave);
  txtWs = new QLineEdit(picSave);
  lblDescription = new QLabel(picSave);
  txtWsMemo = new QLineEdit(picSave);
  cmdOK = new QPushButton(picSave);
  cmdCancel = new QPushButton(picSave);
  StatusBar1 = new StatusPanels(this);

  cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
  cmdDel->setObjectName(QStringLiteral("cmdDel"));
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  Grid1->setObjectName(QStringLiteral("Grid1"));
  picSave->setObjectName(QStringLiteral("picSave"));
  txtWs->setObjectName(QStringLiteral("txtWs"));
  txtWsMemo->setObjectName(QStringLiteral("txtWsMemo"));
  for (QPushButton* b : {cmdAdd, cmdDel, cmdClose, cmdOK, cmdCancel}) noDefault(b);
  for (QFrame* line : {Line1, Line2}) {
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
  }
  picSave->setFrameShape(QFrame::Panel);
  picSave->setFrameShadow(QFrame::Raised);
  picSave->setAutoFillBackground(true);
  picSave->hide();
  limitKeys(txtWs, 30);
  limitKeys(txtWsMemo, 50);

  ui::place(optNet[0], 120, 120, 1500, 300);
  ui::place(optNet[1], 1740, 120, 1500, 300);
  ui::place(lblStation, 120, 150, 700, 285);
  ui::place(txtWs, 840, 120, 3300, 315);
  ui::place(lblDescription, 120, 570, 700, 285);
  ui::place(txtWsMemo, 840, 540, 3300, 315);
  ui::place(cmdOK, 1620, 1020, kButtonW, kButtonH);
  ui::place(cmdCancel, 2940, 1020, kButtonW, kButtonH);
  ui::place(picSave, 0, 0, kPanelW, kPanelH);
  layoutWindow();
  setCancelButton(cmdClose);
  trackInput();
  for (QRadioButton* o : optNet) ignoreInput(o);  // which list shows is a view

  for (int i = 0; i < 2; ++i)
    connect(optNet[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { guard(*this, [this, i] { optNet_Click(i); }); });
  connect(cmdAdd, &QPushButton::clicked, this, guarded(this, &frmStation::cmdAdd_Click));
  connect(cmdDel, &QPushButton::clicked, this, guarded(this, &frmStation::cmdDel_Click));
  connect(cmdClose, &QPushButton::clicked, this, guarded(this, &frmStation::cmdClose_Click));
  connect(cmdOK, &QPushButton::clicked, this, guarded(this, &frmStation::cmdOK_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmStation::cmdCancel_Click));
  connect(Grid1, &grid::Grid::Click, this, [this](int col, int row) { Grid1_Click(col, row); });
  connect(Grid1, &grid::Grid::RowHeightChange, this, [this](int row1, int) {
    if (row1 >= 0) Grid1->setRowHeight(-1, Grid1->RowHeight(row1));
  });
  for (QObject* o : {static_cast<QObject*>(txtWs), static_cast<QObject*>(txtWsMemo),
                     static_cast<QObject*>(picSave)})
    o->installEventFilter(this);
}

frmStation::~frmStation() = default;

// ---------------------------------------------------------------------------

void frmStation::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  Grid1->setMaxCols(colInput);
  Grid1->setMaxRows(0);
  Grid1->setOperationMode(grid::Grid::SingleSelect);
  for (int c = colEmployee; c <= colInput; ++c) Grid1->setColHidden(c, true);
  Grid1->setColWidth(colMachine, 12);
  Grid1->setColWidth(colMemo, 24);
  Grid1->setRowHeight(-1, Grid1->RowHeight(0));

  lblDataPath->setText(s.SQLData > 0 ? QStringLiteral("Data : << SQL Server >>") : s.UserPath);
  userLevel_ = getUserLevel(accountConn(), s.UserName).toInt();
  StatusBar1->showUser(s.UserName, userLevel_);

  optNet[1]->setChecked(true);
  optNet_Click(1);
}

void frmStation::setCaptions() {
  setWindowTitle(getResText(46) + getResText(52));
  optNet[0]->setText(getResText(46) + getResText(52));
  optNet[1]->setText(getResText(58));
  cmdAdd->setText(getResText(302) + getResText(53));
  cmdDel->setText(getResText(10) + getResText(53));
  cmdClose->setText(getResText(21) + QStringLiteral(">>"));
  lblStation->setText(getResText(46));
  lblDescription->setText(getResText(57));
  cmdOK->setText(getResText(12) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(13) + QStringLiteral(">>"));
  const QStringList headings{getResText(46), getResText(46) + getResText(57), getResText(2), getResText(50),
                             getResText(47)};
  for (int c = colMachine; c <= colInput; ++c) Grid1->SetText(c, 0, headings[c - 1]);
}

int frmStation::msg(const QString& prompt, int style) const { return ui::MsgBox(prompt, style, windowTitle()); }

// ---------------------------------------------------------------------------
// Lists

void frmStation::optNet_Click(int index) {
  const bool online = index == 1;
  for (int c = colEmployee; c <= colInput; ++c) Grid1->setColHidden(c, !online);
  if (online) {
    Grid1->setColWidth(colEmployee, 8);
    Grid1->setColWidth(colLogin, 14);
    Grid1->setColWidth(colInput, 40);
    showOnlineUsers();
  } else {
    showStations();
  }
  cmdAdd->setEnabled(!online);
  cmdDel->setEnabled(!online);
}

void frmStation::showStations() {
  Grid1->setMaxRows(0);
  db::Recordset rs = accountConn().open(QStringLiteral("SELECT machine, CompMemo FROM stations ORDER BY machine"));
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(rs.RecordCount()));
  for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
    Grid1->SetText(colMachine, r, rs[0].toString());
    Grid1->SetText(colMemo, r, rs[1].toString());
  }
  Grid1->setRowHeight(-1, Grid1->RowHeight(0));
  Grid1->setRedraw(true);
  if (Grid1->MaxRows() > 0 && Grid1->isVisible()) Grid1->setFocus();
}

void frmStation::showOnlineUsers() {
  Grid1->setMaxRows(0);
  // An open login of a workstation that is not registered is not listed.
  db::Recordset rs = accountConn().open(QStringLiteral(
      "SELECT s.machine, s.CompMemo, l.Employee, l.LoginDate, l.InputMemo FROM stations s "
      "INNER JOIN LogRecord l ON s.machine = l.machine WHERE l.TypeNo1 = 0 "
      "ORDER BY s.machine, l.LoginDate DESC"));
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(rs.RecordCount()));
  for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
    Grid1->SetText(colMachine, r, rs[0].toString());
    Grid1->SetText(colMemo, r, rs[1].toString());
    Grid1->SetText(colEmployee, r, rs[2].toString());
    const QDateTime at = rs[3].toDateTime();
    Grid1->SetText(colLogin, r, at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString());
    Grid1->SetText(colInput, r, rs[4].toString());
  }
  Grid1->setRowHeight(-1, Grid1->RowHeight(0));
  Grid1->setRedraw(true);
}

void frmStation::Grid1_Click(int col, int row) {
  if (row < 1 || row > Grid1->MaxRows()) return;
  const QString machine = Grid1->GetText(colMachine, row);
  if (machine.isEmpty()) return;
  // The row's values replace a workstation being typed.
  if (!confirmDropInput()) return;
  txtWs->setText(machine);
  txtWsMemo->setText(Grid1->GetText(colMemo, row));
  setInputSaved();
}

// ---------------------------------------------------------------------------
// Registering and deleting

bool frmStation::refusedByLevel(const QPushButton* button) {
  if (userLevel_ != 0 && userLevel_ != -1) return false;
  msg(getResText(32) + QStringLiteral(":") + getResText(34) + button->text(), ui::vbExclamation);
  return true;
}

void frmStation::cmdAdd_Click() {
  if (refusedByLevel(cmdAdd)) return;
  picSave->move((width() - picSave->width()) / 2, (height() - picSave->height()) / 2);
  picSave->show();
  picSave->raise();
  txtWs->clear();
  txtWsMemo->clear();
  setInputSaved();
  txtWs->setFocus();
  setCancelButton(cmdCancel);
}

void frmStation::cmdOK_Click() {
  if (vb::Trim(txtWs->text()).isEmpty()) {
    msg(lblStation->text() + getResText(107) + QStringLiteral(" !"), ui::vbExclamation);
    txtWs->setFocus();
    return;
  }
  if (!fitsLimit(txtWs->text(), 30, lblStation->text()) ||
      !fitsLimit(txtWsMemo->text(), 50, lblDescription->text()))
    return;
  if (addStation(accountConn(), txtWs->text(), txtWsMemo->text()) == 0) return;
  const int r = Grid1->MaxRows() + 1;
  Grid1->setMaxRows(r);
  Grid1->SetText(colMachine, r, txtWs->text());
  Grid1->SetText(colMemo, r, txtWsMemo->text());
  Grid1->setRowHeight(r, Grid1->RowHeight(0));
  txtWs->clear();
  txtWsMemo->clear();
  setInputSaved();
  txtWs->setFocus();
}

void frmStation::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  picSave->hide();
  setCancelButton(cmdClose);
}

void frmStation::cmdDel_Click() {
  if (refusedByLevel(cmdDel)) return;
  if (Grid1->MaxRows() < 1) return;
  const int row = Grid1->SelectedBlock().r1;
  if (row < 1 || row > Grid1->MaxRows()) return;
  const QString machine = Grid1->GetText(colMachine, row);
  if (machine.isEmpty()) return;

  db::Connection& conn = accountConn();
  db::Recordset open = conn.open(
      QStringLiteral("SELECT machine, Employee FROM LogRecord WHERE machine = ? AND TypeNo1 = 0"), {machine});
  if (!open.EOF_()) {
    msg(getResText(46) + QStringLiteral(" [") + open[0].toString() + QStringLiteral("] ") + getResText(134) +
            QStringLiteral(", ") + getResText(2) + QStringLiteral(":") + open[1].toString() + QStringLiteral(" ."),
        ui::vbExclamation);
    return;
  }
  if (msg(getResText(10) + getResText(46) + QStringLiteral(" [") + machine + QStringLiteral("] : ") +
              getResText(133),
          ui::vbOKCancel + ui::vbQuestion) != ui::vbOK)
    return;
  delStation(conn, machine);
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
}

void frmStation::cmdClose_Click() { unloadAsked(); }

bool frmStation::saveTypedInput() {
  // Both boxes emptied again: nothing is left to register.
  if (vb::Trim(txtWs->text()).isEmpty() && vb::Trim(txtWsMemo->text()).isEmpty()) return true;
  guard(*this, [this] { cmdOK_Click(); });
  return !ui::Form::hasUnsavedInput();
}

// ---------------------------------------------------------------------------

bool frmStation::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picSave) {
    // The panel moves by the distance between pressing and releasing on its background.
    if (event->type() == QEvent::MouseButtonPress) {
      dragFrom_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      picSave->move(picSave->pos() + static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragFrom_);
    }
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmStation::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  if (!isMinimized()) layoutWindow();
}

void frmStation::layoutWindow() {
  const int w = ui::pxToTwips(width());
  const int h = ui::pxToTwips(height());
  ui::place(cmdClose, w - 120 - kButtonW, 60, kButtonW, kButtonH);
  ui::place(cmdDel, w - 120 - 2 * kButtonW - 30, 60, kButtonW, kButtonH);
  ui::place(cmdAdd, w - 120 - 3 * kButtonW - 60, 60, kButtonW, kButtonH);
  ui::place(Line1, 0, 510, w, 30);
  ui::place(lblDataPath, 120, 600, w - 240, 285);
  ui::place(Line2, 0, 930, w, 30);
  ui::place(Grid1, 0, kListTopTw, w, std::max(0, h - kStatusTw - kListTopTw));
  ui::place(StatusBar1, 0, h - kStatusTw, w, kStatusTw);
}

}  // namespace zk_User
