// Text, box and query helpers of the personnel library.
#include "RsTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRsDateText.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"

#include <QComboBox>
#include <QLineEdit>

namespace zk_Rs_Ocx::test {
namespace {

// Checks the small helpers that turn what a user types into search patterns, shortened texts and
// allowed input, and those that read counts, codes, departments and company data from the
// database. The first tests compare texts or drive a combo and an edit box, with a UiDriver
// answering the message boxes. The RsEngines tests insert their own rows into tables built by the
// fixture and then query them. Many cases pin down the value that stands for "nothing found",
// which differs from helper to helper.
TEST(Helpers, LikePatterns) {
  // Spaces around the text go first, and blank text gives no pattern. A star at either end becomes
  // % and a # there becomes _. Only text without a wildcard of its own is wrapped in %: "ab" turns
  // into "%ab%", but "*ab" stays open on the left only. A typed % or _ counts as a wildcard too,
  // while a star in the middle does not, so "a*b" keeps its star and is wrapped.
  const std::pair<const char*, const char*> cases[] = {
      {"ab", "%ab%"},  {"*ab", "%ab"},   {"ab*", "ab%"},   {"#ab", "_ab"}, {"ab#", "ab_"}, {"*ab*", "%ab%"},
      {"ab%", "ab%"},  {"a*b", "%a*b%"}, {"  ab ", "%ab%"}, {"", ""},       {"   ", ""},    {"a_b", "a_b"},
      {"*", "%"},      {"#", "_"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(getLikePattern(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// A date written in a period or date cell must exist; free text around it, and a month or
// a year on its own, is the clerk's.
TEST(Helpers, MissingDatesInFreeText) {
  // The result is the first part that cannot be a date, as it was written, or empty. In
  // "1990.9-1994.13" the hyphen parts two months, and only "1994.13" is reported. Days follow the
  // calendar: February 29 is missing in 2025 but not in 2024. Digits without separators, as in
  // "20261301", are not taken for a date.
  const struct {
    const char* text;
    const char* missing;
  } cases[] = {
      {"2026-02-30", "2026-02-30"},        {"2026-13-01", "2026-13-01"},  {"2025-02-29", "2025-02-29"},
      {"2026-13", "2026-13"},              {"2026.0", "2026.0"},          {"1990.9-1994.13", "1994.13"},
      {"2026年2月30日", "2026年2月30日"},  {"1990/13/5 至今", "1990/13/5"},
      {"2024-02-29", ""},                  {"1990.9-1994.7", ""},         {"1990.09.01-1994.07.31", ""},
      {"1990年9月-1994年7月", ""},         {"2019年春", ""},              {"至今", ""},
      {"", ""},                            {"1998", ""},                  {"20261301", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(missingDateIn(QString::fromUtf8(c.text)), QString::fromUtf8(c.missing)) << c.text;
}

TEST(Helpers, TextHeadsTakeWholeParagraphs) {
  const QString abc = QStringLiteral("a\rb\rc\r");
  // With a limit of 1 the first paragraph is still taken whole, and the mark is added because
  // further paragraphs follow.
  EXPECT_EQ(getTextHead(abc, 1), QStringLiteral("a\r\n ..."));
  EXPECT_EQ(getTextHead(abc, 100), QStringLiteral("a\r\nb\r\nc\r\n"));
  // Text after the last carriage return is never taken, and no " ..." marks it.
  EXPECT_EQ(getTextHead(QStringLiteral("a\rb"), 100), QStringLiteral("a\r\n"));
  EXPECT_EQ(getTextHead(QStringLiteral("no return"), 100), QString());
  // Only the carriage return ends a paragraph, and it is written as a return and line feed. A line
  // feed already there counts as the first character of the next paragraph, hence the second \n.
  EXPECT_EQ(getTextHead(QStringLiteral("a\r\nb\r"), 100), QStringLiteral("a\r\n\nb\r\n"));
  EXPECT_EQ(getTextHead(QString(), 100), QString());
}

TEST(Helpers, ComboIndexAndCutting) {
  testing::ensureApplication();
  testing::UiDriver ui;
  QComboBox combo;
  combo.addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("甲")});
  // The text stands at 0 and 2, and the first place wins. Text that is not in the list gives -1.
  EXPECT_EQ(getComboIndex(combo, QStringLiteral("甲")), 0);
  EXPECT_EQ(getComboIndex(combo, QStringLiteral("乙")), 1);
  EXPECT_EQ(getComboIndex(combo, QString()), -1);

  // A Chinese character counts as two bytes and is never split: 中 takes 2 of 3, 文 would need 4, so
  // the third byte stays unused. An empty caption cuts without a word; a caption brings up one box
  // that names the field.
  EXPECT_EQ(getLeftByte(QStringLiteral("中文abc"), 3, QString()), QStringLiteral("中"));
  EXPECT_TRUE(ui.shown().empty());
  ui.answer(ui::vbOK);
  EXPECT_EQ(getLeftByte(QStringLiteral("中文abc"), 3, QStringLiteral("姓名")), QStringLiteral("中"));
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, QStringLiteral("姓名长度超出限定字符(3个),自动截取!"));
  // The text takes exactly 2+2+1+1 = 6 bytes, so it fits, and no second box appears.
  EXPECT_EQ(getLeftByte(QStringLiteral("中文ab"), 6, QStringLiteral("姓名")), QStringLiteral("中文ab"));
  EXPECT_EQ(ui.shown().size(), 1u);
}

// The key filter, typed and pasted: the box's text and selection before, what comes in,
// the text after.
TEST(Helpers, KeyFilterKeepsBytesAndNumbers) {
  testing::ensureApplication();
  testing::UiDriver ui;
  struct Case {
    const char* text;
    // Both count characters, as the edit box does, while the limit counts bytes.
    int selStart, selLen;
    const char* typed;
    // A limit of 0 turns the whole filter off, the number check included: "x" then goes into a
    // numeric box.
    int limit;
    bool numeric;
    testing::TextWay way;
    const char* after;
  };
  using W = testing::TextWay;
  // Input is taken whole or not at all. 中 after nine digits would make 11 bytes and is dropped;
  // after eight it makes 10 and fits. In numeric boxes a minus is accepted only in front of a
  // number that has none yet, so it must be typed last: into an empty box it does not go.
  const Case cases[] = {
      {"123456789", 9, 0, "a", 10, false, W::Keys, "123456789a"},
      {"123456789", 9, 0, "中", 10, false, W::Keys, "123456789"},
      {"12345678", 8, 0, "中", 10, false, W::Keys, "12345678中"},
      {"12345678", 8, 0, "a", 10, false, W::Keys, "12345678a"},
      {"1234567890", 3, 2, "a", 10, false, W::Keys, "123a67890"},
      // A selected Chinese character frees its two bytes.
      {"12345678中", 8, 1, "文", 10, false, W::Keys, "12345678文"},
      {"12345678", 8, 0, "abcde", 10, false, W::KeyPaste, "12345678"},
      {"12345678", 8, 0, "abcde", 10, false, W::MenuPaste, "12345678"},
      {"12345", 5, 0, "abcde", 10, false, W::KeyPaste, "12345abcde"},
      {"12", 0, 0, "-", 5, true, W::Keys, "-12"},
      {"", 0, 0, "-", 5, true, W::Keys, ""},
      {"12", 1, 0, "-", 5, true, W::Keys, "12"},
      {"-12", 0, 0, "-", 5, true, W::Keys, "-12"},
      {"12", 2, 0, "e", 5, true, W::Keys, "12"},
      {"12", 2, 0, ",", 5, true, W::Keys, "12"},
      {"12.", 3, 0, "5", 5, true, W::Keys, "12.5"},
      {"12.5", 4, 0, ".", 6, true, W::Keys, "12.5"},
      {"12", 2, 0, "x", 0, true, W::Keys, "12x"},
      {"12", 2, 0, "3.5", 6, true, W::KeyPaste, "123.5"},
      {"12", 2, 0, "3a", 6, true, W::KeyPaste, "12"},
  };
  for (const Case& k : cases) {
    QLineEdit box;
    box.setText(QString::fromUtf8(k.text));
    checkKeyLen(&box, k.limit, k.numeric);
    box.setSelection(k.selStart, k.selLen);
    // Without a selection, selStart is the caret position, which decides the minus cases: at 0 it
    // is accepted, at 1 refused.
    if (k.selLen == 0) box.setCursorPosition(k.selStart);
    // Works out beforehand whether a box will come up, since its answer must be queued before the
    // paste. Keys that do not fit are dropped silently. Pasting five letters after eight digits
    // gives 13 against a limit of 10 and is reported; after five digits it gives exactly 10 and
    // goes in.
    const bool tooLong = k.way != W::Keys && k.limit > 0 &&
                         vb::getByteLen(box.text()) - k.selLen + vb::getByteLen(QString::fromUtf8(k.typed)) > k.limit;
    if (tooLong) ui.answer(ui::vbOK);
    testing::putText(&box, k.way, QString::fromUtf8(k.typed));
    EXPECT_EQ(box.text(), QString::fromUtf8(k.after))
        << k.text << " + " << k.typed << " by " << testing::wayName(k.way);
  }
  // Only the pastes that did not fit said so, with text 144.
  int told = 0;
  for (const auto& s : ui.shown()) told += s.text == QStringLiteral("文本太小,无法容纳剪贴板数据.");
  EXPECT_EQ(told, 2);
}

class RsEngines : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    makeTables(conn());
  }
  // The department is a Variant so that a test can store NULL as well as empty or blank text.
  void employee(const char* code, const char* name, const vb::Variant& dept) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES (?, ?, ?, 1)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), dept});
  }
};

