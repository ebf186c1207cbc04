// Recordset: navigation, filter, sort and find in memory; editing through the
// table's key on both engines.
#include "EngineFixture.h"
#include "db/Probes.h"
#include "db/Schema.h"

namespace {

using db::ColKind;

// Creates tStaff with four rows whose auto numbers run 1 to 4 in the order written here, which the
// tests count on (fID 1 is 王五, fID 2 is Li). fPhoto is left out of the INSERT, so it starts as
// Null in each row.
void makeStaff(db::Connection& c) {
  db::ensureTable(c, {QStringLiteral("tStaff"),
                      {col("fID", ColKind::AutoNumber),
                       col("fName", ColKind::Text, 20),
                       col("fDept", ColKind::Text, 10),
                       col("fPay", ColKind::Currency),
                       col("fJoined", ColKind::Date),
                       col("fPhoto", ColKind::Blob)},
                      {},
                      {}});
  // A null dept pointer and an invalid QDate stand for Null here; the INSERT below turns them into
  // Null parameters. Zed alone has both, and so serves as the Null case for filters and sorting.
  struct Row { const char* name; const char* dept; double pay; QDate joined; };
  const Row rows[] = {{"王五", "B", 3000, QDate(2020, 5, 1)},
                      {"Li", "A", 4500.5, QDate(2019, 1, 1)},
                      {"O'Neil", "A", 3000, QDate(2021, 7, 9)},
                      {"Zed", nullptr, 1200, QDate()}};
  for (const Row& r : rows)
    c.execute(QStringLiteral("INSERT INTO tStaff (fName, fDept, fPay, fJoined) VALUES (?, ?, ?, ?)"),
              {r.name, r.dept ? vb::Variant(r.dept) : vb::Variant::null(), vb::Currency::fromDouble(r.pay),
               r.joined.isValid() ? vb::Variant(r.joined) : vb::Variant::null()});
}

// Collects fName over the rows in view, so the result shows both the filter and the sort order. It
// moves the cursor and leaves it on the first row; as moving saves a pending edit, callers finish
// or cancel theirs first.
QStringList names(db::Recordset& rs) {
  QStringList out;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << rs["fName"].toString();
  rs.MoveFirst();
  return out;
}

class InMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = db::createDatabaseFile(dir_.filePath(QStringLiteral("t.db")), QStringLiteral("pw"));
    makeStaff(*conn_);
    rs_ = conn_->open(QStringLiteral("SELECT * FROM tStaff ORDER BY fID"));
  }
  // Members are destroyed in reverse order, so the recordset and the connection are released
  // before the directory that holds the database file is removed. Keep dir_ declared first.
  QTemporaryDir dir_;
  std::shared_ptr<db::Connection> conn_;
  db::Recordset rs_;
};

TEST_F(InMemory, NavigationKeepsBofAndEofAsAdoDoes) {
  // A result without rows is at both ends at once. It still knows its six columns, but reading a
  // value throws because there is no current row.
  db::Recordset empty = conn_->open(QStringLiteral("SELECT * FROM tStaff WHERE fID < 0"));
  EXPECT_TRUE(empty.BOF());
  EXPECT_TRUE(empty.EOF_());
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(empty.fieldCount(), 6);
  EXPECT_THROW(empty["fName"], db::Error);

  EXPECT_EQ(rs_.AbsolutePosition(), 1);
  rs_.MoveLast();
  EXPECT_EQ(rs_.AbsolutePosition(), 4);
  rs_.MoveNext();
  EXPECT_TRUE(rs_.EOF_());
  EXPECT_EQ(rs_.AbsolutePosition(), db::Recordset::PosEOF);
  rs_.MoveNext();  // stays at EOF
  EXPECT_TRUE(rs_.EOF_());
  // A position can be set straight from EOF. From row 2 the first MovePrevious reaches row 1 and
  // the second steps before it, which is BOF.
  rs_.setAbsolutePosition(2);
  EXPECT_EQ(rs_["fname"].toString(), QStringLiteral("Li"));
  rs_.MovePrevious();
  rs_.MovePrevious();
  EXPECT_TRUE(rs_.BOF());
  // Positions run from 1 to the row count, so 5 is refused with four rows. Field indexes start at
  // 0 instead: fJoined is the fifth column and has index 4.
  EXPECT_THROW(rs_.setAbsolutePosition(5), db::Error);
  EXPECT_THROW(rs_[QStringLiteral("fNoSuch")], db::Error);
  EXPECT_EQ(rs_.fieldIndex(QStringLiteral("FJOINED")), 4);
}

