// The bill window's opening: caption, new-bill defaults, the line grid's columns and
// formulas for ordinary and stock-count bills, and the two tax formulas, on both engines.
#include "MasterTest.h"

#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace zk_Vud_Ocx::test {
namespace {

// Fixture that registers three bill types and the currency table. It writes no settings row: a
// test calls sys() itself before it loads a window, and adds warehouses() where it needs a
// warehouse list.
class Dj02 : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
    // tested here before anything is inserted through conn().
    if (IsSkipped() || HasFatalFailure()) return;
    type(1, 1, "入库单", 1, 1);
    type(2, 2, "出库单", 2, 1);
    type(3, 4, "盘点单", 4, 0);
    currencyTable();
  }
  void warehouses() {
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag) VALUES ('01', '总仓', 0)");
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag) VALUES ('02', '旧仓', 1)");
  }
  // Row and type number are separate keys: the stock count is row 3 but type 4. The columns not
  // passed in are the same for all three types, so the out-bill here also has customer kind 1.
  void type(int row, int no, const char* name, int tj, int kc) {
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetTjType, fSetKhType, fSetCkType1, fSetCkType2,"
                   " fSetDjType1, fSetDjType2, fSetHbSl_, fSetKc_, fSetJy_, fSetNoUse_) "
                   "VALUES (?, ?, ?, ?, 1, 0, -1, 1, 1, 1, ?, 1, 0)",
                   {row, no, QString::fromUtf8(name), tj, kc});
  }
  // Clears the old row first, so a test can switch the tax way by calling it again, as the tax
  // test does in its loop.
  void sys(int taxWay) {
    conn().execute("DELETE FROM tVUD_InvSys");
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay, fSysTaxWay,"
                   " fSysTaxRate, fSysDjBz1, fSysDjBz2) VALUES ('2024-03-01', 1, 2, 2, 0, ?, 0.17, '备注', '')",
                   {taxWay});
  }
};

// Every label of the head and of the totals row stands on its box's line: the same top
// and height, its text centred on that line as the box's text is.
TEST_P(Dj02, HeadLabelsSitLevelWithTheirBoxes) {
  sys(2);
  warehouses();
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  const std::pair<QLabel*, QWidget*> pairs[] = {
      {f.lblDate, f.DTPicker1}, {f.lblNo, f.txtNo},   {f.lblHtDd2, f.txtHtDd2}, {f.lblZy, f.cboZy},
      {f.lblHb, f.cboHb},       {f.lblCk, f.cboCk},   {f.lblCk2, f.cboCk2},     {f.lblJbr, f.cboJbr},
      {f.lblKh, f.txtKhSeek},   {f.lblAdd, f.cboAdd}, {f.lblTax, f.txtTax},     {f.lblSum, f.txtSum},
      {f.lblSum2, f.txtSum2},   {f.lblZkl, f.txtZkl}, {f.lblSsSf, f.txtSsSf}};
  // geometry() is relative to the parent widget, so the comparison has a meaning only while a
  // label and its box share one parent.
  for (const auto& [label, box] : pairs) {
    EXPECT_EQ(label->geometry().center().y(), box->geometry().center().y()) << label->text().toStdString();
    EXPECT_TRUE(label->alignment() & Qt::AlignVCenter) << label->text().toStdString();
  }
}

TEST_P(Dj02, NewInBillShowsItsCaptionAndDefaults) {
  sys(2);
  warehouses();
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("入库单新增"));
  EXPECT_EQ(f.DTPicker1->date(), QDate::currentDate());
  // Start date 2024-03-01 with day 1 gives the period from 1 to 31 March.
  EXPECT_EQ(vud().periodStart, QDate(2024, 3, 1)) << "the period as the settings stand";
  EXPECT_EQ(vud().periodEnd, QDate(2024, 3, 31));
  EXPECT_EQ(f.txtZkl->text(), QStringLiteral("1.00"));
  EXPECT_TRUE(f.Grid2->ColHidden(15)) << "balance while adding";
  EXPECT_TRUE(f.Grid2->ColHidden(5)) << "counted quantity outside a stock count";
  EXPECT_TRUE(f.Grid2->ColHidden(14)) << "empty remark header";
  EXPECT_EQ(f.Grid2->GetText(13, 0), QStringLiteral("备注"));
  EXPECT_EQ(f.lblAdd->text(), QStringLiteral("发货地址"));
  EXPECT_FALSE(f.cmdPrint2->isEnabled());
  EXPECT_TRUE(f.cmdSave->isEnabled());
  // The loop overwrites both names in the shared record, so they are kept here and put back
  // afterwards. Window f was loaded before that and is not touched by the change.
  const QString user = vud().UserName, zg = vud().ZgName;
  for (const bool owner : {false, true}) {
    vud().ZgName = QStringLiteral("主管");
    vud().UserName = owner ? vud().ZgName : QStringLiteral("职员");
    frmDj02 w;
    w.invType = 1;
    ui_.answer(ui::vbOK);  // a view without a bill finds none
    w.ensureLoaded();
    EXPECT_EQ(w.cmdGridSave->isEnabled(), owner) << "only the owner saves the column widths";
  }
  vud().UserName = user;
  vud().ZgName = zg;
  EXPECT_TRUE(f.cboCk2->isHidden()) << "type without warehouse 2";
  EXPECT_EQ(f.lblCk->text(), QStringLiteral("仓库"));
  EXPECT_TRUE(f.txtSsSf->isHidden()) << "no quick entry of the paid amount";

  frmDj02 g;
  g.invType = 2;  // view mode of a fresh window
  // The loop above has raised the same message already, so only what is shown from this mark on
  // may be compared.
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  g.ensureLoaded();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("该[单号]已不存在!")});
  EXPECT_EQ(g.windowTitle(), QStringLiteral("出库单查询"));
  EXPECT_EQ(g.lblAdd->text(), QStringLiteral("送货地址"));
  EXPECT_FALSE(g.cmdSave->isEnabled());
  EXPECT_FALSE(g.cboCk->isEnabled()) << "viewing edits no head field";
  EXPECT_TRUE(f.cboCk->isEnabled());
  ASSERT_EQ(f.cboCk->count(), 1) << "the closed warehouse is not listed";
  EXPECT_EQ(f.cboCk->itemText(0), QStringLiteral("总仓"));

  // The picture names hold type and language but no engine, so one engine writes them: type 4 in
  // language 1 becomes frmDj02_4_1.png.
  if (!pg()) {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
    for (int16_t language : {0, 1}) {
      vud().Language = language;
      for (int t : {1, 4}) {
        frmDj02 s;
        s.Action = 1;
        s.invType = int16_t(t);
        s.ensureLoaded();
        EXPECT_TRUE(testing::grabPng(s, folder + QString("frmDj02_%1_%2.png").arg(t).arg(language)));
      }
    }
    vud().Language = 0;
  }
}

