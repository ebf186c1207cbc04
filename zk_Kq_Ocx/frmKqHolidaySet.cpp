/*
 * Runs a window with a tree of holiday types on the left, the employees' holiday registrations in
 * a grid on the right, and one floating panel that edits either kind. A tree click sets selCode_
 * and selName_, which steer the list, the memo and the type buttons. target_ tells whether the
 * panel holds a type (0) or a registration (1), and action_ whether it views or is closed (0),
 * adds (1) or changes (2). Both are set before the panel is filled and shown. Saving runs through
 * savePanel, which checks the boxes and hands over to saveType or saveRegistrationRow; closePanel
 * resets action_ and frees the buttons again.
 */
#include "zk_Kq_Ocx/frmKqHolidaySet.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "print/Color.h"
#include "shared/Period.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdlKqGroup.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"
#include "ui/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const QString kCaption = QStringLiteral("假日登记管理");
const QString kTypeTable = QStringLiteral("tkq_holiday_set");
// loadHolidayRecord compares its table argument with this name, ignoring case, to decide whether a
// key is a registration id or a type code.
const QString kDetailTable = QStringLiteral("tKq_holiday_Detail");
// Shown when the memo or the change of a type is asked for with no single type selected, the
// tree's root included.
const QString kWhite = QStringLiteral("请选择假日类型！");

// The panel's title bar: dragging it moves the panel.
class DragLabel : public QLabel {
 public:
  DragLabel(QWidget* panel, QWidget* parent) : QLabel(parent), panel_(panel) {}

 protected:
  // Remembers where inside the label the mouse took hold. A press of any other button sets
  // dragging_ back to false, so only the left one moves the panel.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) pressed_ = e->position().toPoint();
    dragging_ = e->button() == Qt::LeftButton;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The label moves along with the panel, so the position in each event is measured from the
    // label's new place and the steps don't add up wrongly. Gripped at x 10 and now at x 14, the
    // panel goes 4 pixels right, and the grip point is under the mouse again.
    if (dragging_) panel_->move(panel_->pos() + e->position().toPoint() - pressed_);
  }
  void mouseReleaseEvent(QMouseEvent*) override { dragging_ = false; }

 private:
  QWidget* panel_;
  QPoint pressed_;
  bool dragging_ = false;
};

// With box false the frame has no border; the strip holding the panel's save and cancel buttons is
// made that way.
QFrame* frame(QWidget* parent, bool box = true) {
  auto* f = new QFrame(parent);
  if (box) f->setFrameShape(QFrame::StyledPanel);
  return f;
}

QDateEdit* datePicker(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  return d;
}

// The technical text goes to stderr with the place it came from, the readable one to the user.
// Nothing is thrown on, so the caller decides whether to return or carry on with what it has.
void reportDbError(const char* where, const db::Error& e) {
  std::fprintf(stderr, "zk_Kq_Ocx: %s: %s\n", where, e.what());
  showMessage(db::userText(e), ui::vbExclamation);
}

// A time box left blank still holds its colon, so " : " comes back as an empty string while
// "08:30" is returned unchanged. Empty is what loadHolidayRecord later reads as "no time limit".
QString boxTime(const KqTimeBox* box) {
  const QString t = box->value();
  return t.trimmed() == QStringLiteral(":") ? QString() : t;
}

// An empty text passes, since the loop finds nothing to refuse; "12" passes and "-1" does not.
bool digitsOnly(const QString& t) {
  for (QChar ch : t)
    if (!ch.isDigit()) return false;
  return true;
}

// Gives -1 for an empty text as well as for one the list lacks. loadHolidayRecord takes -1 as the
// sign to keep the stored value aside instead of losing it.
int comboIndexOf(const QComboBox& combo, const QString& text) {
  return text.isEmpty() ? -1 : combo.findText(text, Qt::MatchExactly);
}

}  // namespace

