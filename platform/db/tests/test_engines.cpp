// The same behaviour on both engines: values round trip, transactions, probes,
// schema upgrades and seed files.
#include "EngineFixture.h"
#include "db/Probes.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "db/Values.h"
#include "testing/LocalZone.h"
#include <QFile>
#include <algorithm>
#include <ctime>

namespace {

using testing::LocalZone;

using db::ColKind;
using vb::VarType;

// No column is NOT NULL and no key is declared, so a test can insert into one column and leave the
// rest Null. The size 40 of fName is checked again through the recordset's field data.
db::TableDecl roundTable() {
  return {QStringLiteral("tRound"),
          {col("fID", ColKind::AutoNumber),
           col("fName", ColKind::Text, 40),
           col("fMemo", ColKind::Memo),
           col("fAmount", ColKind::Currency),
           col("fRate", ColKind::Double),
           col("fDate", ColKind::Date),
           col("fOk", ColKind::Boolean),
           col("fCount", ColKind::Long),
           col("fPic", ColKind::Blob)},
          {},
          {}};
}

// The key on fCode gives the transaction tests a simple way to make a statement fail on both
// engines: insert the same code twice.
db::TableDecl keyedTable() {
  return {QStringLiteral("tKeyed"),
          {col("fCode", ColKind::Text, 10, true), col("fName", ColKind::Text, 20)},
          {QStringLiteral("fCode")},
          {}};
}

// A missing table counts as -1, so an expected 0 also says that the table is still there.
int countRows(db::Connection& c, const QString& table) { return db::getTableCount(c, table); }

using RoundTrip = EngineTest;

TEST_P(RoundTrip, EveryKindOfValueComesBackAsStored) {
  db::ensureTable(conn(), roundTable());
  const QString name = QStringLiteral("张三 O'Brien \"引号\"");
  const QString memo = QStringLiteral("第一行\n第二行\t制表");
  const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 7));
  // The length is given explicitly because the array starts with a zero byte, which would
  // otherwise end it at once.
  const QByteArray pic("\x00\x01\x02\xff", 4);
  // Currency counts ten-thousandths, so raw 12345678 is 1234.5678. The check on tenThousandths
  // below fails if storage drops any of the four decimals.
  conn().execute(QStringLiteral("INSERT INTO tRound (fName, fMemo, fAmount, fRate, fDate, fOk, fCount, fPic) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {name, memo, vb::Currency::fromRaw(12345678), 0.1, when, true, 7, pic});
  conn().execute(QStringLiteral("INSERT INTO tRound (fName, fDate) VALUES (?, ?)"),
                 {vb::Variant::null(), QDate(2024, 3, 1)});

  db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM tRound ORDER BY fID"));
  ASSERT_EQ(rs.RecordCount(), 2);
  // The name is written in capitals on purpose: fields are found without regard to case, whatever
  // spelling the engine reports for the column.
  EXPECT_EQ(rs["FNAME"].toString(), name);
  EXPECT_EQ(rs["fMemo"].toString(), memo);
  EXPECT_EQ(rs["fAmount"].type(), VarType::Currency);
  EXPECT_EQ(rs["fAmount"].toCurrency().tenThousandths, 12345678);
  EXPECT_EQ(rs["fRate"].type(), VarType::Double);
  EXPECT_DOUBLE_EQ(rs["fRate"].toDouble(), 0.1);
  EXPECT_EQ(rs["fDate"].type(), VarType::Date);
  EXPECT_EQ(rs["fDate"].toDateTime(), when);
  EXPECT_EQ(rs["fOk"].type(), VarType::Boolean);
  EXPECT_TRUE(rs["fOk"].toBool());
  EXPECT_EQ(rs["fCount"].type(), VarType::Long);
  EXPECT_EQ(rs["fCount"].toLong(), 7);
  EXPECT_EQ(rs.bytes(QStringLiteral("fPic")), pic);
  EXPECT_EQ(rs.field(QStringLiteral("fName")).type, ColKind::Text);
  EXPECT_EQ(rs.field(QStringLiteral("fName")).definedSize, 40);
  EXPECT_EQ(rs.field(QStringLiteral("fAmount")).type, ColKind::Currency);

  rs.MoveNext();
  for (const char* f : {"fName", "fMemo", "fAmount", "fRate", "fOk", "fCount", "fPic"})
    EXPECT_TRUE(rs[QString::fromLatin1(f)].isNull()) << f;
  // A QDate was bound without a time, and it reads back as the start of that day.
  EXPECT_EQ(rs["fDate"].toDateTime(), QDate(2024, 3, 1).startOfDay());
  // A Null picture gives a null QByteArray, which is distinct from an empty one, so "no picture"
  // and "zero bytes" can be told apart.
  EXPECT_TRUE(rs.bytes(QStringLiteral("fPic")).isNull());
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
}

// Bound text is stored as QString::toUtf8 writes it, at every width of UTF-8 and for
// surrogates paired and lone; an empty text stays text, not Null.
TEST_P(RoundTrip, BoundTextIsStoredAsItsUtf8) {
  db::ensureTable(conn(), roundTable());
  // Unpaired surrogates cannot be written in an ordinary string literal, so the code units are
  // listed one by one. The closing 0 matters because fromUtf16 is called without a length.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  const char16_t highAtEnd[] = {u'x', 0xD83D, 0};
  // The characters sit at the borders of UTF-8 widths: 0x7F is the last of one byte, 0x80 and
  // 0x7FF the first and last of two, 0x800 and 0xFFFF of three, and the emoji takes four.
  const std::vector<QString> texts = {QString(""), QStringLiteral("ascii ~\x7f"), QString(QChar(0x7F)) + QChar(0x80) + QChar(0x7FF),
                                      QString(QChar(0x800)) + QStringLiteral("中文") + QChar(0xFFFD) + QChar(0xFFFF),
                                      QStringLiteral("😀 a𠀀b"), QString::fromUtf16(lone), QString::fromUtf16(highAtEnd)};
  for (const QString& t : texts) {
    conn().execute(QStringLiteral("DELETE FROM tRound"));
    conn().execute(QStringLiteral("INSERT INTO tRound (fMemo) VALUES (?)"), {t});
    db::Recordset rs = conn().open(QStringLiteral("SELECT fMemo FROM tRound"));
    ASSERT_FALSE(rs[0].isNull()) << t.toStdString();
    // Both sides are compared as UTF-8 because encoding replaces a lone surrogate. The text read
    // back then differs from t as a QString although it was stored correctly.
    EXPECT_EQ(rs[0].toString().toUtf8(), t.toUtf8()) << t.toStdString();
  }
}

// A bound date is stored as the text paramUtf8 gives it, whichever way the engine binds it;
// a date that is none is refused.
TEST_P(RoundTrip, BoundDatesAreStoredAsTheirIsoText) {
  db::ensureTable(conn(), roundTable());
  // Midnight is stored as a date alone, while one second later needs the time as well. Years 1 and
  // 9999 are still within the range of isoUtf8; 10000 and -1 lie outside it, where it returns 0,
  // and must still be stored as paramUtf8 writes them.
  const std::vector<QDateTime> dates = {
      QDate(2024, 1, 5).startOfDay(), QDateTime(QDate(2024, 1, 5), QTime(0, 0, 1)), QDateTime(QDate(1899, 12, 30), QTime(8, 30, 5)),
      QDateTime(QDate(1, 1, 1), QTime(12, 0)), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), QDate(10000, 1, 1).startOfDay(),
      QDate(-1, 3, 4).startOfDay()};
  for (const QDateTime& d : dates) {
    conn().execute(QStringLiteral("DELETE FROM tRound"));
    // Beside a text, as an import binds them, and alone.
    conn().execute(QStringLiteral("INSERT INTO tRound (fName, fMemo) VALUES (?, ?)"), {QStringLiteral("名"), d});
    conn().execute(QStringLiteral("INSERT INTO tRound (fMemo) VALUES (?)"), {d});
    bool isNull = true;
    const QByteArray want = db::values::paramUtf8(d, &isNull);
    ASSERT_FALSE(isNull);
    // The dates went into fMemo and not fDate because a memo column gives its text back
    // unconverted, so the comparison sees exactly what was stored.
    db::Recordset rs = conn().open(QStringLiteral("SELECT fName, fMemo FROM tRound ORDER BY fName"));
    ASSERT_EQ(rs.RecordCount(), 2);
    for (; !rs.EOF_(); rs.MoveNext()) EXPECT_EQ(rs[1].toString().toUtf8(), want) << d.toString(Qt::ISODate).toStdString();
  }
  EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO tRound (fMemo) VALUES (?)"), {QDateTime()}), db::Error);
}

