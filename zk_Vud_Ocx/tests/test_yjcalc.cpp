// The monthly commission steps worked out by hand on a small tree.
#include "VudSetTest.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"

namespace zk_Vud_Ocx::test {
namespace {

// Works through a month's commission on small trees: personal sales, group totals, levels by range
// and by condition, bonus base, commission and archive. The steps pass their results on through
// the month's rows in tVUD_Yj_Data, so the order of the calls matters, and depths from setJbrFloor
// must exist before a step that follows the tree. Tests insert rows with the short helpers, run
// steps for a date anywhere in the month, and compare figures() or single columns with values
// worked out by hand. Failure, repetition and neighbouring months are covered as well, on both
// engines.
class YjCalc : public VudSetTest {
 protected:
  // The name serves as the code too, so sorting by code and sorting by name give the same order.
  void jbr(const QString& name, const QString& up) {
    conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES (?, ?, ?)", {name, name, up});
  }
  // Only personal sales are given; the group total starts at 0 and is left for calcGroupSales to
  // fill.
  void sales(const QString& name, const QString& month, double gr) {
    conn().execute("INSERT INTO tVUD_Yj_Data (fName, fMonth, fYj_Je_Gr, fYj_Je_Zj) VALUES (?, ?, ?, 0)",
                   {name, month, gr});
  }
  // Defines a level reached by a sales range, which is fJbSet1 = 0. The promotion levels in a
  // later test use 1 there and carry codes and counts instead of amounts.
  void level(int code, double min, double max, double rate1, int set2, double rate2) {
    conn().execute("INSERT INTO tVUD_Yj_SetJb (fJbCode, fJbName, fJbSet1, fJbMin, fJbMax, fJbRate1, fJbSet2, fJbRate2) "
                   "VALUES (?, ?, 0, ?, ?, ?, ?, ?)",
                   {code, QString("L%1").arg(code), min, max, rate1, set2, rate2});
  }
  // name=group total/level/bonus base/group commission/subordinates'/bonus/payable for the month.
  QString figures(const QString& from, const QString& to) {
    QStringList l;
    // The upper bound is excluded, so a month is asked for as its first day and the first day of
    // the next.
    for (db::Recordset rs = conn().open("SELECT fName, fYj_Je_Zj, fJbCode, fYj_Je_Jl, fYj_Tc_Zj, fYj_Tc_Xj, fYj_Tc_Jl, "
                                        "fYj_Tc FROM tVUD_Yj_Data WHERE fMonth >= ? AND fMonth < ? ORDER BY fName",
                                        {from, to});
         !rs.EOF_(); rs.MoveNext()) {
      QStringList f{rs[0].toString()};
      // Four fixed decimals make the text the same whatever number type an engine returns, and
      // keep results such as -1.9950 visible in full.
      for (int i = 1; i < 8; ++i) f << QString::number(rs[i].toDouble(), 'f', 4);
      l << f.join('/');
    }
    return l.join(' ');
  }

