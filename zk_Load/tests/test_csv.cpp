// The comma-separated format: items as written, the quote-aware reader, values by kind.
#include "zk_Load/Csv.h"
#include "zk_Load/mdlImport.h"

#include "vb/Conv.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace zk_Load::test {
namespace {

TEST(Csv, ItemsAsWritten) {
  struct Case {
    vb::Variant value;
    const char* item;
  } cases[] = {
      {QStringLiteral("张三"), "\"张三\""},
      {QStringLiteral("a\"b"), "\"a\"\"b\""},
      {QString(), "\"\""},
      {vb::Variant::null(), "#NULL#"},
      {12, "12"},
      {-0.25, "-0.25"},
      {vb::Currency::fromRaw(12345000), "1234.5"},
      {true, "#TRUE#"},
      {false, "#FALSE#"},
      {QDate(2024, 5, 1), "#2024-05-01#"},
      {QDateTime(QDate(2024, 5, 1), QTime(13, 4, 5)), "#2024-05-01 13:04:05#"},
      {QDateTime(QDate(1899, 12, 30), QTime(7, 0)), "#07:00:00#"},
  };
  for (const Case& c : cases) EXPECT_EQ(csvItem(c.value), QString::fromUtf8(c.item));
  EXPECT_EQ(csvLine({QStringLiteral("\"名\""), QStringLiteral("1")}), QByteArray("\"\xc3\xfb\",1\r\n"));
}

TEST(Csv, ReaderKeepsQuotesCommasAndLineBreaks) {
  const QString text = QStringLiteral("\"姓名\",\"备注\"\r\n\"a\"\"b, c\",\"一\r\n二\"\r\n\r\n  x , #NULL#,\r\n");
  std::vector<CsvRecord> recs = readCsvText(text);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[1].line, 2);
  EXPECT_EQ(recs[1].items[0].text, QStringLiteral("a\"b, c"));
  EXPECT_EQ(recs[1].items[1].text, QStringLiteral("一\r\n二"));
  EXPECT_EQ(recs[2].line, 5);
  ASSERT_EQ(recs[2].items.size(), 3u);
  EXPECT_EQ(recs[2].items[0].text, QStringLiteral("x "));  // blanks before an item are passed, not after
  EXPECT_FALSE(recs[2].items[1].quoted);
  EXPECT_TRUE(csvValue(recs[2].items[1], db::ColKind::Text).isNull());
}

// Doubled quotes anywhere in a quoted item, line breaks of every kind inside it: the text
// as written and the line numbers of the records after it.
TEST(Csv, QuotedItemsReadWhole) {
  struct Case {
    const char* text;
    const char* first;
    int nextLine;
  } cases[] = {{"\"a\"\"\"\r\nx", "a\"", 2},        {"\"\"\"\"\r\nx", "\"", 2},
               {"\"x\"\"\"\"y\"\r\nx", "x\"\"y", 2}, {"\"a\r\"\"b\nc\"\r\nx", "a\r\"b\nc", 4},
               {"\"\r\n\r\"\nx", "\r\n\r", 4}};
  for (const Case& c : cases) {
    const std::vector<CsvRecord> recs = readCsvText(QString::fromUtf8(c.text));
    ASSERT_EQ(recs.size(), 2u) << c.text;
    EXPECT_EQ(recs[0].items[0].text, QString::fromUtf8(c.first)) << c.text;
    EXPECT_EQ(recs[1].line, c.nextLine) << c.text;
  }
  EXPECT_TRUE(readCsvText(QStringLiteral("\"\",1\r\n"))[0].items[0].text.isEmpty());
}

// A file that starts with the UTF-8 mark is UTF-8 and the mark is no part of its first
// item; any other file is GBK.
TEST(Csv, Utf8MarkChoosesUtf8) {
  const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + QStringLiteral("\"姓名\",单位 \r\n\"张三\",x\r\n").toUtf8();
  for (const std::vector<CsvItem>& head : {readCsv(utf8).front().items, readCsvHead(utf8)}) {
    ASSERT_EQ(head.size(), 2u);
    EXPECT_EQ(head[0].text, QStringLiteral("姓名"));
    EXPECT_TRUE(head[0].quoted);
    EXPECT_EQ(head[1].text, QStringLiteral("单位 "));
  }
  EXPECT_EQ(readCsv(utf8)[1].items[0].text, QStringLiteral("张三"));
  EXPECT_EQ(readCsvHead(toGbk(QStringLiteral("姓名,单位\r\n")))[0].text, QStringLiteral("姓名"));
}

// The header alone: a quoted line break keeps it going, a stray quote is reported on
// line 1 however long the file, blank lines give no header.
TEST(Csv, HeadIsTheFirstRecord) {
  const std::vector<CsvItem> head = readCsvHead(toGbk(QStringLiteral("\r\n\"姓\r\n名\",x\r\n1,\"2\r\n")));
  ASSERT_EQ(head.size(), 2u);
  EXPECT_EQ(head[0].text, QStringLiteral("姓\r\n名"));
  EXPECT_EQ(head[1].text, QStringLiteral("x"));
  QByteArray stray = toGbk(QStringLiteral("姓名,\"单位,电话\r\n"));
  for (int i = 0; i < 2000; ++i) stray += "a,b,c\r\n";
  try {
    readCsvHead(stray);
    ADD_FAILURE() << "a stray quote was taken";
  } catch (const CsvError& e) {
    EXPECT_EQ(e.line(), 1);
  }
  EXPECT_TRUE(readCsvHead(QByteArray("\r\n  \r\n")).empty());
}

