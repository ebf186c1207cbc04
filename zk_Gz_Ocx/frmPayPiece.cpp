/*
 * Runs one entry window for two kinds of wages, piece work and time work; kind is fixed at
 * construction and piece() picks the wording, the checks and the limits. A day and an employee
 * choose the list in Grid1, while a process, a quantity and a pay amount form the entry that
 * saveEntry writes before it reads the list back. Leaving a box starts the lookups through
 * eventFilter, so busy_ has to be set while a message box holds the focus. listDay and listCode
 * remember whose rows are shown, and deletion works from them and not from the boxes. Database
 * calls go through run, which turns a db::Error into a message and a false result.
 */
#include "zk_Gz_Ocx/frmPayPiece.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/frmPayPieceSet.h"
#include "zk_Gz_Ocx/frmPayQuiry.h"
#include "zk_Gz_Ocx/frmPayTimeSet.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlPayProc.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "ui/Application.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

// The 45 added to top lines the text up with a box of the same top: for top 1080 the label spans
// 1125 to 1380 and the box 1080 to 1395.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, bool red = false) {
  auto* l = new QLabel(text, parent);
  ui::place(l, left, top + 45, width, 255);
  if (red) l->setStyleSheet(QStringLiteral("color: red"));
  return l;
}

QLineEdit* box(QWidget* parent, int left, int top, int width, bool right = false) {
  auto* b = new QLineEdit(parent);
  ui::place(b, left, top, width, 315);
  if (right) b->setAlignment(Qt::AlignRight);
  return b;
}

QPushButton* button(QWidget* parent, const QString& text, int left, int top, int width, int height = 375) {
  auto* b = new QPushButton(text, parent);
  // Enter moves between the boxes here, so a button must not claim it as a dialog's auto-default.
  b->setAutoDefault(false);
  ui::place(b, left, top, width, height);
  return b;
}

}  // namespace

