// The month-end close on both engines: the next month, deposits within their ceiling kept
// in their own table, the carry into the next month, sysdate and ThisDate, a close of a
// month that is not the stored one refused, and two workstations closing at once.
#include "GzTest.h"

#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/PgFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzClose.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <thread>

namespace zk_Gz_Ocx::test {
namespace {

TEST(CloseMonth, NextMonthStartsOnTheFirstOfTheFollowingMonth) {
  const struct {
    QDate in, out;
  } cases[] = {{{2003, 1, 31}, {2003, 2, 1}}, {{2003, 12, 15}, {2004, 1, 1}}, {{2004, 2, 29}, {2004, 3, 1}}};
  for (const auto& c : cases) EXPECT_EQ(nextMonthStart(c.in), c.out) << c.in.toString().toStdString();
}

TEST(CloseMonth, OnlyAPlainAmountIsACeiling) {
  const struct {
    const char* text;
    bool ceiling;
    long long cents;
  } cases[] = {{"100", true, 10000},        {" 99.5 ", true, 9950},      {"999999999.99", true, 99999999999},
               {"", false, 0},              {"12abc", false, 0},         {"6222020200112233445", false, 0},
               {"1234567890", false, 0},    {"1.234", false, 0}};
  for (const auto& c : cases) {
    long long cents = -1;
    EXPECT_EQ(depositCeiling(QString::fromLatin1(c.text), cents), c.ceiling) << c.text;
    if (c.ceiling) {
      EXPECT_EQ(cents, c.cents) << c.text;
    }
  }
}

void makeCloseFixture(db::Connection& conn) {
  makeTables(conn);
  conn.execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪'), (2, '奖金')"));
  conn.execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '扣保证金', '数字栏', 1), "
                              "(1, 2, '转下月', '数字栏', 2), (1, 3, '补上月', '数字栏', 3), (1, 4, '基本', '数字栏', 4), "
                              "(2, 1, '基本', '数字栏', 1)"));
  createGzbTable(conn, QStringLiteral("GZB1"), QStringLiteral("1"));
  createGzbTable(conn, QStringLiteral("GZB2"), QStringLiteral("2"));
  conn.execute(QStringLiteral("INSERT INTO SystemSets (fID, SysDate) VALUES (1, ?)"), {QDate(2004, 2, 1)});
  // 001 reaches its ceiling exactly, 002 goes over it by a cent, 003's account number sets none.
  conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fother1, fZt) VALUES ('001', '甲', '100', 1), "
                              "('002', '乙', '100', 1), ('003', '丙', '6222020200112233445', 1)"));
  conn.execute(QStringLiteral("INSERT INTO tGzDeposit (fcode, fje) VALUES ('001', 60), ('002', 60)"));
  const struct {
    const char *code, *dept, *deptName;
    double d, carry;
  } rows[] = {{"001 ", "01", "办公室", 40, 120.5}, {"002", "02", "生产部", 40.01, 5}, {"003", nullptr, "所有部门", 500, 7}};
  for (const auto& r : rows)
    conn.execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, fBmCode, fBmName, fygxz, Col1, Col2, Col4) "
                                "VALUES ('200402', ?, 'x', ?, ?, '职员', ?, ?, 1)"),
                 {QString::fromUtf8(r.code), r.dept ? vb::Variant(QString::fromLatin1(r.dept)) : vb::Variant::null(),
                  QString::fromUtf8(r.deptName), vb::Currency::fromDouble(r.d), vb::Currency::fromDouble(r.carry)});
  // 002 has its March row already.
  conn.execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col3, Col4) VALUES ('200403', '002', 'x', 99, 7)"));
}

QStringList deposits(db::Connection& conn) {
  QStringList out;
  db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, fje FROM tGzDeposit ORDER BY fcode"));
  for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString() + u'=' + rs[1].toCurrency().toString();
  return out;
}

QStringList march(db::Connection& conn) {
  QStringList out;
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fcode, fBmCode, fBmName, Col3, Col4 FROM GZB1 WHERE fNy = '200403' ORDER BY fcode"));
  for (; !rs.EOF_(); rs.MoveNext())
    out << QStringList{rs[0].toString(), rs[1].isNull() ? QStringLiteral("null") : rs[1].toString(), rs[2].toString(),
                       rs[3].toCurrency().toString(), rs[4].isNull() ? QStringLiteral("null") : rs[4].toCurrency().toString()}
               .join(u'|');
  return out;
}

