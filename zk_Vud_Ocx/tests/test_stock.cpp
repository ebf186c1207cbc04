// The stock and overall cost rebuilds from the approved bill lines, on both engines.
#include "VudTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/SqliteConnection.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"

namespace zk_Vud_Ocx::test {
namespace {

struct Line {
  int cp;
  QString ck;
  double sl, dj = 0, rate = 1, dj2 = 0;
  int inOut = 0;
  QString date = "2024-03-10";
};

class Stock : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    // Type 1's first row was switched off (with another class) and a second row added.
    for (auto [no, cls, off] : std::vector<std::tuple<int, int, int>>{
             {0, 0, 0}, {1, 2, 1}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {9, -1, 0}})
      conn().execute("INSERT INTO tVUD_InvSet (fSetNo, fSetTjType, fSetNoUse_) VALUES (?, ?, ?)", {no, cls, off});
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkType2) VALUES ('01', 'A', 0), ('02', 'B', 1), ('03', 'C', 2)");
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpPrice0) VALUES (1, 'P1', 2.5), (2, 'P2', 4), (3, 'P3', 1)");
    setVudConnection(conn_);
  }
  void bill(int type, const QString& approver, const std::vector<Line>& lines) {
    const int id = ++bills_;
    conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (?, ?, ?, '2024-03-01', ?)",
                   {id, type, QString("N%1").arg(id), approver});
    for (const Line& l : lines)
      conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ, fInvHbDl, "
                     "fInvDJ2, fInvInOut) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {id, QString("N%1").arg(id), l.date, l.cp, l.ck, l.sl, l.dj, l.rate, l.dj2, l.inOut});
  }
  QStringList rows(const QString& sql) {
    QStringList out;
    db::Recordset rs = vudConn().open(sql);
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs.fieldCount(); ++i)
        f << (rs[i].isNull() ? QString("-") : rs[i].isNumeric() ? QString::number(rs[i].toDouble(), 'g', 6) : rs[i].toString());
      out << f.join('/');
    }
    return out;
  }
  QStringList ckTj() {
    return rows("SELECT fCpID, fCkName, fQcSl, fQcJe, fRkSl, fRkJe, fCkSl, fCkJe, fCkCb, fDkSl, fPdSl, fKcSl, fKcDj, "
                "fKcJe, fMonth FROM tVUD_CkTj ORDER BY fCpID, fCkName");
  }
  // Another connection to the set, as a second workstation holds it. Throws db::Error.
  std::shared_ptr<db::Connection> another() {
    if (pg()) return pg_->connect();
    return db::SqliteConnection::openFile(dir_.filePath("test.db"), false);
  }
  QStringList ckTjTmp() { return rows("SELECT fCpID, fKcSl, fKcJe, fKcDj FROM tVUD_CkTj_tmp ORDER BY fCpID"); }
  // The cases of the rebuild, all dated up to 2024-03-31.
  void sample() {
    bill(0, "张三", {{1, "A", 10, 3, 1, 0, 0, "2024-03-05"}});
    bill(1, "张三", {{1, "A", 30, 5, 2}, {1, "A", 100, 5, 1, 0, 0, "2024-04-01"}});
    bill(2, "张三", {{1, "A", 4, 9, 1, 8.25, 0, "2024-03-31 15:00:00"}, {2, "A", 3, 6}});
    bill(3, "张三", {{1, "A", 5}, {1, "B", 5, 0, 1, 0, 1}});
    bill(4, "张三", {{3, "A", -2}});
    bill(9, "张三", {{3, "B", 7, 1}});
    bill(77, "张三", {{3, "C", 5, 1}});
    bill(1, "", {{1, "A", 100, 5}});
    bill(1, "张三", {{2, "X", 8, 1}});
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
  int bills_ = 0;
};

TEST_P(Stock, RebuildSumsEachClassPerProductAndWarehouse) {
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl, fMonth) VALUES (9, 'A', 1, '2024-02-01')");
  sample();
  ASSERT_TRUE(refreshCkTj(QDate(2024, 3, 31)));
  EXPECT_EQ(ckTj(), QStringList({
                        // opening 10 at 3, receipt 30 at 5 rate 2: (30 + 300) / 40; the issue at the lines' price
                        // and at its cost; the transfer out changes the stock, not the unit cost
                        "1/A/10/30/30/300/4/36/33/-5/0/31/8.25/255.75/-",
                        "1/B/0/0/0/0/0/0/0/5/0/5/2.5/12.5/-",
                        // issues only: negative stock at the cost price
                        "2/A/0/0/0/0/3/18/0/0/0/-3/4/-12/-",
                        "2/X/0/0/8/8/0/0/0/0/0/8/1/8/-",
                        "3/A/0/0/0/0/0/0/0/0/-2/-2/1/-2/-",
                        // a class -1 line and a line of an unknown type make zero rows
                        "3/B/0/0/0/0/0/0/0/0/0/0/1/0/-",
                        "3/C/0/0/0/0/0/0/0/0/0/0/1/0/-",
                    }));
  EXPECT_TRUE(ui_.shown().empty());

  ASSERT_TRUE(refreshCkTjTmp());
  // Rows of warehouse C (consignment) and of the unknown X stay out.
  EXPECT_EQ(ckTjTmp(), QStringList({"1/36/268.25/7.45139", "2/-3/-12/4", "3/-2/-2/1"}));
}

