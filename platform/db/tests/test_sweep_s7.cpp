// Upgrading an older table to its declaration keeps what the declaration does not know
// and gives the rows of the older set the columns they lack.
#include "EngineFixture.h"
#include "db/Probes.h"
#include "db/Schema.h"

namespace {

using db::ColKind;

db::TableDecl lineTable() {
  return {QStringLiteral("tUpLine"),
          {col("fCode", ColKind::Text, 10), col("fQty", ColKind::Integer, 0, true, "0"),
           col("fAutoID", ColKind::AutoNumber), col("fName", ColKind::Text, 20)},
          {QStringLiteral("fAutoID")},
          {{QStringLiteral("ix_tUpLine_code"), {QStringLiteral("fCode")}, false}}};
}

using SweepUpgrade = EngineTest;

TEST_P(SweepUpgrade, AnOlderTableKeepsItsOwnColumnsAndIndexesAndGetsTheMissingOnes) {
  conn().execute(QStringLiteral("CREATE TABLE tUpLine (fCode VARCHAR(10), fNote VARCHAR(30))"));
  conn().execute(QStringLiteral("CREATE INDEX ix_tUpLine_note ON tUpLine (fNote)"));
  conn().execute(QStringLiteral("INSERT INTO tUpLine (fCode, fNote) VALUES ('A', '旧备注'), ('B', NULL)"));
  conn().execute(QStringLiteral("CREATE VIEW vUpNote AS SELECT fCode, fNote FROM tUpLine WHERE fNote IS NOT NULL"));
  const bool pg = conn().engine() == db::Engine::PostgreSQL;
  // A trigger of another tool: SQLite's must survive the table being made anew.
  if (!pg)
    conn().execute(QStringLiteral("CREATE TRIGGER tUpLine_note AFTER INSERT ON tUpLine WHEN NEW.fNote IS NULL BEGIN "
                                  "UPDATE tUpLine SET fNote = '新' WHERE fCode = NEW.fCode; END"));

  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    db::ensureTable(conn(), lineTable());
    db::Recordset rs = conn().open(QStringLiteral("SELECT fCode, fNote, fQty, fAutoID, fName FROM tUpLine ORDER BY fCode"));
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs[1].toString(), QStringLiteral("旧备注"));
    EXPECT_EQ(rs[2].toLong(), 0);
    EXPECT_FALSE(rs[3].isNull());
    EXPECT_TRUE(rs[4].isNull());
    const long first = rs[3].toLong();
    rs.MoveNext();
    EXPECT_TRUE(rs[1].isNull());
    EXPECT_FALSE(rs[3].isNull());
    EXPECT_NE(rs[3].toLong(), first);
    EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT COUNT(*) FROM tUpLine")).toLong(), 2);
  }
  // New rows are numbered after the old ones.
  conn().execute(QStringLiteral("INSERT INTO tUpLine (fCode) VALUES ('C')"));
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT COUNT(DISTINCT fAutoID) FROM tUpLine")).toLong(), 3);
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT COUNT(*) FROM vUpNote")).toLong(), pg ? 1 : 2);
  db::Recordset ix = conn().open(
      pg ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'tupline' AND indexname LIKE 'ix_%' ORDER BY 1")
         : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tUpLine' "
                          "AND sql IS NOT NULL ORDER BY 1"));
  QStringList names;
  for (; !ix.EOF_(); ix.MoveNext()) names << ix[0].toString().toLower();
  EXPECT_EQ(names, (QStringList{"ix_tupline_code", "ix_tupline_note"}));
}

ZK_ON_BOTH_ENGINES(SweepUpgrade);

}  // namespace
