#pragma once
// The stations window: the workstations registered for the account set, or the logins
// open now; the owner and managers register workstations and delete registrations.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <QPoint>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}

namespace zk_User {

class StatusPanels;

class frmStation : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmStation(QWidget* parent = nullptr);
  ~frmStation() override;

  std::array<QRadioButton*, 2> optNet;  // 0 registered workstations, 1 open logins
  QPushButton* cmdAdd;
  QPushButton* cmdDel;
  QPushButton* cmdClose;
  QFrame* Line1;
  QFrame* Line2;
  QLabel* lblDataPath;
  grid::Grid* Grid1;
  QFrame* picSave;
  QLabel* lblStation;
  QLineEdit* txtWs;
  QLabel* lblDescription;
  QLineEdit* txtWsMemo;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  StatusPanels* StatusBar1;

  // Event handlers, as the user sets them off.
  void optNet_Click(int index);
  void cmdAdd_Click();
  void cmdDel_Click();
  void cmdClose_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void Grid1_Click(int col, int row);

  int userLevel() const { return userLevel_; }

 protected:
  // 是 to "是否保存?": the workstation being typed is registered as 确定 registers it.
  bool saveTypedInput() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setCaptions();
  void showStations();
  void showOnlineUsers();
  bool refusedByLevel(const QPushButton* button);
  void layoutWindow();
  int msg(const QString& prompt, int style) const;

  int userLevel_ = -1;
  QPoint dragFrom_;
};

}  // namespace zk_User