TEST_F(InMemory, FilterSelectsTheRowsItsCriteriaName) {
  struct Case { QString criteria; QStringList expected; };
  // Expected names are in fID order. Unlike in SQL, "= Null" matches Null rows, while a comparison
  // with a value leaves them out: Zed, without a date, fails both date criteria. LIKE takes * as
  // well as %, a doubled quote stands for one quote, and dates may be written between # signs or
  // as quoted text.
  const std::vector<Case> cases = {
      {QStringLiteral("fDept = 'A'"), {QStringLiteral("Li"), QStringLiteral("O'Neil")}},
      {QStringLiteral("fName = 'O''Neil'"), {QStringLiteral("O'Neil")}},
      {QStringLiteral("fDept = 'A' AND fPay > 3000"), {QStringLiteral("Li")}},
      {QStringLiteral("fDept = 'B' OR fPay < 2000"), {QStringLiteral("王五"), QStringLiteral("Zed")}},
      {QStringLiteral("fDept = Null"), {QStringLiteral("Zed")}},
      {QStringLiteral("fDept IS NOT NULL AND fPay >= 3000.00"), {QStringLiteral("王五"), QStringLiteral("Li"), QStringLiteral("O'Neil")}},
      {QStringLiteral("fJoined < #2020-06-01#"), {QStringLiteral("王五"), QStringLiteral("Li")}},
      {QStringLiteral("fJoined >= '2021-01-01'"), {QStringLiteral("O'Neil")}},
      {QStringLiteral("[fName] LIKE 'O*'"), {QStringLiteral("O'Neil")}},
      {QStringLiteral("fName LIKE '%e%'"), {QStringLiteral("O'Neil"), QStringLiteral("Zed")}},
      {QStringLiteral("fName = 'li'"), {}},  // exact, as every comparison outside names
      {QString(), {QStringLiteral("王五"), QStringLiteral("Li"), QStringLiteral("O'Neil"), QStringLiteral("Zed")}},
  };
  for (const Case& c : cases) {
    // Each filter replaces the one before rather than narrowing it: the third case expects Li,
    // whom the second had excluded.
    rs_.setFilter(c.criteria);
    EXPECT_EQ(names(rs_), c.expected) << c.criteria.toStdString();
    EXPECT_EQ(rs_.RecordCount(), c.expected.size());
  }
  // Criteria are checked when they are set, not when rows are later read: a missing value, an
  // unknown field, an open quote, parentheses and an unknown operator each throw at once.
  for (const char* bad : {"fDept =", "fNoSuch = 1", "fDept = 'A", "(fDept = 'A')", "fDept = 'A' XOR fPay = 1"})
    EXPECT_THROW(rs_.setFilter(QString::fromLatin1(bad)), db::Error) << bad;

  // A filter may also be a function that reads the fields of the row it is asked about. Empty
  // criteria remove it just as they remove a text filter.
  rs_.setFilter([](const db::Recordset& r) { return r["fPay"].toDouble() == 3000; });
  EXPECT_EQ(names(rs_), (QStringList{QStringLiteral("王五"), QStringLiteral("O'Neil")}));
  rs_.setFilter(QString());
  EXPECT_EQ(rs_.RecordCount(), 4);
}

