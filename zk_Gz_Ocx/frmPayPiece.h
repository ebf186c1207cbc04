#pragma once
// The piece-work ("计件工资") and time-work ("计时工资") entry windows: one implementation,
// the kind choosing the table, the texts and the few rules in which they differ. An entry
// panel with the list of one employee's day, a pick list, and the re-pricing panel.
#include "ui/Form.h"
#include "zk_Gz_Ocx/mdlPayWork.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

class frmPayWork : public ui::Form {
  Q_OBJECT

 public:
  frmPayWork(WorkKind kind, QWidget* parent);

  const WorkKind kind;
  QMenuBar* menuBar;
  QToolBar* Toolbar1;
  QAction *mnuSetDj, *mnuRCount, *mnuAsk, *mnuDel, *mnuExit;
  QWidget *Picture1, *Picture2, *Picture3;
  QLabel *Labrq, *Labxm, *LabTutName, *Labdj;
  grid::Grid* Grid1;
  QLineEdit *TxtYear, *TxtMonth, *TxtDay, *TxtCode, *TxtName, *TxtTutCode, *TxtOutput, *Txtje;
  QPushButton *Cmdbh, *Cmdhb, *Command1, *Command2;
  QListWidget* List1;
  QPushButton *asAssisPopup1, *asAssisPopup2;
  QLineEdit *Text1, *Text2, *Text4, *Text5;
  std::array<QRadioButton*, 2> Opt1, Opt2;  // 全部, 个人 / 全部, 个别
  QPushButton *Cmdyg, *Cmdgx, *asAssisPopup3, *asAssisPopup4;

  int16_t pickerKind = 0;
  QString staffFilter, procFilter;  // the piece pick list's typed filters
  // Whose entries the list holds.
  QDate listDay;
  QString listCode;

  bool dateField_LostFocus(QLineEdit* box);
  void TxtCode_LostFocus();
  void TxtName_LostFocus();
  void TxtTutCode_LostFocus();
  void TxtOutput_Change();
  void loadDayList();
  void Command1_Click() { saveEntry(); }
  // The entry typed stored (确认); false when it was refused or failed.
  bool saveEntry();
  void Command2_Click();
  void Grid1_DblClick(int col, int row);
  void mnuDel_Click();
  void openPicker(int16_t kind);
  void List1_KeyPress(QChar key);
  void asAssisPopup1_Click();
  void asAssisPopup2_Click();
  void mnuRCount_Click();
  void asAssisPopup3_Click();
  void asAssisPopup4_Click();
  void mnuSetDj_Click();
  void mnuAsk_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool saveTypedInput() override { return saveEntry(); }

 private:
  bool piece() const { return kind == WorkKind::Piece; }
  QString title() const;  // "计件" or "计时"
  void say(const QString& text, int style = 0);
  void refuse(QLineEdit* box, const QString& text, int style = 0);
  template <class F>
  bool run(F&& work);
  std::optional<QDate> typedDay() const;
  void fillList(const QDate& day, const QString& code, const QString& caption);
  void fillPicker(const QString& prefix);
  bool lookUpStaffByCode();
  void lookUpProcess();
  void closePicker();
  bool recalcDate(QLineEdit* box, QDate& out);
  bool busy_ = false;  // a message of a focus check is open
  // The date field whose leaving was last refused, and its text then: a save started by that
  // same leaving does not say it again.
  QLineEdit* dateRefused_ = nullptr;
  QString dateRefusedText_;
  QString dateFieldRefusal(QLineEdit* b) const;
  bool refuseDateField(QLineEdit* b, const QString& message);
  bool dateFieldsTakeTheirText();
};

class frmPayPiece : public frmPayWork {
  Q_OBJECT

 public:
  explicit frmPayPiece(QWidget* parent = nullptr) : frmPayWork(WorkKind::Piece, parent) {}
};

class frmPayTime : public frmPayWork {
  Q_OBJECT

 public:
  explicit frmPayTime(QWidget* parent = nullptr) : frmPayWork(WorkKind::Time, parent) {}
};

void openPayPieceWindow(const WindowRequest& request);
void openPayTimeWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
