#pragma once
// The host's main window: the start-up, the menus and their rights check, the title
// band, the main picture with its quick-action areas, the language buttons and the
// status bar. It holds no business window of its own: every menu ends in a hosted
// control.
#include "ui/Form.h"
#include "zkKh/mdlMain.h"

#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace zkKh {

class frmMain : public ui::Form, public HostWindow {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // The rights check of a guarded menu: hourglass and no input while it runs (a login
  // window or a modal control included). Answers what checkPower answers.
  int16_t menuPass(const QString& name, int action, int dispatch);
  // The card menus: the rights check of FuncName, then the card window or card boxes.
  void ToOpenCard2(const QString& FuncName, int16_t ActionState);
  // Title label and status bar from the login context, in the current language.
  void font_def() override;
  void showStatusBar();
  // Status bar panels, counted from 1.
  void setPanelText(int panel, const QString& text) override;
  QString panelText(int panel) const;

  // True when the start-up ended the program: no window stays and no event loop may run.
  bool ended() const { return ended_ || !isLoaded(); }

  // A menu item or submenu by its control name ("mnuSysUserSet"); nullptr when none.
  QAction* menuItem(const QString& name) const;

  // Event handlers.
  void cmdLan_Click(int index);
  void imgAction_MouseDown(int index, Qt::MouseButton button);
  void StatusBar1_PanelClick(int panel);

  void mnuAccNew_Click();
  void mnuAccLoad_Click();
  void mnuFileLogin_Click();
  void mnuFileQuit_Click();
  void mnuSysMoney_Click();
  void mnuCardAdd_Click();
  void mnuCardRecycled_Click();
  void mnuKhSf_Click();
  void mnuAccPntLoad_Click();
  void mnuToolCalculator_Click();
  void mnuToolDialer_Click();
  void mnuToolCalendar_Click();
  void mnuHlpOnline_Click();
  void mnuHlpHttp_Click();
  void mnuHlpEmail_Click();
  void mnuHlpDownLoad_Click();
  void mnuHlpTip_Click();
  void mnuHlpAbout_Click();

  // Controls, named as the window was designed.
  QMenuBar* menuBar = nullptr;
  QWidget* client = nullptr;  // everything below the menu bar
  QWidget* picTop = nullptr;
  QLabel* lblFullName = nullptr;
  QLabel* imgBrand = nullptr;
  QLabel* imgMain = nullptr;
  std::array<QLabel*, 7> imgAction{};
  std::array<QToolButton*, 3> cmdLan{};
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 8> panels{};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  void Form_Unload(int& cancel) override;

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildClient();
  // Runs a menu's handler with its caption as the function's name in messages.
  void runMenu(const QString& name, const std::function<void()>& handler);
  void Form_Resize();
  void applyLanguage();

  bool ended_ = false;
  bool resizing_ = false;
  QString pathText_;  // panel 7 whole; the panel shows it elided in the middle
  void showPathPanel();
  // Places in twips, kept unrounded so that repeated layouts do not drift.
  QRectF mainTw_;
  std::array<QRectF, 7> actionTw_{};
};

}  // namespace zkKh
