// The condition search: the WHERE text it builds, the rows that text selects on both
// engines, and the window.
#include "db/Connect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/DateFns.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/frmSeekColSet.h"
#include "zk_Brief/mdlSeek.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/twoLists.h"
#include "zk_Brief/zkBrief.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using zk_Brief::SeekCondition;
using zk_Brief::ValueCheck;

// ---- the text ----

SeekCondition checked(SeekCondition c) {
  EXPECT_EQ(zk_Brief::checkConditionValue(c.tag, c.op, c.value), ValueCheck::Ok) << c.value.toStdString();
  return c;
}

// PostgreSQL's Unicode lower case, as the dialect writes it.
std::string pgLower(const std::string& x) {
  return "translate(lower(CAST(" + x + " AS TEXT) COLLATE \"und-x-icu\"), 'ς', 'σ')";
}
std::string pgLike(const char* col, const char* pattern) {
  return " " + pgLower(std::string("\"") + col + "\"") + " Like " + pgLower(std::string("'") + pattern + "'") +
         " ESCAPE '' ";
}

// The date part of a column as each engine's dialect writes it.
std::string sqliteDate(const char* col) {
  const std::string t = std::string("trim(CAST([") + col + "] AS TEXT))";
  return "(CASE WHEN " + t + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(" + t + ", 1, 10) END)";
}
std::string pgDate(const char* col) {
  const std::string t = std::string("trim(CAST(\"") + col + "\" AS TEXT))";
  return "(CASE WHEN " + t + " ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN substr(" + t + ", 1, 10) END)";
}

TEST(SeekText, ExampleOfTwoConditionsEndsWithOneBlank) {
  const std::vector<SeekCondition> example{checked({"Name", "1", "=", "Li"}),
                                           checked({"Birthday", "0", ">", "2003-6-1"})};
  EXPECT_EQ(zk_Brief::buildSeekText(0, example),
            QString::fromStdString("[Name] = 'Li' AND  " + sqliteDate("Birthday") + " > '2003-06-01' "));
  EXPECT_EQ(zk_Brief::buildSeekText(1, example),
            QString::fromStdString("\"name\" = 'Li' COLLATE \"C\" AND  " + pgDate("birthday") + " > '2003-06-01' "));
  EXPECT_EQ(zk_Brief::buildSeekText(0, {}), QStringLiteral("1=1"));
  EXPECT_EQ(zk_Brief::buildSeekText(1, {}), QStringLiteral("1=1"));
}

TEST(SeekText, EachConditionFormOnBothEngines) {
  struct Case {
    SeekCondition c;
    std::string sqlite;
    std::string pg;
  };
  const std::vector<Case> cases{
      {{"fName", "1", "like", "abc"}, " lower([fName]) Like lower('%abc%') ", pgLike("fname", "%abc%")},
      {{"fName", "1", "like", "ab%"}, " lower([fName]) Like lower('ab%') ", pgLike("fname", "ab%")},
      {{"fName", "1", "like", ""}, " lower([fName]) Like lower('%%') ", pgLike("fname", "%%")},
      {{"fName", "1", "like", "a_c"}, " lower([fName]) Like lower('%a_c%') ", pgLike("fname", "%a_c%")},
      {{"fName", "8", "like", " x "}, " lower([fName]) Like lower('% x %') ", pgLike("fname", "% x %")},
      {{"fName", "1", "<>", "  Li "}, "[fName] <> 'Li' ", "\"fname\" <> 'Li' COLLATE \"C\" "},
      {{"fNum", "2", "<", " -12.50 "}, "[fNum] < -12.50 ", "\"fnum\" < -12.50 "},
      {{"fInt", "3", "=", ""}, "[fInt] = 0 ", "\"fint\" = 0 "},
      {{"fNum", "2", ">", "1,000"}, "[fNum] > 1000 ", "\"fnum\" > 1000 "},
      {{"fDate", "0", "=", "2003/6/1"}, " " + sqliteDate("fDate") + " = '2003-06-01' ",
       " " + pgDate("fdate") + " = '2003-06-01' "},
      {{"fDate", "0", "月份=", "3"}, " substr(" + sqliteDate("fDate") + ",6,2)='03' ",
       " substr(" + pgDate("fdate") + ",6,2)='03' "},
  };
  for (const Case& k : cases) {
    const SeekCondition c = checked(k.c);
    EXPECT_EQ(zk_Brief::buildSeekText(0, {c}), QString::fromStdString(k.sqlite)) << k.c.value.toStdString();
    EXPECT_EQ(zk_Brief::buildSeekText(1, {c}), QString::fromStdString(k.pg)) << k.c.value.toStdString();
  }
}

