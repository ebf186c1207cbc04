#pragma once
// The card-box manager: lists the card boxes, opens the card window on one box (or, for
// the system owner, on all), adds, changes, clears and deletes boxes. Boxes may carry a
// password that users other than the owner must type.
#include "ui/Form.h"

#include <QString>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// The stored form of a box password: a salted hash of the lower-cased password; "" stays "".
QString boxPasswordHash(const QString& plain);
// Whether typed opens a box whose CardCode is stored: letter case ignored; a CardCode of
// older account sets in plain text is compared as text.
bool boxPasswordMatches(const QString& stored, const QString& typed);

// Moves the cards of box oldID to newID in cards and cards_del and renumbers the box
// row, in one transaction. Throws db::Error (nothing changed).
void renumberBox(db::Connection& conn, int oldID, int newID);

class frmCardBox : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCardBox(QWidget* parent = nullptr);
  ~frmCardBox() override;

  // The one manager of the library, made and shown modeless; khVisible 1 when the card
  // window opens it.
  static frmCardBox* showManager(int khVisible);
  static frmCardBox* instance();

  void setKhVisible(int16_t v) { KhVisible = v; }
  // Fills the list again from cardBox.
  void getBoxInfomation();

  // Event handlers, public for tests.
  void List1_Click();
  void chkCardSet_Click();
  void cmdOpen_Click();
  void cmdNew_Click();
  void cmdChg_Click();
  void cmdOk_Click();
  void cmdCancel_Click();
  void cmdClear_Click();
  void cmdDel_Click();
  void cmdClose_Click();
  void txtCardCode_KeyPress(int& keyAscii);

  QListWidget* List1;
  QCheckBox* chkBoxAll;
  QCheckBox* chkCardSet0;
  QLabel* lblCode0;
  QLineEdit* txtCardCode;
  QPushButton *cmdOpen, *cmdNew, *cmdChg, *cmdClear, *cmdDel, *cmdClose;
  QGroupBox* Frame1;
  QLabel *lblCode, *lblName, *lblCode1, *lblCode2;
  QLineEdit *txtCardID, *txtCardName, *txtCardCode1, *txtCardCode2;
  QCheckBox* chkCardSet;
  QPushButton *cmdOk, *cmdCancel;

  int pendingAction() const { return pendingAction_; }
  int maxBoxID() const { return maxBoxID_; }
  bool boxesChanged() const { return boxesChanged_; }
  // The number of the selected entry; 0 when none is selected.
  int selectedBox() const;

 protected:
  // 是 to "是否保存?": the box being typed is stored as 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  struct Box {
    int id = 0;
    QString name;
    int set = 0;
    QString code;
    int selected = 0;
  };

  static QString entryText(int id, const QString& name);
  const Box* boxOf(int id) const;
  void loadBoxCaptions();
  void showBoxRecord(const Box& b);
  void enableBoxCommands(bool on);
  bool hasRight(int offset, int captionId);
  bool isOwner() const;
  int checkBoxAccess();
  void proceed();
  void showEditor(bool on);
  void setNewBoxDefaults();
  void openSelectedBox();
  void clearBox();
  void deleteBox();
  void selectEntry(int row);
  void msg(const QString& text, int style);

  std::vector<Box> boxes_;
  int pendingAction_ = 0;
  int maxBoxID_ = 0;
  bool usesConnection_ = false;  // holds a share of the library's connection
  bool boxesChanged_ = false;
  int rightsBase_ = 0;
  bool boxRight_ = false;
  int16_t KhVisible = 0;
};

}  // namespace zk_Kh_Ocx
