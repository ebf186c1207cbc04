// The stand-in host with the attendance menu: a real login, the host's rights check and
// the attendance control opening the code-table control's column chooser.
#include "KqTest.h"

#include "com/Registry.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Kq_Ocx/zkKq.h"
#include "zk_User/zkUser.h"

#include <QAction>
#include <QListWidget>
#include <gtest/gtest.h>

namespace zk_Brief {
void registerControls();
}

namespace zk_Kq_Ocx::test {
namespace {

class Host : public ::testing::Test {
 protected:
  Host() {
    zk_Brief::registerControls();
    registerControls();
  }

  testing::TempSettings settings_;
  ScopedRecord record_;
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  testing::UiDriver ui_;
  testing::DemoHost host_;  // last: torn down first
};

TEST_F(Host, OwnerOpensTheAttendanceItemColumnChooser) {
  const QString owner = QStringLiteral("系统负责人");
  testing::answerLogin(ui_, owner);
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  ASSERT_NE(f.menuItem("mnuKq"), nullptr);
  EXPECT_EQ(f.menuItem("mnuKqContent")->text(), "考勤项目选择");
  EXPECT_EQ(f.menuItem("mnuKqGzData_1")->text(), "考勤变量数据统计(1)");

  zkKh::host().conn->execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tkq_data_day'"));
  zkKh::host().conn->execute(
      QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, FieldID, FieldSelected)"
                     " VALUES ('tkq_data_day', 't01', '试验项', '試驗項', 1, 1)"));
  QStringList offered;
  ui_.onModal<zk_Brief::frmColSet>([&](zk_Brief::frmColSet& w) {
    for (QListWidget* l : w.findChildren<QListWidget*>())
      for (int i = 0; i < l->count(); ++i) offered << l->item(i)->text();
    w.cmdCancel_Click();
  });
  f.menuItem("mnuKqContent")->trigger();
  // The control got the host's context: the owner has no department limit.
  EXPECT_EQ(kq().UserName, owner);
  EXPECT_TRUE(kq().deptLimit.isEmpty());
  EXPECT_TRUE(kq().ThisDate.isValid());
  EXPECT_TRUE(kqConnOpen());
  EXPECT_FALSE(offered.filter(QStringLiteral("试验项")).isEmpty()) << offered.join('|').toStdString();
  zkKh::host().UserName.clear();
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
