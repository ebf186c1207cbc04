// The two choosers: the search field chooser and the list column chooser, on the shared
// two lists.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/AccountSetFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Brief/frmSeekColSet.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/twoLists.h"
#include "zk_Brief/zkBrief.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using zk_Brief::choiceLine;
using zk_Brief::twoLists;

TEST(ChoiceLines, CaptionTakesTwentyCharactersAndTheNameStartsAt23) {
  const QString longCaption = "一二三四五六七八九十一二三四五六七八九十超出";
  EXPECT_EQ(choiceLine(longCaption, "fLong"), "一二三四五六七八九十一二三四五六七八九十  fLong");
  EXPECT_EQ(choiceLine("姓名", "Name"), "姓名" + QString(18, ' ') + "  Name");
  EXPECT_EQ(choiceLine({}, "fNull"), QString(22, ' ') + "fNull");
  for (const QString& line : {choiceLine(longCaption, "fLong"), choiceLine({}, "fNull")})
    EXPECT_EQ(line.mid(22, 1), "f");
  EXPECT_EQ(zk_Brief::choiceLineColumn(choiceLine("姓名", "Name")), "Name");
  EXPECT_EQ(zk_Brief::choiceLineCaption(choiceLine("姓名", "Name")), "姓名");
}

QStringList texts(const QListWidget* list) { return twoLists::lines(list); }

TEST(ChoiceLists, MovesLandAfterTheTargetsSelectedLine) {
  testing::ensureApplication();
  twoLists w;
  w.List1->addItems({"a", "b", "c"});
  w.List2->addItems({"x", "y"});

  w.cmdSelect_Click();  // nothing selected on the left: nothing moves
  EXPECT_EQ(texts(w.List1), (QStringList{"a", "b", "c"}));

  w.List1->setCurrentRow(1);
  w.List2->setCurrentRow(-1);
  w.cmdSelect_Click();  // no target line: to the top
  EXPECT_EQ(texts(w.List2), (QStringList{"b", "x", "y"}));
  EXPECT_EQ(w.List2->currentRow(), 0);
  EXPECT_EQ(w.List1->currentItem()->text(), "c");  // the line that took its place

  w.List1->setCurrentRow(1);
  w.List2->setCurrentRow(1);
  w.cmdSelect_Click();  // after "x"; the last line left selects the new last line
  EXPECT_EQ(texts(w.List2), (QStringList{"b", "x", "c", "y"}));
  EXPECT_EQ(w.List2->currentRow(), 2);
  EXPECT_EQ(w.List1->currentItem()->text(), "a");

  w.cmdSelect_Click();  // the left list is now empty
  EXPECT_EQ(w.List1->count(), 0);
  EXPECT_EQ(w.List1->currentRow(), -1);

  w.List2->setCurrentRow(3);
  w.cmdunSelectAll_Click();
  EXPECT_EQ(texts(w.List1), (QStringList{"b", "x", "c", "a", "y"}));
  EXPECT_EQ(w.List2->count(), 0);
  w.cmdSelectAll_Click();
  EXPECT_EQ(texts(w.List2), (QStringList{"b", "x", "c", "a", "y"}));
}

// A fresh account set whose dictionary holds one table of six columns.
class ChooserTest : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    conn().execute("delete from RptListDetail");
    // name, caption, FieldType, OrderID / FieldID, FieldSeek / FieldSelected
    add("fA", "甲", 0, 0, 1);
    add("fB", "乙", 0, 1, 0);
    add("fC", "丙", 0, 2, 2);
    add("fD", "丁", 0, 3, -1);  // Null
    add("fE", "戊", -1, 4, 1);  // hidden
    add("fF", "一二三四五六七八九十一二三四五六七八九十超出", 0, 5, 1);
    zk_Brief::record() = zk_Brief::BriefRecord{};
    zk_Brief::record().myDataPath = accountSet_.path();
    zk_Brief::record().Password = db::accountSetPassword();
    zk_Brief::record().BriefName = "unchanged";
  }
  void TearDown() override { zk_Brief::record() = zk_Brief::BriefRecord{}; }

  void add(const char* name, const char* caption, int type, int order, int flag) {
    const vb::Variant f = flag < 0 ? vb::Variant::null() : vb::Variant(flag);
    conn().execute("insert into RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, FieldType, OrderID, "
                   "FieldID, FieldSeek, FieldSelected) values ('tT', ?, ?, ?, ?, ?, ?, ?, ?)",
                   {name, caption, caption, type, order, order, f, f});
  }

  // name: order flag, for every row of the table.
  QStringList written(const char* orderCol, const char* flagCol) {
    db::Recordset rs = conn().open(QString("select FieldName, %1, %2 from RptListDetail where fTable='tT' "
                                           "order by FieldName").arg(orderCol, flagCol));
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext())
      out << QString("%1:%2 %3").arg(rs[0].toString(), rs[1].toString(), rs[2].isNull() ? "null" : rs[2].toString());
    return out;
  }

  static QStringList columns(const QListWidget* list) {
    QStringList out;
    for (const QString& line : twoLists::lines(list)) out << zk_Brief::choiceLineColumn(line);
    return out;
  }

  testing::UiDriver ui_;
};