TEST_F(InMemory, SortAndFindWorkOnTheRowsInView) {
  // DESC applies to fDept alone. B comes first, then the two A rows by rising pay (O'Neil 3000, Li
  // 4500.5), and the Null department ends up last.
  rs_.setSort(QStringLiteral("fDept DESC, fPay"));
  EXPECT_EQ(names(rs_), (QStringList{QStringLiteral("王五"), QStringLiteral("O'Neil"), QStringLiteral("Li"), QStringLiteral("Zed")}));
  rs_.setSort(QStringLiteral("fDept"));  // Null first, ties keep the query's order
  EXPECT_EQ(names(rs_), (QStringList{QStringLiteral("Zed"), QStringLiteral("Li"), QStringLiteral("O'Neil"), QStringLiteral("王五")}));
  EXPECT_THROW(rs_.setSort(QStringLiteral("fNoSuch")), db::Error);
  // An empty sort brings back the query's order. The searches below need it: by fID, Li comes
  // before O'Neil.
  rs_.setSort(QString());

  rs_.setFilter(QStringLiteral("fPay >= 3000"));
  EXPECT_TRUE(rs_.Find(QStringLiteral("fDept = 'A'")));
  EXPECT_EQ(rs_["fName"].toString(), QStringLiteral("Li"));
  // The second argument skips rows before the search starts. Without the 1, the current row, Li,
  // would match again.
  EXPECT_TRUE(rs_.Find(QStringLiteral("fDept = 'A'"), 1));
  EXPECT_EQ(rs_["fName"].toString(), QStringLiteral("O'Neil"));
  // Searches backwards from O'Neil, who earns 3000 himself and is therefore skipped. Li at 4500.5
  // does not match, so the search ends on 王五.
  EXPECT_TRUE(rs_.Find(QStringLiteral("fPay = 3000"), 1, false));
  EXPECT_EQ(rs_["fName"].toString(), QStringLiteral("王五"));
  // A search that finds nothing leaves the cursor at EOF, so a caller must test the result before
  // reading a field.
  EXPECT_FALSE(rs_.Find(QStringLiteral("fName = 'Zed'")));  // filtered out
  EXPECT_TRUE(rs_.EOF_());

  // This changes the table, not the rows already read. Requery fetches them again and applies the
  // kept filter anew, so Zed at 9999 now passes and the count goes from three to four.
  conn_->execute(QStringLiteral("UPDATE tStaff SET fPay = 9999 WHERE fName = 'Zed'"));
  rs_.Requery();
  EXPECT_EQ(rs_.filter(), QStringLiteral("fPay >= 3000"));
  EXPECT_EQ(rs_.RecordCount(), 4);
}

TEST_F(InMemory, FiltersOverManyRowsCountTheMatchingRows) {
  conn_->BeginTrans();
  // The dates start at 2000-01-01 and repeat after 5000 days, so the 50000 rows go through the
  // same span ten times. The counts below follow from this.
  for (int i = 0; i < 50000; ++i)
    conn_->execute(QStringLiteral("INSERT INTO tStaff (fName, fDept, fJoined) VALUES (?, 'C', ?)"),
                   {QStringLiteral("name%1").arg(i), QDate(2000, 1, 1).addDays(i % 5000)});
  conn_->CommitTrans();
  db::Recordset rs = conn_->open(QStringLiteral("SELECT fName, fDept, fJoined FROM tStaff"));
  struct Case { QString criteria; long rows; };
  // The first digit of a five-digit number here is at most 4, so "99" must lie in the last four
  // digits: 280 of 10000 endings, five times over, give 1400. 2005-01-01 is day 1827, which leaves
  // 3173 days per round, 31730 in ten; the three dated staff rows make 31733, and Zed's Null does
  // not count.
  const std::vector<Case> cases = {
      {QStringLiteral("fName LIKE '%99%' AND fDept LIKE 'C'"), 1400},
      {QStringLiteral("fJoined >= '2005-01-01'"), 31733},
  };
  for (const Case& c : cases) {
    rs.setFilter(c.criteria);
    EXPECT_EQ(rs.RecordCount(), c.rows) << c.criteria.toStdString();
  }
}