// Builds the controls first and connects the signals last, so filling the combo boxes here runs
// none of the handlers. Form_Load brings the dependent fields into step afterwards.
frmKqHolidaySet::frmKqHolidaySet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqHolidaySet"));
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setSizeTw(11400, 7800);

  comOpen = new QPushButton(QStringLiteral("打开(&O)"), this);
  ComAdd = new QPushButton(QStringLiteral("新增(&A)"), this);
  comChg = new QPushButton(QStringLiteral("修改(&C)"), this);
  ComDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  CmdQuit = new QPushButton(QStringLiteral("返回>>"), this);

  fraLeft = frame(this);
  lblType = new QLabel(QStringLiteral("假日类型"), fraLeft);
  CmdAdd = new QPushButton(QStringLiteral("增加"), fraLeft);
  cmdChg = new QPushButton(QStringLiteral("修改"), fraLeft);
  CmdDel = new QPushButton(QStringLiteral("删除"), fraLeft);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraLeft);
  Tree1 = new ui::KeyedTree(fraLeft);
  Tree1->setImageList(zk_Rs_Ocx::codeTreeImages());
  chkNoListCode = new QCheckBox(QStringLiteral("不显示<编号>"), fraLeft);
  chkNoListCode->setChecked(true);
  cmdDetail = new QPushButton(QStringLiteral("备注说明"), fraLeft);
  ui::place(lblType, 60, 60, 3300, 255);
  ui::place(CmdAdd, 60, 360, 700, 330);
  ui::place(cmdChg, 780, 360, 700, 330);
  ui::place(CmdDel, 1500, 360, 700, 330);
  ui::place(cmdPrint, 2340, 360, 1000, 330);
  ui::place(Tree1, 60, 750, 3300, 4800);
  ui::place(chkNoListCode, 60, 5580, 1800, 300);
  ui::place(cmdDetail, 2160, 5580, 1200, 330);

  fraRight = frame(this);
  lblRight = new QLabel(QStringLiteral("员工假日登记："), fraRight);
  lblRight->setFrameShape(QFrame::Panel);
  chkDate1 = new QCheckBox(QStringLiteral("日期"), fraRight);
  chkDate1->setChecked(true);
  dtpMyDate1 = datePicker(fraRight);
  auto* lblDash = new QLabel(QStringLiteral("-"), fraRight);
  dtpMyDate2 = datePicker(fraRight);
  auto* lblWhich1 = new QLabel(QStringLiteral("员工类:"), fraRight);
  cobWhich1 = new QComboBox(fraRight);
  cobWhich1->addItems({QString(), QStringLiteral("部门"), QStringLiteral("班组"), QStringLiteral("个人")});
  // addItems makes the blank first entry current, so the choice is taken back. With no choice,
  // loadRegistrationList leaves the grid's columns as they are.
  cobWhich1->setCurrentIndex(-1);
  cmdSeek = new QPushButton(QStringLiteral("查找(&R)"), fraRight);
  Grid1 = new grid::Grid(fraRight);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Text1 = new QPlainTextEdit(fraRight);
  Text1->setReadOnly(true);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cmdPosOk = new QPushButton(QStringLiteral("存盘(&S)"), fraRight);
  cmdPosCancel = new QPushButton(QStringLiteral("取消>>"), fraRight);
  // These two get no place here: arrange() positions them, and setMemoEditing shows them while the
  // memo is being edited.
  cmdPosOk->setVisible(false);
  cmdPosCancel->setVisible(false);
  ui::place(lblRight, 30, 60, 7000, 285);
  ui::place(chkDate1, 30, 420, 700, 300);
  ui::place(dtpMyDate1, 760, 400, 1400, 330);
  ui::place(lblDash, 2200, 440, 120, 255);
  ui::place(dtpMyDate2, 2360, 400, 1400, 330);
  ui::place(lblWhich1, 3900, 440, 700, 255);
  ui::place(cobWhich1, 4620, 400, 1000, 330);
  ui::place(cmdSeek, 5700, 400, 1100, 330);
  ui::place(Grid1, 30, 800, 6900, 3600);
  ui::place(Text1, 30, 4410, 6900, 1200);

  // The floating editor panel.
  picEdit = new QFrame(this);
  picEdit->setFrameShape(QFrame::Box);
  // The panel floats over the tree and the grid, so it has to paint its own background; the grey
  // of the palette below shows only with this on.
  picEdit->setAutoFillBackground(true);
  QPalette grey = picEdit->palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  picEdit->setPalette(grey);
  // The panel is passed twice: once as the widget to be dragged, once as the label's parent.
  lblTitle = new DragLabel(picEdit, picEdit);
  lblTitle->setAutoFillBackground(true);
  QPalette bar = lblTitle->palette();
  bar.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
  bar.setColor(QPalette::WindowText, Qt::white);
  lblTitle->setPalette(bar);
  cmdClose = new QPushButton(QStringLiteral("×"), picEdit);
  ui::place(lblTitle, 15, 15, 4770, 300);
  // Overlaps the right end of the title bar, which reaches to 4785. The button was created after
  // the label, so it lies on top and gets the clicks.
  ui::place(cmdClose, 4500, 30, 270, 270);

  fraType = frame(picEdit);
  auto* lblCode = new QLabel(QStringLiteral("假日编号"), fraType);
  TxtCode = new QLineEdit(fraType);
  auto* lblName = new QLabel(QStringLiteral("假日名称"), fraType);
  TxtName = new QLineEdit(fraType);
  auto* lblColor = new QLabel(QStringLiteral("颜色"), fraType);
  txtNumber = new QLineEdit(fraType);
  txtNumber->setAutoFillBackground(true);
  cmdColor = new QPushButton(QStringLiteral("..."), fraType);
  cmdColor->setToolTip(QStringLiteral("查找项目内容"));
  Check1 = new QCheckBox(QStringLiteral("假日周期 ?"), fraType);
  ui::place(lblCode, 120, 120, 900, 255);
  ui::place(TxtCode, 1080, 90, 1500, 300);
  ui::place(lblName, 120, 480, 900, 255);
  ui::place(TxtName, 1080, 450, 3300, 300);
  ui::place(lblColor, 120, 840, 900, 255);
  ui::place(txtNumber, 1080, 810, 1200, 300);
  ui::place(cmdColor, 2300, 810, 300, 300);
  ui::place(Check1, 3000, 840, 1500, 300);
  checkKeyLen(TxtCode, 15);
  checkKeyLen(TxtName, 20);
  checkKeyLen(txtNumber, 6, digitsOnly);

  fraScope = frame(picEdit);
  auto* lblHoliday = new QLabel(QStringLiteral("假日类:"), fraScope);
  cobHoliday = new QComboBox(fraScope);
  auto* lblWhich = new QLabel(QStringLiteral("员工类:"), fraScope);
  cobWhich = new QComboBox(fraScope);
  cobWhich->addItems({QStringLiteral("全部 (All)"), QStringLiteral("部门 (Dept.)"), QStringLiteral("班组 (Group)"),
                      QStringLiteral("个人 (Staff)")});
  lblDept2 = new QLabel(QStringLiteral("部门:"), fraScope);
  cobDept2 = new QComboBox(fraScope);
  // Gets its place in Form_Load, on the same spot as the department pair; cobWhich_Click shows at
  // most one of the two pairs.
  lblGroup2 = new QLabel(QStringLiteral("班组:"), fraScope);
  cobGroup2 = new QComboBox(fraScope);
  lblRsCode2 = new QLabel(QStringLiteral("工号:"), fraScope);
  txtRsCode2 = new QLineEdit(fraScope);
  cmdStaff = new QPushButton(QStringLiteral("..."), fraScope);
  cmdStaff->setToolTip(QStringLiteral("查找项目内容"));
  lblRsName2 = new QLabel(QStringLiteral("姓名:"), fraScope);
  txtRsName2 = new QLineEdit(fraScope);
  txtRsName2->setReadOnly(true);
  ui::setByteLimit(txtRsCode2, 15);
  ui::place(lblHoliday, 120, 120, 900, 255);
  ui::place(cobHoliday, 1080, 90, 3300, 300);
  ui::place(lblWhich, 120, 480, 900, 255);
  ui::place(cobWhich, 1080, 450, 1500, 300);
  ui::place(lblDept2, 2700, 480, 500, 255);
  ui::place(cobDept2, 3240, 450, 1500, 300);
  ui::place(lblRsCode2, 120, 840, 900, 255);
  ui::place(txtRsCode2, 1080, 810, 1200, 300);
  ui::place(cmdStaff, 2300, 810, 300, 300);
  ui::place(lblRsName2, 2700, 840, 500, 255);
  ui::place(txtRsName2, 3240, 810, 1500, 300);

  fraMiddle = frame(picEdit);
  auto* lblWay = new QLabel(QStringLiteral("应用周期:"), fraMiddle);
  cobWay = new QComboBox(fraMiddle);
  cobWay->addItems({QStringLiteral("单次 (Once)"), QStringLiteral("每年 (Year)"), QStringLiteral("每月 (Month)"),
                    QStringLiteral("每周 (Week)")});
  txtMonth1 = new QLineEdit(QStringLiteral("1"), fraMiddle);
  ui::selectAllOnEntry(txtMonth1);  // a click selects it: what is typed replaces it
  lblMonth1 = new QLabel(QStringLiteral("月"), fraMiddle);
  txtDay1 = new QLineEdit(QStringLiteral("1"), fraMiddle);
  ui::selectAllOnEntry(txtDay1);
  lblDay1 = new QLabel(QStringLiteral("日"), fraMiddle);
  cobWeek = new QComboBox(fraMiddle);
  lblFollow = new QLabel(QStringLiteral("延续"), fraMiddle);
  txtDay2 = new QLineEdit(fraMiddle);
  ui::selectAllOnEntry(txtDay2);
  lblFollowDays = new QLabel(QStringLiteral("天"), fraMiddle);
  chkDate = new QCheckBox(QStringLiteral("限日:"), fraMiddle);
  DTPDate1 = datePicker(fraMiddle);
  auto* lblArrow1 = new QLabel(QStringLiteral("=>"), fraMiddle);
  dtpDate2 = datePicker(fraMiddle);
  chkTime = new QCheckBox(QStringLiteral("限时:"), fraMiddle);
  mskWorkTime0 = new KqTimeBox(fraMiddle);
  auto* lblArrow2 = new QLabel(QStringLiteral("=>"), fraMiddle);
  mskWorkTime1 = new KqTimeBox(fraMiddle);
  // Any text goes into the month box and one that is no month is refused with its message
  // on leaving: a minus dropped as typed would turn "-1" into January unasked.
  checkKeyLen(txtMonth1, 2);
  checkKeyLen(txtDay1, 2, digitsOnly);
  checkKeyLen(txtDay2, 3, digitsOnly);
  ui::place(lblWay, 120, 120, 900, 255);
  ui::place(cobWay, 1080, 90, 1500, 300);
  ui::place(txtMonth1, 2700, 90, 400, 300);
  ui::place(lblMonth1, 3120, 120, 200, 255);
  ui::place(txtDay1, 3360, 90, 400, 300);
  ui::place(lblDay1, 3780, 120, 200, 255);
  ui::place(cobWeek, 2700, 90, 1300, 300);
  ui::place(lblFollow, 120, 480, 500, 255);
  ui::place(txtDay2, 1080, 450, 500, 300);
  ui::place(lblFollowDays, 1620, 480, 200, 255);
  ui::place(chkDate, 120, 840, 900, 300);
  ui::place(DTPDate1, 1080, 810, 1500, 300);
  ui::place(lblArrow1, 2640, 840, 250, 255);
  ui::place(dtpDate2, 2940, 810, 1500, 300);
  ui::place(chkTime, 120, 1200, 900, 300);
  ui::place(mskWorkTime0, 1080, 1170, 800, 300);
  ui::place(lblArrow2, 1940, 1200, 250, 255);
  ui::place(mskWorkTime1, 2240, 1170, 800, 300);
  // The date and time boxes start disabled to match their unticked check boxes; chkDate_Click and
  // chkTime_Click switch them from then on.
  DTPDate1->setEnabled(false);
  dtpDate2->setEnabled(false);
  mskWorkTime0->setEnabled(false);
  mskWorkTime1->setEnabled(false);

  fraBottom = frame(picEdit, false);
  // Hidden, but not idle: loadHolidayRecord puts a record's needOk into it and both saves read it
  // back, so the value survives a change made in this window.
  chkNeedOk = new QCheckBox(fraBottom);
  chkNeedOk->setVisible(false);
  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), fraBottom);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), fraBottom);
  ui::place(cmdSave, 2400, 60, 1000, 360);
  ui::place(cmdCancel, 3500, 60, 1000, 360);

  // fraType and fraScope share one rectangle. The two show functions make one visible and hide the
  // other according to what is edited.
  ui::place(fraType, 60, 360, 4680, 1260);
  ui::place(fraScope, 60, 360, 4680, 1260);
  ui::place(fraMiddle, 60, 1500, 4680, 1620);
  ui::place(fraBottom, 60, 3000, 4680, 480);
  ui::place(picEdit, 3000, 1500, 4800, 3500);
  picEdit->setVisible(false);
  fraScope->setVisible(false);

  connect(comOpen, &QPushButton::clicked, this, &frmKqHolidaySet::comOpen_Click);
  connect(ComAdd, &QPushButton::clicked, this, &frmKqHolidaySet::ComAdd_Click);
  connect(comChg, &QPushButton::clicked, this, &frmKqHolidaySet::comChg_Click);
  connect(ComDel, &QPushButton::clicked, this, &frmKqHolidaySet::ComDel_Click);
  connect(CmdQuit, &QPushButton::clicked, this, &frmKqHolidaySet::CmdQuit_Click);
  connect(CmdAdd, &QPushButton::clicked, this, &frmKqHolidaySet::CmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmKqHolidaySet::cmdChg_Click);
  connect(CmdDel, &QPushButton::clicked, this, &frmKqHolidaySet::CmdDel_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqHolidaySet::cmdPrint_Click);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmKqHolidaySet::Tree1_NodeClick);
  connect(Tree1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { Tree1_DblClick(); });
  connect(chkNoListCode, &QCheckBox::clicked, this, &frmKqHolidaySet::chkNoListCode_Click);
  connect(cmdDetail, &QPushButton::clicked, this, &frmKqHolidaySet::cmdDetail_Click);
  connect(cmdSeek, &QPushButton::clicked, this, &frmKqHolidaySet::cmdSeek_Click);
  connect(cobWhich1, &QComboBox::activated, this, &frmKqHolidaySet::cobWhich1_Click);
  connect(Grid1, &grid::Grid::DblClick, this, [this](int, int) { comChg_Click(); });
  connect(Text1, &QPlainTextEdit::textChanged, this, &frmKqHolidaySet::Text1_Change);
  connect(cmdPosOk, &QPushButton::clicked, this, &frmKqHolidaySet::cmdPosOk_Click);
  connect(cmdPosCancel, &QPushButton::clicked, this, &frmKqHolidaySet::cmdPosCancel_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmKqHolidaySet::cmdCancel_Click);
  connect(cmdColor, &QPushButton::clicked, this, &frmKqHolidaySet::cmdColor_Click);
  // toggled also fires when code changes the tick, so the panel's height follows a loaded type as
  // well as a click.
  connect(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  connect(cobWay, &QComboBox::currentIndexChanged, this, [this](int) { cobWay_Click(); });
  connect(chkDate, &QCheckBox::toggled, this, [this](bool) { chkDate_Click(); });
  // clicked, unlike toggled, fires for the user alone. loadHolidayRecord can therefore set this
  // tick without the focus moving or the times just loaded being emptied.
  connect(chkTime, &QCheckBox::clicked, this, &frmKqHolidaySet::chkTime_Click);
  connect(txtMonth1, &QLineEdit::editingFinished, this, [this] {
    // Leaving for 取消 checks nothing: the panel closes without storing anything.
    if (QApplication::focusWidget() != cmdCancel) txtMonth1_Validate();
  });
  // Typing again makes the month count as new, so the same wrong text entered a second time gets
  // its message again.
  connect(txtMonth1, &QLineEdit::textEdited, this, [this] { monthTold_.reset(); });
  connect(txtDay1, &QLineEdit::editingFinished, this, [this] { txtDay1_Validate(); });
  connect(txtDay2, &QLineEdit::editingFinished, this, [this] { txtDay2_Validate(); });
  connect(DTPDate1, &QDateEdit::editingFinished, this, [this] { DTPDate1_Validate(); });
  connect(dtpDate2, &QDateEdit::editingFinished, this, [this] { dtpDate2_Validate(); });
  connect(mskWorkTime0, &KqTimeBox::timeLeft, this, [this] { mskWorkTime_Left(0); });
  connect(mskWorkTime1, &KqTimeBox::timeLeft, this, [this] { mskWorkTime_Left(1); });
  // activated answers the user's choice and not setCurrentIndex; otherwise loading a registration
  // would overwrite its own cycle with the template of its type.
  connect(cobHoliday, &QComboBox::activated, this, [this](int) { cobHoliday_Click(); });
  connect(cobWhich, &QComboBox::currentIndexChanged, this, [this](int) { cobWhich_Click(); });
  connect(cobDept2, &QComboBox::activated, this, [this](int) { cobDept2_Click(); });
  connect(cobGroup2, &QComboBox::activated, this, [this](int) { cobGroup2_Click(); });
  connect(txtRsCode2, &QLineEdit::editingFinished, this, &frmKqHolidaySet::txtRsCode2_LostFocus);
  connect(cmdStaff, &QPushButton::clicked, this, &frmKqHolidaySet::cmdStaff_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmKqHolidaySet::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmKqHolidaySet::cmdCancel_Click);
  for (QWidget* w : std::initializer_list<QWidget*>{TxtCode, TxtName, txtNumber, txtMonth1, txtDay1, txtDay2, cobWay,
                                                    cobWeek, DTPDate1, dtpDate2, chkTime, cobHoliday, cobWhich, cobDept2,
                                                    cobGroup2, txtRsCode2})
    w->installEventFilter(this);
  setCancelButton(CmdQuit);
  trackInput();
  // The left frame and the list's filters choose what is shown.
  for (QWidget* w : std::initializer_list<QWidget*>{fraLeft, chkDate1, dtpMyDate1, dtpMyDate2, cobWhich1}) ignoreInput(w);
}