TEST_P(Stock, RebuildWithoutCountedLinesEmptiesTheTable) {
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (1, 'A', 1)");
  bill(1, "张三", {{1, "A", 5, 1, 1, 0, 0, "2024-04-01"}});
  bill(1, "", {{1, "A", 5, 1}});
  ASSERT_TRUE(refreshCkTj(QDate(2024, 3, 31)));
  EXPECT_TRUE(ckTj().isEmpty());
}

TEST_P(Stock, AFailedRebuildKeepsThePreviousTableAndSaysWhy) {
  sample();
  ASSERT_TRUE(refreshCkTj(QDate(2024, 3, 31)));
  ASSERT_TRUE(refreshCkTjTmp());
  const QStringList before = ckTj(), beforeTmp = ckTjTmp();
  bill(1, "张三", {{1, "B", 50, 1}});
  conn().execute("ALTER TABLE tVUD_Cp RENAME TO tVUD_Cp_gone");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);

  EXPECT_FALSE(refreshCkTj(QDate(2024, 3, 31)));
  EXPECT_FALSE(refreshCkTjTmp());
  EXPECT_EQ(ckTj(), before);
  EXPECT_EQ(ckTjTmp(), beforeTmp);
  ASSERT_EQ(ui_.shown().size(), 2u);
  EXPECT_TRUE(ui_.shown()[0].text.startsWith("库存统计失败："));
  EXPECT_TRUE(ui_.shown()[0].text.endsWith(" ！"));
  EXPECT_TRUE(ui_.shown()[1].text.startsWith("整体成本刷新失败："));
  EXPECT_EQ(ui_.shown()[1].style & 0x30, ui::vbExclamation);
}

TEST_P(Stock, RebuildRefusesWhileAnotherConnectionHoldsTheSet) {
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl, fMonth) VALUES (9, 'A', 1, '2024-02-01')");
  sample();
  auto other = another();
  const QStringList before = ckTj();
  ASSERT_EQ(before.size(), 1);
  ui_.answer(ui::vbOK);  // the question
  ui_.answer(ui::vbOK);  // the refusal
  EXPECT_FALSE(rebuildStock(QDate(2024, 3, 31), true));
  ASSERT_EQ(ui_.shown().size(), 2u);
  EXPECT_EQ(ui_.shown()[0].text, "注意：本操作将对系统数据库进行独占操作，请确认网络其他用户均已经退出系统？");
  EXPECT_EQ(ui_.shown()[1].style & 0x30, ui::vbExclamation);
  EXPECT_EQ(ckTj(), before);
  EXPECT_TRUE(ckTjTmp().isEmpty());

  // Once the other has gone the rebuild runs; while it runs no connection can open the set.
  other->close();
  other.reset();
  bool othersKeptOut = false;
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(runExclusive([&] {
    try {
      auto late = another();
      othersKeptOut = !late || !late->isOpen();
    } catch (const db::Error&) {
      othersKeptOut = true;
    }
    refreshCkTj(QDate(2024, 3, 31));
  }));
  EXPECT_TRUE(othersKeptOut);
  EXPECT_EQ(ckTj().size(), 7);
  // Afterwards the library's connection is a shared one again.
  ASSERT_TRUE(vudConnOpen());
  auto after = another();
  EXPECT_TRUE(after->isOpen());
}

TEST_P(Stock, RebuildUpToTodayRenewsBothTablesAndACutOffOnlyTheStock) {
  sample();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(rebuildStock(QDate(2024, 3, 31), true));
  EXPECT_EQ(ui_.shown().back().text, "库存与成本刷新完毕！");
  const QStringList tmp = ckTjTmp();
  ASSERT_EQ(tmp.size(), 3);

  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(rebuildStock(QDate(2024, 3, 9), false));
  EXPECT_EQ(ckTj(), QStringList({"1/A/10/30/0/0/0/0/0/0/0/10/3/30/-"}));
  EXPECT_EQ(ckTjTmp(), tmp);

  // A failed overall rebuild is not reported as done; a cancelled question runs nothing.
  vudConn().execute("ALTER TABLE tVUD_Ck RENAME TO tVUD_Ck_gone");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  const size_t shown = ui_.shown().size();
  EXPECT_FALSE(rebuildStock(QDate(2024, 3, 31), true));
  ASSERT_EQ(ui_.shown().size(), shown + 2);
  EXPECT_TRUE(ui_.shown().back().text.startsWith("整体成本刷新失败："));
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(rebuildStock(QDate(2024, 3, 9), true));
  EXPECT_EQ(ckTj().size(), 7);
}

TEST(StockCutOff, TodayIsNeverBeforeThePeriodStart) {
  ScopedRecord record;
  const QDate today = QDate::currentDate();
  EXPECT_EQ(stockCutOffToday(), today);
  vud().periodStart = today.addDays(-20);
  EXPECT_EQ(stockCutOffToday(), today);
  vud().periodStart = today.addDays(1);
  EXPECT_EQ(stockCutOffToday(), today.addDays(1));
}

ZK_ON_BOTH_ENGINES(Stock);

}  // namespace
}  // namespace zk_Vud_Ocx::test
