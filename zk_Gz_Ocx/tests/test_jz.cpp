// Posting rules and payroll vouchers on both engines: rule entry and the month stamp, a save
// that fails keeping the former rules, exact line amounts by department and category, the
// build's refusals, and vouchers saved, replaced and found with their lines in order.
#include "GzTest.h"

#include "testing/EngineFixture.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzJz.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

vb::Currency cur(const char* text) {
  vb::Currency c;
  EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
  return c;
}

class Posting : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
  }
  void salaryData() {
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '实发', '实发栏', 4), "
                                  "(1, 2, '奖金', '数字栏', 5)"));
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪')"));
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, fBmName, fygxz, Col4, Col5) VALUES "
                                  "('200305', '001', '财务部', '正式', 4000.02, 10), "
                                  "('200305', '002', '财务部', '临时', 3000.01, NULL), "
                                  "('200305', '003', '销售部', '正式', 3000.02, 5), "
                                  "('200304', '001', '财务部', '正式', 999, 999)"));
  }
  std::vector<PostingRule> rules(std::initializer_list<PostingRule> list) { return list; }
  const QDate june{2003, 6, 7}, may{2003, 5, 20};
};

TEST_P(Posting, RulesEnteredAndSavedWithTheMonth) {
  EXPECT_EQ(subjectCell(QStringLiteral("501"), QStringLiteral("工资")), QStringLiteral("501(工资)"));
  EXPECT_EQ(subjectCell(QStringLiteral("501"), QString()), QStringLiteral("501"));
  EXPECT_EQ(rateCell(QString()), QStringLiteral("100%"));
  std::vector<PostingRule> grid;
  for (int k = 0; k < kRuleRows; ++k) EXPECT_TRUE(enterRule(grid, {QStringLiteral("部%1").arg(k), {}, {}, {}, {}, {}}));
  const std::vector<PostingRule> full = grid;
  EXPECT_FALSE(enterRule(grid, {QStringLiteral("多"), {}, {}, {}, {}, {}}));
  EXPECT_EQ(grid.size(), full.size());
  EXPECT_EQ(grid.back().dept, QStringLiteral("部14"));

  // Rows 1-3, an empty department in row 4 and a rule below it: three rules, all of March.
  grid = {{QStringLiteral("(所有部门)"), QStringLiteral("(所有类别)"), QStringLiteral("实发"), QStringLiteral("501(工资)"),
           QStringLiteral("211"), QStringLiteral("100%")},
          {QStringLiteral("财务部"), QStringLiteral("正式"), QStringLiteral("奖金"), {}, QStringLiteral("211"), QStringLiteral("12.5")},
          {QStringLiteral("销售部"), QStringLiteral("正式"), QStringLiteral("奖金"), QStringLiteral("502"), {}, QString()},
          {{}, {}, QStringLiteral("实发"), {}, {}, {}},
          {QStringLiteral("人事部"), {}, {}, {}, {}, {}}};
  conn().execute(QStringLiteral("INSERT INTO tGz_Bill_Set (fGzCode, fYear, fmonth, fBmName) VALUES (1, 2003, 2, '旧'), "
                                "(2, 2003, 2, '别的表')"));
  savePostingRules(conn(), QStringLiteral("01"), grid, QDate(2003, 3, 15));
  const std::vector<PostingRule> stored = loadPostingRules(conn(), QStringLiteral("1"));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].debit, QStringLiteral("501(工资)"));
  EXPECT_EQ(stored[0].rate, QStringLiteral("100"));
  EXPECT_EQ(stored[1].rate, QStringLiteral("12.5"));
  EXPECT_EQ(stored[2].rate, QStringLiteral("0"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT COUNT(*) FROM tGz_Bill_Set WHERE fGzCode = 1 AND fYear = 2003 AND fmonth = 3"));
  EXPECT_EQ(rs[0].toLong(), 3);
  EXPECT_EQ(loadPostingRules(conn(), QStringLiteral("2")).size(), 1u);

  // A save that fails half way keeps the former rules.
  grid[1].dept = QString(300, u'长');
  if (!pg()) {
    conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tGz_Bill_Set WHEN length(NEW.fBmName) > 40 "
                                  "BEGIN SELECT RAISE(ABORT, 'too long'); END"));
  }
  EXPECT_THROW(savePostingRules(conn(), QStringLiteral("1"), grid, QDate(2003, 4, 1)), db::Error);
  EXPECT_EQ(loadPostingRules(conn(), QStringLiteral("1")).size(), 3u);
}

