// The month-end closing and its undo: the opening bills, the archives, the month, the
// transaction boundaries, a closing killed midway, and the two windows.
#include "VudTest.h"

#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "db/SqliteConnection.h"
#include "shared/Period.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmJz_unStep.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace zk_Vud_Ocx::test {
namespace {

// One bill line: product, warehouse, quantity, price, exchange rate and cost price. The defaults
// suit a line in the base currency without a cost of its own.
struct Line {
  int cp;
  QString ck;
  double sl, dj = 0, rate = 1, dj2 = 0;
};

// Each test gets a database with January 2004 as the current month, two product cards and the bill
// types 0, 1 and 2. The helpers write bills straight into the tables and read results back as
// text, so whole tables can be compared in one check.
class Jz : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    // A currency without a type must not be taken for the base one on either engine.
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(10), MoneyType INTEGER, MoneyRate DOUBLE PRECISION)");
    // RMB, with type 1, is the base currency that the opening bills are expected to carry. It
    // stands last, so taking the first row or the one without a type would show.
    conn().execute("INSERT INTO Moneys VALUES ('USD', 0, 8.2), ('XXX', NULL, 1), ('RMB', 1, 1)");
    // Type 0's first row was switched off: the active row's pattern numbers the bills.
    for (auto [row, no, cls, off, pattern] : std::vector<std::tuple<int, int, int, int, QString>>{
             {1, 0, 0, 1, "OLDXXX"}, {2, 0, 0, 0, "YYYYMMDDQCXXX"}, {3, 1, 1, 0, ""}, {4, 2, 2, 0, ""}})
      conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetTjType, fSetNoUse_, fSetAutoNo) VALUES (?, ?, ?, ?, ?)",
                     {row, no, cls, off, pattern});
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpPrice0) VALUES (1, 'P1', 2.5), (2, 'P2', 4)");
    // Start day 1 makes the period run from 1 to 31 January, so the opening bills are dated 1
    // February.
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay) VALUES ('2004-01-01', 1)");
    setVudConnection(conn_);
    // The closing puts this name on the opening bills as approver; with an empty name they count
    // as unapproved and stay out of the stock.
    vud().UserName = "张三";
  }
  void bill(int id, int type, const QString& date, const QString& approver, const std::vector<Line>& lines,
            int kh = 0, const QString& memo = "") {
    // The number follows from the key, so bills made here never clash with each other or with the
    // generated numbers. An empty approver makes the bill unapproved.
    const QString no = QString("N%1").arg(id);
    vudConn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR, fKhID, fInvMemo) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {id, type, no, date, approver, kh, memo});
    int row = 0;
    // The stored amount is quantity times price, without the exchange rate: 30 at 5 with rate 2 is
    // stored as 150 but enters the stock at 300.
    for (const Line& l : lines)
      vudConn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fKhID, fCpID, fCkName, fInvSL, "
                        "fInvDJ, fInvHbDl, fInvDJ2, fInvJE, fInvInOut) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                        {id, ++row, no, date, kh, l.cp, l.ck, l.sl, l.dj, l.rate, l.dj2, l.sl * l.dj});
  }
  // January 2004: A ends with 27 of product 1 at 8.25, B with 5 of product 2 at 2.50, C
  // with nothing; a receipt and an unapproved issue lie after the period end.
  void january() {
    // Product 1 in A: 10 at 3 plus 30 at 5 with rate 2 make 40 worth 330, or 8.25 each. Issuing 13
    // leaves 27 worth 222.75.
    bill(1, 0, "2004-01-01", "张三", {{1, "A", 10, 3}, {2, "B", 5, 2.5}});
    bill(2, 1, "2004-01-10", "张三", {{1, "A", 30, 5, 2}, {1, "C", 4, 1}});
    // The time of day on the last day matters: comparing with 31 January at midnight would leave
    // this bill out of the period. Customer 7 takes 13 + 4 = 17 pieces, sold for 117 + 8 = 125 at
    // a cost of 107.25 + 4 = 111.25.
    bill(3, 2, "2004-01-31 18:00:00", "张三", {{1, "A", 13, 9, 1, 8.25}, {1, "C", 4, 2, 1, 1}}, 7);
    // After the closing these 6 at 2 join the 5 at 2.50 carried forward: 11 worth 24.5, or
    // 2.2272727 each.
    bill(4, 1, "2004-02-03", "张三", {{2, "B", 6, 2}});
    // Unapproved, but dated after the period end: it must neither stop the closing nor count in
    // the stock.
    bill(5, 2, "2004-02-05", "", {{2, "B", 1, 3}});
  }
  // Gives one string per record with the fields joined by "/". NULL becomes "-", which keeps it
  // apart from an empty text, and numbers are cut to 8 significant digits so that both engines
  // print them alike.
  QStringList rows(const QString& sql, const db::Params& p = {}) {
    QStringList out;
    db::Recordset rs = vudConn().open(sql, p);
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs.fieldCount(); ++i)
        f << (rs[i].isNull() ? QString("-") : rs[i].isNumeric() ? QString::number(rs[i].toDouble(), 'g', 8) : rs[i].toString());
      out << f.join('/');
    }
    return out;
  }
  QString sysDate() { return rows("SELECT fSysDate FROM tVUD_InvSys").join(','); }
  QStringList heads() { return rows("SELECT fInvID, fInvNo, fInvDate, fInvSHR, fMonth FROM tVUD_CkDj01 ORDER BY fInvID"); }
  QStringList lines() {
    return rows("SELECT fInvID, fRowID, fCkName, fCpID, fInvSL, fInvJE, fMonth FROM tVUD_CkDj02 ORDER BY fInvID, fInv1, fRowID");
  }
  QStringList stock() { return rows("SELECT fCpID, fCkName, fKcSl, fKcDj, fKcJe FROM tVUD_CkTj ORDER BY fCpID, fCkName"); }
  int count(const QString& table) { return rows("SELECT COUNT(*) FROM " + table).first().toInt(); }
  // The stored indexes of the line tables the closing fills and empties in bulk.
  QStringList indexes() {
    // PostgreSQL folds unquoted names to lower case, while SQLite keeps them as typed, hence the
    // two spellings. The definition is read along with the name, so an index made again with other
    // columns would show.
    return pg() ? rows("SELECT indexname || ':' || indexdef FROM pg_indexes WHERE tablename IN "
                       "('tvud_ckdj02', 'tvud_ckdj_bak02') ORDER BY indexname")
                : rows("SELECT name || ':' || sql FROM sqlite_master WHERE type = 'index' AND tbl_name IN "
                       "('tVUD_CkDj02', 'tVUD_CkDj_Bak02') ORDER BY name");
  }
  // What a failed or killed closing must leave alone.
  QStringList kept() {
    // The stock table and the work tables are left out on purpose: they are committed in earlier
    // steps and may differ after a failure.
    return heads() + lines() + indexes() + QStringList{sysDate(), QString::number(count("tVUD_CkDj_Bak01")),
                                           QString::number(count("tVUD_CkDj_Bak02")),
                                           QString::number(count("tVUD_CkTj_Bak")),
                                           QString::number(count("tVUD_KhTj_Bak"))};
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_P(Jz, ClosingCarriesEachWarehouseIntoAnApprovedOpeningBillAndArchivesTheMonth) {
  january();
  // Builds the stock as of the period end before the closing does, so that the archived stock can
  // be compared with a snapshot taken independently of it.
  ASSERT_TRUE(refreshCkTj(QDate(2004, 1, 31)));
  const QStringList januaryStock =
      rows("SELECT fCpID, fCkName, fQcSl, fRkSl, fCkSl, fKcSl, fKcDj, fKcJe FROM tVUD_CkTj ORDER BY fCpID, fCkName");
  const QStringList liveJanuary =
      rows("SELECT fInvID, fInvNo, fInvType, fInvDate FROM tVUD_CkDj01 WHERE fInvDate < '2004-02-01' ORDER BY fInvID");

  const JzResult r = runClosing();
  ASSERT_EQ(r.end, JzEnd::Done) << r.error.toStdString();
  // runClosing reports through its result and shows no message; the windows do the talking.
  EXPECT_TRUE(ui_.shown().empty());

  // Keys above the highest, numbers from the active pattern, approved by the user, dated
  // the next period's first day; the empty warehouse C still gets its bill.
  EXPECT_EQ(heads(), QStringList({"4/N4/2004-02-03/张三/-", "5/N5/2004-02-05//-",
                                  "6/20040201QC001/2004-02-01/张三/-", "7/20040201QC002/2004-02-01/张三/-",
                                  "8/20040201QC003/2004-02-01/张三/-"}));
  EXPECT_EQ(rows("SELECT fInvType, fInvMemo, fInvDLR, fInvHb, fInvHbDl, fInvJE, fCkName FROM tVUD_CkDj01 "
                 "WHERE fInvID >= 6 ORDER BY fInvID"),
            QStringList({"0/自动结转/张三/RMB/1/222.75/A", "0/自动结转/张三/RMB/1/12.5/B", "0/自动结转/张三/RMB/1/0/C"}));
  // 222.75 + 12.5 + 0, the value of the January stock carried over in full.
  EXPECT_EQ(rows("SELECT SUM(fInvJE) FROM tVUD_CkDj01 WHERE fInvType = 0"), QStringList({"235.25"}));
  // Warehouse C carries quantity 0 and still keeps its last cost, 1, as the price of the line.
  EXPECT_EQ(rows("SELECT fInvID, fRowID, fInv1, fInvInOut, fCkName, fCpID, fInvSL, fInvDJ, fInvJE, fInvHb, fInvNo "
                 "FROM tVUD_CkDj02 WHERE fInvID >= 6 ORDER BY fInvID, fRowID"),
            QStringList({"6/1/0/1/A/1/27/8.25/222.75/RMB/20040201QC001", "7/1/0/1/B/2/5/2.5/12.5/RMB/20040201QC002",
                         "8/1/0/1/C/1/0/1/0/RMB/20040201QC003"}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkDj02 WHERE fInvDate < '2004-02-01'"), QStringList({"0"}));

  // The archive holds exactly the month's rows, stamped with the month.
  EXPECT_EQ(rows("SELECT fInvID, fInvNo, fInvType, fInvDate FROM tVUD_CkDj_Bak01 ORDER BY fInvID"), liveJanuary);
  EXPECT_EQ(rows("SELECT DISTINCT fMonth FROM tVUD_CkDj_Bak01"), QStringList({"2004-01-01"}));
  EXPECT_EQ(rows("SELECT fInvID, fCkName, fCpID, fInvSL, fMonth FROM tVUD_CkDj_Bak02 ORDER BY fInvID, fRowID"),
            QStringList({"1/A/1/10/2004-01-01", "1/B/2/5/2004-01-01", "2/A/1/30/2004-01-01", "2/C/1/4/2004-01-01",
                         "3/A/1/13/2004-01-01", "3/C/1/4/2004-01-01"}));
  // The archived stock is the one at the period end, not the one rebuilt for February after it.
  EXPECT_EQ(rows("SELECT fCpID, fCkName, fQcSl, fRkSl, fCkSl, fKcSl, fKcDj, fKcJe FROM tVUD_CkTj_Bak "
                 "WHERE fMonth = '2004-01-01' ORDER BY fCpID, fCkName"),
            januaryStock);
  EXPECT_EQ(rows("SELECT fKhID, fCpID, fMonth, fCkSL, fCkJE, fCkCB FROM tVUD_KhTj_Bak"),
            QStringList({"7/1/2004-01-01/17/125/111.25"}));
  EXPECT_EQ(sysDate(), "2004-02-01");

  // The stock table is rebuilt for the new period: the receipt dated after the end counts.
  EXPECT_EQ(stock(), QStringList({"1/A/27/8.25/222.75", "1/C/0/2.5/0", "2/B/11/2.2272727/24.5"}));

  // Closing again after an undo replaces the month's archive rows; the undone opening
  // bills' numbers are free again.
  ASSERT_EQ(runUndoClosing().end, UnJzEnd::Done);
  // Also shows that the closing copes with leftovers: the undo keeps the customer archive row, so
  // the second closing has to replace it for the count of 1 below to hold.
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(count("tVUD_CkDj_Bak01"), 3);
  EXPECT_EQ(count("tVUD_CkDj_Bak02"), 6);
  EXPECT_EQ(count("tVUD_CkTj_Bak"), 3);
  EXPECT_EQ(count("tVUD_KhTj_Bak"), 1);
  EXPECT_EQ(rows("SELECT fInvNo FROM tVUD_CkDj01 WHERE fInvType = 0 ORDER BY fInvNo"),
            QStringList({"20040201QC001", "20040201QC002", "20040201QC003"}));
}

TEST_P(Jz, OpeningBillNumbersFollowThePatternAndNeverWrap) {
  struct Case {
    QString pattern, existing;
    QStringList numbers;
  };
  // An empty pattern falls back to "AutoQc" and three digits. A date part takes the first day of
  // the next period, not the closed month. With QC98 in use, QCXX goes on to QC99 and then QC100,
  // since going back to QC00 could meet a number already given.
  for (const Case& c : std::vector<Case>{
           {"", "", {"AutoQc001", "AutoQc002"}},
           {"QCXXX", "", {"QC001", "QC002"}},
           {"YYYYMMDDXXX", "", {"20040201001", "20040201002"}},
           // a hand-typed number holds the counter: the run grows a digit
           {"QCXX", "QC98", {"QC99", "QC100"}},
       }) {
    SCOPED_TRACE(c.pattern.toStdString());
    vudConn().execute("DELETE FROM tVUD_CkDj01");
    vudConn().execute("DELETE FROM tVUD_CkDj02");
    // Touches just the active row of type 0; the one switched off keeps its own pattern and must
    // go on being ignored.
    vudConn().execute("UPDATE tVUD_InvSet SET fSetAutoNo = ? WHERE fSetNo = 0 AND fSetNoUse_ = 0", {c.pattern});
    vudConn().execute("DELETE FROM tVUD_CkTj");
    // Two warehouses make two opening bills, so each case shows a first number and its successor.
    // B is empty and still takes a number.
    vudConn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl, fKcDj, fKcJe) VALUES (1, 'A', 2, 1, 2), (1, 'B', 0, 1, 0)");
    // The bill holding the number is of type 1, so the counter has to look at bills of other types
    // as well.
    if (!c.existing.isEmpty())
      vudConn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate) VALUES (50, 1, ?, '2004-02-09')",
                        {c.existing});
    // Works on the stock table as it finds it and fills the two work tables; the live bills are
    // not touched yet, which is why the numbers are read from there.
    ASSERT_TRUE(buildOpeningBills(QDate(2004, 1, 31)));
    EXPECT_EQ(rows("SELECT fInvNo FROM tVUD_CkDj_Tmp01 ORDER BY fInvID"), c.numbers);
  }
  // No stock rows: no opening bill, and the work tables are emptied.
  vudConn().execute("DELETE FROM tVUD_CkTj");
  ASSERT_TRUE(buildOpeningBills(QDate(2004, 1, 31)));
  EXPECT_EQ(count("tVUD_CkDj_Tmp01") + count("tVUD_CkDj_Tmp02"), 0);
}

