#include "zkKh/frmMain.h"

#include "db/Connect.h"
#include "db/Error.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "shared/Startup.h"
#include "shell/Shell.h"
#include "ui/Captions.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlControls.h"
#include "zkKh/mdlMain.h"
#include "zkKh/mdlPasschk.h"
#include "zkKh/mdlPictures.h"
#include "zkKh/resource.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>

namespace zkKh {

namespace {

const QString kApp = QStringLiteral("Belmoth");

// The client area below the menu bar as designed, which is also the smallest the layout
// accepts (the outer 9720 x 6900 of the design with its frame, caption and menu bar), and
// the band and status bar heights.
constexpr int kMinWidthTw = 9600;
constexpr int kMinHeightTw = 6210;
constexpr int kTopHeightTw = 705;
constexpr int kStatusHeightTw = 315;
constexpr int kLanTopTw = kMinHeightTw - kStatusHeightTw - 315;

// The menu tree as designed: level 0 a top menu, 1 its items, 2 a submenu's items;
// "-" a separator.
struct MenuRow {
  int level;
  const char* name;
  const char* caption;
};

const MenuRow kMenus[] = {
    {0, "mnuFile", "文件(&F)"},
    {1, "mnuAccNew", "套帐新建"}, {1, "mnuAccPack", "套帐整理"}, {1, "mnuAccBackup", "套帐备份"},
    {1, "mnuAccLoad", "套帐导入"}, {1, "-", ""}, {1, "mnuFileLogin", "注销,重新登录"}, {1, "-", ""},
    {1, "mnuFileQuit", "退出"},
    {0, "mnuSys", "系统设置(&S)"},
    {1, "mnuSysUserSet", "用户设置"}, {1, "mnuSysPowerSet", "权限设置"}, {1, "-", ""},
    {1, "mnuSysMoney", "货币设置"}, {1, "mnuSysItemSet", "项目管理"}, {1, "mnuSysBriefSet", "项目摘要管理"},
    {1, "-", ""},
    {1, "mnuSet", "客户选项设置"},
    {2, "mnuSetType", "行业设置"}, {2, "mnuSetDept", "部门设置"}, {2, "mnuSetPosi", "职务设置"},
    {2, "mnuSetCall", "称谓设置"}, {2, "-", ""}, {2, "mnuDesGrid", "列表选项设置"},
    {1, "mnuDesign", "客户打印设计"},
    {2, "mnuDesFiler", "档案卡设计"}, {2, "mnuDesLabel", "标签设计"}, {2, "mnuDesEnvelop", "信封设计"},
    {1, "-", ""}, {1, "mnuSysPwd", "密码设置"},
    {0, "mnuCard", "客户管理(&C)"},
    {1, "mnuCardAdd", "客户卡片管理"}, {1, "mnuCardRecycled", "卡片回收箱"}, {1, "-", ""},
    {1, "mnuCardBox", "卡片盒管理"},
    {0, "mnuZj", "往来业务(&P)"},
    {1, "mnuCardPlan", "客户拜访"}, {1, "-", ""}, {1, "mnuKhSf", "收费管理"}, {1, "mnuZjComp", "往来帐目管理"},
    {1, "-", ""}, {1, "mnuZjAcnt", "资金帐户管理"},
    {0, "mnuAcc", "数据维护(&M)"},
    {1, "mnuNetLog", "日志监察"}, {1, "-", ""}, {1, "mnuNetCHK", "网站维护"}, {1, "mnuNetADD", "新建网站注册"},
    {1, "mnuNetDel", "删除网站注册"}, {1, "-", ""}, {1, "mnuAccPntLoad", "报表格式导入"},
    {1, "mnuCardLoad", "卡片导入与导出"},
    {2, "mnuCardLoadin", "卡片导入"}, {2, "mnuCardLoadOut", "卡片导出"},
    {0, "mnuTool", "工具(&T)"},
    {1, "mnuToolCalculator", "计算器"}, {1, "mnuToolDialer", "电话拨号"}, {1, "mnuToolCalendar", "万年通历"},
    {1, "-", ""}, {1, "mnuToolCity", "城市信息管理"}, {1, "-", ""}, {1, "mnuToolTask", "任务管理/报警"},
    {0, "mnuHlp", "帮助(&H)"},
    {1, "mnuHlpOnline", "联机手册"}, {1, "-", ""}, {1, "mnuHlpHttp", "Zorvik主页"}, {1, "mnuHlpEmail", "用户反馈"},
    {1, "mnuHlpDownLoad", "下载升级"}, {1, "-", ""}, {1, "mnuHlpTip", "日积月累"},
    {1, "mnuHlpAbout", "关于Zorvik软件"},
};

// The menus whose handler is the rights check with dispatch: their own name, action 0.
const char* const kGuardedMenus[] = {
    "mnuSysUserSet", "mnuSysPowerSet", "mnuSysPwd",    "mnuSysBriefSet", "mnuSysItemSet", "mnuSetType",
    "mnuSetDept",    "mnuSetPosi",     "mnuSetCall",   "mnuDesGrid",     "mnuDesFiler",   "mnuDesLabel",
    "mnuDesEnvelop", "mnuCardBox",     "mnuCardPlan",  "mnuZjComp",      "mnuZjAcnt",     "mnuNetLog",
    "mnuNetCHK",     "mnuNetADD",      "mnuNetDel",    "mnuAccPack",     "mnuAccBackup",  "mnuCardLoadin",
    "mnuCardLoadOut", "mnuToolCity",  "mnuToolTask",
};

// Quick-action areas on the picture as designed (the picture at 0, 705, 11910 x 6975).
struct AreaRow {
  QRectF placeTw;
  const char* toolTip;
};
const AreaRow kAreas[7] = {
    {{585, 6975, 1980, 690}, "电话拨号"}, {{5085, 2085, 3195, 1740}, nullptr},
    {{15, 3480, 120, 405}, "计算器"},     {{8985, 4440, 2265, 1455}, "客户管理"},
    {{11130, 7335, 315, 315}, "权限设置"}, {{30, 3075, 105, 375}, nullptr},
    {{5745, 6180, 1185, 195}, "任务管理器"},
};


void placeTw(QWidget* w, const QRectF& r) {
  ui::place(w, int(std::lround(r.left())), int(std::lround(r.top())), int(std::lround(r.width())),
            int(std::lround(r.height())));
}

QString setting(const QString& section, const QString& key, const QString& def) {
  return settings::GetSetting(kApp, section, key, def);
}

// A settings value read as a number the way the start-up reads it; unreadable is def.
double settingNumber(const QString& section, const QString& key, double def) {
  try {
    return vb::Val(setting(section, key, QString::number(def)));
  } catch (const std::exception&) {
    return def;
  }
}

}  // namespace

frmMain::frmMain(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setMainForm(this);
  buildMenus();
  buildClient();
  resize(ui::twipsToPx(kMinWidthTw), ui::twipsToPx(kMinHeightTw) + menuBar->sizeHint().height());

  // Every event the window answers.
  const std::pair<const char*, void (frmMain::*)()> handlers[] = {
      {"mnuAccNew", &frmMain::mnuAccNew_Click},
      {"mnuAccLoad", &frmMain::mnuAccLoad_Click},
      {"mnuFileLogin", &frmMain::mnuFileLogin_Click},
      {"mnuFileQuit", &frmMain::mnuFileQuit_Click},
      {"mnuSysMoney", &frmMain::mnuSysMoney_Click},
      {"mnuCardAdd", &frmMain::mnuCardAdd_Click},
      {"mnuCardRecycled", &frmMain::mnuCardRecycled_Click},
      {"mnuKhSf", &frmMain::mnuKhSf_Click},
      {"mnuAccPntLoad", &frmMain::mnuAccPntLoad_Click},
      {"mnuToolCalculator", &frmMain::mnuToolCalculator_Click},
      {"mnuToolDialer", &frmMain::mnuToolDialer_Click},
      {"mnuToolCalendar", &frmMain::mnuToolCalendar_Click},
      {"mnuHlpOnline", &frmMain::mnuHlpOnline_Click},
      {"mnuHlpHttp", &frmMain::mnuHlpHttp_Click},
      {"mnuHlpEmail", &frmMain::mnuHlpEmail_Click},
      {"mnuHlpDownLoad", &frmMain::mnuHlpDownLoad_Click},
      {"mnuHlpTip", &frmMain::mnuHlpTip_Click},
      {"mnuHlpAbout", &frmMain::mnuHlpAbout_Click},
  };
  for (const auto& [name, handler] : handlers)
    connect(menuItem(name), &QAction::triggered, this,
            [this, n = QString::fromLatin1(name), h = handler] { runMenu(n, [this, h] { (this->*h)(); }); });
  for (const char* name : kGuardedMenus)
    connect(menuItem(name), &QAction::triggered, this,
            [this, n = QString::fromLatin1(name)] { runMenu(n, [this, n] { menuPass(n, 0, 1); }); });
  for (int i = 0; i < 3; ++i) connect(cmdLan[i], &QToolButton::clicked, this, [this, i] { cmdLan_Click(i); });
  for (QLabel* area : imgAction) area->installEventFilter(this);
  for (QLabel* panel : panels) panel->installEventFilter(this);
}

frmMain::~frmMain() {
  if (mainForm() == this) setMainForm(nullptr);
}

void frmMain::buildMenus() {
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  QMenu* top = nullptr;
  QMenu* sub = nullptr;
  for (const MenuRow& row : kMenus) {
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromUtf8(row.caption);
    if (row.level == 0) {
      top = menuBar->addMenu(caption);
      top->setObjectName(name);
      top->menuAction()->setObjectName(name);
      sub = nullptr;
      continue;
    }
    QMenu* parent = row.level == 2 ? sub : top;
    if (name == QLatin1String("-")) {
      parent->addSeparator();
      continue;
    }
    // A level-1 row followed by level-2 rows is a submenu.
    const auto next = &row + 1;
    if (row.level == 1 && next != std::end(kMenus) && next->level == 2) {
      sub = parent->addMenu(caption);
      sub->setObjectName(name);
      sub->menuAction()->setObjectName(name);
      continue;
    }
    parent->addAction(caption)->setObjectName(name);
  }
  // Designed invisible and never shown.
  menuItem(QStringLiteral("mnuSysItemSet"))->setVisible(false);
}

void frmMain::buildClient() {
  client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));

  picTop = new QWidget(client);
  picTop->setObjectName(QStringLiteral("picTop"));
  picTop->setAutoFillBackground(true);
  QPalette teal = picTop->palette();
  teal.setColor(QPalette::Window, QColor(0, 128, 128));
  picTop->setPalette(teal);
  ui::place(picTop, 0, 0, 9600, kTopHeightTw);

  lblFullName = new QLabel(picTop);
  lblFullName->setObjectName(QStringLiteral("lblFullName"));
  lblFullName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont kai(QStringLiteral("楷体_GB2312"), 18);
  kai.setBold(true);
  lblFullName->setFont(kai);
  QPalette green = lblFullName->palette();
  green.setColor(QPalette::WindowText, QColor(192, 255, 192));
  lblFullName->setPalette(green);
  ui::place(lblFullName, 120, 150, 9165, 585);

  imgBrand = new QLabel(picTop);
  imgBrand->setObjectName(QStringLiteral("imgBrand"));
  imgBrand->setPixmap(brandMark());
  imgBrand->setScaledContents(true);
  ui::place(imgBrand, 11700, 45, 120, 135);

  imgMain = new QLabel(client);
  imgMain->setObjectName(QStringLiteral("imgMain"));
  imgMain->setScaledContents(true);
  imgMain->setPixmap(mainPicture());
  mainTw_ = QRectF(0, kTopHeightTw, 11910, 6975);
  placeTw(imgMain, mainTw_);

  for (int i = 0; i < 7; ++i) {
    auto* area = new QLabel(client);
    area->setObjectName(QStringLiteral("imgAction"));
    if (kAreas[i].toolTip) area->setToolTip(QString::fromUtf8(kAreas[i].toolTip));
    if (i == 4) {
      area->setPixmap(rightsPicture());
      area->setScaledContents(true);
    }
    actionTw_[i] = kAreas[i].placeTw;
    placeTw(area, actionTw_[i]);
    imgAction[i] = area;
  }

  StatusBar1 = new QStatusBar(client);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  const int stretch[8] = {3, 2, 0, 0, 3, 0, 4, 2};
  for (int i = 0; i < 8; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i == 2) panel->setFixedWidth(24);
    if (i == 5) panel->setFixedWidth(12);
    StatusBar1->addWidget(panel, stretch[i]);
    panels[i] = panel;
  }
  ui::place(StatusBar1, 0, 5895, 9600, kStatusHeightTw);
  StatusBar1->hide();  // the start-up shows it

  for (int i = 0; i < 3; ++i) {
    auto* button = new QToolButton(client);
    button->setObjectName(QStringLiteral("cmdLan"));
    button->setIcon(QIcon(languagePicture(i)));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    // Their design top (6060) ends below the smallest client area; they sit just above the
    // status bar at that size instead, wholly visible and clickable, and never move.
    ui::place(button, 7650 + 330 * i, kLanTopTw, 315, 315);
    cmdLan[i] = button;
  }
}

