// The task manager window: its controls and their wiring, loading and closing, the
// rights check, the captions, the button menus, the keys and the layout.
#include "zk_Task/frmTask.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmTask_common.h"
#include "zk_Task/mdlTask.h"
#include "zk_Task/mdlTaskMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zk_Task {

using taskwin::iso;
using taskwin::imageOf;
using taskwin::warn;

namespace {

QPointer<frmTaskMain>& openWindow() {
  static QPointer<frmTaskMain> w;
  return w;
}

const QString kApp = QStringLiteral("Belmoth");
const QString kSection = QStringLiteral("zkTask");

}  // namespace

frmTaskMain* taskManager() { return openWindow().data(); }

frmTaskMain::frmTaskMain(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmTaskMain"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setSizeTw(9720, 6900);

  // Top bar.
  lblBirth = new QLabel(QStringLiteral("客户生日报警："), this);
  cmdSeek = new QPushButton(QStringLiteral("查询(&Q)"), this);
  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), this);
  cmdChange = new QPushButton(QStringLiteral("修改(&C)"), this);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdDone = new QPushButton(QStringLiteral("完成(&F)"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出>>"), this);
  cmdDone->setEnabled(false);
  cmdPrint->setEnabled(false);

  tvwTask = new QTreeWidget(this);
  tvwTask->setObjectName(QStringLiteral("tvwTask"));
  tvwTask->setHeaderHidden(true);
  tvwTask->setContextMenuPolicy(Qt::CustomContextMenu);
  tvwTask->installEventFilter(this);
  Grid1 = new grid::Grid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->hide();

  SSTab1 = new QTabWidget(this);
  // Tab 0: the filter.
  auto* tab0 = new QWidget;
  auto lbl = [](QWidget* p, const QString& t, int l, int top, int w) {
    auto* x = new QLabel(t, p);
    ui::place(x, l, top, w, 255);
    return x;
  };
  auto edit = [this](QWidget* p, const char* name, int l, int top, int w) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QLatin1String(name));
    ui::place(e, l, top, w, 300);
    e->installEventFilter(this);
    return e;
  };
  lblDate0 = lbl(tab0, QStringLiteral("日  期:"), 60, 120, 800);
  DTPicker0 = new ui::DateBox(tab0);   // the from-date may be empty
  DTPicker1 = new QDateEdit(tab0);
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  ui::place(DTPicker0, 900, 60, 1400, 300);
  lbl(tab0, QStringLiteral("=>"), 2330, 120, 300);
  ui::place(DTPicker1, 2600, 60, 1400, 300);
  lblTitle0 = lbl(tab0, QStringLiteral("主  题:"), 60, 480, 800);
  txtTitle0 = edit(tab0, "txtTitle0", 900, 420, 3100);
  lblContent0 = lbl(tab0, QStringLiteral("内  容:"), 60, 840, 800);
  txtContent0 = edit(tab0, "txtContent0", 900, 780, 3100);
  lbl(tab0, QStringLiteral("客户单位:"), 60, 1200, 800);
  txtComp = edit(tab0, "txtComp", 900, 1140, 3100);
  lblName0 = lbl(tab0, QStringLiteral("联系人:"), 60, 1560, 800);
  txtName0 = edit(tab0, "txtName0", 900, 1500, 2000);
  lbl(tab0, QStringLiteral("(客户方)"), 2960, 1560, 1000);
  lblJBR0 = lbl(tab0, QStringLiteral("经办人:"), 60, 1920, 800);
  txtJBR0 = edit(tab0, "txtJBR0", 900, 1860, 1200);
  lblUser0 = lbl(tab0, QStringLiteral("登录人:"), 2140, 1920, 700);
  txtUser0 = edit(tab0, "txtUser0", 2840, 1860, 1160);
  lblDone0 = lbl(tab0, QStringLiteral("完成状态:"), 60, 2280, 800);
  cboState = new QComboBox(tab0);
  cboState->addItems({QStringLiteral("未完成"), QStringLiteral("已完成"), QStringLiteral("进行中..."),
                      QStringLiteral("==所有==")});
  ui::place(cboState, 900, 2220, 1500, 300);
  chkBirthDay0 = new QCheckBox(QStringLiteral("客户生日报警：提前"), tab0);
  ui::place(chkBirthDay0, 60, 2640, 2000, 300);
  txtBirthDay0 = edit(tab0, "txtBirthDay0", 2100, 2610, 500);
  txtBirthDay0->setMaxLength(3);
  txtBirthDay0->setText(QStringLiteral("5"));
  lbl(tab0, QStringLiteral("天"), 2660, 2670, 300);
  SSTab1->addTab(tab0, QStringLiteral("查询条件"));

  // Tab 1: the settings.
  auto* tab1 = new QWidget;
  lbl(tab1, QStringLiteral("报警查询设置："), 60, 60, 2000);
  const char* types[] = {"任务报警", "客户拜访", "日程安排"};
  for (int i = 0; i < 3; ++i) {
    chkType[size_t(i)] = new QCheckBox(QString::fromUtf8(types[i]), tab1);
    chkType[size_t(i)]->setChecked(true);
  }
  chkEvent = new QCheckBox(QStringLiteral("事件管理"), tab1);
  chkBirthDay = new QCheckBox(QStringLiteral("客户生日报警"), tab1);
  chkStartup = new QCheckBox(QStringLiteral("自启动报警器"), tab1);
  lbl(tab1, QStringLiteral("报警查询条件限定："), 60, 1260, 2000);
  chkJbr = new QCheckBox(QStringLiteral("限[经办人]个人记录查询"), tab1);
  ui::place(chkJbr, 240, 1530, 2800, 300);
  lbl(tab1, QStringLiteral("排列方式："), 60, 1920, 1000);
  cboOrder = new QComboBox(tab1);
  cboOrder->addItems({QStringLiteral("按[日期]顺序"), QStringLiteral("按[主题]顺序"),
                      QStringLiteral("按[客户/日期]顺序")});
  ui::place(cboOrder, 1100, 1860, 2200, 300);
  lbl(tab1, QStringLiteral("[经办人]数据来源："), 60, 2220, 1800);
  optJbr[0] = new QRadioButton(QStringLiteral("系统操作员"), tab1);
  optJbr[1] = new QRadioButton(QStringLiteral("人事系统-职员"), tab1);
  cmdItemSet = new QPushButton(QStringLiteral("项目设置"), tab1);
  cmdPrintDesign = new QPushButton(QStringLiteral("打印设计"), tab1);
  ui::place(cmdItemSet, 240, 2790, 1200, 360);
  ui::place(cmdPrintDesign, 1560, 2790, 1200, 360);
  SSTab1->addTab(tab1, QStringLiteral("报警设置"));
  // The narrow tab holds no row of the three wider boxes: they stand as wide as their
  // captions draw in the window's font (known once the tab is on the window), in the
  // columns of the type boxes, and the two sources get a row below their caption.
  const auto widthOf = [](const QWidget* w) { return ui::pxToTwips(w->sizeHint().width()); };
  int left = 120;
  for (int i = 0; i < 3; ++i) {
    ui::place(chkType[size_t(i)], left, 330, widthOf(chkType[size_t(i)]), 300);
    if (i < 2) ui::place(i == 0 ? chkEvent : chkBirthDay, left, 630, widthOf(i == 0 ? chkEvent : chkBirthDay), 300);
    left += widthOf(chkType[size_t(i)]) + 90;
  }
  ui::place(chkStartup, 120, 930, widthOf(chkStartup), 300);
  ui::place(optJbr[0], 240, 2490, widthOf(optJbr[0]), 300);
  ui::place(optJbr[1], 240 + widthOf(optJbr[0]) + 150, 2490, widthOf(optJbr[1]), 300);

  // Tab 2: the customer.
  auto* tab2 = new QWidget;
  lbl(tab2, QStringLiteral("客户查找:"), 60, 120, 900);
  txtCompSeek = edit(tab2, "txtCompSeek", 960, 60, 1800);
  lblCompNote = lbl(tab2, QStringLiteral("(编号/单位)"), 2820, 120, 1700);
  lbl(tab2, QStringLiteral("单位:"), 60, 480, 900);
  cboComp2 = new QComboBox(tab2);
  cboComp2->setObjectName(QStringLiteral("cboComp2"));
  cboComp2->installEventFilter(this);
  ui::place(cboComp2, 960, 420, 3000, 300);
  lbl(tab2, QStringLiteral("地址:"), 60, 840, 900);
  txtAddress = edit(tab2, "txtAddress", 960, 780, 3000);
  txtAddress->setReadOnly(true);
  const char* contacts[] = {"公司电话", "家庭电话", "手机", "传真", "公司邮件", "私人邮件", "公司网址", "个人网址"};
  for (int i = 0; i < 8; ++i) {
    const int row = i < 4 ? i : 2 + (i % 2);
    cmdContact[size_t(i)] = new QPushButton(QString::fromUtf8(contacts[i]), tab2);
    txtContact[size_t(i)] = edit(tab2, "txtContact", 960, 1140 + row * 360, 3000);
    txtContact[size_t(i)]->setObjectName(QStringLiteral("txtContact%1").arg(i));
    ui::place(cmdContact[size_t(i)], 60, 1140 + row * 360, 880, 300);
    if (i >= 4) {
      cmdContact[size_t(i)]->hide();
      txtContact[size_t(i)]->hide();
    }
  }
  lbl(tab2, QStringLiteral("联系人:"), 60, 2640, 900);
  txtName2 = edit(tab2, "txtName2", 960, 2580, 1600);
  lbl(tab2, QStringLiteral("(客户方)"), 2600, 2640, 900);
  lbl(tab2, QStringLiteral("联系方式:"), 60, 3000, 900);
  cboWay = new QComboBox(tab2);
  cboWay->setEditable(true);
  cboWay->addItems({QStringLiteral("电话联系"), QStringLiteral("邮件联系"), QStringLiteral("网址查询")});
  ui::place(cboWay, 960, 2940, 1600, 300);
  SSTab1->addTab(tab2, QStringLiteral("客户联络"));

  // Entry pane.
  fraEntry = new QWidget(this);
  const char* captions[] = {"客户反馈:", "备注一:", "备注二:", "备注三:", "备注四:", "备注五:", "日  期:", "主  题:",
                            "内容:", "登录人:", "经办人:", "联系人:", "联系方式:", "状  态:", "任务类型:"};
  const char* tags[] = {"fOther0", "fOther1", "fOther2", "fOther3", "fOther4", "fOther5", "taskTime", "taskTitle",
                        "fContent", "fUser", "tDoneMan", "fGuest", "fWay", "tDone", "fType"};
  for (int i = 0; i < 15; ++i) {
    lblList2[size_t(i)] = new QLabel(QString::fromUtf8(captions[i]), this);
    lblList2[size_t(i)]->setProperty("Tag", QString::fromLatin1(tags[i]));
  }
  lblList2[7]->setParent(fraEntry);
  ui::place(lblList2[7], 60, 60, 800, 255);
  txtTitle2 = edit(fraEntry, "txtTitle2", 860, 0, 3500);
  lblList2[6]->setParent(fraEntry);
  DTPicker2 = new QDateEdit(fraEntry);
  DTPicker2->setCalendarPopup(true);
  DTPicker2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  txtTaskCon = new QPlainTextEdit(fraEntry);
  txtTaskCon->setObjectName(QStringLiteral("txtTaskCon"));
  lblList2[8]->setParent(fraEntry);
  lblList2[8]->hide();
  lblList2[13]->setParent(fraEntry);
  cboDone2 = new QComboBox(fraEntry);
  cboDone2->addItems({QStringLiteral("未完成"), QStringLiteral("已完成"), QStringLiteral("进展中...")});
  lblList2[9]->setParent(fraEntry);
  txtUser2 = edit(fraEntry, "txtUser2", 0, 0, 1200);
  txtUser2->setReadOnly(true);
  lblList2[10]->setParent(fraEntry);
  cboJbr2 = new QComboBox(fraEntry);
  cboJbr2->setEditable(true);

  // Notes pane.
  fraNotes = new QWidget(this);
  lblList2[14]->setParent(fraNotes);
  ui::place(lblList2[14], 60, 60, 900, 255);
  cboType2 = new QComboBox(fraNotes);
  ui::place(cboType2, 960, 0, 1800, 300);
  scrNotes = new QScrollArea(fraNotes);
  auto* notes = new QWidget;
  for (int i = 0; i < 6; ++i) {
    lblList2[size_t(i)]->setParent(notes);
    ui::place(lblList2[size_t(i)], 0, 60 + i * 380, 900, 255);
    txtOther[size_t(i)] = edit(notes, "txtOther", 900, i * 380, 1800);
    txtOther[size_t(i)]->setObjectName(QStringLiteral("txtOther%1").arg(i));
  }
  // The subject and the notes hold what their columns hold, however the text comes in.
  ui::ByteLimitRules limit;
  limit.pasteTooLong = [this] { warn(this, QStringLiteral("文本太小,无法容纳剪贴板数据.")); };
  limit.maxBytes = kEntryTitleBytes;
  ui::limitBytes(txtTitle2, limit);
  limit.maxBytes = kEntryNoteBytes;
  for (QLineEdit* e : txtOther) ui::limitBytes(e, limit);
  notes->setMinimumSize(ui::twipsToPx(2760), ui::twipsToPx(6 * 380 + 60));
  scrNotes->setWidget(notes);
  cmdSave = new QPushButton(QStringLiteral("计划新增"), fraNotes);
  cmdCancel = new QPushButton(QStringLiteral("退出>>"), fraNotes);
  for (int i : {11, 12}) lblList2[size_t(i)]->hide();
  mnuPopup = new QMenu(this);
  for (QPushButton* b : {cmdSeek, cmdPrint, cmdDone}) b->installEventFilter(this);

  connect(cmdSeek, &QPushButton::clicked, this, [this] { chkEvent_Click(); });
  connect(cmdAdd, &QPushButton::clicked, this, &frmTaskMain::cmdAdd_Click);
  connect(cmdChange, &QPushButton::clicked, this, &frmTaskMain::cmdChange_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmTaskMain::cmdDel_Click);
  connect(cmdDone, &QPushButton::clicked, this, &frmTaskMain::cmdDone_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmTaskMain::cmdPrint_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmTaskMain::cmdExit_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmTaskMain::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmTaskMain::cmdCancel_Click);
  connect(tvwTask, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvwTask_NodeClick(n); });
  connect(tvwTask, &QTreeWidget::customContextMenuRequested, this, &frmTaskMain::showNodeMenu);
  connect(chkEvent, &QCheckBox::clicked, this, &frmTaskMain::chkEvent_Click);
  for (QCheckBox* c : chkType)
    connect(c, &QCheckBox::clicked, this, [this] {
      if (SSTab1->currentIndex() == 1 && !loading_) chkEvent_Click();
    });
  connect(cboOrder, &QComboBox::activated, this, [this] { chkEvent_Click(); });
  connect(SSTab1, &QTabWidget::tabBarClicked, this, [this] {
    if (chkEvent->isChecked()) {
      chkEvent->setChecked(false);
      chkEvent_Click();
    }
  });
  connect(chkStartup, &QCheckBox::toggled, this, [](bool on) {
    settings::SaveSetting(kApp, kSection, QStringLiteral("Startup"), on ? QStringLiteral("1") : QStringLiteral("0"));
  });
  connect(chkBirthDay, &QCheckBox::clicked, this, [this](bool on) {
    int days = int(vb::Val(txtBirthDay0->text()));
    if (days == 0) days = 5;
    settings::SaveSetting(kApp, kSection, QStringLiteral("StartupBirthDay"), QString::number(on ? days : 0));
  });
  connect(chkBirthDay0, &QCheckBox::clicked, this, &frmTaskMain::chkBirthDay0_Click);
  connect(chkJbr, &QCheckBox::clicked, this, [this](bool on) {
    if (userName_ == zgName_ || TaskAlert == 1) return;
    txtJBR0->setText(on ? userName_ : QString());
    txtJBR0->setEnabled(!on);
  });
  for (int i = 0; i < 2; ++i)
    connect(optJbr[size_t(i)], &QRadioButton::clicked, this, [this, i] {
      settings::SaveSetting(kApp, QStringLiteral("zk2000"), QStringLiteral("JbrFrom"), QString::number(i));
      fillHandlerList(i);
    });
  // While either date is empty, the one changed returns to today.
  for (QDateEdit* d : std::initializer_list<QDateEdit*>{DTPicker0, DTPicker1})
    connect(d, &QDateEdit::editingFinished, this, [this, d] {
      if (DTPicker0->isNull() || DTPicker1->date() == DTPicker1->minimumDate()) d->setDate(vb::Today());
    });
  connect(cmdItemSet, &QPushButton::clicked, this, [this] {
    if (!gotoBrief(QStringLiteral("ttasklist"), QString(), 5).isEmpty()) loadFieldCaptions();
  });
  connect(cmdPrintDesign, &QPushButton::clicked, this, [this] { printTaskEntry(3); });
  connect(cboComp2, &QComboBox::currentIndexChanged, this, &frmTaskMain::cboComp2_Click);
  connect(cboWay, &QComboBox::currentIndexChanged, this, &frmTaskMain::cboWay_Click);
  connect(cboType2, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < 3) currentType = i;
  });
  for (int i = 0; i < 8; ++i)
    connect(cmdContact[size_t(i)], &QPushButton::clicked, this, [this, i] { openContact(i); });
  // Only an entry being added or changed holds typed work; the filters and settings are views.
  trackInput(false);
  ignoreInput(txtCompSeek);
}

