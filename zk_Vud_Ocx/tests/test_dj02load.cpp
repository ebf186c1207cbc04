// The bill window filled from stored bills: conversions and the order they cite, lines of a
// stored bill, merging a line query, discounts, the customer and its delivery addresses,
// warehouses, currency, the previous and next bill, and the panel's addresses.
#include "MasterTest.h"

#include "db/Connect.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "shell/Shell.h"
#include "testing/AccountSetFixture.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmDesPrev.h"
#include "zk_Pnt/tables.h"
#include "zk_Pnt/tests/PdfReadBack.h"
#include "zk_Pnt/zkPrint.h"
#include "zk_Vud_Ocx/frmCk.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/mdlDjLoad.h"
#include "zk_Vud_Ocx/mdlDjPrint.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace zk_Vud_Ocx::test {
namespace {

// One stored bill line: product key, quantity and price. inv1 stays 0 for a line the user entered
// and is 1 for a row the program keeps beside them, such as a transfer's counterpart or an
// assembly's kit product. sl2 is a second quantity; in a stock count it holds the book quantity.
struct Line {
  int cp;
  double sl, dj;
  int inv1 = 0;
  double sl2 = 0;
};

// Fixture with a set of bill types, one warehouse, two products and two customer cards. Tests
// store bills with bill() and then let a window load them by type and key.
class DjLoad : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    currencyTable();
    // USD stands at 6.5 here while bill() stores 6.8, so a test can tell a rate taken from the
    // bill from one taken from this table.
    conn().execute("INSERT INTO Moneys VALUES ('RMB', '人民币', 1, 1), ('USD', '美元', 0, 6.5)");
    db::loadSeedFile(conn(), "tVUD_rptListDetail", ::testing::seedFile("tVUD_rptListDetail.zk_Vud_Ocx"));
    // card() writes CompAdd, so the column must exist before the first card is inserted.
    conn().execute("ALTER TABLE cards ADD COLUMN CompAdd VARCHAR(50)");
    conn().execute("ALTER TABLE cards ADD COLUMN postcode VARCHAR(10)");
    // no, name, customer kind, warehouse kinds 1 and 2, reference price, line price, return
    type(0, "期初单", -1, 0, -1, 1, 1, 0);
    type(1, "入库单", 1, 0, -1, 1, 1, 0);
    type(-1, "入库退货单", 1, 0, -1, 1, 1, 1);
    // The out-bill is the type here that prices by discount: its reference price is fCpPrice1 and
    // its line price kind is 5, where the in-bill uses fCpPrice0.
    type(2, "出库单", 2, 0, -1, 2, 5, 0);
    type(3, "调拨单", -1, 0, 0, 1, 1, 0);
    type(4, "盘点单", -1, 0, -1, 1, 1, 0);
    type(22, "报价单", 2, -1, -1, 2, 2, 0);
    type(23, "采购订单", 1, -1, -1, 1, 1, 0);
    warehouse("01", "总仓");
    product(1, "A01", "螺丝");
    product(2, "A02", "螺母");
    // The zero fCpPrice1 is deliberate data: product 1 has a reference price of 10 on an in-bill
    // and none on an out-bill, while product 2 has 4 and 5. The discount test depends on this
    // difference.
    conn().execute("UPDATE tVUD_Cp SET fCpGG = 'M6', fCpUnit = '个', fCpPrice0 = 10, fCpPrice1 = 0 WHERE fCpID = 1");
    conn().execute("UPDATE tVUD_Cp SET fCpUnit = '个', fCpPrice0 = 4, fCpPrice1 = 5 WHERE fCpID = 2");
    card(7, "甲公司", 1, "北京路1号");
    card(8, "乙公司", 2, "");
  }
  // The control's login context on this test's set, as a print opened from the bill needs it.
  void pointControlAtTheTestSet() {
    // A print opens the account set through this record and not through the test's conn(), so the
    // record must name the same database: the server's login on PostgreSQL, the file in the test's
    // directory otherwise.
    VudRecord& r = vud();
    if (pg_) {
      r.SQLData = 1;
      r.UserPath = pg_->server();
      r.UserID = pg_->user();
      r.Password = pg_->password();
      r.Default = pg_->database();
    } else {
      r.UserPath = dir_.filePath(QStringLiteral("test.db"));
      r.Password = QStringLiteral("pw");
    }
  }
  void type(int no, const char* name, int kh, int ck1, int ck2, int dj1, int dj2, int back) {
    // The row number is the type number plus 100, which stays positive and unique for negative
    // types as well: -1 becomes row 99 and 31 becomes row 131.
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetTjType, fSetKhType, fSetCkType1, fSetCkType2,"
                   " fSetDjType1, fSetDjType2, fSetHb_, fSetHbSl_, fSetKc_, fSetJy_, fSetDjBack_, fSetDjDd_, fSetNoUse_) "
                   "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, 1, 1, 1, '1', ?, '1', 0)",
                   {no + 100, no, QString::fromUtf8(name), kh, ck1, ck2, dj1, dj2, QString::number(back)});
  }
  void card(int id, const char* name, int kind, const char* address) {
    // The card's code is K and its key, so card 7 is K7; the customer search test looks for it by
    // that code.
    conn().execute("INSERT INTO cards (fID, CompCode, CompName, name, E_mail, http, fType0, CompAdd) "
                   "VALUES (?, ?, ?, '联系人', 'a@b.cn', 'www.b.cn', ?, ?)",
                   {id, QString("K%1").arg(id), QString::fromUtf8(name), kind, QString::fromUtf8(address)});
  }
  // A bill of the family of its type with its lines.
  void bill(int id, int type, const QString& no, const QString& htNo, int kh, const QString& shr,
            const std::vector<Line>& lines, const QString& ck = QStringLiteral("总仓")) {
    // The type decides which pair of tables the bill goes to, with 01 for the head and 02 for the
    // lines. The fixed address, rate and salesperson differ from what the card and the currency
    // table hold, and the head amount of 100 does not follow from the lines.
    const QString family = getFamily(type);
    conn().execute("INSERT INTO " + family + "01 (fInvID, fInvType, fHtNo, fInvNo, fInvDate, fKhID, fKhAdd, fCkName, fInvHb,"
                           " fInvHbDl, fInvJE, fInvMemo, fInvJbr, fInvSHR, fFlag) "
                           "VALUES (?, ?, ?, ?, '2024-03-05', ?, '南京路2号', ?, 'USD', 6.8, 100, '进货', '李', ?, 0)",
                   {id, type, htNo, no, kh, ck, shr});
    // Rows are numbered from 1 in the order given, and the line amount is quantity times price, so
    // {1, 10, 3} is stored with 30.
    int row = 0;
    for (const Line& l : lines)
      conn().execute("INSERT INTO " + family + "02 (fInvID, fRowID, fInv1, fInvNo, fKhID, fCpID, fInvSL, fInvSL2, fInvDJ, "
                             "fInvJE, fInvTaxRate, fInvTax, fInvOther1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0.17, 1, 'x')",
                     {id, ++row, l.inv1, no, kh, l.cp, l.sl, l.sl2, l.dj, l.sl * l.dj});
  }
  // Types not named here, among them 0, 3, 4, 31 and the negative returns, share the tVUD_CkDj
  // tables. Keys are therefore shared between those types: two such bills in one test need
  // different ids.
  static QString getFamily(int type) {
    return type == 20 ? "tVUD_CkJh" : type == 21 || type == 22 ? "tVUD_CkXjBj" : type == 23 || type == 24 ? "tVUD_CkHt" : "tVUD_CkDj";
  }
  int count(const QString& sql) { return column(sql)[0].toInt(); }
  // Blank rows come back as empty strings, so comparing this list with the expected codes checks
  // the number of rows too.
  QStringList column1(const frmDj02& f) const {
    QStringList l;
    for (int r = 1; r <= f.Grid2->MaxRows(); ++r) l << f.Grid2->GetText(1, r);
    return l;
  }
};

