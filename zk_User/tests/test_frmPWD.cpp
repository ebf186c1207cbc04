// The password window: old password first, then the new one twice; stored as a hash.
#include "UserTest.h"

#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/frmLogin.h"
#include "zk_User/frmPWD.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace zk_User::test {
namespace {

class PasswordWindow : public UserTest {
 protected:
  void SetUp() override {
    set_.conn().execute(
        QStringLiteral("INSERT INTO employees (employCode, Employee, manager, userpower, LoginList, "
                       "Password) VALUES ('001', '李四', 0, '1', 1, '  old  ')"));
    user_->setUserPath(set_.path());
    user_->setPassword(db::accountSetPassword());
    user_->setUserName(QStringLiteral("李四"));
    user_->setAccName(QStringLiteral("演示套帐"));
    user_->setMyType(svcPassword);
  }

  QString stored() {
    return value(set_.conn(), QStringLiteral("SELECT Password FROM employees WHERE Employee = '李四'"));
  }
  int loginList() {
    return value(set_.conn(), QStringLiteral("SELECT LoginList FROM employees WHERE Employee = '李四'"))
        .toInt();
  }

  // The password window through Refresh, with act run on it.
  void change(std::function<void(frmPWD&)> act) {
    ui_.onModal<frmPWD>(std::move(act));
    user_->Refresh();
  }

  // A real login with this password, on the set's file picked as a remote login.
  void expectLogin(const QString& password, bool succeeds) {
    const QString path = set_.path();
    user_->setUserName(QString());
    prepareLogin();
    user_->setPowerPath(QString());
    ui_.answerFile(path);
    ui_.onModal<frmLogin>([&](frmLogin& f) {
      f.chkRemote->setChecked(true);
      f.chkRemote_Click();
      f.cboUserName->setEditText(QStringLiteral("李四"));
      f.txtPassword->setText(password);
      if (!succeeds) ui_.answer(ui::vbOK);
      f.cmdOK_Click();
      if (!succeeds) f.cmdCancel_Click();
    });
    user_->Refresh();
    EXPECT_EQ(user_->UserName() == QStringLiteral("李四"), succeeds) << password.toStdString();
  }
};

TEST_F(PasswordWindow, ChangedPasswordIsAHashThatTheNextLoginAccepts) {
  change([this](frmPWD& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("密码验证"));
    EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("演示套帐"));
    EXPECT_EQ(f.cboUserName->currentText(), QStringLiteral("李四"));
    EXPECT_FALSE(f.chkLoginList->isEnabled());
    EXPECT_TRUE(f.chkLoginList->isChecked());
    f.txtPassword[2]->setText(QStringLiteral("old"));  // blanks stored around it are ignored
    f.cmdOK_Click();
    EXPECT_TRUE(f.inSecondStep());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("密码设置"));
    EXPECT_TRUE(f.chkLoginList->isEnabled());
    f.txtPassword[0]->setText(QStringLiteral("new-pw"));
    f.txtPassword[1]->setText(QStringLiteral("new-pw"));
    f.chkLoginList->setChecked(false);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_FALSE(f.isLoaded());
  });
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("密码设置完毕 !")});
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("密码设置"));
  EXPECT_TRUE(isPasswordHash(stored()));
  EXPECT_FALSE(stored().contains(QStringLiteral("new-pw")));
  EXPECT_EQ(loginList(), 0);

  expectLogin(QStringLiteral("old"), false);
  expectLogin(QStringLiteral("  old  "), false);
  expectLogin(QStringLiteral("new-pw"), true);
}

TEST_F(PasswordWindow, APasswordLongerThanTheLoginBoxTakesNeverGetsIn) {
  const QString sixteen = QStringLiteral("abcdefghijklmnop");
  const QString before = stored();
  change([&](frmPWD& f) {
    f.txtPassword[2]->setText(QStringLiteral("old"));
    f.cmdOK_Click();
    ASSERT_TRUE(f.inSecondStep());
    for (testing::TextWay way : testing::textWays()) {
      for (QLineEdit* box : {f.txtPassword[0], f.txtPassword[1]}) {
        box->clear();
        const bool typed = way == testing::TextWay::Keys || way == testing::TextWay::InputMethod;
        if (!typed) ui_.answer(ui::vbOK);
        testing::putText(box, way, sixteen);
        if (typed)
          EXPECT_EQ(box->text(), sixteen.left(12)) << testing::wayName(way);
        else
          EXPECT_EQ(box->text(), QString()) << testing::wayName(way);
      }
    }
    EXPECT_TRUE(ui_.shownTexts().contains(QStringLiteral("文本太小，无法容纳剪贴板数据。")));
    // Whatever a box let through, the save checks again.
    f.txtPassword[0]->setText(sixteen);
    f.txtPassword[1]->setText(sixteen);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("[密码]: 字符超出限定长度。12 !"));
    EXPECT_TRUE(f.isLoaded());
    f.cmdCancel_Click();
  });
  EXPECT_EQ(stored(), before);
}

TEST_F(PasswordWindow, WrongOldPasswordOrDifferentRepetitionWritesNothing) {
  change([this](frmPWD& f) {
    ui_.answer(ui::vbOK);
    f.txtPassword[2]->setText(QStringLiteral(" old "));  // typed blanks count
    f.cmdOK_Click();
    EXPECT_FALSE(f.inSecondStep());
    f.txtPassword[2]->setText(QStringLiteral("old"));
    f.cmdOK_Click();
    f.txtPassword[0]->setText(QStringLiteral("a"));
    f.txtPassword[1]->setText(QStringLiteral("b"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_TRUE(f.isLoaded());
    f.cmdCancel_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("用户密码检验错误 ! !"),
                                           QStringLiteral("密码重复错误，再来一次 ! !")}));
  EXPECT_EQ(stored(), QStringLiteral("  old  "));
  EXPECT_EQ(loginList(), 1);
}

TEST_F(PasswordWindow, ClearingAsksFirst) {
  for (int answer : {ui::vbCancel, ui::vbOK}) {
    change([this, answer](frmPWD& f) {
      f.txtPassword[2]->setText(stored().isEmpty() ? QString() : QStringLiteral("old"));
      f.cmdOK_Click();
      ui_.answer(answer);
      if (answer == ui::vbOK) ui_.answer(ui::vbOK);  // done
      f.cmdOK_Click();
      if (answer == ui::vbCancel) {
        EXPECT_TRUE(f.isLoaded());
        f.cmdCancel_Click();
      }
    });
    EXPECT_EQ(ui_.shown().back().text, answer == ui::vbOK ? QStringLiteral("密码设置完毕 !")
                                                          : QStringLiteral("确认：取消您的个人密码 ？"));
    EXPECT_EQ(stored(), answer == ui::vbOK ? QString() : QStringLiteral("  old  "));
  }
  expectLogin(QString(), true);  // no password needed any more
}

TEST_F(PasswordWindow, AMissingRowLetsAnEmptyPasswordThroughAndWritesNothing) {
  user_->setUserName(QStringLiteral("无此人"));
  change([this](frmPWD& f) {
    f.cmdOK_Click();
    EXPECT_TRUE(f.inSecondStep());
    f.txtPassword[0]->setText(QStringLiteral("x"));
    f.txtPassword[1]->setText(QStringLiteral("x"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("密码设置完毕 !")});
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM employees WHERE Employee = '无此人'")),
            QStringLiteral("0"));
}

}  // namespace
}  // namespace zk_User::test
