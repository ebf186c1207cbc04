// The half-day register: day positions, day totals, year and month as stored, and the
// yearly workday ledger.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"
#include "RegisterEntry.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKq2_Compile.h"
#include "zk_Kq_Ocx/mdlKq2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// A position is the place of a day within the register month, a field is the day number it is
// stored under. Positions 1 to 7 are fields 25 to 31 (position + 24), positions 8 to 31 are fields
// 1 to 24 (position - 7). The two functions must stay inverse, or marks would be read back under
// another day.
TEST(Register, PositionsRunFrom25To24) {
  const std::pair<int, int> cases[] = {{1, 25}, {7, 31}, {8, 1}, {31, 24}, {20, 13}};
  for (const auto& [position, field] : cases) {
    EXPECT_EQ(fieldOfPosition(position), field);
    EXPECT_EQ(positionOfField(field), position);
  }
}

// Every recognised mark counts half a day, mornings and afternoons alike. lostday is the sum of
// the marks other than √: here 0.5 for ◆ and 0.5 for ￠. Blank halves and unknown texts such as "x"
// or "√√" count nowhere, not even as lost.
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
  // Lists shorter than 31 are accepted. ○ twice is 1 day, △ twice is 1, ⊙ once is 0.5, and
  // together they give lostday 2.5.
  const DayTotals all = dayTotals({"○", "△", "⊙"}, {"○", "", "△"});
  EXPECT_EQ(all.noworkday, 1);
  EXPECT_EQ(all.thingday, 1);
  EXPECT_EQ(all.seeparentday, 0.5);
  EXPECT_EQ(all.lostday, 2.5);
}

// Months are stored without a leading zero, and a text that is no number becomes empty. The ledger
// columns jump from 12 to 14 between June and July because column 13 holds the half-year total.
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

class Ledger : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that function, so it has to
    // be asked for here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fRz, fZc, fgzname) VALUES"
                                  " ('001', '李红', '经理', '工程师', '三级')"));
    add("001", "李红", "销售", "2024", "5", 20);
    add("001", "李红", "销售", "2024", "05", 18);  // the same month: the later row wins
    // Another department in the same year: the ledger still has to give 001 a single row, with
    // this value in October.
    add("001", "李红", "生产", "2024", "10", 21.5);
    // Month 13 is no month. Its 9 days must appear neither in a month nor in the total.
    add("001", "李红", "销售", "2024", "13", 9);
    add("002", "王五", "销售一部", "2024", "1", 22);
    add("003", "赵六", "销售", "2023", "1", 5);
    add("001", "李红", "销售", "2023", "12", 1);
    // The two orders lie in different years, so each queried year finds exactly one of the
    // employees moved.
    conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fcode, fName, wrtdate) VALUES"
                                  " (1, '002', '王五', '2024-06-01'), (2, '001', '李红', '2023-12-31')"));
  }
  void add(const char* code, const char* name, const char* dept, const char* year, const char* month, double days) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, goday)"
                                  " VALUES (?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(dept), year, month, days});
  }
};

// For 001 the total is 20 for May plus 21.5 for October, 41.5. The first half covers January to
// June only and stays 20. 003 has no row in 2024 and is left out, which makes two rows.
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
  // The last condition is matched against the name, and the beginning of it is enough.
  EXPECT_EQ(readLedger({"2024", "", "", "王"}).size(), 1u);
  EXPECT_TRUE(readLedger({"2023", "", "", ""}).front().moved);
  EXPECT_EQ(readLedger({"2025", "", "", ""}).size(), 0u);
}

// TEST_P bodies run only through an instantiation, so this line is what gives the Ledger cases
// their runs.
ZK_ON_BOTH_ENGINES(Ledger);

