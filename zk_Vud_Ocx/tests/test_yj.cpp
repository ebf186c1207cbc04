// The salesperson tree: depths, superior checks, the filled tree, codes, rename and use.
#include "MasterTest.h"
#include "VudSetTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "testing/Screenshot.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "zk_Vud_Ocx/frmYj_Jbr.h"
#include "zk_Vud_Ocx/frmYj_Set.h"
#include "zk_Vud_Ocx/zkVud.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QApplication>
#include <QKeyEvent>

namespace zk_Vud_Ocx::test {
namespace {

// Checks the salesperson tree from its code and depth helpers up to the two windows that maintain
// it. Rows of tVUD_Yj_Jbr point to their superior by name in fName2, and setJbrFloor turns these
// links into depths, with -1 for a row that hangs from no top. The fixture tests insert rows, run
// a helper or a window's handlers, then read the tables back on each engine. Answers to message
// boxes are queued in ui_ before the call that asks, one for each box. The code test needs no
// database, and the last test opens the windows through the control.
TEST(YjCode, IncCodeTextKeepsTheWidthAndGrowsInsteadOfWrapping) {
  const std::vector<std::pair<QString, QString>> cases{
      {"A0009", "A0010"}, {"00000000", "00000001"}, {"A009", "A010"}, {"A999", "A1000"},
      {"99", "100"},      {"X", "X1"},              {"", "1"},        {"B12C99999999999999999", "B12C100000000000000000"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(incCodeText(in), out) << in.toStdString();
}

// jbr stores no depth, so a test that reads fFloor has to run setJbrFloor first, directly or
// through a window's save.
class Yj : public VudSetTest {
 protected:
  // The superior is given by name and is not checked here, which lets tests build cycles and links
  // to people who do not exist. An empty name makes a top.
  void jbr(const QString& code, const QString& name, const QString& up) {
    conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES (?, ?, ?)", {code, name, up});
  }
  // Sorted by code so that the joined text has one fixed order, such as "A=0 B=1".
  QString floors() {
    QStringList l;
    for (db::Recordset rs = conn().open("SELECT fName, fFloor FROM tVUD_Yj_Jbr ORDER BY fCode"); !rs.EOF_();
         rs.MoveNext())
      l << rs[0].toString() + "=" + rs[1].toString();
    return l.join(' ');
  }
  // Reads the first column of the first row by way of text, so the integer type an engine returns
  // for COUNT does not matter.
  int count(const QString& sql, const db::Params& p = {}) { return conn().open(sql, p)[0].toString().toInt(); }

  testing::UiDriver ui_;
};

TEST_P(Yj, FloorsNumberTheReachableAndLeaveCyclesMissingSuperiorsAndTheTooDeepAtMinusOne) {
  // A, B and C form a proper chain. D names somebody without a row, E and F name each other, and G
  // names itself, so none of these four can be reached from a top.
  jbr("01", "A", "");
  jbr("02", "B", "A");
  jbr("03", "C", "B");
  jbr("04", "D", "无此人");
  jbr("05", "E", "F");
  jbr("06", "F", "E");
  jbr("07", "G", "G");
  // A NULL superior has to count as a top just like an empty one, so A must still get 0.
  conn().execute("UPDATE tVUD_Yj_Jbr SET fName2 = NULL WHERE fName = 'A'");
  EXPECT_TRUE(setJbrFloor());
  EXPECT_EQ(floors(), "A=0 B=1 C=2 D=-1 E=-1 F=-1 G=-1");
  // Unreachable rows are marked with -1 silently; no message box may come up for them.
  EXPECT_TRUE(ui_.shown().empty());

  // 102 below the top: the deepest numbered is 101.
  conn().execute("DELETE FROM tVUD_Yj_Jbr");
  jbr("000", "P0", "");
  // P0 is the top and each Pi hangs below P(i-1), so the depth of Pi equals i. The codes are
  // padded to three digits.
  for (int i = 1; i <= 102; ++i) jbr(QString("%1").arg(i, 3, 10, QChar('0')), QString("P%1").arg(i), QString("P%1").arg(i - 1));
  EXPECT_TRUE(setJbrFloor());
  EXPECT_EQ(count("SELECT fFloor FROM tVUD_Yj_Jbr WHERE fName = 'P101'"), 101);
  // P102 has a proper chain to the top, but its depth of 102 is past the limit, so it is left at
  // -1 like an unreachable row.
  EXPECT_EQ(count("SELECT fFloor FROM tVUD_Yj_Jbr WHERE fName = 'P102'"), -1);
}

TEST_P(Yj, CheckSuperiorRefusesCyclesAndMissingNames) {
  jbr("01", "A", "");
  jbr("02", "B", "A");
  jbr("03", "C", "B");
  jbr("04", "D", "无此人");
  jbr("05", "E", "F");
  jbr("06", "F", "E");
  struct Case {
    QString name, superior;
    bool ok;
    QString message;
  };
  const std::vector<Case> cases{
      {"A", "C", true, ""},
      {"B", "B", false, "B-B：上下级循环错误！"},
      {"A", "C", true, ""},
      {"A", "", true, ""},
      {"X", "D", false, "无此人：该上级营销员已不存在！"},
      {"X", "Y", false, "Y：该上级营销员已不存在！"},
      // A cycle above that does not hold the salesperson still ends the walk.
      {"A", "E", false, "E-F：上下级循环错误！"},
  };
  // A below C: C's chain reaches A.
  ui_.answer(ui::vbOK);
  // C's superiors are B and then A, so putting A below C would close the loop A, C, B, A.
  EXPECT_FALSE(checkSuperior("A", "C"));
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, "A-C：上下级循环错误！");
  for (const Case& c : cases) {
    if (c.name == "A" && c.superior == "C") continue;
    // shown() keeps growing through the test, so each case compares with the count before it
    // instead of with a fixed number.
    const size_t before = ui_.shown().size();
    // An answer is queued only where a box is expected; a spare one would be left for a later box
    // to take.
    if (!c.ok) ui_.answer(ui::vbOK);
    EXPECT_EQ(checkSuperior(c.name, c.superior), c.ok) << c.superior.toStdString();
    if (c.ok) EXPECT_EQ(ui_.shown().size(), before);
    else {
      ASSERT_EQ(ui_.shown().size(), before + 1);
      EXPECT_EQ(ui_.shown().back().text, c.message);
    }
  }
  // The opposite direction is allowed: A is a top, so its chain ends at once without meeting C,
  // although C is already below A.
  EXPECT_TRUE(checkSuperior("C", "A"));
  // An empty superior asks nothing: it holds without a connection.
  setVudConnection(nullptr);
  EXPECT_TRUE(checkSuperior("A", ""));
}

TEST_P(Yj, TheTreeOrdersSiblingsByCodeKeysByAdditionAndDecoratesTheMonth) {
  // The codes are inserted out of order, so the siblings come out right only if the fill sorts
  // them. 周八 names a superior without a row and must be missing from the tree.
  jbr("02", "张三", "");
  jbr("01", "李四", "");
  jbr("09", "王五", "张三");
  jbr("03", "赵六", "张三");
  jbr("04", "孙七", "赵六");
  jbr("05", "周八", "孤");
  ASSERT_TRUE(setJbrFloor());
  conn().execute("INSERT INTO tVUD_Yj_SetJb (fJbCode, fJbName) VALUES (2, '金牌')");
  // Four cases of decoration: 张三 has a level, an amount and a bonus base, which adds the star; 赵六
  // has level 7, which has no definition, so its name stays empty in "(7.)"; 王五 has level 0 and
  // stays plain despite the amount of 99; 李四's row belongs to April and must not show in March.
  conn().execute(
      "INSERT INTO tVUD_Yj_Data (fName, fMonth, fJbCode, fYj_Je_Zj, fYj_Je_Jl) VALUES "
      "('张三', '2024-03-01', 2, 12345, 10), ('赵六', '2024-03-01', 7, 0, 0), ('王五', '2024-03-01', 0, 99, 0), "
      "('李四', '2024-04-01', 2, 1, 0)");
  JbrTree tree;
  // The 20th is passed while the rows carry the 1st, so the date has to stand for its whole month.
  fillJbrTree(tree, QDate(2024, 3, 20), 1);
  QStringList seen;
  // Keys count the nodes as they were added, depth by depth, while order() goes down each branch
  // first. A5, two levels down below A3, therefore comes before A4, which is a sibling of A3.
  for (int n : tree.order()) seen << tree.nodes[size_t(n)].key + ":" + tree.nodes[size_t(n)].text;
  EXPECT_EQ(seen, QStringList({"A1:李四", "A2:张三\t(2.金牌)\t12345.00 ★", "A3:赵六\t(7.)\t0.00", "A5:孙七",
                               "A4:王五"}));
  // The formatter on its own must give the same text as the filled tree.
  EXPECT_EQ(jbrNodeText("张三", 2, "金牌", 12345, 1), "张三\t(2.金牌)\t12345.00 ★");

  testing::ensureApplication();
  ui::KeyedTree view;
  view.setImageList(ui::ImageList::standard());
  showJbrTree(tree, view);
  // keys() lists the nodes in the order they were added, not in the order they are displayed.
  EXPECT_EQ(view.keys(), QStringList({"A1", "A2", "A3", "A4", "A5"}));
  EXPECT_EQ(view.node("A5")->parent(), view.node("A3"));
  EXPECT_TRUE(view.node("A2")->isExpanded());
  EXPECT_EQ(view.nodeImage("A5"), "clsdfold");
  EXPECT_EQ(view.nodeSelectedImage("A5"), "openfold");
  EXPECT_EQ(view.nodeText("A2"), "张三\t(2.金牌)\t12345.00 ★");

  // Decorating again leaves decorated nodes as they are.
  fillJbrTree(tree, QDate(2024, 3, 1), 2);
  // The node with key A2 has index 1, as the keys start from 1. A second decoration that appended
  // again would repeat the level and the amount.
  EXPECT_EQ(tree.nodes[1].text, "张三\t(2.金牌)\t12345.00 ★");

  conn().execute("DELETE FROM tVUD_Yj_Jbr");
  ui_.answer(ui::vbOK);
  // An empty table empties the tree filled before and tells the user, so no old nodes remain.
  fillJbrTree(tree, QDate(2024, 3, 1), 0);
  EXPECT_TRUE(tree.nodes.empty());
  ASSERT_FALSE(ui_.shown().empty());
  EXPECT_EQ(ui_.shown().back().text, "未有营销员设置！");
}

TEST_P(Yj, NextCodeIsNeverOneInUse) {
  // An empty table starts the numbering at eight digits.
  EXPECT_EQ(getNextCode("tVUD_Yj_Jbr", "fCode"), "00000001");
  jbr("A999", "甲", "");
  // The digits after the letter are all nines, so the code becomes one character longer instead of
  // going back to A000.
  EXPECT_EQ(getNextCode("tVUD_Yj_Jbr", "fCode"), "A1000");
  conn().execute("DELETE FROM tVUD_Yj_Jbr");
  // Text order makes "9" the highest; 10 is taken, so 11.
  jbr("9", "甲", "");
  jbr("10", "乙", "");
  EXPECT_EQ(getNextCode("tVUD_Yj_Jbr", "fCode"), "11");
}

TEST_P(Yj, RenameCarriesTheNameEverywhereOrNowhereAndUseBlocksDeletion) {
  // From here to the archive row 张三 is written once in each of seven places: his own row, 李四's
  // superior, a bill, a contract, an archived bill, the month's data and the archived data.
  jbr("01", "张三", "");
  jbr("02", "李四", "张三");
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvDate, fInvJbr) VALUES (1, 'CK1', '2024-03-01', '张三')");
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvDate, fInvJbr) VALUES (1, 'HT1', '2024-03-01', '张三')");
  conn().execute("INSERT INTO tVUD_CkDj_Bak01 (fInvID, fInvNo, fInvDate, fInvJbr, fMonth) "
                 "VALUES (5, 'CK0', '2024-01-01', '张三', '2024-01-01')");
  conn().execute("INSERT INTO tVUD_Yj_Data (fName, fMonth) VALUES ('张三', '2024-03-01')");
  conn().execute("INSERT INTO tVUD_Yj_Data_Bak (fName, fMonth) VALUES ('张三', '2024-01-01')");
  EXPECT_TRUE(jbrInUse("张三"));
  // 李四 is in the salesperson table only; having a row or a superior there does not count as use.
  EXPECT_FALSE(jbrInUse("李四"));
  const QString total = "SELECT (SELECT COUNT(*) FROM tVUD_CkDj01 WHERE fInvJbr = ?) + "
                        "(SELECT COUNT(*) FROM tVUD_CkHt01 WHERE fInvJbr = ?) + "
                        "(SELECT COUNT(*) FROM tVUD_CkDj_Bak01 WHERE fInvJbr = ?) + "
                        "(SELECT COUNT(*) FROM tVUD_Yj_Data WHERE fName = ?) + "
                        "(SELECT COUNT(*) FROM tVUD_Yj_Data_Bak WHERE fName = ?) + "
                        "(SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName2 = ?) + "
                        "(SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName = ?)";
  // The name is bound seven times, once for each subquery. As every place holds it once, 7 means
  // carried everywhere and 0 means found nowhere.
  auto uses = [&](const QString& n) { return count(total, {n, n, n, n, n, n, n}); };

