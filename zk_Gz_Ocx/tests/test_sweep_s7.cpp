// The data-table rebuild after a structure save keeps what other tools added to the table:
// columns with their values and types, indexes, views and triggers. Only the columns of
// deleted items go.
#include "GzSetTest.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "testing/EngineFixture.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzSet.h"

namespace zk_Gz_Ocx::test {
namespace {

class SweepRebuild : public GzSetTest {
 protected:
  SweepRebuild() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ctx.baseMoneyCode = QStringLiteral("RMB");
    ctx.message = [](const QString&, int) { return int(ui::vbYes); };
    Structure s = newStructure();
    s.name = QStringLiteral("月薪");
    for (int i = 0; i < 5; ++i) {
      ItemRow r;
      r.frow = QString::number(i + 1);
      r.fName = QStringLiteral("项%1").arg(i);
      r.fsx = QStringLiteral("数字栏");
      r.fcd = 10;
      r.fNum = i;
      s.rows.push_back(r);
    }
    ASSERT_TRUE(saveStructure(conn(), s, ctx));
    // The table as another tool left it: a longer department name, two columns of its
    // own, an index on one of them and one on an item that will be deleted.
    conn().execute(QStringLiteral("DROP TABLE GZB1"));
    conn().execute(QStringLiteral(
        "CREATE TABLE GZB1 (fBmCode VARCHAR(10), fBmName VARCHAR(60), fNy VARCHAR(6), fcode VARCHAR(10), "
        "Fname VARCHAR(10), fygxz VARCHAR(40), Col0 NUMERIC(19,4), Col1 NUMERIC(19,4), Col2 NUMERIC(19,4), "
        "Col3 NUMERIC(19,4), Col4 NUMERIC(19,4), fNote VARCHAR(30), fSeq INTEGER)"));
    conn().execute(QStringLiteral("CREATE INDEX GZB1_NyCode ON GZB1 (fNy, fcode)"));
    conn().execute(QStringLiteral("CREATE INDEX GZB1_Note ON GZB1 (fNote)"));
    conn().execute(QStringLiteral("CREATE INDEX GZB1_Col4 ON GZB1 (Col4)"));
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fBmName, fNy, fcode, Col0, Col4, fNote, fSeq) "
                                  "VALUES (?, '202402', '001', 1234.5, 9, '备注', 3)"),
                   {longName()});
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Col0, fNote, fSeq) VALUES ('202403', '001', 7, NULL, NULL)"));
  }
  static QString longName() { return QString(50, u'部'); }
  bool pg() { return conn().engine() == db::Engine::PostgreSQL; }
  // A trigger that stamps fSeq on every new row.
  void addTrigger() {
    if (pg()) {
      conn().execute(QStringLiteral("CREATE FUNCTION gzb1_seq() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN NEW.fseq := 42; RETURN NEW; END'"));
      conn().execute(QStringLiteral("CREATE TRIGGER GZB1_Seq BEFORE INSERT ON GZB1 FOR EACH ROW EXECUTE FUNCTION gzb1_seq()"));
    } else {
      conn().execute(QStringLiteral("CREATE TRIGGER GZB1_Seq AFTER INSERT ON GZB1 BEGIN "
                                    "UPDATE GZB1 SET fSeq = 42 WHERE rowid = NEW.rowid; END"));
    }
  }
  // Deletes the item of number 4 (column Col4) and moves item 0 to the end.
  bool saveChange() {
    Structure s = loadStructure(conn(), QStringLiteral("1"));
    for (int i = 0; i < int(s.rows.size()); ++i)
      if (s.rows[size_t(i)].fNum == 4) deleteRow(s, i);
    for (ItemRow& r : s.rows)
      if (r.fNum == 0) r.frow = QStringLiteral("9");
    s.changed = true;
    return saveStructure(conn(), s, ctx);
  }
  QStringList columns() {
    db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM GZB1 WHERE 1 = 0"));
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name.toLower();
    names.sort();
    return names;
  }
  QStringList indexes() {
    db::Recordset rs =
        pg() ? conn().open(QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'gzb1'"))
             : conn().open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'GZB1'"));
    QStringList names;
    for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString().toLower();
    names.sort();
    return names;
  }
  QString row(const char* ny) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT fBmName, Col0, fNote, fSeq FROM GZB1 WHERE fNy = ?"),
                                   {QString::fromLatin1(ny)});
    QStringList v;
    for (int i = 0; i < 4; ++i) v << (rs[i].isNull() ? QStringLiteral("<null>") : rs[i].toString());
    return v.join(u'|');
  }
  void expectKept(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(columns(), (QStringList{"col0", "col1", "col2", "col3", "fbmcode", "fbmname", "fcode", "fname",
                                      "fnote", "fny", "fseq", "fygxz"}));
    EXPECT_EQ(indexes(), (QStringList{"gzb1_note", "gzb1_nycode"}));
    EXPECT_EQ(row("202402"), longName() + QStringLiteral("|1234.5|备注|3"));
    EXPECT_EQ(row("202403"), QStringLiteral("<null>|7|<null>|<null>"));
  }

  SaveContext ctx;
};

TEST_P(SweepRebuild, KeepsColumnsIndexesViewsAndTriggersItDoesNotKnow) {
  addTrigger();
  conn().execute(QStringLiteral("CREATE VIEW vGzNote AS SELECT fNy, fNote, Col0 FROM GZB1"));
  ASSERT_TRUE(saveChange());
  expectKept("after the save");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM vGzNote WHERE fNote = '备注'"))[0].toLong(), 1);
  // Twice in a row changes nothing more.
  rebuildGzbTable(conn(), QStringLiteral("1"));
  expectKept("after a second rebuild");
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode) VALUES ('202404', '002')"));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fSeq FROM GZB1 WHERE fNy = '202404'"))[0].toLong(), 42);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM vGzNote"))[0].toLong(), 3);
}

// A view that reads a deleted item's column refuses the save: the table stays as it was.
TEST_P(SweepRebuild, AViewOnADeletedItemRefusesTheSave) {
  conn().execute(QStringLiteral("CREATE VIEW vGzCol4 AS SELECT fNy, Col4 FROM GZB1"));
  EXPECT_THROW(saveChange(), db::Error);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT Col4 FROM vGzCol4 WHERE fNy = '202402'"))[0].toLong(), 9);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tgzjg WHERE fGzCode = 1"))[0].toLong(), 5);
}

ZK_ON_BOTH_ENGINES(SweepRebuild);

}  // namespace
}  // namespace zk_Gz_Ocx::test