// There are two separate sources of unsaved work: the memo while it can be edited, and the panel
// while it adds or changes. A record opened for viewing has action_ 0 and so does not count.
bool frmKqHolidaySet::hasUnsavedInput() const {
  if (memoChanged_ && !Text1->isReadOnly()) return true;
  return picEdit->isVisible() && action_ != 0 && ui::Form::hasUnsavedInput();
}

bool frmKqHolidaySet::saveTypedInput() {
  if (memoChanged_ && !Text1->isReadOnly()) {
    // cmdPosOk_Click returns nothing; memoChanged_ still being set afterwards is the sign that the
    // memo was not stored.
    cmdPosOk_Click();
    return !memoChanged_;
  }
  return savePanel();
}

// Prepares lists, columns and default dates before the tree is filled. A failing query is reported
// and the window still opens, with whatever lists were filled by then.
void frmKqHolidaySet::Form_Load() {
  setWindowState(windowState() | Qt::WindowMaximized);
  ui::centerForm(*this);
  const KqRecord& k = kq();
  // The list's date range starts as the attendance period containing the system's working date, or
  // today if that date is not valid.
  periodStart_ = periodStartOf(k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate(), k.ThisDay);
  periodEnd_ = shared::getEndDate(periodStart_);

  cobWeek->addItems(weekdayNames());
  myTable_ = kTypeTable;
  Grid1->setMaxCols(8);
  Grid1->setMaxRows(0);
  // One entry per grid column, read as columns[c - 1]; the order must match the cells array in
  // loadRegistrationList.
  static const struct {
    const char* header;
    double width;
  } columns[] = {{"工号", 7.37}, {"姓名", 7.37}, {"部门", 7.37}, {"组别", 6.37}, {"假日类别", 8},
                 {"假日日期", 20.37}, {"起止时间", 16.5}, {"", 8}};
  for (int c = 1; c <= 8; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(columns[c - 1].header));
    Grid1->setColWidth(c, columns[c - 1].width);
  }
  // Column 8 holds the registration's id. It is hidden from the user, but openRegistration and
  // ComDel_Click read it to know which record a row stands for.
  Grid1->setColHidden(8, true);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  dtpMyDate1->setDate(periodStart_);
  dtpMyDate2->setDate(periodEnd_);
  // Until a row is loaded into the panel its dates propose today, not the pickers' own year 2000.
  DTPDate1->setDate(QDate::currentDate());
  dtpDate2->setDate(QDate::currentDate());

  try {
    // The three lists are filled in one try block, so an error in an early one leaves the later
    // ones empty too.
    cobDept2->addItems(departmentNames(k.deptLimit));
    const QString groupType = zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
    if (!groupType.isEmpty()) cobGroup2->addItems(groupNames(groupType));
    // Every type, whatever the department limit: types are company-wide codes.
    cobHoliday->addItems(holidayTypeNames());
  } catch (const db::Error& e) {
    reportDbError("frmKqHolidaySet lists", e);
  }
  // Filling an empty combo box selects its first entry. Without this a new registration would
  // propose a department, group and holiday type nobody chose.
  cobDept2->setCurrentIndex(-1);
  cobGroup2->setCurrentIndex(-1);
  cobHoliday->setCurrentIndex(-1);
  ui::place(lblGroup2, 2700, 480, 500, 255);
  ui::place(cobGroup2, 3240, 450, 1500, 300);

  Check1->setChecked(true);
  Check1_Click();
  // Index 0 has been current since the constructor, so this call emits no change signal. The
  // handler is called by hand to hide the fields of the other scopes; the same goes for cobWay
  // below.
  cobWhich->setCurrentIndex(0);
  cobWhich_Click();
  cobWay->setCurrentIndex(0);
  cobWay_Click();

  fillTree();
  picEdit->move((width() - picEdit->width()) / 2, (height() - picEdit->height()) / 2);
  setBoxColor(print::vbWhite);
  // The empty code lists the registrations of all types, as the tree's root does. In other states
  // the grid stays empty until a tree click or a search.
  if (state_ == 1) loadRegistrationList({});
}