// The cells of a finished result are used again by the next one: a copy keeps its own,
// and a long result read after a dropped one holds its own values in every cell.
TEST_F(InMemory, CopiesAndLaterResultsKeepTheirOwnCells) {
  // The copy is edited and the edit cancelled, then the original is dropped. The copy must still
  // show the four names as they were read.
  db::Recordset copy = rs_;
  copy.setValue(QStringLiteral("fName"), QStringLiteral("Changed"));
  copy.CancelUpdate();
  rs_ = db::Recordset();
  EXPECT_EQ(names(copy), (QStringList{"王五", "Li", "O'Neil", "Zed"}));

  const QString many = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                       "SELECT i, 'row' || i AS t FROM n");
  { db::Recordset first = conn_->open(many); }
  // The first result has already been destroyed at its closing brace, so this one is read when
  // those cells are free for use again.
  db::Recordset second = conn_->open(many);
  ASSERT_EQ(second.RecordCount(), 5000);
  // Wrong rows are counted and checked once after the loop, so a failure gives one message instead
  // of up to 5000.
  long bad = 0;
  for (long i = 1; !second.EOF_(); second.MoveNext(), ++i)
    if (second[0].toLong() != i || second[1].toString() != QStringLiteral("row%1").arg(i)) ++bad;
  EXPECT_EQ(bad, 0);
  // The copy taken at the start must also have outlived the two long results.
  EXPECT_EQ(names(copy).size(), 4);
}
using Editing = EngineTest;

TEST_P(Editing, AddNewUpdateAndDeleteReachTheTable) {
  makeStaff(conn());
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID, fName, fPay, fJoined, fPhoto FROM tStaff ORDER BY fID"));
  rs.AddNew();
  rs.setValue(QStringLiteral("fName"), QStringLiteral("新人 'x'"));
  // Raw currency counts ten-thousandths, so 10001 is 1.0001 and uses the last decimal the type can
  // hold.
  rs.setValue(QStringLiteral("fPay"), vb::Currency::fromRaw(10001));
  // The length is given because the data ends in a zero byte. Taken as a plain C string it would
  // stop there and hold four bytes instead of five.
  rs.setBytes(QStringLiteral("fPhoto"), QByteArray("\x89PNG\0", 5));
  rs.Update();
  EXPECT_EQ(rs["fID"].toLong(), 5);  // the auto number, read back
  EXPECT_EQ(rs["fPay"].type(), vb::VarType::Currency);
  EXPECT_EQ(rs.RecordCount(), 5);

  rs.MoveFirst();
  rs.setValue(QStringLiteral("fName"), QStringLiteral("王六"));
  rs.setValue(QStringLiteral("fJoined"), QDateTime(QDate(2022, 2, 2), QTime(8, 30)));
  rs.MoveNext();  // moving saves the edit
  rs.setValue(QStringLiteral("fName"), QStringLiteral("dropped"));
  rs.CancelUpdate();
  EXPECT_EQ(rs["fName"].toString(), QStringLiteral("Li"));
  rs.Delete();
  EXPECT_EQ(rs["fName"].toString(), QStringLiteral("O'Neil"));  // the next row is current
  EXPECT_EQ(rs.RecordCount(), 4);

  // Reads the table through a new recordset, so the checks see what was stored and not what rs
  // holds in memory.
  db::Recordset check = conn().open(QStringLiteral("SELECT fName, fJoined, fPhoto FROM tStaff ORDER BY fID"));
  EXPECT_EQ(check["fName"].toString(), QStringLiteral("王六"));
  EXPECT_EQ(check["fJoined"].toDateTime(), QDateTime(QDate(2022, 2, 2), QTime(8, 30)));
  EXPECT_EQ(names(check), (QStringList{QStringLiteral("王六"), QStringLiteral("O'Neil"), QStringLiteral("Zed"), QStringLiteral("新人 'x'")}));
  check.MoveLast();
  EXPECT_EQ(check.bytes(QStringLiteral("fPhoto")), QByteArray("\x89PNG\0", 5));

  // A row changed behind the recordset's back is not overwritten silently.
  rs.MoveFirst();
  // rs still holds 王六 as its first row when the table loses it, so the later Update finds no row
  // to change and must throw.
  conn().execute(QStringLiteral("DELETE FROM tStaff WHERE fName = ?"), {"王六"});
  rs.setValue(QStringLiteral("fName"), QStringLiteral("ghost"));
  EXPECT_THROW(rs.Update(), db::Error);
  rs.CancelUpdate();
}