TEST_P(DjLoad, ConversionCitesTheOrderItComesFromOrNothing) {
  // The second order line has quantity 4 and second quantity 1, which lets the check further down
  // tell the whole quantity 4 from a remainder of 3.
  bill(1, 23, "PO-1", "", 7, "", {{1, 10, 3}, {2, 4, 5, 0, 1}});
  bill(2, 1, "IN-1", "PO-9", 7, "王", {{1, 2, 3}});
  bill(3, 22, "QT-1", "", 8, "", {{2, 6, 5}});
  // An order is cited by its own number, a return cites the order its in-bill cites (PO-9, not
  // IN-1), and an out-bill made from a quote cites nothing.
  const struct {
    int source, target, key;
    const char* cited;
    QStringList codes;
  } cases[] = {
      {23, 1, 1, "PO-1", {"A01", "A02"}},
      {1, -1, 2, "PO-9", {"A01"}},
      {22, 2, 3, "", {"A02"}},
  };
  for (const auto& c : cases) {
    frmDj02 f;
    f.Action = 1;
    f.invType = int16_t(c.target);
    // The source type goes with the key, as it selects the tables the key is looked up in. Both
    // must be set before ensureLoaded(), which does the loading.
    f.OldType = int16_t(c.source);
    f.oldInvID = c.key;
    f.ensureLoaded();
    EXPECT_EQ(f.txtHtDd2->text(), QString::fromUtf8(c.cited)) << c.source << "->" << c.target;
    EXPECT_EQ(f.txtNo->text(), QString()) << "a new bill gets its own number";
    EXPECT_EQ(f.DTPicker1->date(), QDate::currentDate());
    EXPECT_TRUE(f.lblSHR->text().isEmpty()) << "no approver on a new bill";
    EXPECT_EQ(column1(f), c.codes);
  }
  // The whole line quantity, not the remainder; amounts from the formulas.
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.OldType = 23;
  f.oldInvID = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.Grid2->number(6, 2), 4);
  EXPECT_EQ(f.Grid2->number(10, 1), 30);
  // Name and specification are joined by a slash; a product without a specification shows its bare
  // name in the window.
  EXPECT_EQ(f.Grid2->GetText(2, 1), QStringLiteral("螺丝/M6"));
  EXPECT_EQ(f.Grid2->number(7, 1), 10) << "reference price by the target's settings";
  // bill() stored 总仓 in the order's head as well, so the empty box proves that the conversion
  // leaves it out.
  EXPECT_TRUE(f.cboCk->currentText().isEmpty()) << "an order keeps no warehouse to take over";
  EXPECT_EQ(khItemKey(f.cboKhList->currentText()), 7);
  EXPECT_EQ(f.cboAdd->currentText(), QStringLiteral("南京路2号")) << "the bill's address wins over the card's";
  EXPECT_EQ(f.cboHb->currentText(), QStringLiteral("USD"));
  // This is the rate of the source bill. The currency table would have given 6.5000.
  EXPECT_EQ(f.txtHbRate->text(), QStringLiteral("6.8000"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("入库单新增"));
  EXPECT_EQ(f.cboZy->currentText(), QStringLiteral("进货"));
  EXPECT_EQ(f.cboJbr->currentText(), QStringLiteral("李")) << "the salesperson comes over";
}

// citedOrder() is called with plain values and needs no database, hence TEST and not TEST_P. The
// target type is its first argument and the source its second.
TEST(DjCitedOrder, EveryConversionOfTheBillListCitesByItsRule) {
  // source, targets citing the source's number, targets citing its cited order; the rest cite nothing
  const struct {
    int source;
    std::vector<int> own, cited, none;
  } pairs[] = {
      {20, {}, {}, {23, 1, 21}}, {21, {}, {}, {22, 1, 23}}, {22, {}, {}, {2, 6, 24, 21}}, {23, {1}, {}, {24}},
      {24, {2, 6}, {}, {23}},    {1, {}, {-1}, {2, 6}},     {2, {}, {-2}, {}},             {6, {}, {-6}, {}},
      {5, {}, {}, {-5}},         {7, {}, {}, {-7}},
  };
  // "NO" stands for the source's own number and "HT" for the order it cites, so the result shows
  // which of the two was picked: 23 to 1 gives "NO", 1 to -1 gives "HT", and 1 to 2 gives nothing.
  for (const auto& p : pairs) {
    for (int t : p.own) EXPECT_EQ(citedOrder(int16_t(t), int16_t(p.source), "NO", "HT", ""), "NO") << p.source << t;
    for (int t : p.cited) EXPECT_EQ(citedOrder(int16_t(t), int16_t(p.source), "NO", "HT", ""), "HT") << p.source << t;
    for (int t : p.none) EXPECT_EQ(citedOrder(int16_t(t), int16_t(p.source), "NO", "HT", ""), "") << p.source << t;
  }
}

