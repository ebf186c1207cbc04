// Goods and tools lent to employees: the two menus, the search and its department limit,
// the panel's save with its checks, delete, the subtotal cap and the label brief types,
// on both engines.
#include "RsSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/frmRs_Goods.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsGoods.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace zk_Rs_Ocx::test {
namespace {

class Goods : public RsSetTest {
 protected:
  void SetUp() override {
    if (!makeSet()) return;
    db::loadSeedFile(conn(), QStringLiteral("RptListDetail"),
                     testing::seedFile(QStringLiteral("RptListDetail.zk_Rs_Ocx")));
    db::loadSeedFile(conn(), QStringLiteral("tSysFunc"), testing::seedFile(QStringLiteral("tSysFunc.zk_Rs_Ocx")));
    connect();
    rs().Language = 0;
    rs().UserName = QStringLiteral("张三");
    rs().myPower = QString(600, u'1');
    rs().deptLimit.clear();
    rs().appTitle.clear();
    staff("001", "甲", "01");
    staff("002", "乙", "0102");
    staff("003", "丙", "1001");
    staff("004", "丁", "0201");
    staff("005", "戊", "01", 2);
  }
  void staff(const char* code, const char* name, const char* bm, int zt = 1) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(bm), zt});
  }
  void loan(const char* table, const char* code, const char* name, const char* goods, const vb::Variant& back,
            const QDate& loanDate = QDate(2026, 3, 1), double qty = 1, double price = 2) {
    conn().execute(QStringLiteral("INSERT INTO %1 (fcode, fName, goodsname, geshu, price, Total, loantime, backtime) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(QString::fromLatin1(table)),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(goods), qty, price, qty * price,
                    vb::Variant(loanDate), back});
  }
  QStringList column(const QString& sql, const db::Params& p = {}) {
    QStringList out;
    for (db::Recordset r = conn().open(sql, p); !r.EOF_(); r.MoveNext()) out << r[0].toString();
    return out;
  }
  static QStringList gridCol(const frmRs_Goods& f, int col) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(col, r);
    return out;
  }
  void fillPanel(frmRs_Goods& f, const QStringList& texts) {
    for (int i = 0; i < 12; ++i)
      if (f.Text3[size_t(i)]) f.Text3[size_t(i)]->setText(texts.value(i));
  }
  testing::UiDriver ui_;
};

// Adding checks the employee and the dates, keeps the panel open for the next item and
// stores empty numbers as 0.
TEST_P(Goods, AddChecksTheEntryAndKeepsThePanelOpen) {
  frmRs_Goods f;
  f.State = 1;
  f.ensureLoaded();
  f.cmdAdd_Click();
  f.DTPStart->setDate(QDate(2026, 3, 10));
  struct Case {
    QStringList texts;
    const char* message;
  };
  const Case refused[] = {
      {{"", "甲", "笔"}, "工号不能为空！"},
      {{"001", "甲", ""}, "物品名称不能为空！"},
      {{"009", "甲", "笔"}, "此工号不存在,请查证!"},
      {{"001", "乙", "笔"}, "此人工号与姓名不符,请查证!"},
      {{"001", "甲", "笔", "", "", "", "", "", "", "", "2026-03-09"}, "归还日期应大于领用日期!"},
      {{"001", "甲", "笔", "", "", "", "", "", "", "", "2026-13-01"}, "归还日期格式错误，应为"},
      {{"001", "甲", "笔'"}, "您不能输入单引号,请删除!"},
  };
  for (const Case& c : refused) {
    fillPanel(f, c.texts);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_TRUE(ui_.shown().back().text.startsWith(QString::fromUtf8(c.message)))
        << ui_.shown().back().text.toStdString();
  }
  EXPECT_TRUE(column(QStringLiteral("SELECT fid FROM tRsLoanGoods")).isEmpty());

  // The same day as the issue is accepted; empty price and subtotal store 0.
  fillPanel(f, {"001", "甲", "笔", "", "", "", "", "", "", "", "2026-03-10"});
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 2), (QStringList{"确定：新增当前记录？", "存盘完毕!"}));
  EXPECT_EQ(ui_.shown()[ui_.shown().size() - 2].title, QStringLiteral("必须明确"));
  EXPECT_TRUE(f.pict->isVisibleTo(&f));
  EXPECT_TRUE(f.Text3[0]->text().isEmpty());
  EXPECT_EQ(
      column(QStringLiteral("SELECT fcode || '/' || goodsname || '/' || CAST(geshu AS INTEGER) || '/' || "
                            "CAST(price AS INTEGER) || '/' || CAST(Total AS INTEGER) || '/' || loantime || '/' || "
                            "backtime FROM tRsLoanGoods")),
      QStringList{"001/笔/0/0/0/2026-03-10/2026-03-10"});

  // Outside the department limit; an employee who left is asked about.
  rs().deptLimit = QStringLiteral("01");
  fillPanel(f, {"003", "丙", "锤"});
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("此人不属于你部门,无权录入!"));
  fillPanel(f, {"005", "戊", "锤"});
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbNo);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("戊 此人已离职,是否有权借领物品!"));
  EXPECT_EQ(column(QStringLiteral("SELECT fid FROM tRsLoanGoods")).size(), 1);
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmRs_Goods_panel.png"))));
    EXPECT_EQ(testing::cutDateTimeBoxes(f), QStringList());
  }
}

