// The statistics windows reached as a user reaches them: the stand-in host on the demo
// account set, a real login, the inventory menu, and the current-month refresh.
#include "VudHostTest.h"

#include "db/Connection.h"
#include "grid/Grid.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Vud_Ocx/frmTb01.h"
#include "zk_Vud_Ocx/frmTb02.h"
#include "zk_Vud_Ocx/frmJh02.h"
#include "zk_Vud_Ocx/frmYj_Gr.h"
#include "zk_Vud_Ocx/frmYj_Jbr_Jb.h"
#include "zk_Vud_Ocx/frmYj_Step.h"
#include "zk_Vud_Ocx/frmYj_Tj.h"
#include "zk_Vud_Ocx/frmYj_Tj02.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QAction>
#include <QDateEdit>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

class HostStatistics : public VudHostTest {};

// The refresh takes the set exclusively; the host's own connection must not stand in its way.
TEST_F(HostStatistics, TheCurrentMonthRefreshRunsFromTheInventoryMenu) {
  testing::answerLogin(ui_);
  zkKh::frmHost host;
  host.ensureLoaded();
  ASSERT_TRUE(host.isVisible());

  struct Case {
    const char* entry;
    QString done;
  };
  for (const Case& c : {Case{"mnuVud8_0", QStringLiteral("本期统计数据已经成功刷新写入到[经理查询库]！")},
                        Case{"mnuVud9_0", QStringLiteral("本期统计数据已经成功刷新写入到[销售统计库]！")}}) {
    QAction* item = host.menuItem(QString::fromLatin1(c.entry));
    ASSERT_NE(item, nullptr) << c.entry;
    auto refresh = [&](TbWindow& w) {
      ui_.answer(ui::vbOK);  // the exclusive-use question
      ui_.answer(ui::vbOK);  // done
      w.cmdRefresh_Click();
    };
    if (QString::fromLatin1(c.entry).startsWith("mnuVud8"))
      ui_.onModal<frmTb01>([&](frmTb01& w) { refresh(w); });
    else
      ui_.onModal<frmTb02>([&](frmTb02& w) { refresh(w); });
    ui_.answer(ui::vbOK);  // nothing closed yet
    ui_.answer(ui::vbOK);  // so nothing listed
    item->trigger();
    EXPECT_EQ(ui_.shown().back().text.toStdString(), c.done.toStdString()) << c.entry;
  }
  EXPECT_TRUE(zkKh::hostConnectionOpen());
}

// From the menu on a set with an approved in-bill this month: the refresh writes the
// month, a second one replaces it, and the next listing shows it once.
TEST_F(HostStatistics, ARefreshedCurrentMonthIsListedOnceAfterTwoRefreshes) {
  testing::answerLogin(ui_);
  zkKh::frmHost host;
  host.ensureLoaded();
  ASSERT_TRUE(host.isVisible());
  const QDate today = QDate::currentDate(), month(today.year(), today.month(), 1);
  db::Connection& c = *zkKh::host().conn;
  c.execute("UPDATE tVUD_InvSys SET fSysDate = ?, fSysDay = 1", {month.toString(Qt::ISODate)});
  c.execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (1, 1, 'R1', ?, '张三')",
            {today.toString(Qt::ISODate)});
  c.execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ, fInvHbDl) "
            "VALUES (1, 'R1', ?, 1, 'A', 2, 3, 1)",
            {today.toString(Qt::ISODate)});

  QStringList listed;
  int rows = -1;
  ui_.onModal<frmTb01>([&](frmTb01& w) {
    ui_.answer(ui::vbOK);  // the exclusive-use question
    ui_.answer(ui::vbOK);  // done
    w.cmdRefresh_Click();
    ui_.answer(ui::vbOK);  // the month is there already: refresh again
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    w.cmdRefresh_Click();
    w.cmdList_Click();
    rows = w.Grid1->MaxRows();
    for (int r = 1; r <= rows; ++r)
      listed << w.Grid1->GetText(1, r) + "/" + QString::number(w.Grid1->number(3, r));
  });
  ui_.answer(ui::vbOK);  // nothing closed yet
  ui_.answer(ui::vbOK);  // so nothing listed
  host.menuItem(QStringLiteral("mnuVud8_0"))->trigger();
  EXPECT_EQ(ui_.shown()[4].text.toStdString(),
            ("本期年月：" + month.toString("yyyy年MM月") + "\r\n\r\n[经理查询库]中已有本期统计数据，是否重新刷新？").toStdString());
  EXPECT_EQ(ui_.shown().back().text.toStdString(), "本期统计数据已经成功刷新写入到[经理查询库]！");
  EXPECT_EQ(listed, QStringList{month.toString("yyyy-MM") + "/6"});
}

