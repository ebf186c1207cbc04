#include "zk_User/frmPWD.h"

#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/mdlResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zk_User {

namespace {

constexpr int16_t kPasswordBytes = 12;

}  // namespace

frmPWD::frmPWD(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmPWD"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6435, 1875);

  Picture1 = new QWidget(this);
  Picture2 = new QWidget(this);
  lblAccName = new QLabel(Picture1);
  cboCompany = new QComboBox(Picture1);
  lblUserName = new QLabel(Picture1);
  cboUserName = new QComboBox(Picture1);
  lblUserCode = new QLabel(Picture1);
  txtPassword[2] = new QLineEdit(Picture1);
  lblNewCode = new QLabel(Picture2);
  txtPassword[0] = new QLineEdit(Picture2);
  lblNewCode2 = new QLabel(Picture2);
  txtPassword[1] = new QLineEdit(Picture2);
  chkLoginList = new QCheckBox(this);
  cmdOK = new QPushButton(this);
  cmdCancel = new QPushButton(this);

  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture2->setObjectName(QStringLiteral("Picture2"));
  chkLoginList->setObjectName(QStringLiteral("chkLoginList"));
  cboCompany->setEnabled(false);
  cboUserName->setEnabled(false);
  for (int i = 0; i < 3; ++i) {
    txtPassword[i]->setObjectName(QStringLiteral("txtPassword%1").arg(i));
    txtPassword[i]->setEchoMode(QLineEdit::Password);
    txtPassword[i]->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    limitKeys(txtPassword[i], kPasswordBytes);
    txtPassword[i]->installEventFilter(this);
  }
  for (QPushButton* b : {cmdOK, cmdCancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  chkLoginList->setEnabled(false);
  Picture2->hide();

  place(Picture1, 120, 90, 4800, 1200);
  place(Picture2, 120, 90, 4800, 1200);
  ui::place(lblAccName, 0, 60, 950, 255);
  ui::place(cboCompany, 1000, 0, 3700, 315);
  ui::place(lblUserName, 0, 450, 950, 255);
  ui::place(cboUserName, 1000, 390, 3700, 315);
  ui::place(lblUserCode, 0, 840, 950, 255);
  ui::place(txtPassword[2], 1000, 780, 3700, 315);
  ui::place(lblNewCode, 0, 60, 1500, 255);
  ui::place(txtPassword[0], 1600, 0, 3100, 315);
  ui::place(lblNewCode2, 0, 450, 1500, 255);
  ui::place(txtPassword[1], 1600, 390, 3100, 315);
  place(chkLoginList, 120, 1440, 4500, 285);
  place(cmdOK, 5070, 150, 1215, 375);
  place(cmdCancel, 5070, 600, 1215, 375);
  setCancelButton(cmdCancel);

  connect(cmdOK, &QPushButton::clicked, this, guarded(this, &frmPWD::cmdOK_Click));
  connect(cmdCancel, &QPushButton::clicked, this, guarded(this, &frmPWD::cmdCancel_Click));
}

void frmPWD::Form_Load() {
  const UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  setWindowTitle(getResText(15) + getResText(16));
  cmdOK->setText(getResText(12) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(13) + QStringLiteral(">>"));
  chkLoginList->setText(getResText(110));
  lblAccName->setText(getResText(18));
  lblUserName->setText(getResText(2));
  lblUserCode->setText(getResText(15));
  lblNewCode->setText(getResText(113));
  lblNewCode2->setText(getResText(114));
  cboCompany->clear();
  cboCompany->addItem(s.accName);
  cboUserName->clear();
  cboUserName->addItem(s.UserName);

  db::Recordset row =
      accountConn().open(QStringLiteral("SELECT * FROM employees WHERE Employee = ?"), {s.UserName});
  if (!row.EOF_()) {
    keptPassword_ = row[QStringLiteral("Password")].toString();
    chkLoginList->setChecked(row[QStringLiteral("LoginList")].toDouble() != 0);
  } else {
    keptPassword_.clear();
    chkLoginList->setChecked(false);
  }
  txtPassword[2]->setFocus();
}

bool frmPWD::inSecondStep() const { return !Picture2->isHidden(); }

void frmPWD::cmdOK_Click() {
  if (inSecondStep())
    saveNew();
  else
    verifyOld();
}

void frmPWD::verifyOld() {
  if (!checkPassword(keptPassword_, txtPassword[2]->text())) {
    ui::MsgBox(getResText(111) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
    txtPassword[2]->setFocus();
    return;
  }
  Picture2->move(Picture1->pos());
  Picture2->show();
  Picture1->hide();
  chkLoginList->setEnabled(true);
  setWindowTitle(getResText(15) + getResText(17));
  txtPassword[0]->setFocus();
}

void frmPWD::saveNew() {
  const QString fresh = txtPassword[0]->text();
  if (fresh != txtPassword[1]->text()) {
    ui::MsgBox(getResText(112) + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
    txtPassword[0]->setFocus();
    return;
  }
  // The login box takes no more: a longer password would lock its user out.
  if (!fitsLimit(fresh, kPasswordBytes, getResText(15))) {
    txtPassword[0]->setFocus();
    return;
  }
  if (fresh.isEmpty() &&
      ui::MsgBox(getResText(402), ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) {
    txtPassword[0]->setFocus();
    return;
  }
  db::Connection& conn = accountConn();
  // The hash needs more room than the plain passwords of older account sets.
  QString ignored;
  conn.tolerant([&conn] { widenPasswordColumn(conn); }, &ignored);
  conn.execute(QStringLiteral("UPDATE employees SET Password = ?, LoginList = ? WHERE Employee = ?"),
               {hashPassword(fresh), chkLoginList->isChecked() ? 1 : 0, state().UserName});
  ui::MsgBox(getResText(115) + QStringLiteral(" !"), ui::vbInformation, windowTitle());
  unload();
}

void frmPWD::cmdCancel_Click() { unload(); }

bool frmPWD::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (QLineEdit* box : txtPassword)
      if (watched == box) QTimer::singleShot(0, box, &QLineEdit::selectAll);
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == txtPassword[0]) {
        txtPassword[1]->setFocus();
        return true;
      }
      if (watched == txtPassword[1] || watched == txtPassword[2]) {
        guard(*this, [this] { cmdOK_Click(); });
        return true;
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

}  // namespace zk_User
