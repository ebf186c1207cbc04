#include "zkMoney/mdlMoney.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zkMoney/tables.h"

#include <gtest/gtest.h>

namespace zkMoney {
namespace {

class MoneyRules : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
  }
  QStringList rows(const QString& sql) {
    QStringList out;
    db::Recordset rs = conn().open(sql);
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs.fieldCount(); ++i) f << rs[i].toString();
      out << f.join('|');
    }
    return out;
  }
};

TEST_P(MoneyRules, NamedBaseBecomesTheOnlyBaseWithItsRateKept) {
  conn().execute("Insert Into Moneys Values ('USD', '美元', 0, 7.1234)");
  conn().execute("Insert Into Moneys Values ('RMB', '人民币', 1, 1)");
  ensureBaseCurrency(conn(), "USD", "美元本位");
  EXPECT_EQ(rows("Select MoneyCode, moneyName, MoneyType, MoneyRate From Moneys Order By MoneyCode"),
            (QStringList{"RMB|人民币|0|1", "USD|美元本位|1|7.1234"}));
  ensureBaseCurrency(conn(), "HKD", "港币");
  EXPECT_EQ(rows("Select MoneyCode, MoneyType, MoneyRate From Moneys Where MoneyType=1"), QStringList{"HKD|1|1"});
}

TEST_P(MoneyRules, YearRatesAreReplacedWholeAndExact) {
  std::array<vb::Currency, 12> rates{};
  for (int m = 0; m < 12; ++m) rates[m] = vb::Currency::fromRaw(71234 + m);
  saveYearRates(conn(), "USD", 2024, rates);
  saveYearRates(conn(), "USD", 2024, rates);
  EXPECT_EQ(rows("Select Count(*) From MoneyRates Where MoneyCode='USD' And MoneyYear=2024"), QStringList{"12"});
  const auto back = yearRates(conn(), "USD", 2024);
  ASSERT_EQ(back.size(), 12u);
  EXPECT_EQ(back[11].first, 12);
  EXPECT_EQ(formatRate(back[11].second), "7.1245");
  deleteCurrency(conn(), "USD");
  EXPECT_EQ(rows("Select Count(*) From MoneyRates"), QStringList{"0"});
}

TEST_P(MoneyRules, ACurrencyInUseIsKnown) {
  EXPECT_FALSE(currencyInUse(conn(), "USD"));   // neither table exists: the deletion may go on
  conn().execute("Create Table Invoices (MoneyCode varchar(3))");
  conn().execute("Insert Into Invoices Values ('USD')");
  EXPECT_TRUE(currencyInUse(conn(), "USD"));
  conn().execute("Create Table tAccountDetail (fMoneyCode varchar(3))");
  EXPECT_FALSE(currencyInUse(conn(), "USD"));   // entries are counted first when the table is there
}

ZK_ON_BOTH_ENGINES(MoneyRules);

TEST(MoneyLines, FixedColumnsAndCuts) {
  EXPECT_EQ(listLine("USD", "美元", "7.1234"), "USD  美元" + QString(12, ' ') + "   7.1234");
  // A name over 16 bytes is cut, never through a character; a rate over 9 characters loses its front.
  const QString line = listLine("EUR", "欧洲货币单位欧元区", formatRate(vb::Currency::fromInt(123456)));
  EXPECT_EQ(lineName(line), "欧洲货币单位欧元");
  EXPECT_EQ(line.right(9), "3456.0000");
  EXPECT_EQ(lineCode(line), "EUR");
}

TEST(MoneyLines, YearListRunsToTheYearAfterTheLaterOfPeriodAndToday) {
  int selected = -1;
  const QList<int> years = yearList(QDate(2003, 1, 1), QDate(2004, 5, 1), QDate(2004, 3, 1), &selected);
  EXPECT_EQ(years, (QList<int>{2003, 2004, 2005}));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(yearList(QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2026, 12, 16), &selected).last(), 2027);
  EXPECT_EQ(itemYear(yearItem(2024)), 2024);
}

TEST(MoneyLines, ATypedPointMovesThePoint) {
  struct Case { int caret; const char* result; };
  for (const Case c : {Case{3, "15."}, Case{0, ".15"}, Case{1, "1.5"}, Case{2, "15."}}) {
    const std::optional<Typed> t = typePoint("1.5", c.caret, 0);
    ASSERT_TRUE(t) << c.caret;
    EXPECT_EQ(t->text, c.result) << c.caret;
  }
  EXPECT_FALSE(isRateNumber("1e5"));
  EXPECT_FALSE(isRateNumber("1E5"));
  EXPECT_TRUE(isRateNumber("-12.5"));
}

}  // namespace
}  // namespace zkMoney
