// Whole-list saves keep, row by row, the values of columns a site or another tool added.
#include "KqSetTest.h"

#include "db/Dialect.h"
#include "db/Recordset.h"
#include "zk_Kq_Ocx/mdlKq2.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zk_Kq_Ocx/mdlKqVar.h"

#include <QMap>

namespace zk_Kq_Ocx::test {
namespace {

// Each test stores rows, adds two foreign columns with addForeignColumns, tags the rows with
// values that name their origin, then saves or counts again and reads the tags back with
// foreign(). A row that was carried over still shows its tag, while a row that is new to the list
// shows the column defaults, "new/7". The columns must be added after the first save, so that
// there are rows to tag.
class KeepColumns : public KqSetTest {
 protected:
  // Adds a text column "fSite" (default 'new') and a number column named by an SQL word.
  void addForeignColumns(const char* table) {
    const db::Dialect& d = conn().dialect();
    conn().execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN fSite VARCHAR(20) DEFAULT 'new'").arg(table));
    // ORDER is reserved in SQL, so the name works only in quotes, and every statement here that
    // mentions the column takes the quoted form from the dialect.
    conn().execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER DEFAULT 7").arg(table, d.quote("order")));
  }
  // key -> "fSite/order" of the rows selected by where.
  QMap<QString, QString> foreign(const char* table, const char* key, const QString& where = QStringLiteral("1 = 1")) {
    // The map sorts by key, so row order does not matter to the comparison. A repeated key would
    // replace the earlier row, so key must be unique within where; it may be an SQL expression.
    QMap<QString, QString> out;
    db::Recordset rs = conn().open(QStringLiteral("SELECT %1, fSite, %2 FROM %3 WHERE %4")
                                       .arg(key, conn().dialect().quote("order"), table, where));
    for (; !rs.EOF_(); rs.MoveNext()) out.insert(rs[0].toString(), rs[1].toString() + u'/' + rs[2].toString());
    return out;
  }
  static PayVar var(const char* code, const char* content) {
    PayVar v;
    v.code = QString::fromLatin1(code);
    v.name = v.code;
    v.content = QString::fromLatin1(content);
    v.period = QStringLiteral("整月");
    return v;
  }
};

TEST_P(KeepColumns, AttendanceItemsKeepTheirValuesByCode) {
  writeItems({{"t01", "a", "", 0, "", 1, "", 0}, {"t02", "b", "", 0, "", 2, "", 0}});
  addForeignColumns("tKq_Variable");
  const db::Dialect& d = conn().dialect();
  conn().execute(QStringLiteral("UPDATE tKq_Variable SET fSite = fCode, %1 = 1").arg(d.quote("order")));

  // t01 leaves the list, t03 is new, and t02 stays with a new name and content. The tag t02/1 must
  // follow the code, not the position in the list.
  writeItems({{"t03", "c", "", 0, "", 3, "", 0}, {"t02", "b2", "", 0, "", 5, "", 1}});
  EXPECT_EQ(foreign("tKq_Variable", "fCode"),
            (QMap<QString, QString>{{"t02", "t02/1"}, {"t03", "new/7"}}));
  const std::vector<KqItem> items = readItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "b2");
  EXPECT_EQ(items[0].content, 5);
}

TEST_P(KeepColumns, PayVariablesKeepTheirValuesWithinTheirSalaryTable) {
  savePayVars(conn(), QStringLiteral("3"), {var("A", "t01"), var("B", "t02")});
  savePayVars(conn(), QStringLiteral("4"), {var("A", "t01")});
  addForeignColumns("tKq_Gz_Set");
  // Code A exists in salary tables 3 and 4, so the tag joins code and table number: A3, B3 and A4.
  conn().execute(QStringLiteral("UPDATE tKq_Gz_Set SET fSite = fCode || CAST(fgzb AS VARCHAR(5)), %1 = fgzb")
                     .arg(conn().dialect().quote("order")));

  // Only B stays in table 3 and keeps B3/3 although its content changes. Table 4 is not part of
  // this save, so its A must still read A4/4.
  savePayVars(conn(), QStringLiteral("3"), {var("C", "t03"), var("B", "t04")});
  EXPECT_EQ(foreign("tKq_Gz_Set", "fCode", QStringLiteral("fgzb = 3")),
            (QMap<QString, QString>{{"B", "B3/3"}, {"C", "new/7"}}));
  EXPECT_EQ(foreign("tKq_Gz_Set", "fCode", QStringLiteral("fgzb = 4")), (QMap<QString, QString>{{"A", "A4/4"}}));
  const std::vector<PayVar> loaded = loadPayVars(conn(), QStringLiteral("3"));
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].content, "t04");
}

