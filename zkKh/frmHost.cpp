#include "zkKh/frmHost.h"

#include "com/Registry.h"
#include "shared/Helpers.h"
#include "ui/Captions.h"
#include "ui/MsgBox.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlControls.h"
#include "zkKh/mdlPasschk.h"
#include "zkKh/resource.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace zkKh {

namespace {

// One menu per control: offered when the control's library is installed. "-" separates
// groups. Models that only repeat another's window are not offered.
struct ControlMenu {
  const char* name;
  const char* caption;
  const char* instance;  // on the hidden form
  void (*driver)(const QString& model, int state);
  std::vector<const char*> models;
};

const ControlMenu kControlMenus[] = {
    {"mnuRs",
     "人事管理(&R)",
     "zkRs1",
     openRsControl,
     {"mnuRsManIn", "mnuRsManOut", "mnuRsTotal", "mnuRsbm", "mnuRsOthMove", "mnuRsOthHoldCard", "mnuRsOthLoanGoods",
      "mnuRsOthTools", "mnuRsHouseSet", "mnuRsHouseLook", "mnuRsCard", "mnuRsCard2", "-", "mnuOA_Report",
      "mnuOA_Meeting", "mnuOA_News", "-", "mnuWdFiler", "mnuWdDept", "mnuWdDict"}},
    {"mnuGz",
     "工资管理(&G)",
     "zkGz1",
     openGzControl,
     {"mnuGzSetJg", "mnuGzSetLevel", "mnuGzSetValue", "mnuGzGzbSelect", "-", "mnuGzGxSet", "mnuGzGxJs", "mnuGzGxJj",
      "-", "mnuGzGzbEdit", "mnuGzGzbEdit_1", "mnuGzGzbLook", "mnuGzGzbLook_1", "mnuGzPayBank", "mnuGzPayTB",
      "mnuGzPayJz"}},
};

// An item "<model>_<State>" hands the model that State; any other item is a model with
// State 0 (mnuWdDept's 0 preselects no document type). The salary table reads State 1 as
// the daily attendance records being the source of its attendance figures, 0 as the
// half-day register.
int splitState(const QString& item, QString& model) {
  const qsizetype cut = item.lastIndexOf(QLatin1Char('_'));
  bool number = false;
  const int state = cut > 0 ? item.mid(cut + 1).toInt(&number) : 0;
  model = number ? item.left(cut) : item;
  return number ? state : 0;
}

// What a model's entry adds to its caption so that the user tells its States apart: the
// salary table's entries name their source of attendance figures, as the attendance menu's
// submenus name them.
QString stateWords(const QString& model, int state) {
  if (model != QLatin1String("mnuGzGzbEdit") && model != QLatin1String("mnuGzGzbLook")) return {};
  if (state == 1) return hostLanguage() == 1 ? QStringLiteral("（按考勤數據）") : QStringLiteral("（按考勤数据）");
  return QStringLiteral("（按手工考勤）");
}

// The inventory control's entries: one per action and variant myType. Each entry whose
// window or command changes a table is guarded by a function of its own (every bill type
// by 单据录入, which always opens a new bill and so checks its add right); the read-only
// views need a login only.
struct VudEntry {
  QString name;     // the item's object name, "mnuVud<action>_<myType>"
  QString caption;
  int action;
  int myType;
  QString model;    // the rights model; empty for none
  QString submenu;  // the bill submenu's caption; empty for the menu itself
  int right = 0;    // the action of the model checked: 0 the function itself, 1 add
};

const std::vector<VudEntry>& vudEntries() {
  static const std::vector<VudEntry> entries = [] {
    std::vector<VudEntry> e;
    auto add = [&](const QString& caption, int action, int myType, const QString& model = {},
                   const QString& sub = {}, int right = 0) {
      e.push_back({QStringLiteral("mnuVud%1_%2").arg(action).arg(myType), caption, action, myType, model, sub, right});
    };
    add("系统参数设置", 0, -1, "mnuVudSysSet");
    add("仓库管理", 1, -1, "mnuVudSysCk");
    add("产品管理", 2, -1, "mnuVudSysCp");
    add("套件模板管理", 3, -1, "mnuVudSysTj");
    add("库存统计", 4, -1);
    add("库存报警", 5, -1);
    add("成本核算统计", 6, -1);
    add("月底结转", 7, 1, "mnuVudJz");
    add("反结转", 7, 0, "mnuVudUnJz");
    // The two statistics windows open on the listing myType names: one entry per listing,
    // named as the window's own list of listings names it.
    const char* const stock[] = {"年度总体分析", "产品销售分析", "仓库销售分析"};
    const char* const profit[] = {"客户产品综合统计表", "客户利润统计表", "产品利润统计表"};
    for (int kind = 0; kind <= 2; ++kind) add(QString::fromUtf8(stock[kind]), 8, kind, {}, QStringLiteral("经理查询系统"));
    for (int kind = 0; kind <= 2; ++kind) add(QString::fromUtf8(profit[kind]), 9, kind, {}, QStringLiteral("销售利润统计"));
    // The bill types of the delivered settings, and 99 for every type at once.
    const std::pair<int, const char*> types[] = {
        {0, "期初单"},      {1, "入库单"},      {-1, "入库退货单"},   {2, "出库单"},     {-2, "出库退货单"},
        {3, "调库单"},      {4, "盘点单"},      {5, "零售单"},        {-5, "零售退货单"}, {6, "代销发货单"},
        {-6, "代销退货单"}, {7, "代销结算单"},  {-7, "代销结退单"},   {31, "生产组装单"}, {32, "生产拆分单"},
        {20, "计划采购单"}, {21, "采购寻价单"}, {22, "销售报价单"},   {23, "采购订单"},   {24, "销售订单"}};
    // The lists change bills only through their buttons, which check the bill entry's rights.
    const std::pair<int, const char*> lists[] = {{11, "单据查询"}, {12, "单据明细查询"}, {13, "单据录入"}};
    for (const auto& [action, sub] : lists) {
      const QString model = action == 13 ? QStringLiteral("mnuVudDj") : QString();
      const int right = action == 13 ? 1 : 0;
      for (const auto& [type, name] : types)
        add(QString::fromUtf8(name), action, type, model, QString::fromUtf8(sub), right);
      if (action != 13) add(QStringLiteral("全部单据"), action, 99, {}, QString::fromUtf8(sub));
    }
    // The purchase plan turns into purchase orders; the production plan is only listed and printed.
    add("采购计划", 14, 0, "mnuVudJh1");
    add("生产计划", 14, 1);
    add("[营销员]设置", 21, 1, "mnuVudYjJbr");
    // Its own function: a refusal opens nothing, and the right moves salespeople in it.
    add("营销员关系图", 21, 0, "mnuVudYjJbr1");
    add("销售级别定义", 22, -1, "mnuVudYjSet");
    add("销售业绩统计", 23, -1, "mnuVudYjGr");
    add("销售级别确定", 24, 1, "mnuVudYjJb");
    add("奖励提成确定", 24, 2, "mnuVudYjJl");
    add("提成与奖励计算", 25, 0, "mnuVudYjTj");
    add("提成与奖励查询", 25, 1);
    add("银行对帐单", 28, -1);
    add("营销员提成与奖金计算", 29, -1, "mnuVudYjStep");
    return e;
  }();
  return entries;
}

// The attendance control's entries, grouped in submenus as the attendance work runs:
// set-up, schedules, holidays, clocks, punches, daily data and the half-day register.
// The wizard and the payroll-link models read State: 0 takes the half-day register as
// the source of attendance figures, 1 the daily records; each stands in the submenu of
// its source, so its caption needs no mark.
struct KqEntry {
  QString name;  // the item's object name
  QString model;
  int state;
  QString submenu;  // empty for the menu itself
};

const std::vector<KqEntry>& kqEntries() {
  static const std::vector<KqEntry> entries = [] {
    std::vector<KqEntry> e;
    struct Item {
      const char* model;
      int state = -1;  // the State handed over; -1 for a model that reads none
    };
    auto add = [&](const char* sub, std::initializer_list<Item> items) {
      for (const Item& i : items) {
        const QString model = QString::fromLatin1(i.model);
        const QString name = i.state < 0 ? model : QStringLiteral("%1_%2").arg(model).arg(i.state);
        e.push_back({name, model, std::max(i.state, 0), QString::fromUtf8(sub)});
      }
    };
    add("", {{"mnuKqStep", 1}, {"-"}});
    add("考勤设置", {{"mnuKqRule"}, {"mnuKqWorkTimes"}, {"mnuKqArrangeGroup"}, {"mnuKqGroupType"},
                     {"mnuKqContentSet"}, {"mnuKqContent"}});
    add("排班管理", {{"mnuKqArrangeDay"}, {"mnuKqArrangeFixed"}, {"mnuKqArrangeSet"}, {"mnuKqPBInput"},
                     {"mnuKqPBLook"}, {"mnuKqOvertime"}});
    add("假期管理", {{"mnuKqPlan1"}, {"mnuKqPlan2"}});
    add("考勤机管理", {{"mnuKqMachineSelect"}, {"mnuKqMachineFile"}, {"mnuKqMachineCom"}, {"mnuKqMachineTime"},
                       {"mnuKqDataOldClear"}, {"mnuKqIDSet"}, {"mnuKqIDLogin"}});
    add("原始考勤数据", {{"mnuKqDataOldGet"}, {"mnuKqDataFileGet"}, {"mnuKqDataOldInput"}, {"mnuKqDataOldCheck"},
                         {"mnuKqDataLoadIn"}, {"mnuKqDataOldDay"}, {"mnuKqDataOldMonth"}});
    add("考勤数据", {{"mnuKqDayGet"}, {"mnuKqDayQuiry"}, {"mnuKqDayReport"}, {"mnuKqDayMonth"}, {"-"},
                     {"mnuKqGzSet", 1}, {"mnuKqGzData", 1}});
    add("手工考勤", {{"mnuKqLogin_1"}, {"mnuKqQuiry_1"}, {"mnuKqCompile_1"}, {"-"}, {"mnuKqGzSet", 0},
                     {"mnuKqGzData", 0}, {"mnuKqStep", 0}});
    add("", {{"-"}, {"mnuKqGzSelect"}});
    return e;
  }();
  return entries;
}

}  // namespace

