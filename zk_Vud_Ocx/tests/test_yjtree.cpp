// The salesperson tree window: moving under the right, the refused moves, the level and
// bonus runs with their flags, printing, and the actions that open it.
#include "VudTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmYj_Jbr_Jb.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace zk_Vud_Ocx::test {
namespace {

// Stands in for the tree-print control: the title put and the number of prints.
class TreePrint : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == "Title") title = value.toString();
    return true;
  }
  void Refresh() override { ++prints; }
  static inline QString title;
  static inline int prints = 0;
};

const QDate kMonth(2026, 3, 1);

class YjTree : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    conn().execute(
        "CREATE TABLE tSysFunc (model_name VARCHAR(30), model_name_0 VARCHAR(30), model_name_1 VARCHAR(30), "
        "noUse_ INTEGER, SerialNo INTEGER, SecondPass INTEGER, Password VARCHAR(20), myID VARCHAR(20))");
    conn().execute("INSERT INTO tSysFunc VALUES ('mnuVudYjJbr1', '营销员关系图', '營銷員關係圖', 0, 466, 0, '', '0466')");
    setVudConnection(conn_);
    // A over B over C; D alone at the top.
    for (auto [code, n, up] : std::vector<std::tuple<QString, QString, QString>>{
             {"1", "A", ""}, {"2", "B", "A"}, {"3", "C", "B"}, {"4", "D", ""}})
      conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES (?, ?, ?)", {code, n, up});
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay) "
                   "VALUES ('2026-03-01', 1, 0, 2, 0)");
    grant(true);
    TreePrint::title.clear();
    TreePrint::prints = 0;
  }
  void grant(bool on) {
    VudRecord& r = vud();
    r.UserName = QStringLiteral("张");
    r.myPower = QString(470, QLatin1Char('1'));
    if (!on) r.myPower[465] = QLatin1Char('0');
  }
  QString superior(const QString& name) {
    return conn().open("SELECT fName2 FROM tVUD_Yj_Jbr WHERE fName = ?", {name})[0].toString();
  }
  int floor(const QString& name) {
    return int(conn().open("SELECT fFloor FROM tVUD_Yj_Jbr WHERE fName = ?", {name})[0].toLong());
  }
  // The key of the node shown for the salesperson.
  static QString key(const frmYj_Jbr_Jb& f, const QString& name) {
    for (const JbrNode& n : f.tree().nodes)
      if (n.name == name) return n.key;
    return {};
  }
  void drag(frmYj_Jbr_Jb& f, const QString& from, const QString& onto) {
    f.TreeView1_MouseDown(key(f, from));
    f.TreeView1_DragOver(onto.isEmpty() ? QString() : key(f, onto));
    f.TreeView1_DragDrop();
  }
  void monthData() {
    setStepFlag(kMonth, 1);
    for (auto [n, gr, zj] : std::vector<std::tuple<QString, double, double>>{
             {"A", 100, 600}, {"B", 200, 500}, {"C", 300, 300}})
      conn().execute("INSERT INTO tVUD_Yj_Data (fName, fMonth, fYj_Je_Gr, fYj_Je_Zj) VALUES (?, '2026-03-01', ?, ?)",
                     {n, gr, zj});
    conn().execute("INSERT INTO tVUD_Yj_SetJb (fJbCode, fJbName, fJbSet1, fJbMin, fJbMax, fJbRate1, fJbSet2, fJbRate2) "
                   "VALUES (1, '初级', 0, 0, 500, 0.05, 1, 0.02), (2, '高级', 0, 500.01, 9999, 0.1, 1, 0.03)");
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
  com::ScopedFactory factory_{QStringLiteral("zkPrint_Treeview.zkTvwPnt"), [] { return std::make_unique<TreePrint>(); }};
};