  testing::UiDriver ui_;
};

TEST_P(YjCalc, GoldenMonthGivesTheFiguresWorkedOutByHand) {
  // A > B > C; E > F; G > H; X and Y in a cycle.
  for (auto [n, up] : std::vector<std::pair<QString, QString>>{
           {"A", ""}, {"B", "A"}, {"C", "B"}, {"E", ""}, {"F", "E"}, {"G", ""}, {"H", "G"}, {"X", "Y"}, {"Y", "X"}})
    jbr(n, up);
  // X and Y name each other, so they get no depth and take no part in the group totals.
  ASSERT_TRUE(setJbrFloor());
  level(1, 100, 300, 0.05, 1, 0.02005);  // the bonus rate is used unrounded
  // The ranges meet without a gap at two decimals: C's 300 still belongs to level 1, and B's 500
  // is the upper end of level 2.
  level(2, 300.01, 500, 0.08, 0, 0);
  level(3, 500.01, 1000, 0.12346, 0, 0);  // the commission rate is rounded to 0.1235 first
  for (auto [n, gr] : std::vector<std::pair<QString, double>>{
           {"A", 100}, {"B", 200}, {"C", 300}, {"F", 0}, {"G", -80}, {"H", 100}, {"X", 50}})
    sales(n, "2026-03-15", gr);
  sales("A", "2026-04-02", 999);  // another month, left alone
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 2 WHERE fMonth >= '2026-04-01'");

  const QDate month(2026, 3, 31);
  // Each step reads what the ones before it stored: totals give levels, levels can be raised to a
  // subordinate's, and both decide the bonus base and the commission.
  calcGroupSales(month);
  setLevelByRange(month);
  EXPECT_EQ(figures("2026-04-01", "2026-05-01"), "A/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000")
      << "another month's levels are cleared, its totals kept";
  raiseLevelToSubordinates(month);
  calcBonusBase(month);
  calcCommission(month);
  // E: no own sales and F's total 0: no row. C and H sit on a range's ends. G (level 0) is
  // lifted to H's level and pays out less than nothing. X in the cycle adds to nobody.
  const QString golden =
      "A/600.0000/3.0000/0.0000/74.1000/40.0000/0.0000/34.1000 "
      "B/500.0000/2.0000/0.0000/40.0000/15.0000/0.0000/25.0000 "
      "C/300.0000/1.0000/0.0000/15.0000/0.0000/0.0000/15.0000 "
      "F/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000 "
      "G/20.0000/1.0000/100.0000/1.0000/5.0000/2.0050/-1.9950 "
      "H/100.0000/1.0000/0.0000/5.0000/0.0000/0.0000/5.0000 "
      "X/50.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000";
  // A's total is 100 + 200 + 300 = 600, and 600 x 0.1235 = 74.1; less B's commission of 40 this
  // leaves 34.1. G has 20 x 0.05 = 1, less H's 5, plus the bonus of 100 x 0.02005 = 2.005, which
  // gives -1.995. G is the one superior here whose subordinate shares its level, and the one with
  // a bonus base.
  EXPECT_EQ(figures("2026-03-01", "2026-04-01"), golden);
  // The step must work from the totals and levels and replace its own results, not add to them.
  calcCommission(month);
  EXPECT_EQ(figures("2026-03-01", "2026-04-01"), golden) << "a second run gives the same figures";

  // A subordinate moved away: the former superior's subordinates' commission becomes 0.
  conn().execute("UPDATE tVUD_Yj_Jbr SET fName2 = 'A' WHERE fName = 'H'");
  calcCommission(month);
  // G has nobody below it any more, so the step must also write 0 where it finds no subordinates;
  // otherwise the old 5 would remain.
  EXPECT_EQ(conn().open("SELECT fYj_Tc_Xj FROM tVUD_Yj_Data WHERE fName = 'G'")[0].toDouble(), 0.0);
  // An empty text means the month can be worked on; otherwise the text is the message for the
  // user.
  EXPECT_TRUE(checkMonthData(month).isEmpty());
  EXPECT_EQ(checkMonthData(QDate(2026, 5, 1)), "未有本期营销员的销售数据，请先进行“销售业绩统计”！");
}

TEST_P(YjCalc, PromotionConditionsLiftSuperiorsChildrenFirstAndKeepTheHigherStoredLevel) {
  // T over M1, M2; M1 over L1, L2; M2 over L3. S alone (no subordinates) with stored level 9.
  for (auto [n, up] : std::vector<std::pair<QString, QString>>{
           {"T", ""}, {"M1", "T"}, {"M2", "T"}, {"L1", "M1"}, {"L2", "M1"}, {"L3", "M2"}, {"S", ""}})
    jbr(n, up);
  ASSERT_TRUE(setJbrFloor());
  // This is the level stored with the salesperson, separate from the month's level in
  // tVUD_Yj_Data.
  conn().execute("UPDATE tVUD_Yj_Jbr SET fJbCode = 9 WHERE fName IN ('S', 'M2')");
  for (auto n : {"T", "M1", "M2", "L1", "L2", "L3", "S"}) sales(n, "2026-03-01", 1);
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 1 WHERE fName LIKE 'L%'");
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 7 WHERE fName = 'T'");  // the range's level, replaced
  // Level 2: two direct subordinates at level 1. Level 3: two subordinates anywhere at level 2.
  conn().execute("INSERT INTO tVUD_Yj_SetJb (fJbCode, fJbSet1, fJbCode1, fJbQty1, fJbCode2, fJbQty2) VALUES "
                 "(2, 1, 0, 0, 1, 2), (3, 1, 2, 2, 0, 0), (4, 1, 0, 0, 0, 0)");
  JbrTree tree;
  fillJbrTree(tree, QDate(2026, 3, 1), 0);
  // checkLevelCondition takes a position in tree.nodes, so names are looked up here; -1 means the
  // name is not in the tree.
  auto nodeOf = [&](const QString& n) {
    for (size_t i = 0; i < tree.nodes.size(); ++i)
      if (tree.nodes[i].name == n) return int(i);
    return -1;
  };
  // The first pair of code and count looks at subordinates at any depth, the second at direct ones
  // only. M1 has L1 and L2 directly below it at level 1, while M2 has only L3.
  EXPECT_TRUE(checkLevelCondition(tree, nodeOf("M1"), 0, 0, 1, 2, QDate(2026, 3, 1)));
  EXPECT_FALSE(checkLevelCondition(tree, nodeOf("M2"), 0, 0, 1, 2, QDate(2026, 3, 1)));
  EXPECT_FALSE(checkLevelCondition(tree, nodeOf("S"), 0, 0, 0, 0, QDate(2026, 3, 1))) << "no subordinates";
  // L1, L2 and L3 are two steps below T and make up the three; M1 and M2 are still at level 0.
  EXPECT_TRUE(checkLevelCondition(tree, nodeOf("T"), 1, 3, 0, 0, QDate(2026, 3, 1))) << "any depth";

  // Superiors are judged after their subordinates, so T is measured against the level M1 has just
  // received. Level 4 has no condition in it and is not granted: M1 ends at 2. M2's stored 9 does
  // not help while M2 meets no condition.
  setLevelByCondition(tree, QDate(2026, 3, 15));
  QStringList got;
  for (db::Recordset rs = conn().open("SELECT fName, fJbCode FROM tVUD_Yj_Data ORDER BY fName"); !rs.EOF_(); rs.MoveNext())
    got << rs[0].toString() + "=" + rs[1].toString();
  // M1 meets level 2; M2 meets nothing and keeps its row's 0. T sees one subordinate at 2
  // (level 3 needs two), so keeps 7.
  EXPECT_EQ(got.join(' '), "L1=1 L2=1 L3=1 M1=2 M2=0 S=0 T=7");

  // M2 meets level 2 now but keeps its higher stored 9; T still sees one subordinate at 2.
  conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES ('L4', 'L4', 'M2')");
  // The new salesperson needs a depth, and the tree must be filled again below, as it was read
  // before L4 existed.
  ASSERT_TRUE(setJbrFloor());
  sales("L4", "2026-03-01", 1);
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 1 WHERE fName = 'L4'");
  fillJbrTree(tree, QDate(2026, 3, 1), 0);
  setLevelByCondition(tree, QDate(2026, 3, 15));
  EXPECT_EQ(conn().open("SELECT fJbCode FROM tVUD_Yj_Data WHERE fName = 'M2'")[0].toLong(), 9) << "the stored level is higher";
  EXPECT_EQ(conn().open("SELECT fJbCode FROM tVUD_Yj_Data WHERE fName = 'T'")[0].toLong(), 7);
  // Without M2's stored level, M2 takes 2 and T meets level 3, below its range's 7.
  conn().execute("UPDATE tVUD_Yj_Jbr SET fJbCode = 0 WHERE fName = 'M2'");
  // The tree is not filled again here, so the changed stored level has to be picked up from the
  // table.
  setLevelByCondition(tree, QDate(2026, 3, 15));
  // M1 and M2 are now both at 2, which is what level 3 asks for. A level met by condition replaces
  // the range's level even when it is lower, here 3 for 7.
  EXPECT_EQ(conn().open("SELECT fJbCode FROM tVUD_Yj_Data WHERE fName = 'T'")[0].toLong(), 3);

  JbrTree empty;
  ui_.answer(ui::vbOK);
  // An empty tree is reported in a box and the call returns without throwing.
  setLevelByCondition(empty, QDate(2026, 3, 15));
  EXPECT_EQ(ui_.shown().back().text, "系统未有[营销员]设置！");
}

TEST_P(YjCalc, ASuperiorWithoutOwnSalesGetsARowOnlyAboveZero) {
  jbr("P", "");
  jbr("Q", "P");
  jbr("R", "");
  jbr("S", "R");
  ASSERT_TRUE(setJbrFloor());
  sales("Q", "2026-03-01", 40);
  sales("S", "2026-03-01", -10);
  // P has no row of its own and gets one for Q's 40. R's group comes to -10, so no row is made for
  // R, while S keeps its negative row.
  calcGroupSales(QDate(2026, 3, 9));
  EXPECT_EQ(figures("2026-03-01", "2026-04-01"),
            "P/40.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000 Q/40.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000 "
            "S/-10.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000");
  EXPECT_EQ(checkJbrTable(), "");
  conn().execute("DELETE FROM tVUD_Yj_Jbr");
  EXPECT_EQ(checkJbrTable(), "未有营销员的数据，请先进行“营销员关系表”管理 ！");
}

TEST_P(YjCalc, AFailingStepLeavesTheDataAsBeforeIt) {
  sales("A", "2026-02-01", 1);
  sales("A", "2026-03-01", 1);
  // Both months are set to 5, because ranking one month also clears the levels of the others.
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 5");
  conn().execute("DROP TABLE tVUD_Yj_SetJb");
  // The missing level table makes the step fail. Both rows still at 5 afterwards show that the
  // clearing was undone together with the rest.
  EXPECT_THROW(setLevelByRange(QDate(2026, 3, 1)), db::Error);
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tVUD_Yj_Data WHERE fJbCode = 5")[0].toLong(), 2);
}

TEST_P(YjCalc, StepFlagsBelongToTheCalendarMonth) {
  EXPECT_EQ(getStepFlag(QDate(2026, 3, 1), 3), 0);
  // Steps 3 and 5 are set on different days of March and read on the 31st, so the day must not
  // matter.
  setStepFlag(QDate(2026, 3, 20), 3);
  setStepFlag(QDate(2026, 3, 2), 5);
  EXPECT_EQ(getStepFlag(QDate(2026, 3, 31), 3), 1);
  EXPECT_EQ(getStepFlag(QDate(2026, 3, 31), 5), 1);
  EXPECT_EQ(getStepFlag(QDate(2026, 3, 31), 4), 0);
  EXPECT_EQ(getStepFlag(QDate(2026, 4, 1), 3), 0);
  // Both steps share the one row of March, and asking about April did not create another.
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tVUD_Yj_SetJz")[0].toLong(), 1);
}

TEST_P(YjCalc, PersonalSalesCountTheMonthsBillsAndAddTheMissingSalespersonOnce) {
  jbr("A", "");
  // Writes a bill's head and one line. The table names are put into the text because SQL cannot
  // bind them; the values are bound.
  auto bill = [&](const char* head, const char* line, int id, int type, const QString& date, const QString& who,
                  double je, double rate) {
    conn().execute(QString("INSERT INTO %1 (fInvID, fInvType, fInvDate, fInvJbr) VALUES (?, ?, ?, ?)").arg(head),
                   {id, type, date, who});
    conn().execute(QString("INSERT INTO %1 (fInvID, fCpID, fInvJE, fInvHbDl) VALUES (?, 1, ?, ?)").arg(line),
                   {id, je, rate});
  };
  bill("tVUD_CkDj01", "tVUD_CkDj02", 1, 2, "2026-03-01", "A", 100, 2);
  // A second line on bill 1, so a bill's lines have to be added up.
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fCpID, fInvJE, fInvHbDl) VALUES (1, 2, 10, 1)");
  bill("tVUD_CkDj01", "tVUD_CkDj02", 2, -5, "2026-03-31", "A", -30, 1);  // a return counts negative
  bill("tVUD_CkDj01", "tVUD_CkDj02", 3, 7, "2026-03-10", "Z", 40, 1);
  bill("tVUD_CkDj01", "tVUD_CkDj02", 4, 3, "2026-03-10", "A", 1000, 1);  // not a sale
  bill("tVUD_CkDj01", "tVUD_CkDj02", 5, 2, "2026-04-01", "A", 500, 1);   // next month
  bill("tVUD_CkDj01", "tVUD_CkDj02", 6, 2, "2026-03-10", "", 77, 1);     // nobody named
  // This one goes into the other pair of tables, which only the run with 1 as its second argument
  // counts.
  bill("tVUD_CkHt01", "tVUD_CkHt02", 7, 24, "2026-03-10", "A", 9, 1);
  // OLD has a row in March but no bill there, so the run has to remove it.
  sales("OLD", "2026-03-20", 1);
  sales("Z", "2026-02-20", 1);  // Z also in another month: still one warning and one row