TEST_P(RsEngines, CountsAndHighestCodes) {
  db::Connection& c = conn();
  EXPECT_EQ(getTableCount(c, QStringLiteral("tRs_Bm"), QStringLiteral("1=2")), 0);
  // A failed query gives -1 and a query without hits 0. With the filter 1=2, which no row meets,
  // the call thus tells whether a table or a column exists.
  EXPECT_EQ(getTableCount(c, QStringLiteral("tNoSuchTable"), QStringLiteral("1=2")), -1);
  EXPECT_EQ(getTableCount(c, QStringLiteral("tRs_Bm"), QStringLiteral("fNoSuchColumn='' and 1=2")), -1);
  EXPECT_EQ(getMaxCode(c, QStringLiteral("tRs_Bm"), QStringLiteral("fLimited")), QString());
  int n = 0;
  // The highest value comes neither first nor last, and 9 would beat 12 if the values were
  // compared as text.
  for (int v : {7, 12, 9})
    c.execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fLimited) VALUES (?, ?, ?)"),
              {QString::number(++n), QStringLiteral("部门%1").arg(n), v});
  EXPECT_EQ(getMaxCode(c, QStringLiteral("tRs_Bm"), QStringLiteral("fLimited")), QStringLiteral("12"));
  // This helper takes a clause with its WHERE, while getTableCount takes the bare condition.
  EXPECT_EQ(getMaxCode(c, QStringLiteral("tRs_Bm"), QStringLiteral("fLimited"), QStringLiteral("WHERE fLimited < 10")),
            QStringLiteral("9"));
  EXPECT_EQ(getTableCount(c, QStringLiteral("tRs_Bm"), QString()), 3);
  EXPECT_EQ(getTableCount(c, QStringLiteral("tRs_Bm"), QStringLiteral("fLimited > 8")), 2);
}