QAction* frmMain::menuItem(const QString& name) const {
  for (QAction* a : menuBar->findChildren<QAction*>())
    if (a->objectName() == name) return a;
  return nullptr;
}

void frmMain::runMenu(const QString& name, const std::function<void()>& handler) {
  if (QAction* a = menuItem(name)) host().caption = ui::plainCaption(a->text());
  // With nobody logged in (a re-login that ended without a user) every menu logs in first,
  // and nothing opens when that login ends without a user too. Quitting and logging in
  // again need no login of their own.
  const bool ownLogin = name == QLatin1String("mnuFileQuit") || name == QLatin1String("mnuFileLogin");
  if (!ownLogin && host().UserName.isEmpty() && menuPass(QString(), 0, 0) == 0) return;
  handler();
}

// ---- start-up and shutdown ----

void frmMain::Form_Load() {
  HostContext& h = host();
  ended_ = false;
  // Language is still 0 here: the caption stays the language-0 title for the whole run.
  setWindowTitle(res::getResText(strings(), 180, 0));
  ui::setAppTitle(windowTitle());
  setHelpFile(programFile(QStringLiteral("zkoffice.chm")));

  if (!runStartCheck()) {
    unload();
    return;
  }

  switch (checkShortDate(shortDatePattern())) {
    case DateFormatCheck::NotADate:
      ui::MsgBox(QStringLiteral("系统日期设置错误,请在【控制面板】→【区域设置】→〖日期〗中调整 [短日期样式] !"), 48,
                 ui::appTitle());
      ended_ = true;  // ends at once: no unload events, no window
      return;
    case DateFormatCheck::TooShort:
      ui::MsgBox(QStringLiteral("注意: 请在【控制面板】→【区域设置】→〖日期〗中调整 [短日期样式] YYYY-MM-DD "), 48,
                 ui::appTitle());
      break;
    case DateFormatCheck::Good:
      break;
  }

  const QString welcome = programFile(QStringLiteral("graphics\\welcome.jpg"));
  if (QFileInfo::exists(welcome)) {
    QPixmap picture(welcome);
    if (!picture.isNull()) imgMain->setPixmap(picture);
  }
  shared::centerForm(*this);

  loadStartValues(*this);

  h.caption.clear();
  if (menuPass(QString(), 0, 0) == 0) {
    unload();
    return;
  }

  if (settingNumber(QStringLiteral("zkUser"), QStringLiteral("Show Tips at Startup"), 0) == 0)
    runMenu(QStringLiteral("mnuHlpTip"), [this] { mnuHlpTip_Click(); });

  show();
  StatusBar1->show();

  if (settingNumber(QStringLiteral("zkTask"), QStringLiteral("Startup"), 0) == 1) taskAlertAtStart();
}