TEST_P(Jz, UnapprovedBillsOrAFailedCountStopTheClosingBeforeAnyChange) {
  january();
  // One unapproved bill inside the period is enough to stop the closing.
  bill(9, 1, "2004-01-20", "", {{1, "A", 1, 1}});
  const QStringList before = kept();
  EXPECT_EQ(runClosing().end, JzEnd::OpenBills);
  EXPECT_EQ(kept(), before);
  // The bills are checked before the stock is rebuilt, so a refused closing leaves even the stock
  // table empty.
  EXPECT_TRUE(stock().isEmpty());

  // A count that cannot be read is no count of 0.
  vudConn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = '张三' WHERE fInvID = 9");
  const QStringList approved = kept();
  // Makes the query for unapproved bills fail. The column gets its name back before the
  // comparison, because kept() reads it.
  vudConn().execute("ALTER TABLE tVUD_CkDj01 RENAME COLUMN fInvSHR TO fInvSHR_x");
  const JzResult r = runClosing();
  EXPECT_EQ(r.end, JzEnd::Failed);
  EXPECT_FALSE(r.error.isEmpty());
  vudConn().execute("ALTER TABLE tVUD_CkDj01 RENAME COLUMN fInvSHR_x TO fInvSHR");
  EXPECT_EQ(kept(), approved);
}

