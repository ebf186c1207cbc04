#pragma once
// The user's own company (myType 17): the one row of myCompany that the letterheads of
// the reports read. Closing with the close button leaves myType1 at -3.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zk_User {

class frmmyComp : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmmyComp(QWidget* parent = nullptr);
  ~frmmyComp() override;

  QTabWidget* SSTab1;
  QPushButton* cmdConfirm;
  QPushButton* cmdClose;
  QLineEdit* txtCode2;
  QLineEdit* txtName2;
  QLineEdit* txtComp2;
  QLineEdit* txtProv2;
  QLineEdit* txtCity2;
  QLineEdit* txtAdd2;
  QLineEdit* txtPost2;
  QLineEdit* txtTel2;
  QLineEdit* txtFax2;
  QLineEdit* txtHandphone2;
  QLineEdit* txtHomephone2;
  QLineEdit* txtHttp2;
  QLineEdit* txtEmail2;
  QLineEdit* txtOther2;
  QDateEdit* dtpDate2;
  QComboBox* cboPosi2;
  QComboBox* cboType2;
  QLineEdit* txtCompAcnt;
  QLineEdit* txtCompTax;
  QLineEdit* txtCompPayCon;
  QPlainTextEdit* txtDetail;

  void cmdConfirm_Click();
  void cmdClose_Click();
  void txtHttp2_GotFocus();
  void txtHttp2_LostFocus();

 protected:
  // 是 to "是否保存?": the company data are saved as 存盘 saves them.
  bool saveTypedInput() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCaptions();
  void getComboList(QComboBox* myCombo, const QString& myBriefType);
  void loadCompany();
  void saveCompany();

  std::vector<std::pair<QLabel*, int>> captions_;
};

}  // namespace zk_User