TEST_P(RsEngines, UserDepartmentNeverWidensOnMissingData) {
  // Code 002 goes in before 001, so taking the first row inserted would give 0102 instead of 0301.
  employee("002", "王明", QStringLiteral("0102"));
  employee("001", "王明", QStringLiteral("0301"));  // the same name, earlier by code
  employee("003", "李红", QStringLiteral("0102"));
  employee("004", "无部门", QString());
  employee("005", "空部门", vb::Variant::null());
  employee("006", "空白部门", QStringLiteral("  "));
  // The last name differs from a stored one only by a trailing space and must not match, although
  // some SQL comparisons ignore such spaces.
  const std::pair<const char*, const char*> cases[] = {
      {"李红", "0102"},         {"王明", "0301"},        {"无部门", "false-false"},
      {"空部门", "false-false"}, {"空白部门", "false-false"}, {"外人", "false-false"},
      {"", "false-false"},      {"李红 ", "false-false"},
  };
  for (const auto& [name, dept] : cases)
    EXPECT_EQ(getUserDept(conn(), QString::fromUtf8(name)), QString::fromUtf8(dept)) << name;
}

TEST_P(RsEngines, CompanyFieldsInBothLanguages) {
  EXPECT_TRUE(companyFields(conn(), 0).isEmpty());
  conn().execute(QStringLiteral("INSERT INTO myCompany (CompCode, CompName, FullName, compadd, Province, cityname, "
                                "Telphone, fax, PostCode, http, E_Mail, CompTax, CompAcnt) "
                                "VALUES ('C1', '某公司', '   ', '中山路1号', '广东', ?, '020-1', '020-2', '510000', "
                                "'www.x.cn', 'a@x.cn', 'T9', 'A8')"),
                 {vb::Variant::null()});
  const QStringList zh = companyFields(conn(), 0);
  // The list alternates label and value. FullName holds only spaces, so CompName takes its place,
  // and the NULL city drops out of the joined address without spoiling it: 广东 is followed directly
  // by 中山路1号.
  EXPECT_EQ(zh, (QStringList{"公司编号", "C1", "公司单位", "某公司", "公司地址", "中山路1号", "公司省市地址",
                             "广东中山路1号", "公司电话", "020-1", "公司传真", "020-2", "公司邮编", "510000",
                             "公司网址", "www.x.cn", "公司电邮", "a@x.cn", "公司税号", "T9", "公司帐号", "A8"}));
  conn().execute(QStringLiteral("UPDATE myCompany SET FullName = ' 某某有限公司'"));
  // The second argument picks the language of the labels; 1 gives traditional characters. The size
  // is asserted first because the indexes below rely on the 11 pairs. A full name that is not
  // blank is used as stored, its leading space included.
  const QStringList tw = companyFields(conn(), 1);
  ASSERT_EQ(tw.size(), 22);
  EXPECT_EQ(tw[0], QStringLiteral("公司編號"));
  EXPECT_EQ(tw[2], QStringLiteral("公司單位"));
  EXPECT_EQ(tw[3], QStringLiteral(" 某某有限公司"));
}

ZK_ON_BOTH_ENGINES(RsEngines);

}  // namespace
}  // namespace zk_Rs_Ocx::test
