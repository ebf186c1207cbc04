// Whole-list saves keep, row by row, the values of columns a site or another tool added.
#include "GzSetTest.h"

#include "db/Dialect.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/frmGz_SetLevel.h"
#include "zk_Gz_Ocx/mdlGzSet.h"
#include "zk_Gz_Ocx/mdlPayProc.h"

#include <QMap>

namespace zk_Gz_Ocx::test {
namespace {

// Saves a list, adds two foreign columns to its table, saves a changed list and compares the
// foreign values row by row. addForeignColumns stamps the stored rows with their own key and 1,
// while the defaults 'new' and 7 mark rows inserted later, so foreign() tells a kept row from a
// fresh one. The order matters: rows must be stored before the columns are added, and the changed
// list saved after that.
class KeepColumns : public GzSetTest {
 protected:
  KeepColumns() : GzSetTest(CodeTables::Left) {}
  // Adds a text column "fSite" (default 'new') and a number column named by an SQL word,
  // and marks every stored row with its key in both.
  void addForeignColumns(const char* table, const QString& keyText) {
    // Unquoted, the word would be parsed as the start of ORDER BY; the quoting comes from the
    // dialect because the tests run on two engines.
    const QString order = conn().dialect().quote(QStringLiteral("order"));
    conn().execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN fSite VARCHAR(40) DEFAULT 'new'").arg(table));
    conn().execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER DEFAULT 7").arg(table, order));
    conn().execute(QStringLiteral("UPDATE %1 SET fSite = %2, %3 = 1").arg(table, keyText, order));
  }
  // "key: fSite/order" of the rows selected by where, in key order.
  QStringList foreign(const char* table, const QString& keyText, const QString& where = QStringLiteral("1 = 1")) {
    QStringList out;
    db::Recordset rs = conn().open(QStringLiteral("SELECT %1, fSite, %2 FROM %3 WHERE %4 ORDER BY 1")
                                       .arg(keyText, conn().dialect().quote(QStringLiteral("order")), table, where));
    for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString() + QStringLiteral(": ") + rs[1].toString() + u'/' + rs[2].toString();
    return out;
  }
  static ItemRow row(const char* seq, const char* name, int num) {
    ItemRow r;
    r.frow = QString::fromUtf8(seq);
    r.fName = QString::fromUtf8(name);
    r.fsx = QStringLiteral("数字栏");
    r.fcd = 10;
    r.fNum = num;
    return r;
  }
  bool save(Structure& s) {
    SaveContext ctx;
    ctx.baseMoneyCode = QStringLiteral("RMB");
    // Any question the save asks is answered with yes, so no box can hold up the test.
    ctx.message = [](const QString&, int) { return int(ui::vbYes); };
    return saveStructure(conn(), s, ctx);
  }
};

TEST_P(KeepColumns, SalaryItemsKeepTheirValuesByItemNumber) {
  // Both tables get the item numbers 0, 1 and 2, so matching rows by number without the table code
  // would mix up their values.
  for (const char* name : {"月薪", "周薪"}) {
    Structure s = newStructure();
    s.name = QString::fromUtf8(name);
    s.rows = {row("1", "甲", 0), row("2", "乙", 1), row("3", "丙", 2)};
    ASSERT_TRUE(save(s));
  }
  const QString key = QStringLiteral("CAST(fGzCode AS VARCHAR(5)) || '-' || CAST(fNum AS VARCHAR(5))");
  addForeignColumns("tgzjg", key);

  Structure s = loadStructure(conn(), QStringLiteral("1"));
  ASSERT_EQ(s.rows.size(), 3u);
  // With number 1 gone, numbers 0 and 2 remain and the next one is 3: the gap is not filled, so a
  // new item cannot inherit the column of a deleted one.
  deleteRow(s, 1);  // 乙, number 1
  // The item is renamed but keeps number 0; its foreign values must follow the number, not the
  // name.
  s.rows[0].fName = QStringLiteral("甲改");
  s.rows.push_back(row("4", "丁", nextItemNumber(s)));
  ASSERT_TRUE(save(s));
  EXPECT_EQ(foreign("tgzjg", key, QStringLiteral("fGzCode = 1")),
            (QStringList{"1-0: 1-0/1", "1-2: 1-2/1", "1-3: new/7"}));
  EXPECT_EQ(foreign("tgzjg", key, QStringLiteral("fGzCode = 2")),
            (QStringList{"2-0: 2-0/1", "2-1: 2-1/1", "2-2: 2-2/1"}));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fName FROM tgzjg WHERE fGzCode = 1 AND fNum = 0"))[0].toString(), "甲改");
}

TEST_P(KeepColumns, TimeRatesAndGradeAmountsKeepTheirValuesByTheirPair) {
  const QString rateKey = QStringLiteral("fProName || '-' || flevel");
  saveRates(conn(), {{"车", "一级", vb::Currency::fromInt(1)}, {"车", "二级", vb::Currency::fromInt(2)}, {"铣", "一级", vb::Currency::fromInt(3)}});
  addForeignColumns("tGzTimeWorkUn", rateKey);
  // 车-一级 is dropped, 车-二级 goes from 2 to 5, 铣-一级 stays as it was and 铣-二级 is new. Only the new
  // pair may show the defaults.
  saveRates(conn(), {{"车", "二级", vb::Currency::fromInt(5)}, {"铣", "一级", vb::Currency::fromInt(3)}, {"铣", "二级", vb::Currency::fromInt(4)}});
  EXPECT_EQ(foreign("tGzTimeWorkUn", rateKey),
            (QStringList{"车-二级: 车-二级/1", "铣-一级: 铣-一级/1", "铣-二级: new/7"}));
  // One 车 row is left, so the query needs no level; 5 shows that the amount was updated although
  // the foreign values were kept.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fje FROM tGzTimeWorkUn WHERE fProName = '车'"))[0].toDouble(), 5.0);

  const QString gradeKey = QStringLiteral("CAST(fGzCode AS VARCHAR(5)) || '-' || frail || '-' || flevel");
  saveGradeAmounts(conn(), QStringLiteral("1"), {{"甲", "一级", vb::Currency::fromInt(1)}, {"乙", "一级", vb::Currency::fromInt(2)}});
  saveGradeAmounts(conn(), QStringLiteral("2"), {{"甲", "一级", vb::Currency::fromInt(1)}});
  addForeignColumns("tGzGrade", gradeKey);
  // 甲-一级 leaves table 1 while the same pair exists in table 2. That row must survive with its
  // values, which shows that the save is limited to its own table code.
  saveGradeAmounts(conn(), QStringLiteral("1"), {{"乙", "一级", vb::Currency::fromInt(9)}, {"乙", "二级", vb::Currency::fromInt(3)}});
  EXPECT_EQ(foreign("tGzGrade", gradeKey),
            (QStringList{"1-乙-一级: 1-乙-一级/1", "1-乙-二级: new/7", "2-甲-一级: 2-甲-一级/1"}));
}

ZK_ON_BOTH_ENGINES(KeepColumns);

}  // namespace
}  // namespace zk_Gz_Ocx::test
