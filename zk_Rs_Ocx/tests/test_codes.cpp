// Code-table fillers and lookups, the current employee and the staff picker, on both
// engines; the code-table control's picks on the template account set.
#include "RsSetTest.h"

#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"
#include "zk_Rs_Ocx/frmRs_list.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>

namespace zk_Rs_Ocx::test {
namespace {

// Flattens the whole list into one value, so that a single comparison checks contents, order and
// length together.
QStringList comboItems(const QComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
  return out;
}

// The staff fields live in the shared record that rs() returns, so they outlast a form or a test.
// An empty deptLimit means no department restriction, which is the state most cases start from.
void resetStaff() {
  RsRecord& s = rs();
  s.deptLimit.clear();
  s.curStaffCode.clear();
  s.curStaffName.clear();
  s.curStaffDept = {};
}

// Parameterised fixture: each test runs against a fresh set of tables and fills them through
// dept() and staff(). The current-staff fields are put back to empty at both ends, because the
// lookups under test write to the shared record.
class Codes : public RsSetTest {
 protected:
  // CompName becomes the text of the tree's root node, so the expected root texts depend on the
  // value set here. The record is filled only once the set exists and is connected.
  void SetUp() override {
    if (!makeSet()) return;
    connect();
    rs().CompName = QStringLiteral("某公司");
    rs().Language = 0;
    rs().appTitle.clear();
    resetStaff();
  }
  // resetStaff() touches the shared record and no table, so it can run after the base teardown.
  // The ready_ check skips it when the set never came up.
  void TearDown() override {
    RsSetTest::TearDown();
    if (ready_) resetStaff();
  }
  // A limit of 0 means no limit, and the tree then leaves that part of the text out. Level 0 is a
  // department proper and level 1 an item row beneath it; the level filters of the tree and the
  // combos select on this.
  void dept(const char* code, const char* name, int limit = 0, int level = 0) {
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fLimited, fYnxj) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), limit, level});
  }
  // Name and department are variants so that a test can store a real null as well as an empty
  // string. zt 1 is in service and 2 is left. The room goes to neckline, the column that counts
  // for tRs_House go by. The remaining columns are fixed, so getStaffInfo has known values to
  // answer.
  void staff(const char* code, const vb::Variant& name, const vb::Variant& bm, int zt = 1, const char* room = "") {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fother2, fGzCode, fKqCardID, "
                                  "fzt, neckline) VALUES (?, ?, ?, '部门', '甲班', 'G1', 'K9', ?, ?)"),
                   {QString::fromUtf8(code), name, bm, zt, QString::fromUtf8(room)});
  }
  testing::UiDriver ui_;
};