frmTaskMain::~frmTaskMain() = default;

QString frmTaskMain::model() const { return TaskAlert == 9 ? QStringLiteral("mnuCardPlan") : QStringLiteral("mnuToolTask"); }

bool frmTaskMain::allowed(int operation) {
  if (checkPower(model(), operation, 0, myPower_) > 0) return true;
  warn(this, QStringLiteral("您无权进行操作 ！"));
  return false;
}

void frmTaskMain::Form_Load() {
  loading_ = true;
  const TaskState& s = state();
  userName_ = s.UserName;
  zgName_ = s.ZgName;
  myPower_ = s.myPower;
  alertType_ = s.AlertType;
  customerKey_ = s.myTaskID;
  shared::centerForm(*this);
  setEntryLocked(true);
  SSTab1->setTabEnabled(2, false);

  const bool startup = settings::GetSettingInt(kApp, kSection, QStringLiteral("Startup"), 1) == 1;
  // Ticking the box stores the value: a missing one (read as on) is stored as 1.
  chkStartup->setChecked(startup);
  const int birthDays = settings::GetSettingInt(kApp, kSection, QStringLiteral("StartupBirthDay"), 0);
  txtBirthDay0->setText(QString::number(birthDays > 0 ? birthDays : 5));
  chkBirthDay->setChecked(birthDays > 0);

  ensureConnection();
  SSTab1->setCurrentIndex(0);
  cboType2->clear();
  for (QCheckBox* c : chkType) cboType2->addItem(c->text());
  DTPicker1->setDate(vb::Today());
  DTPicker0->setNull();
  txtTitle0->clear();
  cboState->setCurrentIndex(0);

  Grid1->setMaxCols(5);
  Grid1->setMaxRows(0);
  const char* heads[] = {"编号", "姓名", "单位", "生日"};
  for (int c = 1; c <= 4; ++c) Grid1->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
  Grid1->setColHidden(5, true);

  const int source = settings::GetSettingInt(kApp, QStringLiteral("zk2000"), QStringLiteral("JbrFrom"), 0);
  if (source == 0 || source == 1) optJbr[size_t(source)]->setChecked(true);
  fillHandlerList(source == 1 ? 1 : 0);

  if (TaskAlert == 9) chkJbr->setChecked(checkPower(QStringLiteral("mnuCardLimited"), 0, 0, myPower_) < 1);
  else chkJbr->setChecked(settings::GetSettingInt(kApp, kSection, QStringLiteral("JbrName"), 0) == 1);
  jbrAtLoad_ = chkJbr->isChecked();
  if (userName_ != zgName_ && TaskAlert != 1 && chkJbr->isChecked()) {
    txtJBR0->setText(userName_);
    txtJBR0->setEnabled(false);
    advancedAllowed_ = false;
  }
  cboOrder->setCurrentIndex(0);
  setLanguageTexts();

  if (TaskAlert == 9) {
    baseCaption_ = QStringLiteral("[客户拜访]");
    if (alertType_ > 0)
      lblCompNote->setText(QStringLiteral("(") + QString::number(alertType_) + QStringLiteral("#") + getResText(45) +
                           QStringLiteral(")"));
    SSTab1->setTabVisible(1, false);
    chkType[0]->setChecked(false);
    chkType[1]->setChecked(true);
    chkType[2]->setChecked(false);
    currentType = 1;
    if (!s.myName.isEmpty()) txtComp->setText(s.myName);
    buildTaskTree(currentFilter());
    setWindowTitle(baseCaption_);
    if (checkPower(QStringLiteral("mnuCardPlan"), 1, 0, myPower_) > 0 && customerKey_ > 0 && nodeCount() < 2) {
      const int64_t key = customerKey_;
      beginNewEntry(1);
      showCustomer(key);
      if (cboComp2->count() > 0) cboComp2->setCurrentIndex(0);
    }
  } else {
    currentID = 0;
    chkEvent_Click();
    baseCaption_ = getResText(TaskAlert == 0 ? 106 : 105);
    setWindowTitle(baseCaption_);
    SSTab1->setTabVisible(1, TaskAlert == 1);
  }
  lblBirth->setText(QStringLiteral("（今天 ") + iso(vb::Today()) + QStringLiteral("）"));
  if (TaskAlert != 9 && chkBirthDay->isChecked()) {
    chkBirthDay0->setChecked(true);
    chkBirthDay0_Click();
  }
  loading_ = false;
}

