// The design panel of the designer window: rights, the format list (save as, rename, delete,
// each in one transaction), the page settings, and the item editor's window.
#include "DesTest.h"
#include "testing/Screenshot.h"
#include "zk_Pnt/mdlItemEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zk_Pnt::test {
namespace {

class DesPanel : public DesTest {
 protected:
  // The list counts below start from the one default card format: other libraries ship
  // formats of the same category in the template.
  DesPanel() {
    conn().execute(QStringLiteral("DELETE FROM tPntDesDetail WHERE fName IN "
                                  "(SELECT fName FROM tPntDes WHERE fTabType = 'cardfiler' AND fName <> '档案卡')"));
    conn().execute(QStringLiteral("DELETE FROM tPntDes WHERE fTabType = 'cardfiler' AND fName <> '档案卡'"));
  }
  // Two more formats of the card category, with an item each.
  void addFormats() {
    for (const char* n : {"标签卡", "信封"}) {
      conn().execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType, fwidth, fheight, fOriginX, fOriginY, "
                                    "fEntries, fEntryHeight, fnopage, fratio) VALUES (?, 'cardfiler', 100, 50, 1, 1, 1, 5, 0, 0)"),
                     {QString::fromUtf8(n)});
      conn().execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fType, fTabType, ftext, fX1, fY1, fX2, fY2) "
                                    "VALUES (?, 1, 0, 'x', 1, 1, 20, 5)"),
                     {QString::fromUtf8(n)});
    }
  }
  double count(const QString& sql, const db::Params& p = {}) { return conn().open(sql, p)[0].toDouble(); }
  QStringList listNames(const FrmDesPrev& form) {
    QStringList names;
    for (int i = 0; i < form.List1->count(); ++i) names << form.List1->item(i)->text();
    return names;
  }
};

TEST_F(DesPanel, RightsDecideWhatThePanelOffers) {
  for (int16_t power : {1, 2, 3}) {
    state().myPower1 = power;
    FrmDesPrev form;
    form.load();
    EXPECT_EQ(form.cmdDesign->isEnabled(), false) << power;   // open at start, or never
    EXPECT_EQ(form.picDesign->isVisibleTo(&form), power > 1) << power;
    EXPECT_EQ(form.List1->count() > 0, power > 1) << power;
    if (power > 1) {
      for (QWidget* w : QList<QWidget*>{form.txtName, form.txtTabType, form.cmdTabDel})
        EXPECT_EQ(w->isEnabled(), power == 3) << power;
    }
  }
}

TEST_F(DesPanel, EscClosesThePanelFirst) {
  FrmDesPrev form;
  form.load();
  form.show();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &esc);
  EXPECT_FALSE(form.picDesign->isVisible());
  EXPECT_TRUE(form.cmdDesign->isEnabled());
  EXPECT_TRUE(form.isVisible());
}