TEST_P(KeepColumns, TheCalculationKeepsAnEmployeesValuesInTheTotalsTable) {
  // The one number is both the day in March and the value of t01, so it must be a valid day and
  // differ between calls for the same employee.
  auto day = [this](const char* code, int minutes) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fYear, fMonth, fNum2, t01) VALUES (?, ?, 2025, 3, '01', ?)"),
                   {QString::fromLatin1(code), QDate(2025, 3, minutes), minutes});
  };
  auto calc = [this] {
    return calcPayVariables(conn(), QDate(2025, 3, 10), 1, 1, QStringLiteral("3"), [](const QString&, int) {});
  };
  savePayVars(conn(), QStringLiteral("3"), {var("A", "t01")});
  day("001", 1);
  day("002", 2);
  ASSERT_TRUE(calc());
  addForeignColumns("tKq_Data_Gz3");
  // Only fSite is tagged; the number column keeps its default 7 in old and new rows alike, so
  // fSite alone tells them apart.
  conn().execute(QStringLiteral("UPDATE tKq_Data_Gz3 SET fSite = fCode"));

  // 002 loses its only day and must drop out of the totals, 003 comes in, and 001 now sums to 1 +
  // 4 = 5.
  conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day WHERE fCode = '002'"));
  day("003", 3);
  day("001", 4);
  ASSERT_TRUE(calc());
  EXPECT_EQ(foreign("tKq_Data_Gz3", "fCode"), (QMap<QString, QString>{{"001", "001/7"}, {"003", "new/7"}}));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT A FROM tKq_Data_Gz3 WHERE fCode = '001'"))[0].toDouble(), 5.0);
}

TEST_P(KeepColumns, TheRegisterKeepsAnEmployeesValuesWithinItsDepartmentAndMonth) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('001', '甲', 1), ('002', '乙', 1),"
                                " ('003', '丙', 1)"));
  // May stored as "05" by an earlier save; the save writes "5".
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth) VALUES"
                                " ('001', '甲', '销售', '2024', '05'), ('002', '乙', '销售', '2024', '05'),"
                                " ('001', '甲', '销售', '2024', '6'), ('001', '甲', '生产', '2024', '5')"));
  addForeignColumns("tKq_Data_Simple");
  conn().execute(QStringLiteral("UPDATE tKq_Data_Simple SET fSite = depart || fmonth"));
  auto row = [](const char* code, const char* name) {
    return RegisterRow{QString::fromUtf8(code), QString::fromUtf8(name), QString(), QStringList(31), QStringList(31)};
  };
  ASSERT_EQ(saveRegister(QStringLiteral("销售"), 2024, 5, {}, {}, {row("001", "甲"), row("003", "丙")}).pair, 0);
  // Code 001 occurs in two months and two departments, so the key joins department, month and
  // code. The saved row 销售5001 has month "5" but the tag 销售05, which shows that "05" and "5" were
  // matched as one month. June and the other department stay as they were.
  EXPECT_EQ(foreign("tKq_Data_Simple", "depart || fmonth || fcode"),
            (QMap<QString, QString>{{"销售5001", "销售05/7"}, {"销售5003", "new/7"}, {"销售6001", "销售6/7"},
                                    {"生产5001", "生产5/7"}}));
}

ZK_ON_BOTH_ENGINES(KeepColumns);

}  // namespace
}  // namespace zk_Kq_Ocx::test