TEST(LedgerWindow, QueryFillsTheGridAndKeepsTheBoxes) {
  testing::ensureApplication();
  // Locals are destroyed in reverse order: the form goes first, then the driver and the account
  // set, and the record last. The form must not outlive the connection handed over by
  // setKqConnection.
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
  // The answer is queued before the click because the message box is shown inside the call, which
  // does not return until it is answered.
  ui.answer(ui::vbOK);
  f.cmdAskTotal_Click();
  EXPECT_EQ(ui.shownTexts().last(), "年份不能为空值，请输入！");
  f.Combo2->setEditText(QStringLiteral("销"));
  // The blank before the year is ignored for the search but left in the box, as the later check of
  // the text shows.
  f.Txtyear->setText(QStringLiteral(" 2024"));
  f.cmdAskTotal_Click();
  ASSERT_EQ(f.grid1->MaxRows(), 1);
  // Column 11 is May, stored as "05", and column 14 is July. Column 13 is the first half, 20, and
  // column 20 the year, 20 + 3 = 23.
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
  // A quotation mark in the department is refused with a message, unlike an unknown department,
  // which is searched for and ends with an empty grid and a text in the label.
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

#include "zk_Kq_Ocx/frmKq2_Record.h"

#include <QPushButton>

namespace zk_Kq_Ocx::test {
namespace {

// Without a start day the period is the classic one from the 25th of the month before to the 24th.
// A day the earlier month lacks keeps its position but gives an invalid date, so callers have to
// test isValid before using it.
TEST(Register, MonthRunsFromThe25thAndLocksByDate) {
  EXPECT_EQ(positionDate(2024, 3, 1), QDate(2024, 2, 25));
  EXPECT_EQ(positionDate(2024, 3, 5), QDate(2024, 2, 29));
  EXPECT_FALSE(positionDate(2024, 3, 6).isValid());  // no 30 February
  EXPECT_FALSE(positionDate(2003, 3, 5).isValid());
  EXPECT_EQ(positionDate(2024, 3, 31), QDate(2024, 3, 24));
  EXPECT_EQ(positionDate(2024, 1, 1), QDate(2023, 12, 25));
  // The open positions are those of the given date and the day after it. 15 and 16 March are
  // positions 22 and 23. On 24 March the pair is split: the 24th is position 31 of March, and the
  // 25th is position 1 of April.
  EXPECT_EQ(openPositions(QDate(2024, 3, 15), 2024, 3), (std::vector<int>{22, 23}));
  EXPECT_TRUE(openPositions(QDate(2024, 3, 15), 2024, 4).empty());
  EXPECT_EQ(openPositions(QDate(2024, 3, 24), 2024, 3), std::vector<int>{31});
  EXPECT_EQ(openPositions(QDate(2024, 3, 24), 2024, 4), std::vector<int>{1});
}

// Under any period start day the positions run from the period's first day number, each
// field named by the day it holds; the classic -25 is the order 25 ... 31, 1 ... 24.
TEST(Register, PositionsFollowThePeriodStartDay) {
  // A positive start day begins the period in the register month itself, a negative one in the
  // month before. The start days 0 and 40 give the plain calendar month. Days that a short month
  // lacks leave gaps in the middle, so the days after them keep their position: with start day 5
  // the 1st is at position 28 in every month.
  const struct {
    int startDay, year, month;
    QDate first, last;  // the register month's period
    const char* days;   // day numbers of the positions, "-" for one the period lacks
  } cases[] = {
      {1, 2000, 1, {2000, 1, 1}, {2000, 1, 31}, "1..31"},
      {0, 2000, 2, {2000, 2, 1}, {2000, 2, 29}, "1..29 - -"},
      {40, 2001, 4, {2001, 4, 1}, {2001, 4, 30}, "1..30 -"},
      {-25, 2024, 3, {2024, 2, 25}, {2024, 3, 24}, "25..29 - - 1..24"},
      {-25, 2024, 1, {2023, 12, 25}, {2024, 1, 24}, "25..31 1..24"},
      {5, 2003, 2, {2003, 2, 5}, {2003, 3, 4}, "5..28 - - - 1..4"},
      {-28, 2003, 3, {2003, 2, 28}, {2003, 3, 27}, "28 - - - 1..27"},
  };
  // Spells out the short form used in the table: "28 - - - 1..27" becomes 31 entries, one for each
  // position, with "-" taken over as it is.
  auto expand = [](const QString& text) {
    QStringList out;
    for (const QString& part : text.split(u' ')) {
      const QStringList range = part.split(QStringLiteral(".."));
      if (range.size() == 1) out << part;
      else
        for (int d = range[0].toInt(); d <= range[1].toInt(); ++d) out << QString::number(d);
    }
    return out;
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.startDay) + " " + std::to_string(c.month);
    EXPECT_EQ(registerStart(c.year, c.month, c.startDay), c.first) << label;
    EXPECT_EQ(registerEnd(c.year, c.month, c.startDay), c.last) << label;
    QStringList days;
    // Holds the last valid date, so that the dates are compared across a gap and must still rise
    // strictly.
    QDate previous;
    for (int p = 1; p <= 31; ++p) {
      const QDate d = positionDate(c.year, c.month, p, c.startDay);
      days << (d.isValid() ? QString::number(d.day()) : QStringLiteral("-"));
      if (d.isValid()) {
        // Field and position are checked in both directions for each day that exists. Gaps are
        // skipped, as they have no date to compare with.
        EXPECT_EQ(fieldOfPosition(p, c.startDay), d.day()) << label << " position " << p;
        EXPECT_EQ(positionOfField(d.day(), c.startDay), p) << label;
        EXPECT_TRUE(d >= c.first && d <= c.last && (!previous.isValid() || d > previous)) << label << " " << p;
        previous = d;
      }
    }
    EXPECT_EQ(days, expand(QString::fromLatin1(c.days))) << label;
  }
}

class RegisterWindow : public testing::AccountSetTest {
 protected:
  // The members exist before this body runs, so kq() is changed only once record_ has been
  // constructed. The application comes first because the tests create widgets.
  RegisterWindow() {
    testing::ensureApplication();
    KqRecord& r = kq();
    // Equal names in UserName and ZgName make the user the owner; the delete test changes UserName
    // alone to be refused.
    r.UserName = QStringLiteral("主管");
    r.ZgName = QStringLiteral("主管");
    bindAccountSet(accountSet_);
    // 销售 is also the beginning of 销售一部, which lets the tests tell an exact department match from a
    // prefix match.
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0), ('0101', '销售一部', 0)"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('001', '李红', '销售', 1),"
                                  " ('002', '王五', '销售', 1), ('003', '赵六', '销售一部', 1), ('004', '钱七', '生产', 1)"));
  }
  // The condition goes into the statement as it stands, so it has to be complete SQL; the default
  // counts every stored row.
  int rows(const QString& where = QStringLiteral("1=1")) {
    return int(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple WHERE ") + where)[0].toLong());
  }
  QString value(const QString& sql) {
    db::Recordset r = conn().open(sql);
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

TEST_F(RegisterWindow, EntryMarksSavesAndKeepsTheDepartmentExact) {
  frmKq2_Record f;
  openRegisterEntry(f);
  // Each employee takes two grid rows, the odd one for mornings and the even one for afternoons.
  // Day columns start at 5, so column = position + 4: column 9 is 29 February, 10 and 11 are days
  // that February lacks, 12 is 1 March and 35 is 24 March.
  ASSERT_EQ(f.grid1->MaxRows(), 4);  // 销售 only, not 销售一部
  EXPECT_EQ(f.grid1->GetText(2, 3), "002");
  EXPECT_TRUE(f.grid1->ColHidden(10));  // 30 February
  EXPECT_FALSE(f.grid1->ColHidden(9));  // 29 February 2024

  // A block over columns 2 to 11 of both rows of 李红: only the day cells that exist.
  f.grid1->SetSelection(2, 1, 11, 2);
  f.Command1_Click(6);
  EXPECT_EQ(f.grid1->GetText(2, 1), "001");
  EXPECT_EQ(f.grid1->GetText(5, 1), "◆");
  EXPECT_EQ(f.grid1->GetText(9, 2), "◆");
  EXPECT_EQ(f.grid1->GetText(10, 1), "");
  // Selecting from column 1 to 38 counts as choosing the employee and not a block of days, so the
  // button marks nothing.
  f.grid1->SetSelection(1, 3, 38, 4);  // whole rows
  f.Command1_Click(1);
  EXPECT_EQ(f.grid1->GetText(12, 3), "");
  // Columns 12 to 31 are 1 to 20 March. Both halves are filled for 002, which gives the goday of
  // 20 checked below.
  for (int c = 12; c <= 35; ++c) {
    if (c < 32) f.grid1->SetText(c, 3, QStringLiteral("√"));
    if (c < 32) f.grid1->SetText(c, 4, QStringLiteral("√"));
  }
  // Two boxes appear in this order: the question about default attendance, then the closing
  // message. Answers are queued in the same order.
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdInput_Click();
  EXPECT_EQ(ui.shownTexts().last(), "存盘完毕！");
  EXPECT_EQ(rows(), 2);
  // The m columns hold mornings and the a columns afternoons, each numbered by day. The first and
  // the last existing February day are both stored under their day number.
  EXPECT_EQ(value("SELECT m25 || '|' || a29 || '|' || fYear || '|' || fmonth FROM tKq_Data_Simple WHERE fcode = '001'"),
            "◆|◆|2024|3");
  // Five days with both halves marked ◆ make sickday 5, and lostday counts the same five again,
  // hence 10.
  EXPECT_EQ(value("SELECT sickday + lostday FROM tKq_Data_Simple WHERE fcode = '001'").toDouble(), 10);
  EXPECT_EQ(value("SELECT goday FROM tKq_Data_Simple WHERE fcode = '002'"), "20");

  // Under 2003 the month before has no 29th.
  frmKq2_Record g;
  openRegisterEntry(g, "2003", "3");
  // Columns 5 to 11 cover 25 to 31 February. In 2003 only the first four exist, so column 8 takes
  // the mark and column 9 does not.
  g.grid1->SetSelection(5, 1, 11, 1);
  g.Command1_Click(1);
  EXPECT_EQ(g.grid1->GetText(8, 1), "√");
  EXPECT_EQ(g.grid1->GetText(9, 1), "");
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKq2_Record.png"))));
}

TEST_F(RegisterWindow, RefusedSavesKeepTheMonth) {
  // Two records of one employee for the same month, in different departments and with the month
  // written differently. Only the one of 销售 belongs to the form opened below.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, goday) VALUES"
                                " ('001', '李红', '销售', '2024', '03', 7), ('001', '李红', '销售一部', '2024', '3', 2)"));
  frmKq2_Record f;
  openRegisterEntry(f);
  EXPECT_EQ(f.grid1->GetText(36, 1), "7");  // "03" is month 3
  // The name no longer fits the code 002. The save has to refuse as a whole and leave both stored
  // records alone.
  f.grid1->SetText(3, 3, QStringLiteral("王五五"));
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdInput_Click();
  EXPECT_EQ(ui.shownTexts().last(), "王五五个人档案不存在,或姓名、工号不匹配，此人记录不能存盘！");
  EXPECT_EQ(rows(), 2);
  f.grid1->SetText(3, 3, QStringLiteral("王五"));
  // With code and name both empty the row cannot be assigned to anybody. The message is followed
  // by a move of the active cell to row 3, the first row of the pair concerned.
  f.grid1->SetText(2, 3, QString());
  f.grid1->SetText(3, 3, QString());
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdInput_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请输入员工姓名及工号!");
  EXPECT_EQ(f.grid1->ActiveRow(), 3);
  EXPECT_EQ(rows(QStringLiteral("fmonth = '03'")), 1);
  // Two rows are one employee, so this removes the incomplete pair and the save can go through.
  f.grid1->setMaxRows(2);
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdInput_Click();
  // The old record is found by the value of its month and not by its text; otherwise "03" and "3"
  // would both remain.
  EXPECT_EQ(rows(QStringLiteral("fmonth = '03'")), 0);  // replaced by the normalised month
  EXPECT_EQ(rows(QStringLiteral("fmonth = '3' AND depart = '销售'")), 1);
  EXPECT_EQ(rows(QStringLiteral("depart = '销售一部'")), 1);

  // Delete: the owner only, asked before; only the shown month and department go.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth) VALUES"
                                " ('001', '李红', '销售', '2024', '2')"));
  kq().UserName = QStringLiteral("李红");
  f.grid1->SetActiveCell(2, 1);
  // A single answer is enough here: the refusal comes before any question.
  ui.answer(ui::vbOK);
  f.cmdDel_Click();
  EXPECT_EQ(ui.shownTexts().last(), "只有最高权限者才可删除考勤记录！");
  kq().UserName = QStringLiteral("主管");
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.cmdDel_Click();
  // The last box is the success message, so the one before it is the question.
  EXPECT_EQ(ui.shown()[ui.shown().size() - 2].title, "小心谨慎");
  EXPECT_EQ(ui.shownTexts().last(), "删除成功！");
  EXPECT_EQ(f.grid1->MaxRows(), 0);
  EXPECT_EQ(rows(QStringLiteral("fcode = '001'")), 2);  // February and 销售一部 stay
}

