// The kit template window: saving in one transaction with its refusals, the parts grid,
// the reference-cost edit, loading, searching and the picker, on both engines.
#include "MasterTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmCpTj.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>

namespace zk_Vud_Ocx::test {
namespace {

// Every test starts from the same products: K1 is ID 2 and serves as the kit, A1 is ID 3 at cost
// 2, A2 is ID 4 at cost 1.5. The expected keys and amounts below follow from these numbers.
class Kit : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that function, so it has to be tested
    // here before conn() is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // fillNew assigns through this reference, so it goes back to zero lest a product chosen in one
    // test reach the next.
    curCpID() = 0;
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay) "
                   "VALUES ('2024-03-01', 1, 0, 2, 0)");
    conn().execute("INSERT INTO tSysFunc VALUES ('mnuVudSysCp', '产品管理', '產品管理', 0, 451, 0, '', '0451')");
    item(2, "K1", "套件", "", 10, 0);
    item(3, "A1", "螺丝", "M6", 2, 3);
    item(4, "A2", "螺母", "", 1.5, 2);
  }
  // The unit is fixed at 个, which is why K1 reads 套件/个 in the window. The values are bound, so a
  // code such as Q'1 can be stored as well.
  void item(int id, const QString& code, const QString& name, const QString& gg, double cost, double retail) {
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice0, fCpPrice3, fCpFlag) "
                   "VALUES (?, ?, ?, ?, '个', ?, ?, 0)",
                   {id, code, name, gg, cost, retail});
  }
  // Writes a template straight into the tables, past the window's checks. The head gets kit
  // product 2, amount 0 and the note 说明. Empty parts give a head alone; rowIds, when given, needs
  // an entry for each part.
  void kit(int id, const QString& code, const QString& name, const std::vector<std::pair<int, double>>& parts,
           const std::vector<int>& rowIds = {}) {
    conn().execute("INSERT INTO tVUD_CpTj01 (fTjID, fTjCode, fTjName, fTjMemo, fTjJe, fCpID) VALUES (?, ?, ?, '说明', 0, 2)",
                   {id, code, name});
    for (size_t i = 0; i < parts.size(); ++i)
      conn().execute("INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID, fCpPjSL) VALUES (?, ?, ?, ?)",
                     {id, rowIds.empty() ? int(i + 1) : rowIds[i], parts[i].first, parts[i].second});
  }
  // Types into a parts cell and leaves it for the cell to its right.
  bool typeCell(frmCpTj& f, int col, int row, const QString& text) {
    f.Grid2->SetText(col, row, text);
    // Grid columns count from 1 and this array from 0. The flag is set by hand before the leave
    // handler is called, so that the text counts as typed.
    f.edited[size_t(col - 1)] = true;
    bool cancel = false;
    // The handler reports a refusal through cancel, so the result is true when the cursor may move
    // on.
    f.Grid2_LeaveCell(col, row, col + 1, row, cancel);
    return !cancel;
  }
  // A new template in the window: head, kit product K1 and the parts given.
  void fillNew(frmCpTj& f, const QString& code, const QString& name, const QStringList& parts) {
    // Action 1 enters add mode, which already supplies the first parts row. An empty parts list
    // therefore leaves one row without a code.
    f.CmdAction_Click(1);
    f.txtCode->setText(code);
    f.txtName->setText(name);
    f.txtCpCode->setText("K1");
    curCpID() = f.lookupKitProduct();
    for (int i = 0; i < parts.size(); ++i) {
      // Row 1 is there already, so only the second and later parts lengthen the grid.
      if (i > 0) f.Grid2->setMaxRows(i + 1);
      typeCell(f, 1, i + 1, parts[i]);
      typeCell(f, 5, i + 1, "2");
    }
  }
  // Enter on the last visible cell of the last row.
  void advance(frmCpTj& f) {
    // Column 10 lies beyond the visible ones and holds the product ID, so Enter has to come from
    // column 9.
    f.Grid2->SetActiveCell(9, f.Grid2->MaxRows());
    f.Grid2->SendEnterKey();
  }
  // The table name is joined into the statement, so pass literals only. The number comes back as
  // text, hence comparisons with "1" rather than 1.
  QString count(const char* table) { return column(QString("SELECT COUNT(*) FROM ") + table).value(0); }
};