TEST_P(RoundTrip, NullBytesBindAsNullAsRecordsetsWriteThem) {
  db::ensureTable(conn(), roundTable());
  struct Case { QByteArray bytes; int nulls; };
  // Only a null QByteArray becomes NULL. An empty one is a value of length zero, and a single zero
  // byte is ordinary data.
  const std::vector<Case> cases = {{QByteArray(), 1}, {QByteArray(""), 0}, {QByteArray("\0", 1), 0}};
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM tRound"));
    conn().execute(QStringLiteral("INSERT INTO tRound (fPic) VALUES (?)"), {c.bytes});
    EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tRound"), QStringLiteral("fPic IS NULL")), c.nulls)
        << c.bytes.size();
  }
}

TEST_P(RoundTrip, DateColumnsReadIsoTextAsDatesAndKeepAnythingElse) {
  db::ensureTable(conn(), roundTable());
  struct Case { const char* stored; QDateTime date; };
  // An empty date marks text that must come back as the string it was. "2024-02-30" has the right
  // shape but names no day, and "-001-01-01" has the ten characters of a plain date but starts
  // with a sign, so checking length and dashes is not enough.
  const std::vector<Case> cases = {
      {"2024-01-05", QDate(2024, 1, 5).startOfDay()},
      {"2024-01-05 10:20:30", QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30))},
      {"2024-01-05T10:20", QDateTime(QDate(2024, 1, 5), QTime(10, 20))},
      {"2024-02-30", {}},
      {"-001-01-01", {}},
      {"2024-01-05 25:00:00", {}},
      {"2024/01/05", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM tRound"));
    conn().execute(QStringLiteral("INSERT INTO tRound (fDate) VALUES (?)"), {c.stored});
    db::Recordset rs = conn().open(QStringLiteral("SELECT fDate FROM tRound"));
    if (c.date.isValid()) {
      EXPECT_EQ(rs[0].type(), VarType::Date) << c.stored;
      EXPECT_EQ(rs[0].toDateTime(), c.date) << c.stored;
    } else {
      EXPECT_EQ(rs[0].type(), VarType::String) << c.stored;
      EXPECT_EQ(rs[0].toString(), QString::fromUtf8(c.stored)) << c.stored;
    }
  }
}