frmPayWork::frmPayWork(WorkKind k, QWidget* parent) : ui::Form(parent), kind(k) {
  setWindowTitle(piece() ? QStringLiteral("计件工资") : QStringLiteral("计时工资"));
  setFixedSizeTw(8205, 6360);

  menuBar = new QMenuBar(this);
  QMenu* file = menuBar->addMenu(QStringLiteral("文件(&F)"));
  mnuSetDj = file->addAction(QStringLiteral("设定单价"));
  mnuSetDj->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  mnuRCount = file->addAction(QStringLiteral("重新计算"));
  mnuRCount->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
  mnuAsk = file->addAction(QStringLiteral("查询"));
  mnuAsk->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  mnuDel = file->addAction(QStringLiteral("删除"));
  mnuDel->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
  file->addSeparator();
  mnuExit = file->addAction(QStringLiteral("返回"));
  mnuExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
  const int barPx = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, ui::twipsToPx(8205), barPx);
  Toolbar1 = new QToolBar(this);
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const struct {
    const char *key, *text;
    QAction* action;
  } keys[] = {{"SetDj", "设定单价", mnuSetDj}, {"RCount", "重新计算", mnuRCount}, {"Ask", "查询", mnuAsk},
              {"Del", "删除", mnuDel},         {"quitOut", "退出", mnuExit}};
  for (const auto& k2 : keys) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(k2.text));
    a->setObjectName(QString::fromLatin1(k2.key));
    // A toolbar key triggers the menu's action rather than calling the handler, so both ways in
    // share the one connection made further down.
    connect(a, &QAction::triggered, k2.action, &QAction::trigger);
  }
  Toolbar1->setGeometry(0, barPx, ui::twipsToPx(8205), Toolbar1->sizeHint().height());
  // The bars are measured in pixels and the panel is placed in twips, so their height is converted
  // back; it is both the panel's top and what is taken off its 6360 of height.
  const int topTw = ui::pxToTwips(barPx + Toolbar1->sizeHint().height());

  // The entry panel.
  Picture1 = new QWidget(this);
  place(Picture1, 0, topTw, 8205, 6360 - topTw);
  auto* heading = new QLabel(piece() ? QStringLiteral("计件管理") : QStringLiteral("计时管理"), Picture1);
  QFont big(QStringLiteral("楷体_GB2312"));
  big.setPointSizeF(15.75);
  big.setBold(true);
  heading->setFont(big);
  heading->setStyleSheet(QStringLiteral("color: palette(highlight)"));
  heading->setAlignment(Qt::AlignCenter);
  ui::place(heading, 120, 60, 7965, 450);

  label(Picture1, QStringLiteral("日期"), 120, 600, 480);
  Labrq = label(Picture1, QString(), 600, 600, 1800);
  label(Picture1, QStringLiteral("姓名"), 2460, 600, 480);
  Labxm = label(Picture1, QString(), 2940, 600, 1200);
  Grid1 = new grid::Grid(Picture1);
  ui::place(Grid1, 120, 960, 4020, 4440);

  const int lx = 4380, bx = 5400;
  TxtYear = box(Picture1, bx, 600, 720);
  ui::selectAllOnEntry(TxtYear);  // a click selects it: what is typed replaces it
  label(Picture1, QStringLiteral("年"), bx + 750, 600, 240);
  TxtMonth = box(Picture1, bx + 1020, 600, 420);
  ui::selectAllOnEntry(TxtMonth);
  label(Picture1, QStringLiteral("月"), bx + 1470, 600, 240);
  TxtDay = box(Picture1, bx + 1740, 600, 420);
  ui::selectAllOnEntry(TxtDay);
  label(Picture1, QStringLiteral("日"), bx + 2190, 600, 240);
  TxtYear->setMaxLength(4);
  TxtMonth->setMaxLength(2);
  TxtDay->setMaxLength(2);
  if (piece()) {
    // Year and month numbers within their bytes, the name within 20, however the text comes in.
    auto limit = [](QLineEdit* b, int bytes, bool numeric) {
      // The limit counts bytes, not characters, which is why it is set besides setMaxLength.
      ui::ByteLimitRules r;
      r.maxBytes = bytes;
      r.numeric = numeric;
      if (numeric) r.isNumber = zk_Rs_Ocx::isKeyNumber;
      r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
      ui::limitBytes(b, r);
    };
    limit(TxtYear, 4, true);
    limit(TxtMonth, 2, true);
  }
  label(Picture1, QStringLiteral("编  号"), lx, 1080, 900, true);
  TxtCode = box(Picture1, bx, 1080, 1800);
  Cmdbh = button(Picture1, QStringLiteral("..."), bx + 1860, 1080, 360, 315);
  label(Picture1, QStringLiteral("姓  名"), lx, 1500, 900);
  TxtName = box(Picture1, bx, 1500, 1800);
  if (piece()) {
    ui::ByteLimitRules r;
    r.maxBytes = 20;
    r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
    ui::limitBytes(TxtName, r);
  }
  label(Picture1, QStringLiteral("工序号"), lx, 1920, 900, true);
  TxtTutCode = box(Picture1, bx, 1920, 1800);
  Cmdhb = button(Picture1, QStringLiteral("..."), bx + 1860, 1920, 360, 315);
  label(Picture1, QStringLiteral("工序名"), lx, 2340, 900);
  LabTutName = label(Picture1, QString(), bx, 2340, 2200);
  label(Picture1, piece() ? QStringLiteral("产  量") : QStringLiteral("计  时"), lx, 2760, 900, true);
  TxtOutput = box(Picture1, bx, 2760, 1800, true);
  label(Picture1, QStringLiteral("单价"), lx, 3180, 900);
  Labdj = label(Picture1, QString(), bx, 3180, 1800);
  Labdj->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label(Picture1, QStringLiteral("工  资"), lx, 3600, 900);
  Txtje = box(Picture1, bx, 3600, 1800, true);
  Command1 = button(Picture1, QStringLiteral("确认"), lx, 4320, 1200);
  Command2 = button(Picture1, QStringLiteral("复位"), bx + 840, 4320, 1200);

  // The pick list.
  Picture2 = new QWidget(this);
  Picture2->setAutoFillBackground(true);
  // The selector names the object, so the border stays on the panel and is not inherited by the
  // list and buttons inside; the object name set below has to match it.
  Picture2->setStyleSheet(QStringLiteral("QWidget#Picture2 { border: 1px solid gray; background: palette(window); }"));
  Picture2->setObjectName(QStringLiteral("Picture2"));
  ui::place(Picture2, 0, 0, 3600, 3900);
  List1 = new QListWidget(Picture2);
  ui::place(List1, 120, 120, 3360, 3120);
  asAssisPopup1 = button(Picture2, QStringLiteral("确定"), 960, 3360, 1080);
  asAssisPopup2 = button(Picture2, QStringLiteral("取消"), 2400, 3360, 1080);
  Picture2->hide();

  // The re-pricing panel.
  Picture3 = new QWidget(this);
  Picture3->setAutoFillBackground(true);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  Picture3->setStyleSheet(QStringLiteral("QWidget#Picture3 { border: 1px solid gray; background: palette(window); }"));
  ui::place(Picture3, 0, 0, 4800, 3600);
  label(Picture3, QStringLiteral("开始日期:"), 240, 180, 1080);
  Text1 = box(Picture3, 1380, 180, 1800);
  ui::selectAllOnEntry(Text1);
  label(Picture3, QStringLiteral("终止日期:"), 240, 600, 1080);
  Text2 = box(Picture3, 1380, 600, 1800);
  ui::selectAllOnEntry(Text2);
  Text1->setMaxLength(20);
  Text2->setMaxLength(20);
  auto* fra1 = new QGroupBox(QStringLiteral("员工"), Picture3);
  ui::place(fra1, 240, 1020, 4320, 840);
  // Radio buttons exclude one another within a parent, so each group box keeps a choice of its
  // own. Index 0 takes everybody and index 1 the code in the box beside it; asAssisPopup3_Click
  // reads index 1.
  Opt1 = {new QRadioButton(QStringLiteral("全部"), fra1), new QRadioButton(QStringLiteral("个人"), fra1)};
  ui::place(Opt1[0], 120, 360, 900, 315);
  ui::place(Opt1[1], 1080, 360, 900, 315);
  Text4 = box(fra1, 2040, 360, 1620);
  Cmdyg = button(fra1, QStringLiteral("..."), 3720, 360, 360, 315);
  auto* fra2 = new QGroupBox(QStringLiteral("工序"), Picture3);
  ui::place(fra2, 240, 1980, 4320, 840);
  Opt2 = {new QRadioButton(QStringLiteral("全部"), fra2), new QRadioButton(QStringLiteral("个别"), fra2)};
  ui::place(Opt2[0], 120, 360, 900, 315);
  ui::place(Opt2[1], 1080, 360, 900, 315);
  Text5 = box(fra2, 2040, 360, 1620);
  Cmdgx = button(fra2, QStringLiteral("..."), 3720, 360, 360, 315);
  Opt1[0]->setChecked(true);
  Opt2[0]->setChecked(true);
  asAssisPopup3 = button(Picture3, QStringLiteral("确定"), 1200, 3000, 1080);
  asAssisPopup4 = button(Picture3, QStringLiteral("取消"), 2640, 3000, 1080);
  Picture3->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{TxtYear, TxtMonth, TxtDay, TxtCode, TxtName, TxtTutCode, TxtOutput,
                                                    Txtje, List1, Text1, Text2, Text4, Text5})
    w->installEventFilter(this);
  // The form filters its own events too, for the WindowActivate case in eventFilter.
  installEventFilter(this);

  connect(mnuSetDj, &QAction::triggered, this, &frmPayWork::mnuSetDj_Click);
  connect(mnuRCount, &QAction::triggered, this, &frmPayWork::mnuRCount_Click);
  connect(mnuAsk, &QAction::triggered, this, &frmPayWork::mnuAsk_Click);
  connect(mnuDel, &QAction::triggered, this, &frmPayWork::mnuDel_Click);
  connect(mnuExit, &QAction::triggered, this, [this] {
    // Leaving asks about a pending entry first; a false answer keeps the window open.
    if (!confirmDropInput()) return;
    ui::WaitCursor wait;
    unload();
  });
  // textChanged also fires when code sets the text, so the pay is recomputed on a clear or a
  // loaded row as well as on typing.
  connect(TxtOutput, &QLineEdit::textChanged, this, &frmPayWork::TxtOutput_Change);
  connect(Command1, &QPushButton::clicked, this, &frmPayWork::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmPayWork::Command2_Click);
  connect(Grid1, &grid::Grid::DblClick, this, &frmPayWork::Grid1_DblClick);
  connect(Cmdbh, &QPushButton::clicked, this, [this] { openPicker(1); });
  connect(Cmdhb, &QPushButton::clicked, this, [this] { openPicker(2); });
  connect(Cmdyg, &QPushButton::clicked, this, [this] { openPicker(3); });
  connect(Cmdgx, &QPushButton::clicked, this, [this] { openPicker(4); });
  connect(List1, &QListWidget::itemDoubleClicked, this, &frmPayWork::asAssisPopup1_Click);
  connect(asAssisPopup1, &QPushButton::clicked, this, &frmPayWork::asAssisPopup1_Click);
  connect(asAssisPopup2, &QPushButton::clicked, this, &frmPayWork::asAssisPopup2_Click);
  connect(asAssisPopup3, &QPushButton::clicked, this, &frmPayWork::asAssisPopup3_Click);
  connect(asAssisPopup4, &QPushButton::clicked, this, &frmPayWork::asAssisPopup4_Click);
  // clicked comes from the user's click and not from setChecked, so the checks made in openPicker
  // and on FocusIn do not move the focus again.
  connect(Opt1[1], &QRadioButton::clicked, this, [this] { Text4->setFocus(); });
  connect(Opt2[1], &QRadioButton::clicked, this, [this] { Text5->setFocus(); });
  // Enter moves on; from the name, piece work goes to the process and time work to the hours.
  connect(TxtYear, &QLineEdit::returnPressed, this, [this] { TxtMonth->setFocus(); });
  connect(TxtMonth, &QLineEdit::returnPressed, this, [this] { TxtDay->setFocus(); });
  connect(TxtDay, &QLineEdit::returnPressed, this, [this] { TxtCode->setFocus(); });
  // Enter skips the name because leaving the code fills it in through lookUpStaffByCode.
  connect(TxtCode, &QLineEdit::returnPressed, this, [this] { TxtTutCode->setFocus(); });
  connect(TxtName, &QLineEdit::returnPressed, this, [this] { (piece() ? TxtTutCode : TxtOutput)->setFocus(); });
  connect(TxtTutCode, &QLineEdit::returnPressed, this, [this] { TxtOutput->setFocus(); });
  connect(TxtOutput, &QLineEdit::returnPressed, this, [this] { Command1->setFocus(); });
  connect(Txtje, &QLineEdit::returnPressed, this, [this] { Command1->setFocus(); });
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Text2->setFocus(); });
  connect(Text2, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

  // The entry being typed is the work; the day and the employee choose whose list is shown
  // and stay after a save, the pick list and the re-pricing panel take choices only.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{TxtYear, TxtMonth, TxtDay, TxtCode, TxtName, Picture2, Picture3})
    ignoreInput(w);
}