TEST_P(Kit, AddingKeysFromTwoRefusesDuplicatesAndCutsTheCode) {
  frmCpTj f;
  f.ensureLoaded();
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  f.cmdSelect_Click();  // nothing to choose
  EXPECT_FALSE(f.CpTjSelect);

  fillNew(f, "T1", "第一", {});
  // The driver's list of messages keeps growing. Its size before the click marks where the
  // messages of this step begin.
  size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{"请输入模板的配件信息！"}) << "the one empty row add mode starts with";

  fillNew(f, "T1", "第一", {"A1", "A2"});
  EXPECT_EQ(f.txtMemo->text(), "套件") << "the note takes the kit product's name";
  // Answers are queued before the click that needs them: one for the question, one for the
  // completion notice.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  mark = ui_.shown().size();
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark), (QStringList{"第一：新增模板，确定？", "新增完毕!"}));
  // The table was empty, yet the first template gets key 2, not 1.
  EXPECT_EQ(column("SELECT fTjID || '|' || fTjCode || '|' || fCpID FROM tVUD_CpTj01"), QStringList{"2|T1|2"});
  EXPECT_EQ(column("SELECT fRowID || ':' || fCpPjID FROM tVUD_CpTj02 WHERE fTjID = 2 ORDER BY fRowID"),
            (QStringList{"1:3", "2:4"}));
  EXPECT_EQ(f.Grid1->MaxRows(), 1) << "the new template is the list's row 1";
  // After an add the window stays in add mode with one row, ready for the next template.
  EXPECT_EQ(f.editMode, 1);
  EXPECT_EQ(f.Grid2->MaxRows(), 1);

  struct Case {
    const char *code, *name, *message;
  };
  // Each case collides in one field only: T1 comes with a fresh name, T2 with the name already
  // stored. Either one must be enough to refuse.
  for (const Case c : {Case{"T1", "别的", "该[模板编号]已有存在!"}, Case{"T2", "第一", "该[模板名称]已有存在!"}}) {
    fillNew(f, c.code, c.name, {"A1"});
    mark = ui_.shown().size();
    // One answer is enough, because the refusal comes before the confirming question.
    ui_.answer(ui::vbOK);
    f.cmdSave_Click();
    EXPECT_EQ(shownSince(mark), QStringList{c.message});
    EXPECT_EQ(count("tVUD_CpTj01"), "1");
    EXPECT_EQ(count("tVUD_CpTj02"), "2");
  }

  // Twelve Chinese characters are 24 bytes: the code keeps its first six.
  fillNew(f, "一二三四五六七八九十甲乙", "第二", {"A1"});
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  // The two refused saves used up no key, so this template is 3. Six characters at two bytes each
  // make 12 bytes.
  EXPECT_EQ(column("SELECT fTjCode FROM tVUD_CpTj01 WHERE fTjID = 3"), QStringList{"一二三四五六"});
}

