#pragma once
// "员工住宿管理": the dormitory rooms of tRs_House as a tree under the company name. State
// 0 picks a room for the basic-data page, 1 edits rooms and their notes, 2 lists and
// prints the occupants of a node. It checks no right of its own: its callers have.
#include "ui/Form.h"

#include <QString>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmRs_House : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_House(QWidget* parent = nullptr);
  ~frmRs_House() override;

  // 0 room pick, 1 room editing, 2 occupants; put before the window is shown.
  int State = 1;

  // The node clicked last in the tree ("" none) and the panel's mode (0 none, 1 adding,
  // 2 changing).
  QString selectedCode() const { return pickedCode_; }
  QString selectedName() const { return pickedName_; }
  int editMode() const { return editMode_; }
  bool noteEditing() const;
  // The occupant grid's columns, comma-separated (state 2).
  QString gridColumns() const { return columns_; }

  QPushButton *cmdAdd, *cmdChg, *cmdDel, *cmdDetail, *CmdlistOption, *cmdPrint, *cmdQuit;
  QFrame *fraTop, *fraLeft, *fraRight;
  QLabel* lblTree;
  ui::KeyedTree* Tree1;
  QCheckBox *chkNoListCode, *chkTotalMan;
  QRadioButton* optDetail0;
  QLabel* lblList;
  QPlainTextEdit* Text1;
  grid::Grid* Grid1;
  QPushButton *cmdPosOk, *cmdPosCancel;
  QFrame* Picture1;
  QLabel *lblCode, *lblName, *lblNumber;
  QLineEdit *TxtCode, *TxtName, *txtNumber;
  QCheckBox* Check1;
  QRadioButton *optMale0, *optMale1;
  QPushButton *cmdSave, *cmdCancel;

  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdDel_Click();
  void cmdDetail_Click();
  void CmdlistOption_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();
  void cmdSave_Click();
  void cmdCancel_Click();
  void cmdPosOk_Click();
  void cmdPosCancel_Click();
  void Check1_Click();
  void chkTree_Click();
  void Tree1_NodeClick(const QString& key);
  void Tree1_DblClick();
  void Text1_Change();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  bool saveTypedInput() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The panel's save; false when refused or failed (the panel keeps its entry).
  bool saveEntry();
  void fillTree();
  void listOccupants(const QString& code);
  void loadNote();
  void openPanel(bool open);
  void setNoteEditing(bool on);
  bool saveNote();
  void showSaveError();
  void layoutFrames();

  QString columns_;
  int editMode_ = 0;
  bool nodeFlag_ = false;
  bool noteChanged_ = false;
  QString pickedCode_, pickedName_;
};

// The room pick of the basic-data page: shows the window in state 0 and answers the room
// the user double-clicked, also left in the record's pickedCode and pickedName. A pick
// that ends in any other way answers nothing and leaves both empty.
struct PickedRoom {
  QString code;
  QString name;
};
std::optional<PickedRoom> pickHouseRoom();

// The dispatcher's opener of mnuRsHouseSet and mnuRsHouseLook: the window with the
// request's State.
void openHouseWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