TEST_P(Dj02, StockCountColumnsFollowTheMode) {
  sys(0);
  // Column 4 saved hidden (width 0) by another type takes the width of column 6.
  conn().execute("UPDATE tVUD_rptListDetail SET FieldGridWidth = 0 WHERE fieldID = 4");
  frmDj02 f;
  f.Action = 2;
  f.invType = 4;
  ui_.answer(ui::vbOK);  // no bill 0 to change
  f.ensureLoaded();
  EXPECT_EQ(f.Grid2->GetText(4, 0), QStringLiteral("帐面数"));
  EXPECT_EQ(f.Grid2->GetText(5, 0), QStringLiteral("实盘数"));
  EXPECT_EQ(f.Grid2->GetText(6, 0), QStringLiteral("盈亏数"));
  EXPECT_FALSE(f.Grid2->ColHidden(4));
  EXPECT_FALSE(f.Grid2->ColHidden(5));
  // The stored width of 0 would leave the book quantity invisible in a stock count, so the width
  // of column 6 stands in for it.
  EXPECT_DOUBLE_EQ(f.Grid2->ColWidth(4), f.Grid2->ColWidth(6));
  EXPECT_GT(f.Grid2->ColWidth(4), 5);
  f.Grid2->SetText(4, 1, "10");
  f.Grid2->SetText(5, 1, "7");
  f.Grid2->ReCalc();
  // While changing, the difference is the computed column: counted 7 less book 10 gives -3.
  EXPECT_DOUBLE_EQ(f.Grid2->number(6, 1), -3);

  frmDj02 v;
  v.Action = 0;
  v.invType = 4;
  ui_.answer(ui::vbOK);
  v.ensureLoaded();
  v.Grid2->SetText(4, 1, "10");
  v.Grid2->SetText(6, 1, "-3");
  v.Grid2->ReCalc();
  // In view mode the formula runs the other way, and the counted quantity is computed: 10 + (-3) =
  // 7.
  EXPECT_DOUBLE_EQ(v.Grid2->number(5, 1), 7);
}

TEST_P(Dj02, TaxWaysGiveTheirFormulas) {
  const struct {
    int way;
    double tax;
  } cases[] = {{2, 17}, {1, 19.89}};
  // The rate is 0.17 on an amount of 1 × 117. Way 2 takes the tax out of an amount that includes
  // it, 117 / 1.17 × 0.17 = 17; way 1 puts it on top, 117 × 0.17 = 19.89.
  for (const auto& c : cases) {
    sys(c.way);
    frmDj02 f;
    f.Action = 1;
    f.invType = 1;
    f.ensureLoaded();
    EXPECT_EQ(f.txtTax->text(), QStringLiteral("0.1700"));
    f.Grid2->SetText(6, 1, "1");
    f.Grid2->SetText(9, 1, "117");
    f.Grid2->SetText(11, 1, "0.17");
    f.Grid2->ReCalc();
    EXPECT_NEAR(f.Grid2->number(12, 1), c.tax, 1e-9) << c.way;
  }
}

TEST_P(Dj02, SmallWindowSnapsBack) {
  sys(0);
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  f.show();
  f.resize(200, 150);
  // The window corrects its size in response to events, so they must be processed before
  // measuring. At 15 twips to the pixel the limits are 648 × 460 pixels, well above the 200 × 150
  // asked for.
  QCoreApplication::processEvents();
  EXPECT_GE(ui::pxToTwips(f.width()), 9720);
  EXPECT_GE(ui::pxToTwips(f.height()), 6900);
}

// TEST_P bodies run only once they are instantiated, which happens here for the whole fixture; a
// test that differs by engine asks pg().
ZK_ON_BOTH_ENGINES(Dj02);

}  // namespace
}  // namespace zk_Vud_Ocx::test