TEST_P(RoundTrip, DatesKeepTheirFieldsWhereTheLocalClockSkipsThem) {
  // Shanghai's clocks skipped midnight of 1940-06-01 and 02:00-03:00 of 1986-05-04.
  LocalZone zone("Asia/Shanghai");
  db::ensureTable(conn(), roundTable());
  // A local date-time cannot stand for these clock times, so a plain conversion would move them,
  // for instance from 02:30 to 03:30. Reading must keep the written fields, or saving an unchanged
  // record would alter its date.
  const QStringList stored = {QStringLiteral("1986-05-04 02:30:00"), QStringLiteral("1940-06-01 05:00:00"),
                              QStringLiteral("1940-06-01")};
  for (const QString& s : stored) conn().execute(QStringLiteral("INSERT INTO tRound (fDate) VALUES (?)"), {s});

  db::Recordset rs = conn().open(QStringLiteral("SELECT fID, fDate FROM tRound ORDER BY fID"));
  for (const QString& s : stored) {
    EXPECT_EQ(rs["fDate"].type(), VarType::Date) << s.toStdString();
    EXPECT_EQ(rs["fDate"].toString(), s);
    // Written back, the value is the text it was read from.
    conn().execute(QStringLiteral("INSERT INTO tRound (fName, fDate) VALUES ('copy', ?)"), {rs["fDate"]});
    EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fDate FROM tRound WHERE fName = 'copy'")), s);
    // Removing the copy keeps the query above down to one row in the next round. rs was opened
    // before the first copy and holds just the three original rows.
    conn().execute(QStringLiteral("DELETE FROM tRound WHERE fName = 'copy'"));
    rs.MoveNext();
  }
  // The loop above left rs past its last row, and the next one starts without a MoveFirst, so
  // setting the sort has to put the cursor back on the first row. The bare date must come before
  // 05:00 on the same day, although that midnight was skipped.
  rs.setSort(QStringLiteral("fDate"));
  QStringList order;
  for (; !rs.EOF_(); rs.MoveNext()) order << rs["fDate"].toString();
  EXPECT_EQ(order, (QStringList{stored[2], stored[1], stored[0]}));
}