TEST_P(DjLoad, StoredBillShowsItsEnteredLinesHeadAndMarks) {
  // A transfer keeps a counterpart row per line: the window shows the three entered ones.
  bill(5, 3, "DB-1", "", 0, "", {{1, 1, 1}, {2, 2, 1}, {1, 3, 1}, {1, -1, 1, 1}, {2, -2, 1, 1}, {1, -3, 1, 1}});
  frmDj02 f;
  f.Action = 2;
  f.invType = 3;
  f.oldInvID = 5;
  f.ensureLoaded();
  // Six rows are stored. The three with fInv1 = 1 repeat the entered ones with the sign turned and
  // must stay out of the grid, or the transfer would show twice.
  EXPECT_EQ(f.Grid2->MaxRows(), 3);
  EXPECT_EQ(f.txtNo->text(), QStringLiteral("DB-1"));
  EXPECT_EQ(f.txtNo->property("Tag").toString(), QStringLiteral("DB-1"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("调拨单修改"));
  EXPECT_TRUE(f.cboKhList->isHidden()) << "a transfer has no customer";
  // The window is loaded but not shown, so isVisible() would be false whatever the mode.
  // isVisibleTo() tells whether the box would appear together with its window.
  EXPECT_TRUE(f.chkStop->isVisibleTo(&f)) << "changing may set the stop flag";

  // An approved bill shows its approver and cannot be approved again; a deleted card says so.
  bill(6, 1, "IN-2", "", 99, "王", {});
  frmDj02 a;
  a.Action = 4;
  a.invType = 1;
  a.oldInvID = 6;
  a.ensureLoaded();
  EXPECT_EQ(a.lblSHR->text(), QStringLiteral("王"));
  EXPECT_TRUE(a.shpSHR->isVisibleTo(&a));
  EXPECT_FALSE(a.cmdSave->isEnabled());
  // Card 99 does not exist. The box shows the key in an error text, and its Tag still holds the
  // plain key, so the customer of the bill is not lost.
  EXPECT_EQ(a.txtKhSeek->text(), QStringLiteral("(99) - Error"));
  EXPECT_EQ(a.txtKhSeek->property("Tag").toString(), QStringLiteral("99"));
  EXPECT_EQ(a.Grid2->MaxRows(), 0) << "a bill without lines opens with an empty grid";
  // The head holds an amount of 100, but with no lines the total shown is zero.
  EXPECT_EQ(a.txtSum2->text(), QStringLiteral("0.00"));
  EXPECT_FALSE(a.chkStop->isVisibleTo(&a));

  // A key deleted meanwhile: the message and nothing loaded.
  frmDj02 gone;
  gone.Action = 2;
  gone.invType = 1;
  gone.oldInvID = 42;
  // The message box is modal, so its answer has to be queued before ensureLoaded() raises it. The
  // mark leaves out messages of the windows opened earlier.
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  gone.ensureLoaded();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("该[单号]已不存在!")});
  EXPECT_TRUE(gone.txtNo->text().isEmpty());
}

TEST_P(DjLoad, StockCountShowsBookAndCountedQuantities) {
  bill(8, 4, "PD-1", "", 0, "", {{1, -3, 0, 0, 10}});
  // The stored line holds the difference -3 and the book quantity 10. The two modes compute
  // different columns from them, yet both must arrive at 10, 7 and -3.
  for (const int action : {0, 2}) {
    frmDj02 f;
    f.Action = uint8_t(action);
    f.invType = 4;
    f.oldInvID = 8;
    f.ensureLoaded();
    EXPECT_EQ(f.Grid2->number(4, 1), 10) << action;
    EXPECT_EQ(f.Grid2->number(5, 1), 7) << action;
    EXPECT_EQ(f.Grid2->number(6, 1), -3) << action;
  }
}

TEST_P(DjLoad, ImportMergesByCodeOrReplacesAsAnswered) {
  bill(9, 1, "IN-9", "", 7, "", {{1, 5, 3}, {2, 1, 2}});
  // The import reads line columns and product columns from one result. The left join keeps a line
  // in it even when its product no longer exists.
  const QString query =
      "SELECT l.*, p.fCpCode, p.fCpName, p.fCpGG, p.fCpUnit FROM tVUD_CkDj02 l LEFT JOIN tVUD_Cp p ON l.fCpID = p.fCpID "
      "WHERE l.fInvID = ? ORDER BY l.fRowID";
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  // The only row is empty: loads without asking.
  f.importLines(query, {9});
  EXPECT_EQ(column1(f), (QStringList{"A01", "A02"}));
  EXPECT_EQ(khItemKey(f.cboKhList->currentText()), 7) << "the lines' customer into the empty list";
  // A price that differs from the stored 3, so that the merge below shows whether it overwrites
  // the row or leaves its price alone.
  f.Grid2->SetText(9, 1, "2.5");
  // Yes merges: the quantity adds to the row of the code, the rest of that row stays.
  ui_.answer(ui::vbYes);
  f.importLines(query, {9});
  EXPECT_EQ(column1(f), (QStringList{"A01", "A02"}));
  // 5 in the grid plus 5 imported make 10, and no second row for A01 is added.
  EXPECT_EQ(f.Grid2->number(6, 1), 10);
  EXPECT_EQ(f.Grid2->number(9, 1), 2.5);
  // No replaces; Cancel keeps the grid as it is.
  f.Grid2->setMaxRows(3);
  ui_.answer(ui::vbNo);
  f.importLines(query, {9});
  EXPECT_EQ(f.Grid2->MaxRows(), 2);
  EXPECT_EQ(f.Grid2->number(6, 1), 5);
  ui_.answer(ui::vbCancel);
  f.importLines(query, {9});
  EXPECT_EQ(f.Grid2->MaxRows(), 2);
  EXPECT_EQ(f.Grid2->number(6, 1), 5);
}

TEST_P(DjLoad, DiscountModeKeepsThePriceOfALineWithoutReferencePrice) {
  // Out-bills price by discount on the wholesale price: 0 for product 1, 5 for product 2.
  bill(10, 2, "OUT-1", "", 8, "", {{1, 2, 12.5}, {2, 2, 4}});
  frmDj02 f;
  f.Action = 2;
  f.invType = 2;
  f.oldInvID = 10;
  f.ensureLoaded();
  f.Grid2->ReCalc();
  // Product 1 has no wholesale price, so no discount can be derived from 12.5; the line gets
  // discount 1 and keeps its price. Product 2 gets 4 / 5 = 0.8.
  EXPECT_EQ(f.Grid2->number(8, 1), 1);
  EXPECT_DOUBLE_EQ(f.Grid2->number(9, 1), 12.5) << "kept, not reference 0 × 1";
  EXPECT_DOUBLE_EQ(f.Grid2->number(9, 2), 4);
  EXPECT_DOUBLE_EQ(f.Grid2->number(8, 2), 0.8);
  EXPECT_EQ(f.txtZkl->text(), QStringLiteral("0.8")) << "the first line with a reference price";
  EXPECT_DOUBLE_EQ(f.Grid2->number(10, 1), 25);
  // The clerk's own price for that line stays, also through a full recalculation.
  f.Grid2->SetText(9, 1, "13");
  // The test emits Change itself, in place of a user who leaves the cell, so the window takes 13
  // over as the line's kept price. Without that the recalculation could not be expected to hold
  // it.
  emit f.Grid2->Change(9, 1);
  f.Grid2->ReCalc();
  EXPECT_DOUBLE_EQ(f.Grid2->number(9, 1), 13);
  f.Grid2->SetText(9, 1, "12.5");
  emit f.Grid2->Change(9, 1);
  // Once the line has a reference price its kept price becomes a discount.
  conn().execute("UPDATE tVUD_Cp SET fCpPrice1 = 10 WHERE fCpID = 1");
  // Fetches the reference price of row 1 again, now 10. The price of 12.5 then becomes the
  // discount 12.5 / 10 = 1.25, and 10 × 1.25 gives the same 12.5 back.
  f.fillLinePrices(1);
  f.Grid2->ReCalc();
  EXPECT_DOUBLE_EQ(f.Grid2->number(8, 1), 1.25);
  EXPECT_DOUBLE_EQ(f.Grid2->number(9, 1), 12.5);
  // The next bill's line in that row is priced by its own reference price again.
  bill(11, 2, "OUT-2", "", 8, "", {{2, 1, 4.5}});
  ui_.answer(ui::vbNo);  // 是否保存?: the prices typed on this bill go
  f.cmdPrevNext_Click(1);
  f.Grid2->ReCalc();
  EXPECT_EQ(f.txtNo->text(), QStringLiteral("OUT-2"));
  EXPECT_DOUBLE_EQ(f.Grid2->number(9, 1), 4.5);
  EXPECT_DOUBLE_EQ(f.Grid2->number(8, 1), 0.9);
}