class Close : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeCloseFixture(conn());
    resetRecord(conn_);
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2004, 2, 29);
  }
  void TearDown() override {
    releaseEmptyForm();
    setGzConnection(nullptr);
  }
  QDate sysdate() { return conn().open(QStringLiteral("SELECT SysDate FROM SystemSets"))[0].toDate(); }
  testing::UiDriver ui;
};

TEST_P(Close, AddsDepositsWithinTheCeilingCarriesIntoTheNextMonthAndAdvancesTheMonth) {
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  closeMonth();
  EXPECT_EQ(ui.shownTexts(), (QStringList{"是否要为月薪作月结!", "月结完毕!"}));
  EXPECT_EQ(deposits(conn()), (QStringList{"001=100", "002=60", "003=500"}));
  EXPECT_EQ(march(conn()), (QStringList{"001 |01|办公室|120.5|null", "002|null||5|7", "003||所有部门|7|null"}));
  EXPECT_EQ(sysdate(), QDate(2004, 3, 1));
  EXPECT_EQ(gz().ThisDate, QDate(2004, 3, 1));

  // The host puts February again: refused, nothing changes.
  gz().ThisDate = QDate(2004, 2, 10);
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  closeMonth();
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("工资月份与系统当前月份不一致，不能月结!"));
  EXPECT_EQ(deposits(conn()), (QStringList{"001=100", "002=60", "003=500"}));
  EXPECT_EQ(sysdate(), QDate(2004, 3, 1));
  EXPECT_EQ(gz().ThisDate, QDate(2004, 2, 10));
}

TEST_P(Close, DecliningTwiceChangesNothingAndTheChooserCanPickAnotherTable) {
  ui.answer(ui::vbNo);
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.unload(); });
  ui.answer(ui::vbNo);
  closeMonth();
  EXPECT_EQ(ui.shownTexts(), (QStringList{"是否要为月薪作月结!", "是否要为月薪作月结!"}));
  EXPECT_EQ(sysdate(), QDate(2004, 2, 1));
  EXPECT_EQ(gz().ThisDate, QDate(2004, 2, 29));

  // Table 2 chosen: it has none of the three items, so only the month moves on.
  ui.answer(ui::vbNo);
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    gz().PayCode = QStringLiteral("2");
    gz().PayName = QStringLiteral("奖金");
    gz().selectFlag = 1;
    s.unload();
  });
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  closeMonth();
  EXPECT_EQ(ui.shownTexts().mid(2), (QStringList{"是否要为月薪作月结!", "是否要为奖金作月结!", "月结完毕!"}));
  EXPECT_EQ(deposits(conn()), (QStringList{"001=60", "002=60"}));
  EXPECT_EQ(march(conn()), QStringList{"002|null||99|7"});
  EXPECT_EQ(sysdate(), QDate(2004, 3, 1));
}

TEST_P(Close, NoSalaryTableAsksToChooseOne) {
  gz().PayCode.clear();
  ui.answer(ui::vbOK);
  closeMonth();
  EXPECT_EQ(ui.shownTexts(), QStringList{"请选择工资表!"});
  EXPECT_EQ(sysdate(), QDate(2004, 2, 1));
}

ZK_ON_BOTH_ENGINES(Close);

// Two workstations closing the same month: one closes, the other is refused, and each
// deposit is added once.
TEST(ClosePg, TwoStationsClosingAtOnceCloseOnce) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  makeCloseFixture(pg.conn());
  std::shared_ptr<db::Connection> other = pg.connect();
  pg.conn().BeginTrans();
  ASSERT_EQ(closeSalaryMonth(pg.conn(), QStringLiteral("1"), QDate(2004, 2, 29)), CloseOutcome::Closed);
  CloseOutcome second = CloseOutcome::Closed;
  std::string error;
  std::thread station([&] {
    try {
      second = closeSalaryMonth(*other, QStringLiteral("1"), QDate(2004, 2, 29));
    } catch (const std::exception& e) {
      error = e.what();
    }
  });
  pg.conn().CommitTrans();
  station.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(second, CloseOutcome::MonthMismatch);
  EXPECT_EQ(deposits(pg.conn()), (QStringList{"001=100", "002=60", "003=500"}));
  EXPECT_EQ(march(pg.conn()).size(), 3);
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