TEST(Csv, BrokenLinesNameTheLine) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {{"\"a\",\"b\"\r\n\"c\r\n", 2}, {"\"a\"\r\n\"b\"x,1\r\n", 2}, {"1\r\n2\r\n3,\"4\r\n", 3}};
  for (const Case& c : cases) {
    try {
      readCsvText(QString::fromUtf8(c.text));
      ADD_FAILURE() << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text;
    }
  }
}

TEST(Csv, ValuesByKind) {
  auto item = [](const char* t, bool quoted = false) { return CsvItem{QString::fromUtf8(t), quoted}; };
  EXPECT_EQ(csvValue(item("12"), db::ColKind::Long), vb::Variant(12));
  EXPECT_EQ(csvValue(item("-0.25"), db::ColKind::Double), vb::Variant(-0.25));
  EXPECT_EQ(csvValue(item("1234.5"), db::ColKind::Currency), vb::Variant(vb::Currency::fromRaw(12345000)));
  EXPECT_EQ(csvValue(item("#TRUE#"), db::ColKind::Boolean), vb::Variant(true));
  EXPECT_EQ(csvValue(item("#2024-05-01 13:04:05#"), db::ColKind::Date),
            vb::Variant(QDateTime(QDate(2024, 5, 1), QTime(13, 4, 5))));
  EXPECT_EQ(csvValue(item("#2024-05-01#"), db::ColKind::Date).toDate(), QDate(2024, 5, 1));
  EXPECT_EQ(csvValue(item("#NULL#", true), db::ColKind::Text), vb::Variant(QStringLiteral("#NULL#")));
  EXPECT_THROW(csvValue(item("abc"), db::ColKind::Long), CsvError);
  EXPECT_THROW(csvValue(item("#2024-13-01#"), db::ColKind::Date), CsvError);
}

// A number beyond a double, or beyond what its column holds on either engine, becomes 0.
TEST(Csv, CardNumbersOutOfRangeBecomeZero) {
  struct Case {
    const char* field;
    db::ColKind kind;
    vb::Variant value;
  } cases[] = {
      {"1e309", db::ColKind::Double, 0.0},
      {"-1e309", db::ColKind::Currency, 0.0},
      {"1e16", db::ColKind::Currency, 0.0},
      {"#23e380#", db::ColKind::Long, 0},
      {"23e380", db::ColKind::Boolean, 0},
      {"23e380", db::ColKind::Byte, 0},
      {"3000000000", db::ColKind::Long, 0},
      {"70000", db::ColKind::Integer, 0},
      {"256", db::ColKind::Byte, 0},
      {"12.5", db::ColKind::Double, 12.5},
      {"-32768", db::ColKind::Integer, -32768},
      {"2147483647", db::ColKind::Long, 2147483647},
      {"255", db::ColKind::Byte, 255},
      {"-1", db::ColKind::Boolean, -1},
  };
  for (const Case& c : cases) {
    vb::Variant v;
    ASSERT_NO_THROW(v = cardCsvValue(QString::fromUtf8(c.field), false, c.kind, 0)) << c.field;
    EXPECT_EQ(v, c.value) << c.field;
  }
}

// Numbers read to the last bit as vb::Val reads them, in every form a file may hold; days
// read alike however often and in whatever order they come.
TEST(Csv, CardNumbersAndDaysReadAsValReadsThem) {
  const char* texts[] = {"0", "-0", "7", "007", "1.25", "-1.25", "0.1", "0.3", "2.675", "123456789012345",
                         "1234567890123456", "9007199254740993", "99999999999999.9", "0.000000000000001",
                         "1.", ".5", "-.5", "+5", "-", "1e3", " 12", "12 ", "1 2", "1,000", "1.2.3", "&H10", "12abc"};
  for (const char* t : texts) {
    const QString text = QString::fromLatin1(t);
    const double want = vb::Val(text);
    const vb::Variant got = importNumber(text, db::ColKind::Double);
    ASSERT_EQ(got.type(), vb::VarType::Double) << t;
    EXPECT_EQ(std::memcmp(&want, &std::get<double>(got.raw()), sizeof want), 0) << t << " " << got.toDouble() << " " << want;
    const double whole = std::trunc(want);
    EXPECT_EQ(importNumber(text, db::ColKind::Long), vb::Variant(qlonglong(std::fabs(whole) <= 2147483647.0 ? whole : 0))) << t;
  }
  const QDate first(2024, 1, 1);
  for (int round = 0; round < 2; ++round)
    for (const QDate& d : {first, first.addDays(512), first.addDays(1024), first.addDays(1)})
      EXPECT_EQ(cardCsvValue(QLatin1Char('#') + d.toString(Qt::ISODate) + QLatin1Char('#'), false, db::ColKind::Date, 0),
                vb::Variant(d))
          << d.toString(Qt::ISODate).toStdString();
}

TEST(Csv, GbkBytesRoundTrip) {
  const QString t = QStringLiteral("客户卡片 €");
  EXPECT_EQ(fromGbk(toGbk(t)), t);
  EXPECT_EQ(toGbk(QStringLiteral("张")).size(), 2);
}

}  // namespace
}  // namespace zk_Load::test