  // A failure half way (the month archive is gone) changes nothing.
  conn().execute("ALTER TABLE tVUD_Yj_Data_Bak RENAME TO tYjAway");
  // With one table gone the rename has to throw, and the updates made before that point must be
  // taken back.
  EXPECT_ANY_THROW(renameJbr("张三", "张三丰"));
  // The table has to return before uses() is called, because the counting query reads it too.
  conn().execute("ALTER TABLE tYjAway RENAME TO tVUD_Yj_Data_Bak");
  EXPECT_EQ(uses("张三"), 7);
  EXPECT_EQ(uses("张三丰"), 0);

  renameJbr("张三", "张三丰");
  EXPECT_EQ(uses("张三"), 0);
  EXPECT_EQ(uses("张三丰"), 7);
  // Use follows the new name, so the renamed salesperson is still kept from deletion.
  EXPECT_TRUE(jbrInUse("张三丰"));
}

TEST_P(Yj, LevelWindowProposesChecksInOrderAndRanksOnlyCodesTheRunReads) {
  frmYj_Set f;
  f.ensureLoaded();
  EXPECT_EQ(f.Grid2->rowCount(), 0);
  f.CmdAction_Click(1);
  // With no level defined yet, adding proposes code 2.
  EXPECT_EQ(f.txtCode->text(), "2");

  struct Case {
    QString code, name, rate;
    QString message;
  };
  // Each case breaks one rule and keeps the other boxes valid, so the message shows which check
  // stopped the save. Blanks and "0" count as nothing entered for the code, and 256 is the first
  // value past the upper end of 255.
  const std::vector<Case> cases{
      {" ", "金牌", "0.05", "请输入[级别编号]!"},
      {"0", "金牌", "0.05", "请输入[级别编号]!"},
      {"2", " ", "0.05", "请输入[级别名称]"},
      {"1a", "金牌", "0.05", "[编号]必须为数值!"},
      {"2", "金'牌", "0.05", "[级别名称]不可含有引号!"},
      {"2", "金牌", "0", "请输入该销售级别的[提成与奖金] !"},
      {"256", "金牌", "0.05", "[级别编号]必须为1-255!"},
  };
  for (const Case& c : cases) {
    f.txtCode->setText(c.code);  // as a paste past the key filter would leave it
    f.txtName->setText(c.name);
    f.txtRate[0]->setText(c.rate);
    // A single answer is enough, since a refused save shows its reason and stops before any
    // confirmation.
    ui_.answer(ui::vbOK);
    f.cmdSave_Click();
    ASSERT_FALSE(ui_.shown().empty());
    EXPECT_EQ(ui_.shown().back().text, c.message) << c.code.toStdString();
  }
  // None of the refused saves may have left a row behind.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_Yj_SetJb"), 0);
  // Typing stops at the highest code the run ranks.
  f.txtCode->clear();
  // The digits are sent as separate key events because the key filter judges each one against the
  // text already there: 2 and 25 pass, and the 6 would make 256. setText would not send key events
  // at all.
  for (QChar c : QString("256")) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(f.txtCode, &down);
  }
  EXPECT_EQ(f.txtCode->text(), "25");