void frmMain::Form_QueryUnload(int& cancel, int) {
  if (!confirmQuit(windowTitle())) cancel = 1;
}

void frmMain::Form_Unload(int&) { releaseHost(); }

// ---- rights check ----

int16_t frmMain::menuPass(const QString& name, int action, int dispatch) {
  return zkKh::menuPass(*this, name, action, dispatch);
}

void frmMain::ToOpenCard2(const QString& FuncName, int16_t ActionState) {
  if (menuPass(FuncName, 0, 0) == 0) return;
  setEnabled(false);
  openCardByName(ActionState);
  setEnabled(true);
}

// ---- title label and status bar ----

void frmMain::font_def() {
  const HostContext& h = host();
  shared::showCompName(*lblFullName, h.UserName.isEmpty() ? getResText(2) : h.CompName);
  showStatusBar();
}

void frmMain::showStatusBar() {
  const HostContext& h = host();
  setPanelText(1, getResText(8) + QStringLiteral(":") + h.AccName);
  setPanelText(2, getResText(5) + QStringLiteral(":") + h.UserName);
  setPanelText(4, versionPanel());
  setPanelText(5, getResText(3) + QStringLiteral(" ") + getResText(4));
  pathText_ = h.UserPath;
  showPathPanel();
  setPanelText(8, vb::Format(QDate::currentDate(), QStringLiteral("Long Date")));
}