  ui_.answer(ui::vbOK);
  YjSalesFilter f;
  EXPECT_EQ(statPersonalSales(QDate(2026, 3, 18), 0, f), "个人业绩统计数据保存完毕！");
  // The filter is filled by the call: each sales type stands next to its negative, which marks a
  // return.
  EXPECT_EQ(f.types, (std::vector<int>{2, -2, 5, -5, 7, -7}));
  EXPECT_EQ(f.from, QDate(2026, 3, 1));
  EXPECT_EQ(f.to, QDate(2026, 4, 1));
  EXPECT_EQ(figures("2026-03-01", "2026-04-01"),
            "A/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000 Z/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000/0.0000");
  // A's bills give 100 x 2 + 10 x 1 - 30 x 1 = 180. The 1000 of type 3 and April's 500 are left
  // out.
  EXPECT_EQ(conn().open("SELECT fYj_Je_Gr FROM tVUD_Yj_Data WHERE fName = 'A' AND fMonth >= '2026-03-01' AND fMonth < "
                        "'2026-04-01'")[0].toDouble(),
            180.0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown().back().text, "注意：当前业绩统计中，尚有 1名[业务员]未归入“业务员关系表”，系统自动追加！");
  // Z is added without a place in the tree, hence the depth of -1.
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName = 'Z' AND fMemo = '自动追加' AND fFloor = -1")[0].toLong(), 1);