// Every window of the statistics, plan and sales-performance menus opens from its entry
// on a fresh set, under its caption and with the set's messages; none throws.
TEST_F(HostStatistics, EachWindowOpensFromItsMenuEntryOnAFreshSet) {
  testing::answerLogin(ui_);
  zkKh::frmHost host;
  host.ensureLoaded();
  // A set without an inventory month (the template ships one).
  zkKh::host().conn->execute("DELETE FROM tVUD_InvSys");
  QStringList opened;
  auto expectOpen = [&]<class F>(const char* entry, F*) {
    ui_.onModal<F>([&opened](F& w) { opened << w.windowTitle(); });
    QAction* item = host.menuItem(QString::fromLatin1(entry));
    ASSERT_NE(item, nullptr) << entry;
    item->trigger();
  };
  const QString month = QDate::currentDate().toString(QStringLiteral("yyyy年MM月"));
  QDate stepMonth;
  for (int i = 0; i < 2; ++i) ui_.answer(ui::vbOK);  // no product yet
  expectOpen("mnuVud14_0", static_cast<frmJh02*>(nullptr));
  expectOpen("mnuVud14_1", static_cast<frmJh02*>(nullptr));
  for (int i = 0; i < 7; ++i) ui_.answer(ui::vbOK);
  for (const char* e : {"mnuVud21_0", "mnuVud24_1", "mnuVud24_2"}) expectOpen(e, static_cast<frmYj_Jbr_Jb*>(nullptr));
  expectOpen("mnuVud23_-1", static_cast<frmYj_Gr*>(nullptr));
  for (const char* e : {"mnuVud25_0", "mnuVud25_1"}) expectOpen(e, static_cast<frmYj_Tj*>(nullptr));
  expectOpen("mnuVud28_-1", static_cast<frmYj_Tj02*>(nullptr));
  ui_.onModal<frmYj_Step>([&](frmYj_Step& w) {
    opened << w.windowTitle();
    stepMonth = w.DTPicker1->date();
  });
  host.menuItem(QStringLiteral("mnuVud29_-1"))->trigger();

  EXPECT_EQ(opened, QStringList({"计划单制订", "计划单制订", "营销员关系图", "销售级别确定", "奖励提成确定", "销售业绩统计",
                                 "提成与奖励计算", "历史数据查询", "银行对帐单", "营销员提成与奖金计算"}));
  EXPECT_EQ(ui_.shownTexts(),
            QStringList({"注意：系统尚未有任何产品，请先进行 [产品设置] ！", "注意：系统尚未有任何产品，请先进行 [产品设置] ！",
                         "未有营销员设置！", "未有营销员设置！", "未有营销员设置！", "未有符合条件的统计记录！",
                         month + "：未有[营销员]的销售统计记录！", "该统计年月尚未有“历史数据存档”。",
                         "该统计年月尚未有“历史数据存档”。"}));
  // Without an inventory month the run's month is today's, as in the other windows.
  EXPECT_EQ(stepMonth, QDate::currentDate());
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
