// The structure window: opening without a table, a new table numbered by Enter, the type
// and name rules of the grid, the toolbox and the lists, a deleted row undone by "取消>>",
// and the deletion of a table.
#include "GzSetTest.h"

#include "db/Dialect.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextFit.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/frmGz_Set.h"
#include "zk_Gz_Ocx/mdlGzSet.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTextCursor>

namespace zk_Gz_Ocx::test {
namespace {

class SetWindow : public GzSetTest {
 protected:
  SetWindow() : GzSetTest(CodeTables::Left) {}
  void TearDown() override { setGzConnection(nullptr); }
  // Table 1 "月薪" with items 序号 1..4 (numbers 0..3) and one month of values.
  void storedTable() {
    Structure s = newStructure();
    s.name = QStringLiteral("月薪");
    for (int i = 0; i < 4; ++i) {
      ItemRow r;
      r.frow = QString::number(i + 1);
      r.fName = QStringLiteral("项%1").arg(i + 1);
      r.fsx = QStringLiteral("数字栏");
      r.fNum = i;
      s.rows.push_back(r);
    }
    SaveContext ctx;
    ctx.message = [](const QString&, int) { return int(ui::vbOK); };
    ASSERT_TRUE(saveStructure(conn(), s, ctx));
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Col0, Col1, Col2, Col3) VALUES ('202403', '001', 1, 2, 3, 4)"));
  }
  long count(const QString& sql) { return conn().open(sql)[0].toLong(); }
  testing::UiDriver ui;
};

TEST_P(SetWindow, WithoutACurrentTableTheChooserOpensAndTheWindowStaysReadOnly) {
  storedTable();
  gz().PayCode.clear();
  bool chosen = false;
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) {
    chosen = true;
    f.asAssisPopup2_Click();
  });
  frmGz_Set f;
  f.load();
  EXPECT_EQ(f.mode(), 0);
  EXPECT_TRUE(f.TxtName->isReadOnly());
  EXPECT_FALSE(f.CmdEdit[0]->isVisibleTo(&f));
  EXPECT_EQ(f.CombAge->count(), 5);
  EXPECT_EQ(f.Combo2->currentText(), QStringLiteral("分"));
  EXPECT_TRUE(chosen);
}

// The first step of payroll: the chooser opens on the first table (or the current one) with
// its line chosen, so that OK opens the table it shows; with no line chosen OK asks for one
// and the chooser stays. A line shows its code and name two blanks apart.
TEST_P(SetWindow, TheChooserOpensOnTheTableItShowsAndOkOpensIt) {
  storedTable();
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (2, '周薪')"));
  gz().PayCode.clear();
  gz().PayName.clear();
  QStringList lines, drawn;
  QString chosen;
  auto look = [&](shared::frmGz_Select& s) {
    lines.clear();
    drawn.clear();
    const auto* delegate = dynamic_cast<QStyledItemDelegate*>(s.List1->itemDelegate());
    for (int i = 0; i < s.List1->count(); ++i) {
      lines << s.List1->item(i)->text();
      if (delegate) drawn << delegate->displayText(s.List1->item(i)->data(Qt::DisplayRole), s.List1->locale());
    }
    QListWidgetItem* item = s.List1->currentItem();
    chosen = item && item->isSelected() ? item->text() : QString();
  };
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
    look(s);
    s.asAssisPopup1_Click();
  });
  frmGz_Set f;
  f.load();
  EXPECT_EQ(lines, (QStringList{"1\t月薪", "2\t周薪"}));
  EXPECT_EQ(drawn, (QStringList{"1  月薪", "2  周薪"}));
  EXPECT_EQ(chosen, QStringLiteral("1\t月薪"));
  EXPECT_EQ(f.mode(), 2);
  EXPECT_EQ(f.TxtName->text(), QStringLiteral("月薪"));
  EXPECT_EQ(f.Grid1->GetText(2, 1), QStringLiteral("项1"));
  EXPECT_EQ(f.Grid1->GetText(2, 4), QStringLiteral("项4"));
  EXPECT_EQ(gz().PayCode, QStringLiteral("1"));

  // The current table is the chosen line; "02" names table 2 as its data tables do.
  gz().PayCode = QStringLiteral("02");
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
    look(s);
    s.asAssisPopup1_Click();
  });
  f.cmdSelect_Click();
  EXPECT_EQ(chosen, QStringLiteral("2\t周薪"));
  EXPECT_EQ(gz().PayCode, QStringLiteral("2"));
  EXPECT_EQ(f.TxtName->text(), QStringLiteral("周薪"));

  // No line chosen: OK asks for one and takes nothing; cancel then leaves all as it was.
  bool stayed = false;
  ui.answer(ui::vbOK);
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
    s.List1->clearSelection();
    s.asAssisPopup1_Click();
    stayed = s.isLoaded();
    s.asAssisPopup2_Click();
  });
  f.cmdSelect_Click();
  ASSERT_EQ(ui.shownTexts(), QStringList{QStringLiteral("请选择工资表!")});
  EXPECT_EQ(ui.shown()[0].style, ui::vbInformation);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(gz().PayCode, QStringLiteral("2"));
  EXPECT_EQ(f.TxtName->text(), QStringLiteral("周薪"));
}