TEST_P(RoundTrip, NumbersBoundIntoTextColumnsReadAlikeOnBothEngines) {
  db::ensureTable(conn(), roundTable());
  struct Case { db::Param value; QString text; };
  // 2.675 has no exact binary form, so printing every digit would show a long tail; the shortest
  // text that reads back as the same number is expected. Raw 125000 is 12.5, without trailing
  // zeros.
  const std::vector<Case> cases = {
      {0.1, QStringLiteral("0.1")},
      {2.675, QStringLiteral("2.675")},
      {-1234.5, QStringLiteral("-1234.5")},
      {vb::Currency::fromRaw(125000), QStringLiteral("12.5")},
      {42, QStringLiteral("42")},
  };
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM tRound"));
    conn().execute(QStringLiteral("INSERT INTO tRound (fName) VALUES (?)"), {c.value});
    EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fName FROM tRound")), c.text);
  }
}

TEST_P(RoundTrip, DatesCompareWithIsoParametersAndNamesIgnoreCase) {
  db::ensureTable(conn(), roundTable());
  // The three dates surround the range tested next. January 31 lies below it, February 1 is its
  // included start and March 1 its excluded end, so exactly one row matches.
  for (const auto& [n, d] : {std::pair{"Alpha", QDate(2024, 1, 31)}, {"beta", QDate(2024, 2, 1)}, {"GAMMA", QDate(2024, 3, 1)}})
    conn().execute(QStringLiteral("INSERT INTO tRound (fName, fDate) VALUES (?, ?)"), {n, d});

  // One bound is a QDate and the other a string. They work alike because dates are compared as ISO
  // text, whose alphabetical order is the order of time.
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tRound"), QStringLiteral("fDate >= ? AND fDate < ?"),
                              {QDate(2024, 2, 1), QStringLiteral("2024-03-01")}), 1);
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fName FROM tRound WHERE ") +
                                        conn().dialect().equalsNoCase(QStringLiteral("fName")),
                            {QStringLiteral("gamma")}),
            QStringLiteral("GAMMA"));
  // Plain comparisons stay exact on both engines.
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tRound"), QStringLiteral("fName = ?"), {QStringLiteral("alpha")}), 0);
  // SQLite's LIKE ignores the case of ASCII letters unless told otherwise. Expecting 0 holds it to
  // PostgreSQL's exact matching, so a search that should ignore case has to use likeNoCase.
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tRound"), QStringLiteral("fName LIKE ?"), {QStringLiteral("a%")}), 0);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tRound"), conn().dialect().likeNoCase(QStringLiteral("fName")),
                              {QStringLiteral("a%")}), 1);
  // A ? inside quotes is text, not a parameter.
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tRound"), QStringLiteral("fName <> 'a?b' AND fName = ?"),
                              {QStringLiteral("beta")}), 1);
}

TEST_P(RoundTrip, TextOrderPutsNullFirstAscendingAndLastDescending) {
  db::ensureTable(conn(), roundTable());
  // By code point the three cities sort as 上海, 北京, 安徽, exactly the reverse of their pinyin order,
  // so a plain comparison cannot pass by chance.
  for (const vb::Variant& n : {vb::Variant(QStringLiteral("上海")), vb::Variant::null(), vb::Variant(QStringLiteral("北京")),
                               vb::Variant(QStringLiteral("安徽")), vb::Variant(QString())})
    conn().execute(QStringLiteral("INSERT INTO tRound (fName) VALUES (?)"), {n});
  const db::Dialect& d = conn().dialect();
  auto names = [&](const QString& select, const QString& order) {
    QStringList out;
    for (db::Recordset rs = conn().open(select + QStringLiteral(" FROM tRound ORDER BY ") + order); !rs.EOF_(); rs.MoveNext())
      out << (rs[0].isNull() ? QStringLiteral("<null>") : rs[0].toString());
    return out;
  };
  const QString all = QStringLiteral("SELECT fName, fID");
  const QStringList ascending{QStringLiteral("<null>"), QString(), QStringLiteral("安徽"), QStringLiteral("北京"), QStringLiteral("上海")};
  EXPECT_EQ(names(all, d.pinyin(QStringLiteral("fName")) + QStringLiteral(", fID")), ascending);
  // Descending is the full mirror image, Null included. By default PostgreSQL puts Null last when
  // ascending and SQLite puts it first, so the dialect has to settle its place.
  QStringList descending = ascending;
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(names(all, d.pinyin(QStringLiteral("fName"), true) + QStringLiteral(", fID")), descending);
  // In their own order too, and where SELECT DISTINCT allows no collation.
  const QString distinct = QStringLiteral("SELECT DISTINCT fName");
  // Only the Null and the empty text are compared, the first two of five here and the last two
  // below, because orderBy leaves the order of the names to the engine.
  EXPECT_EQ(names(distinct, d.orderBy(QStringLiteral("fName"))).mid(0, 2), ascending.mid(0, 2));
  EXPECT_EQ(names(distinct, d.orderBy(QStringLiteral("fName"), true)).mid(3), descending.mid(3));
}

