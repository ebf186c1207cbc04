// Attendance variables of a salary table, their values table and the calculation.
#include "KqTest.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqGz.h"

#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// The defaults describe a plain sum over the whole month: sumType 0 adds the values up and 1
// counts them, and an empty filter or shift restricts nothing. The name differs from the code, so
// the two cannot be mixed up unnoticed.
PayVar var(const char* code, const char* content, int sumType = 0, const char* period = "整月", const char* filter = "",
           const char* shift = "") {
  PayVar v;
  v.code = QString::fromUtf8(code);
  v.name = v.code + QStringLiteral("名");
  v.content = QString::fromUtf8(content);
  v.sumType = sumType;
  v.period = QString::fromUtf8(period);
  v.filter = QString::fromUtf8(filter);
  v.shift = QString::fromUtf8(shift);
  return v;
}

// The tests follow the path of a pay variable: savePayVars stores the list and shapes the columns
// of tKq_Data_Gz3, calc() fills that table from the day records or the register, and values()
// reads it back as text. The variables must be saved before calc(), since they decide which
// columns there are to fill.
class PayLink : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip raised in the base SetUp does not end this function, so without the return the tables
    // would be made on a connection that may not be there.
    if (IsSkipped()) return;
    makeTables(conn());
  }
  // The values are variants so that a test can store NULL, which the calculation treats
  // differently from 0.
  void day(const char* code, QDate date, const char* shift, const vb::Variant& t01, const vb::Variant& t02 = 0) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fYear, fMonth, fNum2, t01, t02)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), date, date.year(), date.month(), QString::fromUtf8(shift), t01, t02});
  }
  // code -> the values of the row, as text, in column order (what they were counted for left out).
  QMap<QString, QString> values(const char* table = "tKq_Data_Gz3") {
    QMap<QString, QString> out;
    db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table));
    // Column 0 is the employee code and becomes the key, so the cells start at column 1. NULL is
    // written as "-" to keep it apart from a counted 0.
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 1; i < rs.fieldCount(); ++i) {
        const QString name = rs.field(i).name;
        if (name.compare(shared::kPayVarMonthColumn, Qt::CaseInsensitive) == 0 ||
            name.compare(shared::kPayVarStateColumn, Qt::CaseInsensitive) == 0)
          continue;
        cells << (rs[i].isNull() ? QStringLiteral("-") : QString::number(vb::CDbl(rs[i])));
      }
      out.insert(rs[0].toString(), cells.join(QLatin1Char(' ')));
    }
    return out;
  }
  QString messages;
  // The salary table is given as "03" here while most saves use "3"; both mean table 3. State 1
  // counts the day records and state 0 reads the register. Messages are cleared first, so a test
  // sees only those of its last count.
  bool calc(QDate date, int state) {
    messages.clear();
    return calcPayVariables(conn(), date, 1, state, QStringLiteral("03"),
                            [this](const QString& text, int) { messages += text; });
  }
};

TEST_P(PayLink, SaveNamesTheTableByNumberAndKeepsValuesOfRemainingCodes) {
  savePayVars(conn(), QStringLiteral("03"), {var("A", "t01"), var("B", "t02")});
  EXPECT_EQ(getPayVarCount(conn(), QStringLiteral("3")), 2);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Gz_Set WHERE fgzb = 3"))[0].toLong(), 2);
  // There is no column list, so the values go by position: employee code, A, B.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Gz3 VALUES ('001', 1.5, 2.25)"));

  savePayVars(conn(), QStringLiteral("3"), {var("A", "t01"), var("B", "t02")});
  EXPECT_EQ(values()[QStringLiteral("001")], QStringLiteral("1.5 2.25"));

  // A is dropped, C is new and B moves from first save's second place to second place after C. B
  // keeps 2.25 because values are matched by code, and C starts as NULL, hence "- 2.25".
  savePayVars(conn(), QStringLiteral("3"), {var("C", "t03"), var("B", "t02")});
  EXPECT_EQ(values()[QStringLiteral("001")], QStringLiteral("- 2.25"));
  const std::vector<PayVar> loaded = loadPayVars(conn(), QStringLiteral("3"));
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].code, QStringLiteral("C"));
  EXPECT_EQ(loaded[1].content, QStringLiteral("t02"));

  savePayVars(conn(), QStringLiteral("3"), {});
  EXPECT_EQ(getPayVarCount(conn(), QStringLiteral("3")), 0);
  EXPECT_EQ(values()[QStringLiteral("001")], QString());
}