TEST_P(Jz, AFailureInTheLastStepKeepsBillsArchivesAndMonthAndTheRerunCompletes) {
  january();
  const QStringList before = kept();
  // The month is the last statement of the last step.
  if (pg()) {
    // The trigger lets everything run up to the change of month and fails there. PostgreSQL needs
    // a function for it; SQLite takes the body directly.
    conn().execute("CREATE FUNCTION jz_forced() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'forced'; END $$ LANGUAGE plpgsql");
    conn().execute("CREATE TRIGGER jz_forced BEFORE UPDATE ON tVUD_InvSys FOR EACH ROW EXECUTE FUNCTION jz_forced()");
  } else {
    conn().execute("CREATE TRIGGER jz_forced BEFORE UPDATE ON tVUD_InvSys BEGIN SELECT RAISE(ABORT, 'forced'); END");
  }
  const JzResult r = runClosing();
  EXPECT_EQ(r.end, JzEnd::Failed);
  // Told in the program's words; the engine's text goes to the log.
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_FALSE(r.error.contains("forced")) << r.error.toStdString();
  // Bills, archives and month belong to one transaction: failing at its last statement takes the
  // moves before it back as well.
  EXPECT_EQ(kept(), before);
  // The rebuild and the work tables of steps 2 and 3 stay, as their commits say.
  EXPECT_EQ(count("tVUD_CkDj_Tmp01"), 3);

  conn().execute(pg() ? "DROP TRIGGER jz_forced ON tVUD_InvSys" : "DROP TRIGGER jz_forced");
  // Starts from the leftovers of the failed run. Keys 6 to 8 come out as in an undisturbed
  // closing, so nothing was used up or doubled.
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(sysDate(), "2004-02-01");
  EXPECT_EQ(count("tVUD_CkDj_Bak01"), 3);
  EXPECT_EQ(rows("SELECT fInvID FROM tVUD_CkDj01 ORDER BY fInvID"), QStringList({"4", "5", "6", "7", "8"}));
}