// The first step of payroll: no salary table yet. The window says how to make one and
// offers it; a new table proposes its 序号; the hint's forms pass the save's check and a
// line naming an item by its name is refused with that name.
TEST_P(SetWindow, WithoutAnyTableTheWindowOffersTheFirstAndGuidesItsFormulas) {
  const QString question = QStringLiteral("尚无工资表建立，请先建立工资表。\n是否现在新建工资表？");
  frmGz_Set f;  // the chooser of no table does not open: the driver would fail on it
  ui.answer(ui::vbNo);
  f.load();
  EXPECT_EQ(ui.shownTexts(), QStringList{question});
  EXPECT_EQ(f.mode(), 0);
  EXPECT_TRUE(f.TxtName->isReadOnly());
  ui.answer(ui::vbYes);
  f.cmdSelect_Click();
  EXPECT_EQ(ui.shownTexts(), (QStringList{question, question}));
  ASSERT_EQ(f.mode(), 1);
  EXPECT_FALSE(f.TxtName->isReadOnly());
  EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("1"));
  EXPECT_EQ(f.Grid1->GetText(9, 1), QStringLiteral("0"));

  f.TxtName->setText(QStringLiteral("月薪"));
  f.Grid1->SetText(2, 1, QStringLiteral("基本"));
  f.Grid1->SetText(3, 1, QStringLiteral("数字栏"));
  f.Grid1->SetActiveCell(8, 1);
  int enter = 13;
  f.Grid1_KeyDown(enter, 0);
  f.Grid1->SetText(2, 2, QStringLiteral("补贴"));
  f.Grid1->SetText(3, 2, QStringLiteral("数字栏"));
  // 插入行 below row 1 proposes the next 序号, above every one in use.
  f.Grid1->SetActiveCell(1, 1);
  f.CmdEdit_Click(0);
  ASSERT_EQ(f.Grid1->MaxRows(), 3);
  EXPECT_EQ(f.Grid1->GetText(1, 2), QStringLiteral("3"));
  EXPECT_EQ(f.Grid1->GetText(1, 3), QStringLiteral("2"));
  f.Grid1->SetText(2, 2, QStringLiteral("实发"));
  f.Grid1->SetText(3, 2, QStringLiteral("实发栏"));
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Set_new.png"))));

  // Every example line of the hint passes the check over items 1 to 3.
  static const QRegularExpression example(QStringLiteral("\\[\\d+\\]=[^ ;]+"));
  QStringList lines;
  for (auto m = example.globalMatch(f.txtInform->text()); m.hasNext();) lines << m.next().captured();
  EXPECT_EQ(lines, (QStringList{"[2]=[1]+100", "[3]=IF([1]>1000,[1]*0.1,0)"}));
  for (const QString& line : lines) EXPECT_EQ(checkFormulaText(line, {"1", "2", "3"}, {}, {}), 0) << line.toStdString();

  // An item by its name is refused with that name and its 序号.
  f.TxtFormual->setPlainText(QStringLiteral("[3]=[基本]+[2]"));
  ui.answer(ui::vbOK);
  f.cmdChg_Click();
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("第1行公式错误：无法识别 [基本]，栏目请按序号引用，如 [1]。"));
  EXPECT_TRUE(gz().PayCode.isEmpty());
  f.TxtFormual->setPlainText(lines.join(QStringLiteral("\n")));
  f.cmdChg_Click();
  EXPECT_EQ(gz().PayCode, QStringLiteral("1"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tgzjg WHERE fGzCode = 1")), 3);
}

TEST_P(SetWindow, NewTableNumberedByEnterAndSaved) {
  frmGz_Set f;
  ui.answer(ui::vbNo);  // no table yet: not now
  f.load();
  f.cmdAdd_Click();
  EXPECT_EQ(f.mode(), 1);
  f.TxtName->setText(QStringLiteral("月薪"));
  int key = 13;
  f.TxtName_KeyPress(key);
  EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("1"));
  EXPECT_EQ(f.Grid1->GetText(9, 1), QStringLiteral("0"));
  f.Grid1->SetText(2, 1, QStringLiteral("基本工资"));
  f.Grid1->SetText(3, 1, QStringLiteral("数字栏"));
  f.Grid1->SetActiveCell(8, 1);
  int enter = 13;  // as the grid reports Enter
  f.Grid1_KeyDown(enter, 0);
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(1, 2), QStringLiteral("2"));
  EXPECT_EQ(f.Grid1->GetText(9, 2), QStringLiteral("1"));
  f.Grid1->SetText(2, 2, QStringLiteral("备注"));
  f.Grid1->SetText(3, 2, QStringLiteral("文字栏"));

  // A text item's decimals are 0 and locked; a number item's are open again.
  bool cancel = false;
  f.Grid1_LeaveCell(3, 2, 4, 2, cancel);
  EXPECT_EQ(f.Grid1->GetText(5, 2), QStringLiteral("0"));
  EXPECT_TRUE(f.Grid1->Lock(5, 2));
  f.Grid1->SetText(3, 2, QStringLiteral("数字栏"));
  f.Grid1_LeaveCell(3, 2, 4, 2, cancel);
  EXPECT_FALSE(f.Grid1->Lock(5, 2));
  EXPECT_EQ(f.Grid1->GetText(5, 2), QStringLiteral("0"));

  f.cmdChg_Click();
  EXPECT_EQ(ui.shown().size(), 1u) << ui.shownTexts().join(u'|').toStdString();
  EXPECT_EQ(gz().PayCode, QStringLiteral("1"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tgzjg WHERE fGzCode = 1")), 2);
  EXPECT_TRUE(conn().dialect().tableExists(conn(), QStringLiteral("GZB1")));
}

TEST_P(SetWindow, DuplicateNameIsRepairedAndReported) {
  storedTable();
  gz().PayCode = QStringLiteral("1");
  frmGz_Set f;
  f.load();
  ASSERT_EQ(f.mode(), 2);
  f.Grid1->SetText(2, 4, QStringLiteral("项2"));
  ui.answer(ui::vbOK);
  bool cancel = false;
  f.Grid1_LeaveCell(2, 4, 2, 1, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(f.Grid1->GetText(2, 4), QStringLiteral("项22"));
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("工资栏目名称与第 2行重复。")});
}