// Rebuilds the tree from the type table, with or without codes as the check box says. selCode_ and
// selName_ are not touched, so a selection held there outlives the rebuild.
void frmKqHolidaySet::fillTree() {
  try {
    zk_Rs_Ocx::fillCodeTree(kqConn(), kq().CompName, *Tree1, QStringLiteral("tKq_Holiday_Set"), {},
                            chkNoListCode->isChecked() ? 0 : -1, 1);
    zk_Rs_Ocx::expandAllNodes(*Tree1);
  } catch (const db::Error& e) {
    reportDbError("frmKqHolidaySet tree", e);
  }
}

// Works out code and name from the node's text, because the tree can show either both or the name
// alone. It then reloads the list and the memo for that type.
void frmKqHolidaySet::Tree1_NodeClick(const QString& key) {
  // "B" is the root. It leaves selCode_ empty, which means all types for the list and no type at
  // all for the memo, change and delete buttons.
  if (key == QStringLiteral("B")) {
    selCode_.clear();
    selName_ = QStringLiteral("ALL");
  } else {
    const QString text = Tree1->nodeText(key);
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
      // With codes shown the text is split at its tabs: code, tab, name, and possibly more. "03",
      // tab, "春节" gives selCode_ "03" and selName_ "春节"; anything after a second tab is dropped.
      selCode_ = text.left(tab);
      selName_ = text.mid(tab + 1).section(QLatin1Char('\t'), 0, 0);
    } else {
      selName_ = text;
      // Without a tab the text is the bare name, so the code has to be looked up by it.
      selCode_ = getCodeByName(QStringLiteral("tkq_holiday_set"), text);
    }
  }
  selected_ = true;
  loadRegistrationList(selCode_);
  lblType->setText(QStringLiteral("假日类型：(") + selName_ + QStringLiteral(")"));
  QString memo;
  try {
    if (!selCode_.isEmpty()) memo = readTypeMemo(selCode_);
  } catch (const db::Error& e) {
    reportDbError("frmKqHolidaySet memo", e);
  }
  Text1->setPlainText(memo);
  // setPlainText fires Text1_Change, which marks the memo as changed; the flag must be cleared
  // after the text is set, not before.
  memoChanged_ = false;
}

void frmKqHolidaySet::Tree1_DblClick() {
  QTreeWidgetItem* item = Tree1->currentItem();
  if (!item || ui::KeyedTree::keyOf(item) == QStringLiteral("B")) return;
  // Goes by the state of the change button. While an editor is open that button is disabled, so a
  // double click can't load another type over the one being edited.
  if (cmdChg->isVisible() && cmdChg->isEnabled()) cmdChg_Click();
}

void frmKqHolidaySet::chkNoListCode_Click() { fillTree(); }

void frmKqHolidaySet::cmdSeek_Click() { loadRegistrationList(selCode_); }

void frmKqHolidaySet::cobWhich1_Click() { loadRegistrationList(selCode_); }

// Fetches the lines before touching the grid, so a failed query leaves the old rows standing. The
// filters come from the controls above the grid, the type from the caller.
void frmKqHolidaySet::loadRegistrationList(const QString& typeCode) {
  std::vector<RegistrationLine> lines;
  const int scope = cobWhich1->currentIndex();
  try {
    lines = listRegistrations(typeCode, chkDate1->isChecked(), dtpMyDate1->date(), dtpMyDate2->date(), scope);
  } catch (const db::Error& e) {
    reportDbError("loadRegistrationList", e);
    return;
  }
  // Shows the columns that identify the chosen kind: 0 shows all four, 1 the department, 2 the
  // group, 3 code and name. With 2, columns 1 to 3 are hidden and column 4 stays.
  if (scope >= 0) {
    const bool all = scope == 0;
    Grid1->setColHidden(1, !(all || scope == 3));
    Grid1->setColHidden(2, !(all || scope == 3));
    Grid1->setColHidden(3, !(all || scope == 1));
    Grid1->setColHidden(4, !(all || scope == 2));
  }
  // Hidden while it is filled, so that the single cell changes are not drawn one after another.
  Grid1->setVisible(false);
  Grid1->setMaxRows(int(lines.size()));
  int row = 0;
  for (const RegistrationLine& l : lines) {
    ++row;
    // The order follows the headings set in Form_Load, with the id last for the hidden column 8.
    const QString cells[] = {l.rsCode,   l.rsName,    l.deptName, l.bzCode,
                             l.typeName, l.cycleText, l.timeText, QString::number(l.id)};
    for (int c = 1; c <= 8; ++c) Grid1->SetText(c, row, cells[c - 1]);
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  fitColumnsToContent(*Grid1);
  Grid1->setVisible(true);
}

// Runs for text set by code too; whoever loads a memo has to clear the flag afterwards.
void frmKqHolidaySet::Text1_Change() { memoChanged_ = true; }

// Switches the memo box between reading and editing. The grid and its filters are locked
// meanwhile, and the memo's own two buttons appear.
void frmKqHolidaySet::setMemoEditing(bool on) {
  cmdPosOk->setVisible(on);
  cmdPosCancel->setVisible(on);
  Text1->setReadOnly(!on);
  for (QWidget* w : std::initializer_list<QWidget*>{Grid1, chkDate1, dtpMyDate1, dtpMyDate2, cobWhich1}) w->setEnabled(!on);
  // The memo's 取消>> asks its own question about a changed memo: Esc is not asked first.
  if (on) setCancelButton(cmdPosCancel, false);
  else setCancelButton(CmdQuit);
  // The memo box is narrower while the two buttons stand beside it, so the layout is worked out
  // again after they are shown or hidden.
  arrange();
}

// Opens the memo of the selected type for editing. The root is refused, since its empty code names
// no record to store a memo under.
void frmKqHolidaySet::cmdDetail_Click() {
  if (!selected_ || selCode_.isEmpty()) {
    showMessage(kWhite, ui::vbInformation);
    return;
  }
  setMainButtons(false);
  setMemoEditing(true);
  memoChanged_ = false;
  Text1->setFocus();
}

// Stores the memo and stays in editing. memoChanged_ is cleared on success alone, which is how
// saveTypedInput and cmdPosCancel_Click learn the result.
void frmKqHolidaySet::cmdPosOk_Click() {
  if (!memoChanged_ || selCode_.isEmpty()) return;
  try {
    saveTypeMemo(selCode_, Text1->toPlainText());
  } catch (const db::Error& e) {
    reportDbError("cmdPosOk", e);
    return;
  }
  showMessage(QStringLiteral("存盘完毕!") + QStringLiteral("备注说明"), ui::vbInformation);
  memoChanged_ = false;
}

// Leaves memo editing. With changes it asks first: cancel stays, yes saves and leaves if that
// worked, no brings back the stored memo.
void frmKqHolidaySet::cmdPosCancel_Click() {
  if (memoChanged_) {
    const int answer = showMessage(QStringLiteral("内容已经改变，是否存盘？") + QStringLiteral("备注说明"),
                                   ui::vbQuestion | ui::vbYesNoCancel);
    if (answer == ui::vbCancel) return;
    if (answer == ui::vbYes) {
      cmdPosOk_Click();
      if (memoChanged_) return;  // the save failed: stay in editing
    } else {
      try {
        Text1->setPlainText(readTypeMemo(selCode_));
      } catch (const db::Error& e) {
        reportDbError("cmdPosCancel", e);
      }
      memoChanged_ = false;
    }
  }
  setMainButtons(true);
  setMemoEditing(false);
}

// Disables the window's main buttons while an editor is open. Disabling also makes the memo's
// cancel button the one for Esc, so the panel's show functions must be called after this to put
// their own cancel button in its place.
void frmKqHolidaySet::setMainButtons(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDetail, comOpen, ComAdd, comChg, ComDel, cmdPrint, CmdQuit,
                                                    cmdSeek, CmdAdd, cmdChg, CmdDel})
    w->setEnabled(enabled);
  if (enabled) setCancelButton(CmdQuit);
  else setCancelButton(cmdPosCancel, false);
}