TEST_P(DjLoad, KitProductIsPickedByCodeOrName) {
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  const struct {
    const char *code, *name;
    int key;
    const char* shown;
  } cases[] = {{"A01", "", 1, "螺丝/M6"}, {"", "螺母", 2, "螺母"}, {"Z99", "", 0, ""}};
  for (const auto& c : cases) {
    // The value -1 matches none of the expected keys, so the 0 for an unknown code proves that the
    // key was written and not merely left alone.
    f.tjCpID = -1;
    // The code is used when there is one, the name when the code is blank. The last case finds
    // nothing and must also clear the name and unit left by the case before it.
    f.pickKitProduct(c.code, c.name);
    EXPECT_EQ(f.tjCpID, c.key) << c.code << c.name;
    EXPECT_EQ(f.txtTjName->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(f.txtTjUnit->text(), c.key ? QStringLiteral("个") : QString());
  }
}

TEST_P(DjLoad, CustomerKindWarnsOnlyForAnotherKind) {
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;  // suppliers
  f.ensureLoaded();
  const size_t mark = ui_.shown().size();
  f.showCustomer(7);
  EXPECT_TRUE(shownSince(mark).isEmpty());
  EXPECT_EQ(f.txtName2->text(), QStringLiteral("联系人"));
  EXPECT_EQ(f.cboAdd->currentText(), QStringLiteral("北京路1号"));
  ui_.answer(ui::vbOK);
  f.showCustomer(8);
  // The in-bill expects customer kind 1 and card 8 is of kind 2. The message names the card and
  // its actual kind, and its box carries the caption of the bill window.
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("提示：客户类型不符。\r\n\r\n[乙公司] 是 “销售商”！")});
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("入库单新增"));
  EXPECT_EQ(khItemKey(f.cboKhList->currentText()), 8) << "the card stays chosen";
  EXPECT_EQ(f.cboKhList->currentText().left(80).trimmed(), QStringLiteral("乙公司"));
  // A list entry is the name padded to 80 characters with the key behind it. Key 8 has one digit,
  // which makes 81; khItemKey() gets the key back from such a text.
  EXPECT_EQ(f.cboKhList->currentText().size(), 81);
  card(9, "丙公司", 0, "");
  f.showCustomer(9);
  EXPECT_EQ(shownSince(mark).size(), 1) << "kind 0 never warns";
}

TEST_P(DjLoad, CustomerSearchChoosesTheFirstCardOrSaysNoneMatched) {
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  int enter = 13;
  // The code is stored as K7, so the search must ignore case, and must do so on both engines.
  f.txtKhSeek->setText("k7");
  f.txtKhSeek_KeyDown(enter, 0);
  EXPECT_EQ(khItemKey(f.cboKhList->currentText()), 7);
  EXPECT_EQ(f.txtName2->text(), QStringLiteral("联系人"));
  EXPECT_TRUE(f.cmdLoadKh2->isEnabled());
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.txtKhSeek->setText("无此公司");
  f.txtKhSeek_KeyDown(enter, 0);
  // The wording follows the customer kind of the bill type: an in-bill asks for suppliers. A
  // search without result also drops the customer chosen before, both the list and the contact
  // name.
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("未有符合条件的供应商资料！")});
  EXPECT_EQ(f.cboKhList->count(), 0);
  EXPECT_TRUE(f.txtName2->text().isEmpty());
}