TEST(SeekText, ValuesStayInsideTheirLiteral) {
  // The window refuses quotes; the text is safe without that refusal all the same.
  const SeekCondition quote{"fName", "1", "=", "x' OR '1'='1"};
  EXPECT_EQ(zk_Brief::buildSeekText(0, {quote}), QStringLiteral("[fName] = 'x'' OR ''1''=''1' "));
  const SeekCondition backslash{"fName", "1", "like", "a\\' OR 1=1 --"};
  EXPECT_EQ(zk_Brief::buildSeekText(1, {backslash}),
            QString::fromStdString(" " + pgLower("\"fname\"") + " Like " + pgLower("E'%a\\\\'' OR 1=1 --%'") +
                                   " ESCAPE '' "));
  // Spliced names and operators are checked.
  EXPECT_THROW(zk_Brief::buildSeekText(0, {{"fName; drop table x", "1", "=", "a"}}), db::Error);
  EXPECT_THROW(zk_Brief::buildSeekText(1, {{"fName\"", "1", "=", "a"}}), db::Error);
  EXPECT_THROW(zk_Brief::buildSeekText(0, {{"fName", "1", "= 1 or 1", "a"}}), db::Error);
  EXPECT_THROW(zk_Brief::buildSeekText(1, {{"fNum", "2", "like2", "1"}}), db::Error);
  // A number that skipped the check cannot leave the number's place.
  EXPECT_EQ(zk_Brief::buildSeekText(0, {{"fNum", "2", "=", "1 or 1=1"}}), QStringLiteral("[fNum] = 0 "));
}

TEST(SeekText, ValueChecksPutValuesInTheirNormalForm) {
  struct Case {
    const char* tag;
    const char* op;
    const char* value;
    ValueCheck result;
    const char* normal;
  };
  const std::vector<Case> cases{
      {"2", ">", "", ValueCheck::Ok, "0"},
      {"3", "=", " 12 ", ValueCheck::Ok, " 12 "},
      {"2", ">", "abc", ValueCheck::NeedNumber, "abc"},
      {"0", "月份=", "0", ValueCheck::NeedMonth, "0"},
      {"0", "月份=", "13", ValueCheck::NeedMonth, "13"},
      {"0", "月份=", "x", ValueCheck::NeedMonth, "x"},
      {"0", "月份=", "", ValueCheck::NeedMonth, ""},
      {"0", "月份=", "1", ValueCheck::Ok, "1"},
      {"0", "月份=", "3.5", ValueCheck::Ok, "4"},
      {"0", "月份=", "2.5", ValueCheck::Ok, "2"},
      {"0", "月份=", "12.4", ValueCheck::NeedMonth, "12.4"},  // over 12: not rounded
      {"0", "月份=", "11.5", ValueCheck::Ok, "12"},
      {"0", "月份=", "-0.4", ValueCheck::NeedMonth, "-0.4"},
      {"0", "月份=", "0.4", ValueCheck::NeedMonth, "0.4"},  // never month 0
      {"0", ">", "2003/6/1", ValueCheck::Ok, "2003-06-01"},
      {"0", "=", "2003年6月1日", ValueCheck::Ok, "2003-06-01"},
      {"0", "<", "2003-02-30", ValueCheck::NeedDate, "2003-02-30"},
      {"0", "<>", "", ValueCheck::NeedDate, ""},
      {"1", "=", "anything '", ValueCheck::Ok, "anything '"},
      {"8", "like", "", ValueCheck::Ok, ""},
  };
  for (const Case& k : cases) {
    QString value = QString::fromUtf8(k.value);
    EXPECT_EQ(zk_Brief::checkConditionValue(QString::fromUtf8(k.tag), QString::fromUtf8(k.op), value), k.result)
        << k.tag << " " << k.value;
    EXPECT_EQ(value, QString::fromUtf8(k.normal)) << k.tag << " " << k.value;
  }
}