void frmPayWork::Form_Load() {
  ui::centerForm(*this);
  const QDate today = QDate::currentDate();
  TxtYear->setText(QString::number(today.year()));
  TxtMonth->setText(QString::number(today.month()));
  TxtDay->setText(QString::number(today.day()));
  if (!piece()) {
    // Without a valid InitDate the period starts at 1899-12-30, the zero day of VB dates, which
    // puts the start before the working days.
    const QDate start = gz().InitDate.isValid() ? gz().InitDate : QDate(1899, 12, 30);
    Text1->setText(dayText(start));
    Text2->setText(dayText(today));
  }
  // Both overlays are centred once, which is enough because the window has a fixed size.
  centerPicture(*Picture2, *this);
  centerPicture(*Picture3, *this);
  Grid1->setMaxCols(3);
  Grid1->setMaxRows(0);
  Grid1->setDisplayRowHeaders(false);
  // Row 0 carries the headings and data starts at row 1, the numbering that fillList,
  // Grid1_DblClick and mnuDel_Click rely on.
  Grid1->SetText(1, 0, QStringLiteral("工序"));
  Grid1->SetText(2, 0, piece() ? QStringLiteral("产量") : QStringLiteral("计时"));
  Grid1->SetText(3, 0, piece() ? QStringLiteral("计件工资") : QStringLiteral("计时工资"));
  Grid1->setColWidth(1, 10);
  Grid1->setColWidth(2, 10);
  Grid1->setColWidth(3, 10);
  Grid1->setCellType(grid::CellRange::block(2, -1, 3, -1), grid::CellType::Float);
  Grid1->setTypeFloatDecimalPlaces(grid::CellRange::block(2, -1, 3, -1), 2);
  Grid1->setTypeFloatRange(2, -1, -99999999.99, 99999999.99);
  Grid1->setTypeFloatRange(3, -1, -99999, 99999);
  Grid1->setOperationMode(grid::Grid::ReadOnly);
  Grid1->setLock(grid::CellRange::block(-1, -1, -1, -1), true);
}

