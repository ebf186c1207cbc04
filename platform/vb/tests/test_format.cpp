#include "vb/Format.h"
#include "vb/Conv.h"
#include "Printers.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

struct Row { Variant value; const char* pattern; const char* expected; };

void check(const std::vector<Row>& rows) {
  for (const Row& r : rows)
    EXPECT_EQ(Format(r.value, QString::fromUtf8(r.pattern)), QString::fromUtf8(r.expected))
        << r.value.toString().toStdString() << " with \"" << r.pattern << "\"";
}

TEST(Format, NumberPatterns) {
  check({
      {1234.5, "0.00", "1234.50"},
      {1234.5, "###,###,###.##", "1,234.5"},
      {1234.5, "0", "1235"},
      {1234.5, "#,##0.00", "1,234.50"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {1234567, "#,##0", "1,234,567"},
      {1234, "###,###,###.##", "1,234."},      // VB keeps the point when "#" decimals are all dropped
      {0.5, "#.##", ".5"},
      {0, "###,###,###", ""},                  // a zero quantity shows as an empty cell
      {1234.56, "###,###,###", "1,235"},
      {0.5, "###,###,###.00", ".50"},
      {0.5, "#,##0.00", "0.50"},
      {1234.5, "###0.0000", "1234.5000"},
      {12.5, "0.00元", "12.50元"},
      {5, "000", "005"},
      {0, "0.0000", "0.0000"},
      {0.256, "0.00%", "25.60%"},
      {1234567, "0,", "1235"},
      {1234.5, "0.00E+00", "1.23E+03"},
      {0.000123, "0.0E-00", "1.2E-04"},
      {9.995, "0.00E+00", "1.00E+01"},
      {12345, "0.0", "12345.0"},
      {"12.5", "0.00", "12.50"},
      {"1,234.5", "#,##0.00", "1,234.50"},
      {"abc", "0.00", "abc"},
      {Variant(), "0.00", "0.00"},
      {true, "0", "-1"},
  });
}

TEST(Format, RoundsHalvesAwayFromZero) {
  check({
      {2.675, "0.00", "2.68"},   // 2.67499999... as a double; VB works to 15 digits
      {0.125, "0.00", "0.13"},
      {-2.5, "0", "-3"},
      {2.5, "0", "3"},
      {1.005, "0.00", "1.01"},
      {Currency::fromRaw(12345650), "0.00", "1234.57"},
      {Currency::fromRaw(-50), "0.00", "-0.01"},
      {99.995, "#,##0.00", "100.00"},
      {999999.5, "#,##0", "1,000,000"},
  });
}

TEST(Format, NegativeNumbersAndSections) {
  check({
      {-1234.5, "#,##0.00", "-1,234.50"},
      {-0.001, "0.00", "0.00"},                    // no minus sign on a shown zero
      {-5, "0.00;(0.00)", "(5.00)"},
      {5, "0.00;(0.00)", "5.00"},
      {0, "0.00;(0.00);\"零\"", "零"},
      {-5, "0.00;;\"零\"", "-5.00"},
      {Variant::null(), "0.00;;;\"无\"", "无"},
      {Variant::null(), "0.00", ""},
      {-12.5, "\\$0.00", "-$12.50"},
  });
}

TEST(Format, DatePatterns) {
  const QDateTime d(QDate(2024, 1, 5), QTime(9, 7, 3));
  const QDateTime evening(QDate(2024, 1, 5), QTime(21, 7, 3));
  check({
      {d, "yyyy-mm-dd", "2024-01-05"},
      {d, "YYYY-MM-DD", "2024-01-05"},
      {d, "hh:mm", "09:07"},
      {d, "hh:mm:ss", "09:07:03"},
      {d, "h:mm", "9:07"},
      {d, "yyyymm", "202401"},
      {d, "YYYYMMDD", "20240105"},
      {d, "YYMMDD", "240105"},
      {d, "yyyy-mm", "2024-01"},
      {d, "yyyy年mm月", "2024年01月"},
      {d, "yyyy年mm月dd日", "2024年01月05日"},
      {d, "yyyy年m月d日", "2024年1月5日"},
      {d, "mm/dd/yyyy", "01/05/2024"},
      {d, "yyyy-mm-dd hh-mm", "2024-01-05 09-07"},
      {d, "yyyy-mm-dd hh:mm", "2024-01-05 09:07"},
      {d, "hh时mm分ss秒", "09时07分03秒"},
      {d, "hh-mm-ss", "09-07-03"},
      {d, "dddd", "星期五"},
      {d, "q", "1"},
      {d, "y", "5"},
      {d, "\"Day\" d", "Day 5"},
      {evening, "hh:nn AM/PM", "09:07 PM"},
      {evening, "h:nn a/p", "9:07 p"},
      {evening, "hh:nn AMPM", "09:07 下午"},
      {45296, "yyyy-mm-dd", "2024-01-05"},
      {"2024-1-5", "yyyy年mm月dd日", "2024年01月05日"},
      {"not a date", "yyyy-mm-dd", "not a date"},
      {Variant(), "yyyy-mm-dd", "1899-12-30"},
  });
}

TEST(Format, NamedFormats) {
  const QDateTime d(QDate(1998, 1, 31), QTime(13, 5, 9));
  check({
      {QDate(1998, 1, 31), "Short Date", "1998-01-31"},
      {d, "short date", "1998-01-31"},
      {d, "Long Date", "1998年1月31日"},
      {d, "Long Time", "13:05:09"},
      {d, "Short Time", "13:05"},
      {d, "General Date", "1998-01-31 13:05:09"},
      {QDate(1998, 1, 31), "General Date", "1998-01-31"},
      {1234.5, "General Number", "1234.5"},
      {1234.5, "Standard", "1,234.50"},
      {1234.5, "Fixed", "1234.50"},
      {0.5, "Percent", "50.00%"},
      {-1234.5, "Currency", "¥-1,234.50"},
      {1234.5, "Scientific", "1.23E+03"},
      {0, "Yes/No", "No"},
      {-1, "True/False", "True"},
      {"x", "On/Off", "x"},
  });
  // The start-up check reads the short date back as a date of ten characters.
  const QString shortDate = Format(QDate(1998, 1, 31), "short date");
  EXPECT_TRUE(IsDate(shortDate));
  EXPECT_EQ(shortDate.size(), 10);
}

TEST(Format, TextPatternsAndEmptyPattern) {
  check({
      {"abc", ">", "ABC"},
      {"ABC", "<", "abc"},
      {"abc", "@@@@@", "  abc"},
      {"abc", "!@@@@@", "abc  "},
      {0.1 + 0.2, "", "0.3"},
      {true, "", "True"},
      {Variant::null(), "", ""},
  });
}

}  // namespace