// A refusal names the function and opens nothing: no salesperson is read, no tree shown
// (also where the [营销员]设置 window opens the tree). Nobody logged in sees it unchanged.
TEST_P(YjTree, TheRelationTreeMovesOnlyForAUserWithTheRight) {
  struct Case {
    const char* what;
    bool loggedIn, granted;
    bool moving;
    QStringList shown;
  };
  const std::vector<Case> cases{
      {"granted", true, true, true, {}},
      {"denied", true, false, false, {"您无权进行:营销员关系图 !"}},
      {"nobody logged in", false, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grant(c.granted);
    if (!c.loggedIn) vud().UserName.clear();
    const size_t mark = ui_.shown().size();
    for (int i = 0; i < c.shown.size(); ++i) ui_.answer(ui::vbOK);
    frmYj_Jbr_Jb f;
    f.myState = 0;
    f.ensureLoaded();
    QStringList shown;
    for (size_t i = mark; i < ui_.shown().size(); ++i) shown << ui_.shown()[i].text;
    EXPECT_EQ(shown, c.shown);
    if (!c.shown.isEmpty()) {
      EXPECT_FALSE(f.isLoaded());
      EXPECT_EQ(f.TreeView1->nodeCount(), 0);
      continue;
    }
    EXPECT_EQ(f.windowTitle(), "营销员关系图");
    EXPECT_EQ(f.movingEnabled(), c.moving);
    EXPECT_EQ(f.lblTitle->text().endsWith("（鼠标拖动节点，可以调整上下级关系）"), c.moving);
    EXPECT_TRUE(f.cmdStep->isHidden());
    EXPECT_TRUE(f.DTPicker1->isHidden());
    EXPECT_EQ(f.TreeView1->nodeCount(), 4);
    // Without the right neither a drag nor the context menu changes anything.
    if (!c.moving) {
      drag(f, "C", "D");
      f.TreeView1_MouseDown(key(f, "C"));
      EXPECT_FALSE(f.TreeView1_MouseUpRight());
      f.mnuJbrRoot_Click();
      EXPECT_EQ(superior("C"), "B");
      EXPECT_EQ(ui_.shown().size(), mark + size_t(c.shown.size()));
    }
  }
}

TEST_P(YjTree, DropsThatWouldChangeNothingOrMakeACycleAreRefused) {
  frmYj_Jbr_Jb f;
  f.ensureLoaded();
  ASSERT_TRUE(f.movingEnabled());
  const size_t mark = ui_.shown().size();
  drag(f, "C", "B");  // onto its own superior
  drag(f, "C", "C");  // onto itself
  drag(f, "C", "");   // onto empty space
  EXPECT_EQ(ui_.shown().size(), mark) << "no question, no warning";

  ui_.answer(ui::vbOK);
  drag(f, "A", "C");  // a top-level salesperson onto its own subordinate
  ASSERT_EQ(ui_.shown().size(), mark + 1);
  EXPECT_EQ(ui_.shown().back().text, "A-C：上下级循环错误！");
  EXPECT_EQ(superior("A"), "");
  EXPECT_EQ(superior("B"), "A");
}

TEST_P(YjTree, ADropAfterOkMovesTheSalespersonAndRenumbersTheDepths) {
  frmYj_Jbr_Jb f;
  f.ensureLoaded();
  ui_.answer(ui::vbCancel);
  drag(f, "B", "D");
  EXPECT_EQ(ui_.shown().back().text, "确认：[B] 上级设为 [D] ?");
  EXPECT_EQ(ui_.shown().back().title, "营销员关系图");
  EXPECT_EQ(superior("B"), "A") << "Cancel moves nothing";

  ui_.answer(ui::vbOK);
  drag(f, "B", "D");
  EXPECT_EQ(superior("B"), "D");
  EXPECT_EQ(floor("B"), 1);
  EXPECT_EQ(floor("C"), 2);
  const QString d = key(f, "D");
  ASSERT_EQ(f.TreeView1->childKeys(d).size(), 1);
  EXPECT_EQ(f.TreeView1->nodeText(f.TreeView1->childKeys(d)[0]), "B");
  EXPECT_TRUE(f.TreeView1->childKeys(key(f, "A")).isEmpty());
}

TEST_P(YjTree, TheContextMenuMakesASubordinateTopLevelAndIsNotOfferedOnTheTop) {
  frmYj_Jbr_Jb f;
  f.ensureLoaded();
  f.TreeView1_MouseDown(key(f, "A"));
  EXPECT_FALSE(f.TreeView1_MouseUpRight());
  f.TreeView1_MouseDown(key(f, "C"));
  ASSERT_TRUE(f.TreeView1_MouseUpRight());
  ui_.answer(ui::vbCancel);
  f.mnuJbrRoot_Click();
  EXPECT_EQ(ui_.shown().back().text, "C: 取消原上级，直接设置为根节点？");
  EXPECT_EQ(superior("C"), "B");
  ui_.answer(ui::vbOK);
  f.mnuJbrRoot_Click();
  EXPECT_EQ(superior("C"), "");
  EXPECT_EQ(floor("C"), 0);
  EXPECT_EQ(f.TreeView1->childKeys({}).size(), 3);
}

TEST_P(YjTree, ALevelRunNeedsTheMonthsStatisticsThenSetsFlagThreeAndDecoratesTheTree) {
  frmYj_Jbr_Jb f;
  f.myState = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "销售级别确定");
  EXPECT_EQ(f.DTPicker1->date(), kMonth) << "the current inventory month";
  EXPECT_EQ(f.myMonth, kMonth);
  EXPECT_FALSE(f.chkJb->isHidden());
  EXPECT_TRUE(f.chkJl->isHidden());
  EXPECT_FALSE(f.movingEnabled());

  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "请先进行本年月的“销售业绩统计”。");
  EXPECT_EQ(ui_.shown().back().title, "销售级别确定");
  EXPECT_EQ(getStepFlag(kMonth, 3), 0);
  EXPECT_TRUE(f.cmdStep->isEnabled());

  monthData();
  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "根据营销员的本组业绩，其动态的[销售级别]确定完毕！");
  EXPECT_EQ(getStepFlag(kMonth, 3), 1);
  EXPECT_FALSE(f.cmdStep->isEnabled());
  EXPECT_EQ(conn().open("SELECT fJbCode FROM tVUD_Yj_Data WHERE fName = 'C'")[0].toLong(), 1);
  EXPECT_EQ(f.TreeView1->nodeText(key(f, "A")), "A\t(2.高级)\t600.00");
  EXPECT_EQ(f.TreeView1->nodeText(key(f, "D")), "D");

  // The display box shows the plain tree and enables the run again.
  f.chkJb->setChecked(false);
  EXPECT_EQ(f.TreeView1->nodeText(key(f, "A")), "A");
  EXPECT_TRUE(f.cmdStep->isEnabled());

  if (!pg()) {
    f.chkJb->setChecked(true);
    f.resize(f.size());
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmYj_Jbr_Jb.png"));
  }

  // A new month: the boxes go off for good, a run still decorates the tree.
  f.DTPicker1->setDate(QDate(2026, 4, 1));
  EXPECT_FALSE(f.chkJb->isChecked());
  EXPECT_FALSE(f.chkJb->isEnabled());
  EXPECT_TRUE(f.cmdStep->isEnabled());
}