frmHost::frmHost(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmHost"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setMainForm(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buildMenus();
  layout->setMenuBar(menuBar);
  layout->addStretch(1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels[size_t(i)] = panel;
  }
  // Company first, as the eye reads the context.
  StatusBar1->addWidget(panels[2], 2);
  StatusBar1->addWidget(panels[0], 1);
  StatusBar1->addWidget(panels[1], 1);
  layout->addWidget(StatusBar1);
  setSizeTw(9600, 6210);

  connect(menuItem(QStringLiteral("mnuFileLogin")), &QAction::triggered, this, &frmHost::mnuFileLogin_Click);
  connect(menuItem(QStringLiteral("mnuFileQuit")), &QAction::triggered, this, &frmHost::mnuFileQuit_Click);
  for (const ControlMenu& m : kControlMenus)
    for (const char* model : m.models) {
      QAction* item = menuItem(QString::fromLatin1(model));
      if (!item) continue;
      connect(item, &QAction::triggered, this, [this, name = QString::fromLatin1(model)] { mnuModel_Click(name); });
    }
  for (const VudEntry& e : vudEntries())
    if (QAction* item = menuItem(e.name))
      connect(item, &QAction::triggered, this, [this, name = e.name] { mnuVud_Click(name); });
  for (const KqEntry& e : kqEntries())
    if (QAction* item = e.model == QLatin1String("-") ? nullptr : menuItem(e.name))
      connect(item, &QAction::triggered, this, [this, name = e.name] { mnuKq_Click(name); });
}

