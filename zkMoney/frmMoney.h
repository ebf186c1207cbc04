#pragma once
// The currency window: the base currency and the foreign currencies with their current rates,
// and (opened with a state other than 0) the twelve monthly rates of a year.
#include "grid/Grid.h"
#include "ui/Form.h"
#include "zkMoney/mdlMoney.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace db {
class Connection;
}

namespace zkMoney {

class frmMoney : public ui::Form {
  Q_OBJECT

 public:
  explicit frmMoney(QWidget* parent = nullptr);

  // Set by the control before the window loads: 0 currencies only; otherwise the rates too,
  // and 1 also warns about the locked months.
  void setState(int state) { State = state; }
  void setConnection(std::shared_ptr<db::Connection> conn) { conn_ = std::move(conn); }

  QPushButton *cmdAdd, *cmdChg, *cmdDel, *CmdClose, *cmdSave, *cmdSaveCancel, *cmdRatio;
  QListWidget* List1;
  QLabel *lblBWB, *lblSysDate;
  QComboBox* cboYear;
  grid::Grid* Grid1;
  QFrame* PicConfirm;
  QLabel* lblTitle;
  QLineEdit *txtCode, *txtName, *txtRatio;
  QPushButton *cmdConfirm, *cmdConfirmCancel;

  int editMode() const { return editMode_; }
  const QString& selectedCode() const { return selectedCode_; }
  const QString& baseCode() const { return base_.baseCode; }

  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdDel_Click();
  void cmdConfirm_Click();
  void cmdConfirmCancel_Click();
  void cmdRatio_Click();
  void cmdSave_Click();
  void cmdSaveCancel_Click();
  void List1_Click();
  void cboYear_Click();
  void select(int line);

 protected:
  // 是 to "是否保存?": the currency or the year's rates being typed are saved as their 确定 saves them.
  bool saveTypedInput() override;
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int shownYear_ = -1;  // the year item whose rates the grid shows
  void setButtons(bool enabled);
  void fillList();
  void fillEditPanel();
  void initRateGrid();
  void clearRateGrid();
  void loadYearRates();
  void lockPastMonths();
  int chosenYear() const;
  void exclaim(const QString& text, bool titled = true);

  std::shared_ptr<db::Connection> conn_;
  int State = 0;
  int editMode_ = 0;
  BaseSettings base_;
  QString selectedCode_, selectedName_;
};

}  // namespace zkMoney
