// The card search: patterns, the selection algebra, and search conditions that select the
// same cards on SQLite and on PostgreSQL.
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/EngineFixture.h"
#include "zk_Kh_Ocx/mdlKhSeek.h"
#include "zk_Kh_Ocx/tables.h"

#include <gtest/gtest.h>

namespace zk_Kh_Ocx::test {
namespace {

TEST(KhSeek, LikePatterns) {
  const std::pair<const char*, const char*> cases[] = {
      {"张", "%张%"}, {"张*", "张%"}, {"*张", "%张"}, {"#3", "_3"}, {"*", "%"},
      {"a_b", "a_b"}, {"50%", "50%"}, {"  张 ", "%张%"}, {"", ""}, {"a*b", "%a*b%"}};
  for (const auto& [typed, pattern] : cases) EXPECT_EQ(getLikePattern(QString::fromUtf8(typed)), QString::fromUtf8(pattern)) << typed;
}

TEST(KhSeek, SelectionAlgebra) {
  const CardCondition sel{"toprint=1", {}};
  const CardCondition city{"(lower(cityname) LIKE lower(?))", {QString("%上海%")}};
  const CardCondition name{"(lower(name) LIKE lower(?))", {QString("%张%")}};
  CardCondition r = mergeSelectWhere(sel, city, 6);
  EXPECT_EQ(r.where, "(toprint=1 Or (lower(cityname) LIKE lower(?)))");
  r = mergeSelectWhere(r, name, 0);
  EXPECT_EQ(r.where, "((toprint=1 Or (lower(cityname) LIKE lower(?))) And Not (lower(name) LIKE lower(?)))");
  ASSERT_EQ(r.params.size(), 2u);
  EXPECT_EQ(r.params[0].value().toString(), "%上海%");
  EXPECT_EQ(r.params[1].value().toString(), "%张%");

  EXPECT_EQ(mergeSelectWhere(sel, {}, 0).where, "Not 1=1");
  EXPECT_EQ(mergeSelectWhere({"Not 1=1", {}}, name, 0).where, "Not 1=1");
  EXPECT_EQ(mergeSelectWhere({}, name, 0).where, "(1=1 And Not (lower(name) LIKE lower(?)))");
  EXPECT_EQ(mergeSelectWhere({}, name, 6).where, "");
  EXPECT_EQ(mergeSelectWhere(sel, {}, 6).where, "");
  EXPECT_EQ(mergeSelectWhere(sel, name, 7).where, name.where);
  EXPECT_EQ(mergeSelectWhere(sel, name, 2).where, "");
}

class KhSeekEngine : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
    struct Row {
      int id;
      const char* name;
      const char* level;
      double amount;
      const char* birthday;
      const char* compDate;
      const char* city;
    };
    const Row rows[] = {
        {2, "张三", "3", 100, "1975-06-01", "2020-03-15", "上海"},
        {3, "Zhang O'Neil", "1", 250.5, "1980-01-01", "2021-12-01", "北京"},
        {4, "李四", "3", 0, nullptr, "2019-03-01 10:30:00", "上海"},
        {5, "王五_x", "12", 200, "1970-01-01", nullptr, "广州"},
        {6, "ÄBC", "0", 99.99, "1979-12-31", "2022-07-07", "Straße"},
    };
    for (const Row& r : rows)
      conn().execute("INSERT INTO cards (fID, name, type, fMoneyA, Birthday, CompDate, cityname) VALUES (?,?,?,?,?,?,?)",
                     {r.id, QString::fromUtf8(r.name), QString::fromUtf8(r.level), r.amount,
                      r.birthday ? db::Param(QString::fromLatin1(r.birthday)) : db::Param(),
                      r.compDate ? db::Param(QString::fromLatin1(r.compDate)) : db::Param(), QString::fromUtf8(r.city)});
  }
  QString ids(const CardSeek& s) {
    const CardCondition c = getSeekWhere(s, conn().dialect());
    QStringList out;
    for (db::Recordset r = conn().open("select fID from cards" + (c.where.isEmpty() ? QString() : " Where " + c.where) +
                                       " Order by fID", c.params);
         !r.EOF_(); r.MoveNext())
      out << r[0].toString();
    return out.join(u',');
  }
};

TEST_P(KhSeekEngine, ConditionsSelectTheSameCards) {
  CardSeek none;
  EXPECT_EQ(getSeekWhere(none, conn().dialect()).where, "");
  EXPECT_EQ(ids(none), "2,3,4,5,6");

  struct Case {
    const char* what;
    std::function<void(CardSeek&)> set;
    const char* expected;
  };
  const Case cases[] = {
      {"level 3", [](CardSeek& s) { s.levelOn = true; s.level = "3"; }, "2,4"},
      {"empty level", [](CardSeek& s) { s.levelOn = true; }, "6"},
      {"amount between", [](CardSeek& s) { s.amountOn = true; s.amountOp = 4; s.amount1 = "100"; s.amount2 = "200"; }, "2,5"},
      {"amount outside", [](CardSeek& s) { s.amountOn = true; s.amountOp = 5; s.amount1 = "100"; s.amount2 = "200"; }, "3,4,6"},
      {"amount equals 0", [](CardSeek& s) { s.amountOn = true; s.amountOp = 2; s.amount1 = ""; }, "4"},
      {"birthday in the seventies",
       [](CardSeek& s) { s.birthday = {true, 4, QDate(1970, 1, 1), QDate(1979, 12, 31), false}; }, "2,5,6"},
      {"anniversary in March", [](CardSeek& s) { s.anniversary = {true, 2, QDate(2000, 3, 9), QDate(), true}; }, "2,4"},
      {"anniversary on a day with a time",
       [](CardSeek& s) { s.anniversary = {true, 2, QDate(2019, 3, 1), QDate(), false}; }, "4"},
      {"anniversary not March", [](CardSeek& s) { s.anniversary = {true, 3, QDate(2000, 3, 1), QDate(), true}; }, "3,6"},
      {"name pattern", [](CardSeek& s) { s.after = {{"name", "张"}}; }, "2"},
      {"name letters of any case", [](CardSeek& s) { s.after = {{"name", "zhang*"}}; }, "3"},
      {"quote reaches the statement as a value", [](CardSeek& s) { s.after = {{"name", "o'neil"}}; }, "3"},
      {"umlaut folds", [](CardSeek& s) { s.after = {{"name", "äbc"}}; }, "6"},
      {"sharp s", [](CardSeek& s) { s.before = {{"cityname", "STRASSE"}}; }, ""},
      {"city and level", [](CardSeek& s) { s.before = {{"cityname", "上海"}}; s.levelOn = true; s.level = "3"; }, "2,4"},
      {"underscore is one character", [](CardSeek& s) { s.after = {{"name", "王五_x"}}; }, "5"},
  };
  for (const Case& c : cases) {
    CardSeek s;
    c.set(s);
    EXPECT_EQ(ids(s), QString::fromUtf8(c.expected)) << c.what;
  }
}

ZK_ON_BOTH_ENGINES(KhSeekEngine);

}  // namespace
}  // namespace zk_Kh_Ocx::test