  // A range level: its description is composed from the amounts.
  f.txtCode->setText("2");
  f.txtName->setText("金牌");
  f.txtRate[0]->setText("0.05");
  // click() is used rather than setChecked(), so that clicked is emitted as it is for a user.
  f.optSet[0]->click();
  f.txtSum[0]->setText("1000");
  f.txtSum[1]->setText("5000");
  f.buildLevelMemo();
  EXPECT_EQ(f.txtMemo->text(), "销售额：1000 - 5000");
  // A composed text longer than the column is stored cut, no character split.
  ui::setBoxText(f.txtMemo, f.txtMemo->text() + QString(60, QChar(0x4E00)));
  // Two boxes appear on a successful save: the question first, then the notice that it is done.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "新增完毕!");
  // Counted at two bytes for a wide character, the composed part takes 8 + 11 = 19 and forty more
  // characters take 80, 99 in all. A forty-first would bring it to 101, so the text ends after a
  // whole character.
  EXPECT_EQ(conn().open("SELECT fJbMemo FROM tVUD_Yj_SetJb WHERE fJbCode = 2")[0].toString(),
            "销售额：1000 - 5000" + QString(40, QChar(0x4E00)));
  // The save also refills the lists from which a promotion level picks its subordinate level, so
  // the new level can be chosen at once.
  ASSERT_EQ(f.cboName[1]->count(), 1);
  EXPECT_EQ(f.cboName[1]->itemText(0), "2  金牌");