// A row hangs under the row whose code is a prefix of its own, and a count covers the code and
// everything below it. With state 1, 01 counts 001 (0101), 002 (0102) and 003 (010201), giving 3.
// The employee with a null department is counted at the root alone, so the root shows 6 while its
// children add up to 3 + 1 + 1.
TEST_P(Codes, TreeHangsRowsByCodePrefixWithHeadCounts) {
  dept("01", "总部", 5);
  dept("0101", "财务部");
  dept("0102", "人事部", 2);
  dept("010201", "人事专员", 0, 1);
  dept("02", "工厂");
  dept("0201", "车间");
  dept("0301", "门市");  // no row 03
  staff("001", "甲", "0101");
  staff("002", "乙", "0102");
  staff("003", "丙", "010201");
  staff("004", "丁", "0201");
  staff("005", "戊", "0101", 2);  // left: counted only in state 2
  staff("006", "己", vb::Variant::null());
  staff("007", "庚", "0301");

  ui::KeyedTree tree;
  // The arguments after the table are the code prefix, the level (-1 for every level), the staff
  // state, whether to count heads and whether to show codes. Level 0 drops the row 010201, yet its
  // employee still counts towards 0102 and 01.
  fillCodeTree(tree, QStringLiteral("tRs_Bm"), QString(), 0, 1, 1, 0);
  // 0301 has no row 03 to hang from, so it falls back to the root instead of being dropped.
  const std::vector<std::tuple<const char*, const char*, const char*, const char*>> nodes = {
      // key, parent, text, image
      {"B01", "B", "总部\t(限5人,共3人)", "1"},
      {"B0101", "B01", "财务部\t(共1人)", "1"},
      {"B0102", "B01", "人事部\t(限2人,共2人)", "1"},
      {"B02", "B", "工厂\t(共1人)", "1"},
      {"B0201", "B02", "车间\t(共1人)", "1"},
      {"B0301", "B", "门市\t(共1人)", "1"},
  };
  // The extra one is the root node B, which stands for the company and has no row in the table.
  EXPECT_EQ(tree.nodeCount(), int(nodes.size()) + 1) << "the item row 010201 is left out";
  EXPECT_EQ(tree.nodeText("B"), QStringLiteral("某公司\t(共6人)"));
  EXPECT_EQ(tree.nodeImage("B"), QStringLiteral("2"));
  EXPECT_TRUE(tree.isNodeExpanded("B"));
  for (const auto& [key, parent, text, image] : nodes) {
    EXPECT_EQ(tree.parentKey(key), QString::fromUtf8(parent)) << key;
    EXPECT_EQ(tree.nodeText(key), QString::fromUtf8(text)) << key;
    EXPECT_EQ(tree.nodeImage(key), QString::fromUtf8(image)) << key;
    // The grouped counts agree with countStaff's own query.
    const QString code = QString::fromUtf8(key).mid(1);
    // Takes what follows 共 and cuts the closing two characters: "总部\t(限5人,共3人)" gives "3人)" and
    // then "3". The department names used here must not contain 共, or the split would land in the
    // wrong place.
    EXPECT_EQ(tree.nodeText(key).section(u'共', 1).chopped(2), countStaff(QStringLiteral("tRs_Bm"), 1, code)) << key;
  }
  EXPECT_EQ(countStaff(QStringLiteral("tRs_Bm"), 1, QString()), QStringLiteral("6"));

  // All rows with codes, within a prefix, no counts.
  fillCodeTree(tree, QStringLiteral("tRs_Bm"), QStringLiteral("01"), -1, 1, 0, 1);
  // The same tree is filled again, and the exact key list shows that the earlier nodes are gone.
  // The prefix 01 includes the row 01 itself.
  EXPECT_EQ(tree.keys(), (QStringList{"B", "B01", "B0101", "B0102", "B010201"}));
  EXPECT_EQ(tree.nodeText("B"), QStringLiteral("某公司"));
  EXPECT_EQ(tree.nodeText("B010201"), QStringLiteral("010201\t人事专员"));
  EXPECT_EQ(tree.parentKey("B010201"), QStringLiteral("B0102"));
  EXPECT_EQ(tree.nodeImage("B010201"), QStringLiteral("5"));

  // Left staff are counted in their own state.
  fillCodeTree(tree, QStringLiteral("tRs_Bm"), QString(), 0, 2, 1, 0);
  // 005 is the one employee in state 2, so the department and the root both show 1.
  EXPECT_EQ(tree.nodeText("B0101"), QStringLiteral("财务部\t(共1人)"));
  EXPECT_EQ(tree.nodeText("B"), QStringLiteral("某公司\t(共1人)"));
}

// A code that trims to one already in the tree (or to nothing) would take a key in use.
TEST_P(Codes, TreeLeavesOutRowsWhoseKeyIsTaken) {
  dept("01", "总部");
  dept("01 ", "总部二");
  dept(" ", "空白");
  dept("0101", "财务部");
  ui::KeyedTree tree;
  fillCodeTree(tree, QStringLiteral("tRs_Bm"), QString(), 0, 1, 0, 1);
  EXPECT_EQ(tree.keys(), (QStringList{"B", "B01", "B0101"}));
  EXPECT_EQ(tree.parentKey("B0101"), QStringLiteral("B01"));
}

// Codes are matched literally from the start, so _ and % in a code must not act as SQL wildcards.
// As a LIKE pattern, "0_" would also take in 0101 and 01%, giving 3 instead of 1. Room codes are
// case-sensitive: A1 finds A1-01 and A10 but not a1-02. The table name itself may come in any
// case, and an empty code counts everyone in the state.
TEST_P(Codes, StaffCountsAreExactPrefixes) {
  staff("001", "甲", "0101", 1, "A1-01");
  staff("002", "乙", "0_01", 1, "a1-02");
  staff("003", "丙", "01%", 1, "A10");
  staff("004", "丁", "01", 2, "A1");
  const std::vector<std::tuple<const char*, int, const char*, const char*>> cases = {
      {"tRs_Bm", 1, "01", "2"},   {"TRS_BM", 1, "0101", "1"}, {"tRs_Bm", 1, "0_", "1"},
      {"tRs_Bm", 1, "01%", "1"},  {"tRs_Bm", 2, "01", "1"},   {"tRs_Bm", 3, "", "0"},
      {"tRs_House", 1, "A1", "2"}, {"tRs_House", 1, "a1", "1"}, {"tRs_House", 1, "A1-", "1"},
      {"tRs_House", 1, "", "3"},
  };
  for (const auto& [table, state, code, n] : cases)
    EXPECT_EQ(countStaff(QString::fromUtf8(table), state, QString::fromUtf8(code)), QString::fromUtf8(n))
        << table << " " << state << " " << code;
}