void frmMain::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= 8) panels[panel - 1]->setText(text);
}

// A long path loses its middle so that its start and its file name both show; the tool
// tip holds it whole.
void frmMain::showPathPanel() {
  QLabel* panel = panels[6];
  panel->setToolTip(pathText_);
  const int room = std::max(0, panel->contentsRect().width() - 2 * panel->margin() - 4);
  panel->setText(panel->fontMetrics().elidedText(pathText_, Qt::ElideMiddle, room));
}

QString frmMain::panelText(int panel) const {
  if (panel == 7) return pathText_;
  return panel >= 1 && panel <= 8 ? panels[panel - 1]->text() : QString();
}

void frmMain::cmdLan_Click(int index) {
  const int language = (index == 0 || index == 1) ? index : 0;
  setHostLanguage(language);
  setFormFont(*this, true);
  font_def();
  settings::SaveSetting(kApp, QStringLiteral("zkkh2000"), QStringLiteral("language"), QString::number(language));
}

void frmMain::StatusBar1_PanelClick(int panel) {
  if (panel != 3) return;
  const int index = hostLanguage() == 0 ? 1 : 0;
  cmdLan_Click(index);
  panels[2]->setPixmap(languagePicture(hostLanguage()));
}

void frmMain::imgAction_MouseDown(int index, Qt::MouseButton button) {
  if (button != Qt::LeftButton) return;
  switch (index) {
    case 0: runMenu(QStringLiteral("mnuToolDialer"), showDialer); break;
    case 1: runMenu(QStringLiteral("mnuToolCalendar"), [this] { mnuToolCalendar_Click(); }); break;
    case 2: runMenu(QStringLiteral("mnuToolCalculator"), [this] { mnuToolCalculator_Click(); }); break;
    case 3: runMenu(QStringLiteral("mnuCardAdd"), [this] { mnuCardAdd_Click(); }); break;
    case 4: runMenu(QStringLiteral("mnuSysPowerSet"), [this] { menuPass(QStringLiteral("mnuSysPowerSet"), 0, 1); }); break;
    case 5: runMenu(QStringLiteral("mnuToolCity"), [this] { menuPass(QStringLiteral("mnuToolCity"), 0, 1); }); break;
    default: break;
  }
}