TEST_P(DjLoad, DeliveryAddressesAreStoredOnceAndAskedWhenOthersExist) {
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  f.showCustomer(7);
  const size_t mark = ui_.shown().size();
  // The first address of a customer: no question.
  f.cboAdd->setEditText("西路3号");
  f.editKhAdd(1);
  EXPECT_TRUE(shownSince(mark).isEmpty());
  EXPECT_EQ(khAddresses(7), QStringList{"西路3号"});
  // Another one asks; Cancel stores nothing, OK stores it.
  f.cboAdd->setEditText("东路4号");
  ui_.answer(ui::vbCancel);
  f.editKhAdd(1);
  EXPECT_EQ(shownSince(mark), QStringList{"甲公司：保存该供应商发货地址\r\n\r\n东路4号 ？"});
  ui_.answer(ui::vbOK);
  f.editKhAdd(1);
  EXPECT_EQ(khAddresses(7), (QStringList{"东路4号", "西路3号"}));
  // A listed address, blanks, or no customer: nothing stored, nothing asked.
  const size_t quiet = ui_.shown().size();
  f.cboAdd->setEditText("东路4号");
  f.editKhAdd(1);
  f.cboAdd->setEditText("   ");
  f.editKhAdd(1);
  writeKhAdd("东路4号", 7, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_KhAdd"), 2);
  EXPECT_EQ(ui_.shown().size(), quiet);
  // Choosing the customer again lists the stored addresses.
  f.showCustomer(7);
  // The list holds the two stored addresses. The card's own address stands in the edit field
  // without being an entry, so the delete that follows finds nothing to remove.
  EXPECT_EQ(f.cboAdd->count(), 2);
  EXPECT_EQ(f.cboAdd->currentText(), QStringLiteral("北京路1号"));
  // "地址删除" only for a listed address, after asking.
  f.editKhAdd(3);
  EXPECT_EQ(ui_.shown().size(), quiet);
  // Entry 1 is 西路3号, since the later address is listed first. After it is deleted the remaining
  // address moves into the box.
  f.cboAdd->setCurrentIndex(1);
  ui_.answer(ui::vbOK);
  f.editKhAdd(3);
  EXPECT_EQ(khAddresses(7), QStringList{"东路4号"});
  EXPECT_EQ(f.cboAdd->currentText(), QStringLiteral("东路4号"));
  // The same address may belong to another customer.
  writeKhAdd("东路4号", 8, 1);
  // An address is unique per customer and not over the whole table: one row belongs to customer 7
  // and one to 8.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tVUD_KhAdd WHERE fKhAdd = '东路4号'"), 2);
}

TEST_P(DjLoad, WarehouseAndCurrencyChoices) {
  // A second opening bill for a warehouse warns at its choice and keeps the warehouse.
  bill(11, 0, "QC-1", "", 0, "", {});
  frmDj02 f;
  f.Action = 1;
  f.invType = 0;
  // The warning comes while the window is still loading, because 总仓 is chosen then and already has
  // the opening bill QC-1. The answer must be waiting by that time.
  ui_.answer(ui::vbOK);
  const size_t mark = ui_.shown().size();
  f.ensureLoaded();
  ASSERT_EQ(shownSince(mark).size(), 1);
  EXPECT_TRUE(shownSince(mark)[0].startsWith(QStringLiteral("注意：每个仓库最好设置一张[期初单]！\r\n\r\n")));
  EXPECT_EQ(f.cboCk->currentText(), QStringLiteral("总仓"));
  // Changing an opening bill does not warn.
  frmDj02 c;
  c.Action = 2;
  c.invType = 0;
  c.oldInvID = 11;
  c.ensureLoaded();
  // The mark is still the one taken before the first window, so a count of 1 means that the second
  // window added no message.
  EXPECT_EQ(shownSince(mark).size(), 1);

  frmDj02 g;
  g.Action = 1;
  g.invType = 1;
  g.ensureLoaded();
  EXPECT_EQ(g.cboHb->itemText(0), QStringLiteral("RMB")) << "the base currency first";
  g.cboHb->setCurrentIndex(1);
  // The test calls the handler itself after setting the index, as the choice of a user would.
  g.cboHb_Click();
  EXPECT_EQ(g.txtHbRate->text(), QStringLiteral("6.5000"));
  conn().execute("DELETE FROM Moneys WHERE MoneyCode = 'USD'");
  // The list still offers USD although its row has gone, so the lookup finds nothing and the rate
  // becomes 0.
  g.cboHb_Click();
  EXPECT_EQ(g.txtHbRate->text(), QStringLiteral("0.0000"));
}

TEST_P(DjLoad, ConsignmentWarehouseBringsItsConsignee) {
  type(7, "代销单", 3, 3, -1, 3, 3, 0);
  card(9, "丙代销", 3, "");
  // Three cases of fKhID: an existing card, 0 for no consignee, and 77, which has no card.
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkType0, fCkType2, fCkFlag, fKhID) "
                 "VALUES ('09', '代销仓', 0, 1, 0, 9), ('10', '空代销', 0, 1, 0, 0), ('11', '失代销', 0, 1, 0, 77)");
  frmDj02 f;
  f.Action = 1;
  f.invType = 7;
  f.ensureLoaded();
  // The ordinary warehouse 总仓 from the fixture is not offered for this type; the three entries are
  // the ones inserted above, and the index steps below rely on their order.
  ASSERT_EQ(f.cboCk->count(), 3);
  f.cboCk->setCurrentIndex(0);
  f.cboCk_Click();
  EXPECT_EQ(khItemKey(f.cboKhList->currentText()), 9);
  f.cboCk->setCurrentIndex(1);  // no consignee: the customer stays
  f.cboCk_Click();
  EXPECT_EQ(khItemKey(f.cboKhList->currentText()), 9);
  f.cboCk->setCurrentIndex(2);  // a consignee whose card is gone
  f.cboCk_Click();
  // Unlike a warehouse without consignee, a missing card does not leave the former customer in
  // place. The list is emptied and the box shows the key that could not be found.
  EXPECT_EQ(f.cboKhList->count(), 0);
  EXPECT_EQ(f.txtKhSeek->text(), QStringLiteral("(77) - Error"));
}

TEST_P(DjLoad, AssemblyShowsItsKitProduct) {
  type(31, "组装单", -1, 0, -1, 1, 1, 0);
  // The row with inv1 = 1 is the finished kit: 4 of product 1. The other row is its component, 8
  // of product 2. The window puts the first into the kit boxes and the second into the grid.
  bill(13, 31, "ZZ-1", "", 0, "", {{2, 8, 1}, {1, 4, 25, 1}});
  frmDj02 f;
  f.Action = 0;
  f.invType = 31;
  f.oldInvID = 13;
  f.ensureLoaded();
  EXPECT_EQ(column1(f), QStringList{"A02"}) << "the kit row is not a line";
  EXPECT_FALSE(f.fraLoadInv->isHidden());
  EXPECT_FALSE(f.picCpZj->isHidden());
  EXPECT_EQ(f.txtTjCode->text(), QStringLiteral("A01"));
  EXPECT_EQ(f.txtTjName->text(), QStringLiteral("螺丝/M6"));
  EXPECT_EQ(f.txtTjUnit->text(), QStringLiteral("个"));
  EXPECT_EQ(f.txtTjCpSl->text(), QStringLiteral("4"));
  EXPECT_EQ(f.tjCpID, 1);
  EXPECT_GT(f.Grid2->y(), f.fraLoadInv->y()) << "the grid moves below the kit frame";
  // A conversion into an assembly brings no kit product.
  frmDj02 c;
  // The same bill is now the source of a new one, so what differs from the view above is due to
  // the conversion alone.
  c.Action = 1;
  c.invType = 31;
  c.OldType = 31;
  c.oldInvID = 13;
  c.ensureLoaded();
  EXPECT_EQ(c.tjCpID, 0);
  EXPECT_TRUE(c.txtTjCode->text().isEmpty());
}

TEST_P(DjLoad, ReturnMarkMakesQuantitiesNegative) {
  bill(12, 1, "IN-12", "", 7, "", {{1, 5, 3}, {2, -2, 3}});
  frmDj02 f;
  f.Action = 1;
  f.invType = -1;
  f.OldType = 1;
  f.oldInvID = 12;
  f.ensureLoaded();
  EXPECT_TRUE(f.chkTh->isChecked());
  EXPECT_TRUE(f.lblTh->isVisibleTo(&f));
  // The mark sets the sign and does not flip it: 5 becomes -5, while the line stored as -2 stays
  // -2 and must not turn positive.
  EXPECT_EQ(f.Grid2->number(6, 1), -5);
  EXPECT_EQ(f.Grid2->number(6, 2), -2);
}