TEST(SeekText, OperatorsFollowTheDataType) {
  const QStringList compare{">", "<", "<>", "="};
  EXPECT_EQ(zk_Brief::seekOperators("1"), compare + QStringList{"like"});
  EXPECT_EQ(zk_Brief::seekOperators("0"), compare + QStringList{"月份="});
  EXPECT_EQ(zk_Brief::seekOperators("2"), compare);
  EXPECT_EQ(zk_Brief::seekOperators("3"), compare);
  EXPECT_EQ(zk_Brief::seekOperators("8"), QStringList{"like"});
  EXPECT_EQ(zk_Brief::presetOperator("1"), "like");
  EXPECT_EQ(zk_Brief::presetOperator("0"), ">");
  EXPECT_EQ(zk_Brief::presetOperator("3"), ">");
  EXPECT_EQ(zk_Brief::presetOperator("5"), "like");
  EXPECT_EQ(zk_Brief::seekDataTag(vb::Variant::null()), "0");
  EXPECT_EQ(zk_Brief::seekDataTag(vb::Variant(8)), "8");
}

// ---- the rows the text selects ----

db::TableDecl seekTable() {
  return {"seektest",
          {{"id", db::ColKind::Long, 0, true, {}},
           {"fName", db::ColKind::Text, 20, false, {}},
           {"fDate", db::ColKind::Date, 0, false, {}},
           {"fNum", db::ColKind::Currency, 0, false, {}},
           {"fInt", db::ColKind::Long, 0, false, {}}},
          {"id"},
          {}};
}

void fillSeekRows(db::Connection& conn) {
  db::ensureTable(conn, seekTable());
  const vb::Variant null = vb::Variant::null();
  const std::vector<db::Params> rows{
      {1, "Li", "2003-06-01", 10.5, 3},       {2, "li", "2003-06-02", -2, 12},
      {3, "O'Brien", "2002-03-15", 0, 0},     {4, "100%", "2003-12-31", 100, 5},
      {5, "a_c", "2004-03-01", 7.25, 7},      {6, "abc", null, null, null},
      {7, "a\\b", "2003-05-31", 1, 1},        {8, "张三", "2003-06-01", 2, 2},
      {9, null, "2001-01-01", 3, 3},          {10, "Émile", null, null, null},
      {11, "ＡＢＣ", null, null, null},        {12, "ΣΟΦΙΑ", null, null, null},
      {13, "émile", null, null, null},        {14, "ΟΔΟΣ", null, null, null},
  };
  for (const db::Params& p : rows)
    conn.execute("insert into seektest (id, fName, fDate, fNum, fInt) values (?, ?, ?, ?, ?)", p);
}

struct RowCase {
  const char* what;
  std::vector<SeekCondition> conditions;
  std::vector<int> ids;
};