TEST_P(Editing, TwoWorkstationsChangingDifferentFieldsKeepBothChanges) {
  makeStaff(conn());
  std::shared_ptr<db::Connection> other = secondConnection(pg(), pg_.get(), dir_);
  ASSERT_TRUE(other);
  const QString sql = QStringLiteral("SELECT * FROM tStaff WHERE fID = 1");
  // Both recordsets read the row before either one saves, so each starts from department B and pay
  // 3000.
  db::Recordset mine = conn().open(sql);
  db::Recordset theirs = other->open(sql);
  // Each window writes every box back, changed or not.
  const auto saveAll = [](db::Recordset& rs, const char* changed, const vb::Variant& value) {
    for (const char* f : {"fName", "fDept", "fPay", "fJoined"})
      rs.setValue(QString::fromLatin1(f), qstrcmp(f, changed) == 0 ? value : rs[QString::fromLatin1(f)]);
    rs.Update();
  };
  // After this save the table holds C while mine still has B, and writes that B back into its own
  // field. Update must see that B is what mine had read and leave the column alone, or the C would
  // be lost.
  saveAll(theirs, "fDept", QStringLiteral("C"));
  saveAll(mine, "fPay", vb::Currency::fromDouble(3333));
  EXPECT_EQ(mine["fDept"].toString(), QStringLiteral("C"));  // what the row now holds
  db::Recordset row = conn().open(sql);
  EXPECT_EQ(row["fName"].toString(), QStringLiteral("王五"));
  EXPECT_EQ(row["fDept"].toString(), QStringLiteral("C"));
  // 3333 in ten-thousandths. In the date check below, an empty QTime beside a valid date means
  // midnight.
  EXPECT_EQ(row["fPay"].toCurrency().tenThousandths, 33330000);
  EXPECT_EQ(row["fJoined"].toDateTime(), QDateTime(QDate(2020, 5, 1), QTime()));

  // A field both changed, or a row the other deleted, is a conflict: nothing of mine is written.
  struct Case {
    const char* what;
    // The other station's statement, run after the row was read here and before it is saved. Its
    // one parameter is the fID.
    QString theirs;
  };
  const Case cases[] = {{"same field", QStringLiteral("UPDATE tStaff SET fName = 'theirs' WHERE fID = ?")},
                        {"to Null", QStringLiteral("UPDATE tStaff SET fName = NULL WHERE fID = ?")},
                        {"deleted", QStringLiteral("DELETE FROM tStaff WHERE fID = ?")}};
  for (const Case& c : cases) {
    // Each case gets a row of its own, so a row changed or deleted by one case does not affect the
    // next. As the newest row it has the highest fID.
    conn().execute(QStringLiteral("INSERT INTO tStaff (fName, fDept) VALUES ('Li', 'A')"));
    const qint64 id = db::getSqlValue(conn(), QStringLiteral("SELECT MAX(fID) FROM tStaff")).toLongLong();
    db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM tStaff WHERE fID = ?"), {id});
    other->execute(c.theirs, {id});
    rs.setValue(QStringLiteral("fName"), QStringLiteral("mine"));
    // The other station leaves fDept alone, so this value on its own would not conflict. Finding
    // no 'Z' afterwards shows that a conflict in fName holds back the whole save.
    rs.setValue(QStringLiteral("fDept"), QStringLiteral("Z"));
    EXPECT_THROW(rs.Update(), db::Error) << c.what;
    rs.CancelUpdate();
    EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tStaff"), QStringLiteral("fDept = 'Z'")), 0) << c.what;
  }
}