TEST_P(Kit, ChangingRewritesThePartsAndAFailureKeepsTheTemplate) {
  kit(5, "T5", "五号", {{3, 2.5}, {4, 1}, {3, 0}}, {3, 7, 9});
  // Row 9 becomes product 2 with quantity 4, giving the three rows distinct products to follow
  // through the rewrite.
  conn().execute("UPDATE tVUD_CpTj02 SET fCpPjSL = 4, fCpPjID = 2 WHERE fRowID = 9");
  frmCpTj f;
  f.ensureLoaded();
  // Loading the window also loads the first template in the list, with no click needed.
  ASSERT_EQ(f.TjID, 5);
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  EXPECT_EQ(f.Grid2->GetText(5, 1), "2.5") << "a fraction shows as it is";
  EXPECT_EQ(f.txtCpName->text(), "套件/个");
  EXPECT_EQ(f.Grid2->GetText(2, 1), "螺丝/M6");

  f.CmdAction_Click(2);
  f.txtMemo->setText("新说明");
  ui_.answer(ui::vbOK);
  size_t mark = ui_.shown().size();
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{"五号：修改模板，确定？"}) << "no uniqueness test when only the note changed";
  // Rows 3, 7 and 9 come back as 1, 2 and 3: the parts are numbered afresh in their old order.
  EXPECT_EQ(column("SELECT fRowID || ':' || fCpPjID FROM tVUD_CpTj02 ORDER BY fRowID"),
            (QStringList{"1:3", "2:4", "3:2"}));
  EXPECT_EQ(column("SELECT fCpPjSL FROM tVUD_CpTj02 WHERE fRowID = 1"), QStringList{"2.5"});
  EXPECT_EQ(f.editMode, 0);

  // Both branches let the head's update pass and make the insert of a part fail, so only a
  // rollback can restore the head. NOT VALID is needed because the three stored rows have positive
  // quantities and would otherwise stop the constraint from being added.
  if (pg())
    conn().execute("ALTER TABLE tVUD_CpTj02 ADD CONSTRAINT kit_fail CHECK (fCpPjSL < 0) NOT VALID");
  else
    conn().execute("CREATE TRIGGER kit_fail BEFORE INSERT ON tVUD_CpTj02 BEGIN SELECT RAISE(ABORT, 'kit'); END");
  f.CmdAction_Click(2);
  f.txtMemo->setText("不会存下");
  f.txtName->setText("改名");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  mark = ui_.shown().size();
  f.cmdSave_Click();
  // The question names the template as stored, 五号, not by the new name typed.
  EXPECT_EQ(shownSince(mark), (QStringList{"五号：修改模板，确定？", "系统存盘错误，操作已经取消！"}));
  EXPECT_EQ(column("SELECT fTjName || '|' || fTjMemo FROM tVUD_CpTj01"), QStringList{"五号|新说明"});
  EXPECT_EQ(count("tVUD_CpTj02"), "3");
  EXPECT_EQ(f.editMode, 2) << "the window keeps its mode";
}

TEST_P(Kit, RenamingOntoAnotherRefusesAndAFailedCountIsNoNone) {
  kit(2, "T2", "二号", {{3, 1}});
  kit(3, "T3", "三号", {{4, 1}});
  frmCpTj f;
  f.ensureLoaded();
  ASSERT_EQ(f.TjID, 2);
  f.CmdAction_Click(2);
  f.txtName->setText("三号");
  size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  // The wording differs from the refusal when adding: 已另有存在 here, 已有存在 there.
  EXPECT_EQ(shownSince(mark), QStringList{"该[模板名称]已另有存在!"});
  EXPECT_EQ(column("SELECT fTjName FROM tVUD_CpTj01 WHERE fTjID = 2"), QStringList{"二号"});

  // A count that cannot be made refuses rather than reads as "none".
  f.txtName->setText("新名");
  // Statements that name fTjName now fail on either engine, while the ID column still works for
  // the deletion and the checks after it.
  conn().execute("ALTER TABLE tVUD_CpTj01 RENAME COLUMN fTjName TO fTjName0");
  mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{"系统存盘错误，操作已经取消！"});

  // Deleting asks nothing, takes head and parts, and stays in delete mode.
  f.CmdAction_Click(3);
  ui_.answer(ui::vbOK);
  mark = ui_.shown().size();
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{"新名：套件模板删除完毕！"});
  EXPECT_EQ(column("SELECT fTjID FROM tVUD_CpTj01"), QStringList{"3"});
  EXPECT_EQ(column("SELECT fTjID FROM tVUD_CpTj02"), QStringList{"3"});
  EXPECT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.editMode, 3);
}