TEST_F(RegisterWindow, TransfersGreyTheDaysAwayFromTheDepartment) {
  QStringList marks;
  QString values;
  // Each value brings its own leading comma, so the list can follow the fixed values directly.
  // Only the morning columns are filled.
  for (int d = 1; d <= 31; ++d) values += QStringLiteral(", 'x'");
  QStringList cols;
  for (int d = 1; d <= 31; ++d) cols << QStringLiteral("m%1").arg(d);
  for (const char* code : {"003", "001"})
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, %1) VALUES"
                                  " ('%2', 'n', '销售', '2024', '3'%3)")
                       .arg(cols.join(u','), QLatin1String(code), values));
  conn().execute(QStringLiteral("INSERT INTO trsPersonMove (moveNmb, fcode, fName, olddpt, newdpt, wrtdate) VALUES"
                                " (1, '003', '赵六', '销售', '销售一部', '2024-03-10'),"
                                " (2, '001', '李红', '生产', '销售', '2024-03-05')"));
  frmKq2_Record f;
  openRegisterEntry(f);
  // Three employees: 001 and 002 of the department, and 003, who now belongs to 销售一部 but was still
  // in 销售 for part of the period.
  ASSERT_EQ(f.grid1->MaxRows(), 6);
  EXPECT_EQ(f.grid1->GetText(2, 5), "003");
  // Out on 10 March: 25 to 29 February and 1 to 9 March keep their marks.
  EXPECT_EQ(f.grid1->GetText(5, 5), "x");
  EXPECT_EQ(f.grid1->GetText(20, 5), "x");  // 9 March
  // The day of the transfer already belongs to the new department. Its stored mark "x" is not
  // shown, while for an incoming employee the greyed days do show theirs.
  EXPECT_EQ(f.grid1->GetText(21, 5), "");   // 10 March
  EXPECT_TRUE(f.grid1->cellStyle(35, 6).locked);
  EXPECT_FALSE(f.grid1->cellStyle(20, 6).locked);
  // In on 5 March: 25 February to 4 March grey, their marks kept.
  EXPECT_TRUE(f.grid1->cellStyle(5, 1).locked);
  EXPECT_TRUE(f.grid1->cellStyle(15, 2).locked);   // 4 March
  EXPECT_FALSE(f.grid1->cellStyle(16, 1).locked);  // 5 March
  EXPECT_EQ(f.grid1->GetText(5, 1), "x");
  // The count matches the two stored records, not the three employees in the grid.
  EXPECT_EQ(f.Label7->text(), "查询记录:2条");
}