TEST_P(Jz, ClosingKeepsEveryIndexOfTheLineTablesIncludingOnesItDoesNotKnow) {
  january();
  // Two indexes the program does not declare. The closing has to read the definitions from the
  // database and cannot work from a list of its own.
  conn().execute("CREATE INDEX ix_site_lines ON tVUD_CkDj02 (fCpID, fCkName)");
  conn().execute("CREATE UNIQUE INDEX ux_site_bak ON tVUD_CkDj_Bak02 (fMonth, fAutoID)");
  const QStringList before = indexes();
  // Guards against an empty comparison: if the index query found nothing, the checks below would
  // pass without proving a thing.
  ASSERT_GE(before.size(), 7);
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(indexes(), before);
  // The indexes made again answer for the rows: the undo finds the month through them.
  ASSERT_EQ(runUndoClosing().end, UnJzEnd::Done);
  EXPECT_EQ(indexes(), before);
  EXPECT_EQ(count("tVUD_CkDj_Bak02"), 0);
}

// Columns a site added to the bill and stock tables travel with the rows: into the
// archives (which get the column when they lack it) and back with the undo.
TEST_P(Jz, ColumnsASiteAddedGoToTheArchivesAndComeBack) {
  january();
  // The three tables start out differently: the head archive lacks the column, the line archive
  // has it already and must not get it twice, and the stock archive lacks an integer one.
  conn().execute("ALTER TABLE tVUD_CkDj01 ADD COLUMN fSiteRef VARCHAR(20)");
  conn().execute("ALTER TABLE tVUD_CkDj02 ADD COLUMN fSiteLot VARCHAR(20)");
  conn().execute("ALTER TABLE tVUD_CkDj_Bak02 ADD COLUMN fSiteLot VARCHAR(20)");
  conn().execute("ALTER TABLE tVUD_CkTj ADD COLUMN fSiteBin INTEGER");
  conn().execute("UPDATE tVUD_CkDj01 SET fSiteRef = 'R' || CAST(fInvID AS VARCHAR(4))");
  conn().execute("UPDATE tVUD_CkDj02 SET fSiteLot = 'L' || CAST(fInvID AS VARCHAR(4)) || '-' || CAST(fRowID AS VARCHAR(4))");
  const QStringList before = rows("SELECT h.fInvID, h.fSiteRef, l.fRowID, l.fSiteLot FROM tVUD_CkDj01 h "
                                  "JOIN tVUD_CkDj02 l ON l.fInvID = h.fInvID ORDER BY h.fInvID, l.fRowID");
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(rows("SELECT fInvID, fSiteRef FROM tVUD_CkDj_Bak01 ORDER BY fInvID"),
            QStringList({"1/R1", "2/R2", "3/R3"}));
  EXPECT_EQ(rows("SELECT fInvID, fRowID, fSiteLot FROM tVUD_CkDj_Bak02 ORDER BY fInvID, fRowID").first(), "1/1/L1-1");
  // The query itself fails if the archive did not get the column. Its values are NULL because the
  // rebuilt stock rows have nothing to put there.
  EXPECT_EQ(count("tVUD_CkTj_Bak"), rows("SELECT COUNT(*) FROM tVUD_CkTj_Bak WHERE fSiteBin IS NULL").first().toInt());
  ASSERT_EQ(runUndoClosing().end, UnJzEnd::Done);
  // The February bills are in the comparison too, and the opening bills made in between must be
  // gone again.
  EXPECT_EQ(rows("SELECT h.fInvID, h.fSiteRef, l.fRowID, l.fSiteLot FROM tVUD_CkDj01 h "
                 "JOIN tVUD_CkDj02 l ON l.fInvID = h.fInvID ORDER BY h.fInvID, l.fRowID"),
            before);
}

TEST_P(Jz, TheMonthMovesToTheFirstDayOfTheNextCalendarMonth) {
  // A date in mid-month and a change of year at once: the month still moves to the first of
  // January and the archive is stamped with the first of December.
  vudConn().execute("UPDATE tVUD_InvSys SET fSysDate = '2004-12-15'");
  bill(1, 1, "2004-12-02", "张三", {{1, "A", 1, 1}});
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(sysDate(), "2005-01-01");
  EXPECT_EQ(rows("SELECT fInvDate FROM tVUD_CkDj01"), QStringList({"2005-01-01"}));
  EXPECT_EQ(rows("SELECT DISTINCT fMonth FROM tVUD_CkDj_Bak01"), QStringList({"2004-12-01"}));
  // Going back from the 31st must not run into the missing 31 February.
  EXPECT_EQ(previousMonth(QDate(2004, 3, 31)), QDate(2004, 2, 1));

  // Without a current month neither runs.
  vudConn().execute("DELETE FROM tVUD_InvSys");
  // The record in memory is emptied along with the table, so the current month cannot come from
  // there either.
  vud() = VudRecord{};
  EXPECT_EQ(runClosing().end, JzEnd::Failed);
  EXPECT_EQ(runUndoClosing().end, UnJzEnd::Failed);
  EXPECT_EQ(count("tVUD_CkDj_Bak01"), 1);
}

