// What reaches the payroll control from outside acts only under its checks: the control
// answers Refresh alone (the month-end close is the posting window's, behind its model's
// right), and nobody logged in is no owner: no department limit lifted, no owner's design
// right for the salary slip.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/zkGz.h"

namespace zk_Gz_Ocx::test {
namespace {

// Works through the control's own entry points (setProp, Refresh, call), so the checks run as they
// do for an outside host.
class OutsideCalls : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    // Drops any connection held before the test; the control's Refresh then opens the account set
    // named by UserPath and Password.
    setGzConnection(nullptr);
    zkGz fresh;
    control.setProp(QStringLiteral("UserPath"), accountSet_.path());
    control.setProp(QStringLiteral("Password"), db::accountSetPassword());
    // The structure window's opener is replaced by one that does nothing, so Refresh of mnuGzSetJg
    // runs its preparation and returns without a window. The replaced opener is kept because
    // TearDown must put it back for later tests.
    previous = plugWindow(QStringLiteral("frmGz_Set"), [](const WindowRequest&) {});
  }
  void TearDown() override {
    plugWindow(QStringLiteral("frmGz_Set"), previous);
    closeGzConn();
  }
  zkGz control;
  WindowOpener previous;
  testing::UiDriver ui;
};

TEST_F(OutsideCalls, TheMonthEndCloseIsNoMethodOfTheControl) {
  // A clerk without the posting right, a salary table current.
  control.setProp(QStringLiteral("UserName"), QStringLiteral("职员"));
  control.setProp(QStringLiteral("ZgName"), QStringLiteral("管理员"));
  control.Refresh(QStringLiteral("mnuGzSetJg"), 0);
  gz().PayCode = QStringLiteral("1");
  const QDate sysDate = conn().open(QStringLiteral("SELECT SysDate FROM SystemSets"))[0].toDate();
  // The name itself must be unknown to the control. The empty message list and the unchanged
  // SysDate then show that no part of a close ran.
  EXPECT_THROW(control.call(QStringLiteral("closeMonth"), {}), com::UnknownMember);
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_EQ(conn().open(QStringLiteral("SELECT SysDate FROM SystemSets"))[0].toDate(), sysDate);
}

TEST_F(OutsideCalls, NobodyLoggedInGetsNoOwnersDepartmentLimit) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '张三', '0102', 1)"));
  // Nobody logged in makes user and owner equal, both empty, just as for the real owner, so
  // equality alone must not lift the limit. Expected: "false-false" for nobody, an empty limit for
  // the owner, and 0102 for 张三, taken from his fBmCode in tRsBasic.
  const struct {
    const char *user, *owner, *limit;
  } cases[] = {{"", "", "false-false"}, {"管理员", "管理员", ""}, {"张三", "管理员", "0102"}};
  for (const auto& c : cases) {
    control.setProp(QStringLiteral("UserName"), QString::fromUtf8(c.user));
    control.setProp(QStringLiteral("ZgName"), QString::fromUtf8(c.owner));
    control.Refresh(QStringLiteral("mnuGzSetJg"), 0);
    EXPECT_EQ(gz().deptLimit, QString::fromUtf8(c.limit)) << c.user;
  }
}

class SlipDesign : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    // The base SetUp may skip or fail on an engine; without this return the statements below would
    // run on a fixture that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    PrintRecorder::clear();
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fformual) VALUES (1, '月薪', 0, '')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, flj, fNum) VALUES "
                                  "(1, 1, '基本', '数字栏', 2, 1, 1)"));
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col1) VALUES ('202403', '001', '甲', 10)"));
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 15);
  }
  // While the fixture lives, creating zkPrint_ADO.zkPrint yields a recorder whose static puts list
  // keeps what the window sends to the printer object.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  testing::UiDriver ui;
};

TEST_P(SlipDesign, NobodyLoggedInDesignsWithTheOperatorsRight) {
  // The owner designs with myPower1=3, others with 1. The first case has equal but empty names and
  // must still get 1.
  const struct {
    const char *user, *owner, *right;
  } cases[] = {{"", "", "myPower1=1"}, {"op", "boss", "myPower1=1"}, {"boss", "boss", "myPower1=3"}};
  for (const auto& c : cases) {
    gz().UserName = QString::fromUtf8(c.user);
    gz().ZgName = QString::fromUtf8(c.owner);
    frmGz_Gzb f;
    f.setState(0);
    f.ensureLoaded();
    // Cleared after loading, so that what is checked comes from designSlip and not from the load
    // or the previous case.
    PrintRecorder::clear();
    f.designSlip();
    EXPECT_TRUE(PrintRecorder::puts.contains(QString::fromLatin1(c.right))) << c.user;
  }
}

ZK_ON_BOTH_ENGINES(SlipDesign);

}  // namespace
}  // namespace zk_Gz_Ocx::test