// Reading a row again after another workstation's change: it holds what is stored, a pending
// edit gone; a row deleted meanwhile is told and stays as it was read.
TEST_P(Editing, ResyncReadsTheStoredRowAndDropsADeletedOne) {
  makeStaff(conn());
  std::shared_ptr<db::Connection> other = secondConnection(pg(), pg_.get(), dir_);
  ASSERT_TRUE(other);
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID, fName, fDept, fPay FROM tStaff ORDER BY fID"));
  other->execute(QStringLiteral("UPDATE tStaff SET fDept = 'C', fPay = 99 WHERE fID = 1"));
  rs.setValue(QStringLiteral("fName"), QStringLiteral("typed"));
  ASSERT_TRUE(rs.Resync());
  EXPECT_FALSE(rs.editing());
  EXPECT_EQ(rs["fName"].toString(), QStringLiteral("王五"));
  EXPECT_EQ(rs["fDept"].toString(), QStringLiteral("C"));
  EXPECT_EQ(rs["fPay"].toCurrency().tenThousandths, 990000);
  // What was read again is what a later change is checked against.
  rs.setValue(QStringLiteral("fDept"), QStringLiteral("D"));
  // The table holds C at this point. Checked against the B of the first read, this save would be
  // taken for a conflict.
  rs.Update();
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fDept FROM tStaff WHERE fID = 1")), QStringLiteral("D"));

  rs.MoveNext();
  other->execute(QStringLiteral("DELETE FROM tStaff WHERE fID = 2"));
  rs.setValue(QStringLiteral("fName"), QStringLiteral("typed"));
  EXPECT_FALSE(rs.Resync());
  EXPECT_FALSE(rs.editing());
  // The row is gone from the table but not from the recordset: it still counts, and it shows Li
  // again instead of the typed name.
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(rs["fName"].toString(), QStringLiteral("Li"));
}

