// The punch-file format and the card match as pure functions.
#include "zk_Kq_Ocx/mdlKqImportFormat.h"

#include "zk_Load/Csv.h"

#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the global namespace,
// where QString lives, and not in zk_Kq_Ocx::test.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zk_Kq_Ocx::test {
namespace {

// Read from the left, two adjacent TABs close one field and a lone TAB closes one as well. Three
// TABs after A are a pair and a single, so field 2 is empty and B is field 3. Without any TAB even
// field 1 is empty.
TEST(PunchFormat, CutTabFieldTakesTabsInPairs) {
  struct Case {
    const char* line;
    std::vector<const char*> fields;  // fields 1 to n, then one beyond
  };
  const Case cases[] = {
      {"A\t\tB", {"A", "B", ""}},
      {"A\t\t\tB", {"A", "", "B", ""}},
      {"A\t\t\t\tB", {"A", "", "B", ""}},
      {"A\t\t\t\t\tB", {"A", "", "", "B", ""}},
      {"A\tB\t", {"A", "B", "", ""}},
      {"AB", {"", "", ""}},
      {"\tB", {"", "B", ""}},
  };
  for (const Case& c : cases)
    for (size_t n = 0; n < c.fields.size(); ++n)
      EXPECT_EQ(cutTabField(QString::fromLatin1(c.line), int(n + 1)), QString::fromLatin1(c.fields[n]))
          << c.line << " field " << n + 1;
  // Fields count from 1; number 0 gives empty text, not the first field.
  EXPECT_EQ(cutTabField("A\tB", 0), "");
}

// The letters of the format say which characters are year, month and day. Parts the format lacks
// come from the month argument, so "07" under dd becomes 2003-05-07; with useMonth both year and
// month are taken from it. An item that is too short leaves parts empty, as in "2003--".
TEST(PunchFormat, ConvertPunchDate) {
  struct Case {
    const char* item;
    const char* format;
    bool useMonth;
    QDate month;
    const char* result;
  };
  const QDate may2003(2003, 5, 20), june2004(2004, 6, 1);
  const Case cases[] = {
      {"20030507", "yyyymmdd", false, may2003, "2003-05-07"},
      {"05/07/2003", "mm/dd/yyyy", false, may2003, "2003-05-07"},
      {"0507", "mmdd", false, may2003, "2003-05-07"},
      {"20030507", "yyyymmdd", true, june2004, "2004-06-07"},
      {"030507", "yymmdd", false, may2003, "2003-05-07"},
      {"07", "dd", false, may2003, "2003-05-07"},
      {"0507", "MMDD", true, june2004, "2004-06-07"},
      {"0507", "mmyy", true, june2004, "0507"},  // no day with the import month: as it is
      {"2003-5-7", "yyyy-mm-dd", false, may2003, "2003-5-7"},
      {"x", "[YYYY-MM-DD]", false, may2003, "x"},
      {"", "yyyymmdd", false, may2003, "--"},
      {"2003", "yyyymmdd", false, may2003, "2003--"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(convertPunchDate(QString::fromLatin1(c.item), QString::fromLatin1(c.format), c.useMonth, c.month),
              QString::fromLatin1(c.result))
        << c.item << " " << c.format;
}

// The conversion only cuts and joins, and a format of minutes alone returns the item as it is.
// Whether the result is a time at all is decided by punchTime.
TEST(PunchFormat, ConvertPunchTimeAndNormalForms) {
  struct Case {
    const char* item;
    const char* format;
    const char* result;
  };
  const Case cases[] = {
      {"0812", "hhmm", "08:12:00"}, {"081230", "hhmmss", "08:12:30"}, {"08", "hh", "08:00:00"},
      {"0812", "hhmmss", "08:12:00"}, {"8:12", "HH:MM:SS", "8:12"},   {"0812", "mm", "0812"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(convertPunchTime(QString::fromLatin1(c.item), QString::fromLatin1(c.format)), QString::fromLatin1(c.result));

  // punchTime pads the hour and adds missing seconds, but needs at least hours and minutes; a
  // refused text gives an empty string.
  EXPECT_EQ(punchTime("8:12"), "08:12:00");
  EXPECT_EQ(punchTime("08:12:30"), "08:12:30");
  // The last entry begins with a full-width zero, which does not count as a digit.
  for (const char* bad : {"24:00:00", "08:60", "", "::", "8", "08:12:00 OR 1=1", "０8:12"}) EXPECT_EQ(punchTime(bad), "") << bad;
  EXPECT_EQ(punchDate("2003-5-7"), QDate(2003, 5, 7));
  EXPECT_EQ(punchDate("03-05-07"), QDate(2003, 5, 7));
  for (const char* bad : {"--", "2003-02-30", "2003-05-07# OR 1=1 OR #", "2003/05/07", "12345-01-01"})
    EXPECT_FALSE(punchDate(bad).isValid()) << bad;
}

// Filling works to an exact length: short numbers get zeros on the left, long ones keep their last
// digits, so 12345678 at length 6 becomes 345678. The lengths 0 and 4 come out as 6, while 10
// stays.
TEST(PunchFormat, CardZeroFillAndLength) {
  EXPECT_EQ(fillCard("123", 6), "000123");
  EXPECT_EQ(fillCard("12345678", 6), "345678");
  EXPECT_EQ(fillCard("123", 10), "0000000123");
  EXPECT_EQ(fillCard("", 6), "000000");
  EXPECT_EQ(cardLengthOf(0), 6);
  EXPECT_EQ(cardLengthOf(4), 6);
  EXPECT_EQ(cardLengthOf(10), 10);
}

// A line end closes a line and does not open another, so a final CR LF adds no empty line, while a
// lone LF is one empty line and empty text has none.
TEST(PunchFormat, LinesEndAtCrCrLfOrLf) {
  EXPECT_EQ(punchLines("a\rb\r\nc\nd"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(punchLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
  EXPECT_EQ(punchLines(""), QStringList{});
  EXPECT_EQ(punchLines("\n"), QStringList{""});
}

PunchLayout layout(const char* dateFormat, const char* timeFormat) {
  PunchLayout l;
  // Each item holds its field name, the first and last character position, counted from 1 and
  // inclusive, and its TAB field number. The card may fill positions 15 to 24 but is brought to
  // cardLength, 7.
  l.items = {{"fDate", 1, 8, 1}, {"fTime1", 9, 12, 2}, {"fNum", 13, 14, 3}, {"fCode", 15, 24, 4}};
  l.dateFormat = QString::fromLatin1(dateFormat);
  l.timeFormat = QString::fromLatin1(timeFormat);
  l.importMonth = QDate(2003, 5, 1);
  l.cardLength = 7;
  return l;
}

QString describe(const std::vector<PunchLine>& lines) {
  QStringList out;
  for (const PunchLine& p : lines)
    out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(p.lineNo).arg(p.date, p.time, p.shift, p.card, p.fault);
  return out.join('\n');
}

TEST(PunchFormat, FixedAndTabFilesGiveTheSamePunches) {
  // GBK, CR line ends, a Chinese shift code counting one position.
  const QByteArray fixed = zk_Load::toGbk(QStringLiteral("200305070812010012345\r"
                                                         "200305071715010012345\r"
                                                         "2003050708\t2早班0000077\r"));
  const QByteArray tab = "20030507\t0812\t01\t12345\n"
                         "20030507\t\t1715\t\t01\t\t0012345\n"
                         "20030507\t08\t2\t\t\t0000077\n";
  // The fixed file stays fixed although its third line holds a TAB. In the tab file single and
  // doubled TABs lead to the same four fields.
  const std::vector<PunchLine> a = cutPunchFile(punchFileText(fixed), layout("yyyymmdd", "hhmm"));
  const std::vector<PunchLine> b = cutPunchFile(punchFileText(tab), layout("yyyymmdd", "hhmm"));
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(describe(a).section('\n', 0, 1), describe(b).section('\n', 0, 1));
  EXPECT_EQ(a[0].saveDate, "2003-05-07");
  EXPECT_EQ(a[0].saveTime, "08:12:00");
  EXPECT_EQ(a[0].card, "0012345");
  // A TAB in a later line of a fixed-position file is an ordinary character.
  EXPECT_EQ(a[2].time, "08:\t2:00");
  EXPECT_EQ(a[2].fault, "时间[08:\t2:00]无效");
  EXPECT_EQ(a[2].shift, "早班");
  EXPECT_EQ(a[2].card, "0000077");
  // The three TABs before the card are a pair and a single, so field 4 is empty and the card lands
  // in field 5. Field 2 is "08", which under hhmm leaves the minutes empty, hence 08::00.
  EXPECT_EQ(b[2].shift, "2");
  EXPECT_EQ(b[2].fault, "时间[08::00]无效");
}

TEST(PunchFormat, BadLinesGetAFaultAndTheirNumber) {
  const QString text = QStringLiteral("2003050708120112345\r\n"
                                      "\r\n"
                                      "2003023008120112345\r\n"
                                      "2003-05-07# OR 1=1 OR #0812\r\n"
                                      "20030507  12     1\r\n");
  const std::vector<PunchLine> lines = cutPunchFile(text, layout("yyyymmdd", "hhmm"));
  EXPECT_EQ(describe(lines).toStdString(), std::string("1|2003-05-07|08:12:00|01|0012345|\n"
                                            "2|--|::00||0000000|空行\n"
                                            "3|2003-02-30|08:12:00|01|0012345|日期[2003-02-30]无效\n"
                                            "4|2003--0-5-|07:# :00|OR|1 OR #0|日期[2003--0-5-]无效\n"
                                            "5|2003-05-07|  :12:00|  |000   1|时间[  :12:00]无效"));
  // With the date passed through, a date with its own text stays data and is refused.
  const std::vector<PunchLine> through =
      cutPunchFile(QStringLiteral("2003-05-07# OR 1=1 OR #\t0812\t\t1"), [] {
        // This format hands the item on unchanged, so the whole first TAB field reaches the date
        // check, not just its first ten characters.
        PunchLayout l = layout("yyyy-mm-dd", "hhmm");
        return l;
      }());
  ASSERT_EQ(through.size(), 1u);
  EXPECT_EQ(through[0].fault, "日期[2003-05-07# OR 1=1 OR #]无效");
}

TEST(CardMatch, DigitsByValueOthersByTextEmptyMatchesNobody) {
  // The holders 005 and 006 have the same number once leading zeros are dropped. So do 001 and
  // 011, but 011 has left, and the card therefore still belongs to 001 alone.
  const std::vector<CardHolder> holders = {
      {"001", "甲", "12345", ""},          {"002", "乙", "0000077", "1,9"}, {"003", "丙", "", ""},
      {"004", "丁", "A-1", ""},            {"005", "戊", "555", ""},        {"006", "己", "00555", ""},
      {"007", "庚", "99999999999999999999999", ""}, {"008", "辛", "0000888", ""},
      // Employees who have left: their card counts when nobody in service holds it.
      {"009", "壬", "4444", "", false},    {"010", "癸", "04444", "", false}, {"011", "子", "12345", "", false},
      {"012", "丑", "B-2", "2", false},
  };
  // The second argument lists lost cards, matched by value too: 888 is reported lost although 008
  // holds 0000888.
  const CardIndex index(holders, {"0000888"});
  struct Case {
    const char* card;
    bool registration;
    int clock;
    CardIndex::Result result;
    const char* code;
  };
  using R = CardIndex::Result;
  const Case cases[] = {
      {"0012345", false, 0, R::Found, "001"},
      {"12345", false, 0, R::Found, "001"},
      {"0000000", false, 0, R::NoCard, ""},
      {"", false, 0, R::NoCard, ""},
      {"A-1", false, 0, R::Found, "004"},
      {"a-1", false, 0, R::Unknown, ""},
      {"1' OR '1'='1", false, 0, R::Unknown, ""},
      {"0000555", false, 0, R::Shared, ""},
      {"0099999999999999999999999", false, 0, R::Found, "007"},
      {"888", false, 0, R::Lost, ""},
      {"0000077", true, 9, R::Found, "002"},
      {"0000077", true, 2, R::ClockRefused, ""},
      {"0012345", true, 0, R::Found, "001"},  // an empty list: any clock
      {"4444", false, 0, R::Found, "009"},    // the first of those who have left
      {"B-2", true, 2, R::Found, "012"},
      {"B-2", true, 1, R::ClockRefused, ""},
  };
  for (const Case& c : cases) {
    // A fresh holder for each case shows that match fills it only on Found; otherwise the code
    // stays empty.
    CardHolder h;
    EXPECT_EQ(index.match(QString::fromLatin1(c.card), c.registration, c.clock, &h), c.result) << c.card;
    EXPECT_EQ(h.code, QString::fromLatin1(c.code)) << c.card;
  }
  EXPECT_EQ(index.shared().value("555"), (QStringList{"005", "006"}));
  // The empty entry between the two commas counts as clock 0.
  EXPECT_TRUE(isClockAllowed("1,,9", 0));
  EXPECT_FALSE(isClockAllowed("1,9", 0));
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