// The subtotal is quantity × price, capped above 9999999999999.
TEST_P(Goods, SubtotalIsCapped) {
  struct Case {
    const char* quantity;
    const char* price;
    const char* total;
    bool tooBig;
  };
  for (const Case& c :
       {Case{"3", "2.5", "7.50", false}, Case{"", "2", "0.00", false},
        Case{"9999999999999", "1", "9999999999999.00", false}, Case{"10000000", "1000000", "99999999999.99", true}}) {
    bool tooBig = false;
    EXPECT_EQ(loanSubtotal(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price), &tooBig),
              QString::fromLatin1(c.total));
    EXPECT_EQ(tooBig, c.tooBig) << c.quantity;
  }
  frmRs_Goods f;
  f.ensureLoaded();
  f.cmdAdd_Click();
  f.Text3[4]->setText(QStringLiteral("99999999"));
  f.Text3[5]->setText(QStringLiteral("9999999999"));
  ui_.answer(ui::vbOK);
  f.updateSubtotal();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("小计金额数值太大 !"));
  EXPECT_EQ(f.Text3[6]->text(), QStringLiteral("99999999999.99"));
}

// The search: ranges need both bounds, date ranges always count, the department limit is a
// code prefix, and more than 100 rows ask first.
TEST_P(Goods, SearchListsOnlyTheRowsItMeans) {
  loan("trsLoanTools", "001", "甲", "锤", vb::Variant::null(), QDate(2026, 3, 1), 2, 10);
  loan("trsLoanTools", "002", "乙", "Saw", QDate(2026, 4, 1), QDate(2026, 3, 5), 5, 1);
  loan("trsLoanTools", "003", "丙", "saw blade", vb::Variant::null(), QDate(2026, 3, 9));
  loan("trsLoanTools", "004", "丁", "钳", vb::Variant::null(), QDate(2026, 2, 1));
  loan("trsLoanTools", "009", "无", "钳", vb::Variant::null(), QDate(2026, 2, 1));  // no such employee
  frmRs_Goods f;
  f.State = 2;
  f.ensureLoaded();
  auto search = [&]() {
    f.cmdSeek_Click();
    return gridCol(f, 1);
  };
  EXPECT_EQ(search(), (QStringList{"001", "002", "003", "004"}));
  // The record number stands in the row-header column.
  EXPECT_EQ(f.Grid1->GetText(0, 1),
            column(QStringLiteral("SELECT fid FROM trsLoanTools WHERE fcode = '001'")).value(0));

  // A range whose upper bound is empty is cleared and adds nothing.
  f.Check1[4]->setChecked(true);
  f.Text2[4]->setText(QStringLiteral("3"));
  EXPECT_EQ(search().size(), 4);
  EXPECT_FALSE(f.Check1[4]->isChecked());
  f.Check1[4]->setChecked(true);
  f.Text1[0]->setText(QStringLiteral("5"));
  EXPECT_EQ(search(), QStringList{"002"});
  f.Check1[4]->setChecked(false);
  // Text matches ignore letter case on both engines.
  f.Check1[2]->setChecked(true);
  f.Text2[2]->setText(QStringLiteral("SAW"));
  EXPECT_EQ(search(), (QStringList{"002", "003"}));
  f.Check1[2]->setChecked(false);
  // A ticked date range always counts, both ends included.
  f.Check1[9]->setChecked(true);
  f.DTPTime1->setDate(QDate(2026, 3, 1));
  f.DTPTime2->setDate(QDate(2026, 3, 5));
  EXPECT_EQ(search(), (QStringList{"001", "002"}));
  f.Check1[10]->setChecked(true);
  f.DTPTime3->setDate(QDate(2026, 4, 1));
  f.DTPTime4->setDate(QDate(2026, 4, 1));
  EXPECT_EQ(search(), QStringList{"002"});
  f.Check1[9]->setChecked(false);
  f.Check1[10]->setChecked(false);

  // Limited to 01: employees of 01 and 0102 only, no empty rows for the others.
  rs().deptLimit = QStringLiteral("01");
  EXPECT_EQ(search(), (QStringList{"001", "002"}));
  rs().deptLimit = QStringLiteral("false-false");
  ui_.answer(ui::vbOK);
  EXPECT_TRUE(search().isEmpty());
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("没有符合条件的记录！"));
  rs().deptLimit.clear();

  // 101 rows ask first; Yes leaves the grid empty, No lists them.
  for (int i = 0; i < 97; ++i) loan("trsLoanTools", "002", "乙", "螺丝", QDate(2026, 5, 1));
  for (int i = 0; i < 2; ++i) {
    ui_.answer(i == 0 ? ui::vbYes : ui::vbNo);
    const int rows = search().size();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("要列示的记录太多,是否增加过滤条件!"));
    EXPECT_EQ(rows, i == 0 ? 0 : 101);
  }
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmRs_Goods.png"))));
    EXPECT_EQ(testing::cutDateTimeBoxes(f), QStringList());
  }
}

