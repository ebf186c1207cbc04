#include "vb/Strings.h"
#include "vb/Errors.h"
#include "Printers.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace vb;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST(Strings, ByteLengthCountsDoubleByteCharactersTwice) {
  const QString zh = u8("中");
  struct Row { QString text; int bytes; };
  const Row rows[] = {
      {zh.repeated(20), 40}, {zh.repeated(21), 42}, {QString(41, u'a'), 41},
      {u8("abc中文"), 7},     {QString(), 0},       {u8("，。"), 4},
      // Outside the code page one "?" each; the euro sign is the single byte 0x80.
      {u8("😀"), 1},          {u8("한국"), 2},     {u8("€"), 1},
      {u8("a€中😀b"), 6},
  };
  for (const Row& r : rows) EXPECT_EQ(getByteLen(r.text), r.bytes) << r.text.toStdString();
}

// Every character of the basic plane counts as the code page writes it alone.
TEST(Strings, ByteLengthAgreesWithTheEncoderForEveryCharacter) {
  QStringEncoder enc("GB18030");
  int wrong = 0;
  for (char32_t c = 0; c <= 0xFFFF && wrong < 5; ++c) {
    const QString one = QChar(char16_t(c));
    const int expected = c < 0x80 || c == 0x20AC ? 1 : (QByteArray(enc.encode(one)).size() == 2 ? 2 : 1);
    if (getByteLen(one) != expected) {
      ++wrong;
      ADD_FAILURE() << "U+" << std::hex << unsigned(c) << ": " << getByteLen(one) << " bytes, expected " << expected;
    }
  }
}

TEST(Strings, LeftByteNeverSplitsACharacter) {
  struct Row { const char* text; int limit; const char* expected; };
  const Row rows[] = {
      {"中文abc", 3, "中"},  {"ab中文", 3, "ab"}, {"ab中文", 4, "ab中"}, {"abc", 10, "abc"},
      {"abc", 0, ""},        {"abc", -1, ""},     {"a😀", 1, "a"},       {"a😀b", 2, "a😀"},
      {"€中", 2, "€"},
  };
  for (const Row& r : rows) EXPECT_EQ(getLeftByte(u8(r.text), r.limit), u8(r.expected)) << r.text << " " << r.limit;
  const QString twentyOne = u8("中").repeated(21);
  EXPECT_EQ(getByteLen(getLeftByte(twentyOne, 41)), 40);
}

TEST(Strings, TrimCutsBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
}

TEST(Strings, LeftRightMidCountFromOne) {
  EXPECT_EQ(Left("abc", 2), "ab");
  EXPECT_EQ(Left("abc", 9), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 9), "abc");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abcdef", 4), "def");
  EXPECT_EQ(Mid("abc", 5), "");
  EXPECT_EQ(Mid("abc", 2, 0), "");
  EXPECT_THROW(Mid("abc", 0), InvalidProcedureCall);
  EXPECT_THROW(Left("abc", -1), InvalidProcedureCall);
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(String(3, u'*'), "***");
}

TEST(Strings, InStrFindsFromAStart) {
  EXPECT_EQ(InStr("abcabc", "c"), 3);
  EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
  EXPECT_EQ(InStr(1, "abc", ""), 1);
  EXPECT_EQ(InStr(5, "abc", "x"), 0);
  EXPECT_EQ(InStr(1, "abc", "B"), 0);
  EXPECT_EQ(InStr(1, "abc", "B", vbTextCompare), 2);
  EXPECT_EQ(InStrRev("abcabc", "c"), 6);
  EXPECT_EQ(InStrRev("abcabc", "c", 5), 3);
  EXPECT_EQ(InStrRev("abcabc", "bc", 2), 0);
  EXPECT_EQ(InStrRev("abc", "x"), 0);
  EXPECT_THROW(InStr(0, "abc", "a"), InvalidProcedureCall);
}

TEST(Strings, ReplaceAndSplitAsVB) {
  EXPECT_EQ(Replace("a.b.c", ".", "-"), "a-b-c");
  EXPECT_EQ(Replace("a.b.c", ".", "-", 3), "b-c");
  EXPECT_EQ(Replace("a.b.c", ".", "-", 1, 1), "a-b.c");
  EXPECT_EQ(Replace("aXbx", "x", "", 1, -1, vbTextCompare), "ab");
  EXPECT_EQ(Replace("it's", "'", "''"), "it''s");
  EXPECT_TRUE(Split("", ",").isEmpty());
  EXPECT_EQ(Split("a,,b", ","), (QStringList{"a", "", "b"}));
  EXPECT_EQ(StrComp("a", "B", vbTextCompare), -1);
  EXPECT_EQ(StrComp("a", "B"), 1);
}

}  // namespace