// The limit has to match at the start of the department code: 1001 contains 01 but does not begin
// with it, so 003 is refused. Empty and null departments pass only when there is no limit.
TEST_P(Codes, StaffInfoKeepsToTheDepartmentPrefix) {
  staff("001", "甲", "0102");
  staff("002", "乙", "0201");
  staff("003", "丙", "1001");
  staff("004", "丁", "");
  staff("005", "戊", vb::Variant::null());
  staff("006", "己", "0102", 2);
  struct Case {
    const char* limit;
    const char* code;
    bool accepted;
  };
  const Case cases[] = {
      {"01", "001", true},  {"01", "002", false}, {"01", "003", false}, {"01", "004", false},
      {"01", "005", false}, {"", "002", true},    {"", "005", true},    {"0102", "001", true},
      {"false-false", "001", false},
  };
  // Each round clears the record first, so a code left by an accepted case cannot hide a refusal.
  // The limit is set after resetStaff(), which would otherwise wipe it.
  for (const Case& c : cases) {
    resetStaff();
    rs().deptLimit = QString::fromUtf8(c.limit);
    // A reply is queued only for the cases that are to raise the message box.
    if (!c.accepted) ui_.answer(ui::vbOK);
    const size_t before = ui_.shown().size();
    const QString name = getStaffInfo(QString::fromUtf8(c.code));
    const std::string where = std::string(c.limit) + " / " + c.code;
    // A refusal clears the current code but keeps the name, so callers have to test curStaffCode,
    // not the returned name, to learn whether the employee was accepted.
    EXPECT_FALSE(name.isEmpty()) << where << ": the name is answered after a refusal too";
    EXPECT_EQ(rs().curStaffName, name) << where;
    EXPECT_EQ(rs().curStaffCode, c.accepted ? QString::fromUtf8(c.code) : QString()) << where;
    // The driver's list of boxes grows over the whole loop, hence the comparison with the earlier
    // size. It is an ASSERT because back() below needs an entry.
    ASSERT_EQ(ui_.shown().size(), before + (c.accepted ? 0 : 1)) << where;
    if (!c.accepted) {
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("此人不属于你单位,无权操作!"));
      EXPECT_EQ(ui_.shown().back().style, ui::vbInformation);
    }
  }
  rs().deptLimit = QStringLiteral("01");
  getStaffInfo(QStringLiteral("001"));
  EXPECT_EQ(rs().curStaffDept.code, QStringLiteral("0102"));
  EXPECT_EQ(rs().curStaffDept.name, QStringLiteral("部门"));
  EXPECT_EQ(rs().curStaffDept.group, QStringLiteral("甲班"));
  EXPECT_EQ(rs().curStaffDept.shifts, QStringLiteral("G1"));
  EXPECT_EQ(rs().curStaffDept.card, QStringLiteral("K9"));
  // Someone who left (or no one) clears every current-staff variable, with no message.
  for (const char* code : {"006", "999", ""}) {
    EXPECT_EQ(getStaffInfo(QString::fromUtf8(code)), QString()) << code;
    EXPECT_EQ(rs().curStaffCode, QString());
    EXPECT_EQ(rs().curStaffName, QString());
    // The joined string is empty only if all five fields are.
    EXPECT_EQ(rs().curStaffDept.code + rs().curStaffDept.name + rs().curStaffDept.group + rs().curStaffDept.shifts +
                  rs().curStaffDept.card,
              QString());
    // Loads a valid employee again, so that the next code has something to clear; without it the
    // later rounds would pass on fields that were already empty.
    getStaffInfo(QStringLiteral("001"));
  }
  EXPECT_TRUE(isInService(QStringLiteral("001")));
  EXPECT_FALSE(isInService(QStringLiteral("006")));
  EXPECT_FALSE(isInService(QString()));
}

