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
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>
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
};

// mnuWdDept's State 0 preselects no document type; no other model reads State.
constexpr int kModelState = 0;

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
      QString name = QString::fromLatin1(model), caption, password;
      try {
        getModelRight(name, caption, password);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zkhost: caption of %s: %s\n", model, e.what());
        caption.clear();
      }
      if (caption.trimmed().isEmpty()) caption = QString::fromLatin1(model);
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
      if (menuPass(*this, model, 0, 0) == 0) return;
      setEnabled(false);
      m.driver(model, kModelState);
      setEnabled(true);
      return;
    }
}

}  // namespace zkKh