TEST_P(DjLoad, PreviousAndNextSkipBillsTheModeCannotActOn) {
  bill(21, 1, "IN-01", "", 7, "", {{1, 1, 1}});
  bill(22, 1, "IN-02", "", 7, "王", {{1, 2, 1}});
  bill(23, 1, "IN-03", "", 7, "", {{1, 3, 1}});
  bill(24, 1, "IN-04", "", 7, "主管", {{1, 4, 1}});
  const struct {
    uint8_t action;
    QStringList forward;
  } cases[] = {
      {0, {"IN-01", "IN-02", "IN-03", "IN-04"}},
      {2, {"IN-01", "IN-03"}},
      {3, {"IN-01", "IN-03"}},
      {4, {"IN-01", "IN-03"}},
      {5, {"IN-02", "IN-04"}},  // the owner unapproves any approved bill
  };
  for (const auto& c : cases) {
    // The lambda walks the whole chain for one mode, so a single comparison checks which bills are
    // visited and in what order. It starts from an empty number, which stands before the lowest
    // bill, and stops when neighbourBill() returns 0.
    EXPECT_EQ([&] {
      QStringList seen;
      for (int32_t id = 0;;) {
        id = neighbourBill(1, 0, c.action, seen.isEmpty() ? QString() : seen.back(), true, "主管", "主管");
        if (id == 0) break;
        seen << getSqlValue("SELECT fInvNo FROM tVUD_CkDj01 WHERE fInvID = ?", {id});
      }
      return seen;
    }(),
              c.forward)
        << int(c.action);
  }
  // IN-02 was approved by 王 and IN-04 by the owner, so this clerk finds key 22 first and nothing
  // after it.
  EXPECT_EQ(neighbourBill(1, 0, 5, "", true, "王", "主管"), 22) << "a clerk only his own approvals";
  EXPECT_EQ(neighbourBill(1, 0, 5, "IN-02", true, "王", "主管"), 0);

  // In the window: "后一单" from an empty number loads the lowest, stepping on its last bill
  // disables it; "前一单" from the empty number finds none.
  frmDj02 f;
  f.Action = 2;
  f.invType = 1;
  f.oldInvID = 21;
  f.ensureLoaded();
  // IN-02 is approved and cannot be changed, so the step from IN-01 goes to IN-03. The next step
  // finds only the approved IN-04, keeps IN-03 in the window and disables the button.
  f.cmdPrevNext_Click(1);
  EXPECT_EQ(f.txtNo->text(), QStringLiteral("IN-03"));
  EXPECT_EQ(f.oldInvID, 23);
  EXPECT_EQ(f.Grid2->number(6, 1), 3);
  EXPECT_TRUE(f.cmdPrevNext[0]->isEnabled());
  f.cmdPrevNext_Click(1);
  EXPECT_EQ(f.txtNo->text(), QStringLiteral("IN-03"));
  EXPECT_FALSE(f.cmdPrevNext[1]->isEnabled());
  EXPECT_TRUE(f.cmdPrevNext[0]->isEnabled());
  f.txtNo->clear();
  f.cmdPrevNext_Click(0);
  EXPECT_FALSE(f.cmdPrevNext[0]->isEnabled());
}

TEST_P(DjLoad, PanelHandsOnlyMailWebAndPhoneAddressesToTheDesktop) {
  QStringList opened;
  bool dialer = true;
  // Takes the place of the desktop's opener while it is in scope and records the addresses.
  // Returning false for tel plays a desktop without a dialer; the flag is captured by reference,
  // so it can be switched later on.
  shell::ScopedLauncher launcher({[&](const QUrl& url) {
                                    if (url.scheme() == "tel" && !dialer) return false;
                                    opened << url.toString();
                                    return true;
                                  },
                                  {}});
  frmDj02 f;
  f.Action = 0;
  f.invType = 1;
  ui_.answer(ui::vbOK);
  f.ensureLoaded();
  const struct {
    const char* mail;
    const char* web;
  } cases[] = {{"a@b.cn", "www.b.cn"}, {"MAILTO:c@d.cn", "HTTP://e.cn"}, {"", "http://"}, {"", "https://f.cn"}};
  for (const auto& c : cases) {
    f.txtEmail[0]->setText(c.mail);
    f.txtHttp[0]->setText(c.web);
    f.cmdEmail_Click(0);
    f.cmdHttp_Click(0);
  }
  f.txtTel[1]->setText("13900001111");
  f.cmdTel_Click(1);
  dialer = false;
  f.cmdTel_Click(1);  // no dialer: nothing, no message
  f.cmdTel_Click(0);  // empty box
  // (Addresses read back with their scheme in small letters.)
  EXPECT_EQ(opened, (QStringList{"mailto:a@b.cn", "http://www.b.cn", "mailto:c@d.cn", "http://e.cn", "https://f.cn",
                                 "tel:13900001111"}));
  // Without the card right the panel button is refused and disabled; the panel works in view mode.
  vud().myPower[115] = QLatin1Char('0');
  conn().execute("INSERT INTO tSysFunc VALUES ('mnuCardAdd', '客户卡片管理', '客戶卡片管理', 0, 116, 0, '', '0116')");
  ui_.answer(ui::vbOK);
  f.cmdLoadKh2_Click();
  EXPECT_FALSE(f.cmdLoadKh2->isEnabled());
  EXPECT_TRUE(f.picKh2->isHidden());
  vud().myPower[115] = QLatin1Char('1');
  // The handler is called directly and so runs although the button is disabled. It checks the
  // right anew and opens the panel.
  f.cmdLoadKh2_Click();
  EXPECT_FALSE(f.picKh2->isHidden());
}

TEST_P(DjLoad, OnlyEditingModesEditAndHeadHidesWhatTheTypeLacks) {
  conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysTaxWay) VALUES ('2024-03-01', 1, 0)");
  // A type without customer loses the customer row and the memo; the head gets shorter.
  frmDj02 with, without;
  with.Action = without.Action = 1;
  with.invType = 1;
  without.invType = 3;
  with.ensureLoaded();
  without.ensureLoaded();
  EXPECT_LT(without.fraTop->height(), with.fraTop->height());
  EXPECT_TRUE(without.txtMemo->isHidden());
  EXPECT_LT(without.Grid2->y(), with.Grid2->y());
  EXPECT_LT(without.fraBottom->height(), with.fraBottom->height()) << "only the totals row without the memo";
  EXPECT_FALSE(with.txtMemo->isHidden());
  EXPECT_TRUE(with.cmdAddRow->isEnabled());
  // A type citing orders shows the order box; a quote cites none.
  EXPECT_FALSE(with.txtHtDd2->isHidden());
  // type() gives all types the order flag '1', so it has to be taken from the quote before its
  // window loads. The flag is text, hence the quotes.
  conn().execute("UPDATE tVUD_InvSet SET fSetDjDd_ = '0' WHERE fSetNo = 22");
  frmDj02 q;
  q.Action = 1;
  q.invType = 22;
  q.ensureLoaded();
  EXPECT_TRUE(q.txtHtDd2->isHidden());
  EXPECT_TRUE(q.cmdLoadDd2->isHidden());
  bill(30, 1, "IN-30", "", 7, "", {});
  for (const uint8_t action : {0, 3, 4, 5}) {
    frmDj02 f;
    f.Action = action;
    f.invType = 1;
    f.oldInvID = 30;
    f.ensureLoaded();
    // The element type must be spelled out, as the pointers are of different widget classes and no
    // common type could be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdLoad, f.cmdCpZj, f.cmdAddRow, f.cmdDelRow, f.cmdCp, f.cmdCk,
                                                      f.cmdZy, f.cboJbr, f.cboCk})
      EXPECT_FALSE(w->isEnabled()) << int(action);
    // In modes 3, 4 and 5 the save button still has to carry out the action, although no field can
    // be edited. In view mode there is nothing to carry out.
    EXPECT_EQ(f.cmdSave->isEnabled(), action != 0) << int(action);
    EXPECT_EQ(f.Grid2->operationMode(), 3) << int(action);
  }
}