// A field is found by its name in any case, ASCII or not, as the lowered names compare.
TEST_P(Editing, FieldsAreFoundByNameInAnyCase) {
  const db::Recordset rs =
      conn().open(QStringLiteral(R"(SELECT 1 AS "fMixed", 2 AS "名称", 3 AS "Größe", 4 AS "ABC", 5 AS "abc")"));
  ASSERT_EQ(rs.fieldCount(), 5);
  // The slow, obvious search that fieldIndex must agree with: the first column whose lowered name
  // is equal, or -1.
  const auto plain = [&](const QString& name) {
    for (int i = 0; i < rs.fieldCount(); ++i)
      if (rs.field(i).name.toLower() == name.toLower()) return i;
    return -1;
  };
  // "ABC" and "abc" are the same name once lowered, so the first of them, index 3, answers for
  // both. Lowering does not turn SS into ß, so GRÖSSE is not found, and a trailing blank is not
  // trimmed.
  const struct {
    QString name;
    int index;
  } cases[] = {{QStringLiteral("fMixed"), 0}, {QStringLiteral("FMIXED"), 0}, {QStringLiteral("fmixed"), 0},
               {QStringLiteral("名称"), 1},   {QStringLiteral("GRÖßE"), 2},   {QStringLiteral("größe"), 2},
               {QStringLiteral("GRÖSSE"), -1}, {QStringLiteral("Abc"), 3},     {QStringLiteral("abc"), 3},
               {QStringLiteral("fMixed "), -1}, {QString(), -1},             {QString(80, u'f'), -1},
               {QStringLiteral("f@Mixed"), -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(rs.fieldIndex(c.name), c.index) << c.name.toStdString();
    EXPECT_EQ(rs.fieldIndex(c.name), plain(c.name)) << c.name.toStdString();
  }
}

TEST_P(Editing, RefusesRecordsetsItCannotKey) {
  // The table has no primary key and its two rows are identical, so no condition could pick out
  // just one of them. The count at the end shows that neither was changed or deleted.
  conn().execute(QStringLiteral("CREATE TABLE tLoose (fName VARCHAR(10), fNote VARCHAR(10))"));
  conn().execute(QStringLiteral("INSERT INTO tLoose VALUES ('a', 'x'), ('a', 'x')"));
  db::Recordset loose = conn().open(QStringLiteral("SELECT * FROM tLoose"));
  loose.setValue(QStringLiteral("fNote"), QStringLiteral("y"));
  EXPECT_THROW(loose.Update(), db::Error);
  loose.CancelUpdate();
  EXPECT_THROW(loose.Delete(), db::Error);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tLoose"), QStringLiteral("fNote = 'x'")), 2);

  makeStaff(conn());
  db::Recordset joined = conn().open(QStringLiteral("SELECT s.fName, l.fNote FROM tStaff s, tLoose l"));
  joined.setValue(QStringLiteral("fName"), QStringLiteral("z"));
  EXPECT_THROW(joined.Update(), db::Error);
  joined.CancelUpdate();
  // The key is in this result, but shout is an expression with no column to write to. Setting it
  // is accepted; Update is what throws.
  db::Recordset computed = conn().open(QStringLiteral("SELECT fID, fName || '!' AS shout FROM tStaff"));
  computed.setValue(QStringLiteral("shout"), QStringLiteral("z"));
  EXPECT_THROW(computed.Update(), db::Error);
  computed.CancelUpdate();
}

TEST_P(Editing, RefusesToGuessWhichCopyOfASelfJoinedTableAChangeBelongsTo) {
  conn().execute(QStringLiteral("CREATE TABLE tDept (fCode VARCHAR(10) PRIMARY KEY, fName VARCHAR(20), fParent VARCHAR(10))"));
  conn().execute(QStringLiteral("INSERT INTO tDept VALUES ('1', 'Head', NULL), ('2', 'Sales', '1')"));
  // Gives one row in which b is Head, the parent, and a is Sales. Both name fields come from the
  // column fName of tDept, so the table and column alone do not tell which row a change is meant
  // for.
  const QString sql = QStringLiteral(
      "SELECT b.fCode AS fParentCode, b.fName AS fParentName, a.fCode, a.fName "
      "FROM tDept a LEFT JOIN tDept b ON b.fCode = a.fParent WHERE a.fCode = '2'");
  // Both fields are refused, also the one under its plain name fName, though the row's own fCode
  // is in the result.
  for (const char* field : {"fName", "fParentName"}) {
    db::Recordset rs = conn().open(sql);
    rs.setValue(QString::fromLatin1(field), QStringLiteral("Board"));
    EXPECT_THROW(rs.Update(), db::Error) << field;
    rs.CancelUpdate();
  }
  db::Recordset rs = conn().open(sql);
  EXPECT_THROW(rs.Delete(), db::Error);
  db::Recordset all = conn().open(QStringLiteral("SELECT fName FROM tDept ORDER BY fCode"));
  EXPECT_EQ(names(all), (QStringList{QStringLiteral("Head"), QStringLiteral("Sales")}));

  // One column shown twice from the same row stays editable.
  db::Recordset twice = conn().open(QStringLiteral("SELECT fCode, fName, fName AS fShown FROM tDept WHERE fCode = '2'"));
  twice.setValue(QStringLiteral("fName"), QStringLiteral("Sales East"));
  twice.Update();
  // Only fName was set, yet the second column showing it has the new value after the save.
  EXPECT_EQ(twice["fShown"].toString(), QStringLiteral("Sales East"));
}

// Gives the TEST_P cases above their engines. InMemory is a plain fixture and runs once, on its
// database file.
ZK_ON_BOTH_ENGINES(Editing);

}  // namespace