// Stands in for the lost-focus and key handlers of the boxes. Apart from the menu keys and the
// characters taken by the pick list, events go on to the base class, so a box still handles its
// own focus change after the lookup here.
bool frmPayWork::eventFilter(QObject* watched, QEvent* e) {
  // The menu's keys win over a box's own (Ctrl+C opens the query rather than copying).
  if (e->type() == QEvent::ShortcutOverride && watched != this) {
    // A box claims a key by accepting ShortcutOverride. Returning true for a menu key stops the
    // event before the box can accept it, and the key then reaches the menu's shortcut.
    const auto* key = static_cast<QKeyEvent*>(e);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* a : {mnuSetDj, mnuRCount, mnuAsk, mnuDel, mnuExit})
      if (a->shortcut() == pressed) return true;
  }
  // Picture1 is disabled while a panel covers it, and the test keeps an activation from pulling
  // the focus out of that panel.
  if (watched == this && e->type() == QEvent::WindowActivate && TxtCode->isEnabled() && Picture1->isEnabled())
    TxtCode->setFocus();
  // A message box takes the focus too. Without the busy_ test, the FocusOut it causes would run
  // the same check again and could open a second message.
  if (e->type() == QEvent::FocusOut && !busy_) {
    if (watched == TxtYear || watched == TxtMonth || watched == TxtDay) dateField_LostFocus(static_cast<QLineEdit*>(watched));
    if (watched == TxtCode) TxtCode_LostFocus();
    if (watched == TxtName) TxtName_LostFocus();
    if (watched == TxtTutCode) TxtTutCode_LostFocus();
    // Piece work checks a re-pricing date as soon as its box is left; time work waits for
    // asAssisPopup3_Click. The parsed date is dropped because the call is made for its message.
    if (piece() && (watched == Text1 || watched == Text2)) {
      QDate unused;
      recalcDate(static_cast<QLineEdit*>(watched), unused);
    }
  }
  if (e->type() == QEvent::FocusIn) {
    // Entering the code box selects the option it belongs to, so a typed code is not ignored in
    // favour of "all".
    if (watched == Text4) Opt1[1]->setChecked(true);
    if (watched == Text5) Opt2[1]->setChecked(true);
  }
  if (watched == List1 && e->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(e)->text();
    // These characters narrow the pick list, and returning true keeps them from the list's own
    // keyboard search. The range runs from 0 through the colon, the character after 9. Arrows and
    // other keys stay with the list.
    if (text.size() == 1 && (text[0] == u'%' || text[0] == u'-' || (text[0] >= u'0' && text[0] <= u':'))) {
      List1_KeyPress(text[0]);
      return true;
    }
  }
  return ui::Form::eventFilter(watched, e);
}

QString frmPayWork::title() const { return piece() ? QStringLiteral("计件") : QStringLiteral("计时"); }

// Shows a message with busy_ set, so the focus the message takes does not count as leaving a
// field. busy_ ends false whatever it was before, so calls do not nest inside a longer busy_
// stretch.
void frmPayWork::say(const QString& text, int style) {
  busy_ = true;
  showMessage(text, style);
  busy_ = false;
}

// The message comes first because it takes the focus; afterwards the text is selected so that
// typing replaces it.
void frmPayWork::refuse(QLineEdit* b, const QString& text, int style) {
  say(text, style);
  b->selectAll();
  b->setFocus();
}

// Runs database work and reports whether it finished. A db::Error is logged to stderr, shown to
// the user and answered with false, while other exceptions pass through. Results leave by captured
// reference, so a caller must test the return value before using them.
template <class F>
bool frmPayWork::run(F&& work) {
  try {
    work();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx %s: %s\n", piece() ? "frmPayPiece" : "frmPayTime", e.what());
    say(db::userText(e), ui::vbExclamation);
    return false;
  }
}

// Reads the three boxes by their leading numbers, a blank counting as 0, and gives nullopt when
// they form no calendar day: 2024, 2, 29 is a day, 2023, 2, 29 is not.
std::optional<QDate> frmPayWork::typedDay() const {
  const QDate day(int(vb::Val(TxtYear->text().trimmed())), int(vb::Val(TxtMonth->text().trimmed())),
                  int(vb::Val(TxtDay->text().trimmed())));
  if (!day.isValid()) return std::nullopt;
  return day;
}

// Returns the refusal text for one field, or an empty string when it is accepted. The day is
// judged together with year and month: 31 fails once the month is 4, even though the month field
// itself passes.
QString frmPayWork::dateFieldRefusal(QLineEdit* b) const {
  const QString text = b->text().trimmed();
  const double n = vb::Val(text);
  if (b == TxtYear && (text.isEmpty() || n < 0)) return QStringLiteral("年份输入错误，请重新输入。");
  if (b == TxtMonth && !isMonthText(text))
    return QStringLiteral("月份输入错误，") + monthRule(QDate::currentDate()) + QStringLiteral("，请重新输入。");
  if (b == TxtDay && (text.isEmpty() || n < 1 || !typedDay())) return QStringLiteral("日期输入错误，请重新输入。");
  return {};
}