TEST_P(RoundTrip, DialectDateArithmeticAgrees) {
  struct Case { QString expr; QString expected; };
  const db::Dialect& d = conn().dialect();
  // The leap day makes February 28 plus two days March 1. One day before March 1 at 10:00 is
  // February 29 without a time. January and February give 31 + 29 = 60 days, the late hour not
  // counting. Positions in instr start at 1, so "ca" is found at 3.
  const std::vector<Case> cases = {
      {d.addDays(QStringLiteral("'2024-02-28'"), QStringLiteral("2")), QStringLiteral("2024-03-01")},
      {d.addDays(QStringLiteral("'2024-03-01 10:00:00'"), QStringLiteral("-1")), QStringLiteral("2024-02-29")},
      {d.daysBetween(QStringLiteral("'2024-01-01'"), QStringLiteral("'2024-03-01 23:59:59'")), QStringLiteral("60")},
      {d.concat({QStringLiteral("'a'"), QStringLiteral("'中'")}), QStringLiteral("a中")},
      {d.instr(QStringLiteral("'abcabc'"), QStringLiteral("'ca'")), QStringLiteral("3")},
  };
  for (const Case& c : cases) EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT ") + c.expr), c.expected) << c.expr.toStdString();
  // This checks just that now() gives a complete date and time in the stored format; whether it
  // follows the right clock is tested separately.
  EXPECT_TRUE(QDateTime::fromString(db::getSqlValue(conn(), QStringLiteral("SELECT ") + d.now()),
                                    QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT ") + d.today()), QDate::currentDate().toString(Qt::ISODate));
}

TEST_P(RoundTrip, NowAndTodayFollowTheWorkstationsClock) {
  // Fourteen hours from the test server's zone, so that the server's own clock shows.
  LocalZone zone("Pacific/Kiritimati");
  // The connection is opened after the zone has changed, so anything it takes from the
  // workstation's clock on opening is already the new zone.
  std::shared_ptr<db::Connection> c = secondConnection(pg(), pg_.get(), dir_);
  ASSERT_TRUE(c && c->isOpen());
  const db::Dialect& d = c->dialect();
  const QDateTime now = QDateTime::fromString(db::getSqlValue(*c, QStringLiteral("SELECT ") + d.now()),
                                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Two minutes allow for a slow machine and are still far less than the hours by which a wrong
  // zone would be off.
  EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 120) << now.toString().toStdString();
  EXPECT_EQ(db::getSqlValue(*c, QStringLiteral("SELECT ") + d.today()), QDate::currentDate().toString(Qt::ISODate));
}

using Transactions = EngineTest;

TEST_P(Transactions, FailureHalfWayLeavesNothingBehind) {
  db::ensureTable(conn(), keyedTable());
  // The third insert repeats code "A" and throws before commit(). Leaving the lambda destroys tx,
  // and this is what rolls back the two rows that had succeeded.
  const auto save = [&] {
    db::Transaction tx = conn().begin();
    conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode, fName) VALUES (?, ?)"), {"A", "first"});
    conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode, fName) VALUES (?, ?)"), {"B", "second"});
    conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode, fName) VALUES (?, ?)"), {"A", "clash"});
    tx.commit();
  };
  EXPECT_THROW(save(), db::Error);
  // The level must be back at 0. Otherwise the next statements would run inside a transaction that
  // nobody commits.
  EXPECT_EQ(conn().transactionLevel(), 0);
  EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 0);

  // An inner level rolled back keeps the outer level's rows.
  {
    db::Transaction outer = conn().begin();
    conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES ('O')"));
    {
      // The inner transaction ends its scope without a commit, which undoes row "I" alone. Row "O"
      // belongs to the outer level and is kept by its commit.
      db::Transaction inner = conn().begin();
      conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES ('I')"));
    }
    outer.commit();
  }
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fCode FROM tKeyed")), QStringLiteral("O"));
  EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 1);
}

