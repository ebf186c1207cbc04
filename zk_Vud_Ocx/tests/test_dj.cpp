// Bill families, keys and bill numbers, on both engines.
#include "VudSetTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

namespace zk_Vud_Ocx::test {
namespace {

const QDate kDate(2024, 3, 5);

// The second argument picks the archive. With 0 the type decides the family, and types that have
// none give an empty name. With 1 the result is tVUD_CkDj_Bak for each listed type, even for 10 or
// 99, which have no family of their own.
TEST(Families, EveryTypeFindsItsFamily) {
  const std::pair<QString, std::vector<int>> families[] = {
      {"tVUD_CkDj", {-7, -1, 0, 1, 2, 3, 4, 5, 9, 11, 12, 15, 17, 31, 32}},
      {"tVUD_CkJh", {20}},
      {"tVUD_CkXjBj", {21, 22}},
      {"tVUD_CkHt", {23, 24}},
      {"", {10, 13, 14, 16, 18, 19, 25, 30, 33, 51, 52, 99}},
  };
  for (const auto& [family, types] : families)
    for (int type : types) {
      EXPECT_EQ(getDjTable(int16_t(type), 0), family) << type;
      EXPECT_EQ(getDjTable(int16_t(type), 1), "tVUD_CkDj_Bak") << type;
    }
}

class Dj : public VudSetTest {
 protected:
  // Writes a bare head of type 1. The table is the full head name with its 01 suffix, so the same
  // helper fills live, order and archive tables.
  void head(const QString& table, int id, const QString& no) {
    conn().execute(QStringLiteral("INSERT INTO %1 (fInvID, fInvNo, fInvType) VALUES (?, ?, 1)").arg(table), {id, no});
  }
  // Keys count up from 101 through lastId_, clear of the small keys the tests choose by hand.
  void bills(const QStringList& numbers) {
    for (const QString& no : numbers) head("tVUD_CkDj01", ++lastId_, no);
  }
  // Takes the pattern by value because getAutoNo writes the upper-cased text back into its
  // argument; a literal could not bind to that reference.
  QString next(QString pattern, int type = 1) { return getAutoNo(kDate, pattern, int16_t(type)); }

  int lastId_ = 100;
};

TEST_P(Dj, MaxIdStartsAtOneAndStockKeysClimbOverTheArchive) {
  // An empty table gives 1. A filled one gives the largest key in use, 7 for a single bill with
  // key 7, and not the key after it.
  EXPECT_EQ(getMaxID("tVUD_CkDj01", "fInvID"), 1);
  head("tVUD_CkHt01", 7, "HT1");
  EXPECT_EQ(getMaxID("tVUD_CkHt01", "fInvID"), 7);
  head("tVUD_CkDj_Bak01", 40, "RK001");
  head("tVUD_CkDj01", 12, "RK002");
  // The archive's 40 beats the live table's 12. The order family below still answers 7, so the
  // archive counts for the stock family alone.
  EXPECT_EQ(getMaxID("tVUD_CkDj01", "fInvID"), 40) << "a closed bill's key is never handed out again";
  EXPECT_EQ(getMaxID("tVUD_CkHt01", "fInvID"), 7);
  // A table name cannot be a bound parameter, so text that is more than a name has to be refused
  // with an error.
  EXPECT_THROW(getMaxID("tVUD_CkDj01; DROP TABLE x", "fInvID"), db::Error);
}

TEST_P(Dj, DeleteDjRemovesHeadAndLinesOrNothing) {
  head("tVUD_CkDj01", 5, "RK005");
  head("tVUD_CkDj01", 6, "RK006");
  for (int id : {5, 5, 6}) conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo) VALUES (?, 'x')", {id});
  auto rows = [&](const char* table) {
    return conn().open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))[0].toLong();
  };
  {
    db::Transaction tx = conn().begin();
    EXPECT_TRUE(deleteDj("tVUD_CkDj", "fInvID", 5));
    // A family without a lines table: the head's deletion is undone, the caller's work goes on.
    conn().execute("CREATE TABLE tVUD_Half01 (fInvID INTEGER)");
    conn().execute("INSERT INTO tVUD_Half01 (fInvID) VALUES (6)");
    // The missing tVUD_Half02 makes the deletion fail halfway. The count that follows must still
    // run in the same transaction, which PostgreSQL refuses after a failed statement unless the
    // work was rolled back to a savepoint.
    EXPECT_FALSE(deleteDj("tVUD_Half", "fInvID", 6));
    EXPECT_EQ(conn().open("SELECT COUNT(*) FROM tVUD_Half01")[0].toLong(), 1);
    EXPECT_FALSE(deleteDj("tVUD_CkDj", "fInvID = 6 OR 1", 6));
    tx.commit();
  }
  EXPECT_EQ(rows("tVUD_CkDj01"), 1);
  EXPECT_EQ(rows("tVUD_CkDj02"), 1);
}