TEST_P(Jz, LinesAfterThePeriodEndStayWholeWithTheirKeys) {
  january();
  // A column the declarations do not know, and a line without a date.
  conn().execute("ALTER TABLE tVUD_CkDj02 ADD COLUMN fSite VARCHAR(10)");
  vudConn().execute("UPDATE tVUD_CkDj02 SET fSite = 'x' WHERE fInvID = 4");
  // A comparison with a NULL date is neither true nor false in SQL, so a line like this can drop
  // out of both the closed and the kept rows unless it is handled expressly.
  vudConn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fCpID, fCkName, fInvSL) "
                    "VALUES (4, 2, 'N4', 2, 'B', 1)");
  // Reads the whole row, with the automatic key and the added column, so a line that was moved out
  // and put back with a new key would show.
  const QString later = "SELECT * FROM tVUD_CkDj02 WHERE fInvID IN (4, 5) OR fInvDate IS NULL ORDER BY fAutoID";
  const QStringList before = rows(later);
  ASSERT_EQ(before.size(), 3);
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  EXPECT_EQ(rows(later), before);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkDj02 WHERE fInvID < 4"), QStringList({"0"}));
}

TEST_P(Jz, ADeleteTriggerOnTheLinesSeesOnlyTheClosedLines) {
  january();
  // Collects the bill key of each deleted line. If the closing emptied the table and put the later
  // lines back, bills 4 and 5 would turn up here.
  conn().execute("CREATE TABLE jz_log (id INTEGER)");
  if (pg()) {
    conn().execute("CREATE FUNCTION jz_log() RETURNS trigger AS $$ BEGIN INSERT INTO jz_log VALUES (OLD.fInvID); "
                   "RETURN OLD; END $$ LANGUAGE plpgsql");
    conn().execute("CREATE TRIGGER jz_log AFTER DELETE ON tVUD_CkDj02 FOR EACH ROW EXECUTE FUNCTION jz_log()");
  } else {
    conn().execute("CREATE TRIGGER jz_log AFTER DELETE ON tVUD_CkDj02 BEGIN INSERT INTO jz_log VALUES (old.fInvID); END");
  }
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  // Two lines for each of the bills 1 to 3, and none for the rest.
  EXPECT_EQ(rows("SELECT id, COUNT(*) FROM jz_log GROUP BY id ORDER BY id"), QStringList({"1/2", "2/2", "3/2"}));
}

TEST_P(Jz, OpeningLinesAreNumberedPerWarehouseInProductOrderAndTheHeadIsTheirSum) {
  // Inserted out of order, so warehouse and product order in the result must come from the
  // closing. The row numbers start again at 1 for B.
  vudConn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl, fKcDj, fKcJe) VALUES "
                    "(3, 'A', 1, 2, 2), (1, 'B', 4, 0.5, 2), (1, 'A', 3, 1.25, 3.75), (2, 'B', 0, 1, 0)");
  ASSERT_TRUE(buildOpeningBills(QDate(2004, 1, 31)));
  EXPECT_EQ(rows("SELECT h.fCkName, l.fRowID, l.fCpID, l.fInvSL, l.fInvJE, "
                 "CASE WHEN l.fInvNo = h.fInvNo AND l.fInvDate = h.fInvDate THEN 1 ELSE 0 END "
                 "FROM tVUD_CkDj_Tmp02 l JOIN tVUD_CkDj_Tmp01 h ON h.fInvID = l.fInvID ORDER BY h.fInvID, l.fRowID"),
            QStringList({"A/1/1/3/3.75/1", "A/2/3/1/2/1", "B/1/1/4/2/1", "B/2/2/0/0/1"}));
  // The head amounts are the sums of the lines: 3.75 + 2 for A and 2 + 0 for B.
  EXPECT_EQ(rows("SELECT fCkName, fInvJE FROM tVUD_CkDj_Tmp01 ORDER BY fInvID"), QStringList({"A/5.75", "B/2"}));
}

// With nothing live but the opening bills the stock table after a closing is taken from
// their lines row by row: it must equal a full rebuild to the last bit, whatever class the
// opening type counts in and whoever approved them.
TEST_P(Jz, TheStockTableAfterAClosingEqualsAFullRebuild) {
  // Unlike rows(), prints 17 significant digits, enough to tell any two doubles apart. Adding 0.0
  // turns a negative zero into a plain one, which would otherwise print as a difference.
  const auto exact = [&] {
    QStringList out;
    db::Recordset rs = vudConn().open("SELECT fCpID, fCkName, fQcSl, fQcJe, fRkSl, fRkJe, fCkSl, fCkJe, fCkCb, fDkSl, "
                                      "fPdSl, fKcSl, fKcDj, fKcJe FROM tVUD_CkTj ORDER BY fCpID, fCkName");
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList f{rs[0].toString(), rs[1].toString()};
      for (int i = 2; i < rs.fieldCount(); ++i)
        f << (rs[i].isNull() ? QString("-") : QString::number(rs[i].toDouble() + 0.0, 'g', 17));
      out << f.join('/');
    }
    return out;
  };
  // The three cases are the usual setting, an opening type counted in class 1, and opening bills
  // without an approver.
  for (auto [openingClass, user] : std::vector<std::pair<int, QString>>{{0, "张三"}, {1, "张三"}, {0, ""}}) {
    SCOPED_TRACE(QString("class %1, user '%2'").arg(openingClass).arg(user).toStdString());
    // Clears what the previous case left behind; the month is set back below, as the closing has
    // moved it on.
    for (const char* t : {"tVUD_CkDj01", "tVUD_CkDj02", "tVUD_CkDj_Bak01", "tVUD_CkDj_Bak02", "tVUD_CkTj"})
      vudConn().execute(QString("DELETE FROM ") + t);
    vudConn().execute("UPDATE tVUD_InvSys SET fSysDate = '2004-01-01'");
    vudConn().execute("UPDATE tVUD_InvSet SET fSetTjType = ? WHERE fSetNo = 0", {openingClass});
    vud().UserName = user;
    // Costs that do not divide evenly, a product without a card (no fallback price), a
    // warehouse left negative and one left empty.
    bill(1, 0, "2004-01-01", "张三", {{1, "A", 3, 0.7}, {2, "B", 7, 1.1, 1.3}, {9, "A", 3, 1.0 / 3}});
    bill(2, 1, "2004-01-09", "张三", {{1, "A", 11, 0.3, 2}, {1, "C", 4, 1}, {9, "A", 0.1, 0.7}});
    // Issues 9 of product 2 from B, which holds 7, so B goes to -2. C gives out the 4 it received
    // and ends at 0.
    bill(3, 2, "2004-01-20", "张三", {{1, "A", 13, 9, 1, 0.35}, {1, "C", 4, 2}, {2, "B", 9, 2}}, 7);
    ASSERT_EQ(runClosing().end, JzEnd::Done);
    const QStringList afterClosing = exact();
    // With no user the opening bills are unapproved and the stock has to be empty; otherwise it
    // must hold rows, so the comparison below has something to compare.
    ASSERT_EQ(afterClosing.isEmpty(), user.isEmpty());
    ASSERT_TRUE(refreshCkTj(stockCutOffToday()));
    EXPECT_EQ(afterClosing, exact());
  }
}