TEST_P(Transactions, ToleratedFailureKeepsTransactionUsable) {
  db::ensureTable(conn(), keyedTable());
  conn().BeginTrans();
  conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"A"});
  QString why;
  // PostgreSQL refuses further statements in a transaction once one has failed. executeTolerant
  // must therefore undo the failed statement by itself, so that row "A" and the transaction
  // survive.
  EXPECT_FALSE(conn().executeTolerant(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"A"}, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tMissing")), -1);
  // The probes have to clean up after themselves as well. This one throws and the count before it
  // answers -1, yet the insert that follows must still work in the same transaction.
  EXPECT_THROW(db::getMaxID(conn(), QStringLiteral("tKeyed"), QStringLiteral("fNoSuch")), db::Error);
  EXPECT_TRUE(conn().executeTolerant(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"B"}));
  conn().CommitTrans();
  EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 2);
}

TEST_P(Transactions, ReadOnlyRefusesWritesForItsLengthOnly) {
  db::ensureTable(conn(), keyedTable());
  conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"A"});
  const auto attempt = [&] {
    conn().readOnly([&] {
      EXPECT_TRUE(conn().isReadOnly());
      EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 1);
      // Tolerated, so that PostgreSQL's transaction stays usable for the next one.
      for (const char* sql : {"DELETE FROM tKeyed", "INSERT INTO tKeyed (fCode) VALUES ('B')",
                              "UPDATE tKeyed SET fName = 'x'", "DROP TABLE tKeyed"})
        EXPECT_FALSE(conn().executeTolerant(QString::fromUtf8(sql))) << sql;
      EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 1);
      // The plain execute comes last because it is not tolerated: on PostgreSQL its failure makes
      // the rest of this read-only transaction unusable, and the counts above would fail.
      EXPECT_THROW(conn().execute(QStringLiteral("DELETE FROM tKeyed")), db::Error);
    });
  };
  attempt();
  EXPECT_FALSE(conn().isReadOnly());
  EXPECT_EQ(conn().transactionLevel(), 0);
  conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"B"});

  // Inside a transaction: its own writes stay and it can write again afterwards.
  {
    db::Transaction tx = conn().begin();
    conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"C"});
    // The failed DELETE is not tolerated here, and still row "D" can be inserted afterwards.
    // readOnly must therefore undo its own part when it ends inside an outer transaction, without
    // touching row "C".
    conn().readOnly([&] {
      EXPECT_THROW(conn().execute(QStringLiteral("DELETE FROM tKeyed")), db::Error);
    });
    conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES (?)"), {"D"});
    tx.commit();
  }
  // "A" was there before, "B" was added between the two read-only spells, and "C" and "D" came
  // from the transaction, which makes four.
  EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 4);

  // A throw out of the work still ends the mode.
  EXPECT_THROW(conn().readOnly([&] { conn().open(QStringLiteral("SELECT nosuch FROM tKeyed")); }), db::Error);
  EXPECT_FALSE(conn().isReadOnly());
  conn().execute(QStringLiteral("DELETE FROM tKeyed"));
  EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), 0);
}

TEST_P(Transactions, CommitAfterUntoleratedFailureNeverClaimsSuccessFalsely) {
  db::ensureTable(conn(), keyedTable());
  conn().BeginTrans();
  conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode) VALUES ('A')"));
  EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO tNoSuchTable VALUES (1)")), db::Error);
  bool committed = true;
  try {
    conn().CommitTrans();
  } catch (const db::Error&) {
    committed = false;  // PostgreSQL aborted the transaction at the failed statement
  }
  // The engines differ here by nature. SQLite keeps the transaction open after a failed statement
  // and commits row "A". PostgreSQL answers COMMIT with a rollback and reports no error, so
  // CommitTrans has to notice this and throw.
  EXPECT_EQ(committed, !pg());
  // Even a commit that throws ends the transaction, so the caller need not roll back afterwards.
  EXPECT_EQ(conn().transactionLevel(), 0);
  EXPECT_EQ(countRows(conn(), QStringLiteral("tKeyed")), committed ? 1 : 0);
}

using Probes = EngineTest;