// Says the refusal and reduces the box to its number, so "12abc" becomes 12. The month keeps a
// fraction (1.5 stays 1.5) where year and day lose it. The field and its rewritten text are
// recorded so that dateFieldsTakeTheirText can tell that this refusal was already shown. The false
// result lets callers return it directly.
bool frmPayWork::refuseDateField(QLineEdit* b, const QString& message) {
  say(message);
  const double n = vb::Val(b->text().trimmed());
  b->setText(b == TxtMonth ? QString::number(n) : QString::number(qint64(n)));
  b->setFocus();
  dateRefused_ = b;
  dateRefusedText_ = b->text();
  return false;
}

// An accepted field reloads the list at once, so the grid follows the day without a separate
// command.
bool frmPayWork::dateField_LostFocus(QLineEdit* b) {
  const QString message = dateFieldRefusal(b);
  if (!message.isEmpty()) return refuseDateField(b, message);
  loadDayList();
  return true;
}

// Checks year, month and day in that order before a save and stops at the first refusal. If a day
// of 40 was refused when its box lost the focus to the save button, the box still holds 40 and the
// record matches, so the save ends without a second message.
bool frmPayWork::dateFieldsTakeTheirText() {
  for (QLineEdit* b : {TxtYear, TxtMonth, TxtDay}) {
    const QString message = dateFieldRefusal(b);
    if (message.isEmpty()) continue;
    // Leaving the field for this save has just said it.
    const bool told = dateRefused_ == b && dateRefusedText_ == b->text();
    // The record is used up here, so it silences one save; refuseDateField writes a new one when
    // the message is shown again.
    dateRefused_ = nullptr;
    if (!told) return refuseDateField(b, message);
    b->setFocus();
    return false;
  }
  return true;
}

// Shows the rows of one day and employee. listDay and listCode are set before the read because
// deletion and the refresh after it use them. An empty code, or a read that fails, leaves the grid
// with no rows instead of those of the former employee.
void frmPayWork::fillList(const QDate& day, const QString& code, const QString& caption) {
  Labrq->setText(caption);
  listDay = day;
  listCode = code;
  Grid1->hide();
  Grid1->setMaxRows(0);
  if (!code.isEmpty()) {
    run([&] {
      const std::vector<WorkRow> rows = readDay(gzConn(), kind, day, code);
      Grid1->setMaxRows(int(rows.size()));
      for (int r = 1; r <= int(rows.size()); ++r) {
        const WorkRow& w = rows[size_t(r - 1)];
        Grid1->SetText(1, r, w.proCode);
        // A null quantity or pay leaves its cell blank, which keeps it apart from a stored zero.
        if (!w.output.isNull()) Grid1->SetValue(2, r, w.output);
        if (!w.amount.isNull()) Grid1->SetValue(3, r, w.amount);
      }
    });
  }
  // The lock is set again because the rows were just created anew; the show below is reached after
  // a failed read too, since run handles the error.
  Grid1->setLock(grid::CellRange::block(-1, -1, -1, -1), true);
  Grid1->show();
}

// Stays quiet on an impossible day, as the date fields do their own refusing. With no employee
// code, time work keeps the list it has, while piece work passes the empty code on and so empties
// it.
void frmPayWork::loadDayList() {
  const std::optional<QDate> day = typedDay();
  if (!day) return;
  if (!piece() && TxtCode->text().isEmpty()) return;
  fillList(*day, TxtCode->text(), day->toString(QStringLiteral("yyyy年MM月dd日")));
}

// Turns the typed code into a name and then loads the list. False means either a database error or
// an unknown code; both have been reported by then, so callers need no message of their own.
bool frmPayWork::lookUpStaffByCode() {
  std::optional<Staff> staff;
  if (!run([&] { staff = staffByCode(gzConn(), TxtCode->text()); })) return false;
  if (!staff) {
    refuse(TxtCode, piece() ? QStringLiteral("无此员工编号，请重新输入") : QStringLiteral("无此员工编号，请重新输入。"));
    return false;
  }
  TxtName->setText(staff->name);
  Labxm->setText(staff->name);
  loadDayList();
  return true;
}

void frmPayWork::TxtCode_LostFocus() {
  if (!TxtCode->text().isEmpty()) lookUpStaffByCode();
}

// The reverse of lookUpStaffByCode: the name finds the code, and the list is filled from the code
// found.
void frmPayWork::TxtName_LostFocus() {
  const QString name = TxtName->text().trimmed();
  if (name.isEmpty()) return;
  std::optional<Staff> staff;
  if (!run([&] { staff = staffByName(gzConn(), name); })) return;
  if (!staff) {
    refuse(TxtName, piece() ? QStringLiteral("无此员工姓名，请重新输入") : QStringLiteral("无此员工，请重新输入。"));
    return;
  }
  TxtCode->setText(staff->code);
  Labxm->setText(staff->name);
  const std::optional<QDate> day = typedDay();
  // The caption repeats the boxes as typed, so month 3 reads 3 here, where loadDayList pads it to
  // 03.
  if (day)
    fillList(*day, staff->code,
             TxtYear->text().trimmed() + u'年' + TxtMonth->text().trimmed() + u'月' + TxtDay->text().trimmed() + u'日');
}