  YjSalesFilter orders;
  statPersonalSales(QDate(2026, 3, 1), 1, orders);
  // The second run replaced the month's rows, so A's 9 is the only one left and the query needs no
  // name.
  EXPECT_EQ(conn().open("SELECT fYj_Je_Gr FROM tVUD_Yj_Data WHERE fMonth >= '2026-03-01' AND fMonth < '2026-04-01'")[0].toDouble(), 9.0);
  YjSalesFilter none;
  EXPECT_EQ(statPersonalSales(QDate(2026, 6, 1), 0, none), "个人业绩统计数据保存完毕！");
  // A month without bills still reports a finished save but holds no rows, and the check before
  // the next steps has to notice that.
  EXPECT_FALSE(checkMonthData(QDate(2026, 6, 1)).isEmpty());
  EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_P(YjCalc, ArchiveReplacesTheMonthAfterTheQuestionAndNeverLowersAStoredLevel) {
  jbr("A", "");
  jbr("B", "A");
  conn().execute("UPDATE tVUD_Yj_Jbr SET fJbCode = 3 WHERE fName = 'A'");
  sales("A", "2026-03-05", 10);
  sales("B", "2026-03-05", 20);
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 2");
  // Nothing is archived for March yet, so the first run asks no question.
  EXPECT_EQ(archiveMonth(QDate(2026, 3, 1)), " 历史保存完毕，并刷新[营销员]的最高销售级别 ！");
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(conn().open("SELECT fJbCode FROM tVUD_Yj_Jbr WHERE fName = 'A'")[0].toLong(), 3);
  // B had no stored level and takes the month's 2, while A's stored 3 is above it and stays.
  EXPECT_EQ(conn().open("SELECT fJbCode FROM tVUD_Yj_Jbr WHERE fName = 'B'")[0].toLong(), 2);

  const QString ask = "原本期数据的历史记录已有存在，是否覆盖刷新？";
  conn().execute("UPDATE tVUD_Yj_Data SET fYj_Tc = 7");
  ui_.answer(ui::vbCancel);
  EXPECT_EQ(archiveMonth(QDate(2026, 3, 31)), ask + " --取消刷新操作！");
  // The archive still holds the figures from before fYj_Tc became 7, so Cancel left it alone.
  EXPECT_EQ(conn().open("SELECT SUM(fYj_Tc) FROM tVUD_Yj_Data_Bak")[0].toDouble(), 0.0);
  ui_.answer(ui::vbOK);
  EXPECT_EQ(archiveMonth(QDate(2026, 3, 31)), ask + " 历史保存完毕，并刷新[营销员]的最高销售级别 ！");
  EXPECT_EQ(ui_.shown().back().text, ask);
  // Two rows and not four: the month's archive is replaced, not added to.
  EXPECT_EQ(conn().open("SELECT COUNT(*), SUM(fYj_Tc) FROM tVUD_Yj_Data_Bak")[0].toLong(), 2);
  // Both rows now carry the new figure, 2 x 7 = 14.
  EXPECT_EQ(conn().open("SELECT SUM(fYj_Tc) FROM tVUD_Yj_Data_Bak")[0].toDouble(), 14.0);
}

}  // namespace
ZK_ON_BOTH_ENGINES(YjCalc);
}  // namespace zk_Vud_Ocx::test