// Changing and deleting: the row moved to while adding stays out of the panel, a row deleted
// meanwhile is not brought back, a returned item stays returned and only returned items go.
TEST_P(Goods, ChangeAndDeleteKeepTheStoredRowsRight) {
  loan("tRsLoanGoods", "001", "甲", "笔", vb::Variant::null(), QDate(2026, 3, 1), 3, 7);
  loan("tRsLoanGoods", "002", "乙", "纸", QDate(2026, 3, 20), QDate(2026, 3, 2), 1, 1);
  conn().execute(QStringLiteral("UPDATE tRsLoanGoods SET Total = 99 WHERE fcode = '001'"));
  frmRs_Goods f;
  f.State = 1;
  f.ensureLoaded();
  f.cmdSeek_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  bool cancel = false;

  // Moving while adding leaves the new entry alone.
  f.cmdAdd_Click();
  f.Text3[2]->setText(QStringLiteral("新物品"));
  f.Grid1_LeaveCell(1, 0, 1, 1, cancel);
  EXPECT_EQ(f.Text3[2]->text(), QStringLiteral("新物品"));
  f.cmdCancel_Click();

  // Change loads the row with the subtotal recomputed; emptying the return date keeps it.
  f.Grid1->SetActiveCell(1, 2);
  f.cmdChg_Click();
  EXPECT_EQ(f.Text3[10]->text(), QStringLiteral("2026-03-20"));
  f.Grid1_LeaveCell(1, 2, 1, 1, cancel);
  EXPECT_EQ(f.Text3[6]->text(), QStringLiteral("21.00"));
  EXPECT_EQ(f.Text3[4]->text(), QStringLiteral("3"));
  f.Grid1_LeaveCell(1, 1, 1, 2, cancel);
  f.Text3[10]->clear();
  f.Text3[11]->setText(QStringLiteral("已换"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(column(QStringLiteral("SELECT demo || '/' || backtime FROM tRsLoanGoods WHERE fcode = '002'")),
            QStringList{"已换/2026-03-20"});
  EXPECT_FALSE(f.pict->isVisibleTo(&f));

  // A change whose row was deleted meanwhile stores nothing.
  f.Grid1->SetActiveCell(1, 1);
  f.cmdChg_Click();
  conn().execute(QStringLiteral("DELETE FROM tRsLoanGoods WHERE fcode = '001'"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("没找到相关记录！"));
  EXPECT_EQ(column(QStringLiteral("SELECT fcode FROM tRsLoanGoods")), QStringList{"002"});
  f.cmdCancel_Click();

  // Delete: an unreturned item stays; a returned one goes after Yes.
  loan("tRsLoanGoods", "001", "甲", "尺", vb::Variant::null());
  f.cmdSeek_Click();
  f.Grid1->SetActiveCell(1, 1);
  ui_.answer(ui::vbOK);
  f.cmdDEL_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("此物尚未归还,不能删除！"));
  f.Grid1->SetActiveCell(1, 2);
  ui_.answer(ui::vbYes);
  f.cmdDEL_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("真的要删除物品名称为 纸 的记录吗？"));
  EXPECT_EQ(column(QStringLiteral("SELECT fcode FROM tRsLoanGoods")), QStringList{"001"});
  EXPECT_EQ(gridCol(f, 1), QStringList{"001"});
}

// A brief type bound to a label is stored in that column's dictionary row and read back.
TEST_P(Goods, LabelBriefTypesReachTheirDictionaryRows) {
  {
    frmRs_Goods f;
    f.State = 1;
    f.ensureLoaded();
    f.Label3_RightClick(8, QPoint(2, 2));
    EXPECT_TRUE(f.pictTag->isVisibleTo(&f));
    EXPECT_EQ(f.Label4Name->text(), QStringLiteral("领用性质"));
    f.txtLblTag->setText(QStringLiteral("7001"));
    f.cmdItem_Click();
    EXPECT_FALSE(f.pictTag->isVisibleTo(&f));
    // Code and name bind nothing.
    f.Label3_RightClick(1, QPoint(2, 2));
    EXPECT_FALSE(f.pictTag->isVisibleTo(&f));
  }
  EXPECT_EQ(column(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE fTable = 'tRsLoanGoods' AND "
                                  "fieldbrieftype = '7001'")),
            QStringList{"lyxz"});
  EXPECT_TRUE(column(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE fTable = 'trsLoanTools' AND "
                                    "fieldbrieftype = '7001'"))
                  .isEmpty());
  frmRs_Goods g;
  g.State = 1;
  g.ensureLoaded();
  EXPECT_EQ(g.labelBriefType(8), QStringLiteral("7001"));
}