TEST_P(SetWindow, DeletedRowIsUndoneByCancel) {
  storedTable();
  gz().PayCode = QStringLiteral("1");
  {
    frmGz_Set f;
    f.load();
    f.Grid1->SetActiveCell(2, 3);
    ui.answer(ui::vbYes);
    f.CmdEdit_Click(1);
    EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("是否确认删除第3条工资栏目？")});
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("工资结构"));
    EXPECT_EQ(f.Grid1->MaxRows(), 3);
    // The deletion is a change like any other: 取消>> asks, and 否 leaves the stored items.
    ui.answer(ui::vbNo);
    f.cmdQuit_Click();
    EXPECT_EQ(ui.shownTexts().value(1), QStringLiteral("是否保存?"));
  }
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tgzjg")), 4);
  EXPECT_EQ(count(QStringLiteral("SELECT Col2 FROM GZB1")), 3);

  // Confirmed, the item and its column go together.
  frmGz_Set f;
  f.load();
  f.Grid1->SetActiveCell(2, 3);
  ui.answer(ui::vbYes);
  f.CmdEdit_Click(1);
  f.cmdChg_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tgzjg")), 3);
  EXPECT_EQ(count(QStringLiteral("SELECT Col3 FROM GZB1")), 4);
  EXPECT_FALSE(conn().dialect().columnExists(conn(), QStringLiteral("GZB1"), QStringLiteral("Col2")));
}