// Times of day are left out: there the two engines' forms differ on purpose (below).
const std::vector<RowCase>& rowCases() {
  static const std::vector<RowCase> cases{
      {"like ignores letter case", {{"fName", "1", "like", "li"}}, {1, 2}},
      {"like folds accented letters", {{"fName", "1", "like", "émile"}}, {10, 13}},
      {"like folds them upwards too", {{"fName", "1", "like", "ÉMILE"}}, {10, 13}},
      {"like folds full-width letters", {{"fName", "1", "like", "ａｂｃ"}}, {11}},
      {"like folds upper full-width letters", {{"fName", "1", "like", "ＡＢＣ"}}, {11}},
      {"like folds Greek", {{"fName", "1", "like", "σοφια"}}, {12}},
      {"a final sigma is a sigma", {{"fName", "1", "like", "οδος"}}, {14}},
      {"a final sigma typed finds it too", {{"fName", "1", "like", "οδοσ"}}, {14}},
      {"a lone % matches every name", {{"fName", "1", "like", "%"}}, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}},
      {"a % makes a prefix search", {{"fName", "1", "like", "100%"}}, {4}},
      {"_ is one character", {{"fName", "1", "like", "a_c"}}, {5, 6}},
      {"a backslash is plain", {{"fName", "1", "like", "a\\b"}}, {7}},
      {"a quote in a pattern", {{"fName", "1", "like", "O'B"}}, {3}},
      {"= is exact", {{"fName", "1", "=", "Li"}}, {1}},
      {"= with a quote", {{"fName", "1", "=", "O'Brien"}}, {3}},
      {"= never widens", {{"fName", "1", "=", "' OR '1'='1"}}, {}},
      {"= with % is literal", {{"fName", "1", "=", "%"}}, {}},
      {"> in code-point order", {{"fName", "1", ">", "a"}}, {2, 5, 6, 7, 8, 10, 11, 12, 13, 14}},
      {"= stays exact for accents", {{"fName", "1", "=", "émile"}}, {13}},
      {"date =", {{"fDate", "0", "=", "2003-6-1"}}, {1, 8}},
      {"date >", {{"fDate", "0", ">", "2003/06/01"}}, {2, 4, 5}},
      {"date <", {{"fDate", "0", "<", "2003-1-1"}}, {3, 9}},
      {"date <>", {{"fDate", "0", "<>", "2003-06-01"}}, {2, 3, 4, 5, 7, 9}},
      {"month", {{"fDate", "0", "月份=", "3"}}, {3, 5}},
      {"month of a rounded number", {{"fDate", "0", "月份=", "5.6"}}, {1, 2, 8}},
      {"number >", {{"fNum", "2", ">", "2"}}, {1, 4, 5, 9}},
      {"negative number", {{"fNum", "2", "=", "-2"}}, {2}},
      {"empty number is 0", {{"fNum", "2", "<", ""}}, {2}},
      {"integer <>", {{"fInt", "3", "<>", "0"}}, {1, 2, 4, 5, 7, 8, 9}},
      {"conditions joined", {{"fName", "1", "like", "a"}, {"fNum", "2", ">", "5"}}, {5}},
      {"no condition", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
  };
  return cases;
}

std::vector<int> selectIds(db::Connection& conn, const QString& where) {
  db::Recordset rs = conn.open("select id from seektest where " + where + " order by id");
  std::vector<int> ids;
  for (; !rs.EOF_(); rs.MoveNext()) ids.push_back(int(rs[0].toLong()));
  return ids;
}

void expectRows(db::Connection& conn, int sqlData) {
  for (const RowCase& k : rowCases()) {
    std::vector<SeekCondition> conditions;
    for (const SeekCondition& c : k.conditions) conditions.push_back(checked(c));
    const QString where = zk_Brief::buildSeekText(sqlData, conditions);
    EXPECT_EQ(selectIds(conn, where), k.ids) << k.what << ": " << where.toStdString();
  }
}

TEST(SeekRows, SqliteSelectsTheRowsOfEachCondition) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  fillSeekRows(set.conn());
  expectRows(set.conn(), 0);
}

TEST(SeekRows, PostgresSelectsTheSameRows) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  fillSeekRows(pg.conn());
  expectRows(pg.conn(), 1);
}

// The text as one term of a statement that reads the table under an alias and joins a
// table of the same columns: each condition keeps the rows it names.
void expectRowsAsTerm(db::Connection& conn, int sqlData) {
  for (const RowCase& k : rowCases()) {
    std::vector<SeekCondition> conditions;
    for (const SeekCondition& c : k.conditions) conditions.push_back(checked(c));
    const QString term = zk_Brief::seekTermOn(zk_Brief::buildSeekText(sqlData, conditions), "seektest", "id", "a");
    db::Recordset rs = conn.open("select a.id from seektest a left join seektest b on b.id = a.id where a.id > ? and (" + term +
                                     ") order by a.id",
                                 {0});
    std::vector<int> ids;
    for (; !rs.EOF_(); rs.MoveNext()) ids.push_back(int(rs[0].toLong()));
    EXPECT_EQ(ids, k.ids) << k.what << ": " << term.toStdString();
  }
  EXPECT_EQ(zk_Brief::seekTermOn(" 1=1 ", "seektest", "id", "a"), "1=1");
  EXPECT_EQ(zk_Brief::seekTermOn("", "seektest", "id", "a"), "");
  EXPECT_THROW(zk_Brief::seekTermOn("id = 1", "seektest", "id", "a.b"), db::Error);
}