// A month box refuses what is no month, on leaving it and at the save (said once), and the
// save asks and stores nothing; the query's month box refuses it before any search.
TEST_F(RegisterWindow, AMonthThatIsNoneIsRefusedAndNothingStored) {
  // One message for every text that is no month: the range, the form and this month.
  const std::string monthText =
      QStringLiteral("月份格式不对，应为1～12之间的整数，如本月:%1，请确认！").arg(QDate::currentDate().month()).toStdString();
  // The pointer refers to monthText, which therefore has to live as long as the table below.
  const char* const noMonth = monthText.c_str();
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {{"13", noMonth}, {"0", noMonth}, {"3.", noMonth}, {"-1", noMonth}, {"x", noMonth}, {"", noMonth}};
  // This stored month 13 equals one of the typed texts. A save that accepted "13" would replace
  // the record, and a query that accepted it would find it.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth) VALUES"
                                " ('001', '李红', '销售', '2024', '13')"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    frmKq2_Record f;
    openRegisterEntry(f);
    f.show();
    // Focus changes reach the widgets only in an active window, and the check on leaving the box
    // depends on them.
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.grid1->MaxRows(), 4);
    f.txtMonth->setFocus();
    f.txtMonth->setText(QString::fromUtf8(c.typed));
    const qsizetype before = ui.shownTexts().size();
    // Leaving for the quit button shows no box, so this answer stays queued and is used up by the
    // move to the department box further down.
    ui.answer(ui::vbOK);
    f.cmdQuit->setFocus();  // leaving for 退出 says nothing
    QApplication::processEvents();
    EXPECT_EQ(ui.shownTexts().size(), before);
    f.txtMonth->setFocus();
    f.cobDept->setFocus();  // leaving the box
    QApplication::processEvents();
    ASSERT_EQ(ui.shownTexts().size(), before + 1);
    EXPECT_EQ(ui.shownTexts().last().toStdString(), c.message);
    // After the message the focus is back in the month box, so the wrong text can be corrected at
    // once.
    EXPECT_EQ(QApplication::focusWidget(), f.txtMonth);
    // Said once: no message again and no question (an empty month is asked for first).
    const bool empty = !*c.typed;
    if (empty) ui.answer(ui::vbOK);
    // The message for this text has been given already, so the save stops silently. Only the empty
    // month gets one more box, because the save has its own request for year and month.
    f.cmdInput_Click();
    EXPECT_EQ(ui.shownTexts().size(), before + 1 + (empty ? 1 : 0));
    f.hide();
    // Typed and saved without leaving the box: the save says it.
    frmKq2_Record g;
    openRegisterEntry(g);
    g.txtMonth->setText(QString::fromUtf8(c.typed));
    ui.answer(ui::vbOK);
    const qsizetype atSave = ui.shownTexts().size();
    g.cmdInput_Click();
    ASSERT_EQ(ui.shownTexts().size(), atSave + 1);
    EXPECT_EQ(ui.shownTexts().last().toStdString(), empty ? "请输入年月！" : c.message);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rows(QStringLiteral("fmonth = '13'")), 1);  // only the row stored before
  }
  frmKq2_Record q;
  q.ensureLoaded();
  q.optask_Click();
  q.Text2->setText(QStringLiteral("2024"));
  for (const auto& c : cases) {
    if (!*c.typed) continue;  // an empty month asks for the year or month
    q.Text3->setText(QString::fromUtf8(c.typed));
    ui.answer(ui::vbOK);
    q.cmdAsk_Click();
    EXPECT_EQ(ui.shownTexts().last().toStdString(), c.message) << c.typed;
    // For "13" an empty grid proves that no search ran, since the record stored at the start would
    // match.
    EXPECT_EQ(q.grid1->MaxRows(), 0) << c.typed;
  }
}