TEST_F(DesPanel, FormatListSaveAsRenameAndDelete) {
  addFormats();
  FrmDesPrev form;
  form.load();
  ASSERT_EQ(form.List1->count(), 3);
  // Save as within the category: added at the end and made current, with its items.
  form.txtName->setText(QStringLiteral("档案卡二"));
  ASSERT_TRUE(form.cmdTabAdd->isEnabled());
  ui_.answer(ui::vbOK);
  form.cmdTabAdd_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("档案卡: 报表另存 [档案卡二] ?"));
  EXPECT_EQ(form.List1->item(form.List1->count() - 1)->text(), QStringLiteral("档案卡二"));
  EXPECT_EQ(state().myName, QStringLiteral("档案卡二"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), {state().myName}), 1);
  // A name that has items already is refused.
  form.txtName->setText(QStringLiteral("信封"));
  ui_.answer(ui::vbOK);
  form.cmdTabChg_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该[表单名]已有存在!"));
  // So is a name whose format has no items left.
  conn().execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType) VALUES ('空表', 'cardfiler')"));
  for (auto command : {&FrmDesPrev::cmdTabAdd_Click, &FrmDesPrev::cmdTabChg_Click}) {
    form.txtName->setText(QStringLiteral("空表"));
    ui_.answer(ui::vbOK);
    (form.*command)();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该[表单名]已有存在!"));
  }
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = '空表'")), 0);

  // Rename within the category.
  form.txtName->setText(QStringLiteral("档案卡三"));
  form.cmdTabChg_Click();
  EXPECT_EQ(form.List1->item(form.List1Tag)->text(), QStringLiteral("档案卡三"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = '档案卡三'")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = '档案卡二'")), 0);

  // A rename the database refuses half-way changes nothing.
  conn().execute(QStringLiteral("CREATE TRIGGER noItems BEFORE UPDATE ON tPntDesDetail BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  form.txtName->setText(QStringLiteral("档案卡四"));
  ui_.answer(ui::vbOK);
  form.cmdTabChg_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = '档案卡三'")), 1);
  EXPECT_EQ(state().myName, QStringLiteral("档案卡三"));
  conn().execute(QStringLiteral("DROP TRIGGER noItems"));

  // Deleting the second of the list makes the first current.
  form.List1->setCurrentRow(1);
  const QString second = state().myName;
  ui_.answer(ui::vbOK);
  form.cmdTabDel_Click();
  EXPECT_EQ(ui_.shown().back().text, second + QStringLiteral(": 是否确认删除 ?"));
  EXPECT_FALSE(listNames(form).contains(second));
  EXPECT_EQ(state().myName, form.List1->item(0)->text());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = ?"), {second}), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), {second}), 0);

  // Moved to another existing category, the format leaves this list and the first one left is current.
  conn().execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType) VALUES ('账单', 'bill')"));
  const QString moved = QStringLiteral("账单二");
  const int before = form.List1->count();
  form.txtTabType->setText(QStringLiteral("bill"));
  form.txtName->setText(moved);
  form.cmdTabChg_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = ? AND fTabType = 'bill'"), {moved}), 1);
  EXPECT_EQ(form.List1->count(), before - 1);
  EXPECT_FALSE(listNames(form).contains(moved));
  EXPECT_EQ(state().myName, form.List1->item(0)->text());
  // A move that keeps the name: its own items do not make the name taken.
  const QString kept = state().myName;
  form.txtTabType->setText(QStringLiteral("bill"));
  form.cmdTabChg_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = ? AND fTabType = 'bill'"), {kept}), 1);
  EXPECT_FALSE(listNames(form).contains(kept));
}

TEST_F(DesPanel, TheLastFormatOfACategoryIsNotDeleted) {
  FrmDesPrev form;
  form.load();
  ASSERT_EQ(form.List1->count(), 1);
  form.cmdTabDel_Click();   // no question, nothing deleted
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = '档案卡'")), 1);
  // Moved to another category, it leaves an empty list, from which nothing is deleted.
  conn().execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType) VALUES ('账单', 'bill')"));
  form.txtTabType->setText(QStringLiteral("bill"));
  form.cmdTabChg_Click();
  ASSERT_EQ(form.List1->count(), 0);
  form.cmdTabDel_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDes WHERE fName = '档案卡'")), 1);
}

TEST_F(DesPanel, PageSettingsRoundAndRefuseAWholeNumberOfZero) {
  FrmDesPrev form;
  form.load();
  form.SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(testing::grabPng(form, QStringLiteral(ZK_SCREENS_DIR "/frmDesPrev_page.png")));
  struct Case {
    QLineEdit* box;
    const char* typed;
    const char* shows;
  };
  const Case cases[] = {{form.Txtwidth, "", "1"},  {form.txtMaxCol, "2.5", "2.5"}, {form.txtMaxRow, "3.5", "3.5"},
                        {form.txtLeftTo, "", ""},   {form.txtEntryHeight, "-2", "1"}};
  for (const Case& c : cases) {
    c.box->setText(QString::fromUtf8(c.typed));
    form.pageBox_LostFocus(c.box);
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shows)) << c.typed;
  }
  EXPECT_EQ(currentFormat().pageWidth, 1);
  EXPECT_EQ(currentFormat().labelColumns, 2);
  EXPECT_EQ(currentFormat().labelRows, 4);
  EXPECT_TRUE(ui_.shown().empty());

  // 0.4 rounds to 0: refused with a message and made 1, on leaving and again on storing.
  ui_.answer(ui::vbOK);
  form.txtPageRow->setText(QStringLiteral("0.4"));
  form.pageBox_LostFocus(form.txtPageRow);
  EXPECT_EQ(form.txtPageRow->text(), QStringLiteral("1"));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("页栏目数: 取整后为 0, 已改为 1 !"));
  form.txtMaxCol->setText(QStringLiteral("0.3"));
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(form.savePageSettings());
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("标签(列): 取整后为 0, 已改为 1 !"));

  // Stored: an entry height of 0 becomes 4, feed lines as typed; read back on the next showing.
  form.txtMaxCol->setText(QStringLiteral("2.5"));
  form.txtEntryHeight->setText(QStringLiteral("0"));
  form.chkSendLine->setChecked(true);
  form.txtSendLine->setText(QStringLiteral("5"));
  form.Txtwidth->setText(QStringLiteral("120"));
  ui_.answer(ui::vbOK);
  ASSERT_TRUE(form.savePageSettings());
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("档案卡: 报表修改完毕 !"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT fwidth, fOriginX, fEntryHeight, fratio FROM tPntDes WHERE fName = '档案卡'"));
  EXPECT_EQ(rs[0].toDouble(), 120);
  EXPECT_EQ(rs[1].toDouble(), 2);
  EXPECT_EQ(rs[2].toDouble(), 4);
  EXPECT_EQ(rs[3].toDouble(), 5);

  // A stored feed of 150 shows 0 with the box cleared.
  conn().execute(QStringLiteral("UPDATE tPntDes SET fratio = 150, fnopage = 2 WHERE fName = '档案卡'"));
  form.showPageSettings();
  EXPECT_EQ(form.txtSendLine->text(), QStringLiteral("0"));
  EXPECT_FALSE(form.chkSendLine->isChecked());
  EXPECT_TRUE(form.chkLabel->isChecked());
  EXPECT_FALSE(form.chkNoPage->isEnabled());
}