void frmKqHolidaySet::cmdPrint_Click() {
  com::Control* c = kqControl(QStringLiteral("zkTvwPnt1"));
  auto* object = dynamic_cast<QObject*>(c);
  // Both views of the control are needed: com::Control for its named properties and calls, QObject
  // to hand over the tree as a property. If either is missing, nothing is printed.
  if (!c || !object) {
    std::fprintf(stderr, "zk_Kq_Ocx: cmdPrint: the tree-print control is not installed\n");
    return;
  }
  c->setProp(QStringLiteral("language"), QString::number(kq().Language));
  c->setProp(QStringLiteral("Title"), kCaption);
  object->setProperty("getTvw", QVariant::fromValue<QObject*>(Tree1));
  c->call(QStringLiteral("Refresh"), {});
  // Takes the tree away from the control again, so that it is not left holding a pointer to a
  // widget that goes with this window.
  object->setProperty("getTvw", QVariant());
}

void frmKqHolidaySet::CmdQuit_Click() {
  ui::WaitCursor wait;
  unloadAsked();
}

bool frmKqHolidaySet::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the editor's fields moves on as Tab does.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != Text1) {
      focusNextChild();
      // The key is swallowed here. The box's own check is then run by its loss of focus, not by
      // Enter.
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// --- the editor panel -------------------------------------------------------------

void frmKqHolidaySet::setBoxColor(uint32_t color) {
  // 0 counts as no colour and becomes white. Both saves store color_; the text of txtNumber is not
  // read, the box merely shows the colour as its background.
  color_ = color == 0 ? print::vbWhite : color;
  QPalette p = txtNumber->palette();
  p.setColor(QPalette::Base, print::vbColor(color_));
  txtNumber->setPalette(p);
}

// Shows the panel for a type, or closes it when hide is true. target_ and action_ must be set
// before: the title depends on action_, and Check1_Click does nothing unless target_ is 0.
void frmKqHolidaySet::showTypeEditor(bool hide) {
  if (hide) {
    picEdit->setVisible(false);
    setCancelButton(CmdQuit);
    return;
  }
  lblTitle->setText(QStringLiteral("假日类型：") + (action_ == 1 ? QStringLiteral("新增") : QStringLiteral("修改")));
  fraType->setVisible(true);
  fraScope->setVisible(false);
  // Sizes the panel for the current tick while it is still hidden. cobWay is not visible then, so
  // the focus is not pulled to it.
  Check1_Click();
  picEdit->setVisible(true);
  picEdit->raise();
  setCancelButton(cmdCancel);
}

// Shows the panel for a registration, or closes it when hide is true. The tree side and the grid
// are locked while it is open, so the row it was opened from can't change underneath.
void frmKqHolidaySet::showRegistrationEditor(bool hide) {
  if (hide) {
    fraLeft->setEnabled(true);
    Grid1->setEnabled(true);
    picEdit->setVisible(false);
    setCancelButton(CmdQuit);
    return;
  }
  static const char* const actions[] = {"查询", "新增", "修改"};
  // Indexed by action_, clamped so that the title lookup stays inside the three entries.
  lblTitle->setText(QStringLiteral("员工假日登记：") + QString::fromUtf8(actions[std::clamp(action_, 0, 2)]));
  fraLeft->setEnabled(false);
  Grid1->setEnabled(false);
  fraType->setVisible(false);
  fraScope->setVisible(true);
  fraMiddle->setVisible(true);
  // Puts the button strip 120 twips above the lower edge of the cycle frame. That frame runs from
  // 1500 to 3120, so the strip starts at about 3000, give or take pixel rounding.
  ui::place(fraBottom, 60, ui::pxToTwips(fraMiddle->geometry().bottom()) - 120, 4680, 480);
  // QRect::bottom() is the last row inside, one less than top plus height. With top 200 and height
  // 32 it gives 231: one more reaches the true edge, the other leaves a pixel for the panel's
  // border.
  picEdit->resize(picEdit->width(), fraBottom->geometry().bottom() + 1 + 1);
  picEdit->setVisible(true);
  picEdit->raise();
  setCancelButton(cmdCancel);
}

void frmKqHolidaySet::Check1_Click() {
  // A registration has its cycle shown whatever the tick, so the panel must not shrink here.
  if (target_ == 1) return;
  if (Check1->isChecked()) {
    fraMiddle->setVisible(true);
    ui::place(fraBottom, 60, ui::pxToTwips(fraMiddle->geometry().bottom()) - 120, 4680, 480);
    if (cobWay->currentIndex() < 0) cobWay->setCurrentIndex(0);
    if (cobWay->isVisible()) cobWay->setFocus();
  } else {
    fraMiddle->setVisible(false);
    // Without a cycle the strip moves up beneath the type fields: they end at 1620, so it starts
    // at about 1500 and the panel gets shorter.
    ui::place(fraBottom, 60, ui::pxToTwips(fraType->geometry().bottom()) - 120, 4680, 480);
  }
  picEdit->resize(picEdit->width(), fraBottom->geometry().bottom() + 2);
}

// Shows the boxes that fit the chosen cycle: month and day for yearly (1), day for monthly (2),
// weekday for weekly (3), and none of them for a single holiday (0). The following days appear for
// the three repeating ones.
void frmKqHolidaySet::cobWay_Click() {
  const int way = cobWay->currentIndex();
  const bool dayBoxes = way == 1 || way == 2;
  txtMonth1->setVisible(way == 1);
  lblMonth1->setVisible(way == 1);
  txtDay1->setVisible(dayBoxes);
  lblDay1->setVisible(dayBoxes);
  cobWeek->setVisible(way == 3);
  if (way == 3 && cobWeek->currentIndex() < 0) cobWeek->setCurrentIndex(0);
  // A single holiday is defined by its dates, so the limit is ticked and the next line locks it;
  // the repeating cycles start without one. While a record is loading the tick is left to
  // loadHolidayRecord.
  if (!loading_) chkDate->setChecked(way == 0);
  chkDate->setEnabled(way != 0);
  for (QWidget* w : std::initializer_list<QWidget*>{lblFollow, txtDay2, lblFollowDays}) w->setVisible(way > 0);
  // What the box may hold can depend on the cycle, which leaveBox passes on, so the number is
  // checked again after a switch.
  if (way > 0 && !loading_) txtDay2_Validate();
}

void frmKqHolidaySet::chkDate_Click() {
  DTPDate1->setEnabled(chkDate->isChecked());
  dtpDate2->setEnabled(chkDate->isChecked());
}

// Ticking opens the two boxes and moves the focus on; unticking empties them, so old times don't
// come back with the next tick.
void frmKqHolidaySet::chkTime_Click() {
  const bool on = chkTime->isChecked();
  mskWorkTime0->setEnabled(on);
  mskWorkTime1->setEnabled(on);
  if (on) {
    focusNextChild();
  } else {
    mskWorkTime0->setValue({});
    mskWorkTime1->setValue({});
  }
}