TEST_P(DjLoad, ManagersOpenAfterTheirRightsAndListsKeepTheirChoice) {
  conn().execute("INSERT INTO tSysFunc VALUES ('mnuVudSysCp', '产品管理', '產品管理', 0, 451, 0, '', '0451')");
  warehouse("02", "分仓");
  frmDj02 f;
  f.Action = 1;
  f.invType = 3;  // both warehouses
  f.ensureLoaded();
  f.cboCk->setCurrentIndex(1);
  f.cboCk2->setCurrentIndex(0);
  // The callback runs while the manager is open and adds a warehouse as its user might. When it
  // returns, both lists must be filled again and keep their choice by name, as a new entry can
  // shift the old positions.
  ui_.onModal<frmCk>([&](frmCk&) { warehouse("00", "新仓"); });
  f.cmdCk_Click();
  EXPECT_EQ(f.cboCk->count(), 3);
  EXPECT_EQ(f.cboCk->currentText(), QStringLiteral("分仓"));
  EXPECT_EQ(f.cboCk2->currentText(), QStringLiteral("总仓"));
  // Products: only in-bills and purchase orders may edit them there.
  QList<int> noEdit;
  ui_.onModal<frmCp>([&](frmCp& p) { noEdit << p.CpNoEdit; });
  f.cmdCp_Click();
  // The window is already loaded; the handler looks at the type at the moment of the click. Type 3
  // opened the products with CpNoEdit 1, type 1 opens them with 0.
  f.invType = 1;
  ui_.onModal<frmCp>([&](frmCp& p) { noEdit << p.CpNoEdit; });
  f.cmdCp_Click();
  EXPECT_EQ(noEdit, (QList<int>{1, 0}));
  // Refused rights open nothing.
  vud().myPower[450] = vud().myPower[455] = QLatin1Char('0');
  // Two refusals, two messages. No callback is registered for either manager here, because neither
  // may open.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdCp_Click();
  f.cmdCk_Click();
  // The column widths are the owner's to store.
  vud().UserName = QStringLiteral("职员");
  f.Grid2->setColWidth(1, 33);
  f.cmdGridSave_Click();
  // Still the seed's width of 10: the click of a clerk is ignored, although the grid on screen
  // already has 33. The owner's click stores that same 33.
  EXPECT_EQ(column("SELECT FieldGridWidth FROM tVUD_rptListDetail WHERE fieldID = 1")[0].toDouble(), 10);
  vud().UserName = vud().ZgName;
  f.cmdGridSave_Click();
  EXPECT_EQ(column("SELECT FieldGridWidth FROM tVUD_rptListDetail WHERE fieldID = 1")[0].toDouble(), 33);
}

// Reached as a user reaches it: the control's action 13 on the template account set.
class DjAction : public ::testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

TEST_F(DjAction, ActionThirteenOpensANewBillOfMyType) {
  ::testing::ensureApplication();
  registerControls();
  conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetKhType, fSetCkType1, fSetCkType2, fSetNoUse_) "
                 "VALUES (2, 2, '出库单', 2, 0, -1, 0)");
  zkVud control;
  // The control opens the account set by these properties, so they must be set before the action
  // is started.
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  control.setProp("UserName", "主管");
  control.setProp("myType", 2);
  QStringList opened;
  // The second round shows that the action opens a new bill again after the first window has
  // closed. A callback serves one window and is registered anew each time.
  for (int i = 0; i < 2; ++i) {
    ui_.onModal<frmDj02>([&](frmDj02& f) { opened << f.windowTitle(); });
    control.Refresh(13);
  }
  EXPECT_EQ(opened, (QStringList{"出库单新增", "出库单新增"}));
}