TEST_P(Probes, AnswerAsTheirCallersExpect) {
  db::ensureTable(conn(), roundTable());
  // With no row to look at the answer is 1. Otherwise it is the highest value itself and not the
  // next free number, as the 5 below shows.
  EXPECT_EQ(db::getMaxID(conn(), QStringLiteral("tRound"), QStringLiteral("fCount")), 1);  // no row
  conn().execute(QStringLiteral("INSERT INTO tRound (fName, fCount) VALUES ('a', 5)"));
  EXPECT_EQ(db::getMaxID(conn(), QStringLiteral("tRound"), QStringLiteral("fCount")), 5);
  conn().execute(QStringLiteral("INSERT INTO tRound (fName, fCount) VALUES ('b', NULL)"));
  // The one row that matches holds Null, so there is again no maximum and the answer is 1, as for
  // an empty table.
  EXPECT_EQ(db::getMaxID(conn(), QStringLiteral("tRound"), QStringLiteral("fCount"), QStringLiteral("fName = ?"), {"b"}), 1);
  EXPECT_THROW(db::getMaxID(conn(), QStringLiteral("tRound; DROP TABLE tRound"), QStringLiteral("fCount")), db::Error);

  struct Count { QString table, where; db::Params params; int expected; };
  // Table names match in any case. An unknown column, a missing table and a name that is not valid
  // all give -1 instead of an exception, so callers must not take a negative count for an empty
  // table.
  const std::vector<Count> counts = {
      {QStringLiteral("tRound"), {}, {}, 2},
      {QStringLiteral("TROUND"), QStringLiteral("fName = ?"), {"a"}, 1},
      {QStringLiteral("tRound"), QStringLiteral("fNoSuchColumn = 1"), {}, -1},
      {QStringLiteral("tNoSuchTable"), {}, {}, -1},
      {QStringLiteral("tRound x; --"), {}, {}, -1},
  };
  for (const Count& c : counts)
    EXPECT_EQ(db::getTableCount(conn(), c.table, c.where, c.params), c.expected) << c.table.toStdString();

  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fCount FROM tRound WHERE fName = ?"), {"a"}), QStringLiteral("5"));
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fCount FROM tRound WHERE fName = ?"), {"b"}), QString());
  // A Null value and a missing row both give an empty text. A caller who needs to tell them apart
  // has to count the rows.
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fCount FROM tRound WHERE fName = ?"), {"z"}), QString());
  // A statement that cannot run throws here, unlike in getTableCount, so an empty answer does not
  // hide a mistake in the SQL.
  EXPECT_THROW(db::getSqlValue(conn(), QStringLiteral("SELECT nothing FROM nowhere")), db::Error);
}

using Schema = EngineTest;

TEST_P(Schema, EnsureTableAddsWhatAnOlderAccountSetLacks) {
  db::TableDecl t{QStringLiteral("tCards"), {col("fID", ColKind::Long, 0, true)}, {QStringLiteral("fID")}, {}};
  db::ensureTable(conn(), t);
  // The row is inserted before the columns are added because a NOT NULL column can join a filled
  // table only with a default. The later check expects this row to have received 0 in fState.
  conn().execute(QStringLiteral("INSERT INTO tCards (fID) VALUES (1)"));

  t.columns.push_back(col("fName", ColKind::Text, 30));
  t.columns.push_back(col("fState", ColKind::Integer, 0, true, "0"));
  t.indexes.push_back({QStringLiteral("ixCardsName"), {QStringLiteral("fName")}, true});
  db::ensureTable(conn(), t);
  db::ensureTable(conn(), t);  // again: nothing to do

  const db::Dialect& d = conn().dialect();
  // Both names are given in a different case than declared. If the lookup were exact, ensureTable
  // could take an existing column for a missing one and try to add it again.
  EXPECT_TRUE(d.columnExists(conn(), QStringLiteral("tcards"), QStringLiteral("FNAME")));
  EXPECT_FALSE(d.columnExists(conn(), QStringLiteral("tCards"), QStringLiteral("fNope")));
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT fState FROM tCards WHERE fID = 1")), QStringLiteral("0"));
  conn().execute(QStringLiteral("INSERT INTO tCards (fID, fName) VALUES (2, 'x')"));
  // fID 3 is new, so the repeated fName is what fails. This shows that the unique index was
  // created on a table that already existed.
  EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO tCards (fID, fName) VALUES (3, 'x')")), db::Error);

  db::TableDecl bad{QStringLiteral("tBad"), {col("f Name", ColKind::Text, 10)}, {}, {}};
  EXPECT_THROW(db::ensureTable(conn(), bad), db::Error);
  // The name of the column is refused before anything is created, so a bad declaration leaves no
  // half-made table.
  EXPECT_FALSE(d.tableExists(conn(), QStringLiteral("tBad")));
}