TEST_F(ChooserTest, SeekChooserWritesOrderAndFlags) {
  zk_Brief::frmSeekColSet f;
  f.setTable("tT");
  EXPECT_EQ(f.windowTitle(), "条件查找: 选项设置");
  EXPECT_EQ(f.Lists->Label1->text(), "可选项目:");
  EXPECT_EQ(columns(f.Lists->List2), (QStringList{"fA", "fF"}));
  EXPECT_EQ(columns(f.Lists->List1), (QStringList{"fB", "fC", "fD"}));  // FieldSeek 2 and Null are available
  EXPECT_EQ(f.Lists->List2->item(1)->text().left(20), "一二三四五六七八九十一二三四五六七八九十");

  f.Lists->List1->setCurrentRow(2);  // fD, Null: chosen now, so it must be offered afterwards
  f.Lists->List2->setCurrentRow(0);
  f.Lists->cmdSelect_Click();
  f.Lists->List1->setCurrentRow(1);  // fC, 2: chosen, stays 2
  f.Lists->cmdSelect_Click();
  f.Lists->List2->setCurrentRow(0);  // fA back to the left
  f.Lists->cmdunSelect_Click();
  EXPECT_EQ(columns(f.Lists->List2), (QStringList{"fD", "fC", "fF"}));
  EXPECT_EQ(columns(f.Lists->List1), (QStringList{"fB", "fA"}));
  f.cmdOk_Click();

  EXPECT_EQ(written("OrderID", "FieldSeek"),
            (QStringList{"fA:4 0", "fB:3 0", "fC:1 2", "fD:0 1", "fE:4 1", "fF:2 1"}));
  EXPECT_EQ(zk_Brief::record().BriefName, "tT");
  EXPECT_FALSE(f.isLoaded());
}

TEST_F(ChooserTest, CancelWritesNothingAndTheCloseBoxKeepsTheResult) {
  {
    zk_Brief::frmSeekColSet f;
    f.setTable("tT");
    f.Lists->cmdunSelectAll_Click();
    ui_.answer(ui::vbNo);  // 是否保存?
    f.cmdCancel_Click();
  }
  EXPECT_EQ(zk_Brief::record().BriefName, "");
  zk_Brief::record().BriefName = "unchanged";
  ui_.onModal<zk_Brief::frmColSet>([this](zk_Brief::frmColSet& f) {
    f.Lists->cmdSelectAll_Click();
    ui_.answer(ui::vbNo);  // 是否保存? at the close box
  });
  zk_Brief::showColSet("tT");
  EXPECT_EQ(zk_Brief::record().BriefName, "unchanged");
  EXPECT_EQ(written("FieldID", "FieldSelected"),
            (QStringList{"fA:0 1", "fB:1 0", "fC:2 2", "fD:3 null", "fE:4 1", "fF:5 1"}));
}

TEST_F(ChooserTest, NothingChosenAsksFirst) {
  zk_Brief::frmColSet f;
  f.setTable("tT");
  f.Lists->cmdunSelectAll_Click();
  ui_.answer(ui::vbCancel);
  f.cmdOk_Click();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(written("FieldID", "FieldSelected")[0], "fA:0 1");
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确定:系统未有[选入项目] ?", "确定:系统未有[选入项目] ?"}));
  EXPECT_EQ(ui_.shown()[0].title, "表栏选项");
  EXPECT_EQ(written("FieldID", "FieldSelected"),
            (QStringList{"fA:3 0", "fB:0 0", "fC:1 2", "fD:2 null", "fE:4 1", "fF:4 0"}));
  EXPECT_EQ(zk_Brief::record().BriefName, "tT");
}