// The outputs start with marker values (旧, 7, -1), so an untouched output can be told from one
// written as empty or zero. fDetail2 is set to Null to show that a null in a row that was found
// reads as an empty string.
TEST_P(Codes, LookupsReadOneRowOrLeaveTheirOutputs) {
  dept("01", "总部", 5);
  dept("0101", "会计", 0, 1);
  conn().execute(QStringLiteral("UPDATE tRs_Bm SET fRz = '主管', fgzname = 'A级', fDetail1 = '职责', fDetail2 = Null "
                                "WHERE fCode = '01'"));
  EXPECT_EQ(getCodeByName(QStringLiteral("tRs_Bm"), QStringLiteral("会计")), QStringLiteral("0101"));
  EXPECT_EQ(getCodeByName(QStringLiteral("tRs_Bm"), QStringLiteral("无")), QString());
  EXPECT_EQ(getNameByCode(QStringLiteral("tRs_Bm"), QStringLiteral("01")), QStringLiteral("总部"));
  EXPECT_EQ(getNameByCode(QStringLiteral("tRs_Bm"), QString()), QString());

  QString t1 = QStringLiteral("旧"), t2 = QStringLiteral("旧");
  // There is no row 09, so both texts keep their markers. For 01 the row exists, and the null
  // second text replaces its marker with an empty string.
  getDetailTexts(QStringLiteral("tRs_Bm"), QStringLiteral("09"), t1, t2);
  EXPECT_EQ(t1 + t2, QStringLiteral("旧旧"));
  getDetailTexts(QStringLiteral("tRs_Bm"), QStringLiteral("01"), t1, t2);
  EXPECT_EQ(t1, QStringLiteral("职责"));
  EXPECT_EQ(t2, QString());
  QString t = QStringLiteral("旧");
  getDetailText(QStringLiteral("tRs_Bm"), QString(), t);
  EXPECT_EQ(t, QStringLiteral("旧"));
  getDetailText(QStringLiteral("tRs_Bm"), QStringLiteral("01"), t);
  EXPECT_EQ(t, QStringLiteral("职责"));

  int16_t level = 7;
  // Unlike the text lookups, getNodeLimit does write its output for an empty code: level goes from
  // 7 to 0 along with the answer 0.
  EXPECT_EQ(getNodeLimit(QStringLiteral("tRs_Bm"), QString(), level), 0);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(getNodeLimit(QStringLiteral("tRs_Bm"), QStringLiteral("01"), level), 5);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(getNodeLimit(QStringLiteral("tRs_Bm"), QStringLiteral("0101"), level), 0);
  EXPECT_EQ(level, 1);

  int32_t limit = -1;
  uint8_t lv = 9;
  QString title = QStringLiteral("旧"), grade = QStringLiteral("旧");
  // When the answer is false the caller's values stand, so it must check the result before using
  // them.
  EXPECT_FALSE(getDeptInfo(QStringLiteral("09"), limit, lv, title, grade));
  EXPECT_EQ(limit, -1);
  EXPECT_EQ(title, QStringLiteral("旧"));
  EXPECT_TRUE(getDeptInfo(QStringLiteral("01"), limit, lv, title, grade));
  EXPECT_EQ(limit, 5);
  EXPECT_EQ(lv, 0);
  EXPECT_EQ(title, QStringLiteral("主管"));
  EXPECT_EQ(grade, QStringLiteral("A级"));

  // A table name that is no name never reaches the SQL.
  EXPECT_THROW(getNameByCode(QStringLiteral("tRs_Bm; DROP TABLE tRsBasic"), QStringLiteral("01")), db::Error);
}

// The split is at the first tab, so later tabs stay in the name: "01\t总\t部" gives "总\t部" as part
// 2. Text without a tab is returned whole for either part, and a leading tab makes part 1 empty.
TEST(CodesText, SplitCodeName) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"01\t总部", 1, "01"}, {"01\t总部", 2, "总部"}, {"总部", 1, "总部"}, {"总部", 2, "总部"},
      {"01\t总\t部", 2, "总\t部"}, {"\t总部", 1, ""},
  };
  for (const auto& [text, part, out] : cases)
    EXPECT_EQ(splitCodeName(QString::fromUtf8(text), part), QString::fromUtf8(out)) << text << " " << part;
}