TEST_P(Kit, PartsGridAmountsDuplicatesZeroQuantityAndAdvancing) {
  frmCpTj f;
  f.ensureLoaded();
  fillNew(f, "T1", "第一", {"A1"});
  typeCell(f, 5, 1, "3");
  // The new quantity replaces the 2 from fillNew: 3 times cost 2 is 6.
  EXPECT_DOUBLE_EQ(f.Grid2->number(8, 1), 6) << "quantity times cost";
  advance(f);
  ASSERT_EQ(f.Grid2->MaxRows(), 2);
  advance(f);
  EXPECT_EQ(f.Grid2->MaxRows(), 2) << "no row after a last row without a code";
  // A name typed in column 2 finds the product too and fills in its code.
  EXPECT_TRUE(typeCell(f, 2, 2, "螺母"));
  EXPECT_EQ(f.Grid2->GetText(1, 2), "A2");
  typeCell(f, 5, 2, "2");
  EXPECT_DOUBLE_EQ(f.Grid2->number(8, 2), 3);
  // 3 × 2 for A1 plus 2 × 1.5 for A2 is 9.00.
  EXPECT_EQ(f.txtTjPrice->text(), "9.00");

  advance(f);
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  typeCell(f, 1, 3, "A1");
  EXPECT_EQ(shownSince(mark), QStringList{"该产品已有输入！"});
  EXPECT_EQ(f.Grid2->GetText(1, 3), "");
  // The duplicate is cleared from row 3 and the cursor goes to row 1, where A1 already stands.
  EXPECT_EQ(f.Grid2->ActiveRow(), 1);
  EXPECT_FALSE(typeCell(f, 1, 3, "X9")) << "a product not found keeps the cursor in the cell";

  // Quantity zero empties the row but does not remove it, so the row below is still 3. The total
  // drops by A2's 3, from 9.00 to 6.00.
  typeCell(f, 5, 2, "0");
  EXPECT_EQ(f.Grid2->GetText(1, 2) + f.Grid2->GetText(2, 2) + f.Grid2->GetText(3, 2), "");
  EXPECT_EQ(f.Grid2->ActiveCol(), 1);
  EXPECT_EQ(f.txtTjPrice->text(), "6.00");

  // A quote typed into a code cell is a character of the code.
  item(6, "Q'1", "引号", "", 1, 1);
  EXPECT_TRUE(typeCell(f, 1, 3, "Q'1"));
  EXPECT_EQ(f.Grid2->GetText(10, 3), "6");
}

// The bill window opens the templates to pick one: adding, changing and deleting there
// still need the right of 套件模板管理, as the host's entry does.
TEST_P(Kit, TemplateChangesNeedTheirRightAlsoWhenOpenedToPick) {
  kit(2, "T2", "二号", {{3, 1}});
  frmCpTj f;
  f.CpTjSelect = true;
  f.ensureLoaded();
  for (int action : {1, 2, 3}) {
    // Rights are held as characters, '0' or '1'. They are changed here with the window already
    // open, so each click has to read them anew.
    vud().myPower[475] = QLatin1Char('0');
    const size_t mark = ui_.shown().size();
    ui_.answer(ui::vbOK);
    f.CmdAction_Click(action);
    EXPECT_EQ(shownSince(mark), QStringList{"您无权进行:套件模板管理 !"}) << action;
    EXPECT_EQ(f.editMode, 0) << action;
    EXPECT_TRUE(f.cmdSave->isHidden()) << action;
    vud().myPower[475] = QLatin1Char('1');
    f.CmdAction_Click(action);
    EXPECT_EQ(f.editMode, action);
    // Cancelling leaves the mode again; the next pass expects editMode 0 after its refusal.
    f.cmdSaveCancel_Click();
  }
}