// A run lets the pages its bulk deletes free go unzeroed, and gives the connection its own
// setting back on every way out.
TEST_P(Jz, EveryRunGivesTheConnectionItsSecureDeleteBack) {
  if (pg()) GTEST_SKIP() << "an SQLite setting";
  // Asks the connection itself, because the setting belongs to the connection and not to the
  // database file.
  const auto setting = [&] { return db::getSqlValue(conn(), "PRAGMA secure_delete"); };
  ASSERT_EQ(setting(), "1");
  january();
  QString during;
  // The callback gets the number of the step being run, which lets the test look at the setting in
  // the middle of a closing.
  ASSERT_EQ(runClosing([&](int i) {
              if (i == 5) during = setting();
            }).end,
            JzEnd::Done);
  // SQLite reports 1 for on and 2 for fast, the mode that overwrites deleted content only where
  // this costs no extra writing.
  EXPECT_EQ(during, "2");
  EXPECT_EQ(setting(), "1");
  ASSERT_EQ(runUndoClosing([&](int i) {
              if (i == 1) during = setting();
            }).end,
            UnJzEnd::Done);
  EXPECT_EQ(during, "2");
  EXPECT_EQ(setting(), "1");
  // The remaining ways out follow: an undo refused, a closing that fails at its last statement,
  // and one stopped by an unapproved bill.
  EXPECT_EQ(runUndoClosing().end, UnJzEnd::NothingClosed);
  EXPECT_EQ(setting(), "1");
  conn().execute("CREATE TRIGGER jz_forced BEFORE UPDATE ON tVUD_InvSys BEGIN SELECT RAISE(ABORT, 'forced'); END");
  EXPECT_EQ(runClosing().end, JzEnd::Failed);
  EXPECT_EQ(setting(), "1");
  bill(9, 1, "2004-01-20", "", {{1, "A", 1, 1}});
  EXPECT_EQ(runClosing().end, JzEnd::OpenBills);
  EXPECT_EQ(setting(), "1");
}

TEST_P(Jz, UndoBringsTheMonthBackAndKeepsBillsTypedByHand) {
  january();
  // The month stamp is left out of this list, because restored bills keep it and would differ from
  // their state before the closing.
  const QStringList januaryHeads = rows("SELECT fInvID, fInvNo, fInvDate, fInvSHR FROM tVUD_CkDj01 ORDER BY fInvID");
  const QStringList januaryLines = lines();
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  // Same type and date as the generated opening bills, so those two alone cannot decide what the
  // undo deletes. Its 3 at 1 join 5 at 2.50 and 6 at 2: 14 worth 27.5, or 1.9642857 each.
  bill(20, 0, "2004-02-01", "张三", {{2, "B", 3, 1}}, 0, "手工期初");

  const UnJzResult r = runUndoClosing();
  ASSERT_EQ(r.end, UnJzEnd::Done) << r.error.toStdString();
  EXPECT_EQ(sysDate(), "2004-01-01");
  // January's bills come back with their keys and numbers (still stamped with the month);
  // the generated opening bills go, the hand-typed one stays.
  EXPECT_EQ(rows("SELECT fInvID, fInvNo, fInvDate, fInvSHR FROM tVUD_CkDj01 WHERE fInvID <> 20 ORDER BY fInvID"),
            januaryHeads);
  EXPECT_EQ(rows("SELECT fInvNo, fMonth FROM tVUD_CkDj01 WHERE fInvID IN (1, 20) ORDER BY fInvID"),
            QStringList({"N1/2004-01-01", "N20/-"}));
  // Both sides read the table after the undo, so the check is that no line belongs to a bill other
  // than 1 to 5 and 20; the count below settles that none is missing.
  EXPECT_EQ(rows("SELECT fInvID, fRowID, fCkName, fCpID, fInvSL, fInvJE FROM tVUD_CkDj02 WHERE fInvID <> 20 "
                 "ORDER BY fInvID, fInv1, fRowID"),
            rows("SELECT fInvID, fRowID, fCkName, fCpID, fInvSL, fInvJE FROM tVUD_CkDj02 WHERE fInvID IN (1,2,3,4,5) "
                 "ORDER BY fInvID, fInv1, fRowID"));
  EXPECT_EQ(count("tVUD_CkDj02"), januaryLines.size() + 1);
  EXPECT_EQ(count("tVUD_CkDj_Bak01") + count("tVUD_CkDj_Bak02") + count("tVUD_CkTj_Bak"), 0);
  // The undo leaves the customer archive in place; the next closing of the month replaces it.
  EXPECT_EQ(count("tVUD_KhTj_Bak"), 1);
  // The stock table is rebuilt from the bills as they are now.
  EXPECT_EQ(stock(), QStringList({"1/A/27/8.25/222.75", "1/C/0/1/0", "2/B/14/1.9642857/27.5"}));

  // With no closed month before it, the undo refuses and changes nothing.
  const QStringList before = kept();
  EXPECT_EQ(runUndoClosing().end, UnJzEnd::NothingClosed);
  EXPECT_EQ(kept(), before);
}