// Rows are inserted out of order to show that the lists are sorted by code. The code filler
// replaces what the combo held, while the brief filler adds to it.
TEST_P(Codes, CombosListCodesBriefsAndBranches) {
  dept("02", "工厂");
  dept("01", "总部");
  dept("0101", "出纳", 0, 1);
  dept("0102", "会计", 0, 1);
  QComboBox combo;
  combo.addItem(QStringLiteral("旧"));
  // Level -1 lists departments and items alike, and the last argument puts the code and a tab
  // before the name. The old entry 旧 must be gone afterwards.
  fillCodeCombo(QStringLiteral("tRs_Bm"), combo, QString(), -1, true);
  EXPECT_EQ(comboItems(combo), (QStringList{"01\t总部", "0101\t出纳", "0102\t会计", "02\t工厂"}));
  fillCodeCombo(QStringLiteral("tRs_Bm"), combo, QStringLiteral("01"), 1, false);
  EXPECT_EQ(comboItems(combo), (QStringList{"出纳", "会计"}));
  fillCodeCombo(QStringLiteral("tRs_Bm"), combo, QString(), 0, false);
  EXPECT_EQ(comboItems(combo), (QStringList{"总部", "工厂"}));

  for (const auto& [code, name] : {std::pair{"2", "经理"}, std::pair{"1", "职员"}})
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('1002', ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name)});
  conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('1003', '1', '别类')"));
  // fillBriefCombo does not empty the combo, so the caller clears it first; the two calls then
  // give four entries, first with codes and then without. The 1003 row shows that other brief
  // types stay out.
  combo.clear();
  fillBriefCombo(combo, QStringLiteral("1002"), true);
  fillBriefCombo(combo, QStringLiteral("1002"), false);
  EXPECT_EQ(comboItems(combo), (QStringList{"1\t职员", "2\t经理", "职员", "经理"}));

  staff("001", "甲", "01");
  staff("002", "乙", "01");
  staff("003", "丙", "01");
  staff("004", "丁", "01");
  int i = 0;
  // Numbers the employees 001 to 004 as it goes, giving each one unit. The empty string and the
  // null together yield a single blank entry.
  for (const vb::Variant& unit : {vb::Variant(QStringLiteral("上海分公司")), vb::Variant(QStringLiteral("北京分公司")),
                                  vb::Variant(QString()), vb::Variant::null()})
    conn().execute(QStringLiteral("UPDATE tRsBasic SET funit = ? WHERE fCode = ?"), {unit, QStringLiteral("00%1").arg(++i)});
  fillUnitCombo(combo);
  // The order follows pinyin, bei before shang; by code point 上 (U+4E0A) would come before 北
  // (U+5317).
  EXPECT_EQ(comboItems(combo), (QStringList{"", "北京分公司", "上海分公司"}));
}

