#pragma once
// "会议管理": meetings of tRs_meeting, with two rewritable foot lines, a reference
// document and publishing as a news item. No rights check of its own: its menu has none.
#include "zk_Rs_Ocx/frmBg_Office.h"

namespace zk_Rs_Ocx {

class frmBg_Meeting : public frmBg_Office {
  Q_OBJECT

 public:
  explicit frmBg_Meeting(QWidget* parent = nullptr);

  QLabel *lblTitle, *lblPath;
  QLineEdit *txtTitle, *txtFoot1, *txtFootnote1, *txtFoot2, *txtFootnote2, *txtPath;
  QCheckBox* chkNews;
  QPushButton *cmdPath, *cmdDocCopy, *cmdDocOpen;
  QCheckBox *chkTitle2, *chkFootSeek1, *chkFootSeek2, *chkNews2;
  QLineEdit *txtTitle2, *txtFootSeek1, *txtFootSeek2;

  void cmdPath_Click();
  void cmdDocCopy_Click();
  void cmdDocOpen_Click();
  void txtPath_LostFocus();
  void txtFoot_DblClick(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  db::Recordset readList(const OfficeSeek& seek) override;
  void showRow() override;
  void clearPage() override;
  void setEditing(bool on) override;
  bool saveRow(int key) override;
  QString blankContentText() const override { return QStringLiteral("请输入公告内容!"); }
  QString deleteQuestion() const override { return QStringLiteral("确定: 删除当前[会议安排] ?"); }
  void addSeekTerms(OfficeSeek& seek) override;
  void setBusy(bool busy) override;
};

// The document's text appended to a page's body: CR LF and its head of limit characters.
// Nothing when the file cannot be read.
QString documentHead(const QString& path, int limit, bool* unreadable = nullptr);

// The dispatcher's opener of mnuOA_Meeting and mnuOffice2.
void openMeetingWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
