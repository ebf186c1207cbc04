#pragma once
// The main window of zkhost, the stand-in host of the controls that zkkh does not host:
// a file menu (re-login, quit), one menu per installed control offering its models, and
// a status bar with the company, the account set and the user. Start-up, rights check,
// log and drivers are the host modules' own, shared with zkkh.
#include "ui/Form.h"
#include "zkKh/mdlMain.h"

#include <QString>
#include <array>

class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;

namespace zkKh {

class frmHost : public ui::Form, public HostWindow {
  Q_OBJECT

 public:
  explicit frmHost(QWidget* parent = nullptr);
  ~frmHost() override;

  // Status bar and menu captions from the login context: after every completed login.
  void font_def() override;
  // 1 the account set, 2 the user; the company shows in panel 3.
  void setPanelText(int panel, const QString& text) override;
  QString panelText(int panel) const;

  // A menu or menu item by its control or model name ("mnuRs", "mnuRsManIn"); nullptr
  // when none.
  QAction* menuItem(const QString& name) const;

  void mnuFileLogin_Click();
  void mnuFileQuit_Click();
  // A model of a control's menu: the rights check, then the control's driver (the login
  // context and Refresh with the model). An item "<model>_<State>" runs the model with that
  // State, any other State 0. A name no menu offers does nothing.
  void mnuModel_Click(const QString& model);
  // An entry of the inventory menu ("mnuVud<action>_<myType>"): the rights check where the
  // entry's window has a model, then the inventory control with the action and myType.
  void mnuVud_Click(const QString& name);
  // An entry of the attendance menu (the model, or "<model>_<State>" for the models that
  // take State): the host's rights check of the model, then the attendance control.
  void mnuKq_Click(const QString& name);

  QMenuBar* menuBar = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 3> panels{};  // account set, user, company

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  void Form_Unload(int& cancel) override;

 private:
  void buildMenus();
  // Each model's caption from tSysFunc in the current language; the model name when the
  // table has no caption for it.
  void fillCaptions();
};

}  // namespace zkKh
