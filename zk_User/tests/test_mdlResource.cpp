// The shared procedures: key and length filters, paths, the level lookup, the titles.
#include "UserTest.h"

#include "ui/Clipboard.h"
#include "grid/Sheet.h"
#include "ui/MsgBox.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/mdlResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace zk_User::test {
namespace {

// One key press against one box. selStart and selLen count QString characters, while max counts
// bytes, in which a Chinese character takes two. With selLen 0 the caret goes to the end of the
// text.
struct KeyCase {
  const char* name;
  const char* text;
  int selStart, selLen;
  const char* typed;  // "^V" pastes the clipboard, "\b" is Backspace
  const char* clipboard;
  int max;
  // numeric also applies the number filter, but max 0 switches that off too: the last case lets
  // "x" into a numeric box.
  bool numeric;
  bool accepted;
};

class KeyLen : public ::testing::TestWithParam<KeyCase> {};

// checkKeyLen takes the key by reference and refuses it by setting it to 0, so the test reads the
// verdict from key and checks separately that the box kept its text.
TEST_P(KeyLen, RefusesWhatWouldNotFit) {
  const KeyCase& c = GetParam();
  testing::UiDriver ui;
  state().Zorvik = getResText(1);
  QLineEdit box;
  box.setText(QString::fromUtf8(c.text));
  if (c.selLen > 0) {
    box.setSelection(c.selStart, c.selLen);
  } else {
    box.setCursorPosition(int(box.text().size()));
  }
  const QString typed = QString::fromUtf8(c.typed);
  // 22 is the control character that Ctrl+V produces. Other keys go through keyAsciiOf, which
  // turns the typed character into its key code.
  int16_t key = typed == u"^V" ? int16_t(22) : keyAsciiOf(typed);
  if (typed == u"^V") {
    ui::setClipboardText(QString::fromUtf8(c.clipboard));
    // An answer is queued just for a refused paste, the one refusal here that is expected to put
    // up a message box. It has to be queued before the call that shows the box.
    if (!c.accepted) ui.answer(ui::vbOK);
  }
  checkKeyLen(&box, key, int16_t(c.max), c.numeric);
  EXPECT_EQ(key != 0, c.accepted);
  if (typed == u"^V" && !c.accepted) {
    EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("文本太小，无法容纳剪贴板数据。")});
  }
  EXPECT_EQ(box.text(), QString::fromUtf8(c.text)) << "the filter never changes the text";
  resetState();
}

// The selected text is taken off before the new text is counted. "ab中文cd" is 8 bytes, less 4 for
// the selected "中文", so 6 pasted letters make exactly 10 and pass, while 7 make 11 and are
// refused. Likewise "中" after 11 letters would make 13 of 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLen,
    ::testing::Values(
        KeyCase{"ChineseRefusedWithOneByteLeft", "abcdefghijk", 0, 0, "中", "", 12, false, false},
        KeyCase{"LetterTakesTheLastByte", "abcdefghijk", 0, 0, "a", "", 12, false, true},
        KeyCase{"FullBoxRefusesALetter", "abc", 0, 0, "d", "", 3, false, false},
        KeyCase{"PasteReplacingSelectionFits", "ab中文cd", 2, 2, "^V", "abcdef", 10, false, true},
        KeyCase{"PasteOneByteTooLong", "ab中文cd", 2, 2, "^V", "abcdefg", 10, false, false},
        KeyCase{"PointAfterDigit", "1", 0, 0, ".", "", 10, true, true},
        KeyCase{"DigitAfterPoint", "1.", 0, 0, "5", "", 10, true, true},
        KeyCase{"LoneMinusRefused", "", 0, 0, "-", "", 10, true, false},
        KeyCase{"LetterRefusedWhenNumeric", "12", 0, 0, "x", "", 10, true, false},
        KeyCase{"BackspaceAlwaysPasses", "abc", 0, 0, "\b", "", 3, true, true},
        KeyCase{"NoLimitLetsEverythingThrough", "", 0, 0, "x", "", 0, true, true}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// The limit is in bytes and a two-byte character is not split. An empty field name cuts the text
// silently, while a given name also reports the cut.
TEST(LimitTextLength, CutsAtTheLastWholeCharacter) {
  testing::UiDriver ui;
  state().Zorvik = getResText(1);
  const QString text = QStringLiteral("中文ab");
  // 2 + 2 + 1 bytes: "中文a" uses up the limit of 5 and the "b" goes. With 6 in the next line the
  // text fits exactly and comes back whole, without a message although a name is given.
  EXPECT_EQ(limitTextLength(text, 5, QString()), QStringLiteral("中文a"));
  EXPECT_EQ(limitTextLength(text, 6, QStringLiteral("名称")), text);
  EXPECT_TRUE(ui.shown().empty());
  ui.answer(ui::vbOK);
  // "中" takes 2 of the 3 bytes and "文" would need 4, so the result is shorter than the limit. The
  // message quotes the limit, 3, and not the length reached.
  EXPECT_EQ(limitTextLength(text, 3, QStringLiteral("名称")), QStringLiteral("中"));
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, QStringLiteral("[名称]: 字符超出限定长度。3 !"));
  EXPECT_EQ(ui.shown()[0].style, ui::vbInformation);
  resetState();
}