TEST_P(SetWindow, ToolboxInsertsAtTheCaretAndListsReplaceTheSelection) {
  storedTable();
  gz().PayCode = QStringLiteral("1");
  frmGz_Set f;
  f.load();
  auto tool = [&](const char* caption) {
    for (size_t i = 0; i < f.Command7.size(); ++i)
      if (f.Command7[i]->text() == QString::fromUtf8(caption)) f.Command7_Click(int(i));
  };
  auto select = [&](int from, int to) {
    QTextCursor c = f.TxtFormual->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    f.TxtFormual->setTextCursor(c);
  };
  f.TxtFormual->setPlainText(QStringLiteral("[3]="));
  select(4, 4);
  tool("如果");
  tool("(");
  EXPECT_EQ(f.TxtFormual->toPlainText(), QStringLiteral("[3]=IF("));
  f.TxtFormual->setPlainText(QStringLiteral("[5]*10"));
  select(6, 6);
  tool("％");
  EXPECT_EQ(f.TxtFormual->toPlainText(), QStringLiteral("[5]*10/100"));

  f.TxtFormual->setPlainText(QStringLiteral("[1]=abc+1"));
  select(4, 7);
  tool("+");
  EXPECT_EQ(f.TxtFormual->toPlainText(), QStringLiteral("[1]=+abc+1"));
  select(5, 8);
  f.CombAge->setCurrentIndex(1);
  f.CombAge_Click();
  EXPECT_EQ(f.TxtFormual->toPlainText(), QStringLiteral("[1]=+[工龄2]+1"));
  select(0, 0);
  tool("Enter");
  EXPECT_EQ(f.structure().formula, QStringLiteral("\r\n[1]=+[工龄2]+1"));
  EXPECT_EQ(f.Combkq->count(), 0);
}

TEST_P(SetWindow, DeletedTableLeavesNoTableShown) {
  storedTable();
  conn().execute(QStringLiteral("DELETE FROM GZB1"));
  gz().PayCode = QStringLiteral("1");
  frmGz_Set f;
  f.load();
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    s.List1->setCurrentRow(0);
    s.asAssisPopup1_Click();
  });
  ui.answer(ui::vbYes);
  f.cmdDel_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("是否确认删除：1-月薪?")});
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(gz().PayCode, QString());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tgzb")), 0);
  EXPECT_TRUE(f.TxtName->text().isEmpty());
}

ZK_ON_BOTH_ENGINES(SetWindow);

// The attendance variables list shows each code with its whole name, on the box and in
// its list.
TEST_P(SetWindow, AttendanceVariablesShowTheirNamesWhole) {
  storedTable();
  conn().execute(QStringLiteral("CREATE TABLE tKq_Gz_Set (fID INTEGER, fgzb VARCHAR(10), fCode VARCHAR(10),"
                                " fName VARCHAR(40))"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Gz_Set VALUES (1, '1', 'KQ01', '出勤天数'), "
                                "(2, '1', 'KQ02', '平时加班小时数'), (3, '1', 'KQ03', '事假天数')"));
  gz().PayCode = QStringLiteral("1");
  frmGz_Set f;
  f.load();
  ASSERT_EQ(f.Combkq->count(), 3);
  QStringList items;
  for (int i = 0; i < f.Combkq->count(); ++i) items << f.Combkq->itemText(i);
  f.Combkq->setCurrentIndex(1);
  EXPECT_EQ(testing::cutCaptions(f, items).join(u'|').toStdString(), "");
  const QFontMetrics fm(f.Combkq->view()->font());
  for (const QString& item : items)
    EXPECT_GE(f.Combkq->view()->minimumWidth(), fm.horizontalAdvance(item)) << item.toStdString();
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Set_kq.png")));
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
