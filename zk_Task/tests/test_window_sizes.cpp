// The task manager at the size it opens with: every caption of its settings tab shows whole.
#include "zk_Task/tests/TaskTest.h"

#include "testing/Screenshot.h"
#include "testing/TextFit.h"
#include "zk_Task/frmTask.h"

#include <QTabWidget>

namespace zk_Task::test {
namespace {

using WindowSizes = TaskTest;

TEST_F(WindowSizes, SettingsTabShowsEveryCaptionWhole) {
  frmTaskMain f;
  f.setTaskAlert(1);
  f.ensureLoaded();
  ASSERT_TRUE(f.SSTab1->isTabVisible(1));
  f.SSTab1->setCurrentIndex(1);
  const QStringList captions = {"报警查询设置：", "任务报警", "客户拜访", "日程安排", "事件管理", "客户生日报警",
                                "自启动报警器", "报警查询条件限定：", "限[经办人]个人记录查询", "排列方式：",
                                "按[日期]顺序", "按[主题]顺序", "按[客户/日期]顺序", "[经办人]数据来源：",
                                "系统操作员", "人事系统-职员", "项目设置", "打印设计"};
  EXPECT_EQ(testing::cutCaptions(f, captions).join(u'|').toStdString(), "");
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zk_Task_frmTaskMain_settings.png"));
  f.unload();
}

}  // namespace
}  // namespace zk_Task::test