TEST_P(Schema, QueriesSeeColumnsAddedSinceTheyFirstRan) {
  db::ensureTable(conn(), keyedTable());
  conn().execute(QStringLiteral("INSERT INTO tKeyed (fCode, fName) VALUES ('A', 'a')"));
  // The same text is run each time on purpose, since a statement or column list kept from an
  // earlier run would still describe the table without its new columns.
  const QString sql = QStringLiteral("SELECT * FROM tKeyed WHERE fCode = ?");
  EXPECT_EQ(conn().open(sql, {"A"}).fieldCount(), 2);

  // This connection adds a column, then another workstation adds one more.
  conn().execute(QStringLiteral("ALTER TABLE tKeyed ADD COLUMN fMore INTEGER"));
  EXPECT_EQ(conn().open(sql, {"A"}).fieldCount(), 3);
  std::shared_ptr<db::Connection> other = secondConnection(pg(), pg_.get(), dir_);
  ASSERT_TRUE(other && other->isOpen());
  // This change bypasses the first connection, which therefore cannot learn of it from its own
  // statements. It has to notice on the next open that what it remembers is out of date.
  other->execute(QStringLiteral("ALTER TABLE tKeyed ADD COLUMN fWhen DATETEXT"));
  other->execute(QStringLiteral("UPDATE tKeyed SET fWhen = '2024-05-06'"));

  db::Recordset rs = conn().open(sql, {"A"});
  ASSERT_EQ(rs.fieldCount(), 4);
  EXPECT_EQ(rs["fWhen"].type(), VarType::Date);
  // Writing through the recordset needs the new column's name and kind as well. The other
  // connection reads the result, so the value must really have reached the database.
  rs.setValue(QStringLiteral("fWhen"), QDate(2024, 7, 8));
  rs.Update();
  EXPECT_EQ(db::getSqlValue(*other, QStringLiteral("SELECT fWhen FROM tKeyed")), QStringLiteral("2024-07-08"));
}

TEST_P(Schema, SeedFileLoadsAndAutoNumbersContinueAfterIt) {
  db::ensureTable(conn(), roundTable());
  const QString path = dir_.filePath(QStringLiteral("tRound.tsv"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The byte order mark is a separate literal because the "f" of fID would otherwise be read as
  // one more hex digit of \xBF. The rows also cover CRLF line ends, escaped tab, newline and
  // backslash, and empty cells, which load as Null.
  f.write("\xEF\xBB\xBF" "fID\tfName\tfMemo\tfAmount\tfDate\tfOk\r\n"
          "1\t甲\ta\\tb\\nc\\\\d\t12.5\t2024-01-02\t1\r\n"
          "3\t\t\t\t\t0\r\n");
  f.close();
  EXPECT_EQ(db::loadSeedFile(conn(), QStringLiteral("tRound"), path), 2);

  // The seed rows carry their own numbers, 1 and 3. PostgreSQL does not advance a sequence for
  // numbers given explicitly, so the loader must do it; the new row is expected to get 4, and the
  // gap at 2 stays.
  conn().execute(QStringLiteral("INSERT INTO tRound (fName) VALUES ('next')"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID, fName, fMemo, fAmount, fDate, fOk FROM tRound ORDER BY fID"));
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs["fName"].toString(), QStringLiteral("甲"));
  EXPECT_EQ(rs["fMemo"].toString(), QStringLiteral("a\tb\nc\\d"));
  // The cell "12.5" becomes 12.5 times 10000, that is 125000 raw units.
  EXPECT_EQ(rs["fAmount"].toCurrency(), vb::Currency::fromRaw(125000));
  EXPECT_EQ(rs["fDate"].toDate(), QDate(2024, 1, 2));
  EXPECT_TRUE(rs["fOk"].toBool());
  rs.MoveNext();
  EXPECT_TRUE(rs["fName"].isNull());
  EXPECT_FALSE(rs["fOk"].toBool());
  rs.MoveLast();
  EXPECT_EQ(rs["fID"].toLong(), 4);

  // A malformed row names its line and loads nothing.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("fID\tfName\n10\tok\n11\tone\ttoo many\n");
  f.close();
  try {
    db::loadSeedFile(conn(), QStringLiteral("tRound"), path);
    ADD_FAILURE() << "malformed seed file accepted";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.detail().contains(QStringLiteral("line 3"))) << e.what();
  }
  // The count is still the three rows from the first part. Row 10 was taken back together with the
  // malformed row, so a corrected file can simply be loaded again.
  EXPECT_EQ(countRows(conn(), QStringLiteral("tRound")), 3);
}

// GoogleTest runs TEST_P cases only for suites that are instantiated with parameters, so a new
// suite in this file needs its own line here.
ZK_ON_BOTH_ENGINES(RoundTrip);
ZK_ON_BOTH_ENGINES(Transactions);
ZK_ON_BOTH_ENGINES(Probes);
ZK_ON_BOTH_ENGINES(Schema);

}  // namespace