TEST_P(Jz, UndoRollsBackWhenALiveBillHoldsARestoredNumber) {
  january();
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  // January's bill 2 has the number N2. It was free while that bill lay in the archive, and now
  // the undo cannot bring it back.
  vudConn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) "
                    "VALUES (30, 1, 'N2', '2004-02-10', '')");
  const QStringList before = kept();
  const UnJzResult r = runUndoClosing();
  EXPECT_EQ(r.end, UnJzEnd::Failed);
  EXPECT_FALSE(r.error.isEmpty());
  // The month, the archives and the opening bills are as they were, so a failed undo can be tried
  // again.
  EXPECT_EQ(kept(), before);
}

// The current month and start day whose period ends on end.
std::pair<QDate, int> periodEndingOn(const QDate& end) {
  // Searches by trial: each start day from -28 to 28 in the month of the end date and the one
  // before, until the period ends on that date. Without a hit the result holds an invalid date,
  // which the caller checks.
  for (QDate m : {monthOf(end), previousMonth(end)})
    for (int d = -28; d <= 28; ++d)
      if (shared::getEndDate(shared::getStartDate(m, d)) == end) return {m, d};
  return {};
}

TEST_P(Jz, TheWindowClosesOnlyAnEndedPeriodWithEveryBillApproved) {
  testing::ensureApplication();
  // The window compares the period with the real date, so the cases are laid out around today and
  // the month and start day are worked out to fit.
  const QDate today = QDate::currentDate();
  struct Case {
    int endOffset, unapprovedOffset;  // days from today; unapproved 99: none
    QString last;
  };
  // In turn: a period ending tomorrow is refused, one ending today stops at a bill left unapproved
  // today, and one ending today goes through although tomorrow's bill is unapproved.
  for (const Case& c : std::vector<Case>{
           {1, 99, "本期月结日期未到，不可结转！"},
           {0, 0, "注意：本期时间范围内，[仓库管理]尚有单据未审核，中止结转！"},
           {0, 1, "月底结转处理完毕!"},
       }) {
    SCOPED_TRACE(c.last.toStdString());
    const auto [month, day] = periodEndingOn(today.addDays(c.endOffset));
    if (!month.isValid()) continue;  // no period ends on such a day (the 29th to 31st of some months)
    vudConn().execute("DELETE FROM tVUD_CkDj01");
    vudConn().execute("UPDATE tVUD_InvSys SET fSysDate = ?, fSysDay = ?", {month.toString(Qt::ISODate), day});
    bill(1, 1, today.addDays(-1).toString(Qt::ISODate), "张三", {});
    if (c.unapprovedOffset != 99) bill(2, 1, today.addDays(c.unapprovedOffset).toString(Qt::ISODate), "", {});
    frmJz_Step f;
    f.ensureLoaded();
    EXPECT_EQ(f.lblNewMonth->text(), "本期年月为：" + month.toString("yyyy年MM月"));
    // The driver keeps its messages from earlier cases, so the new ones are counted from here.
    const size_t shown = ui_.shown().size();
    const bool ran = c.endOffset == 0;
    // A run asks two questions and then tells its outcome, which takes three answers. A period
    // that has not ended is refused at once, with one.
    for (int i = 0; i < (ran ? 3 : 1); ++i) ui_.answer(ui::vbOK);
    f.cmdStep_Click();
    EXPECT_EQ(ui_.shown().back().text, c.last);
    EXPECT_EQ(ui_.shown().back().title, "月底结转");
    EXPECT_EQ(ui_.shown().size() - shown, ran ? 3u : 1u);
    // Once the work has started, the button stays off even if open bills stopped it; a refusal
    // before that leaves it usable.
    EXPECT_EQ(f.cmdStep->isEnabled(), !ran);
    EXPECT_EQ(f.chkAddTime[0]->isEnabled(), !ran);
    // The boxes follow the steps: with open bills the first is off and the second untouched, after
    // a full run both are off.
    EXPECT_EQ(f.chkAddTime[1]->isEnabled(), !ran || c.unapprovedOffset == 0);
    EXPECT_EQ(sysDate(), (c.last.endsWith("处理完毕!") ? nextMonth(month) : month).toString(Qt::ISODate));
    if (c.last.endsWith("处理完毕!")) {
      EXPECT_EQ(f.lblNewMonth->text(), "本期年月为：" + nextMonth(month).toString("yyyy年MM月"));
      EXPECT_TRUE(f.lblNewMonth->styleSheet().contains("red"));
      if (!pg()) {
        EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmJz_Step.png"));
      }
    }
  }
}

TEST_P(Jz, WindowsRefuseWhileAnotherWorkstationHoldsTheSetAndCancelChangesNothing) {
  testing::ensureApplication();
  january();
  const QStringList before = kept();
  // A second open connection stands for the other workstation. The closing needs the set to itself
  // and has to refuse while it is there.
  auto other = pg() ? pg_->connect() : std::shared_ptr<db::Connection>(db::SqliteConnection::openFile(dir_.filePath("test.db"), false));
  frmJz_Step f;
  f.ensureLoaded();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  ASSERT_EQ(ui_.shown().size(), 3u);
  EXPECT_EQ(ui_.shown()[0].text, "注意：请确认已经进行了“套帐备份”，确保数据的安全！");
  EXPECT_EQ(ui_.shown()[1].text, "注意：本操作将对系统数据库进行独占操作，请确认网络其他用户均已经退出系统？");
  EXPECT_EQ(ui_.shown()[1].title, "月底结转");
  EXPECT_EQ(ui_.shown()[2].style & 0x30, ui::vbExclamation);
  EXPECT_EQ(kept(), before);
  EXPECT_TRUE(f.cmdStep->isEnabled());
  // From here on the set is free, so the cancelled and the successful runs below are not held up
  // by the connection.
  other->close();

  // Cancel at either question.
  for (int at = 0; at < 2; ++at) {
    // In the first round the backup reminder is cancelled, in the second it is accepted and the
    // question about the other users is cancelled.
    if (at == 1) ui_.answer(ui::vbOK);
    ui_.answer(ui::vbCancel);
    f.cmdStep_Click();
    EXPECT_EQ(kept(), before);
  }

  // The undo window with nothing closed refuses; after a closing it takes the month back.
  frmJz_unStep u;
  u.ensureLoaded();
  EXPECT_EQ(u.windowTitle(), "反结转");
  // The window was never shown, so isVisible() would be false for any of its controls.
  // isVisibleTo() tells whether this one would appear together with the window.
  EXPECT_FALSE(u.chkAddTime[5]->isVisibleTo(&u));
  for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
  u.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "上月没有已结转的单据，不可反结转！");
  EXPECT_EQ(kept(), before);
  EXPECT_TRUE(u.cmdStep->isEnabled());
  const QStringList ids = rows("SELECT fInvID, fInvNo FROM tVUD_CkDj01 ORDER BY fInvID");
  // Closes without the window; the same undo window, still enabled after its refusal, then has
  // something to take back.
  ASSERT_EQ(runClosing().end, JzEnd::Done);
  for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
  u.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "反结转处理完毕!");
  EXPECT_EQ(rows("SELECT fInvID, fInvNo FROM tVUD_CkDj01 ORDER BY fInvID"), ids);
  EXPECT_EQ(sysDate(), "2004-01-01");
  EXPECT_EQ(u.lblNewMonth->text(), "本期年月为：2004年01月");
  EXPECT_FALSE(u.cmdStep->isEnabled());
}