TEST_P(Posting, VoucherAmountsByDepartmentAndCategory) {
  salaryData();
  std::vector<PostingRule> set = {
      {QStringLiteral("(所有部门)"), QStringLiteral("(所有类别)"), QStringLiteral("实发"), QStringLiteral("501"),
       QStringLiteral("211"), QStringLiteral("33.33")},
      {QStringLiteral("财务部"), QStringLiteral("(所有类别)"), QStringLiteral("实发"), QStringLiteral("502"),
       QStringLiteral("211"), rateCell(QString())},
      {QStringLiteral("财务部"), QStringLiteral("正式"), QStringLiteral("奖金"), QStringLiteral("503"),
       QStringLiteral("212"), QStringLiteral("100%")},
      {QStringLiteral("人事部"), QStringLiteral("(所有类别)"), QStringLiteral("实发"), QStringLiteral("504"),
       QStringLiteral("213"), QStringLiteral("100")}};
  savePostingRules(conn(), QStringLiteral("1"), set, may);
  VoucherBuild b = buildVoucher(conn(), QStringLiteral("1"), may);
  EXPECT_TRUE(b.message.isEmpty()) << b.message.toStdString();
  ASSERT_EQ(b.rows.size(), 8u);
  // 10,000.05 × 33.33% = 3,333.016665: one rounding, to the cent.
  const char* want[] = {"3333.02", "7000.03", "10", "0"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(b.rows[size_t(2 * k)].debit, cur(want[k])) << k;
    EXPECT_EQ(b.rows[size_t(2 * k + 1)].credit, cur(want[k])) << k;
    EXPECT_FALSE(b.rows[size_t(2 * k + 1)].debit.has_value());
  }
  EXPECT_EQ(b.rows[1].subject, QStringLiteral("211"));
  EXPECT_EQ(debitTotal(b.rows), creditTotal(b.rows));
  EXPECT_EQ(totalText(debitTotal(b.rows)), QStringLiteral("10343.05"));

  // A rule with only a debit subject keeps its pair, with the credit row empty; the
  // voucher no longer balances.
  set[3].credit.clear();
  set[3].rate = QStringLiteral("50");
  set[2].debit.clear();
  savePostingRules(conn(), QStringLiteral("1"), set, may);
  conn().execute(QStringLiteral("UPDATE GZB1 SET fBmName = '人事部' WHERE fcode = '003'"));
  b = buildVoucher(conn(), QStringLiteral("1"), may);
  ASSERT_EQ(b.rows.size(), 8u);
  EXPECT_TRUE(b.rows[4].subject.isEmpty());
  EXPECT_EQ(b.rows[5].credit, cur("10"));
  EXPECT_EQ(b.rows[6].debit, cur("1500.01"));
  EXPECT_TRUE(b.rows[7].subject.isEmpty());
  EXPECT_NE(debitTotal(b.rows), creditTotal(b.rows));

  // An item the table no longer has stops the build after the lines before it.
  set[3].item = QStringLiteral("已删");
  savePostingRules(conn(), QStringLiteral("1"), set, may);
  b = buildVoucher(conn(), QStringLiteral("1"), may);
  EXPECT_EQ(b.message, QStringLiteral("结转规则中的工资栏目[已删]不存在!"));
  EXPECT_EQ(b.rows.size(), 6u);
  // Rules of another month are not used, and the build says why.
  b = buildVoucher(conn(), QStringLiteral("1"), june);
  EXPECT_TRUE(b.rows.empty());
  EXPECT_EQ(b.message, QStringLiteral("结转规则不是本月设定的，请先保存结转规则。"));
  conn().execute(QStringLiteral("DELETE FROM tGz_Bill_Set"));
  b = buildVoucher(conn(), QStringLiteral("1"), june);
  EXPECT_TRUE(b.message.isEmpty());
}