TEST_F(DesPanel, ContinuousPrintHidesTheLabelBoxesAndStopsPaging) {
  FrmDesPrev form;
  form.load();
  form.show();
  form.SSTab1->setCurrentIndex(1);
  form.txtMaxRow->setText(QStringLiteral("3"));
  form.chkNoPage->setChecked(true);
  EXPECT_EQ(form.txtMaxRow->text(), QStringLiteral("1"));
  EXPECT_EQ(currentFormat().printMode, 1);
  EXPECT_FALSE(form.txtMaxRow->isVisible());
  EXPECT_FALSE(form.txtPageRow->isVisible());
  EXPECT_FALSE(form.chkLabel->isEnabled());
  EXPECT_FALSE(form.CmdN->isEnabled());
  EXPECT_FALSE(form.txtCurPage->isEnabled());
  form.chkNoPage->setChecked(false);
  EXPECT_TRUE(form.txtMaxRow->isVisible());
  EXPECT_TRUE(form.chkLabel->isEnabled());
  EXPECT_TRUE(form.txtCurPage->isEnabled());
}

TEST_F(DesPanel, ItemEditorRulesAndStoring) {
  FrmDesPrev form;
  form.load();
  form.SSTab1->setCurrentIndex(2);
  // A subtotal on a head text makes it a referenced column field in the body, on every page but the last.
  form.cboVarNo->setCurrentIndex(0);
  form.optTabType[0]->setChecked(true);
  form.chkSum1->setChecked(true);
  EXPECT_TRUE(form.chkRecord->isChecked());
  EXPECT_TRUE(form.chkSource->isChecked());
  EXPECT_TRUE(form.optTabType[2]->isChecked());
  EXPECT_TRUE(form.chkSummaryLine->isChecked());
  EXPECT_TRUE(form.optSummaryLine[1]->isChecked());
  form.CboFunction->setCurrentText(QStringLiteral("fName"));
  form.CboFunction_c->setCurrentText(QStringLiteral("姓名"));
  form.txtX1->setText(QStringLiteral("10"));
  form.txtY1->setText(QStringLiteral("20"));
  form.txtX2->setText(QStringLiteral("40"));
  form.txtY2->setText(QStringLiteral("25"));
  ui_.answer(ui::vbOK);
  form.saveItem(1);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("确定: 设置新项目 ?"));
  db::Recordset rs = conn().open(QStringLiteral("SELECT fTabSum, FAutoSize, fRecord, fSource, fTabType, ftext, ftextName "
                                                "FROM tPntDesDetail WHERE fName = '档案卡' AND fTabSum = 1"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(QStringList({rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString(), rs[4].toString()}),
            QStringList({"1", "2", "1", "1", "2"}));
  EXPECT_EQ(rs[5].toString(), QStringLiteral("fName"));
  EXPECT_EQ(rs[6].toString(), QStringLiteral("姓名"));
  EXPECT_EQ(form.cboVarNo->count(), 3);
  EXPECT_EQ(form.itemControlCount(), 2);

  // Choosing a line puts "线" and a width of 1; a picture moves to the body and loses the text options.
  form.cboVarNo->setCurrentIndex(0);
  form.OptType[1]->setChecked(true);
  EXPECT_EQ(form.txtCaption->toPlainText(), QStringLiteral("线"));
  EXPECT_EQ(form.Txtlinewidth->text(), QStringLiteral("1"));
  form.OptType[0]->setChecked(true);
  form.optTabType[0]->setChecked(true);
  form.chkText->setChecked(true);
  form.OptType[3]->setChecked(true);
  EXPECT_TRUE(form.optTabType[2]->isChecked());
  EXPECT_FALSE(form.chkText->isChecked());
  EXPECT_FALSE(form.chkText->isEnabled());
  EXPECT_FALSE(form.Frame3->isVisibleTo(&form));
  // The width box takes no nonsense.
  form.Txtlinewidth->setText(QStringLiteral("abc"));
  form.Txtlinewidth_LostFocus();
  EXPECT_EQ(form.Txtlinewidth->text(), QStringLiteral("1"));
  ASSERT_TRUE(testing::grabPng(form, QStringLiteral(ZK_SCREENS_DIR "/frmDesPrev_item.png")));
}

TEST_F(DesPanel, NotPrintedKeepsTheItemsColourAndASecondBodyFrameIsRefused) {
  FrmDesPrev form;
  form.load();
  // A blue text, not printed: stored with its own colour, which comes back when unticked.
  form.cboVarNo->setCurrentIndex(0);
  form.setSwatch(0xFF0000);
  form.chkPrint->setChecked(true);
  addTextItem(form, QStringLiteral("备注"));
  // The template's own formats hold texts of that name too.
  db::Recordset rs = conn().open(
      QStringLiteral("SELECT fID, FColor, FViewMode FROM tPntDesDetail WHERE ftext = '备注' AND fName = ?"), {state().myName});
  const int32_t id = int32_t(rs[0].toDouble());
  EXPECT_EQ(rs[1].toDouble(), double(0xFF0000));
  EXPECT_EQ(rs[2].toDouble(), 1);
  int entry = 0;
  for (int i = 1; i < form.cboVarNo->count(); ++i)
    if (entryItemId(form.cboVarNo->itemText(i)) == id) entry = i;
  form.cboVarNo->setCurrentIndex(entry);
  EXPECT_TRUE(form.chkPrint->isChecked());
  EXPECT_EQ(form.swatch(), 0xFF0000u);
  form.chkPrint->setChecked(false);
  ui_.answer(ui::vbOK);
  form.saveItem(2);
  rs = conn().open(QStringLiteral("SELECT FColor, FViewMode FROM tPntDesDetail WHERE fID = ?"), {id});
  EXPECT_EQ(rs[0].toDouble(), double(0xFF0000));
  EXPECT_EQ(rs[1].toDouble(), 0);

  // Body frames: a box in the body may be one; a second one is refused with text 628.
  for (int round = 0; round < 2; ++round) {
    form.cboVarNo->setCurrentIndex(0);
    form.OptType[2]->setChecked(true);
    form.optTabType[2]->setChecked(true);
    form.chkDataFrame->setChecked(true);
    EXPECT_TRUE(form.chkPrint->isChecked());
    EXPECT_FALSE(form.chkPrint->isEnabled());
    form.txtX2->setText(QStringLiteral("80"));
    form.txtY2->setText(QStringLiteral("90"));
    ui_.answer(ui::vbOK);
    if (round == 1) ui_.answer(ui::vbOK);
    form.saveItem(1);
  }
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("本表单的[表体框]已有设置 !"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fDataFrame = 1")), 1);
}

TEST_F(DesPanel, DeletingEntryTwoOfFiveKeepsTheOthersNumbers) {
  FrmDesPrev form;
  form.load();
  for (const char* t : {"甲", "乙", "丙", "丁"}) addTextItem(form, QString::fromUtf8(t));
  ASSERT_EQ(entryNumbers(form), (QStringList{"1", "2", "3", "4", "5"}));
  form.cboVarNo->setCurrentIndex(2);
  const int16_t shown = form.selectedLabel;
  ASSERT_GT(shown, 0);
  const int32_t gone = entryItemId(form.cboVarNo->itemText(2));
  ui_.answer(ui::vbOK);
  form.CmdDel_Click();
  EXPECT_TRUE(ui_.shown().back().text.startsWith(QStringLiteral("是否确认删除项目 [2   ")));
  EXPECT_EQ(entryNumbers(form), (QStringList{"1", "3", "4", "5"}));
  EXPECT_EQ(form.cboVarNo->currentIndex(), 0);
  EXPECT_EQ(form.selectedLabel, 0);
  EXPECT_FALSE(form.itemControl(shown)->isVisibleTo(form.picObject));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fID = ?"), {gone}), 0);
}

}  // namespace
}  // namespace zk_Pnt::test