// Checks one number box and writes the corrected text back. False means the text was refused; the
// save stops on that, and the focus returns to the box.
bool frmKqHolidaySet::leaveBox(QLineEdit* box, CycleBox kind) {
  const std::optional<QString> kept = clampBoxNumber(kind, box->text(), cobWay->currentIndex());
  // A month that is none is said, once for one text whether leaving or the save finds it.
  if (!kept && kind == CycleBox::Month && box->text() != monthTold_) {
    // Remembers the text that was complained about. If "-1" is refused on leaving and the save
    // checks it again, the user sees one message, though the save is still stopped.
    monthTold_ = box->text();
    showMessage(typedMonthMessage(), ui::vbExclamation);
  }
  if (kept && kind == CycleBox::Month) monthTold_.reset();
  if (!kept) {
    // Done from the event loop because the focus may be in the middle of changing; setting it at
    // once could be undone by that change. With the box as context, nothing runs once it has been
    // destroyed.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
  }
  box->setText(*kept);
  return true;
}

bool frmKqHolidaySet::txtMonth1_Validate() { return leaveBox(txtMonth1, CycleBox::Month); }
bool frmKqHolidaySet::txtDay1_Validate() { return leaveBox(txtDay1, CycleBox::Day); }
bool frmKqHolidaySet::txtDay2_Validate() { return leaveBox(txtDay2, CycleBox::Following); }

bool frmKqHolidaySet::DTPDate1_Validate() {
  // A start moved past the end takes the end along: start 05-10 with end 05-03 makes both 05-10.
  // Nothing is refused here.
  if (DTPDate1->date() > dtpDate2->date()) dtpDate2->setDate(DTPDate1->date());
  return true;
}

// An end before the start is set to the start, and the answer is still false. A save thus stops
// once, letting the user see the corrected date before saving again.
bool frmKqHolidaySet::dtpDate2_Validate() {
  if (dtpDate2->date() >= DTPDate1->date()) return true;
  dtpDate2->setDate(DTPDate1->date());
  QTimer::singleShot(0, dtpDate2, [this] { dtpDate2->setFocus(); });
  return false;
}

void frmKqHolidaySet::mskWorkTime_Left(int index) {
  KqTimeBox* left = index == 0 ? mskWorkTime0 : mskWorkTime1;
  KqTimeBox* other = index == 0 ? mskWorkTime1 : mskWorkTime0;
  // The box just left wins. With 18:00 and 08:00, leaving the first makes the second 18:00, while
  // leaving the second makes the first 08:00. The values are compared as text, which follows the
  // clock for two-digit hours.
  if (mskWorkTime0->value() > mskWorkTime1->value()) other->setValue(left->value());
}

void frmKqHolidaySet::cmdColor_Click() {
  const std::optional<QColor> chosen = ui::getColor(print::vbColor(color_));
  if (chosen) {
    setBoxColor(print::vbRGB(chosen->red(), chosen->green(), chosen->blue()));
    setInputTyped();  // chosen in another window
  }
  if (cobWay->isEnabled() && cobWay->isVisible()) cobWay->setFocus();
}

// Fills the panel from a stored type or registration. Besides opening a record, it serves
// cobHoliday_Click, which loads a type's cycle into a registration. On an error or a missing row
// the panel keeps what it held.
void frmKqHolidaySet::loadHolidayRecord(const QString& table, const QString& key) {
  if (key.isEmpty()) return;
  const bool registration = table.compare(kDetailTable, Qt::CaseInsensitive) == 0;
  std::optional<HolidayRow> row;
  try {
    row = registration ? readRegistration(key.toLongLong()) : readHolidayType(key);
  } catch (const db::Error& e) {
    reportDbError("loadHolidayRecord", e);
    return;
  }
  if (!row) return;
  // Keeps the handlers set off below from imposing their defaults on the stored values. It must be
  // cleared again before the method ends, so no early return belongs in between.
  loading_ = true;
  TxtName->setText(row->name);
  setBoxColor(row->color);
  // The tick belongs to a type; when a type is loaded as the template of a registration it is left
  // alone.
  if (!registration && target_ == 0) Check1->setChecked(row->ynxj != 0);
  const HolidayCycle& c = row->cycle;
  cobWay->setCurrentIndex(std::clamp(c.way, 0, 3));
  // Called by hand because an unchanged index sends no signal. It has to come before the date
  // tick, which is then taken from the record.
  cobWay_Click();
  // A record without a start date has no date limit; the pickers then propose today.
  chkDate->setChecked(c.date1.isValid());
  DTPDate1->setDate(c.date1.isValid() ? c.date1 : QDate::currentDate());
  dtpDate2->setDate(c.date2.isValid() ? c.date2 : QDate::currentDate());
  chkDate_Click();
  // The numbers are stored as doubles; cutting the fraction shows 3.0 as "3".
  auto whole = [](double v) { return QString::number(static_cast<long long>(v)); };
  txtMonth1->setText(whole(c.month1));
  txtDay1->setText(whole(c.day1));
  txtDay2->setText(whole(c.day2));
  cobWeek->setCurrentIndex(c.week >= 0 && c.week <= 6 ? c.week : -1);
  mskWorkTime0->setValue(c.time1);
  mskWorkTime1->setValue(c.time2);
  // One time of the two is enough to count as limited; both must be empty for the tick to stay
  // off.
  const bool timed = !(c.time1 + c.time2).isEmpty();
  chkTime->setChecked(timed);
  mskWorkTime0->setEnabled(timed);
  mskWorkTime1->setEnabled(timed);
  chkNeedOk->setChecked(row->needOk != 0);
  if (registration) {
    // A stored value the lists do not offer stays as stored until the user picks another.
    const QString typeName = getNameByCode(QStringLiteral("tKq_Holiday_Set"), row->code);
    const int typeAt = comboIndexOf(*cobHoliday, typeName);
    cobHoliday->setCurrentIndex(typeAt);
    // If the combo box does not offer the type, its code and name are kept here, and
    // saveRegistrationRow writes them back as long as nothing is picked. Group and department
    // below work alike.
    keptTypeCode_ = typeAt < 0 ? row->code : QString();
    keptTypeName_ = typeAt < 0 ? row->name : QString();
    txtRsCode2->setText(row->rsCode);
    txtRsName2->setText(getNameByCode(QStringLiteral("tRsBasic"), row->rsCode));
    const int groupAt = comboIndexOf(*cobGroup2, row->bzCode);
    cobGroup2->setCurrentIndex(groupAt);
    keptBzCode_ = groupAt < 0 ? row->bzCode : QString();
    const int deptAt = comboIndexOf(*cobDept2, getNameByCode(QStringLiteral("tRs_Bm"), row->bmCode));
    cobDept2->setCurrentIndex(deptAt);
    keptBmCode_ = deptAt < 0 ? row->bmCode : QString();
    // The scope is not read from a field of its own but from the one that is filled: department
    // before group before employee, and all employees when the three are empty.
    int scope = ScopeAll;
    if (!row->bmCode.isEmpty()) scope = ScopeDept;
    else if (!row->bzCode.isEmpty()) scope = ScopeGroup;
    else if (!row->rsCode.isEmpty()) scope = ScopeStaff;
    cobWhich->setCurrentIndex(scope);
    cobWhich_Click();
  }
  loading_ = false;
}

// Collects the cycle as it stands in the panel. An unticked limit leaves its dates invalid or its
// times empty, which loadHolidayRecord reads back as unticked. An empty number box gives 0, and no
// weekday chosen counts as the first.
HolidayCycle frmKqHolidaySet::panelCycle() const {
  HolidayCycle c;
  c.way = std::max(0, cobWay->currentIndex());
  if (chkDate->isChecked()) {
    c.date1 = DTPDate1->date();
    c.date2 = dtpDate2->date();
  }
  c.month1 = txtMonth1->text().toDouble();
  c.day1 = txtDay1->text().toDouble();
  c.day2 = txtDay2->text().toDouble();
  if (chkTime->isChecked()) {
    c.time1 = boxTime(mskWorkTime0);
    c.time2 = boxTime(mskWorkTime1);
  }
  c.week = std::max(0, cobWeek->currentIndex());
  return c;
}

// Opens an empty type in the panel. The tree's selection is dropped, so another type has to be
// clicked before it can be changed or deleted.
void frmKqHolidaySet::CmdAdd_Click() {
  target_ = 0;
  action_ = 1;
  selCode_.clear();
  selName_.clear();
  selected_ = false;
  pinnedCode_.clear();
  pinnedName_.clear();
  TxtCode->clear();
  TxtName->clear();
  txtNumber->clear();
  cobWay->setCurrentIndex(0);
  // A registration opened for viewing leaves this frame and the save button disabled, so each way
  // of opening an editor sets them anew.
  fraMiddle->setEnabled(true);
  cmdSave->setEnabled(true);
  setMainButtons(false);
  showTypeEditor(false);
  // Comes after the boxes are filled, so that what code put in them is not taken for the user's
  // typing.
  setInputSaved();
  TxtCode->setFocus();
}

