// Every limited box of the users library's windows holds its limit whatever way text
// comes in (typed, input method, Ctrl+V, the right-click menu's Paste, drop).
#include "UserTest.h"
#include "testing/TextInput.h"
#include "zk_User/ServiceHooks.h"
#include "zk_User/frmAcc1.h"
#include "zk_User/frmBuild.h"
#include "zk_User/frmFileSysSet.h"
#include "zk_User/frmStation.h"
#include "zk_User/frmmyComp.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace zk_User::test {
namespace {

const QString kTooSmall = QStringLiteral("文本太小，无法容纳剪贴板数据。");

class UserLimits : public UserTest {
 protected:
  void SetUp() override {
    user_->setUserPath(set_.path());
    user_->setUserName(kOwner);
    user_->setPowerPath(set_.systemPath());
    user_->setSQLData(0);
    user_->setPassword(db::accountSetPassword());
  }
  // Refresh() opens the window that the type selects and runs it modally, so a test registers its
  // onModal handler before it calls this.
  void refresh(int type) {
    user_->setMyType(int16_t(type));
    user_->Refresh();
  }
};

TEST_F(UserLimits, CompanyDataWindow) {
  ui_.onModal<frmmyComp>([&](frmmyComp& f) {
    // Seven characters go in and six stay, so the limit of this box is 6. The box gets a case of
    // its own and is then named to the sweep below as already covered.
    testing::expectLimitHolds(ui_, {f.txtName2, QString(7, u'名'), QString(6, u'名'), true, QStringLiteral("王五")},
                              kTooSmall);
    testing::expectEveryLimitHolds(ui_, f, {f.txtName2}, kTooSmall);
    // Queued before the click, because the question comes up while cmdClose_Click() is still
    // running.
    ui_.answer(ui::vbNo);  // 是否保存?
    f.cmdClose_Click();
  });
  refresh(svcCompanyData);
}

TEST_F(UserLimits, ParametersWindow) {
  ui_.onModal<frmFileSysSet>([&](frmFileSysSet& f) {
    // The level boxes add up their digits: ones keep the sum within its 20.
    const QString ones(20, u'1');
    // Twenty-one ones are cut to twenty, which add up to exactly 20; "2222" adds up to 8. In "22a"
    // the letter is refused although the text is short, which is why TxtBm stands here twice.
    const testing::LimitCase cases[] = {
        {f.txtbwbbm, QStringLiteral("RMB1"), QStringLiteral("RMB"), true, QStringLiteral("USD")},
        {f.TxtBm, ones + u'1', ones, true, QStringLiteral("2222")},
        {f.TxtBm, QStringLiteral("22a"), QStringLiteral("22"), false, QStringLiteral("2")},
        {f.TxtGz, ones + u'1', ones, true, QStringLiteral("2222")},
        {f.TxtGx, ones + u'1', ones, true, QStringLiteral("2222")},
    };
    QList<QLineEdit*> done;
    for (const testing::LimitCase& c : cases) {
      testing::expectLimitHolds(ui_, c, kTooSmall);
      done << c.box;
    }
    testing::expectEveryLimitHolds(ui_, f, done, kTooSmall);
    ui_.answer(ui::vbNo);  // 是否保存?
    f.cmdCancel_Click();
  });
  refresh(svcParameters);
}

TEST_F(UserLimits, StationsWindow) {
  ui_.onModal<frmStation>([&](frmStation& f) {
    testing::expectEveryLimitHolds(ui_, f, {}, kTooSmall);
    ui_.answer(ui::vbNo);  // 是否保存?
    f.cmdClose_Click();
  });
  refresh(svcStations);
}

TEST_F(UserLimits, RegistrationWindow) {
  ui_.onModal<frmAcc1>([&](frmAcc1& f) { testing::expectEveryLimitHolds(ui_, f, {}, kTooSmall); });
  user_->setMyType(svcAddStation);
  // Takes the place of the power path from SetUp(), so it has to come before Refresh().
  user_->setPowerPath(QDir(set_.dir()).filePath(QStringLiteral("zkSet.mdb")));
  user_->Refresh();
}

TEST_F(UserLimits, NewAccountSetWindow) {
  // This form is built directly and not through Refresh(), so the test fills in the shared state
  // itself, and does so before ensureLoaded().
  state().UserPath = testing::AccountSetFixture::appPath() + QStringLiteral("/data/Sample_B.mdb");
  state().PowerPath = set_.systemPath();
  frmBuild f;
  f.ensureLoaded();
  testing::expectEveryLimitHolds(ui_, f, {}, kTooSmall);
}

}  // namespace
}  // namespace zk_User::test
