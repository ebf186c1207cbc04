#pragma once
// "报告审批": reports of tRs_RptFlow that pass up to four named checkers. What a user sees
// and may do follows from his name: the owner sees all; others the reports they wrote or
// check. Only the owner and the author change or delete; only a named checker checks.
#include "zk_Rs_Ocx/frmBg_Office.h"

namespace zk_Rs_Ocx {

class frmBg_Report : public frmBg_Office {
  Q_OBJECT

 public:
  explicit frmBg_Report(QWidget* parent = nullptr);

  int checkerSlot() const { return checkerSlot_; }

  QLabel *lblTitle, *lblFoot1, *lblFoot2, *lblPath, *lblCheck;
  QLineEdit *txtTitle, *txtFootnote1, *txtPath;
  std::array<QLineEdit*, 4> txtChecker;
  std::array<QPushButton*, 2> cmdStaff;
  QFrame* picAnswer;
  QPlainTextEdit* txtAnswer2;
  QCheckBox* chkNews;
  QPushButton *cmdPath, *cmdDocCopy, *cmdDocOpen, *cmdChk, *cmdPrint;
  QCheckBox *chkTitle2, *chkFootSeek1, *chkFootSeek2, *chkNews2;
  QLineEdit *txtTitle2, *txtFootSeek1, *txtFootSeek2;
  QFrame* fraCheck;
  QLabel *lblUser, *lblUserName, *lblColor;
  QComboBox* cboPass;
  QPlainTextEdit* txtAnswer;
  QPushButton *cmdChkOk, *cmdChkCancel;

  void cmdStaff_Click(int index);
  void cmdChk_Click();
  void cmdChkOk_Click();
  void cmdChkCancel_Click();
  void cmdPrint_Click();
  void cboPass_Click();
  void cmdPath_Click();
  void cmdDocCopy_Click();
  void cmdDocOpen_Click();

 protected:
  void Form_Load() override;
  db::Recordset readList(const OfficeSeek& seek) override;
  void showRow() override;
  void clearPage() override;
  void setEditing(bool on) override;
  bool saveRow(int key) override;
  QString blankContentText() const override { return QStringLiteral("请输入报告内容!"); }
  QString deleteQuestion() const override { return QStringLiteral("确定: 删除当前[报告记录] ?"); }
  void addSeekTerms(OfficeSeek& seek) override;
  bool mayChange() const override;
  void setBusy(bool busy) override;
  bool saveTypedInput() override;

 private:
  // Stores the user's verdict and reply; false when the report changed elsewhere meanwhile.
  bool saveCheck();
  std::array<QString, 4> checkers() const;
  int checkerSlot_ = 0;
};

void openReportWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