TEST_F(RegisterWindow, QueryConditions) {
  // The two ◆ marks lie on different days and in different halves, so a search for the 7th can
  // find only 001.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, m7, a8) VALUES"
                                " ('001', '李红', '销售', '2024', '3', '◆', ''), ('003', '赵六', '销售一部', '2024', '3', '', '◆')"));
  frmKq2_Record f;
  f.ensureLoaded();
  f.optask_Click();
  f.Text2->setText(QStringLiteral("2024"));
  f.Text3->clear();
  ui.answer(ui::vbOK);
  f.cmdAsk_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请输入年份或月份！");
  f.Text3->setText(QStringLiteral("03"));
  f.Combo2->setEditText(QStringLiteral("销售"));
  f.cmdAsk_Click();
  // Two records with two rows each.
  EXPECT_EQ(f.grid1->MaxRows(), 4);  // a prefix, and "03" is month 3
  f.chkDay->setChecked(true);
  f.Combo1->setCurrentIndex(1);  // ◆
  // These are refused before the search: beyond the range, not whole, or not a number. Blanks
  // around the number and a leading zero, tried next, are accepted and both mean day 7.
  for (const char* day : {"32", "0", "2.5", "x"}) {
    ui.answer(ui::vbOK);
    f.txtDay->setText(QString::fromLatin1(day));
    f.cmdAsk_Click();
    EXPECT_EQ(ui.shownTexts().last(), "‘日’查询条件的文本框中的值应是1～31之间的整数！") << day;
  }
  for (const char* day : {" 7 ", "07"}) {
    f.txtDay->setText(QString::fromLatin1(day));
    f.cmdAsk_Click();
    ASSERT_EQ(f.grid1->MaxRows(), 2) << day;
    EXPECT_EQ(f.grid1->GetText(2, 1), "001");
  }
  // "%" stands for itself here as well. As a wildcard it would have matched 销售, and 001 would be
  // found again.
  f.Combo2->setEditText(QStringLiteral("销%"));
  ui.answer(ui::vbOK);
  f.cmdAsk_Click();
  EXPECT_EQ(ui.shownTexts().last(), "没有符合条件的记录！");
  EXPECT_EQ(f.Label7->text(), "查询无结果！");
  EXPECT_EQ(f.grid1->MaxRows(), 0);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