void frmKqHolidaySet::cmdChg_Click() {
  if (!selected_ || selCode_.isEmpty()) {
    showMessage(kWhite, ui::vbInformation);
    return;
  }
  target_ = 0;
  action_ = 2;
  // Pinned: a tree click while the editor is open must not send the save elsewhere.
  pinnedCode_ = selCode_;
  pinnedName_ = selName_;
  TxtCode->setText(selCode_);
  TxtName->setText(selName_);
  txtNumber->clear();
  // Needs target_ 0 already set, or the tick for the cycle would not be taken from the record.
  loadHolidayRecord(kTypeTable, selCode_);
  fraMiddle->setEnabled(true);
  cmdSave->setEnabled(true);
  setMainButtons(false);
  showTypeEditor(false);
  setInputSaved();
}

void frmKqHolidaySet::CmdDel_Click() {
  if (!selected_ || selCode_.isEmpty()) return;
  if (showMessage(QStringLiteral("删除：假日类型 ( ") + selName_ + QStringLiteral(" ) ?"), ui::vbYesNo) != ui::vbYes) return;
  try {
    deleteHolidayType(selCode_);
  } catch (const db::Error& e) {
    reportDbError("CmdDel", e);
    return;
  }
  // A type's node key is "B" followed by its code, so code "03" is removed as "B03". This is
  // reached only after the database has deleted the type; on an error tree and selection stay.
  Tree1->remove(QStringLiteral("B") + selCode_);
  writeOperationLog(QStringLiteral("删除 假日类型:") + selCode_ + QStringLiteral("-") + selName_);
  selCode_.clear();
  selName_.clear();
  selected_ = false;
}