TEST(SeekRows, TheTextAsATermOfAJoinedStatementOnBothEngines) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  fillSeekRows(set.conn());
  expectRowsAsTerm(set.conn(), 0);
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  fillSeekRows(pg.conn());
  expectRowsAsTerm(pg.conn(), 1);
}

// A stored time of day: the column's date part meets the date on both engines; an empty
// or free text is no date, left out by every date condition, "<" and "<>" too.
void expectTimeOfDay(db::Connection& conn, int sqlData) {
  db::ensureTable(conn, seekTable());
  conn.execute("insert into seektest (id, fDate) values (1, '2003-06-01 10:30:00'), (2, '2003-06-01'), "
               "(3, '2003-06-01 00:00:00'), (4, ''), (5, '不详'), (6, ' 2003-05-31 ')");
  auto ids = [&](const char* op, const char* value) {
    return selectIds(conn, zk_Brief::buildSeekText(sqlData, {checked({"fDate", "0", op, value})}));
  };
  EXPECT_EQ(ids("=", "2003-06-01"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ids(">", "2003-06-01"), std::vector<int>{});
  EXPECT_EQ(ids("<", "2003-06-01"), std::vector<int>{6});
  EXPECT_EQ(ids("<>", "2003-06-01"), std::vector<int>{6});
  EXPECT_EQ(ids("月份=", "6"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ids("月份=", "5"), std::vector<int>{6});
}

// A column named like an SQL word is that column, never the word: "user" is not the
// session's user on PostgreSQL and "current_date" not today's date.
void expectWordColumns(db::Connection& conn, int sqlData) {
  conn.execute("CREATE TABLE seekwords (id INTEGER, \"user\" VARCHAR(20), \"current_date\" VARCHAR(10))");
  conn.execute("insert into seekwords values (1, 'Li', '2003-01-01'), (2, 'zktest', '2004-01-01')");
  auto ids = [&](const SeekCondition& c) {
    db::Recordset rs = conn.open("select id from seekwords where " + zk_Brief::buildSeekText(sqlData, {checked(c)}) +
                                 " order by id");
    std::vector<int> out;
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(int(rs[0].toLong()));
    return out;
  };
  EXPECT_EQ(ids({"user", "1", "=", "Li"}), std::vector<int>{1});
  EXPECT_EQ(ids({"USER", "1", "like", "li"}), std::vector<int>{1});
  EXPECT_EQ(ids({"current_date", "0", "=", "2003-01-01"}), std::vector<int>{1});
  EXPECT_EQ(ids({"current_date", "0", "月份=", "1"}), (std::vector<int>{1, 2}));
}

TEST(SeekRows, ColumnsNamedLikeSqlWordsOnBothEngines) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  expectWordColumns(set.conn(), 0);
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  expectWordColumns(pg.conn(), 1);
}

TEST(SeekRows, ADateKeptWithItsTimeOrNoDateAtAllTheSameOnBothEngines) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  expectTimeOfDay(set.conn(), 0);
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  expectTimeOfDay(pg.conn(), 1);
}

// ---- the window ----

