#pragma once
// The list column chooser: which columns of a table the list windows show and in which
// order (RptListDetail.FieldSelected and FieldID), and the caption of a column in the
// current language.
#include "db/Recordset.h"
#include "ui/Form.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace zk_Brief {

class twoLists;

class frmColSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmColSet(QWidget* parent = nullptr);
  ~frmColSet() override;

  twoLists* Lists;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
  QCheckBox* chkNameChg;
  QGroupBox* fraNameChg;
  QLineEdit* Text1;  // caption as listed; never editable
  QLineEdit* Text2;  // the new caption
  QPushButton* cmdNameChg;

  // Window heights with the rename frame closed and open, in twips.
  static constexpr int kClosedHeightTw = 3345;
  static constexpr int kOpenHeightTw = 4485;

  // Loads the window when needed and fills the lists with the table's columns.
  void setTable(const QString& table);

  void cmdOk_Click();
  void cmdCancel_Click();
  void chkNameChg_Click();
  void cmdNameChg_Click();
  void Text2_Change();
  // A list line was clicked.
  void showColumnCaption(const QString& line);

  // The column name the rename boxes show (the tag of Text1).
  QString shownColumn() const { return shownColumn_; }

 protected:
  // 是 to "是否保存?": a caption typed is stored as 修改 stores it, then the choice as 确定 does
  // (but for a switch to another column, which keeps the choice open).
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void setColSetCaptions();
  void loadColumnLists();
  void renameColumnCaption();
  void saveColumnChoice();
  void setHeightTw(int heightTw);

  QString table_;
  QString shownColumn_;
  bool captionTyped_ = false;  // Text2 typed into since its caption was shown
  bool choiceMoved_ = false;   // lines moved since the lists were filled
  bool switching_ = false;     // asked for another column's caption
  std::shared_ptr<db::Connection> conn_;
  db::Recordset rows_;
};

// Action 5 of the control: shows the chooser for the table modally. Afterwards the
// record's BriefName holds the table after OK and "" after Cancel; the close box leaves
// it as it was. Answers the window's result.
int showColSet(const QString& table, QWidget* parent = nullptr);

}  // namespace zk_Brief
