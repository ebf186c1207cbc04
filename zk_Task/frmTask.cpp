#include "zk_Task/frmTask.h"
#include "db/Error.h"

#include "db/Probes.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmAsk.h"
#include "zk_Task/frmTaskSet.h"
#include "zk_Task/mdlTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zk_Task {

namespace {

QPointer<frmTaskMain>& openWindow() {
  static QPointer<frmTaskMain> w;
  return w;
}

const QString kApp = QStringLiteral("Belmoth");
const QString kSection = QStringLiteral("zkTask");
constexpr int kNoteBytes = 50;
const char* const kLetters = "ABC";
const char* const kEmptyImages[] = {"guest1", "guest1", "diary1"};
const QString kUnknown = QStringLiteral("[未知项目]");
// The width of a company name in the customer pick list, before the card key.
constexpr int kCompWidth = 80;

QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The small pictures of the tree, by image name: groups, then open, in progress and done
// entries, and events.
QIcon nodeIcon(const QString& image) {
  static QHash<QString, QIcon> cache;
  auto it = cache.find(image);
  if (it != cache.end()) return *it;
  QColor color(0x40, 0x70, 0xc0);
  if (image.endsWith(QLatin1Char('2'))) color = QColor(0xd0, 0x40, 0x30);
  else if (image.endsWith(QLatin1Char('3'))) color = QColor(0xe0, 0xa0, 0x20);
  else if (image.endsWith(QLatin1Char('4'))) color = QColor(0x30, 0x90, 0x40);
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(color.darker(130));
  p.setBrush(color);
  if (image.endsWith(QLatin1Char('1'))) p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 2, 2);
  else if (image.startsWith(QLatin1String("event"))) p.drawRect(QRectF(3.5, 3.5, 9, 9));
  else p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
  p.end();
  return *cache.insert(image, QIcon(pm));
}

QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text,
                         const QString& image) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, text);
  item->setData(0, Qt::UserRole, key);
  item->setData(0, Qt::UserRole + 1, image);
  item->setIcon(0, nodeIcon(image));
  return item;
}

QString keyOf(const QTreeWidgetItem* n) { return n ? n->data(0, Qt::UserRole).toString() : QString(); }
QString imageOf(const QTreeWidgetItem* n) { return n ? n->data(0, Qt::UserRole + 1).toString() : QString(); }

int typeOfKey(const QString& key) {
  switch (key.isEmpty() ? 'A' : key.at(0).toLatin1()) {
    case 'B': return 1;
    case 'C': return 2;
    case 'E': return 3;
    default: return 0;
  }
}

void warn(QWidget* w, const QString& text) { ui::MsgBox(text, ui::vbExclamation, w->windowTitle()); }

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
}

frmTaskMain::~frmTaskMain() = default;

int frmTaskMain::nodeCount() const {
  int n = 0;
  QTreeWidgetItemIterator it(tvwTask);
  for (; *it; ++it) ++n;
  return n;
}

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