class SeekWindow : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    conn().execute("delete from RptListDetail");
    // fTable, OrderID, FieldName, caption, data type, FieldSeek, FieldType
    addColumn(2, "Birthday", "生日", 0, 1);
    addColumn(1, "Name", "姓名", 1, 1);
    addColumn(3, "Salary", "工资", 2, 2);
    addColumn(4, "Dept", "部门", 8, 1);
    addColumn(5, "Hidden", "不查", 1, 0);
    zk_Brief::record() = zk_Brief::BriefRecord{};
    zk_Brief::BriefRecord& r = zk_Brief::record();
    r.myDataPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.myTable = "tPeople";
  }
  void TearDown() override { zk_Brief::record() = zk_Brief::BriefRecord{}; }

  void addColumn(int order, const char* name, const char* caption, int dataType, int seek, int type = 0) {
    conn().execute("insert into RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0, FieldName_1, "
                   "FieldDataType, FieldSeek, FieldType) values ('tPeople', ?, ?, ?, ?, ?, ?, ?, ?)",
                   {order, order, name, caption, caption, dataType, seek, type});
  }

  static QStringList captions(const zk_Brief::frmSeek& f) {
    QStringList out;
    for (int i = 1; i <= f.rowCount(); ++i) out << f.Check1[size_t(i)]->text();
    return out;
  }

  static QStringList operators(const zk_Brief::frmSeek& f, int i) {
    QStringList out;
    for (int j = 0; j < f.Combo1[size_t(i)]->count(); ++j) out << f.Combo1[size_t(i)]->itemText(j);
    return out;
  }

  static void tick(zk_Brief::frmSeek& f, int i, const QString& op, const QString& value) {
    f.Check1[size_t(i)]->setChecked(true);
    f.Check1_Click(i);
    f.Combo1[size_t(i)]->setCurrentText(op);
    f.Text1[size_t(i)]->setText(value);
  }

  testing::UiDriver ui_;
};

TEST_F(SeekWindow, RowsFollowTheDictionary) {
  zk_Brief::frmSeek f;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "条件查找");
  EXPECT_EQ(f.cmdOk->text(), "确定(&O)");
  EXPECT_EQ(f.cmdCancel->text(), "取消>>");
  EXPECT_EQ(f.cmdColSet->text(), "选项设置");
  EXPECT_EQ(captions(f), (QStringList{"姓名", "生日", "工资", "部门"}));
  EXPECT_EQ(operators(f, 1), (QStringList{">", "<", "<>", "=", "like"}));
  EXPECT_EQ(operators(f, 2), (QStringList{">", "<", "<>", "=", "月份="}));
  EXPECT_EQ(operators(f, 3), (QStringList{">", "<", "<>", "="}));
  EXPECT_EQ(operators(f, 4), QStringList{"like"});
  EXPECT_EQ(f.Combo1[1]->currentText(), "like");
  EXPECT_EQ(f.Combo1[2]->currentText(), ">");
  EXPECT_EQ(f.rowStepTw(), 428);
  EXPECT_FALSE(f.Text1[1]->isEnabled());
  f.Check1[1]->setChecked(true);
  f.Check1_Click(1);
  EXPECT_TRUE(f.Text1[1]->isEnabled());
  EXPECT_TRUE(f.Combo1[1]->isEnabled());
  EXPECT_FALSE(f.VScroll1->isEnabled());
  EXPECT_TRUE(testing::grabPng(f, QDir::currentPath() + "/screenshots/frmSeek.png"));
}

TEST_F(SeekWindow, OkWithoutTicksGivesOneEqualsOneAndCancelGivesNothing) {
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& f) { f.cmdOk_Click(); });
  zk_Brief::showSeek();
  EXPECT_EQ(zk_Brief::record().SqlSeekString, "1=1");

  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& f) {
    tick(f, 1, "=", "Li");
    f.cmdCancel_Click();
  });
  zk_Brief::showSeek();
  EXPECT_EQ(zk_Brief::record().SqlSeekString, "");

  // The close box gives nothing either.
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& f) { tick(f, 1, "=", "Li"); });
  zk_Brief::showSeek();
  EXPECT_EQ(zk_Brief::record().SqlSeekString, "");
}

TEST_F(SeekWindow, TickedRowsGiveTheirConditionsInRowOrder) {
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& f) {
    tick(f, 2, ">", "2003-6-1");
    tick(f, 1, "=", " Li ");
    tick(f, 3, "<", "");
    f.cmdOk_Click();
  });
  zk_Brief::showSeek();
  EXPECT_EQ(zk_Brief::record().SqlSeekString,
            QString::fromStdString("[Name] = 'Li' AND  " + sqliteDate("Birthday") + " > '2003-06-01' AND [Salary] < 0 "));
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(SeekWindow, ABadValueNamesItsRowAndKeepsTheWindowOpen) {
  zk_Brief::frmSeek f;
  f.ensureLoaded();
  tick(f, 1, "=", "Li");
  tick(f, 2, "=", "not a date");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"请输入日期型", "第2条件项错误!"}));
  EXPECT_EQ(ui_.shown().back().title, "条件查找");
  EXPECT_EQ(f.m_SQL, "");
  EXPECT_TRUE(f.isLoaded());

  // Leaving the box puts in today's date; a number box gets 0.
  ui_.answer(ui::vbOK);
  f.Text1_LostFocus(2);
  EXPECT_EQ(f.Text1[2]->text(), vb::Today().toString("yyyy-MM-dd"));
  tick(f, 3, ">", "ten");
  ui_.answer(ui::vbOK);
  f.Text1_LostFocus(3);
  EXPECT_EQ(ui_.shownTexts().back(), "请输入数值型");
  EXPECT_EQ(f.Text1[3]->text(), "0");
}