// The picker's list, its department box, OK and Cancel.
TEST_P(Codes, PickerListsStaffInServiceAndLeavesTheChoice) {
  staff("003", "丙", "0201");
  staff("001", "甲", "0102");
  staff("002", vb::Variant::null(), "010201");
  staff("004", "丁", "0102", 2);
  staff("010", "戊", "01");

  auto items = [](const frmRs_list& f) {
    QStringList out;
    for (int i = 0; i < f.lstLook->count(); ++i) out << f.lstLook->item(i)->text();
    return out;
  };
  // Sorted by code although 003 was inserted first. 004 has left and is missing, and a null name
  // still keeps its tab, so the code can be split off as usual.
  const QStringList all{"001\t甲", "002\t", "003\t丙", "010\t戊"};
  // The owner: ticking changes nothing.
  {
    frmRs_list f;
    f.ensureLoaded();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("职员列表"));
    EXPECT_FALSE(f.chkDeptLimit->isChecked());
    EXPECT_EQ(items(f), all);
    f.chkDeptLimit->click();
    EXPECT_EQ(items(f), all);
  }
  // A user of 0102: ticking keeps the department and its sub-departments.
  rs().deptLimit = QStringLiteral("0102");
  frmRs_list f;
  f.ensureLoaded();
  EXPECT_EQ(items(f), all);
  f.chkDeptLimit->click();
  // 010 sits in 01, the parent of 0102, and is dropped: the limit reaches down the tree, not up.
  EXPECT_EQ(items(f), (QStringList{"001\t甲", "002\t"}));
  // One engine is enough for the picture, since the form looks the same on both.
  if (!pg()) {
    const QString shot = QDir::temp().filePath(QStringLiteral("zk_frmRs_list.png"));
    EXPECT_TRUE(testing::grabPng(f, shot));
  }

  // OK with nothing chosen does nothing.
  rs().curStaffCode = QStringLiteral("旧");
  f.lstLook->clearSelection();
  f.lstLook->setCurrentRow(-1);
  f.cmdSel_Click();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("旧"));

  f.lstLook->setCurrentRow(0);
  f.cmdSel_Click();
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("001"));
  EXPECT_EQ(rs().curStaffName, QStringLiteral("甲"));
  EXPECT_EQ(rs().curStaffDept.code, QStringLiteral("0102"));

  // Unticked, someone of another department: refused, as after Cancel.
  frmRs_list g;
  g.ensureLoaded();
  // Row 2 of the full list is 003 in department 0201, outside the limit 0102. The tick box only
  // narrows the list; the limit itself is enforced on OK, and the picker closes with the current
  // code emptied.
  g.lstLook->setCurrentRow(2);
  ui_.answer(ui::vbOK);
  g.cmdSel_Click();
  // This is the complete list of boxes so far, so it also proves that the earlier picks raised
  // none.
  EXPECT_EQ(ui_.shownTexts(), QStringList{"此人不属于你单位,无权操作!"});
  EXPECT_EQ(rs().curStaffCode, QString());
  EXPECT_FALSE(g.isLoaded());

  // Enter confirms, Esc cancels.
  auto key = [](QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
  };
  frmRs_list e;
  e.show();
  // Row 1 is 002 with a null name: accepted through 010201, which lies under 0102, and the current
  // name becomes empty.
  e.lstLook->setCurrentRow(1);
  key(&e, Qt::Key_Return);
  EXPECT_FALSE(e.isLoaded());
  EXPECT_EQ(rs().curStaffCode, QStringLiteral("002"));
  EXPECT_EQ(rs().curStaffName, QString());
  frmRs_list h;
  h.show();
  // The previous pick left code 002 but no name, so a name is put in to give Esc both fields to
  // clear.
  rs().curStaffName = QStringLiteral("甲");
  key(&h, Qt::Key_Escape);
  EXPECT_FALSE(h.isLoaded());
  EXPECT_EQ(rs().curStaffCode + rs().curStaffName, QString());
}

// The one employee of 0102 has left, and the one in service belongs to 0301. Unticked, the list
// has one entry and stays silent; ticking empties it and brings up the message, but the picker
// stays open so that the box can be unticked again.
TEST_P(Codes, PickerSaysSoWhenNobodyIsInService) {
  staff("001", "甲", "0102", 2);
  staff("002", "乙", "0301");
  rs().deptLimit = QStringLiteral("0102");
  ui_.answer(ui::vbOK);
  frmRs_list f;
  f.ensureLoaded();
  EXPECT_EQ(f.lstLook->count(), 1);
  EXPECT_TRUE(ui_.shown().empty());
  f.chkDeptLimit->click();
  EXPECT_EQ(f.lstLook->count(), 0);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, QStringLiteral("无在职人员记录存在!"));
  EXPECT_EQ(ui_.shown()[0].style, ui::vbExclamation);
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("人事管理系统"));
  EXPECT_TRUE(f.isLoaded());
  f.cmdSel_Click();
  EXPECT_TRUE(f.isLoaded()) << "OK waits for a choice";
}

// TEST_P bodies run only once their suite is instantiated, so every Codes test above depends on
// this line.
ZK_ON_BOTH_ENGINES(Codes);

// The code-table control on the library's account set: a pick hands over the context and
// the brief type, and a column's brief list answers the chosen name.
class BriefPicks : public testing::AccountSetTest {
 protected:
  // The shared record is copied before the first write to it, so the destructor can put back
  // exactly what was there. The controls are registered before any test opens one of their
  // windows.
  BriefPicks() {
    testing::ensureApplication();
    zk_Brief::registerControls();
    saved_ = rs();
    RsRecord& r = rs();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.SQLData = 0;
    r.CompName = QStringLiteral("某公司");
    r.UserName = QStringLiteral("张三");
    setRsConnection(accountSet_.connection());
  }
  // The form and the connection are let go while accountSet_ still exists, since base members are
  // destroyed after this body. The record is restored last.
  ~BriefPicks() override {
    releaseEmptyForm();
    setRsConnection(nullptr);
    rs() = saved_;
  }
  RsRecord saved_;
  testing::UiDriver ui_;
};

