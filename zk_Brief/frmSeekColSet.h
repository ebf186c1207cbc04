#pragma once
// The search field chooser: which columns of a table the condition search offers, and in
// which order (RptListDetail.FieldSeek and OrderID). Opened by the condition search.
#include "db/Recordset.h"
#include "ui/Form.h"

#include <memory>

class QPushButton;

namespace db {
class Connection;
}

namespace zk_Brief {

class twoLists;

class frmSeekColSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmSeekColSet(QWidget* parent = nullptr);
  ~frmSeekColSet() override;

  twoLists* Lists;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;

  // Loads the window when needed and fills the lists with the table's columns.
  void setTable(const QString& table);

  void cmdOk_Click();
  void cmdCancel_Click();

 protected:
  // 是 to "是否保存?": the choice is stored as 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;

 private:
  void setSeekColSetCaptions();
  void loadSeekFieldLists();
  void saveSeekFieldChoice();

  QString table_;
  std::shared_ptr<db::Connection> conn_;
  db::Recordset rows_;
};

}  // namespace zk_Brief