// ---- layout ----

void frmMain::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  const int barHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, width(), barHeight);
  client->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
  Form_Resize();
}

void frmMain::changeEvent(QEvent* event) {
  ui::Form::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmMain::Form_Resize() {
  const int cw = ui::pxToTwips(client->width());
  const int ch = ui::pxToTwips(client->height());
  // Aligned to the bottom edge: it follows the window whatever the rules below do.
  ui::place(StatusBar1, 0, ch - kStatusHeightTw, cw, kStatusHeightTw);

  if (windowState() & Qt::WindowMinimized) return;
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && !resizing_) {
    // Measured on the client area: what a frame and caption take differs by desktop, and
    // the language buttons and the status bar need the client height as designed.
    if (cw < kMinWidthTw || ch < kMinHeightTw) {
      const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
      const QSize inner(ui::twipsToPx(kMinWidthTw), ui::twipsToPx(kMinHeightTw) + (height() - client->height()));
      const QSize outer = inner + (frameGeometry().size() - size());
      // The move raises the resize event again; the guard stops a platform that will not
      // take the size from looping.
      resizing_ = true;
      resize(inner);
      move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
           screenArea.y() + (screenArea.height() - outer.height()) / 2);
      resizing_ = false;
      return;
    }
  }

  imgMain->hide();
  ui::place(picTop, 0, 0, cw, kTopHeightTw);
  const double oldWidth = std::round(mainTw_.width()), oldHeight = std::round(mainTw_.height());
  const double newWidth = cw - 2 * mainTw_.left();
  const double newHeight = ch - kTopHeightTw - kStatusHeightTw;
  // A size that would go negative is refused and the picture keeps its size.
  if (newWidth > 0) mainTw_.setWidth(newWidth);
  if (newHeight > 0) mainTw_.setHeight(newHeight);
  placeTw(imgMain, mainTw_);
  ui::place(lblFullName, 0, ui::pxToTwips(lblFullName->y()), cw, ch);
  ui::place(imgBrand, cw - ui::pxToTwips(imgBrand->width()) - 100, ui::pxToTwips(imgBrand->y()),
            ui::pxToTwips(imgBrand->width()), ui::pxToTwips(imgBrand->height()));

  const double hr = oldWidth > 0 ? mainTw_.width() / oldWidth : 1;
  const double vr = oldHeight > 0 ? mainTw_.height() / oldHeight : 1;
  for (int i = 0; i < 7; ++i) {
    QRectF& r = actionTw_[i];
    r = QRectF(mainTw_.left() + (r.left() - mainTw_.left()) * hr, mainTw_.top() + (r.top() - mainTw_.top()) * vr,
               r.width() * hr, r.height() * vr);
    placeTw(imgAction[i], r);
  }
  imgMain->show();
}