// Checks and stores the type in the panel, returning false if it was refused, declined or failed.
// The panel stays open either way.
bool frmKqHolidaySet::saveType() {
  HolidayRow row;
  row.code = TxtCode->text();
  row.name = TxtName->text();
  row.color = color_;
  row.ynxj = Check1->isChecked() ? 1 : 0;
  row.needOk = chkNeedOk->isChecked() ? 1 : 0;
  row.cycle = panelCycle();
  const bool adding = action_ == 1;
  try {
    int field = 0;
    const QString refusal = checkHolidayType(row, adding, pinnedCode_, pinnedName_, &field);
    if (!refusal.isEmpty()) {
      // Recognised by their exact wording: these two get the warning icon and the focus on the box
      // that field points to. The wording has to stay the same as in checkHolidayType.
      const bool taken = refusal == QStringLiteral("编号已存在。") || refusal == QStringLiteral("名称已存在。");
      showMessage(refusal, taken ? ui::vbExclamation : 0);
      if (taken) (field == 0 ? TxtCode : TxtName)->setFocus();
      return false;
    }
    // The type may have been deleted since the panel was opened; storing it again then needs the
    // user's consent.
    if (!adding && !holidayTypeExists(pinnedCode_) &&
        showMessage(QStringLiteral("该假日登记已不存在,是否新增?"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK)
      return false;
    // An empty key means a new type. For a change the pinned old code finds the record, so the
    // code itself can be edited too.
    saveHolidayType(adding ? QString() : pinnedCode_, row);
  } catch (const db::Error& e) {
    reportDbError("cmdSave type", e);
    return false;
  }
  // Logs a change under the old name, so it has to run before the pinned name is replaced.
  writeOperationLog(adding ? QStringLiteral("增加假日类型:") + row.name : QStringLiteral("修改假日类型:") + pinnedName_);
  if (!adding) {
    // The panel stays on the type just stored.
    pinnedCode_ = row.code;
    pinnedName_ = row.name;
  }
  TxtCode->clear();
  TxtName->clear();
  txtNumber->clear();
  setInputSaved();
  fillTree();
  return true;
}

// No choice counts as index 0, all employees.
int frmKqHolidaySet::scopeIndex() const { return std::max(0, cobWhich->currentIndex()); }

// Builds a registration from the panel and stores it. Only the field of the chosen scope is
// filled, since loadHolidayRecord later tells the scope from the filled one. A successful save
// closes the panel.
bool frmKqHolidaySet::saveRegistrationRow() {
  HolidayRow row;
  const int typeAt = cobHoliday->currentIndex();
  // With nothing picked in the list, the name and code set aside when the record was loaded are
  // stored again.
  row.name = typeAt >= 0 ? cobHoliday->currentText() : keptTypeName_;
  row.color = color_;
  row.needOk = chkNeedOk->isChecked() ? 1 : 0;
  row.cycle = panelCycle();
  const int scope = scopeIndex();
  try {
    row.code = typeAt >= 0 ? getCodeByName(QStringLiteral("tKq_Holiday_Set"), row.name) : keptTypeCode_;
    if (scope == ScopeDept)
      row.bmCode = cobDept2->currentIndex() >= 0 ? getCodeByName(QStringLiteral("tRs_bm"), cobDept2->currentText()) : keptBmCode_;
    if (scope == ScopeGroup) row.bzCode = cobGroup2->currentIndex() >= 0 ? cobGroup2->currentText() : keptBzCode_;
    if (scope == ScopeStaff) {
      row.rsCode = txtRsCode2->text();
      row.rsName = txtRsName2->text();
    }
    const QString refusal = checkRegistration(row, scope);
    if (!refusal.isEmpty()) {
      showMessage(refusal, ui::vbExclamation);
      if (row.name.isEmpty()) cobHoliday->setFocus();
      return false;
    }
    if (action_ == 2 && !registrationExists(regId_) &&
        showMessage(QStringLiteral("该假日登记已不存在,是否新增?"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK)
      return false;
    // Id 0 asks for a new record. The id returned is kept in regId_.
    regId_ = saveRegistration(action_ == 2 ? regId_ : 0, row);
  } catch (const db::Error& e) {
    reportDbError("cmdSave registration", e);
    return false;
  }
  setInputSaved();
  closePanel();
  fillTree();
  return true;
}

// Checks only the boxes that the chosen cycle uses and stops at the first one refused, so a
// leftover number in a hidden box can't block the save.
bool frmKqHolidaySet::cycleBoxesTakeTheirText() {
  // A type without its cycle stores the neutral one, whatever the boxes hold.
  if (target_ == 0 && !Check1->isChecked()) return true;
  const int way = cobWay->currentIndex();
  if (way == 1 && !txtMonth1_Validate()) return false;
  if ((way == 1 || way == 2) && !txtDay1_Validate()) return false;
  if (way > 0 && !txtDay2_Validate()) return false;
  return !chkDate->isChecked() || dtpDate2_Validate();
}

void frmKqHolidaySet::cmdSave_Click() { savePanel(); }

// The common way into both saves, from the save button and from saveTypedInput. It repeats the
// checks made on leaving a box, since a save may come without the focus having moved. False means
// that nothing was stored.
bool frmKqHolidaySet::savePanel() {
  if (action_ == 0) return true;
  // A time still being typed is taken over first; if it is refused, the save ends here.
  if (!KqTimeBox::commitFocused(this)) return false;
  // The cycle boxes are taken as leaving them takes them: a refused one keeps the focus.
  if (!cycleBoxesTakeTheirText()) return false;
  // So is the employee code: one of no employee is emptied, and the save then asks for one.
  if (target_ == 1 && scopeIndex() == ScopeStaff && !txtRsCode2->text().isEmpty()) txtRsCode2_LostFocus();
  return target_ == 0 ? saveType() : saveRegistrationRow();
}

void frmKqHolidaySet::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  closePanel();
}

void frmKqHolidaySet::closePanel() {
  // Cleared first, so hasUnsavedInput no longer counts the panel. target_ is kept, as it tells
  // which of the two editors has to be closed.
  action_ = 0;
  if (target_ == 0)
    showTypeEditor(true);
  else
    showRegistrationEditor(true);
  setMainButtons(true);
}

// Loads the grid's active row into the panel, for viewing with action 0 or for changing with 2.
// Viewing shows the same fields with the frames and the save button disabled. Without a valid row
// nothing happens.
void frmKqHolidaySet::openRegistration(int action) {
  const int row = Grid1->ActiveRow();
  if (row <= 0 || row > Grid1->MaxRows()) return;
  target_ = 1;
  action_ = action;
  regId_ = Grid1->GetText(8, row).toLongLong();
  loadHolidayRecord(kDetailTable, Grid1->GetText(8, row));
  const bool editable = action != 0;
  fraScope->setEnabled(editable);
  fraMiddle->setEnabled(editable);
  cmdSave->setEnabled(editable);
  setMainButtons(false);
  showRegistrationEditor(false);
  setInputSaved();
}

void frmKqHolidaySet::comOpen_Click() { openRegistration(0); }
void frmKqHolidaySet::comChg_Click() { openRegistration(2); }

void frmKqHolidaySet::ComAdd_Click() {
  target_ = 1;
  action_ = 1;
  regId_ = 0;
  // Values kept from a registration opened earlier must go, or the new one would store them
  // wherever the user picks nothing.
  keptTypeCode_.clear();
  keptTypeName_.clear();
  keptBmCode_.clear();
  keptBzCode_.clear();
  fraScope->setEnabled(true);
  fraMiddle->setEnabled(true);
  cmdSave->setEnabled(true);
  cobWhich->setCurrentIndex(0);
  cobWay->setCurrentIndex(0);
  setMainButtons(false);
  showRegistrationEditor(false);
  setInputSaved();
}

void frmKqHolidaySet::ComDel_Click() {
  const int row = Grid1->ActiveRow();
  if (Grid1->MaxRows() <= 0 || row <= 0 || row > Grid1->MaxRows()) return;
  if (showMessage(QStringLiteral("确认：删除员工假日登记 [") + Grid1->GetText(5, row) + QStringLiteral("] ？"),
                  ui::vbQuestion | ui::vbOKCancel) != ui::vbOK)
    return;
  const int64_t id = Grid1->GetText(8, row).toLongLong();
  try {
    deleteRegistration(id);
  } catch (const db::Error& e) {
    reportDbError("ComDel", e);
    return;
  }
  // Reached after the database has deleted the record. The one row is taken out without reading
  // the list again, so the other rows stay in place.
  Grid1->DeleteRows(row, 1);
  showMessage(QStringLiteral("该假日删除完毕!"), ui::vbInformation);
}

void frmKqHolidaySet::cobHoliday_Click() {
  // The user's own choice replaces the stored value that the list did not offer, so that value is
  // dropped.
  keptTypeCode_.clear();
  keptTypeName_.clear();
  if (loading_ || cobHoliday->currentIndex() < 0) return;
  // The type's own cycle is the template of a new registration; "假日周期 ?" stays.
  const bool tick = Check1->isChecked();
  loadHolidayRecord(kTypeTable, getCodeByName(QStringLiteral("tKq_Holiday_Set"), cobHoliday->currentText()));
  Check1->setChecked(tick);
}

// Shows the fields of the chosen scope. Hidden ones keep their contents, but saveRegistrationRow
// does not read them.
void frmKqHolidaySet::cobWhich_Click() {
  const int scope = cobWhich->currentIndex();
  lblDept2->setVisible(scope == ScopeDept);
  cobDept2->setVisible(scope == ScopeDept);
  lblGroup2->setVisible(scope == ScopeGroup);
  cobGroup2->setVisible(scope == ScopeGroup);
  for (QWidget* w : std::initializer_list<QWidget*>{lblRsCode2, txtRsCode2, cmdStaff, lblRsName2, txtRsName2})
    w->setVisible(scope == ScopeStaff);
}

// As with the holiday type, picking an entry ends the hold on the stored department; the next
// method does so for the group.
void frmKqHolidaySet::cobDept2_Click() { keptBmCode_.clear(); }
void frmKqHolidaySet::cobGroup2_Click() { keptBzCode_.clear(); }

void frmKqHolidaySet::txtRsCode2_LostFocus() {
  QString name;
  try {
    name = getStaffInfo(txtRsCode2->text());
  } catch (const db::Error& e) {
    reportDbError("txtRsCode2", e);
  }
  // The shared curStaffCode decides, not the returned name. If it is empty after the lookup, both
  // boxes are emptied, so a wrong code can't stay beside an old name.
  if (kq().curStaffCode.isEmpty()) {
    txtRsCode2->clear();
    txtRsName2->clear();
  } else {
    txtRsName2->setText(name);
  }
}

void frmKqHolidaySet::cmdStaff_Click() {
  KqRecord& k = kq();
  const QString before = k.curStaffCode;
  // The picker hands its result over through this shared field. Emptying it first makes a
  // cancelled choice recognisable, and the earlier code is then put back.
  k.curStaffCode.clear();
  pickStaff();
  if (k.curStaffCode.isEmpty()) {
    k.curStaffCode = before;
    if (txtRsCode2->isEnabled()) txtRsCode2->setFocus();
    return;
  }
  txtRsCode2->setText(k.curStaffCode);
  txtRsName2->setText(k.curStaffName);
  setInputTyped();  // chosen in the staff picker
  if (cobWay->isEnabled()) cobWay->setFocus();
}

// --- layout -----------------------------------------------------------------------

void frmKqHolidaySet::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  arrange();
}

// Lays the window out in twips from its current size, as the window is resized and whenever the
// memo buttons come or go.
void frmKqHolidaySet::arrange() {
  if (isMinimized()) return;
  if (!isMaximized() && (widthTw() < 9720 || heightTw() < 6900)) {
    if (isVisible()) {
      // Enforces the least size on a visible window that is not maximised. The resize brings the
      // code back here through resizeEvent, so this pass can end.
      setSizeTw(9720, 6900);
      ui::centerForm(*this);
      return;
    }
  }
  const int w = ui::pxToTwips(width());
  const int h = ui::pxToTwips(height());
  const int barH = 480;
  int x = w - 30;
  // Placed from the right edge inwards. At a width of 11400, CmdQuit lands at 10270 and ComDel at
  // 9140, leaving gaps of 30.
  for (QPushButton* b : {CmdQuit, ComDel, comChg, ComAdd, comOpen}) {
    x -= 1100;
    place(b, x, 60, 1100, 360);
    x -= 30;
  }
  const int leftW = 3480;
  const int frameTop = barH + 30;
  const int frameH = std::max(2000, h - frameTop - 30);
  place(fraLeft, 30, frameTop, leftW, frameH);
  place(fraRight, leftW + 60, frameTop, std::max(3000, w - leftW - 90), frameH);
  const int rightW = ui::pxToTwips(fraRight->width());
  ui::place(lblRight, 30, 60, rightW - 60, 285);
  ui::place(cmdSeek, rightW - 30 - 1100, 400, 1100, 330);
  ui::place(cmdDetail, leftW - 1260, frameH - 10 - 330, 1200, 330);
  const int treeTop = 750;
  // What remains of the frame after the buttons above and the check box row below. At a height of
  // 7800 the frame is 7260 high, the tree 5800, the grid 4470, and the memo starts at 5280 with
  // 1970 left. The lower limits keep the sizes from going negative.
  const int treeH = std::max(600, frameH - treeTop - 330 - 50 - 330);
  ui::place(Tree1, 60, treeTop, leftW - 120, treeH);
  ui::place(chkNoListCode, 60, treeTop + treeH + 30, 1800, 300);
  const int gridH = std::max(600, treeH - 30 - 1300);
  ui::place(Grid1, 30, 800, rightW - 60, gridH);
  const int memoTop = 800 + gridH + 10;
  ui::place(cmdPosCancel, rightW - 30 - 1000, frameH - 20 - 360, 1000, 360);
  ui::place(cmdPosOk, rightW - 30 - 1000 - 20 - 1000, frameH - 20 - 360, 1000, 360);
  // While the memo buttons are visible the memo ends 10 twips left of them: with a frame 7830 wide
  // at 5770, otherwise at 7820.
  const int memoRight = cmdPosOk->isVisible() ? rightW - 30 - 1000 - 20 - 1000 - 10 : rightW - 10;
  ui::place(Text1, 30, memoTop, std::max(600, memoRight - 30), std::max(300, frameH - memoTop - 10));
  // Centres the panel again on each new layout, so a place it was dragged to lasts until the next
  // one.
  picEdit->move(std::max(0, (width() - picEdit->width()) / 2), std::max(0, (height() - picEdit->height()) / 2));
}

void openHolidayWindow(uint8_t state) {
  frmKqHolidaySet f;
  // Set before the window is shown, because Form_Load decides by it whether to list the
  // registrations at once.
  f.setState(state);
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