  // The same code again is a duplicate; a promotion level names the new one.
  f.txtCode->setText("2");
  f.txtName->setText("钻石");
  f.txtRate[1]->setText("0.1");
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  // The name is new and only the code is repeated, so the code alone decides what a duplicate is.
  EXPECT_EQ(ui_.shown().back().text, "[级别编号]重复");
  f.txtCode->setText("3");
  f.optSet[1]->click();
  f.cboName[0]->setCurrentIndex(0);
  f.txtQty[0]->setText("2");
  f.buildLevelMemo();
  // The description quotes the chosen list entry as it stands, with code, two blanks and name,
  // followed by the count from the quantity box.
  EXPECT_EQ(f.txtMemo->text(), "下级中，含有级别为（2  金牌）>=2人。");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  f.cmdSaveCancel_Click();
  EXPECT_EQ(f.Grid2->rowCount(), 2);
  // The list entry reads "2  金牌", but only its code goes into the table.
  EXPECT_EQ(count("SELECT fJbCode1 FROM tVUD_Yj_SetJb WHERE fJbCode = 3"), 2);
  if (!pg()) {
    f.Grid2->setCurrentCell(1, 0);
    f.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmYj_Set.png")));
    // Set before the second window is built, because f has already been loaded.
    vud().Language = 1;
    frmYj_Set t;
    t.ensureLoaded();
    EXPECT_TRUE(testing::grabPng(t, QDir::temp().filePath("zk_frmYj_Set_1.png")));
  }
}

