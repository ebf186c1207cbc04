// The half-day register: day positions, day totals, year and month as stored, and the
// yearly workday ledger.
#include "KqTest.h"

#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKq2_Compile.h"
#include "zk_Kq_Ocx/mdlKq2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

TEST(Register, PositionsRunFrom25To24) {
  const std::pair<int, int> cases[] = {{1, 25}, {7, 31}, {8, 1}, {31, 24}, {20, 13}};
  for (const auto& [position, field] : cases) {
    EXPECT_EQ(fieldOfPosition(position), field);
    EXPECT_EQ(positionOfField(field), position);
  }
}

TEST(Register, DayTotalsCountHalfDays) {
  QStringList am(31), pm(31);
  for (int p = 0; p < 20; ++p) am[p] = pm[p] = QStringLiteral("√");
  am[20] = QStringLiteral("◆");
  pm[21] = QStringLiteral("￠");
  am[22] = QStringLiteral("x");
  pm[22] = QStringLiteral("√√");
  const DayTotals t = dayTotals(am, pm);
  EXPECT_EQ(t.goday, 20);
  EXPECT_EQ(t.sickday, 0.5);
  EXPECT_EQ(t.elseday, 0.5);
  EXPECT_EQ(t.lostday, 1.0);
  EXPECT_EQ(t.noworkday + t.thingday + t.seeparentday, 0);
  const DayTotals all = dayTotals({"○", "△", "⊙"}, {"○", "", "△"});
  EXPECT_EQ(all.noworkday, 1);
  EXPECT_EQ(all.thingday, 1);
  EXPECT_EQ(all.seeparentday, 0.5);
  EXPECT_EQ(all.lostday, 2.5);
}

TEST(Register, YearAndMonthAsStored) {
  EXPECT_EQ(registerMonth("05"), "5");
  EXPECT_EQ(registerMonth(" 12 "), "12");
  EXPECT_EQ(registerMonth("x"), "");
  EXPECT_EQ(registerYear("2024"), "2024");
  EXPECT_EQ(ledgerColumn(1), 7);
  EXPECT_EQ(ledgerColumn(6), 12);
  EXPECT_EQ(ledgerColumn(7), 14);
  EXPECT_EQ(ledgerColumn(12), 19);
}

class Ledger : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    makeTables(conn());
    setKqConnection(conn_);
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fRz, fZc, fgzname) VALUES"
                                  " ('001', '李红', '经理', '工程师', '三级')"));
    add("001", "李红", "销售", "2024", "5", 20);
    add("001", "李红", "销售", "2024", "05", 18);  // the same month: the later row wins
    add("001", "李红", "生产", "2024", "10", 21.5);
    add("001", "李红", "销售", "2024", "13", 9);
    add("002", "王五", "销售一部", "2024", "1", 22);
    add("003", "赵六", "销售", "2023", "1", 5);
    add("001", "李红", "销售", "2023", "12", 1);
    conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fcode, fName, wrtdate) VALUES"
                                  " (1, '002', '王五', '2024-06-01'), (2, '001', '李红', '2023-12-31')"));
  }
  void add(const char* code, const char* name, const char* dept, const char* year, const char* month, double days) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, goday)"
                                  " VALUES (?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(dept), year, month, days});
  }
  ScopedRecord record_;
};

TEST_P(Ledger, OneRowPerEmployeeMonthsByValue) {
  std::vector<LedgerRow> rows = readLedger({"2024", "", "", ""});
  ASSERT_EQ(rows.size(), 2u);
  const LedgerRow& a = rows[0];
  EXPECT_EQ(a.code, "001");
  EXPECT_EQ(a.months[4], "20");  // "05" and "5" are one month; "5" sorts after "05"
  EXPECT_EQ(a.months[9], "21.5");
  EXPECT_EQ(a.firstHalf, 20);
  EXPECT_EQ(a.total, 41.5);
  EXPECT_EQ(a.post + a.title + a.grade, "经理工程师三级");
  EXPECT_FALSE(a.moved);       // its order lies in 2023
  EXPECT_TRUE(rows[1].moved);  // the queried year's order

  EXPECT_EQ(readLedger({"2024", "销售", "", ""}).size(), 2u);  // a prefix: 销售一部 too
  EXPECT_EQ(readLedger({"2024", "销售%", "", ""}).size(), 0u);  // "%" is a plain character
  EXPECT_EQ(readLedger({"2024", "", "", "王"}).size(), 1u);
  EXPECT_TRUE(readLedger({"2023", "", "", ""}).front().moved);
  EXPECT_EQ(readLedger({"2025", "", "", ""}).size(), 0u);
}

ZK_ON_BOTH_ENGINES(Ledger);

TEST(LedgerWindow, QueryFillsTheGridAndKeepsTheBoxes) {
  testing::ensureApplication();
  ScopedRecord record;
  testing::AccountSetFixture set;
  setKqConnection(set.connection());
  set.conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, goday) VALUES"
                                    " ('001', '李红', '销售', '2024', '05', 20), ('001', '李红', '销售', '2024', '7', 3)"));
  testing::UiDriver ui;
  frmKq2_Compile f;
  f.ensureLoaded();
  EXPECT_EQ(f.Txtyear->text(), QString::number(QDate::currentDate().year()));
  EXPECT_TRUE(f.Check1->isChecked() && f.Combo2->isEnabled());
  f.Txtyear->clear();
  ui.answer(ui::vbOK);
  f.cmdAskTotal_Click();
  EXPECT_EQ(ui.shownTexts().last(), "年份不能为空值，请输入！");
  f.Combo2->setEditText(QStringLiteral("销"));
  f.Txtyear->setText(QStringLiteral(" 2024"));
  f.cmdAskTotal_Click();
  ASSERT_EQ(f.grid1->MaxRows(), 1);
  EXPECT_EQ(f.grid1->GetText(11, 1), "20");
  EXPECT_EQ(f.grid1->GetText(14, 1), "3");
  EXPECT_EQ(f.grid1->GetText(13, 1), "20");
  EXPECT_EQ(f.grid1->GetText(20, 1), "23");
  EXPECT_EQ(f.grid1->GetText(3, 1), "否");
  EXPECT_EQ(f.Label1->text(), "查询记录:1条");
  EXPECT_EQ(f.Combo2->currentText(), "销");
  EXPECT_EQ(f.Txtyear->text(), " 2024");
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKq2_Compile.png"))));
  ui.answer(ui::vbOK);
  f.Combo2->setEditText(QStringLiteral("O'Neil"));
  f.cmdAskTotal_Click();
  EXPECT_EQ(ui.shownTexts().last(), "部门不能含有引号!");
  f.Combo2->setEditText(QStringLiteral("无此部门"));
  f.cmdAskTotal_Click();
  EXPECT_EQ(f.grid1->MaxRows(), 0);
  EXPECT_EQ(f.Label1->text(), "查询无结果！");
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