TEST_P(Kit, ReferenceCostNeedsTheRightAndIsKeptAtOnce) {
  kit(2, "T2", "二号", {{3, 1}});
  frmCpTj f;
  f.ensureLoaded();
  f.CmdAction_Click(2);
  // Follows a user's visit to the box: focus arrives while the old price stands, the text changes,
  // then the leave handler runs.
  auto edit = [&](const QString& price) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(f.txtCpPrice, &in);
    f.txtCpPrice->setText(price);
    f.txtCpPrice_LostFocus();
  };
  vud().myPower[450] = QLatin1Char('0');
  size_t mark = ui_.shown().size();
  // Without the right two messages follow one another, the general refusal and the one about the
  // cost, so two answers are queued.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  edit("12");
  EXPECT_EQ(shownSince(mark), (QStringList{"您无权进行:产品管理 !", "您无权修改产品信息（成本价） ！"}));
  EXPECT_EQ(f.txtCpPrice->text(), "10.00");
  vud().myPower[450] = QLatin1Char('1');
  // With the right the change is still put to the user. Cancel brings back 10.00, OK stores 12.
  ui_.answer(ui::vbCancel);
  edit("12");
  EXPECT_EQ(f.txtCpPrice->text(), "10.00");
  ui_.answer(ui::vbOK);
  edit("12");
  EXPECT_EQ(f.txtCpPrice->text(), "12.00");
  f.cmdSaveCancel_Click();
  EXPECT_EQ(column("SELECT fCpPrice0 FROM tVUD_Cp WHERE fCpID = 2"), QStringList{"12"})
      << "the product keeps it whatever becomes of the template";
}

TEST_P(Kit, LoadingSearchingAndThePicker) {
  kit(2, "T2", "二号", {{3, 1}});
  kit(3, "T3", "三号", {{4, 1}});
  kit(4, "T4", "空的", {});
  frmCpTj f;
  // The flag must be set before loading, since it decides whether the select button shows.
  f.CpTjSelect = true;
  f.ensureLoaded();
  EXPECT_FALSE(f.cmdSelect->isHidden());
  ASSERT_EQ(f.Grid1->MaxRows(), 3);

  // A head without parts warns, goes, and the page empties.
  size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.Grid1->SetActiveCell(1, 3);
  f.loadListRow(3);
  EXPECT_EQ(shownSince(mark), QStringList{"空的: 该套件模板已不存在！"});
  EXPECT_EQ(count("tVUD_CpTj01"), "2");
  EXPECT_EQ(f.TjID, 0);

  // Search by a part's code; a quote is a character, never part of the statement.
  f.chkCode[2]->setChecked(true);
  f.txtCodeChk[2]->setText("A2");
  f.cmdList_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.TjID, 3);
  // Joined into the statement, this text would make the condition true for every row and list both
  // templates. Finding none shows it was compared as plain text.
  f.txtCodeChk[2]->setText("A' OR ''='");
  mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.cmdList_Click();
  EXPECT_EQ(shownSince(mark), QStringList{"未有符合条件的套件产品模板记录！"});
  f.chkCode[2]->setChecked(false);
  f.txtCodeChk[2]->setText("A'");
  ui_.answer(ui::vbOK);
  mark = ui_.shown().size();
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f.txtCodeChk[2], &out);
  EXPECT_EQ(shownSince(mark), QStringList{"文本错误: 文本中不可含有<引号>或<单引号> !"});
  // With its check box off the text no longer filters, so both remaining templates are listed
  // despite the quote.
  f.cmdList_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  f.Grid1->SetActiveCell(1, 2);
  f.loadListRow(2);
  // After a choice the flag stays true, and TjID and TjCode hold the chosen template.
  f.cmdSelect_Click();
  EXPECT_TRUE(f.CpTjSelect);
  EXPECT_EQ(f.TjID, 3);
  EXPECT_EQ(f.TjCode, "T3");

  frmCpTj g;
  g.CpTjSelect = true;
  g.ensureLoaded();
  g.unload(ui::vbFormControlMenu);
  EXPECT_FALSE(g.CpTjSelect) << "the close box is no choice";

  // The file name carries only the language, so a run on the second engine would write over the
  // same pictures.
  if (!pg()) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    for (int16_t language : {0, 1}) {
      vud().Language = language;
      frmCpTj s;
      s.ensureLoaded();
      s.SSTab1->setCurrentIndex(1);
      EXPECT_TRUE(testing::grabPng(s, folder + QString("frmCpTj_%1.png").arg(language)));
    }
  }
}