// By keys and clicks: the save refuses a quote as leaving its box does, saying it once, and
// a return date it refuses keeps the focus in that box; nothing is stored until the panel is
// right, whether the box was typed into and left for the button or only filled.
TEST_P(Goods, TheSaveRefusesAsLeavingTheBoxDoes) {
  frmRs_Goods f;
  f.State = 1;
  f.ensureLoaded();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.cmdAdd_Click();
  f.DTPStart->setDate(QDate(2026, 3, 10));
  struct Case {
    int box;
    const char* text;
    bool typed;
    const char* message;
  };
  const Case cases[] = {
      {3, "A'4", true, "您不能输入单引号,请删除!"},
      {3, "A'4", false, "您不能输入单引号,请删除!"},
      {10, "2026-03-09", false, "归还日期应大于领用日期!"},
      {10, "2026-13-01", false, "归还日期格式错误，应为"},
      {10, "2026-02-30", true, "日期格式输入错误,应如:"},
  };
  for (const Case& c : cases) {
    QLineEdit* box = f.Text3[size_t(c.box)];
    fillPanel(f, {"001", "甲", "笔"});
    f.Text3[2]->setFocus();
    if (c.typed) {
      box->setFocus();
      QTest::keyClicks(box, QString::fromUtf8(c.text));
    } else {
      box->setText(QString::fromUtf8(c.text));
    }
    const size_t before = ui_.shown().size();
    ui_.answer(ui::vbOK);   // one message: a second has no answer and fails
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(ui_.shown().size(), before + 1) << c.text;
    EXPECT_TRUE(ui_.shown().back().text.startsWith(QString::fromUtf8(c.message))) << c.text;
    EXPECT_EQ(QApplication::focusWidget(), box) << c.text;
    EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << "kept to be mended, never another value";
    EXPECT_TRUE(column(QStringLiteral("SELECT fid FROM tRsLoanGoods")).isEmpty()) << c.text;
    box->clear();
  }
  fillPanel(f, {"001", "甲", "笔", "A4"});
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(column(QStringLiteral("SELECT model FROM tRsLoanGoods")), QStringList{"A4"});
  f.close();
}