TEST_F(SeekWindow, AQuoteIsRefusedBeforeItReachesTheText) {
  zk_Brief::frmSeek f;
  f.ensureLoaded();
  tick(f, 1, "=", "O'Brien");
  bool cancel = false;
  ui_.answer(ui::vbOK);
  f.Text1_Validate(1, cancel);
  EXPECT_TRUE(cancel);
  // OK without leaving the box meets the same refusal.
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  const QString refused = "查询条件中，不能包含：引号、单引号...等特殊符号！";
  EXPECT_EQ(ui_.shownTexts(), (QStringList{refused, refused}));
  EXPECT_EQ(f.m_SQL, "");
  EXPECT_TRUE(f.isLoaded());
}

TEST_F(SeekWindow, TheChooserReordersTheRows) {
  zk_Brief::frmSeek f;
  f.ensureLoaded();
  tick(f, 1, "=", "Li");
  ui_.onModal<zk_Brief::frmSeekColSet>([](zk_Brief::frmSeekColSet& c) {
    // Chosen: 姓名 生日 部门 (工资, FieldSeek 2, is listed as available); 部门 goes left
    // and comes back at the top.
    c.Lists->List2->setCurrentRow(2);
    c.Lists->cmdunSelect_Click();
    c.Lists->List1->setCurrentRow(0);
    c.Lists->List2->setCurrentRow(-1);
    c.Lists->cmdSelect_Click();
    c.cmdOk_Click();
  });
  f.cmdColSet_Click();
  EXPECT_EQ(zk_Brief::record().BriefName, "tPeople");
  // 工资 keeps its FieldSeek 2 and stays offered, after the chosen ones.
  EXPECT_EQ(captions(f), (QStringList{"部门", "姓名", "生日", "工资"}));
  // The first row keeps its tick and value but is now the department.
  EXPECT_TRUE(f.Check1[1]->isChecked());
  EXPECT_EQ(f.Text1[1]->text(), "Li");
  EXPECT_EQ(operators(f, 1), QStringList{"like"});
  EXPECT_EQ(f.rowColumn(1), "Dept");
}

TEST_F(SeekWindow, TheTableNameIgnoresLetterCase) {
  zk_Brief::record().myTable = "TPEOPLE";
  zk_Brief::frmSeek f;
  f.ensureLoaded();
  EXPECT_EQ(captions(f), (QStringList{"姓名", "生日", "工资", "部门"}));
  int listed = 0;
  ui_.onModal<zk_Brief::frmSeekColSet>([&](zk_Brief::frmSeekColSet& c) {
    listed = c.Lists->List1->count() + c.Lists->List2->count();
    c.cmdCancel_Click();
  });
  f.cmdColSet_Click();
  EXPECT_EQ(listed, 5);
}

TEST_F(SeekWindow, ManyRowsScroll) {
  for (int i = 10; i < 22; ++i)
    addColumn(i, qPrintable(QString("Extra%1").arg(i)), "附加", 1, 1);
  zk_Brief::frmSeek f;
  f.ensureLoaded();
  ASSERT_EQ(f.rowCount(), 16);
  // (16 + 0.6) × 428 twips is taller than the frame of 3300.
  EXPECT_TRUE(f.VScroll1->isEnabled());
  EXPECT_EQ(f.VScroll1->maximum(), 7105 - 3300);
  f.VScroll1->setValue(1050);
  EXPECT_EQ(ui::rectTw(f.PicAsk).top(), -1065);
}

}  // namespace