// A stored in-bill printed by the format the template ships under its type's name: every print
// variable and every line column the format names carries the bill's value; a format the
// user made under that name is the one printed.
TEST_P(DjLoad, InBillPrintsEveryFieldByTheShippedFormatUnlessTheUsersOwn) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(conn(), t);
  for (const char* table : {"tPntDes", "tPntDesDetail"})
    db::loadSeedFile(conn(), QString::fromLatin1(table), ::testing::seedFile(QString::fromLatin1(table) + ".zk_Vud_Ocx"));
  // The check below demands a value for each head variable the format names, so the card needs a
  // telephone number as well.
  conn().execute("UPDATE cards SET telphone = '021-5550123' WHERE fID = 7");
  companyTable();
  // The amounts agree with each other, 12 × 3.5 = 42 and 7 × 4.25 = 29.75, together 71.75. The
  // texts are all distinct, so that a value found on the page points to one field.
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fHtNo, fInvNo, fInvDate, fKhID, fKhAdd, fCkName, fInvHb,"
                 " fInvHbDl, fInvJE, fInvMemo, fInvJbr, fInvSHR, fFlag) VALUES (9, 1, 'PO-7', 'IN-77', '2024-03-05', 7,"
                 " '南京路2号', '总仓', 'USD', 6.8, 71.75, '月初进货', '李', '', 0)");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInv1, fInvNo, fKhID, fCpID, fInvSL, fInvSL2, fInvDJ, fInvJE,"
                 " fInvTaxRate, fInvTax, fInvOther1) VALUES (9, 1, 0, 'IN-77', 7, 1, 12, 0, 3.5, 42, 0, 0, '甲批'),"
                 " (9, 2, 0, 'IN-77', 7, 2, 7, 0, 4.25, 29.75, 0, 0, '乙批')");
  zk_Pnt::registerControls();
  // Replaces the machine's printer list, so the result does not depend on what is installed. The
  // end of the test takes it away again.
  zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  zk_Pnt::state().printerName = QStringLiteral("PDF");
  pointControlAtTheTestSet();
  frmDj02 f;
  f.Action = 2;
  f.invType = 1;
  f.oldInvID = 9;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid2->MaxRows(), 2);
  // Entered after loading and not saved, so a print can get this text only from the window and not
  // from the database.
  f.txtMemo->setPlainText(QStringLiteral("货到付款"));
  QTemporaryDir dir;
  // Prints the bill to a file and returns the text read back from it. The callback is registered
  // before the click, because the preview is modal and the click returns only once the callback
  // has closed it.
  auto print = [&](const QString& name) {
    const QString pdf = dir.filePath(name);
    zk_Pnt::state().pdfFile = pdf;
    ui_.onModal<zk_Pnt::FrmDesPrev>([&](zk_Pnt::FrmDesPrev& p) {
      EXPECT_EQ(zk_Pnt::state().myName, QStringLiteral("入库单"));
      p.Combo1->setCurrentIndex(p.Combo1->findText(QStringLiteral("100%")));
      p.Combo1_Click();
      p.cmdPrint_Click();
      p.CmdCancel_Click();
    });
    f.cmdPrint2_Click();
    zk_Pnt::state().pdfFile.clear();
    // When no file was made, the messages shown so far are the best hint at the reason, so they go
    // into the failure text.
    EXPECT_TRUE(QFile::exists(pdf)) << ui_.shownTexts().join(u'|').toStdString();
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty() && !pg_) {
      const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/");
      QDir().mkpath(shots);
      QProcess::execute(pdftoppm, {"-r", "60", "-png", "-singlefile", pdf, shots + "bill_" + QFileInfo(name).baseName()});
    }
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString text = print(QStringLiteral("shipped.pdf"));

  // The head: each print variable the format names, as the window handed it over.
  QHash<QString, QString> values;
  const QStringList pairs = reportPrintPairs(f.printHead());
  // The list alternates between name and value; the bound i + 1 keeps a name without a value from
  // reading past the end.
  for (int i = 0; i + 1 < pairs.size(); i += 2) values.insert(pairs[i], pairs[i + 1]);
  // The lines: each column the format names, as the print control shows it.
  const QHash<QString, QStringList> lines{{"fCpCode", {"A01", "A02"}},     {"fCpName", {"螺丝/M6", "螺母/"}},
                                          {"fCpUnit", {"个", "个"}},       {"fInvSl", {"12.00", "7.00"}},
                                          {"fInvDj", {"3.50", "4.25"}},    {"fInvJe", {"42.00", "29.75"}},
                                          {"fInvOther1", {"甲批", "乙批"}}};
  // Rows with fSource = 1 name a field, the others hold fixed text. Among the fields, fRecord = 1
  // marks a column repeated for each line, and the rest are variables of the head.
  db::Recordset items = conn().open("SELECT ftext, fRecord FROM tPntDesDetail WHERE fName = ? AND fSource = 1 ORDER BY fID",
                                    {QStringLiteral("入库单")});
  int heads = 0, columns = 0;
  for (; !items.EOF_(); items.MoveNext()) {
    const QString key = items[0].toString();
    if (key.startsWith(QStringLiteral("Zk"))) continue;  // system variables
    if (items[1].toLong() == 1) {
      ++columns;
      // Has to be an ASSERT: looking up an unknown key gives an empty list, over which the loop
      // below would pass without checking anything.
      ASSERT_TRUE(lines.contains(key)) << key.toStdString();
      for (const QString& v : lines[key]) EXPECT_TRUE(text.contains(v)) << key.toStdString() << " " << v.toStdString();
      continue;
    }
    ++heads;
    ASSERT_TRUE(values.contains(key)) << key.toStdString();
    EXPECT_FALSE(values[key].isEmpty()) << key.toStdString();
    EXPECT_TRUE(text.contains(values[key])) << key.toStdString() << " " << values[key].toStdString();
  }
  EXPECT_EQ(columns, lines.size());
  // Keeps the loop from passing on a format that was not loaded or names hardly any fields.
  EXPECT_GE(heads, 10);
  EXPECT_TRUE(text.contains(QStringLiteral("本公司"))) << text.toStdString();
  EXPECT_EQ(values.value(QStringLiteral("<发货地址>")), QStringLiteral("南京路2号"));
  EXPECT_EQ(values.value(QStringLiteral("<客户单位>")), QStringLiteral("甲公司"));

  // The user's own format under the type's name replaces the shipped one.
  conn().execute("DELETE FROM tPntDesDetail WHERE fName = ?", {QStringLiteral("入库单")});
  conn().execute("INSERT INTO tPntDesDetail (fName, fTabType, fType, fSource, fRecord, ftext, fX1, fY1, fX2, fY2, "
                 "fFontName, fFontSize) VALUES (?, 2, 1, 0, 0, '自己的格式', 0, 0, 80, 8, '宋体', 12), "
                 "(?, 2, 1, 1, 1, 'fCpCode', 0, 10, 40, 16, '宋体', 12)",
                 {QStringLiteral("入库单"), QStringLiteral("入库单")});
  const QString own = print(QStringLiteral("own.pdf"));
  EXPECT_TRUE(own.contains(QStringLiteral("自己的格式"))) << own.toStdString();
  // The code of the second line shows that the user's column is repeated for each line of the
  // bill.
  EXPECT_TRUE(own.contains(QStringLiteral("A02")));
  EXPECT_FALSE(own.contains(QStringLiteral("南京路2号")));
  zk_Pnt::setPrinterList({});
}

// The in-bill's table print names the bill on a new print task's page: its number, its date
// and its partner, as the designed print does, under the bill's own word for him.
TEST_P(DjLoad, InBillTablePrintNamesItsNumberDateAndPartner) {
  if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(conn(), t);
  companyTable();
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fHtNo, fInvNo, fInvDate, fKhID, fKhAdd, fCkName, fInvHb,"
                 " fInvHbDl, fInvJE, fInvMemo, fInvJbr, fInvSHR, fFlag) VALUES (9, 1, 'PO-7', 'IN-77', '2024-03-05', 7,"
                 " '南京路2号', '总仓', 'RMB', 1, 42, '月初进货', '李', '', 0)");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInv1, fInvNo, fKhID, fCpID, fInvSL, fInvSL2, fInvDJ, fInvJE,"
                 " fInvTaxRate, fInvTax, fInvOther1) VALUES (9, 1, 0, 'IN-77', 7, 1, 12, 0, 3.5, 42, 0, 0, '甲批')");
  // Must come before the click: the print opens the account set by the record and not by the
  // test's own connection.
  pointControlAtTheTestSet();
  zk_Pnt::test::PdfReadBack pdf;
  frmDj02 f;
  f.Action = 2;
  f.invType = 1;
  f.oldInvID = 9;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid2->MaxRows(), 1);
  // Runs the click and returns the text of the printed page. simplified() turns line breaks and
  // runs of blanks into single blanks, so the page's spacing does not affect the search.
  const QString text = pdf.printed(ui_, [&] { f.cmdPrint1_Click(); }).simplified();
  ASSERT_EQ(f.lblKh->text(), QStringLiteral("供应商"));
  for (const char* w : {"入库单", "单号:IN-77", "日期:2024-03-05", "供应商:甲公司"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << " " << text.toStdString();
  // 客户单位 is the name the designed print uses for its customer variable. On this page the partner
  // goes by the window's label, so that word must not appear.
  EXPECT_FALSE(text.contains(QStringLiteral("客户单位"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("甲批")));
}

ZK_ON_BOTH_ENGINES(DjLoad);

}  // namespace
}  // namespace zk_Vud_Ocx::test