// Fetches the name and price of the typed process. For piece work the price belongs to the
// process; for time work the rate is looked up by employee code and process name, so it depends on
// TxtCode as well. Both reads share one run, and an error leaves the labels as they were.
void frmPayWork::lookUpProcess() {
  std::optional<Process> proc;
  vb::Variant rate;
  if (!run([&] {
        proc = processByCode(gzConn(), TxtTutCode->text());
        if (proc && !piece()) rate = timeRate(gzConn(), TxtCode->text(), proc->name);
      }))
    return;
  if (!proc) {
    if (piece()) {
      TxtTutCode->selectAll();
      say(QStringLiteral("无此工序编号，请重新输入"));
      TxtTutCode->clear();
    } else {
      say(QStringLiteral("无此工序编号，请重新输入。"));
    }
    TxtTutCode->setFocus();
    return;
  }
  LabTutName->setText(proc->name);
  // A missing price or rate is written as zero because TxtOutput_Change takes the price from this
  // label's text. Changing the label does not recompute Txtje; that happens when the quantity
  // changes.
  if (piece())
    Labdj->setText(proc->price.isNull() ? QStringLiteral("0.0000") : proc->price.toCurrency().toString(4));
  else
    Labdj->setText(rate.isNull() || rate.isEmpty() ? QStringLiteral("0.00") : rate.toCurrency().toString(4));
}

void frmPayWork::TxtTutCode_LostFocus() {
  if (!TxtTutCode->text().isEmpty()) lookUpProcess();
}

void frmPayWork::TxtOutput_Change() { Txtje->setText(payText(TxtOutput->text(), Labdj->text())); }

// Validates, writes and then prepares the next entry. A false result means that nothing was
// cleared, so the user can correct the box that has the focus and try again.
bool frmPayWork::saveEntry() {
  const auto refused = [this](QLineEdit* b, const QString& text, int style = 0) {
    refuse(b, text, style);
    return false;
  };
  // Blank text, text without a leading number and 0 all give 0 and are refused below; a negative
  // quantity gets through this test.
  const double output = vb::Val(TxtOutput->text());
  if (piece()) {
    if (TxtCode->text().trimmed().isEmpty()) return refused(TxtCode, QStringLiteral("请输入职员“编号”"), ui::vbExclamation);
    if (TxtTutCode->text().trimmed().isEmpty())
      return refused(TxtTutCode, QStringLiteral("请输入职员“工序号”"), ui::vbExclamation);
    if (output == 0) return refused(TxtOutput, QStringLiteral("请输入职员“产量”"), ui::vbExclamation);
  } else {
    // Time work has one message for both codes and sends the focus to the first one missing, where
    // piece work names each separately.
    if (TxtCode->text().trimmed().isEmpty() || TxtTutCode->text().trimmed().isEmpty())
      return refused(TxtCode->text().trimmed().isEmpty() ? TxtCode : TxtTutCode,
                     QStringLiteral("请输入职员“编号”和“工序号”"), ui::vbExclamation);
    if (output == 0) return refused(TxtOutput, QStringLiteral("请输入职员“工时”"), ui::vbExclamation);
  }
  // The day is taken as leaving its fields takes it.
  if (!dateFieldsTakeTheirText()) return false;
  const std::optional<QDate> day = typedDay();
  // The day field's check already includes typedDay, so this keeps the dereferences below valid
  // should that check change.
  if (!day) return refused(TxtDay, QStringLiteral("日期输入错误，请重新输入。"));
  vb::Currency amount;
  WorkSave result = WorkSave::Done;
  std::optional<Staff> staff;
  if (!run([&] {
        // The pay comes from its box, not from quantity times price, so an amount the user has
        // overwritten is the one stored.
        amount = vb::Currency::fromDouble(vb::Val(Txtje->text()));
        result = saveWork(gzConn(), kind, *day, TxtCode->text(), TxtTutCode->text(), output, amount);
        if (result == WorkSave::Done) staff = staffByCode(gzConn(), TxtCode->text());
      }))
    return false;
  // An unknown employee or process is a result and not an exception, so it is handled after run
  // and leads back to the box at fault.
  if (result == WorkSave::UnknownStaff)
    return refused(TxtCode, piece() ? QStringLiteral("无此员工编号，请重新输入") : QStringLiteral("无此员工编号，请重新输入。"));
  if (result == WorkSave::UnknownProcess)
    return refused(TxtTutCode,
                   piece() ? QStringLiteral("无此工序编号，请重新输入") : QStringLiteral("无此工序编号，请重新输入。"));
  // The list shows what was written: that day and that employee.
  if (staff) Labxm->setText(staff->name);
  fillList(*day, TxtCode->text(), day->toString(QStringLiteral("yyyy年MM月dd日")));
  // Day, employee code and name stay, ready for the same person's next process. The entry is
  // marked saved after these clears, so the emptied boxes do not count as pending work.
  for (QLineEdit* b : {TxtTutCode, TxtOutput, Txtje}) b->clear();
  LabTutName->clear();
  Labdj->clear();
  setInputSaved();
  TxtTutCode->setFocus();
  return true;
}

// Drops the entry and the employee but leaves the day, the list and Labxm alone, so mnuDel_Click
// still acts on the rows in view.
void frmPayWork::Command2_Click() {
  for (QLineEdit* b : {TxtCode, TxtName, TxtTutCode, TxtOutput, Txtje}) b->clear();
  LabTutName->clear();
  Labdj->clear();
  setInputSaved();  // 复位 is the user's word to drop the entry
  TxtCode->setFocus();
}