class RegisterData : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // fzt is 0 for 002, who counts as having left; that is what the refused save below relies on.
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('001', '李红', 1), ('002', '王五', 0)"));
  }
};

TEST_P(RegisterData, SaveReplacesTheMonthByValueAndFindsTheLastMarkedDate) {
  // Without any stored record the result is yesterday.
  EXPECT_EQ(findLastMarkDate(), QDate::currentDate().addDays(-1));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, m24) VALUES"
                                " ('001', '李红', '销售', '2024', '05', '√'), ('001', '李红', '销售', '2024', '4', '')"));
  // Months are compared by value. As text "05" sorts before "4", and April, whose 24th is empty,
  // would have been taken as the latest month.
  EXPECT_EQ(findLastMarkDate(), QDate(2024, 5, 24));
  // Both lists need 31 entries, one for each position. Index 0 is position 1, the 25th of the
  // month before.
  RegisterRow row{"001", "李红", "备注", QStringList(31), QStringList(31)};
  row.morning[0] = QStringLiteral("√");
  // Pair 0 in the result means that nothing was refused.
  EXPECT_EQ(saveRegister(QStringLiteral("销售"), 2024, 6, {}, {}, {row}).pair, 0);
  EXPECT_FALSE(findLastMarkDate().isValid());  // June has no mark on its 24th yet
  EXPECT_EQ(saveRegister(QStringLiteral("销售"), 2024, 5, QStringLiteral("张"), {}, {row}).pair, 0);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple WHERE fmonth = '05'"))[0].toLong(), 0);
  // The record stored as "05" has been replaced by one that is found as month 5, so the month
  // keeps a single record.
  EXPECT_EQ(countRegisterRows(QStringLiteral("001"), QStringLiteral("销售"), 2024, 5), 1);
  const RegisterRow out{"002", "王五", "", QStringList(31), QStringList(31)};
  // 001 comes first and is valid, 002 second and refused. Pair 2 counts from 1 and names the
  // second employee.
  const SaveRefusal refused = saveRegister(QStringLiteral("销售"), 2024, 5, {}, {}, {row, out});
  EXPECT_EQ(refused.pair, 2);
  EXPECT_EQ(refused.message, "王五此人已离职,无法录入!");
  EXPECT_EQ(countRegisterRows(QStringLiteral("001"), QStringLiteral("销售"), 2024, 5), 1);  // rolled back
  EXPECT_EQ(deleteRegisterRows(QStringLiteral("001"), QStringLiteral("销售"), 2024, 5), 1);
  // The records of April and June are left.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple"))[0].toLong(), 2);
}

ZK_ON_BOTH_ENGINES(RegisterData);

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