TEST_P(Yj, SalespersonWindowNumbersRenamesEverywhereAndKeepsUsedOnes) {
  // 张三 is also named on a contract, on a bill and in the archive, so that the rename and the
  // deletion below have places to reach.
  jbr("A001", "张三", "");
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvDate, fInvJbr) VALUES (1, 'HT1', '2024-03-01', '张三')");
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvDate, fInvJbr) VALUES (1, 'CK1', '2024-03-01', '张三')");
  conn().execute("INSERT INTO tVUD_Yj_Data_Bak (fName, fMonth) VALUES ('张三', '2024-01-01')");
  frmYj_Jbr f;
  f.ensureLoaded();
  EXPECT_EQ(f.Grid2->MaxRows(), 1);
  EXPECT_EQ(f.txtName->text(), "张三");

  // Adding with 自动编号: the next code follows the one saved.
  f.CmdAction_Click(1);
  f.chkAutoID->setChecked(true);
  f.txtCode->setText("A009");
  f.txtName->setText("李四");
  // Entry 1 of the superior list is 张三, as the stored fName2 confirms below.
  f.cboName->setCurrentIndex(1);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  // The save leaves the window ready for another entry: A009 was stored, so A010 is proposed.
  EXPECT_EQ(f.txtCode->text(), "A010");
  EXPECT_EQ(conn().open("SELECT fName2 FROM tVUD_Yj_Jbr WHERE fName = '李四'")[0].toString(), "张三");
  // The test does not call setJbrFloor itself; the depth of 1 shows that the save renumbered the
  // tree.
  EXPECT_EQ(count("SELECT fFloor FROM tVUD_Yj_Jbr WHERE fName = '李四'"), 1);
  // The proposed code A010 is free, so the repeated name alone has to stop this save.
  f.txtName->setText("张三");
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "[姓名*]已有存在");
  f.cmdSaveCancel_Click();

  // The rename: Cancel changes nothing, OK carries the name everywhere.
  f.showSalesperson("张三");
  f.CmdAction_Click(2);
  f.txtName->setText("张三丰");
  // Cancel at the question ends the save, so there is no second box to answer.
  ui_.answer(ui::vbCancel);
  f.cmdSave_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_CkHt01 WHERE fInvJbr = '张三'"), 1);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "张三：营销员资料修改完毕！");
  // Each query finds exactly one row if the name was carried over. The one on fName2 looks at 李四,
  // whose superior was renamed.
  for (const char* sql : {"SELECT COUNT(*) FROM tVUD_CkHt01 WHERE fInvJbr = '张三丰'",
                          "SELECT COUNT(*) FROM tVUD_CkDj01 WHERE fInvJbr = '张三丰'",
                          "SELECT COUNT(*) FROM tVUD_Yj_Data_Bak WHERE fName = '张三丰'",
                          "SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName2 = '张三丰'",
                          "SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName = '张三丰'"})
    EXPECT_EQ(count(sql), 1) << sql;
  f.cmdSaveCancel_Click();

  // A salesperson named on a bill stays.
  f.showSalesperson("张三丰");
  f.CmdAction_Click(3);
  // The deletion asks first and refuses afterwards, so two boxes have to be answered.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "[张三丰]：该[营销员]已经启用，不可删除。");
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName = '张三丰'"), 1);
  f.cmdSaveCancel_Click();
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmYj_Jbr.png")));
    vud().Language = 1;
    frmYj_Jbr t;
    t.ensureLoaded();
    t.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(testing::grabPng(t, QDir::temp().filePath("zk_frmYj_Jbr_1.png")));
    t.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(testing::grabPng(t, QDir::temp().filePath("zk_frmYj_Jbr_2.png")));
  }
}