TEST_P(Dj, NumbersFollowThePatternAndTheLargestPieceAsText) {
  EXPECT_EQ(next("YYYYMMDDRKXXX"), "20240305RK001");
  // For the prefix 20240305RK the pieces are 007 and 003, so the next is 008. The 009 belongs to
  // another day and does not count.
  bills({"20240305RK007", "20240305RK003", "20240304RK009"});
  EXPECT_EQ(next("YYYYMMDDRKXXX"), "20240305RK008");
  // MM stands for the month only behind the year: here it stays as text. In the next pattern the
  // second YYYY stays as text too.
  EXPECT_EQ(next("MMYYYYXXX"), "MM2024001");
  EXPECT_EQ(next("YYYYMMDDYYYYXXX"), "20240305YYYY001");
  // Without a run of X at the very end there is no counter, and the result is an empty string.
  EXPECT_EQ(next("YYYYMMDDRK"), "");
  EXPECT_EQ(next("XXXRK"), "");
  EXPECT_EQ(next("XXXX"), "2025") << "an empty prefix counts every number's first characters";

  QString pattern = "yyyymmddrkxxx";
  EXPECT_EQ(getAutoNo(kDate, pattern, 1), "20240305RK008");
  EXPECT_EQ(pattern, "YYYYMMDDRKXXX") << "upper-cased in the caller's variable";
  QString preview = "yyyymmddrkxxx";
  setVudConnection(nullptr);  // the preview reads nothing
  EXPECT_EQ(getAutoNo(kDate, preview, 99), "20240305RK001");
}

TEST_P(Dj, HandTypedNumbersTakePartAndUsedNumbersAreSteppedOver) {
  bills({"RK099", "RK12", "RKAB1"});
  // As text "12" is larger than "099", so the next number is 12 + 1, padded to 013. RKAB1 does not
  // take the lead.
  EXPECT_EQ(next("RKXXX"), "RK013");
  bills({"RK013"});
  // The largest piece is still "12", so 013 is tried first, found in use and passed over.
  EXPECT_EQ(next("RKXXX"), "RK014");
  // Another family keeps its own numbers.
  head("tVUD_CkHt01", 1, "RK500");
  EXPECT_EQ(next("RKXXX", 23), "RK501");
  EXPECT_EQ(next("RKXXX", 1), "RK014");
}

TEST_P(Dj, FullCounterGrowsADigitAndArchivedNumbersAreNotHandedOut) {
  bills({"RK999"});
  EXPECT_EQ(next("RKXXX"), "RK1000");
  bills({"RK1000"});
  // As text "999" still beats "1000", so the count starts at 1000 again and steps on to 1001.
  EXPECT_EQ(next("RKXXX"), "RK1001");

  // Every bill of the day closed into the archive: its numbers stay taken.
  for (const char* no : {"20240305CK001", "20240305CK002"}) head("tVUD_CkDj_Bak01", ++lastId_, no);
  EXPECT_EQ(next("YYYYMMDDCKXXX", 2), "20240305CK003");
  EXPECT_EQ(next("YYYYMMDDCKXXX", 23), "20240305CK001") << "only stock bills are archived";
}

// A counter that outgrows its run lengthens the number; one character past the number
// column it would be cut to a number already given, so no number comes and the message
// says why.
TEST_P(Dj, ANumberLongerThanItsColumnIsNeverProposed) {
  // The prefixes have 16, 17 and 18 characters. A grown counter gives 16 + 4 = 20, which fits, but
  // 17 + 4 and 18 + 3 both make 21.
  bills({"ABCDEFGHIJKLMNOP999", "ABCDEFGHIJKLMNOPQ999", "ABCDEFGHIJKLMNOPQR99"});
  EXPECT_EQ(next("ABCDEFGHIJKLMNOPXXX"), "ABCDEFGHIJKLMNOP1000") << "twenty characters still fit";
  for (const char* pattern : {"ABCDEFGHIJKLMNOPQXXX", "ABCDEFGHIJKLMNOPQRXX"}) {
    try {
      const QString number = next(pattern);
      ADD_FAILURE() << pattern << " gave " << number.toStdString();
    } catch (const AutoNoTooLong& e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("超过20位"))) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(pattern))) << e.message().toStdString();
    }
  }
  QString preview = QStringLiteral("ABCDEFGHIJKLMNOPQXXX");
  EXPECT_EQ(getAutoNo(kDate, preview, 99), "ABCDEFGHIJKLMNOPQ001") << "the trial reads no stored number";
}

ZK_ON_BOTH_ENGINES(Dj);

}  // namespace
}  // namespace zk_Vud_Ocx::test