frmHost::~frmHost() {
  if (mainForm() == this) setMainForm(nullptr);
}

void frmHost::buildMenus() {
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  QMenu* file = menuBar->addMenu(QStringLiteral("文件(&F)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
  file->addAction(QStringLiteral("注销,重新登录"))->setObjectName(QStringLiteral("mnuFileLogin"));
  file->addSeparator();
  file->addAction(QStringLiteral("退出"))->setObjectName(QStringLiteral("mnuFileQuit"));

  for (const ControlMenu& m : kControlMenus) {
    if (!com::registry().contains(frmEmpty::progId(QString::fromLatin1(m.instance)))) continue;
    QMenu* menu = menuBar->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QString::fromLatin1(m.name));
    menu->menuAction()->setObjectName(QString::fromLatin1(m.name));
    for (const char* model : m.models) {
      if (QLatin1String(model) == QLatin1String("-")) menu->addSeparator();
      else menu->addAction(QString::fromLatin1(model))->setObjectName(QString::fromLatin1(model));
    }
  }

  if (com::registry().contains(frmEmpty::progId(QStringLiteral("zkVud1")))) {
    QMenu* menu = menuBar->addMenu(QStringLiteral("进销存管理(&V)"));
    menu->setObjectName(QStringLiteral("mnuVud"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuVud"));
    QMap<QString, QMenu*> subs;
    for (const VudEntry& e : vudEntries()) {
      QMenu* in = menu;
      if (!e.submenu.isEmpty()) {
        if (!subs.contains(e.submenu)) subs.insert(e.submenu, menu->addMenu(e.submenu));
        in = subs.value(e.submenu);
      }
      in->addAction(e.caption)->setObjectName(e.name);
    }
  }

  if (com::registry().contains(frmEmpty::progId(QStringLiteral("zkKq1")))) {
    QMenu* menu = menuBar->addMenu(QStringLiteral("考勤管理(&K)"));
    menu->setObjectName(QStringLiteral("mnuKq"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuKq"));
    QMap<QString, QMenu*> subs;
    for (const KqEntry& e : kqEntries()) {
      QMenu* in = menu;
      if (!e.submenu.isEmpty()) {
        if (!subs.contains(e.submenu)) subs.insert(e.submenu, menu->addMenu(e.submenu));
        in = subs.value(e.submenu);
      }
      if (e.model == QLatin1String("-")) in->addSeparator();
      else in->addAction(e.name)->setObjectName(e.name);
    }
  }
}

QAction* frmHost::menuItem(const QString& name) const {
  for (QAction* a : menuBar->findChildren<QAction*>())
    if (a->objectName() == name) return a;
  return nullptr;
}

void frmHost::fillCaptions() {
  for (const ControlMenu& m : kControlMenus)
    for (const char* model : m.models) {
      QAction* item = menuItem(QString::fromLatin1(model));
      if (!item) continue;
      QString name, caption, password;
      const int state = splitState(QString::fromLatin1(model), name);
      try {
        getModelRight(name, caption, password);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zkhost: caption of %s: %s\n", model, e.what());
        caption.clear();
      }
      if (caption.trimmed().isEmpty()) caption = name;
      caption += stateWords(name, state);
      item->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
  for (const KqEntry& e : kqEntries()) {
    QAction* item = e.model == QLatin1String("-") ? nullptr : menuItem(e.name);
    if (!item) continue;
    QString name = e.model, caption, password;
    try {
      getModelRight(name, caption, password);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "zkhost: caption of %s: %s\n", qPrintable(e.model), ex.what());
      caption.clear();
    }
    if (caption.trimmed().isEmpty()) caption = e.model;
    item->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
}

// ---- start-up and shutdown ----

void frmHost::Form_Load() {
  // Taken before the language is read: the title, which keys the guard against a second
  // instance, is the same in both languages and differs from zkkh's.
  setWindowTitle(res::getResText(strings(), 181, 0));
  ui::setAppTitle(windowTitle());
  if (!runStartCheck()) {
    unload();
    return;
  }
  shared::centerForm(*this);
  loadStartValues(*this);

  host().caption.clear();
  if (menuPass(*this, QString(), 0, 0) == 0) {
    unload();
    return;
  }
  show();
}

void frmHost::Form_QueryUnload(int& cancel, int) {
  if (!confirmQuit(windowTitle())) cancel = 1;
}

void frmHost::Form_Unload(int&) { releaseHost(); }

// ---- title and status bar ----

void frmHost::font_def() {
  const HostContext& h = host();
  setPanelText(3, h.CompName);
  setPanelText(1, getResText(8) + QStringLiteral(":") + h.AccName);
  setPanelText(2, getResText(5) + QStringLiteral(":") + h.UserName);
  if (!h.UserName.isEmpty()) fillCaptions();
}

void frmHost::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= 3) panels[size_t(panel - 1)]->setText(text);
}

QString frmHost::panelText(int panel) const {
  return panel >= 1 && panel <= 3 ? panels[size_t(panel - 1)]->text() : QString();
}

// ---- menus ----

void frmHost::mnuFileLogin_Click() { reLogin(0); }

void frmHost::mnuFileQuit_Click() { unload(ui::vbFormCode); }

void frmHost::mnuModel_Click(const QString& model) {
  for (const ControlMenu& m : kControlMenus)
    for (const char* name : m.models) {
      if (model != QLatin1String(name)) continue;
      if (QAction* a = menuItem(model)) host().caption = ui::plainCaption(a->text());
      if (!hostedControl(QString::fromLatin1(m.instance))) return;
      QString modelName;
      const int state = splitState(model, modelName);
      if (menuPass(*this, modelName, 0, 0) == 0) return;
      setEnabled(false);
      m.driver(modelName, state);
      setEnabled(true);
      return;
    }
}

void frmHost::mnuVud_Click(const QString& name) {
  for (const VudEntry& e : vudEntries()) {
    if (e.name != name) continue;
    host().caption = e.caption;
    if (!hostedControl(QStringLiteral("zkVud1"))) return;
    if (menuPass(*this, e.model, e.right, 0) == 0) return;
    setEnabled(false);
    openVudControl(e.action, e.myType);
    setEnabled(true);
    return;
  }
}

void frmHost::mnuKq_Click(const QString& name) {
  for (const KqEntry& e : kqEntries()) {
    if (e.name != name || e.model == QLatin1String("-")) continue;
    if (QAction* a = menuItem(name)) host().caption = ui::plainCaption(a->text());
    if (!hostedControl(QStringLiteral("zkKq1"))) return;
    if (menuPass(*this, e.model, 0, 0) == 0) return;
    setEnabled(false);
    openKqControl(e.model, e.state);
    setEnabled(true);
    return;
  }
}

}  // namespace zkKh