void frmTaskMain::Form_Unload(int&) {
  if (askWindow_) askWindow_->unload();
  // Closed, it is no longer the manager a later call brings forward.
  if (openWindow() == this) openWindow().clear();
  closeConnection();
  state().printVars.clear();
}

void frmTaskMain::cmdExit_Click() {
  if (!confirmDropInput()) return;
  if (TaskAlert == 1 && chkJbr->isChecked() != jbrAtLoad_)
    settings::SaveSetting(kApp, kSection, QStringLiteral("JbrName"), chkJbr->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  unload();
}

void frmTaskMain::changeEvent(QEvent* event) {
  ui::Form::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (TaskAlert == 9 && customerKey_ > 0 && editAction != 0) {
    titleFromCustomer();
    if (txtTitle2->isEnabled()) txtTitle2->setFocus();
  }
}

void frmTaskMain::loadFieldCaptions() {
  if (!ensureConnection()) return;
  const QString lang = QString::number(state().Language);
  try {
    db::Recordset rs = state().conn->open(QStringLiteral("select FieldName,FieldName_") + lang +
                                          QStringLiteral(" AS cap from rptListDetail Where fTable='ttasklist' And "
                                                         "FieldType>-1 Order by fieldID"));
    for (; !rs.EOF_(); rs.MoveNext())
      for (QLabel* l : lblList2)
        if (l->property("Tag").toString().compare(rs["FieldName"].toString(), Qt::CaseInsensitive) == 0) {
          l->setText(rs["cap"].toString() + QStringLiteral(":"));
          break;
        }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: loadFieldCaptions: %s\n", e.what());
  }
  lblDate0->setText(lblList2[6]->text());
  lblTitle0->setText(lblList2[7]->text());
  lblContent0->setText(lblList2[8]->text());
  lblUser0->setText(lblList2[9]->text());
  lblJBR0->setText(lblList2[10]->text());
  lblName0->setText(lblList2[11]->text());
  lblDone0->setText(lblList2[13]->text());
}

void frmTaskMain::setLanguageTexts() {
  cmdExit->setText(getResText(22) + QStringLiteral(">>"));
  chkEvent->setText(getResText(6) + getResText(44));
  chkStartup->setText(getResText(134));
  loadFieldCaptions();
}

void frmTaskMain::showButtonMenu(QPushButton* button) {
  mnuPopup->clear();
  if (button == cmdSeek) {
    mnuPopup->addAction(QStringLiteral("查询"), this, [this] { chkEvent_Click(); });
    QAction* adv = mnuPopup->addAction(QStringLiteral("高级查询"), this, &frmTaskMain::advancedQuery);
    adv->setEnabled(advancedAllowed_);
  } else if (button == cmdPrint) {
    mnuPopup->addAction(QStringLiteral("打印"), this, &frmTaskMain::cmdPrint_Click);
    QAction* list = mnuPopup->addAction(getResText(19) + getResText(27), this, &frmTaskMain::openListPrint);
    list->setEnabled(!(TaskAlert == 9 && alertType_ > 0));
  } else {
    const QChar st = imageOf(tvwTask->currentItem()).isEmpty() ? QLatin1Char('1') : imageOf(tvwTask->currentItem()).back();
    QAction* done = mnuPopup->addAction(QStringLiteral("完成"), this, [this] { if (allowed(4)) setEntryDone(0); });
    QAction* going = mnuPopup->addAction(QStringLiteral("进展中..."), this, [this] { if (allowed(4)) setEntryDone(1); });
    done->setEnabled(st == QLatin1Char('2') || st == QLatin1Char('3'));
    going->setEnabled(st == QLatin1Char('2'));
  }
  mnuPopup->popup(button->mapToGlobal(QPoint(0, button->height())));
}

bool frmTaskMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == cmdDone && !allowed(4)) return true;
    if (button == cmdSeek || button == cmdPrint || button == cmdDone) {
      showButtonMenu(button);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == txtCompSeek && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      txtCompSeek_Search();
      return true;
    }
    if (watched == cboComp2 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      txtTitle2->setFocus();
      return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == tvwTask && enter) {
      if (SSTab1->currentIndex() == 2 && currentType == 1 && editAction != 0 && cboComp2->isVisible())
        cboComp2->setFocus();
      else if (txtTitle2->isVisible() && txtTitle2->isEnabled())
        txtTitle2->setFocus();
      return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool filterBox = box && box->parentWidget() == SSTab1->widget(0);
    if (filterBox && (key == Qt::Key_Up || key == Qt::Key_Down)) {
      if (key == Qt::Key_Down) focusNextChild();
      else focusPreviousChild();
      return true;
    }
    if (enter) {
      focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::FocusIn && watched->objectName().startsWith(QLatin1String("txtOther"))) {
    scrNotes->ensureWidgetVisible(static_cast<QWidget*>(watched));  // a note out of sight scrolls in
  } else if (event->type() == QEvent::FocusOut && watched == cboComp2) {
    titleFromCustomer();
  } else if (event->type() == QEvent::FocusOut) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool filterBox = box && box->parentWidget() == SSTab1->widget(0);
    if (filterBox && box != txtBirthDay0 && box->text().contains(QLatin1Char('\''))) {
      ui::MsgBox(getResText(183), ui::vbExclamation, state().appTitle);
      QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
    } else if (box == txtBirthDay0) {
      bool ok = false;
      const double v = box->text().trimmed().toDouble(&ok);
      box->setText(QString::number(!ok || v < 0 ? 5 : int(std::nearbyint(v))));
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmTaskMain::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  if (isMinimized()) return;
  if (!isMaximized() && (widthTw() < 9720 || heightTw() < 6900) && isVisible()) {
    setSizeTw(9720, 6900);
    shared::centerForm(*this);
    return;
  }
  layoutPanes();
}

void frmTaskMain::layoutPanes() {
  const int w = widthTw(), h = heightTw();
  const int barTop = 0, barH = 420, treeTop = barH + 30;
  place(lblBirth, 60, 90, 3600, 255);
  int right = w - 70;
  for (QPushButton* b : {cmdExit, cmdPrint, cmdDone, cmdDel, cmdChange, cmdAdd, cmdSeek}) {
    place(b, right - 900, 30, 900, 360);
    right -= 930;
  }
  int treeH = 3960;
  int paneH;
  const int room = h - treeTop - treeH;
  if (room > 2760) {
    paneH = room - barTop - 50;
  } else {
    paneH = 2760 - barTop;
    treeH = std::max(600, h - treeTop - paneH - barTop - 50);
  }
  const int notesW = 4200;
  const int notesL = w - notesW;
  place(fraNotes, notesL, h - paneH, notesW, paneH);
  place(fraEntry, 0, h - paneH, notesL, paneH);
  place(tvwTask, 0, treeTop, notesL, treeH);
  place(SSTab1, notesL, treeTop, notesW, treeH - 15);
  if (Grid1->isVisible()) Grid1->setGeometry(tvwTask->geometry());
  // Entry pane.
  const int ew = notesL;
  const int boxH = 300;
  const int dateW = 1300, dateL = ew - 40 - dateW, labelL = dateL - 40 - 700;
  ui::place(DTPicker2, dateL, 0, dateW, boxH);
  ui::place(lblList2[6], labelL, 60, 700, 255);
  ui::place(txtTitle2, 860, 0, std::max(600, labelL - 60 - 860), boxH);
  const int conTop = 360;
  const int conH = std::max(300, paneH - conTop - boxH - 50 - 40);
  ui::place(txtTaskCon, 60, conTop, ew - 60 - 40, conH);
  const int rowTop = conTop + conH + 20;
  ui::place(lblList2[13], 60, rowTop + 45, 700, 255);
  ui::place(cboDone2, 760, rowTop, 1040, boxH);
  ui::place(lblList2[9], 1860, rowTop + 45, 600, 255);
  ui::place(txtUser2, 2460, rowTop, std::max(300, labelL - 40 - 2460), boxH);
  ui::place(lblList2[10], labelL, rowTop + 45, 700, 255);
  ui::place(cboJbr2, dateL, rowTop, dateW, boxH);
  // Notes pane.
  ui::place(scrNotes, 60, 360, notesW - 120, conH);
  ui::place(cmdSave, notesW - 2480, paneH - 20 - 360, 1150, 360);
  ui::place(cmdCancel, notesW - 1270, paneH - 20 - 360, 1150, 360);
}

void openTaskManager(int16_t runMode, int16_t showMode) {
  QPointer<frmTaskMain>& open = openWindow();
  if (open) {
    if (runMode == 0) {
      open->chkEvent_Click();
      if (open->nodeCount() <= 3) open->unload();
      return;
    }
    if (open->isMinimized()) open->showNormal();
    open->raise();
    open->activateWindow();
    return;
  }
  auto* f = new frmTaskMain;
  f->setTaskAlert(runMode);
  f->ensureLoaded();
  if (runMode == 0 && f->nodeCount() <= 3) {
    f->unload();
    delete f;
    return;
  }
  open = f;
  if (showMode == 1) {
    ui::showModal(*f);
    delete f;
  } else {
    ui::showModeless(f, true);
    if (runMode == 9 && f->isMinimized()) f->showNormal();
  }
}

}  // namespace zk_Task