TEST_F(ChooserTest, ATableWithoutColumnsCannotBeConfirmed) {
  zk_Brief::frmColSet f;
  f.setTable("tNone");
  EXPECT_FALSE(f.cmdOk->isEnabled());
  EXPECT_EQ(f.Lists->List1->count() + f.Lists->List2->count(), 0);
}

TEST_F(ChooserTest, ColumnChooserOrdersAndRenames) {
  zk_Brief::frmColSet f;
  f.setTable("tT");
  EXPECT_EQ(f.windowTitle(), "表栏选项");
  EXPECT_EQ(f.chkNameChg->text(), "[项目名]修改");
  EXPECT_EQ(f.cmdNameChg->text(), "修改(&E)");
  EXPECT_FALSE(f.chkNameChg->isChecked());
  EXPECT_FALSE(f.Text2->isEnabled());
  EXPECT_EQ(f.heightTw() + 300, zk_Brief::frmColSet::kClosedHeightTw);
  f.chkNameChg->setChecked(true);
  f.chkNameChg_Click();
  EXPECT_TRUE(f.Text2->isEnabled());
  EXPECT_EQ(f.heightTw() + 300, zk_Brief::frmColSet::kOpenHeightTw);

  // Renaming before any line was clicked stores nothing.
  f.Text2->setText("新");
  f.cmdNameChg_Click();
  EXPECT_EQ(written("FieldName_0", "FieldID").filter("新").size(), 0);

  // A long caption shows cut; the new one is stored whole and the line keeps its place.
  f.showColumnCaption(f.Lists->List2->item(1)->text());
  EXPECT_EQ(f.Text1->text(), "一二三四五六七八九十一二三四五六七八九十");
  EXPECT_EQ(f.shownColumn(), "fF");
  EXPECT_FALSE(f.cmdNameChg->isEnabled());
  f.Text2->setText("乙");  // another column's caption
  EXPECT_TRUE(f.cmdNameChg->isEnabled());
  ui_.answer(ui::vbOK);
  f.cmdNameChg_Click();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"项目已有存在!"});
  f.Text2->setText("O'Neil 的栏");
  f.cmdNameChg_Click();
  EXPECT_EQ(f.Lists->List2->item(1)->text(), choiceLine("O'Neil 的栏", "fF"));
  EXPECT_EQ(f.Text1->text(), "O'Neil 的栏");
  EXPECT_FALSE(f.cmdNameChg->isEnabled());

  // Cancel keeps the rename but writes no order.
  f.Lists->cmdunSelectAll_Click();
  ui_.answer(ui::vbNo);  // 是否保存?
  f.cmdCancel_Click();
  EXPECT_EQ(conn().open("select FieldName_0 from RptListDetail where FieldName='fF'")[0].toString(), "O'Neil 的栏");
  EXPECT_EQ(written("FieldID", "FieldSelected")[0], "fA:0 1");
}

TEST_F(ChooserTest, ColumnChooserOkWritesFieldIdOverBothLists) {
  ui_.onModal<zk_Brief::frmColSet>([](zk_Brief::frmColSet& f) {
    f.Lists->List1->setCurrentRow(0);  // fB after fA
    f.Lists->List2->setCurrentRow(0);
    f.Lists->cmdSelect_Click();
    f.cmdOk_Click();
  });
  zk_Brief::showColSet("tT");
  EXPECT_EQ(written("FieldID", "FieldSelected"),
            (QStringList{"fA:0 1", "fB:1 1", "fC:3 2", "fD:4 null", "fE:4 1", "fF:2 1"}));
  EXPECT_EQ(zk_Brief::record().BriefName, "tT");
}

TEST_F(ChooserTest, NewCaptionBoxHoldsItsColumnsLimitByEveryWayIn) {
  zk_Brief::frmColSet f;
  f.setTable("tT");
  f.chkNameChg->setChecked(true);
  f.chkNameChg_Click();
  testing::expectEveryLimitHolds(ui_, f, {}, QStringLiteral("文本太小,无法容纳剪贴板数据."));
}

}  // namespace
