#include "res/StringTable.h"

#include <gtest/gtest.h>

namespace res_tests {
const res::StringTable& strings();
}

namespace {

using res::getResText;

TEST(StringTable, EmbeddedTableAnswersBothLanguages) {
  const res::StringTable& t = res_tests::strings();
  struct Row { int id; int language; QString text; };
  const Row rows[] = {
      {0, 0, "0"},   {0, 1, "1"},  // each block names its language
      {3, 0, "Zorvik软件"}, {3, 1, "Zorvik軟件"},
      {146, 0, "您无权进行"}, {146, 1, "您無權進行"},
      {200, 0, "A\tB\nC\\D"}, {200, 1, "data\\sample.mdb"},  // escapes; other backslashes stay
      {201, 0, ""},  {201, 1, "空"},  // an empty text, and a CR LF line end
  };
  for (const Row& r : rows)
    EXPECT_EQ(getResText(t, r.id, r.language), r.text) << r.id << "/" << r.language;
  EXPECT_EQ(t.text(10146), "您無權進行");
}

TEST(StringTable, MissingIdReachesTheCaller) {
  const res::StringTable& t = res_tests::strings();
  EXPECT_FALSE(t.contains(4));
  try {
    getResText(t, 4, 1);
    FAIL() << "no exception";
  } catch (const res::MissingText& e) {
    EXPECT_EQ(e.id(), 10004);
  }
  EXPECT_THROW(getResText(t, 3, 2), res::MissingText);
}

TEST(StringTable, MalformedTablesAreRefused) {
  const char* bad[] = {
      "1\tonly two\n",        "1\ta\tb\tc\n",  "x\ta\tb\n",
      "10000\ta\tb\n",        "-1\ta\tb\n",    "5\ta\tb\n5\tc\td\n",
  };
  for (const char* text : bad)
    EXPECT_THROW(res::StringTable::parse(text), res::BadTable) << text;
}

TEST(StringTable, LineNumberNamedInTheError) {
  try {
    res::StringTable::parse("# c\n1\ta\tb\n2\tbroken\n");
    FAIL() << "no exception";
  } catch (const res::BadTable& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
}

}  // namespace