// Both functions accept text without a separator. getPathDir cuts at the last slash of either kind
// and gives the whole text back when there is none, so a bare "acc.mdb" is its own directory.
TEST(Paths, DirAndNameWithoutExtension) {
  const std::pair<const char*, const char*> dirs[] = {{"D:\\data\\acc.mdb", "D:\\data"},
                                                      {"D:\\", "D:"},
                                                      {"\\acc.mdb", ""},
                                                      {"acc.mdb", "acc.mdb"},
                                                      {"/opt/zk/zkSet.mdb", "/opt/zk"}};
  for (const auto& [in, out] : dirs)
    EXPECT_EQ(getPathDir(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  // A dot counts as the start of an extension just in the last path part: the one in "data.bak"
  // must not cut "D:\\data.bak\\acc".
  const std::pair<const char*, const char*> names[] = {{"D:\\data\\acc.mdb", "D:\\data\\acc"},
                                                       {"D:\\data.bak\\acc", "D:\\data.bak\\acc"},
                                                       {"acc.mdb", "acc"},
                                                       {"acc.", "acc"},
                                                       {"", ""},
                                                       {"acc", "acc"}};
  for (const auto& [in, out] : names)
    EXPECT_EQ(getFileNoExt(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The caller's title is used while Zorvik holds the brand text, and an empty title then falls back
// to the brand. With another value in Zorvik, even an empty one, that value is shown and the
// caller's title is dropped.
TEST(Titles, TitledMsgBoxFollowsZorvik) {
  struct Case {
    const char* zorvik;
    const char* title;
    const char* shown;
  };
  const Case cases[] = {
      {"Zorvik软件", "", "Zorvik软件"},
      {"Zorvik软件", "窗口", "窗口"},
      {"", "窗口", ""},  // not set: differs from the brand
      {"别家软件", "窗口", "别家软件"},
  };
  for (const Case& c : cases) {
    // A new driver for each case starts with an empty message list, which the size check of 1
    // relies on.
    testing::UiDriver ui;
    state().Zorvik = QString::fromUtf8(c.zorvik);
    ui.answer(ui::vbOK);
    titledMsgBox(QStringLiteral("x"), ui::vbInformation, QString::fromUtf8(c.title));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, QString::fromUtf8(c.shown)) << c.zorvik << " / " << c.title;
  }
  resetState();
}

// The brand joins the notice without a blank. Another owner's name gets one, which is why an empty
// name leaves a notice that starts with a blank.
TEST(Titles, OwnerNoticeFollowsZorvik) {
  struct Case {
    const char* zorvik;
    const char* notice;
  };
  const Case cases[] = {
      {"Zorvik软件", "Zorvik软件版权所有"},
      {"星河商贸", "星河商贸 版权所有"},
      {"", " 版权所有"},  // not set: differs from the brand, as in the titles
  };
  for (const Case& c : cases) {
    state().Zorvik = QString::fromUtf8(c.zorvik);
    StatusPanels panels;
    panels.showUser(QStringLiteral("张三"), 0);
    EXPECT_EQ(panels.panelText(3), QString::fromUtf8(c.notice)) << c.zorvik;
  }
  resetState();
}

// "Abc" at index 0 is passed over for "abc" at 1. Empty text is looked up like other text: -1
// while no item is empty, then the index of the empty item.
TEST(Lists, GetListIndexMatchesWholeTextWithCase) {
  QComboBox box;
  box.addItems({QStringLiteral("Abc"), QStringLiteral("abc")});
  EXPECT_EQ(getListIndex(&box, QStringLiteral("abc")), 1);
  EXPECT_EQ(getListIndex(&box, QString()), -1);
  box.addItem(QString());
  EXPECT_EQ(getListIndex(&box, QString()), 2);
}

// Item i of a key list stands for sheet column i + 1, and the check box with the same index turns
// that key to descending.
TEST(Lists, SortByKeyListsUsesTheChosenColumnsAndOrders) {
  grid::Sheet sheet;
  sheet.setSize(3, 4);
  const char* rows[][3] = {{"b", "1", "x"}, {"a", "2", "y"}, {"b", "3", "z"}, {"a", "1", "w"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) sheet.setText(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
  QComboBox k1, k2, k3;
  QCheckBox d1, d2, d3;
  for (QComboBox* k : {&k1, &k2, &k3})
    k->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
  k1.setCurrentIndex(0);  // column 1 ascending
  k2.setCurrentIndex(1);  // then column 2 descending
  d2.setChecked(true);
  k3.setCurrentIndex(-1);  // nothing chosen: no third key
  QComboBox* const keys[3] = {&k1, &k2, &k3};
  QCheckBox* const orders[3] = {&d1, &d2, &d3};
  sortByKeyLists(sheet, keys, orders);
  QStringList third;
  for (int r = 1; r <= 4; ++r) third << sheet.text(3, r);
  // The "a" rows come first, with 2 before 1, giving y and w. The "b" rows follow with 3 before 1,
  // giving z and x.
  EXPECT_EQ(third, (QStringList{QStringLiteral("y"), QStringLiteral("w"), QStringLiteral("z"),
                                QStringLiteral("x")}));
}

// Language picks the text block behind the same number. It is shared state, so the test puts it
// back to 0 and uses that for the simplified counterpart.
TEST(Texts, TraditionalBlockAnswersLanguageOne) {
  state().Language = 1;
  EXPECT_EQ(getResText(2), QStringLiteral("用戶"));
  EXPECT_EQ(getResText(36), QStringLiteral("用戶登錄"));
  state().Language = 0;
  EXPECT_EQ(getResText(36), QStringLiteral("用户登录"));
}

class UserLevel : public UserTest {};

// getUserLevel returns the level as text and, as side effects, fills myPower and an empty ZgName
// in the shared state. myPower comes out 600 characters long whatever the row holds: "101" gains
// 597 zeros, NULL gives zeros throughout and 700 ones are cut.
TEST_F(UserLevel, LevelAndRightsOfAUser) {
  db::Connection& conn = useAccountSet();
  conn.execute(QStringLiteral("INSERT INTO employees (employCode, Employee, manager, userpower, LoginList) "
                              "VALUES ('001', '张三', 0, '101', 1), ('002', '李四', 5, NULL, 1), "
                              "('003', '王五', 2, ?, 1)"),
               {QString(700, u'1')});
  struct Case {
    const char* name;
    const char* level;
    QString power;
  };
  const Case cases[] = {
      {"无此人", "-1", QString(600, u'0')},    {"张三", "0", QStringLiteral("101") + QString(597, u'0')},
      {"李四", "0", QString(600, u'0')},  // a level above 2 counts as a user
      {"王五", "2", QString(600, u'1')},  // cut to 600
      {"系统负责人", "1", QString(600, u'1')},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since a value left by the case before would hide whether this call
    // fills it.
    state().ZgName.clear();
    EXPECT_EQ(getUserLevel(conn, QString::fromUtf8(c.name)), QString::fromUtf8(c.level)) << c.name;
    EXPECT_EQ(state().myPower, c.power) << c.name;
    EXPECT_EQ(state().ZgName, kOwner) << "an empty ZgName is filled";
  }
  state().ZgName = QStringLiteral("别人");
  getUserLevel(conn, QStringLiteral("张三"));
  EXPECT_EQ(state().ZgName, QStringLiteral("别人")) << "a ZgName already set stays";
}

}  // namespace
}  // namespace zk_User::test
