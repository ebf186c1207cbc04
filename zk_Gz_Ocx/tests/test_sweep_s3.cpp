// The payroll menu of the stand-in host as a user meets it: the salary table offered with
// both attendance sources, each named in its caption, each entry checked against the
// user's rights before it opens.
#include "GzHostTest.h"

#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"

#include <QAction>
#include <gtest/gtest.h>

namespace zk_Gz_Ocx::test {
namespace {

class HostPayrollMenu : public GzHostTest {
 protected:
  HostPayrollMenu() { testing::answerLogin(ui_); }
  ~HostPayrollMenu() override { zkKh::host().UserName.clear(); }
};

TEST_F(HostPayrollMenu, TheSalaryTableOpensWithEachAttendanceSource) {
  zkKh::frmHost host;
  host.ensureLoaded();
  ASSERT_TRUE(host.isVisible());
  zkKh::host().conn->execute("INSERT INTO tgzb (fcode, fName) VALUES (1, '月工资')");
  const struct {
    const char* item;
    QString caption;
    bool kqState;
    int state;
  } cases[] = {{"mnuGzGzbEdit", "工资表编辑（按手工考勤）", false, 1},
               {"mnuGzGzbEdit_1", "工资表编辑（按考勤数据）", true, 1},
               {"mnuGzGzbLook", "工资表查询（按手工考勤）", false, 0},
               {"mnuGzGzbLook_1", "工资表查询（按考勤数据）", true, 0}};
  for (const auto& c : cases) {
    QAction* item = host.menuItem(QString::fromLatin1(c.item));
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(item->text().toStdString(), c.caption.toStdString());
    bool opened = false, kqState = !c.kqState;
    int state = -1;
    ui_.onModal<frmGz_Gzb>([&](frmGz_Gzb& w) {
      opened = true;
      kqState = w.KqState();
      state = w.State();
      w.unload();
    });
    item->trigger();
    EXPECT_TRUE(opened) << c.item << ": " << ui_.shownTexts().join('|').toStdString();
    EXPECT_EQ(kqState, c.kqState) << c.item;
    EXPECT_EQ(state, c.state) << c.item;
  }
}

// A user without the right is refused before the control is called, whatever the State.
TEST_F(HostPayrollMenu, AUserWithoutTheRightIsRefusedBeforeTheSalaryTableOpens) {
  zkKh::frmHost host;
  host.ensureLoaded();
  ASSERT_TRUE(host.isVisible());
  zkKh::host().UserName = QStringLiteral("张三");
  zkKh::host().myPower = QString(600, QLatin1Char('0'));
  QAction* item = host.menuItem(QStringLiteral("mnuGzGzbEdit_1"));
  ASSERT_NE(item, nullptr);
  ui_.answer(ui::vbOK);
  item->trigger();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"您无权进行:工资表编辑 !"});
  EXPECT_TRUE(gz().UserName.isEmpty()) << "the control got nothing";
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