void frmPayWork::Grid1_DblClick(int, int row) {
  // Row 0 is the heading, and a double-click there loads nothing.
  if (row < 1 || row > Grid1->MaxRows()) return;
  // A stored entry takes the place of the one being typed.
  if (!confirmDropInput()) return;
  TxtTutCode->setText(Grid1->GetText(1, row));
  // Setting the quantity recomputes Txtje with the price still in Labdj, that of the previous
  // process. The stored pay therefore has to be written after it, and lookUpProcess comes last
  // because it changes the price label without touching the pay.
  TxtOutput->setText(Grid1->GetText(2, row));
  Txtje->setText(Grid1->GetText(3, row));
  lookUpProcess();
  // The loaded row is already stored, so it counts as unsaved only once the user changes it.
  setInputSaved();
}

void frmPayWork::mnuDel_Click() {
  const int row = Grid1->ActiveRow();
  if (row < 1 || row > Grid1->MaxRows()) return;
  const QString proc = Grid1->GetText(1, row);
  // The question names the process and the employee, and without them or a listed code there is
  // nothing definite to delete.
  if (proc.isEmpty() || Labxm->text().isEmpty() || listCode.isEmpty()) return;
  const QString ask = QStringLiteral("确定要删除") + Labrq->text() + QStringLiteral("员工[") + Labxm->text() +
                      QStringLiteral("]的工序为[") + proc + QStringLiteral("]、日期[") + dayText(listDay) +
                      QStringLiteral("]的") + title() + QStringLiteral("工资吗？");
  // Same guard as in say, written out because the answer is needed.
  busy_ = true;
  const int answer = showMessage(ask, ui::vbQuestion + ui::vbYesNo);
  busy_ = false;
  if (answer != ui::vbYes) return;
  // The list's own day and employee, whatever the boxes hold now.
  int deleted = 0;
  if (!run([&] { deleted = deleteWork(gzConn(), kind, listDay, listCode, proc); })) return;
  if (deleted > 0) {
    // The row is taken out without reading the day again, and the row count is lowered to match: 5
    // rows become 4.
    Grid1->DeleteRows(row, 1);
    Grid1->setMaxRows(Grid1->MaxRows() - 1);
    say(QStringLiteral("删除完毕！"), ui::vbInformation);
  } else {
    // Nothing was deleted, so the grid no longer matches the database and is read again under the
    // same caption.
    fillList(listDay, listCode, Labrq->text());
  }
}

// Kinds 2 and 4 list processes, 1 and 3 employees. The list is emptied first, so a failed read
// leaves it empty rather than showing the former choices.
void frmPayWork::fillPicker(const QString& prefix) {
  List1->clear();
  run([&] { List1->addItems(pickLines(gzConn(), pickerKind == 2 || pickerKind == 4, prefix)); });
}

// Opens the pick list for one of four targets: 1 and 2 fill employee and process of the entry, 3
// and 4 those of the re-pricing panel. The panel below is disabled until closePicker.
void frmPayWork::openPicker(int16_t k) {
  // A time rate depends on the employee as well as the process, so the process cannot be picked
  // first.
  if (!piece() && k == 2 && TxtCode->text().trimmed().isEmpty()) {
    say(QStringLiteral("请先选择员工。"));
    return;
  }
  pickerKind = k;
  if (k == 3) Opt1[1]->setChecked(true);
  if (k == 4) Opt2[1]->setChecked(true);
  (k <= 2 ? Picture1 : Picture3)->setEnabled(false);
  // Piece work opens kinds 1 and 2 with the prefix typed earlier, the process prefix lasting until
  // a pick is confirmed. Kinds 3 and 4, and time work, start without a prefix.
  fillPicker(piece() && k == 1 ? staffFilter : piece() && k == 2 ? procFilter : QString());
  Picture2->show();
  Picture2->raise();
  List1->setFocus();
}

// Narrows the pick list by typed characters; % goes back to the full list. Other characters have
// an effect for kinds 1 and 2 and none for the re-pricing picks.
void frmPayWork::List1_KeyPress(QChar key) {
  // The first digit of procCodeLevels is the length of a top-level process code and sets how many
  // characters are needed before the process list is read again.
  const int levelWidth = gz().procCodeLevels.isEmpty() ? 0 : gz().procCodeLevels[0].digitValue();
  if (key == u'%') {
    if (piece())
      staffFilter.clear();
    else
      TxtCode->clear();
    fillPicker(QString());
  } else if (pickerKind == 1) {
    // Employees are read again from the second character on, so one key alone changes nothing.
    // Piece work collects the prefix in staffFilter, time work in the TxtCode box itself.
    QString& filter = staffFilter;
    if (piece()) {
      filter += key;
      if (filter.size() >= 2) fillPicker(filter);
    } else {
      TxtCode->setText(TxtCode->text() + key);
      if (TxtCode->text().size() >= 2) fillPicker(TxtCode->text());
    }
  } else if (pickerKind == 2) {
    if (piece()) {
      // The prefix keeps growing: with a width of 2, the second key filters by two characters and
      // the third by three.
      procFilter += key;
      if (procFilter.size() >= levelWidth) fillPicker(procFilter);
    } else {
      TxtTutCode->setText(TxtTutCode->text() + key);
      // Here the prefix restarts. With a width of 2, the keys 0 and 1 list the codes under 01 and
      // empty the box, so the next key begins a new prefix.
      if (TxtTutCode->text().size() == levelWidth) {
        fillPicker(TxtTutCode->text());
        TxtTutCode->clear();
      }
    }
  }
  List1->setFocus();
}

// pickerKind must still be the value openPicker stored, as it decides which panel is enabled
// again.
void frmPayWork::closePicker() {
  Picture2->hide();
  (pickerKind <= 2 ? Picture1 : Picture3)->setEnabled(true);
}