// ---- keys and mouse ----

void frmMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // Says plainly when there is no manual or nothing to show it with.
    const QString manual = helpFile();
    if (!QFileInfo::exists(manual)) resMsgBox(getResText(210) + manual + getResText(211), ui::vbInformation);
    else if (!shell::openDocument(manual)) resMsgBox(getResText(212) + manual + getResText(213), ui::vbInformation);
    event->accept();
    return;
  }
  ui::Form::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == panels[6]) showPathPanel();
  if (event->type() == QEvent::MouseButtonPress) {
    const auto button = static_cast<QMouseEvent*>(event)->button();
    for (int i = 0; i < 7; ++i)
      if (watched == imgAction[i]) {
        imgAction_MouseDown(i, button);
        return true;
      }
    for (int i = 0; i < 8; ++i)
      if (watched == panels[i]) {
        StatusBar1_PanelClick(i + 1);
        return true;
      }
  }
  return ui::Form::eventFilter(watched, event);
}

// ---- menus ----

void frmMain::mnuAccNew_Click() {
  com::Control* user = hostedControl(QStringLiteral("zkUser1"));
  if (!user) return;
  if (menuPass(QStringLiteral("mnuAccNew"), 0, 0) == 0) return;
  ui::setHourglass(true);
  const QString templatePath = programFile(QStringLiteral("data\\Sample_B.mdb"));
  if (!QFileInfo::exists(templatePath)) {
    ui::setHourglass(false);
    resMsgBox(templatePath + QStringLiteral(" ") + getResText(174) + getResText(94) + QStringLiteral("!"), 16);
    return;
  }
  HostContext& h = host();
  closeHostConnection();
  put(*user, "UserPath", templatePath);
  put(*user, "Password", h.Password);
  put(*user, "SQLData", h.SQLData);
  put(*user, "UserID", h.UserID);
  put(*user, "Default", h.Default);
  put(*user, "Language", hostLanguage());
  put(*user, "myType", 50);
  // Written "zkset.mdb" once; on a file system that minds letter case only the file's
  // own name finds it.
  put(*user, "PowerPath", programFile(QStringLiteral("zkSet.mdb")));
  put(*user, "UserName", versionText());
  put(*user, "Zorvik", h.brand);
  invoke(*user, QStringLiteral("Refresh"));
  openHostConnection();  // the host stays on its own account set
  ui::setHourglass(false);
}

void frmMain::mnuAccLoad_Click() {
  // Only account sets that list their tables for import offer it. A server out of reach
  // says nothing of the table: the rights check then tells it as every menu does.
  try {
    if (getTableCount(QStringLiteral("SystemTables"), QStringLiteral("1=2")) == -1) return;
  } catch (const db::Error& e) {
    if (e.kind() != db::ErrorKind::Lost) throw;
  }
  menuPass(QStringLiteral("mnuAccLoad"), 0, 1);
}