TEST_P(PayLink, CodesThatCannotNameAColumnAreRefusedBeforeAnythingIsWritten) {
  savePayVars(conn(), QStringLiteral("3"), {var("A", "t01")});
  // Each code becomes a column name in the values table. That rules out a leading digit, a
  // semicolon, the table's own fCode in any case, and two codes that differ only in case, such as
  // a1 and A1. The message counts rows from 1 and, for a repeated code, names the later row.
  const struct {
    std::vector<PayVar> vars;
    const char* message;
  } cases[] = {
      {{var("A", "t01"), var("1x", "t01")}, "第2行<考勤变量编号>不能用作栏目名 !"},
      {{var("fcode", "t01")}, "第1行<考勤变量编号>不能用作栏目名 !"},
      {{var("a;drop", "t01")}, "第1行<考勤变量编号>不能用作栏目名 !"},
      {{var("a1", "t01"), var("B", "t01"), var("A1", "t01")}, "第3行<考勤变量编号>不可重复 !"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkPayVarCodes(c.vars), QString::fromUtf8(c.message));
    // The save makes the same check itself and throws, so a caller that skips checkPayVarCodes
    // still cannot store such a list.
    EXPECT_THROW(savePayVars(conn(), QStringLiteral("3"), c.vars), db::Error);
    ASSERT_EQ(loadPayVars(conn(), QStringLiteral("3")).size(), 1u);
  }
}

TEST_P(PayLink, FullModeSumsCountsShiftsAndDayRanges) {
  // The values appear in this order: sum, count of values above 0, count of all values, sum of
  // shift 02, sum from day 16, sum over the year, and count on holidays.
  savePayVars(conn(), QStringLiteral("3"),
              {var("s", "t01"), var("c0", "t01", 1, "整月", " > 0 "), var("call", "t01", 1), var("sh", "t01", 0, "整月", "", "02"),
               var("d16", "t01", 0, "16"), var("yr", "t02", 0, "本年"), var("hol", "t01", 1, "休假日")});
  day("001", QDate(2025, 3, 2), "01", 0.5);
  day("001", QDate(2025, 3, 16), "02", 2);
  day("001", QDate(2025, 3, 20), "01", 0);
  day("001", QDate(2025, 3, 21), "01", vb::Variant::null());
  day("001", QDate(2025, 4, 10), "01", 4);   // outside March, inside the day-16 range
  day("001", QDate(2025, 1, 5), "01", 9, 7);  // earlier this year
  // A day in March is enough for a row, even when its value is NULL; sums and counts then come out
  // as 0.
  day("002", QDate(2025, 3, 3), "01", vb::Variant::null());
  day("003", QDate(2025, 2, 3), "01", 5);     // no day in March: no row
  // Both dates become holidays, but the variable covers the whole month only, so 5 January is not
  // counted and hol is 1.
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fJrCode = 'X' WHERE fCode = '001' AND fDate IN (?, ?)"),
                 {QDate(2025, 3, 2), QDate(2025, 1, 5)});

  ASSERT_TRUE(calc(QDate(2025, 3, 10), 1)) << messages.toStdString();
  const QMap<QString, QString> got = values();
  EXPECT_EQ(got.keys(), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
  // s = 0.5 + 2 + 0 = 2.5; c0 = 2, as 0 fails the filter; call = 3, as NULL is not counted but 0
  // is; sh = 2 from 16 March; d16 = 2 + 0 + 4 = 6, reaching into April; yr = 7 from January; hol =
  // 1.
  EXPECT_EQ(got[QStringLiteral("001")], QStringLiteral("2.5 2 3 2 6 7 1"));
  EXPECT_EQ(got[QStringLiteral("002")], QStringLiteral("0 0 0 0 0 0 0"));
}