void frmPayWork::asAssisPopup1_Click() {
  if (piece()) procFilter.clear();
  QListWidgetItem* item = List1->currentItem();
  // With nothing selected the pick list stays open.
  if (!item) return;
  const QString line = item->text();
  // A line is split at its first underscore: 0012_Name gives code 0012, and later underscores stay
  // in the name. A line without one is taken whole as the code.
  const qsizetype bar = line.indexOf(u'_');
  const QString code = bar < 0 ? line : line.left(bar);
  const QString name = bar < 0 ? QString() : line.mid(bar + 1);
  // The panel has to be enabled before the focus calls below, since a disabled widget cannot take
  // the focus.
  closePicker();
  switch (pickerKind) {
    case 1:
      TxtCode->setText(code);
      TxtName->setText(name);
      lookUpStaffByCode();
      TxtTutCode->setFocus();
      break;
    case 2:
      TxtTutCode->setText(code);
      LabTutName->setText(name);
      // The process was filled in by code, so it is marked as typed to make the form ask before
      // dropping it. The employee picked in case 1 needs no mark because those boxes are not
      // tracked.
      setInputTyped();
      lookUpProcess();
      (piece() ? static_cast<QWidget*>(Command1) : TxtOutput)->setFocus();
      break;
    case 3: Text4->setText(code); break;
    case 4: Text5->setText(code); break;
    default: break;
  }
}

void frmPayWork::asAssisPopup2_Click() {
  if (piece()) {
    TxtTutCode->clear();
    Text1->clear();
    Text2->clear();
  }
  closePicker();
}

// Piece work starts with blank dates each time, so its range has to be given anew; time work keeps
// the period from Form_Load or the one last typed. The entry panel stays disabled until
// asAssisPopup4_Click.
void frmPayWork::mnuRCount_Click() {
  Picture1->setEnabled(false);
  if (piece()) {
    Text1->clear();
    Text2->clear();
  }
  Picture3->show();
  Picture3->raise();
  Text1->setFocus();
}

// A blank box is accepted and gives an invalid date, so callers have to test out as well as the
// result. False means the text was refused and the message already shown.
bool frmPayWork::recalcDate(QLineEdit* b, QDate& out) {
  out = QDate();
  const QString text = b->text().trimmed();
  if (text.isEmpty()) return true;
  if (!vb::IsDate(text)) {
    refuse(b, QStringLiteral("正确的日期格式为 年/月/日，请重新输入。"));
    return false;
  }
  out = vb::CDate(text).date();
  return true;
}

void frmPayWork::asAssisPopup3_Click() {
  // Two blank dates in piece work mean there is nothing to re-price, and the panel closes as if
  // cancelled.
  if (piece() && Text1->text().trimmed().isEmpty() && Text2->text().trimmed().isEmpty()) return asAssisPopup4_Click();
  QDate from, to;
  if (!recalcDate(Text1, from) || !recalcDate(Text2, to)) return;
  // An end without a start would re-price every earlier day.
  if (piece() && !from.isValid()) return refuse(Text1, QStringLiteral("正确的日期格式为 年/月/日，请重新输入。"));
  // Equal dates pass and cover a single day.
  if (from.isValid() && to.isValid() && from > to)
    return refuse(Text1, QStringLiteral("终止日期应在开始日期之后，请重新输入。"));
  if (Opt1[1]->isChecked() && Text4->text().trimmed().isEmpty()) return refuse(Text4, QStringLiteral("请输入员工编号。"));
  if (Opt2[1]->isChecked() && Text5->text().trimmed().isEmpty()) return refuse(Text5, QStringLiteral("请输入工序编号。"));
  Reprice range;
  range.from = from;
  // An end counts only together with a start. In time work, a blank start with an end of
  // 2024-03-31 hands over two invalid dates.
  range.to = from.isValid() ? to : QDate();
  // The codes are filled in just for the individual options; otherwise the fields keep their
  // defaults and text left in a box has no effect.
  if (Opt1[1]->isChecked()) range.staff = Text4->text();
  if (Opt2[1]->isChecked()) range.proc = Text5->text();
  bool done = false;
  {
    // The inner block ends the wait cursor before the closing message appears.
    ui::WaitCursor wait;
    done = run([&] { repriceWork(gzConn(), kind, range); });
  }
  if (!done) return;
  say(title() + QStringLiteral("工资计算结束。"), piece() ? 0 : ui::vbInformation);
  // Time work closes the panel after a successful run; piece work leaves it open for another
  // range.
  if (!piece()) asAssisPopup4_Click();
}

// Serves as cancel and as the normal close. Picture1 is enabled first so that TxtCode can take the
// focus.
void frmPayWork::asAssisPopup4_Click() {
  Picture3->hide();
  Picture1->setEnabled(true);
  TxtCode->setFocus();
}

// Opens the price window that belongs to this kind of work. Labdj keeps its old text after a price
// change until lookUpProcess runs again.
void frmPayWork::mnuSetDj_Click() {
  ui::WaitCursor wait;
  if (piece()) {
    frmPayPieceSet f(this);
    ui::showModal(f);
  } else {
    frmPayTimeSet f(this);
    ui::showModal(f);
  }
}

void frmPayWork::mnuAsk_Click() {
  ui::WaitCursor wait;
  frmPayQuiry f(this);
  // State tells the query window which kind to show, 1 for piece and 2 for time, and is set before
  // the window opens.
  f.State = piece() ? 1 : 2;
  ui::showModal(f);
}

void openPayPieceWindow(const WindowRequest&) {
  frmPayPiece form;
  ui::showModal(form);
}

void openPayTimeWindow(const WindowRequest&) {
  frmPayTime form;
  ui::showModal(form);
}

}  // namespace zk_Gz_Ocx