TEST_P(YjTree, ABonusRunSetsFlagFourAndMarksTheBonusBase) {
  monthData();
  // B and C on the same level as their direct superiors: A's bonus base is B's total.
  conn().execute("UPDATE tVUD_Yj_Data SET fJbCode = 2");
  frmYj_Jbr_Jb f;
  f.myState = 2;
  f.myMonth = kMonth;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "奖励提成确定");
  EXPECT_FALSE(f.chkJl->isHidden());
  EXPECT_TRUE(f.chkJb->isHidden());
  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "根据下级营销员的业绩，其动态的[奖励提成率]确定完毕！");
  EXPECT_EQ(getStepFlag(kMonth, 4), 1);
  EXPECT_EQ(getStepFlag(kMonth, 3), 0);
  EXPECT_TRUE(f.TreeView1->nodeText(key(f, "A")).endsWith(" ★"));
  EXPECT_FALSE(f.TreeView1->nodeText(key(f, "C")).endsWith(" ★"));

  f.cmdPrint_Click();
  EXPECT_EQ(TreePrint::prints, 1);
  EXPECT_EQ(TreePrint::title, "奖励提成确定");
}

TEST_P(YjTree, AnEmptyTableLeavesRunAndPrintOff) {
  conn().execute("DELETE FROM tVUD_Yj_Jbr");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  frmYj_Jbr_Jb f;
  f.myState = 1;
  f.ensureLoaded();
  EXPECT_EQ(ui_.shown().back().text, "未有营销员设置！");
  f.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "注意：系统未有[营销员]，请首先进行[营销员设置] ！");
  EXPECT_FALSE(f.cmdStep->isEnabled());
  EXPECT_FALSE(f.cmdPrint->isEnabled());
  f.cmdPrint_Click();
  EXPECT_EQ(TreePrint::prints, 0);
}

ZK_ON_BOTH_ENGINES(YjTree);

class YjTreeAction : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(YjTreeAction, ActionsTwentyFourAndTwentyOneWithTypeZeroOpenTheTree) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  std::vector<std::pair<int, QString>> opened;
  for (int i = 0; i < 2; ++i) {
    ui_.onModal<frmYj_Jbr_Jb>([&](frmYj_Jbr_Jb& f) { opened.emplace_back(f.myState, f.windowTitle()); });
    ui_.answer(ui::vbOK);  // the template account set has no salesperson
  }
  control.setProp("myType", 2);
  control.Refresh(24);
  control.setProp("myType", 0);
  control.Refresh(21);
  const std::vector<std::pair<int, QString>> expected{{2, "奖励提成确定"}, {0, "营销员关系图"}};
  EXPECT_EQ(opened, expected);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