ZK_ON_BOTH_ENGINES(Jz);

// The control opens its own data from a path and password, so it needs a complete account set
// instead of a bare engine connection.
class JzAction : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(JzAction, ActionSevenOpensTheClosingForTypeOneAndTheUndoOtherwise) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  QStringList opened;
  // The handlers are set before Refresh, since a modal window would otherwise wait for a user.
  // They note which window opened, and the order of the notes is checked at the end.
  ui_.onModal<frmJz_Step>([&](frmJz_Step& f) { opened << f.objectName() + ":" + f.windowTitle(); });
  ui_.onModal<frmJz_unStep>([&](frmJz_unStep& f) { opened << f.objectName() + ":" + f.windowTitle(); });
  control.setProp("myType", 1);
  control.Refresh(7);
  control.setProp("myType", 0);
  control.Refresh(7);
  EXPECT_EQ(opened, QStringList({"frmJz_Step:月底结转", "frmJz_unStep:反结转"}));
}

// A closing killed at any point leaves the set as after it, or as before it apart from
// the rebuilt stock table and the work tables; a rerun then completes.
class JzKill : public Jz {};

TEST_P(JzKill, AClosingKilledAnywhereLeavesTheSetWholeAndARerunCompletes) {
  // 400 bills of 10 lines in January.
  vudConn().execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
      "INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) "
      "SELECT i, 1 + i % 2, 'N' || CAST(i AS VARCHAR(8)), '2004-01-' || CASE WHEN 1 + i % 28 < 10 THEN '0' ELSE '' END "
      "|| CAST(1 + i % 28 AS VARCHAR(2)), '张三' FROM n");
  vudConn().execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
      "INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ, fInvHbDl, fInvInOut) "
      "SELECT h.fInvID, 1 + n.i % 10, h.fInvNo, h.fInvDate, 1 + n.i % 2, 'W' || CAST(n.i % 7 AS VARCHAR(2)), 2, 3, 1, 1 "
      "FROM n JOIN tVUD_CkDj01 h ON h.fInvID = 1 + (n.i - 1) / 10");
  const QString path = dir_.filePath("test.db");
  const QString pristine = dir_.filePath("pristine.db");
  const QStringList before = kept();
  // The connection is closed before the file is copied, so the copy is complete. It also means
  // that no open SQLite connection is carried through fork() into the child.
  setVudConnection(nullptr);
  conn_->close();
  ASSERT_TRUE(QFile::copy(path, pristine));

  QStringList after;
  int killedBefore = 0, killedAfter = 0;
  for (int round = 0; round < 12; ++round) {
    // QFile::copy does not overwrite, so the old file has to go first. Each round then starts from
    // the same state.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(pristine, path));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        setVudConnection(db::SqliteConnection::openFile(path, false));
        // The same user as in the rerun below, because the approver of the opening bills is part
        // of what kept() compares.
        vud().UserName = "张三";
        runClosing();
      } catch (...) {
      }
      // Ends the child at once, without running the test program's own exit code a second time.
      // The catch above keeps an exception from carrying the child on into the test runner.
      _exit(0);
    }
    // The first two rounds wait 0 microseconds, so the kill comes before the closing can get far.
    // The others wait up to 59,999, which spreads the kills over its course.
    usleep(useconds_t(QRandomGenerator::global()->bounded(round < 2 ? 1 : 60000)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that its file locks are released before the file is
    // opened again. The status is not checked: the child may have finished before the signal.
    waitpid(child, &status, 0);

    // Opened anew, so SQLite rolls back what the killed process left unfinished when the file is
    // first read.
    setVudConnection(db::SqliteConnection::openFile(path, false));
    const QStringList now = kept();
    if (now == before) {
      ++killedBefore;
    } else {
      // Anything other than the old state has to be the complete new one. The first finished state
      // seen becomes the measure for the later rounds, whether a child or a rerun reached it.
      EXPECT_EQ(sysDate(), "2004-02-01");
      if (after.isEmpty()) after = now;
      EXPECT_EQ(now, after);
      ++killedAfter;
    }
    if (now == before) {
      // The rerun starts from whatever stock and work tables the kill left behind and must still
      // reach the same end state.
      ASSERT_EQ(runClosing().end, JzEnd::Done);
      if (after.isEmpty()) after = kept();
      EXPECT_EQ(kept(), after);
    }
    setVudConnection(nullptr);
  }
  // Kills after the commit are counted but not required, as they depend on the speed of the
  // machine.
  EXPECT_GT(killedBefore, 0);
  std::printf("killed before the commit %d times, after it %d times\n", killedBefore, killedAfter);
}

// Runs on SQLite alone, because the test copies the database file and relies on the engine living
// in the killed process.
INSTANTIATE_TEST_SUITE_P(Engines, JzKill, ::testing::Values(db::Engine::SQLite), ::testing::engineName);

}  // namespace
}  // namespace zk_Vud_Ocx::test