TEST_P(PayLink, ASettingsErrorShowsItsMessageAndKeepsTheValues) {
  day("001", QDate(2025, 3, 2), "01", 1);
  savePayVars(conn(), QStringLiteral("3"), {var("A", "t01")});
  // This successful count creates the row of 001, which the UPDATE in the loop needs.
  ASSERT_TRUE(calc(QDate(2025, 3, 10), 1));
  // The first and last case share the content fNum but give different messages: the impossible
  // start day 32 is reported ahead of the unknown content.
  const struct {
    PayVar bad;
    const char* message;
  } cases[] = {
      {var("B", "fNum"), "考勤设置错误，请重新进行“工资(考勤)变量设定”！"},
      {var("B", "t02", 0, "整月", "like 1"), "考勤设置错误，请重新进行“工资(考勤)变量设定”！"},
      {var("B", "fNum", 0, "32"), "公式有错！,请修正公式!"},
  };
  for (const auto& c : cases) {
    savePayVars(conn(), QStringLiteral("3"), {var("A", "t01"), c.bad});
    // Known values go in after the save, which first adds B without any. If a failed count had
    // cleared or partly rewritten the row, B would no longer read 8.
    conn().execute(QStringLiteral("UPDATE tKq_Data_Gz3 SET A = 1, B = 8"));
    EXPECT_FALSE(calc(QDate(2025, 3, 10), 1));
    EXPECT_EQ(messages, QString::fromUtf8(c.message));
    EXPECT_EQ(values()[QStringLiteral("001")], QStringLiteral("1 8"));
  }
}

TEST_P(PayLink, SimpleModeCopiesTheRegisterMonth) {
  // In this mode the content names a register column: 出勤 is read from goday and 病假 from sickday.
  // The sick variable has sumType 1, yet its 1.5 is copied and not turned into a count of 1.
  savePayVars(conn(), QStringLiteral("3"), {var("go", "出勤"), var("sick", "病假", 1)});
  const auto reg = [&](const char* code, const char* year, const char* month, double go, double sick) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fYear, fmonth, goday, sickday) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(year), QString::fromUtf8(month), go, sick});
  };
  reg("001", "2025", "3", 20.5, 1.5);
  reg("001", "2025", "2", 18, 0);
  // Unlike the day records, the register gives an employee a row even without an entry for the
  // month counted.
  reg("002", "2024", "3", 21, 0);  // another month only: a row of zeros
  ASSERT_TRUE(calc(QDate(2025, 3, 10), 0)) << messages.toStdString();
  const QMap<QString, QString> got = values();
  EXPECT_EQ(got[QStringLiteral("001")], QStringLiteral("20.5 1.5"));
  EXPECT_EQ(got[QStringLiteral("002")], QStringLiteral("0 0"));

  savePayVars(conn(), QStringLiteral("3"), {var("x", "加班")});
  EXPECT_FALSE(calc(QDate(2025, 3, 10), 0));
  EXPECT_EQ(messages, QStringLiteral("考勤设置错误，请重新进行“工资(考勤)变量设定”！"));
}

TEST_P(PayLink, AMonthSumEqualsAnIndependentSumPerEmployee) {
  // The dates reach past both ends of March, so a day taken from a neighbouring month would change
  // a sum. Employees miss different days: for e = 1, day 5 is left out since (5 + 1) % 3 is 0, and
  // day 6 gets 6 / 4 = 1.5. Quarters are exact in binary, so the sums can be compared as text.
  for (int e = 1; e <= 6; ++e)
    for (QDate d(2025, 2, 20); d <= QDate(2025, 4, 5); d = d.addDays(1))
      if ((d.day() + e) % 3 != 0) day(QString::asprintf("%03d", e).toUtf8().constData(), d, "01", (d.day() * e % 7) / 4.0);
  savePayVars(conn(), QStringLiteral("3"), {var("m", "t01")});
  ASSERT_TRUE(calc(QDate(2025, 3, 31), 1));
  const QMap<QString, QString> got = values();
  db::Recordset want = conn().open(QStringLiteral("SELECT fCode, SUM(t01) FROM tKq_Data_Day WHERE fYear = 2025 AND fMonth = 3"
                                                  " GROUP BY fCode"));
  // Without this check an empty result would pass, because the loop below would compare nothing.
  ASSERT_EQ(want.RecordCount(), 6);
  for (; !want.EOF_(); want.MoveNext())
    EXPECT_EQ(got[want[0].toString()], QString::number(vb::CDbl(want[1]))) << want[0].toString().toStdString();
}

ZK_ON_BOTH_ENGINES(PayLink);

}  // namespace
}  // namespace zk_Kq_Ocx::test