TEST_F(RegisterWindow, DefaultAttendanceOnlyInTheMonthOfToday) {
  const QDate today = QDate::currentDate();
  // addMonths shortens the day where the next month is too short, which does no harm because only
  // year and month of the result are used.
  const QDate inMonth = today.day() >= 25 ? today.addMonths(1) : today;  // the register month holding today
  // The position of today in the classic period: the 25th is position 1 and column 5, the 10th is
  // position 17 and column 21.
  const int position = today.day() >= 25 ? today.day() - 24 : today.day() + 7;
  for (const QDate& month : {inMonth, inMonth.addMonths(-1)}) {
    frmKq2_Record f;
    // The arrays are named because constData points into them and the pointers must stay valid
    // during the call.
    const QByteArray y = QByteArray::number(month.year()), m = QByteArray::number(month.month());
    openRegisterEntry(f, y.constData(), m.constData());
    // Only the afternoon of today is marked. Answering yes has to fill the empty morning with √
    // and leave this mark as it is, and in the month before it must fill nothing in that column.
    f.grid1->SetText(position + 4, 2, QStringLiteral("◆"));
    ui.answer(ui::vbYes);
    ui.answer(ui::vbOK);
    f.cmdInput_Click();
    const bool shown = month == inMonth;
    EXPECT_EQ(f.grid1->GetText(position + 4, 1), shown ? "√" : "") << m.constData();
    EXPECT_EQ(f.grid1->GetText(position + 4, 2), "◆");
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// The register's day columns are headed by the days of the account set's period, and a
// mark under a heading is kept as that day's: saved in its field, found by its day.
class RegisterPeriod : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    kq().UserName = kq().ZgName = QStringLiteral("主管");
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('001', '李红', '销售', 1)"));
  }
  static QString headings(const frmKq2_Record& f) {
    QStringList shown;
    // Row 0 holds the headings. A hidden column is shown as "-", the sign also used in the
    // expected texts for days the month lacks.
    for (int c = 5; c <= 35; ++c) shown << (f.grid1->ColHidden(c) ? QStringLiteral("-") : f.grid1->GetText(c, 0));
    return shown.join(u' ');
  }
  testing::UiDriver ui;
};

TEST_P(RegisterPeriod, DayHeadingsFollowThePeriod) {
  auto run = [](int from, int to) {
    QStringList days;
    for (int d = from; d <= to; ++d) days << QString::number(d);
    return days.join(u' ');
  };
  const struct {
    const char* sysDate;
    int sysDay;
    QString atLoad;      // the working date's period
    QString february;    // the entry for February 2000
  } cases[] = {
      {"2000-01-15", 1, run(1, 31), run(1, 29) + " - -"},
      {"2000-01-15", 5, run(5, 31) + " " + run(1, 4), run(5, 29) + " - - " + run(1, 4)},
      {"2000-01-15", -25, run(25, 31) + " " + run(1, 24), run(25, 31) + " " + run(1, 24)},
      {"2024-03-10", -25, run(25, 29) + " - - " + run(1, 24), run(25, 31) + " " + run(1, 24)},
  };
  for (const auto& c : cases) {
    // The settings are one record with a fixed fID, so the former one has to go before each case.
    // The form is created after the insert because it takes the period from there while loading.
    conn().execute(QStringLiteral("DELETE FROM SystemSets"));
    conn().execute(QStringLiteral("INSERT INTO SystemSets (fID, SysDate, sysDay) VALUES (1, ?, ?)"),
                   {QString::fromLatin1(c.sysDate), c.sysDay});
    frmKq2_Record f;
    f.ensureLoaded();
    // At loading, the month comes from the working date. With 2024-03-10 and -25 it runs from 25
    // February 2024, a leap year, so 25 to 29 are followed by two gaps.
    EXPECT_EQ(headings(f), c.atLoad) << c.sysDate << " " << c.sysDay;
    f.optModi_Click();
    f.setLastMarkDate(QDate());
    f.txtYear->setText(QStringLiteral("2000"));
    f.txtMonth->setText(QStringLiteral("2"));
    f.cobDept->setCurrentIndex(0);
    f.cobDept_Click();
    // After choosing February 2000 the headings must be rebuilt. With -25 the period starts in
    // January, which has all its days, so the gaps of the last case disappear.
    EXPECT_EQ(headings(f), c.february) << c.sysDate << " " << c.sysDay;
  }
}