ZK_ON_BOTH_ENGINES(Goods);

// The whole road from the menu on the template account set.
class GoodsMenus : public testing::AccountSetTest {
 protected:
  void TearDown() override { rs() = RsRecord{}; }
};

// The office-goods menu opens tRsLoanGoods with its own rights, the tools menu trsLoanTools.
TEST_F(GoodsMenus, EachMenuOpensItsTableWithItsRights) {
  testing::ensureApplication();
  registerControls();
  testing::UiDriver ui_;
  zkRs control;
  control.setProp(QStringLiteral("UserPath"), accountSet_.path());
  control.setProp(QStringLiteral("Password"), db::accountSetPassword());
  control.setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
  control.setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
  control.setProp(QStringLiteral("myPower"), QString(600, u'1'));
  struct Case {
    const char* model;
    int state;
    const char* table;
    const char* caption;
    bool statusBar;
    int addPosition;  // SerialNo + 1 in the seed rows
  };
  for (const Case& c : {Case{"mnuRsOthLoanGoods", 1, "tRsLoanGoods", "借领用行政物品", false, 382},
                        Case{"mnuRsOthTools", 2, "trsLoanTools", "借领用工具设备", true, 387}}) {
    SCOPED_TRACE(c.model);
    bool shown = false;
    ui_.onModal<frmRs_Goods>([&](frmRs_Goods& f) {
      shown = true;
      EXPECT_EQ(f.State, c.state);
      EXPECT_EQ(f.tableName(), QString::fromLatin1(c.table));
      EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.caption));
      EXPECT_EQ(f.SBar1->isVisibleTo(&f), c.statusBar);
      // fid stands in the row-header column, the twelve columns after it.
      EXPECT_TRUE(f.fieldList().startsWith(QStringLiteral("fid,fcode,fName,goodsname")));
      EXPECT_EQ(f.Label3[8]->text(), QStringLiteral("领用性质"));
      // Only the add right of this menu's model lets the panel open.
      rs().myPower = QString(600, u'0');
      f.cmdAdd_Click();
      EXPECT_FALSE(f.pict->isVisibleTo(&f));
      rs().myPower[c.addPosition - 1] = u'1';
      f.cmdAdd_Click();
      EXPECT_TRUE(f.pict->isVisibleTo(&f));
      EXPECT_FALSE(f.cmdSeek->isEnabled());
      f.cmdCancel_Click();
      EXPECT_TRUE(f.cmdSeek->isEnabled());
    });
    ui_.answer(ui::vbOK);  // "您无权进入!"
    control.Refresh(QString::fromLatin1(c.model), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进入!"));
  }
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