TEST_P(Posting, VouchersSavedReplacedAndFound) {
  EXPECT_EQ(voucherDate(QStringLiteral("2003"), QStringLiteral("5"), QStringLiteral("7")), QStringLiteral("20030507"));
  Voucher v;
  v.number = QStringLiteral(" 12 ");
  v.attachments = QStringLiteral("3");
  v.year = QStringLiteral("2003");
  v.month = QStringLiteral("5");
  v.day = QStringLiteral("7");
  v.writeman = QStringLiteral("张三");
  for (int k = 0; k < 9; ++k) {
    VoucherRow d, c;
    d.summary = QStringLiteral("行%1").arg(k);
    d.subject = QStringLiteral("50%1").arg(k);
    d.debit = vb::Currency::fromInt(k + 1);
    c.subject = QStringLiteral("21%1").arg(k);
    c.credit = vb::Currency::fromInt(k + 1);
    v.rows.push_back(d);
    v.rows.push_back(c);
  }
  ASSERT_EQ(saveVoucher(conn(), v), QString());
  v.rows.pop_back();
  v.rows.pop_back();
  ASSERT_EQ(saveVoucher(conn(), v), QString());  // replaces voucher 12
  Voucher other = v;
  other.number = QStringLiteral("13");
  other.day = QStringLiteral("8");
  ASSERT_EQ(saveVoucher(conn(), other), QString());

  VoucherFind f = findVoucher(conn(), QStringLiteral("20030507"), std::nullopt);
  ASSERT_EQ(f.kind, VoucherFind::One);
  EXPECT_EQ(f.voucher.number, QStringLiteral("12"));
  EXPECT_EQ(f.voucher.month, QStringLiteral("05"));
  EXPECT_EQ(f.voucher.writeman, QStringLiteral("张三"));
  ASSERT_EQ(f.voucher.rows.size(), 16u);  // beyond the 15 rows of a grid, in their order
  for (int k = 0; k < 8; ++k) EXPECT_EQ(f.voucher.rows[size_t(2 * k)].summary, QStringLiteral("行%1").arg(k));
  EXPECT_EQ(findVoucher(conn(), std::nullopt, std::nullopt).kind, VoucherFind::Many);
  EXPECT_EQ(findVoucher(conn(), QStringLiteral("20030508"), QStringLiteral("12")).kind, VoucherFind::None);
  EXPECT_EQ(findVoucher(conn(), QStringLiteral("x' OR '1'='1"), std::nullopt).kind, VoucherFind::None);

  // Refused: an unbalanced voucher, an empty or non-numeric number ("100" and "100.00" balance).
  Voucher bad = v;
  bad.rows[1].credit = cur("1.00");
  EXPECT_EQ(saveVoucher(conn(), bad), QString());
  bad.rows[1].credit = cur("1.01");
  EXPECT_EQ(saveVoucher(conn(), bad), QStringLiteral("借贷不平衡,请检查!"));
  for (const char* number : {"", "  ", "abc"}) {
    bad = v;
    bad.number = QString::fromLatin1(number);
    EXPECT_EQ(saveVoucher(conn(), bad), QStringLiteral("凭证号不能为空!")) << number;
  }
  // A month that is not 1 to 12 would store a date of no calendar.
  bad = v;
  bad.number = QStringLiteral("14");
  for (const char* month : {"13", "0", "", "3.5", "1x"}) {
    bad.month = QString::fromLatin1(month);
    EXPECT_EQ(saveVoucher(conn(), bad),
              QStringLiteral("凭证日期的月份输入错误，") + monthRule(QDate::currentDate()) + QStringLiteral(" !"))
        << month;
  }
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tGz_Bill WHERE cardID = 14"))[0].toLong(), 0);
  db::Recordset rs = conn().open(QStringLiteral("SELECT COUNT(*) FROM tGz_Bill WHERE cardID = 0"));
  EXPECT_EQ(rs[0].toLong(), 0);
}

// Rules come back in the order they were entered, also after one of them was changed
// (PostgreSQL moves a changed row to the end of its table and its indexes).
TEST_P(Posting, RulesKeepTheirOrderAfterAChange) {
  std::vector<PostingRule> grid;
  for (const char* dept : {"销售部", "财务部", "人事部"})
    grid.push_back({QString::fromUtf8(dept), {}, QStringLiteral("实发"), QStringLiteral("501"), {}, QStringLiteral("100%")});
  savePostingRules(conn(), QStringLiteral("01"), grid, QDate(2003, 3, 15));
  // Moved to another salary table and back, as another tool might.
  conn().execute(QStringLiteral("UPDATE tGz_Bill_Set SET fGzCode = 9, frate = 50 WHERE fBmName = '销售部'"));
  conn().execute(QStringLiteral("UPDATE tGz_Bill_Set SET fGzCode = 1 WHERE fBmName = '销售部'"));
  QStringList order;
  for (const PostingRule& r : loadPostingRules(conn(), QStringLiteral("1"))) order << r.dept;
  EXPECT_EQ(order, QStringList({"销售部", "财务部", "人事部"}));
}

ZK_ON_BOTH_ENGINES(Posting);

}  // namespace
}  // namespace zk_Gz_Ocx::test
