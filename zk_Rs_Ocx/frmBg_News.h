#pragma once
// "新闻公告": news items of tRs_News. Anyone adds; only the account set's owner changes or
// deletes, on every path to those actions.
#include "zk_Rs_Ocx/frmBg_Office.h"

namespace zk_Rs_Ocx {

class frmBg_News : public frmBg_Office {
  Q_OBJECT

 public:
  explicit frmBg_News(QWidget* parent = nullptr);

 protected:
  db::Recordset readList(const OfficeSeek& seek) override;
  void showRow() override;
  void clearPage() override {}
  void setEditing(bool) override {}
  bool saveRow(int key) override;
  QString blankContentText() const override { return QStringLiteral("请输入公告内容!"); }
  QString deleteQuestion() const override { return QStringLiteral("确定: 删除当前公告 ?"); }
  void addSeekTerms(OfficeSeek& seek) override;
  bool mayChange() const override;
};

void openNewsWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