TEST_P(RegisterPeriod, AMarkIsKeptAsTheDayItsHeadingShows) {
  conn().execute(QStringLiteral("INSERT INTO SystemSets (fID, SysDate, sysDay) VALUES (1, '2000-02-10', 1)"));
  frmKq2_Record f;
  f.ensureLoaded();
  f.optModi_Click();
  f.setLastMarkDate(QDate());
  f.cobDept->setCurrentIndex(0);
  f.cobDept_Click();
  ASSERT_EQ(f.grid1->MaxRows(), 2);
  ASSERT_EQ(f.grid1->GetText(5, 0), "1");
  // The selection spans 31 columns, but only the 29 days of February 2000 take the mark, all in
  // the morning row.
  f.grid1->SetSelection(5, 1, 35, 1);  // the whole month: 29 days
  f.Command1_Click(6);
  f.grid1->SetText(5, 2, QStringLiteral("√"));
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdInput_Click();
  ASSERT_EQ(ui.shownTexts().last(), "存盘完毕！");
  db::Recordset r = conn().open(
      QStringLiteral("SELECT m1, a1, m29, m30, sickday, goday FROM tKq_Data_Simple WHERE fcode = '001' AND fmonth = '2'"));
  ASSERT_FALSE(r.EOF_());
  EXPECT_EQ(r[0].toString(), "◆");
  EXPECT_EQ(r[1].toString(), "√");
  EXPECT_EQ(r[2].toString(), "◆");
  EXPECT_EQ(r[3].toString(), "");  // no 30 February
  // 29 mornings at half a day are 14.5; the single √ in the afternoon of the 1st gives 0.5.
  EXPECT_EQ(vb::CDbl(r[4]), 14.5);
  EXPECT_EQ(vb::CDbl(r[5]), 0.5);

  // Read back under the same headings, and found by the day its heading showed.
  frmKq2_Record g;
  g.ensureLoaded();
  g.optModi_Click();
  g.setLastMarkDate(QDate());
  g.cobDept->setCurrentIndex(0);
  g.cobDept_Click();
  EXPECT_EQ(g.grid1->GetText(5, 2), "√");
  // Start day 1 makes position and day equal, so the 29th is in column 29 + 4 = 33.
  EXPECT_EQ(g.grid1->GetText(33, 1), "◆");  // 29 February
  EXPECT_TRUE(testing::grabPng(g, QDir::temp().filePath(QStringLiteral("zk_frmKq2_Record_period.png"))));
  frmKq2_Record q;
  q.ensureLoaded();
  q.chkDay->setChecked(true);
  // Day 1 means the day number and not a place in the classic order, where position 1 would be the
  // 25th. The √ is in the afternoon only, so both halves have to be searched.
  q.txtDay->setText(QStringLiteral("1"));
  q.Combo1->setCurrentIndex(q.Combo1->findText(QStringLiteral("√-出勤")));
  q.Text2->setText(QStringLiteral("2000"));
  q.cmdAsk_Click();
  ASSERT_EQ(q.grid1->MaxRows(), 2);
  EXPECT_EQ(q.grid1->GetText(5, 2), "√");
  EXPECT_EQ(q.grid1->GetText(5, 0), "1");
}

ZK_ON_BOTH_ENGINES(RegisterPeriod);

// Another department chosen with marks not saved: asked first; 取消 keeps the department
// and its marks, 否 drops them, 是 stores the month for the department marked.
TEST_F(RegisterWindow, AnotherDepartmentAsksFirstAndYesStoresTheMonthMarked) {
  const struct {
    int answer;
    const char* shown;
    // The number of records expected for 销售: the save writes one for each of its two employees,
    // not only for the one marked.
    int stored;
  } cases[] = {{ui::vbCancel, "销售", 0}, {ui::vbNo, "销售一部", 0}, {ui::vbYes, "销售一部", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Simple"));
    frmKq2_Record f;
    openRegisterEntry(f);
    // A single morning cell is enough to make the form count as unsaved.
    f.grid1->SetSelection(5, 1, 5, 1);
    f.Command1_Click(1);
    ASSERT_TRUE(f.hasUnsavedInput());
    const qsizetype before = ui.shownTexts().size();
    ui.answer(c.answer);
    if (c.answer == ui::vbYes) {
      ui.answer(ui::vbNo);  // no default attendance
      ui.answer(ui::vbOK);  // 存盘完毕！
    }
    // Setting the index alone stands for the choice in the list; the handler called next asks the
    // question and, on 取消, puts the former department back.
    f.cobDept->setCurrentIndex(f.cobDept->findText(QStringLiteral("销售一部")));
    f.cobDept_Click();
    ASSERT_GT(ui.shownTexts().size(), before);
    EXPECT_EQ(ui.shownTexts()[before], "是否保存?");
    EXPECT_EQ(f.cobDept->currentText(), c.shown);
    // Row 1 shows whose grid is loaded: 001 belongs to 销售, and 003 is the only employee of 销售一部.
    EXPECT_EQ(f.grid1->GetText(2, 1), c.answer == ui::vbCancel ? "001" : "003");
    EXPECT_EQ(rows(QStringLiteral("depart = '销售'")), c.stored);
    // After 取消 the mark is still unsaved; clearing that state leaves nothing to ask about when the
    // form is destroyed.
    f.setInputSaved();
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