void frmTaskMain::fillHandlerList(int source) {
  const QString keep = cboJbr2->currentText();
  cboJbr2->clear();
  if (!ensureConnection()) return;
  db::Connection& conn = *state().conn;
  try {
    const bool personnel = source == 1 && db::getTableCount(conn, QStringLiteral("tRsBasic"), QStringLiteral("1=2")) >= 0;
    db::Recordset rs = conn.open(personnel ? QStringLiteral("select fName,fCode from tRsBasic Order By ") + conn.dialect().pinyin(QStringLiteral("fName"))
                                           : QStringLiteral("select employee from Employees Order By ") + conn.dialect().pinyin(QStringLiteral("employee")));
    for (; !rs.EOF_(); rs.MoveNext()) cboJbr2->addItem(rs[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: fillHandlerList: %s\n", e.what());
  }
  cboJbr2->setEditText(keep);
}

FilterInput frmTaskMain::filterInput() const {
  FilterInput in;
  for (int i = 0; i < 3; ++i) in.types[size_t(i)] = chkType[size_t(i)]->isChecked();
  if (!DTPicker0->isNull()) in.from = DTPicker0->date();
  in.to = DTPicker1->date();
  in.title = txtTitle0->text();
  in.content = txtContent0->text();
  in.handler = txtJBR0->text();
  in.user = txtUser0->text();
  in.guest = txtName0->text();
  in.company = txtComp->text();
  in.state = cboState->currentIndex();
  return in;
}

TaskFilter frmTaskMain::currentFilter() const {
  const db::Engine engine = state().conn ? state().conn->engine() : db::Engine::SQLite;
  return getTaskFilter(filterInput(), db::Dialect(engine));
}

void frmTaskMain::buildTaskTree(const TaskFilter& filter) {
  tvwTask->clear();
  if (!ensureConnection()) return;
  std::array<bool, 3> hasGroup{false, false, false};
  try {
    db::Recordset rs = openTaskRows(*state().conn, filter, cboOrder->currentIndex());
    int group = 0;
    int currentGroupType = -1;
    QTreeWidgetItem* groupNode = nullptr;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QString key = QStringLiteral("Z") + rs["fID"].toString();
      const int type = int(rs["fType"].toLong());
      const int done = int(rs["tDone"].toLong());
      if (type < 0 || type > 2 || done < 0 || done > 2) {
        addNode(tvwTask, nullptr, key, kUnknown, QStringLiteral("task2"));
        continue;
      }
      const QString prefix = QStringLiteral("(") + (rs["taskTime"].isNull() ? QString() : iso(rs["taskTime"].toDate())) +
                             QStringLiteral(")\t");
      if (type != currentGroupType) {
        ++group;
        currentGroupType = type;
        hasGroup[size_t(type)] = true;
        groupNode = addNode(tvwTask, nullptr, QLatin1Char(kLetters[type]) + QString::number(group),
                            chkType[size_t(type)]->text(), QStringLiteral("task1"));
        groupNode->setExpanded(true);
      }
      static const char* images[] = {"task2", "task4", "task3"};
      addNode(tvwTask, groupNode, key, prefix + rs["taskTitle"].toString(), QLatin1String(images[done]));
    }
    for (int t = 0; t < 3; ++t)
      if (chkType[size_t(t)]->isChecked() && !hasGroup[size_t(t)])
        addNode(tvwTask, nullptr, QLatin1Char(kLetters[t]) + QString::number(++group), chkType[size_t(t)]->text(),
                QLatin1String(t == 0 ? "task1" : kEmptyImages[t]));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: buildTaskTree: %s\n", e.what());
  }
  currentID = 0;
  clearEntry();
  if (tvwTask->topLevelItemCount() > 0) tvwTask->setCurrentItem(tvwTask->topLevelItem(0));
}

void frmTaskMain::buildEventTree() {
  tvwTask->clear();
  QTreeWidgetItem* root = addNode(tvwTask, nullptr, QStringLiteral("E0"), chkEvent->text(), QStringLiteral("event1"));
  root->setExpanded(true);
  if (ensureConnection()) {
    try {
      for (db::Recordset rs = openEventRows(*state().conn); !rs.EOF_(); rs.MoveNext())
        addNode(tvwTask, root, QStringLiteral("Z") + rs["fID"].toString(), rs["taskTitle"].toString(),
                QStringLiteral("event4"));
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: buildEventTree: %s\n", e.what());
    }
  }
  currentID = 0;
  clearEntry();
  tvwTask->setCurrentItem(root);
}

void frmTaskMain::chkEvent_Click() {
  if (chkEvent->isChecked()) {
    buildEventTree();
    currentType = 3;
    fraNotes->hide();
  } else {
    // A from-date still being typed is taken, or refused with the date message.
    if (!DTPicker0->commit()) return;
    buildTaskTree(currentFilter());
    currentType = 0;
    fraNotes->show();
  }
  for (QCheckBox* c : chkType) c->setEnabled(!chkEvent->isChecked());
  cmdDone->setEnabled(false);
  cmdPrint->setEnabled(false);
}

void frmTaskMain::loadBirthdayList(int days) {
  Grid1->setMaxRows(0);
  if (!ensureConnection()) return;
  std::vector<BirthdayRow> rows;
  try {
    rows = loadBirthdays(*state().conn, vb::Today(), days);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: loadBirthdayList: %s\n", e.what());
  }
  Grid1->setMaxRows(int(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = int(i) + 1;
    Grid1->SetText(1, r, rows[i].code);
    Grid1->SetText(2, r, rows[i].name);
    Grid1->SetText(3, r, rows[i].company);
    Grid1->SetText(4, r, iso(rows[i].birthday));
    Grid1->SetText(5, r, QString::number(rows[i].key));
  }
}

void frmTaskMain::chkBirthDay0_Click() {
  const QString today = iso(vb::Today());
  if (chkBirthDay0->isChecked()) {
    loadBirthdayList(int(vb::Val(txtBirthDay0->text())));
    if (Grid1->MaxRows() == 0) {
      if (isVisible())
        ui::MsgBox(QStringLiteral("今天未有[客户生日报警] （提前") + txtBirthDay0->text() + QStringLiteral("天）！"),
                   ui::vbInformation, today);
      chkBirthDay0->setChecked(false);
    } else {
      Grid1->setGeometry(tvwTask->geometry());
      Grid1->show();
      Grid1->raise();
      lblBirth->setText(QStringLiteral("客户生日报警 （今天 ") + today + QStringLiteral("）"));
    }
  }
  if (!chkBirthDay0->isChecked()) {
    Grid1->hide();
    lblBirth->setText(QStringLiteral("（今天 ") + today + QStringLiteral("）"));
  }
  const bool on = chkBirthDay0->isChecked();
  for (QPushButton* b : {cmdSeek, cmdAdd, cmdChange, cmdDel, cmdDone}) b->setVisible(!on);
}

void frmTaskMain::tvwTask_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const QString key = keyOf(node);
  if (key.startsWith(QLatin1Char('Z'))) {
    currentID = int32_t(vb::Val(key.mid(1)));
    if (currentID == 0) return;
    currentType = typeOfKey(keyOf(node->parent()));
    showCurrentEntry();
    lastEntryKey_ = key;
  } else {
    currentType = typeOfKey(key);
    cboType2->setVisible(currentType < 3);
    cboDone2->setVisible(currentType < 3);
    lblList2[13]->setVisible(currentType < 3);
    currentID = 0;
    clearEntry();
  }
  const QChar last = imageOf(node).isEmpty() ? QLatin1Char('1') : imageOf(node).back();
  cmdPrint->setEnabled(last != QLatin1Char('1'));
  cmdDone->setEnabled(last == QLatin1Char('2') || last == QLatin1Char('3'));
}

void frmTaskMain::showCurrentEntry() {
  cboType2->setVisible(currentType < 3);
  cboDone2->setVisible(currentType < 3);
  lblList2[13]->setVisible(currentType < 3);
  if (currentType == 3) return showEventDetail();
  SSTab1->setCurrentIndex(currentType == 1 ? 2 : 0);
  showEntryDetail();
}

void frmTaskMain::showEntryDetail() {
  if (!ensureConnection()) return;
  try {
    db::Recordset rs = state().conn->open(QStringLiteral("select * from tTaskList where fID=?"), {currentID});
    if (rs.EOF_()) {
      currentID = 0;
      clearEntry();
      return;
    }
    customerKey_ = rs["TaskID"].toLong();
    state().myTaskID = int32_t(customerKey_);
    cboWay->setEditText(rs["fWay"].toString());
    const int way = cboWay->findText(rs["fWay"].toString());
    if (way >= 0) cboWay->setCurrentIndex(way);
    txtTitle2->setText(rs["taskTitle"].toString());
    cboJbr2->setEditText(rs["tDoneMan"].toString());
    DTPicker2->setDate(rs["taskTime"].toDate());
    txtTaskCon->setPlainText(rs["fContent"].toString());
    for (int i = 0; i < 6; ++i) txtOther[size_t(i)]->setText(rs[QStringLiteral("fOther%1").arg(i)].toString());
    const int done = int(rs["tDone"].toLong());
    cboDone2->setCurrentIndex(done);
    if (editAction == 0) cmdDone->setEnabled(done != 1);
    txtUser2->setText(rs["fUser"].toString());
    const int type = int(rs["fType"].toLong());
    cboType2->setCurrentIndex(type);
    currentType = type;
    SSTab1->setCurrentIndex(type == 1 ? 2 : 0);
    const QString guest = rs["fGuest"].toString();
    if (type == 1) {
      if (customerKey_ < 1) {
        warn(this, QStringLiteral("该客户资料不存在！"));
        cboComp2->setCurrentIndex(-1);
      } else if (fillCustomerList(QStringLiteral("fid=?"), {customerKey_}) == 0) {
        warn(this, QStringLiteral("该客户资料已不存在！"));
      }
    }
    txtName2->setText(guest);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: showEntryDetail: %s\n", e.what());
  }
}

void frmTaskMain::showEventDetail() {
  if (!ensureConnection()) return;
  try {
    db::Recordset rs = state().conn->open(
        QStringLiteral("select taskTitle,Content,DoneMan,SetMan from tTaskSet where taskID=?"), {currentID});
    if (rs.EOF_()) {
      currentID = 0;
      clearEntry();
      return;
    }
    txtTaskCon->setPlainText(rs["Content"].toString());
    txtTitle2->setText(rs["taskTitle"].toString());
    cboJbr2->setEditText(rs["DoneMan"].toString());
    txtUser2->setText(rs["SetMan"].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: showEventDetail: %s\n", e.what());
  }
}

void frmTaskMain::clearEntry() {
  txtTitle2->clear();
  cboJbr2->setEditText(QString());
  DTPicker2->setDate(vb::Today());
  txtTaskCon->clear();
  for (QLineEdit* e : txtOther) e->clear();
  cboDone2->setCurrentIndex(0);
  cboWay->setCurrentIndex(0);
  if (currentType < 3) cboType2->setCurrentIndex(currentType);
  clearCustomer();
  txtUser2->setText(userName_);
}

void frmTaskMain::beginNewEntry(int type) {
  editAction = 1;
  editType = type;
  showCurrentEntry();
  currentType = type;  // the panes open for the type being added, the customer tab for a visit
  setEntryLocked(false);
  cboType2->setCurrentIndex(type);
  currentType = type;
  currentID = 0;
  if (cboComp2->count() == 1) cboComp2->setCurrentIndex(0);
  if (cboComp2->currentIndex() < 0) {
    clearEntry();
  } else {
    DTPicker2->setDate(vb::Today());
    cboDone2->setCurrentIndex(0);
    txtUser2->setText(userName_);
    cboJbr2->setEditText(QString());
    txtTaskCon->clear();
    for (QLineEdit* e : txtOther) e->clear();
  }
  static const char* names[] = {"任务", "拜访", "日程"};
  cmdSave->setText(QString::fromUtf8(names[type]) + QStringLiteral("新增"));
  SSTab1->setEnabled(type == 1);
}

void frmTaskMain::beginChange() {
  if (currentType == 1 && currentID == 0) return;
  editAction = 2;
  editType = currentType;
  setEntryLocked(false);
  static const char* names[] = {"任务", "拜访", "日程"};
  cmdSave->setText(QString::fromUtf8(names[currentType]) + QStringLiteral("修改"));
  SSTab1->setEnabled(currentType == 1);
}

bool frmTaskMain::saveEntry() {
  // A date still being typed is taken first; one that is no date stops the save.
  if (!ui::commitTypedBoxes(fraEntry)) return false;
  if (cboType2->currentIndex() == 1 && customerKey_ == 0) {
    warn(this, QStringLiteral("请输入客户资料！"));
    txtCompSeek->setFocus();
    return false;
  }
  if (!ensureConnection()) return false;
  db::Connection& conn = *state().conn;
  txtUser2->setText(userName_);
  const QString typed = txtTitle2->text();
  EntryValues v;
  v.type = cboType2->currentIndex();
  v.way = cboWay->currentText();
  v.customer = int32_t(customerKey_);
  v.guest = txtName2->text();
  v.title = typed;
  v.handler = cboJbr2->currentText();
  v.date = DTPicker2->date();
  v.content = txtTaskCon->toPlainText();
  for (int i = 0; i < 6; ++i) v.notes[size_t(i)] = txtOther[size_t(i)]->text();
  v.user = userName_;
  v.done = cboDone2->currentIndex();
  try {
    // A change with no entry shown finds no row, as a change of a deleted one.
    if (!saveTaskEntry(conn, v, editAction == 1 ? 0 : (currentID == 0 ? -1 : currentID))) {
      warn(this, QStringLiteral("原记录未有存在，操作取消！"));
      return false;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: saveEntry: %s\n", e.what());
    warn(this, db::userText(e));
    return false;
  }
  static const char* words[] = {"", "新增", "修改", "删除"};
  ui::MsgBox(QStringLiteral("[") + typed + QStringLiteral("]: ") + QString::fromUtf8(words[editAction & 3]) +
                 QStringLiteral("完毕 ！"),
             ui::vbOKOnly, windowTitle());
  return true;
}

void frmTaskMain::cmdSave_Click() {
  if (!saveEntry()) return;
  cmdCancel_Click();
  chkEvent_Click();
}

void frmTaskMain::cmdCancel_Click() {
  editAction = 0;
  SSTab1->setEnabled(true);
  setEntryLocked(true);
  SSTab1->setCurrentIndex(0);
  if (QTreeWidgetItem* n = tvwTask->currentItem()) tvwTask_NodeClick(n);
}

QTreeWidgetItem* frmTaskMain::lastEntryNode() const {
  QTreeWidgetItemIterator it(tvwTask);
  for (; *it; ++it)
    if (keyOf(*it) == lastEntryKey_) return *it;
  return nullptr;
}

void frmTaskMain::setNodeState(QTreeWidgetItem* node, char st) {
  if (!node) return;
  QString image = imageOf(node);
  if (image.isEmpty()) return;
  image.back() = QLatin1Char(st);
  node->setData(0, Qt::UserRole + 1, image);
  node->setIcon(0, nodeIcon(image));
}

void frmTaskMain::deleteEntry(int kind) {
  if (currentID == 0) return;
  const QString title = txtTitle2->text();
  const QString question =
      kind == 4 ? getResText(113) + chkEvent->text() + QStringLiteral(": [") + title + QStringLiteral("]\r") +
                      getResText(114)
                : QStringLiteral("[") + title + QStringLiteral("]: ") + getResText(113) + QStringLiteral(" ?");
  if (ui::MsgBox(question, ui::vbOKCancel + ui::vbExclamation, windowTitle()) != ui::vbOK) return;
  if (kind == 4) {
    if (!deleteEvent(currentID)) return;
  } else {
    if (!ensureConnection()) return;
    try {
      state().conn->execute(QStringLiteral("Delete from tTaskList where fID =?"), {currentID});
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: deleteEntry: %s\n", e.what());
      return;
    }
  }
  if (QTreeWidgetItem* n = tvwTask->currentItem(); n && keyOf(n).startsWith(QLatin1Char('Z'))) delete n;
  if (tvwTask->topLevelItemCount() == 0) {
    currentID = 0;
    clearEntry();
  } else if (QTreeWidgetItem* now = tvwTask->currentItem()) {
    tvwTask_NodeClick(now);
  }
}

void frmTaskMain::setEntryDone(int how) {
  const int st = how == 0 ? 1 : 2;
  if (cboDone2->currentIndex() == st) return;
  const QString title = txtTitle2->text();
  const QString question = how == 0 ? getResText(129) + QStringLiteral(" [") + title + QStringLiteral("] ?")
                                    : QStringLiteral("进展中: [") + title + QStringLiteral("] ?");
  if (ui::MsgBox(question, ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) return;
  if (markTaskDone(currentID, int16_t(st), userName_) == 0) return;
  cboDone2->setCurrentIndex(st);
  if (editAction == 0) cmdDone->setEnabled(st == 2);
  setNodeState(lastEntryNode(), st == 1 ? '4' : '3');
}

void frmTaskMain::cmdAdd_Click() {
  if (!allowed(1)) return;
  if (currentType == 3) {
    frmTaskSet* f = new frmTaskSet;
    f->setTaskID(0);
    if (state().showStyle == 1) {
      ui::showModal(*f);
      delete f;
    } else {
      ui::showModeless(f, true);
    }
    return;
  }
  beginNewEntry(currentType);
}

void frmTaskMain::cmdChange_Click() {
  if (!allowed(2)) return;
  if (currentType == 3) {
    if (currentID == 0) return;
    frmTaskSet* f = new frmTaskSet;
    f->setTaskID(int16_t(currentID));
    if (state().showStyle == 1) {
      ui::showModal(*f);
      delete f;
    } else {
      ui::showModeless(f, true);
    }
    return;
  }
  beginChange();
}

void frmTaskMain::cmdDel_Click() {
  if (!allowed(3)) return;
  deleteEntry(currentType == 3 ? 4 : currentType);
}

void frmTaskMain::cmdDone_Click() {
  if (!allowed(4)) return;
  setEntryDone(0);
}

void frmTaskMain::generateEvent() {
  if (currentID == 0) return;
  makeOccurrences(QString::number(currentID));
  setNodeState(lastEntryNode(), '4');
}

void frmTaskMain::advancedQuery() {
  const QString cond = gotoBrief(QStringLiteral("tTaskList"), QString(), 3);
  if (cond.isEmpty()) return;
  TaskFilter f;
  f.where = TaskAlert == 9 ? QStringLiteral("a.fType=1") : QStringLiteral("1=1");
  f.seek = cond;
  buildTaskTree(f);
  fraNotes->show();
  cmdDone->setEnabled(false);
  cmdPrint->setEnabled(false);
}

void frmTaskMain::cmdPrint_Click() {
  if (Grid1->isVisible()) {
    QStringList& vars = state().printVars;
    vars.clear();
    vars << QStringLiteral("报警天数") << txtBirthDay0->text() + QStringLiteral("天");
    printGrid(Grid1, Grid1->MaxRows(), QStringLiteral("客户生日报警"), QString());
    return;
  }
  printTaskEntry(userName_ == zgName_ ? 3 : 1);
}

void frmTaskMain::cmdExit_Click() {
  if (TaskAlert == 1 && chkJbr->isChecked() != jbrAtLoad_)
    settings::SaveSetting(kApp, kSection, QStringLiteral("JbrName"), chkJbr->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  unload();
}

void frmTaskMain::showNodeMenu(const QPoint& at) {
  QTreeWidgetItem* node = tvwTask->currentItem();
  if (!node || !keyOf(node).startsWith(QLatin1Char('Z')) || !node->parent()) return;
  if (keyOf(node) != lastEntryKey_) tvwTask_NodeClick(node);  // the menu acts on the entry shown
  const int type = typeOfKey(keyOf(node->parent()));
  mnuPopup->clear();
  static const char* names[] = {"任务", "拜访", "日程", "事件"};
  const QString n = QString::fromUtf8(names[type]);
  mnuPopup->addAction(n + QStringLiteral("新增"), this, &frmTaskMain::cmdAdd_Click);
  mnuPopup->addAction(n + QStringLiteral("修改"), this, &frmTaskMain::cmdChange_Click);
  mnuPopup->addAction(n + QStringLiteral("删除"), this, &frmTaskMain::cmdDel_Click);
  if (type == 3) {
    mnuPopup->addAction(QStringLiteral("产生任务"), this, &frmTaskMain::generateEvent);
  } else {
    const QString who = type == 1 ? QStringLiteral("客户拜访") : n;
    const QChar st = imageOf(node).back();
    QAction* done = mnuPopup->addAction(who + QStringLiteral("-完成"), this, [this] { if (allowed(4)) setEntryDone(0); });
    QAction* going = mnuPopup->addAction(who + QStringLiteral("-进展中..."), this, [this] { if (allowed(4)) setEntryDone(1); });
    done->setEnabled(st == QLatin1Char('2') || st == QLatin1Char('3'));
    going->setEnabled(st == QLatin1Char('2'));
  }
  mnuPopup->popup(tvwTask->viewport()->mapToGlobal(at));
}

// Customer tab.

int frmTaskMain::fillCustomerList(const QString& condition, const db::Params& params) {
  cboComp2->blockSignals(true);
  cboComp2->clear();
  int found = 0;
  if (ensureConnection()) {
    try {
      const CardList list = readCardList(*state().conn, {condition, params});
      found = list.found;
      cboComp2->addItems(list.items);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: fillCustomerList: %s\n", e.what());
    }
  }
  cboComp2->setCurrentIndex(-1);
  cboComp2->blockSignals(false);
  if (cboComp2->count() == 0) clearCustomer();
  else cboComp2->setCurrentIndex(0);
  return found;
}

void frmTaskMain::cboComp2_Click() {
  if (cboComp2->currentIndex() < 0) {
    customerKey_ = 0;
  } else {
    customerKey_ = cardKeyOf(cboComp2->currentText());
    showCustomer(customerKey_);
  }
  state().myTaskID = int32_t(customerKey_);
}

void frmTaskMain::showCustomer(int64_t key) {
  if (key == 0 || !ensureConnection()) return;
  try {
    db::Recordset rs = state().conn->open(QStringLiteral("select * from cards where fID=?"), {key});
    if (rs.EOF_()) return clearCustomer();
    auto col = [&rs](const char* c) { return rs.fieldIndex(QLatin1String(c)) >= 0 ? rs[c].toString() : QString(); };
    customerKey_ = key;
    state().myTaskID = int32_t(key);
    const QString place = col("province") + col("cityname");
    txtAddress->setText(place.isEmpty() ? col("CompAdd") : place + QStringLiteral(",") + col("CompAdd"));
    txtName2->setText(col("name"));
    const char* cols[] = {"telphone", "homephone", "handphone", "fax", "E_Mail", "HomeEmail", "Http", "HomeHttp"};
    for (int i = 0; i < 8; ++i) txtContact[size_t(i)]->setText(col(cols[i]));
    txtCompSeek->setText(col("CompCode"));
    if (cboComp2->count() == 0) {
      cboComp2->blockSignals(true);
      cboComp2->addItem(cardListItem(col("compname"), key));
      cboComp2->setCurrentIndex(0);
      cboComp2->blockSignals(false);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: showCustomer: %s\n", e.what());
  }
}

void frmTaskMain::clearCustomer() {
  // Deselecting a picked customer drops its key; with none picked the caller's key stays.
  if (cboComp2->currentIndex() >= 0) {
    cboComp2->blockSignals(true);
    cboComp2->setCurrentIndex(-1);
    cboComp2->blockSignals(false);
    customerKey_ = 0;
    state().myTaskID = 0;
  }
  txtAddress->clear();
  txtName2->clear();
  for (QLineEdit* e : txtContact) e->clear();
  txtCompSeek->clear();
}

void frmTaskMain::txtCompSeek_Search() {
  const QString text = txtCompSeek->text().toUpper();
  if (text.isEmpty()) return;
  txtCompSeek->setText(text);
  if (text.contains(QLatin1Char('\''))) {
    ui::MsgBox(getResText(183), ui::vbExclamation, state().appTitle);
    return;
  }
  if (!ensureConnection()) return;
  CardCondition c;
  try {
    c = cardSearchCondition(*state().conn, text, alertType_);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: customer search: %s\n", e.what());
    return;
  }
  if (fillCustomerList(c.where, c.params) == 0)
    ui::MsgBox(QStringLiteral("未有符合条件的客户资料！"), ui::vbInformation, state().appTitle);
  else
    cboComp2->setFocus();
}

void frmTaskMain::titleFromCustomer() {
  if (editAction == 0 || cboComp2->currentIndex() < 0) return;
  txtTitle2->setText(cboComp2->currentText().left(kCompWidth).trimmed() + QStringLiteral("--拜访记录"));
}

void frmTaskMain::changeEvent(QEvent* event) {
  ui::Form::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (TaskAlert == 9 && customerKey_ > 0 && editAction != 0) {
    titleFromCustomer();
    if (txtTitle2->isEnabled()) txtTitle2->setFocus();
  }
}

void frmTaskMain::cboWay_Click() {
  const int w = cboWay->currentIndex();
  for (int i = 2; i < 8; ++i) {
    const int group = i < 4 ? 0 : i < 6 ? 1 : 2;
    const bool shown = group == (w == 1 || w == 2 ? w : 0);
    cmdContact[size_t(i)]->setVisible(shown);
    txtContact[size_t(i)]->setVisible(shown);
  }
}

void frmTaskMain::openContact(int index) {
  const QString text = txtContact[size_t(index)]->text().trimmed();
  if (index < 4) {
    // The dialer of the system folder; where there is none the buttons do nothing.
    const QString dialer = shell::joinPath(shared::trimPath(shared::getWinDir()), QStringLiteral("dialer.exe"));
    if (!QFileInfo(dialer).isFile()) return;
    shell::startProgram(dialer, text.isEmpty() || text.size() >= 40 ? QStringList() : QStringList{text});
    return;
  }
  if (index < 6) {
    if (text.isEmpty()) return;
    shell::openDocument(text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? text
                                                                                     : QStringLiteral("mailTo:") + text);
    return;
  }
  if (text.isEmpty() || text == QLatin1String("http://")) return;
  shell::openDocument(text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ? text
                                                                                   : QStringLiteral("http://") + text);
}

// Captions, lock, print.

void frmTaskMain::setEntryLocked(bool locked) {
  if (currentType == 1) {
    SSTab1->setTabEnabled(0, locked);
    SSTab1->setTabEnabled(1, locked);
    SSTab1->setTabEnabled(2, !locked);
  }
  const bool customerOpen = currentType == 1 && editAction != 0;
  txtCompSeek->setReadOnly(!customerOpen);
  cboComp2->setEnabled(customerOpen);
  txtName2->setReadOnly(!customerOpen);
  for (QPushButton* b : {cmdPrint, cmdSeek, cmdExit, cmdAdd, cmdChange, cmdDel}) b->setEnabled(locked);
  cmdDone->setVisible(locked);
  txtTaskCon->setReadOnly(locked);
  txtTitle2->setReadOnly(locked);
  for (QLineEdit* e : txtOther) e->setReadOnly(locked);
  for (QWidget* w : std::initializer_list<QWidget*>{cboJbr2, cboDone2, cboType2, DTPicker2}) w->setEnabled(!locked);
  cmdSave->setVisible(!locked);
  cmdCancel->setVisible(!locked);
  if (locked) {
    setCancelButton(cmdExit);
    if (tvwTask->isVisible()) tvwTask->setFocus();
    setWindowTitle(baseCaption_);
  } else {
    setCancelButton(cmdCancel);
    if (currentType == 1 && cboComp2->currentIndex() < 0) {
      if (editAction == 1) txtCompSeek->clear();
      txtCompSeek->setFocus();
    } else {
      txtTitle2->setFocus();
    }
    static const char* suffix[] = {"", "--新增", "--修改", "--删除"};
    setWindowTitle(windowTitle() + QString::fromUtf8(suffix[editAction & 3]));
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

void frmTaskMain::printTaskEntry(int level) {
  QStringList& vars = state().printVars;
  vars.clear();
  auto pair = [&](int label, const char* key, const QString& value) {
    vars << QStringLiteral("(") + lblList2[size_t(label)]->text() + QStringLiteral(")\t") + QLatin1String(key) << value;
  };
  pair(7, "TaskTitle", txtTitle2->text());
  pair(10, "TaskJbr", cboJbr2->currentText());
  pair(6, "TaskDate", iso(DTPicker2->date()));
  pair(14, "TaskType", cboType2->currentText());
  pair(8, "TaskContent", txtTaskCon->toPlainText());
  pair(13, "TaskState", cboDone2->currentText());
  for (int i = 0; i < 6; ++i) pair(i, qPrintable(QStringLiteral("TaskOther%1").arg(i)), txtOther[size_t(i)]->text());
  printTaskReport(level, QStringLiteral("zkTask01"), QStringLiteral("Customer Report"), QString(),
                  QStringLiteral("a.fType,a.taskTitle,a.taskTime"));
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

void frmTaskMain::openListPrint() {
  ui::setHourglass(true);
  if (!askWindow_) askWindow_ = new frmAsk;
  ui::setHourglass(false);
  if (state().showStyle == 1) ui::showModal(*askWindow_);
  else ui::showModeless(askWindow_.data(), true);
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