void frmMain::mnuFileLogin_Click() { reLogin(0); }

void frmMain::mnuFileQuit_Click() { unload(ui::vbFormCode); }

void frmMain::mnuSysMoney_Click() {
  com::Control* c = hostedControl(QStringLiteral("zkMoney1"));
  if (!c) return;
  // Guarded as the other system settings are: currencies are the whole set's.
  if (menuPass(QStringLiteral("mnuSysMoney"), 0, 0) == 0) return;
  const HostContext& h = host();
  put(*c, "Language", hostLanguage());
  put(*c, "UserName", h.UserName);
  put(*c, "myDataPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SqlData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  invokePut(*c, "Action", 0);
}

void frmMain::mnuCardAdd_Click() {
  if (hostedControl(QStringLiteral("zkkh1"))) ToOpenCard2(QStringLiteral("mnuCardAdd"), 0);
}

void frmMain::mnuCardRecycled_Click() {
  if (hostedControl(QStringLiteral("zkkh1"))) ToOpenCard2(QStringLiteral("mnuCardRecycled"), 9);
}

void frmMain::mnuKhSf_Click() {
  if (!hostedControl(QStringLiteral("zkkh1"))) return;
  // The charges live with the current accounts: their right decides, and a refusal names
  // the menu chosen.
  const QString shown = ui::plainCaption(menuItem(QStringLiteral("mnuKhSf"))->text());
  if (zkKh::menuPass(*this, QStringLiteral("mnuZjComp"), 0, 0, shown) != 0) openCardControl(4, 0);
}

void frmMain::mnuAccPntLoad_Click() {
  com::Control* c = hostedControl(QStringLiteral("zkPrint1"));
  if (!c) return;
  // The import replaces the set's report formats: it has a right of its own.
  if (menuPass(QStringLiteral("mnuAccPntLoad"), 0, 0) == 0) return;
  const HostContext& h = host();
  put(*c, "userpath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SqlData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "myType", 100);
  invoke(*c, QStringLiteral("Refresh"));
}

void frmMain::mnuToolCalculator_Click() {
  com::Control* c = hostedControl(QStringLiteral("zkUser1"));
  if (!c) return;
  put(*c, "Language", hostLanguage());
  put(*c, "myType", 21);
  invoke(*c, QStringLiteral("Refresh"));
}

void frmMain::mnuToolDialer_Click() { showDialer(); }

void frmMain::mnuToolCalendar_Click() {
  com::Control* c = hostedControl(QStringLiteral("zkCalendar1"));
  if (!c) return;
  // Its day notes are the whole set's: a right of its own, as for every window that writes.
  if (menuPass(QStringLiteral("mnuToolCalendar"), 0, 0) == 0) return;
  const HostContext& h = host();
  put(*c, "Language", hostLanguage());
  put(*c, "UserPath", h.UserPath);
  put(*c, "Password", h.Password);
  put(*c, "SQLData", h.SQLData);
  put(*c, "UserID", h.UserID);
  put(*c, "Default", h.Default);
  put(*c, "UserName", h.UserName);
  put(*c, "myDate", QDate::currentDate());
  put(*c, "showmode", 1);
  put(*c, "Zorvik", h.brand);
  invoke(*c, QStringLiteral("Refresh"), {0});
}

void frmMain::mnuHlpOnline_Click() {
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  keyPressEvent(&f1);
}

void frmMain::mnuHlpHttp_Click() {
  openWebLink(31, setting(QStringLiteral("zkkh2000"), QStringLiteral("HomePage"),
                          QStringLiteral("http://www.zorvik.example/")));
}

void frmMain::mnuHlpEmail_Click() {
  openWebLink(32, setting(QStringLiteral("zkkh2000"), QStringLiteral("SupportMail"),
                          QStringLiteral("support@zorvik.example")));
}

void frmMain::mnuHlpDownLoad_Click() {
  openWebLink(31, setting(QStringLiteral("zkkh2000"), QStringLiteral("DownloadPage"),
                          QStringLiteral("http://www.zorvik.example/download/")));
}

void frmMain::mnuHlpTip_Click() { showTips(); }

void frmMain::mnuHlpAbout_Click() { showAbout(); }

}  // namespace zkKh