TEST_P(Yj, ImportBringsEachNewNameOnceAndBindsIt) {
  conn().execute("CREATE TABLE employees (employCode VARCHAR(8), employee VARCHAR(20))");
  // The doubled quote is SQL for one apostrophe. The name 王'五 appears under two codes and 张三 is
  // already known, which leaves two new names out of four rows.
  conn().execute("INSERT INTO employees VALUES ('02', '王''五'), ('01', '张三'), ('03', '王''五'), ('04', '赵六')");
  jbr("X1", "张三", "");
  frmYj_Jbr f;
  f.ensureLoaded();
  ui_.answer(ui::vbOK);
  f.cmdLoad_Click();
  EXPECT_EQ(ui_.shown().back().text, "营销员资料 (共2名) 引入完成，请进一步设置新[营销员]的上下级关系！");
  // Of the two codes for the same name, 02 is kept. The name is bound here as well, since its
  // apostrophe would end a quoted literal.
  EXPECT_EQ(conn().open("SELECT fCode FROM tVUD_Yj_Jbr WHERE fName = ?", {"王'五"})[0].toString(), "02");
  // One salesperson from before and two brought in make three.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_Yj_Jbr"), 3);
  ui_.answer(ui::vbOK);
  f.cmdLoad_Click();
  EXPECT_EQ(ui_.shown().back().text, "未有新的营销员资料！");

  // From one personnel department: only its people, the department name bound.
  conn().execute("CREATE TABLE tRs_Bm (fCode VARCHAR(10), fName VARCHAR(20), fYnxj INTEGER)");
  conn().execute("INSERT INTO tRs_Bm VALUES ('01', '销售''部', 0), ('02', '财务部', 0), ('0', '公司', 1)");
  conn().execute("CREATE TABLE tRsBasic (fCode VARCHAR(10), fName VARCHAR(20), fBmName VARCHAR(20))");
  conn().execute("INSERT INTO tRsBasic VALUES ('R1', '孙七', '销售''部'), ('R2', '周八', '财务部'), ('R3', '赵六', '销售''部')");
  // A second window is opened after the department table was created, so that its list can be
  // filled while it loads.
  frmYj_Jbr g;
  g.ensureLoaded();
  // The entry for all departments and two departments make three; 公司, the row with fYnxj = 1, is
  // not offered.
  EXPECT_EQ(g.cboBm->count(), 3);
  EXPECT_EQ(g.cboBm->itemText(0), "(所有部门)");
  g.optJBR[1]->setChecked(true);
  g.cboBm->setCurrentIndex(1);
  ui_.answer(ui::vbOK);
  g.cmdLoad_Click();
  // The chosen department has 孙七 and 赵六, but 赵六 came with the first import, so one name is new.
  EXPECT_EQ(ui_.shown().back().text, "营销员资料 (共1名) 引入完成，请进一步设置新[营销员]的上下级关系！");
  // An imported salesperson has an empty superior and yet depth -1, not the 0 of a top, until the
  // relations are set.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_Yj_Jbr WHERE fName = '孙七' AND fFloor = -1 AND fName2 = ''"), 1);

  // The query: no tick lists everyone; a pattern finds by name; nothing found keeps the page.
  g.cmdList_Click();
  // The four are 张三, 王'五, 赵六 and 孙七.
  EXPECT_EQ(g.Grid2->MaxRows(), 4);
  g.SSTab1->setCurrentIndex(2);
  g.chkName2->setChecked(true);
  g.txtName2->setText("王");
  g.cmdList_Click();
  EXPECT_EQ(g.Grid2->MaxRows(), 1);
  // A query that finds something turns to the first page, where the result is shown.
  EXPECT_EQ(g.SSTab1->currentIndex(), 0);
  g.SSTab1->setCurrentIndex(2);
  g.txtName2->setText("无人");
  g.cmdList_Click();
  // The grid is emptied even though the page does not change, so no rows of the query before
  // remain.
  EXPECT_EQ(g.Grid2->MaxRows(), 0);
  EXPECT_EQ(g.SSTab1->currentIndex(), 2);
}

// The TEST_P bodies above run only through this instantiation.
ZK_ON_BOTH_ENGINES(Yj);

// Reached as a user reaches them: the control's actions on the template account set.
class YjActions : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(YjActions, ActionsTwentyOneAndTwentyTwoOpenTheirWindows) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  control.setProp("myType", 1);
  QStringList opened;
  // Both handlers are registered before the actions run, because Refresh does not return while a
  // modal window is open.
  ui_.onModal<frmYj_Jbr>([&](frmYj_Jbr& f) { opened << f.windowTitle(); });
  ui_.onModal<frmYj_Set>([&](frmYj_Set& f) { opened << f.windowTitle(); });
  control.Refresh(21);
  control.Refresh(22);
  EXPECT_EQ(opened, (QStringList{"[营销员]设置", "销售级别定义"}));
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