TEST_F(BriefPicks, GotoBriefPicksACodeAndPickBasicFieldItemItsName) {
  // The account set may already hold rows of this type; removing them leaves 本科 as the one
  // possible pick.
  conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = '7001'"));
  conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefTag) VALUES "
                                "('7001', '01', '本科', 0)"));
  // Builds a handler that drives the window as a user would: a click to select the node, then a
  // double click to take it. The name is captured by value because the handler runs after pick()
  // has returned. If no node matches, it leaves through the exit button, so the modal call ends
  // and the test fails on its result instead of hanging.
  auto pick = [](const QString& name) {
    return [name](zk_Brief::frmBrief2& b) {
      for (const QString& k : b.TreeView1->keys())
        if (b.TreeView1->nodeText(k).section(u'\t', -1) == name) {
          b.TreeView1_NodeClick(k);
          b.TreeView1_DblClick();
          return;
        }
      b.cmdExit_Click();
    };
  };
  // The handler has to be in place before gotoBrief, which does not return until the modal window
  // closes.
  ui_.onModal<zk_Brief::frmBrief2>(pick(QStringLiteral("本科")));
  // The last argument chooses the window: 2 the brief list, 3 the condition search, 5 the column
  // chooser. The brief list answers the code, while the chosen name is left in the control's
  // record.
  EXPECT_EQ(gotoBrief(QString(), QStringLiteral("7001"), 2), QStringLiteral("01"));
  // A reference to the control's live record, so the check of myTable further down sees what the
  // later call wrote.
  const zk_Brief::BriefRecord& b = zk_Brief::record();
  EXPECT_EQ(b.FullName, QStringLiteral("某公司"));
  EXPECT_EQ(b.UserName, QStringLiteral("张三"));
  EXPECT_EQ(b.myDataPath, accountSet_.path());
  EXPECT_EQ(b.myBriefType, QStringLiteral("7001"));
  EXPECT_EQ(b.BriefName, QStringLiteral("本科"));

  // The condition search and the column chooser of a table.
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& f) { f.cmdCancel_Click(); });
  EXPECT_EQ(gotoBrief(QStringLiteral("tRsBasic"), QString(), 3), QString());
  EXPECT_EQ(b.myTable, QStringLiteral("tRsBasic"));
  ui_.onModal<zk_Brief::frmColSet>([](zk_Brief::frmColSet& f) { f.cmdOk_Click(); });
  // Confirming the column chooser answers the table name and cancelling answers an empty string,
  // which is how a caller tells the two apart.
  EXPECT_EQ(gotoBrief(QStringLiteral("tRsBasic"), QString(), 5), QStringLiteral("tRsBasic"));
  ui_.onModal<zk_Brief::frmColSet>([](zk_Brief::frmColSet& f) { f.cmdCancel_Click(); });
  EXPECT_EQ(gotoBrief(QStringLiteral("tRsBasic"), QString(), 5), QString());

  // Nothing to open: no brief type, or a request the control has no window for.
  EXPECT_EQ(gotoBrief(QString(), QString(), 2), QString());
  EXPECT_EQ(gotoBrief(QStringLiteral("tRsBasic"), QStringLiteral("7001"), 4), QString());

  // Clears both columns first, so that the inserted rows alone decide which brief type each has:
  // 7001 for fXl and none for fXx.
  conn().execute(QStringLiteral("DELETE FROM RptListDetail WHERE fTable = 'tRsBasic' AND FieldName IN ('fXl', 'fXx')"));
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldBriefType) VALUES "
                                "('tRsBasic', 'fXl', '7001'), ('tRsBasic', 'fXx', '')"));
  ui_.onModal<zk_Brief::frmBrief2>(pick(QStringLiteral("本科")));
  // The column name is matched without regard to case, and the answer is the name 本科 where
  // gotoBrief gave the code 01.
  EXPECT_EQ(pickBasicFieldItem(QStringLiteral("FXL")), QStringLiteral("本科"));
  ui_.onModal<zk_Brief::frmBrief2>([](zk_Brief::frmBrief2& f) { f.cmdExit_Click(); });
  EXPECT_EQ(pickBasicFieldItem(QStringLiteral("fXl")), QString());
  // No brief list, or no such column: nothing opens.
  EXPECT_EQ(pickBasicFieldItem(QStringLiteral("fXx")), QString());
  EXPECT_EQ(pickBasicFieldItem(QStringLiteral("fNone")), QString());
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