// Stands in for the print control: the title, the extra text and the print variables.
class KitPrint : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    // Only the two properties under test are recorded; the others are accepted in silence so that
    // printing goes on.
    if (name == "myName" || name == "eNumber") puts << name + u'=' + value.toString();
    return true;
  }
  void Refresh() override { variables = property("PFunt").toStringList(); }
  // Static because the factory makes the control and the test never holds it. puts grows until
  // cleared, while each Refresh replaces variables.
  static inline QStringList puts, variables;
};

TEST_P(Kit, PrintTakesTheHeadPairsOnTheDetailsPageAndTheListElsewhere) {
  com::ScopedFactory factory{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<KitPrint>(); }};
  conn().execute("CREATE TABLE myCompany (CompCode VARCHAR(20), CompName VARCHAR(100), FullName VARCHAR(100), "
                 "compadd VARCHAR(100), Province VARCHAR(20), cityname VARCHAR(20), Telphone VARCHAR(20), "
                 "fax VARCHAR(20), postcode VARCHAR(20), E_Mail VARCHAR(50), http VARCHAR(50), CompTax VARCHAR(20), "
                 "CompAcnt VARCHAR(50))");
  kit(2, "T2", "二号", {{3, 1}});
  frmCpTj f;
  f.ensureLoaded();
  f.SSTab1->setCurrentIndex(1);
  KitPrint::puts.clear();
  f.cmdPrint_Click();
  // kit() stored an amount of 0 and that is printed, not the 2 that one A1 costs.
  EXPECT_EQ(KitPrint::puts, (QStringList{"myName=模板配件清单", "eNumber=0.00"}));
  // The variables form one flat list, label and value in turn.
  EXPECT_EQ(KitPrint::variables, (QStringList{"模板编号", "T2", "模板名称", "二号", "模板说明", "说明", "合计成本", "0.00",
                                              "产品编码", "K1", "品名规格", "套件/个", "参考成本价", "10.00"}));
  f.SSTab1->setCurrentIndex(2);
  KitPrint::puts.clear();
  f.cmdPrint_Click();
  // Away from the details page eNumber is still set, but to empty text.
  EXPECT_EQ(KitPrint::puts, (QStringList{"myName=产品组套模板", "eNumber="}));
}

ZK_ON_BOTH_ENGINES(Kit);

// Action 3 of the control opens the kit window for maintenance on a set from the template.
class KitAction : public ::testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

TEST_F(KitAction, ActionThreeOpensTheKitWindow) {
  ::testing::ensureApplication();
  registerControls();
  auto control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
  control->setProp("UserPath", accountSet_.path());
  control->setProp("Password", db::accountSetPassword());
  QString title;
  // Starts at the value the test must not find, so a window that never opens fails the check.
  bool picker = true;
  // The handler has to be in place before Refresh, because the modal window holds that call until
  // the handler quits it.
  ui_.onModal<frmCpTj>([&](frmCpTj& f) {
    title = f.windowTitle();
    picker = !f.cmdSelect->isHidden();
    f.cmdQuit_Click();
  });
  control->call("Refresh", {3});
  EXPECT_EQ(title, "套件模板管理");
  EXPECT_FALSE(picker);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
