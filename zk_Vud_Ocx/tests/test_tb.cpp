// The closed-month statistics: the stock and sales listings over the archives, their
// filters and month ranges, the refresh of the current month, and the two windows.
#include "VudTest.h"

#include "db/Recordset.h"
#include "db/SqliteConnection.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmJh02.h"
#include "zk_Vud_Ocx/frmTb02.h"
#include "zk_Vud_Ocx/mdlVudJh.h"
#include "zk_Vud_Ocx/mdlVudTb.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QTableView>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace zk_Vud_Ocx::test {
namespace {

// Every test starts from the same small archive on either engine: January and February 2004 are
// closed and fSysDate lies in March, so March is the current month. The sums expected below are
// added up from these few rows, so changing one seed row shifts results in several tests.
class Tb : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure or skip inside the base SetUp ends just that function, not this one. Without
    // this check the statements below would run on a connection that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    conn().execute("CREATE TABLE cards (fID INTEGER, CompCode VARCHAR(20), CompName VARCHAR(80), fType0 INTEGER)");
    conn().execute("INSERT INTO cards VALUES (1, 'K1', '甲公司', 1), (2, 'K2', '乙公司', 0), (3, 'K3', '丙公司', 2)");
    // A head office, a retail shop and a consignment store whose name holds a quote.
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag, fCkType0, fCkType1, fCkType2, fCkType3) VALUES "
                   "('01', 'A', 0, 1, 0, 0, 0), ('02', 'B', 0, 0, 1, 0, 0), ('03', 'O''K', 0, 0, 0, 1, 0)");
    // P2's fCpGG is NULL on purpose. It reaches the sales listing, where the name and fCpGG share
    // one cell and the NULL empties the whole cell.
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG) VALUES (1, 'P1', '螺丝', 'M4'), (2, 'P2', '螺母', NULL)");
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay) VALUES ('2004-03-01', 1)");
    // The four figures are opening, in, out and cost amounts. The listings show the margin as out
    // less cost: January gives (30 - 25) + (3 - 2) = 6.
    for (auto [month, cp, ck, qc, rk, ckJe, cb] : std::vector<std::tuple<QString, int, QString, double, double, double, double>>{
             {"2004-01-01", 1, "A", 10, 20, 30, 25},
             {"2004-01-01", 2, "B", 1, 2, 3, 2},
             {"2004-02-01", 1, "A", 5, 0, 8, 6},
             {"2004-02-01", 9, "O'K", 0, 4, 4, 1},  // product 9 is gone
         })
      conn().execute("INSERT INTO tVUD_CkTj_Bak (fMonth, fCpID, fCkName, fQcJe, fRkJe, fCkJe, fCkCb) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {month, cp, ck, qc, rk, ckJe, cb});
    // The figures are quantity, amount and cost. Customer 1 buys product 1 in both months, so its
    // two rows must merge into one: 2 + 3 = 5 pieces for 20 + 30 = 50, with a margin of 50 - 35 =
    // 15.
    for (auto [month, kh, cp, sl, je, cb] : std::vector<std::tuple<QString, int, int, double, double, double>>{
             {"2004-01-01", 1, 1, 2, 20, 15}, {"2004-01-01", 2, 2, 1, 5, 4}, {"2004-02-01", 1, 1, 3, 30, 20},
             {"2004-02-01", 0, 1, 1, 9, 7},   // a retail sale without a card
             {"2004-02-01", 3, 2, 4, 8, 6}})
      conn().execute("INSERT INTO tVUD_KhTj_Bak (fMonth, fKhID, fCpID, fCkSL, fCkJE, fCkCB) VALUES (?, ?, ?, ?, ?, ?)",
                     {month, kh, cp, sl, je, cb});
    // The listing and refresh functions take no connection argument; they work on the one handed
    // over here, so a test that calls them depends on this step.
    setVudConnection(conn_);
  }
  // Joins the cells of a row with slashes so that a whole listing compares as text. A null prints
  // as "-" and an empty string as nothing, which keeps the two apart, and numbers pass through
  // double so that an integer on one engine and a float on the other read the same.
  static QStringList text(const TbTable& t) {
    QStringList out;
    for (const auto& row : t.rows) {
      QStringList f;
      for (const vb::Variant& v : row) f << (v.isNull() ? QString("-") : v.isNumeric() ? QString::number(v.toDouble()) : v.toString());
      out << f.join('/');
    }
    return out;
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_P(Tb, StockListingsSumPerMonthAndPerProductWithinTheMonthRange) {
  TbFilter f;
  TbTable t = listStock(0, f);
  EXPECT_EQ(t.headers, QStringList({"年月", "期初金额", "入库金额", "出库金额", "销售毛利"}));
  EXPECT_EQ(text(t), QStringList({"2004-01/11/22/33/6", "2004-02/5/4/12/5"}));
  // A product deleted after the closing joins one row with an empty code.
  t = listStock(1, f);
  EXPECT_EQ(t.headers.first(), "产品编码");
  // P1 adds up both months: 10 + 5 opening, 20 + 0 in, 30 + 8 out, and 38 - 31 = 7 margin. The row
  // without a code must come first on both engines, although SQLite and PostgreSQL put nulls at
  // opposite ends by default.
  EXPECT_EQ(text(t), QStringList({"-/0/4/4/3", "P1/15/20/38/7", "P2/1/2/3/1"}));

  struct Case {
    QDate from, to;
    QStringList months;
  };
  // The days of the two dates do not count: 20 to 3 February still means February. A range whose
  // first month lies after its last is not swapped round and finds nothing.
  for (const Case& c : std::vector<Case>{{QDate(2004, 2, 20), QDate(2004, 2, 3), {"2004-02/5/4/12/5"}},
                                         {QDate(2004, 1, 1), QDate(2004, 3, 1), {"2004-01/11/22/33/6", "2004-02/5/4/12/5"}},
                                         {QDate(2004, 3, 1), QDate(2004, 1, 1), {}}}) {
    f.byMonth = true;
    f.from = c.from;
    f.to = c.to;
    EXPECT_EQ(text(listStock(0, f)), c.months);
  }
}

TEST_P(Tb, FilterBoxesMatchPatternsAndAnEmptyTextOnlyEmptyValues) {
  struct Case {
    TbFilter f;
    QStringList rows;
  };
  // Each filter sets one condition and leaves the others off, so a wrong row in the results points
  // to that one condition.
  TbFilter code, name, empty, kind, quote;
  code.byCpCode = true, code.cpCode = "*1";
  // No product is called M4; it is the fCpGG of P1. The name condition therefore has to look at
  // both columns.
  name.byCpName = true, name.cpName = "M4";
  // With the condition switched on and no text given, neither P1 nor P2 matches, and the deleted
  // product 9 stays out too although its code is null.
  empty.byCpCode = true;
  kind.byCkKind = true, kind.ckKind = 2;  // retail
  // The name must reach the SQL escaped or bound; pasted in as it stands, its quote would end the
  // string literal and the statement would fail.
  quote.byCkName = true, quote.ckName = "O'K";
  for (const Case& c : std::vector<Case>{{code, {"P1/15/20/38/7"}},
                                         {name, {"P1/15/20/38/7"}},
                                         {empty, {}},
                                         {kind, {"P2/1/2/3/1"}},
                                         {quote, {"-/0/4/4/3"}}})
    EXPECT_EQ(text(listStock(1, c.f)), c.rows);
}

// Listing 2 turns warehouses into columns, so its width depends on the data and the filter. The
// cells are the out amounts: 30 for A and 3 for B in January.
TEST_P(Tb, WarehouseListingHasAColumnPerArchivedWarehouseOfTheKindAndName) {
  TbFilter f;
  f.byMonth = true;
  f.from = f.to = QDate(2004, 1, 1);
  TbTable t = listStock(2, f);
  // The consignment store has no January rows: its column holds 0.
  EXPECT_EQ(t.headers, QStringList({"年月", "A", "B", "O'K"}));
  EXPECT_EQ(text(t), QStringList({"2004-01/30/3/0"}));

  // Kind 3 matches the warehouse with fCkType2 set. With the month range off, January is still
  // missing, because a month gets a row from the archive rows that pass the filter, and O'K has
  // one in February alone.
  f.byMonth = false;
  f.byCkKind = true;
  f.ckKind = 3;
  t = listStock(2, f);
  EXPECT_EQ(t.headers, QStringList({"年月", "O'K"}));
  EXPECT_EQ(text(t), QStringList({"2004-02/4"}));

  f.ckKind = 4;  // no production warehouse
  t = listStock(2, f);
  // With no warehouse to make a column for, the listing still returns its month header and no rows
  // instead of failing.
  EXPECT_EQ(t.headers, QStringList({"年月"}));
  EXPECT_TRUE(t.rows.empty());
}

// The three listings share one layout of four label cells and three figures: customer code and
// name, product code, product name with fCpGG, then quantity, amount and margin. Listing 0 groups
// by customer and product, 1 by customer, 2 by product, and the labels a listing does not group by
// are empty strings.
TEST_P(Tb, SalesListRetailCustomersUntilACustomerConditionApplies) {
  TbFilter f;
  EXPECT_EQ(text(listSales(0, f)), QStringList({"-/<<零售客户>>/P1/螺丝/M4/1/9/2", "K1/甲公司/P1/螺丝/M4/5/50/15",
                                                 "K2/乙公司/P2/-/1/5/1", "K3/丙公司/P2/-/4/8/2"}));
  EXPECT_EQ(text(listSales(1, f)),
            QStringList({"-/<<零售客户>>///1/9/2", "K1/甲公司///5/50/15", "K2/乙公司///1/5/1", "K3/丙公司///4/8/2"}));
  // P1 gathers the retail sale as well: 2 + 3 + 1 = 6 pieces, 20 + 30 + 9 = 59, less the cost of
  // 15 + 20 + 7 = 42 gives 17. The "-" of P2 is its name cell, null because fCpGG is null.
  EXPECT_EQ(text(listSales(2, f)), QStringList({"//P1/螺丝/M4/6/59/17", "//P2/-/5/13/3"}));

  // "1-供应商" lists the cards of kinds 1 and 0; "0-供销商" filters nothing; a code drops retail.
  f.byKhKind = true;
  f.khKind = 1;
  EXPECT_EQ(text(listSales(1, f)), QStringList({"K1/甲公司///5/50/15", "K2/乙公司///1/5/1"}));
  // Kind 0 has the condition switched on and still returns four rows, the retail one among them,
  // so kind 0 must not be turned into a test on the card.
  f.khKind = 0;
  EXPECT_EQ(listSales(1, f).rows.size(), 4u);
  f.byKhKind = false;
  f.byKhCode = true;
  // The pattern matches the code of each of the three cards, so the one row that drops out is the
  // retail sale, which has no card to match.
  f.khCode = "K*";
  EXPECT_EQ(listSales(1, f).rows.size(), 3u);
}

// Both refreshes run twice in a row throughout, since a single run could not tell replacing the
// month's rows from appending to them.
TEST_P(Tb, TheStockRefreshReplacesTheCurrentMonthsRows) {
  // The refresh needs this row: fSetTjType decides how lines of bill type 1 count, here as goods
  // in. Type 2 gets its own row further down before the out bill is written.
  conn().execute("INSERT INTO tVUD_InvSet (fSetNo, fSetTjType) VALUES (1, 1)");
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (1, 1, 'R1', '2004-03-05', '张三')");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fCpID, fCkName, fInvSL, fInvDJ, fInvHbDl) "
                 "VALUES (1, 'R1', '2004-03-05', 1, 'A', 2, 3, 1)");
  QString error;
  ASSERT_TRUE(refreshStockArchive(&error));
  ASSERT_TRUE(refreshStockArchive(&error));
  // March holds one row after two runs, and January keeps its two, so the delete before the
  // rewrite is limited to the current month.
  EXPECT_EQ(archivedRows("tVUD_CkTj_Bak", QDate(2004, 3, 1)), 1);
  EXPECT_EQ(archivedRows("tVUD_CkTj_Bak", QDate(2004, 1, 1)), 2);
  TbFilter f;
  // Two pieces at a price of 3 come in, which gives 6 in the second amount; opening, out and
  // margin stay 0.
  EXPECT_EQ(text(listStock(0, f)).last(), "2004-03/0/6/0/0");
  EXPECT_EQ(firstArchivedMonth(), QDate(2004, 1, 1));

  // The sales refresh counts out lines whether approved or not.
  conn().execute("INSERT INTO tVUD_InvSet (fSetNo, fSetTjType) VALUES (2, 2)");
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (2, 2, 'C1', '2004-03-06', '')");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fKhID, fCpID, fCkName, fInvSL, fInvJE, fInvHbDl) "
                 "VALUES (2, 'C1', '2004-03-06', 3, 2, 'A', 1, 7, 1)");
  ASSERT_TRUE(refreshSalesArchive(&error));
  ASSERT_TRUE(refreshSalesArchive(&error));
  EXPECT_EQ(archivedRows("tVUD_KhTj_Bak", QDate(2004, 3, 1)), 1);

  // A failing archive step rolls back and keeps the month's rows.
  conn().execute("ALTER TABLE tVUD_KhTj_Bak RENAME COLUMN fCkCB TO fCkCB_x");
  // The renamed column makes a statement of the refresh fail. March must still hold its row
  // afterwards, so the removal of the old rows and the writing of the new ones have to share one
  // transaction.
  EXPECT_FALSE(refreshSalesArchive(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(archivedRows("tVUD_KhTj_Bak", QDate(2004, 3, 1)), 1);
}

// Just the stock archive is emptied. The sales archive still has rows, and the warning comes all
// the same.
TEST_P(Tb, AnEmptyArchiveWarnsAtOpeningAndFindsNoRows) {
  conn().execute("DELETE FROM tVUD_CkTj_Bak");
  // Answers are queued before the call that shows the boxes and are used up in order. Loading the
  // window shows two of them: the warning about the archive, then the result of the first listing.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  frmTb01 f;
  f.ensureLoaded();
  ASSERT_EQ(ui_.shown().size(), 2u);
  EXPECT_EQ(ui_.shown()[0].text, "系统尚未进行结转，无“已结”统计数据！");
  EXPECT_EQ(ui_.shown()[0].title, "经理查询系统");
  EXPECT_EQ(ui_.shown()[1].text, "未有符合条件的单据记录！");
  // With no archived month to go by, both date boxes stand on the month before the one in
  // fSysDate.
  EXPECT_EQ(f.dtpDate[0]->date(), QDate(2004, 2, 1));
  EXPECT_EQ(f.dtpDate[1]->date(), QDate(2004, 2, 1));
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
}

TEST_P(Tb, SortedProductListingChartsTheLargestRowsAndFailuresAreTold) {
  // Twelve products join P1 and P2. Their out amounts, 100 + (i * 7) % 13, all differ and do not
  // follow the code order, so sorting has to move rows and the top ten has a clear border. Product
  // 9 ends at 111 + 4 = 115, the largest.
  for (int i = 3; i <= 14; ++i) {  // product 9 of the archive gets its code here
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName) VALUES (?, ?, '件')", {i, QString("Q%1").arg(i, 2, 10, QChar('0'))});
    conn().execute("INSERT INTO tVUD_CkTj_Bak (fMonth, fCpID, fCkName, fQcJe, fRkJe, fCkJe, fCkCb) "
                   "VALUES ('2004-02-01', ?, 'A', 0, 0, ?, 0)", {i, 100 + (i * 7) % 13});
  }
  frmTb01 f;
  // myState picks the listing the window opens with, so it has to be set before ensureLoaded; 1 is
  // the one per product.
  f.myState = 1;
  f.ensureLoaded();
  EXPECT_TRUE(ui_.shown().empty());
  ASSERT_EQ(f.Grid1->MaxRows(), 14);
  // "出库金额" descending, then the top ten.
  f.Grid1->Click(4, 0);
  // Row 0 is the header, and another click on the same column turns the order round. The test
  // reads the arrow instead of assuming which direction the first click gives.
  if (f.Grid1->GetText(4, 0).endsWith("↑")) f.Grid1->Click(4, 0);
  ASSERT_TRUE(f.Grid1->GetText(4, 0).endsWith("↓"));
  f.txtNumber->setText("10");
  f.cmdChart_Click();
  const zk_Pnt::ChartData& d = f.chart().data;
  ASSERT_EQ(d.rows(), 10);
  // The chart takes its labels from the grid headers after the sort, so the arrow comes along.
  EXPECT_EQ(d.colLabels, QStringList({"期初金额", "入库金额", "出库金额↓", "销售毛利"}));
  // Grid rows count from 1 because row 0 is the header, while chart rows count from 0, hence r +
  // 1.
  for (int r = 0; r < 10; ++r) EXPECT_EQ(d.rowLabels[r], f.Grid1->GetText(1, r + 1));
  // Chart column 2 is grid column 4, as the code column is no series. Grid row 11 is the first one
  // left out: the tenth value is 103 and the eleventh 102.
  EXPECT_GE(d.values[9][2], f.Grid1->number(4, 11));
  EXPECT_GT(d.values[0][2], d.values[9][2]);
  // By row: one series per row, a category per data column.
  f.chkXorY->click();
  EXPECT_EQ(f.chart().data.rowLabels.size(), 4);
  // Both engines would write to the same picture path, so one of them takes the screenshot. The
  // box is clicked back first so that the picture shows the usual layout.
  if (!pg()) {
    f.chkXorY->click();
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmTb01.png"));
  }

  // Listing 2 from the combo; a listing that fails says so and the window stays.
  f.cboInvType->setCurrentIndex(2);
  f.cboInvType_Click();
  EXPECT_EQ(f.Grid1->GetText(2, 0), "A");
  conn().execute("ALTER TABLE tVUD_CkTj_Bak RENAME COLUMN fCkJe TO fCkJe_x");
  ui_.answer(ui::vbOK);
  f.cmdList_Click();
  EXPECT_TRUE(ui_.shown().back().text.startsWith("经理查询系统错误：")) << ui_.shown().back().text.toStdString();
  // The button must be usable again after a failed listing, otherwise the user could not retry
  // without reopening the window.
  EXPECT_TRUE(f.cmdList->isEnabled());
}

TEST_P(Tb, RefreshAsksReplacesTheMonthAndRefusesWhileTheSetIsHeld) {
  // A March row with an amount no bill accounts for: as long as it is there, no refresh has gone
  // through.
  conn().execute("INSERT INTO tVUD_CkTj_Bak (fMonth, fCpID, fCkName, fCkJe) VALUES ('2004-03-01', 1, 'A', 99)");
  frmTb01 f;
  f.ensureLoaded();
  // The driver keeps every box shown since the test began, so later positions are counted from
  // here.
  const size_t start = ui_.shown().size();
  // Cancel at the month question changes nothing.
  ui_.answer(ui::vbCancel);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui_.shown().back().text, "本期年月：2004年03月\r\n\r\n[经理查询库]中已有本期统计数据，是否重新刷新？");
  EXPECT_EQ(archivedRows("tVUD_CkTj_Bak", QDate(2004, 3, 1)), 1);
  // Another workstation holds the set: refused after the exclusive question.
  auto other = pg() ? pg_->connect() : std::shared_ptr<db::Connection>(db::SqliteConnection::openFile(dir_.filePath("test.db"), false));
  // Three boxes follow the cancelled question at position start: the month question at start + 1,
  // the exclusive warning at start + 2 and the refusal at start + 3, which makes start + 4 in
  // total.
  for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui_.shown().size(), start + 4);
  EXPECT_EQ(ui_.shown()[start + 2].text, "注意：本操作将对系统数据库进行独占操作，请确认网络其他用户均已经退出系统？");
  EXPECT_EQ(archivedRows("tVUD_CkTj_Bak", QDate(2004, 3, 1)), 1);
  // The second connection has to be gone before the next try, or the refresh would be refused
  // again.
  other->close();
  // Now it replaces the month's rows (the rebuild finds no bills).
  for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui_.shown().back().text, "本期统计数据已经成功刷新写入到[经理查询库]！");
  // The month ends up empty, not at its old value: the live tables hold no bills, so nothing
  // replaces the row that was removed.
  EXPECT_EQ(archivedRows("tVUD_CkTj_Bak", QDate(2004, 3, 1)), 0);
}

TEST_P(Tb, SalesWindowLabelsTheChartByListingAndShowsNamesOnRequest) {
  frmTb02 f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 4);
  EXPECT_EQ(f.Grid1->GetText(2, 1), "<<零售客户>>");
  EXPECT_TRUE(f.Grid1->ColHidden(4));
  // Listing 0 labels its chart by product code, so codes repeat, one for each customer and product
  // row: retail and K1 bought P1, K2 and K3 bought P2.
  EXPECT_EQ(f.chart().data.rowLabels, QStringList({"P1", "P1", "P2", "P2"}));
  EXPECT_EQ(f.chart().data.colLabels, QStringList({"数量", "金额", "销售毛利"}));
  f.chkCpList->click();
  EXPECT_FALSE(f.Grid1->ColHidden(4));
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmTb02.png"));
  }

  f.cboInvType->setCurrentIndex(1);
  f.cboInvType_Click();
  // Listing 1 has no product to show, so the box for the names disappears and column 4 is hidden
  // even though the box is still ticked from the step before.
  EXPECT_FALSE(f.chkCpList->isVisibleTo(&f));
  EXPECT_TRUE(f.Grid1->ColHidden(1));
  EXPECT_TRUE(f.Grid1->ColHidden(4));
  EXPECT_EQ(f.chart().data.rowLabels, QStringList({"<<零售客户>>", "甲公司", "乙公司", "丙公司"}));

  // A customer condition drops the retail sales.
  f.chkKh[2]->setChecked(true);
  f.txtKh[2]->setText("*公司");
  f.cmdList_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 3);
  f.cboInvType->setCurrentIndex(2);
  f.cboInvType_Click();
  EXPECT_TRUE(f.chkCpList->isVisibleTo(&f));
  // The tick set in listing 0 has survived the change to listing 1 and back, so the name column
  // shows without another click.
  EXPECT_FALSE(f.Grid1->ColHidden(4));
  EXPECT_EQ(f.Grid1->GetText(4, 1), "螺丝/M4");
}

// A single quote in any text box of either statistics window is refused when the box is left.
TEST_P(Tb, AQuoteInAFilterBoxIsRefusedWhenTheBoxIsLeft) {
  frmTb01 stock;
  stock.ensureLoaded();
  frmTb02 sales;
  sales.ensureLoaded();
  // Each box gets its text by setText and then a focus-out event sent straight to it, so the check
  // runs without the window holding the real focus.
  for (QLineEdit* box : {stock.txtCp[0], stock.txtCp[1], stock.txtCkCode, sales.txtCp[0], sales.txtCp[1], sales.txtKh[1],
                         sales.txtKh[2]}) {
    box->setText("a'b");
    ui_.answer(ui::vbOK);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &tab);
    EXPECT_EQ(ui_.shown().back().text, "文本错误: 文本中不可含有<引号>或<单引号> !");
  }
}

// Runs each TEST_P of this fixture once per engine; without an instantiation the test bodies would
// not run at all.
ZK_ON_BOTH_ENGINES(Tb);

// The production and purchase plan.
class Plan : public testing::EngineTest {
 protected:
  // Sets up four products that differ in stock limits, supplier and orders, with product 3 as a
  // kit through tVUD_CpTj01. The plan tests expect exactly these quantities.
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(10), MoneyType INTEGER, MoneyRate DOUBLE PRECISION)");
    conn().execute("INSERT INTO Moneys VALUES ('USD', 0, 8), ('RMB', 1, 1)");
    // The number pattern for bill type 23, the purchase order. The run of X becomes a serial of
    // the same width, so the first numbers are CG001, CG002 and CG003.
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetAutoNo, fSetNoUse_) VALUES (1, 23, 'CGXXX', 0)");
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpSlMin, fCpSlMax, fCpPrice0, fKhID, fKhName) "
                   "VALUES (1, 'A1', '螺丝', 'M4', '个', 10, 30, 2, 1, '甲'), (2, 'A2', '螺母', '', '个', 0, 0, 1, 0, ''), "
                   "(3, 'K1', '套件', '', '套', 0, 4, 5, 0, ''), (4, 'A4', '垫片', '', '片', 2, 6, 1.5, 2, '乙')");
    conn().execute("INSERT INTO tVUD_CpTj01 (fTjID, fTjCode, fTjName, fCpID, fTjFlag) VALUES (1, 'T1', '套一', 3, 0)");
    conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (1, 'W1', 5), (1, 'W2', 3), (2, 'W1', 1)");
    // Sales orders: open lines of products 1, 2, 3 and 4; a closed line counts nothing.
    order(1, 24, {{1, 14}, {1, 6}, {2, 3}, {1, 0}, {3, 7}, {4, 5}});
    order(2, 23, {{1, 2}, {4, 1}});
    // One line of these three counts as in assembly: the 2 of product 3 on Z1. Its other line has
    // fInv1 = 0, and Z2 differs by its filled fInvSHR.
    conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES "
                   "(1, 31, 'Z1', '2004-03-01', ''), (2, 31, 'Z2', '2004-03-02', '张三')");
    conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInv1, fCpID, fInvSL) VALUES "
                   "(1, 'Z1', 1, 3, 2), (1, 'Z1', 0, 1, 8), (2, 'Z2', 1, 3, 9)");
    // The bill entry's function, whose add right makes orders of a plan.
    conn().execute(
        "CREATE TABLE tSysFunc (model_name VARCHAR(30), model_name_0 VARCHAR(30), model_name_1 VARCHAR(30), "
        "noUse_ INTEGER, SerialNo INTEGER, SecondPass INTEGER, Password VARCHAR(20), myID VARCHAR(20))");
    // 491 is the position in myPower that belongs to this function; the purchase test switches
    // that one character.
    conn().execute("INSERT INTO tSysFunc VALUES ('mnuVudDj', '单据录入', '單據錄入', 0, 491, 0, '', '2009')");
    setVudConnection(conn_);
    vud().UserName = "张三";
    // The rights are one character each, read by position, so the string has to reach past 491.
    vud().myPower = QString(600, QLatin1Char('1'));
  }
  // Writes one order with its lines. The open quantity goes into both fInvSL and fInvSL2, so an
  // order starts either fully open or, with 0, closed.
  void order(int id, int type, const std::vector<std::pair<int, double>>& lines) {
    conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fInvNo, fInvDate) VALUES (?, ?, ?, '2004-03-01')",
                   {id, type, QString("H%1").arg(id)});
    for (auto [cp, open] : lines)
      conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fInvNo, fCpID, fInvSL, fInvSL2) VALUES (?, ?, ?, ?, ?)",
                     {id, QString("H%1").arg(id), cp, open, open});
  }
  static QStringList text(const std::vector<PlanRow>& rows) {
    QStringList out;
    for (const PlanRow& r : rows)
      out << QString("%1/%2/%3/%4/%5/%6").arg(r.code).arg(r.stock).arg(r.openSales).arg(r.openPurchase).arg(r.inAssembly).arg(r.khName);
    return out;
  }
  // Reads a query into slash-joined rows, with numbers brought through double so that one expected
  // text fits both engines.
  QStringList rows(const QString& sql) {
    QStringList out;
    for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs.fieldCount(); ++i) f << (rs[i].isNumeric() ? QString::number(rs[i].toDouble()) : rs[i].toString());
      out << f.join('/');
    }
    return out;
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
};

// The sums must not be taken over one big join. Product 1 has two stock rows and three sales
// lines, which would turn its stock of 5 + 3 = 8 into 24.
TEST_P(Plan, OneQuerySumsStockOrdersAndAssemblyPerProduct) {
  PlanFilter f;
  // Way 0: products with a stock maximum, without kit template; stock over every warehouse.
  EXPECT_EQ(text(listPlan(0, 0, f)), QStringList({"A1/8/20/2/0/甲", "A4/0/5/1/0/乙"}));
  // Ways 1 and 2: products with open sales lines; each sum over its own rows.
  EXPECT_EQ(text(listPlan(0, 1, f)), QStringList({"A1/8/20/2/0/甲", "A2/1/3/0/0/", "A4/0/5/1/0/乙"}));
  // The first argument separates kits from other products: 1 lists product 3 alone, with 7 on open
  // sales and 2 in assembly.
  EXPECT_EQ(text(listPlan(1, 2, f)), QStringList({"K1/0/7/0/2/"}));
  // A warehouse: only its stock, and a product without a row there stays out.
  f.byCk = true;
  // The warehouse narrows the stock from 8 to the 3 in W2, while the order sums stay at 20 and 2
  // because they are not kept by warehouse here.
  f.ck = "W2";
  EXPECT_EQ(text(listPlan(0, 1, f)), QStringList({"A1/3/20/2/0/甲"}));
  f.byCk = false;
  f.byName = true;
  f.name = "M4";
  EXPECT_EQ(text(listPlan(0, 1, f)), QStringList({"A1/8/20/2/0/甲"}));

  // The first argument is the limit: 0 for none, 1 the minimum in F, 2 the middle and 3 the
  // maximum in G. The second is the way: 0 compares with stock alone, 1 brings in open orders, 2
  // also takes off assembly. The letters are grid columns, so moving a column means changing the
  // formulas.
  EXPECT_EQ(planFormula(2, 1), "(F#+G#)/2- E# - I# + H#");
  EXPECT_EQ(planFormula(0, 1), "0- E# - I# + H#");
  EXPECT_EQ(planFormula(3, 2), "G#- E# - I# + H# -J#-K#");
  EXPECT_EQ(planFormula(1, 0), "F#- E#");
}

TEST_P(Plan, PurchaseOrdersOnePerSupplierRunInOneTransaction) {
  const QDate today(2004, 3, 9);
  // The two lines for supplier 7 must end up on one order, so four lines make three orders.
  const std::vector<PlanLine> lines{{1, 1, 7, 10, 2, 20}, {2, 4, 7, 4, 1.5, 6}, {3, 2, 8, 1, 1, 1}, {4, 1, 9, 2, 2, 4}};
  QString error;
  ASSERT_EQ(writePurchaseOrders(lines, today, &error), 3) << error.toStdString();
  // Keys go on from the two seeded orders, hence 3 to 5. The head amount is the sum of its lines:
  // 20 + 6 = 26 for supplier 7.
  EXPECT_EQ(rows("SELECT fInvID, fInvType, fInvNo, fInvDate, fKhID, fInvHb, fInvJE, fInvMemo, fInvDLR, fInvSHR FROM tVUD_CkHt01 "
                 "WHERE fInvID > 2 ORDER BY fInvID"),
            QStringList({"3/23/CG001/2004-03-09/7/RMB/26/采购计划转入/张三/", "4/23/CG002/2004-03-09/8/RMB/1/采购计划转入/张三/",
                         "5/23/CG003/2004-03-09/9/RMB/4/采购计划转入/张三/"}));
  // The row numbers run on through the whole run, so the second order starts at 3 and not at 1.
  // fInvSL2 equals fInvSL, which makes the new lines count as open purchases at once.
  EXPECT_EQ(rows("SELECT fInvID, fRowID, fInvNo, fCpID, fInvSL, fInvSL2, fInvDJ, fInvJE, fKhID FROM tVUD_CkHt02 "
                 "WHERE fInvID > 2 ORDER BY fInvID, fRowID"),
            QStringList({"3/1/CG001/1/10/10/2/20/7", "3/2/CG001/4/4/4/1.5/6/7", "4/3/CG002/2/1/1/1/1/8",
                         "5/4/CG003/1/2/2/2/4/9"}));

  // A pattern that gives no number refuses; a failing statement leaves no order of the run.
  const int before = rows("SELECT COUNT(*) FROM tVUD_CkHt01").first().toInt();
  conn().execute("UPDATE tVUD_InvSet SET fSetAutoNo = '' WHERE fSetNo = 23");
  // A missing number has its own result, apart from the -1 of a failing statement, so a caller can
  // tell the two.
  EXPECT_EQ(writePurchaseOrders(lines, today, &error), kNoOrderNumber);
  // The pattern is put back first, so that the next refusal can come from the renamed column
  // alone.
  conn().execute("UPDATE tVUD_InvSet SET fSetAutoNo = 'CGXXX' WHERE fSetNo = 23");
  conn().execute("ALTER TABLE tVUD_CkHt01 RENAME COLUMN fInvMemo TO fInvMemo_x");
  EXPECT_EQ(writePurchaseOrders(lines, today, &error), -1);
  EXPECT_FALSE(error.isEmpty());
  conn().execute("ALTER TABLE tVUD_CkHt01 RENAME COLUMN fInvMemo_x TO fInvMemo");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkHt01").first().toInt(), before);
  // The four lines are those of the first, successful run; neither refused run has left any.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkHt02 WHERE fInvID > 2").first().toInt(), 4);
}

TEST_P(Plan, PurchasePlanListsByTheFormulaAndExecutesOncePerListing) {
  frmJh02 f;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "采购计划");
  EXPECT_EQ(f.cboType->count(), 2);
  EXPECT_EQ(f.cboType->currentIndex(), 1);
  // Middle limit, way 1: (min + max) / 2 - stock - open purchase + open sales.
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  // The two limits give (10 + 30) / 2 = 20, so product 1 needs 30.
  EXPECT_EQ(f.Grid2->number(12, 1), 20 - 8 - 2 + 20);
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmJh02.png"));
  }
  // The two-line headers show on two lines.
  const QAbstractItemModel* m = f.Grid2->view()->model();
  // Qt sections count from 0, so section 7 is grid column 8. The grid text keeps a carriage
  // return, and the model hands Qt a line feed in its place.
  EXPECT_EQ(m->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), "销售订单\n（在途）");
  EXPECT_EQ(f.Grid2->GetText(8, 0), QString("销售订单") + QChar(13) + "（在途）");
  EXPECT_GE(f.Grid2->view()->horizontalHeader()->height(),
            2 * f.Grid2->view()->horizontalHeader()->fontMetrics().lineSpacing());
  // Limit kind 0: open sales - stock - open purchase; no stock row counts 0.
  f.cboKcType->setCurrentIndex(0);
  f.cboKcType_Click();
  // Limit kind 0 does not use the minimum, so its column is hidden.
  EXPECT_TRUE(f.Grid2->ColHidden(6));
  f.cmdList_Click();
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  QStringList got;
  for (int r = 1; r <= 3; ++r) got << f.Grid2->GetText(1, r) + "=" + QString::number(f.Grid2->number(12, r));
  // The plan is 20 - 8 - 2 = 10 for A1, 3 - 1 - 0 = 2 for A2 and 5 - 0 - 1 = 4 for A4.
  EXPECT_EQ(got, QStringList({"A1=10", "A2=2", "A4=4"}));
  EXPECT_EQ(f.Grid2->number(14, 1), 10 * 2);
  // Way 0 refuses limit kind 0.
  f.cboType->setCurrentIndex(0);
  f.cboType_Click();
  // Way 0 compares a limit with the stock and nothing else, so without a limit no quantity could
  // come out. The window moves the choice to the middle limit.
  EXPECT_EQ(f.cboKcType->currentIndex(), 2);
  f.cboType->setCurrentIndex(1);
  f.cboKcType->setCurrentIndex(0);

  // A row without supplier writes nothing.
  const int orders = rows("SELECT COUNT(*) FROM tVUD_CkHt01").first().toInt();
  // A2 has no supplier, and one such row is enough to stop the whole run before anything is
  // written.
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "请设置每一记录的产品供应商！");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkHt01").first().toInt(), orders);
  // Three suppliers: three orders, successive keys and numbers.
  for (int r = 1; r <= 3; ++r) {
    // Names fall from 3 to 1 while the keys rise from 11 to 13, so orders sorted by name would
    // come out in the opposite order to the one expected below.
    f.Grid2->SetText(15, r, QString("供应商%1").arg(4 - r));
    f.Grid2->SetValue(16, r, 10 + r);
  }
  // The orders are new bills: without the bill entry's add right none is made.
  vud().myPower[491] = QLatin1Char('0');
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "您无权进行:单据录入-新增 !");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkHt01").first().toInt(), orders);
  vud().myPower[491] = QLatin1Char('1');
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "采购订单转化完毕，共生成 3张单据。");
  // The head amounts are quantity times price of the listing: 10 * 2, 2 * 1 and 4 * 1.5.
  EXPECT_EQ(rows("SELECT fInvID, fInvNo, fKhID, fInvJE FROM tVUD_CkHt01 WHERE fInvID > 2 ORDER BY fInvID"),
            QStringList({"3/CG001/11/20", "4/CG002/12/2", "5/CG003/13/6"}));
  EXPECT_EQ(rows("SELECT SUM(fInvJE) FROM tVUD_CkHt02 WHERE fInvID > 2"), QStringList({"28"}));
  // A second execution needs a new listing; the orders just made count in it.
  EXPECT_FALSE(f.cmdSave->isEnabled());
  ui_.answer(ui::vbOK);
  f.cmdList_Click();
  // The new orders cover the need exactly: for A1, 20 - 8 - (2 + 10) = 0. A row whose plan comes
  // to 0 is not listed.
  EXPECT_EQ(ui_.shown().back().text, "未有符合条件的产品采购计划！");
  EXPECT_FALSE(f.cmdSave->isEnabled());
  // Deleting the lines alone brings the need back, since open purchases are summed from lines and
  // not from heads.
  conn().execute("DELETE FROM tVUD_CkHt02 WHERE fInvID > 2");
  f.cmdList_Click();
  EXPECT_TRUE(f.cmdSave->isEnabled());
}

// Suppliers: a search gives the active row its first card, "同一供应商？" gives every row the
// chosen one, a search without result says so and leaves one empty item, and moving to a
// row shows that row's supplier without assigning it.
TEST_P(Plan, SuppliersAreSearchedAndChosenForTheActiveRowOrEveryRow) {
  // The Plan fixture makes no cards table, so the supplier search gets its own here.
  conn().execute("CREATE TABLE cards (fID INTEGER, CompCode VARCHAR(20), CompName VARCHAR(80), name VARCHAR(20), "
                 "telphone VARCHAR(20), homephone VARCHAR(20), handphone VARCHAR(20), fax VARCHAR(20), "
                 "E_mail VARCHAR(40), HomeEmail VARCHAR(40), http VARCHAR(40), HomeHttp VARCHAR(40))");
  conn().execute("INSERT INTO cards (fID, CompCode, CompName, name) VALUES (7, 'G7', '丙供应', ''), (8, 'G8', '丁供应', '')");
  frmJh02 f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid2->MaxRows(), 3);
  auto suppliers = [&] {
    QStringList out;
    for (int r = 1; r <= f.Grid2->MaxRows(); ++r)
      out << f.Grid2->GetText(15, r) + "/" + QString::number(f.Grid2->number(16, r));
    return out;
  };
  EXPECT_EQ(suppliers(), QStringList({"甲/1", "/0", "乙/2"})) << "each product's latest supplier";

  // The search assigns to the active row, so the cell has to be chosen before the text is entered.
  // The lower-case "g7" must find G7 on both engines.
  f.Grid2->SetActiveCell(15, 2);
  f.txtKhSeek->setText("g7");
  f.txtKhSeek_Enter();
  EXPECT_EQ(suppliers(), QStringList({"甲/1", "丙供应/7", "乙/2"}));

  f.chkKhAll->click();
  EXPECT_EQ(suppliers(), QStringList({"丙供应/7", "丙供应/7", "丙供应/7"}));
  f.chkKhAll->click();
  EXPECT_EQ(suppliers(), QStringList({"丙供应/7", "丙供应/7", "丙供应/7"})) << "unticking changes nothing";

  f.Grid2->SetActiveCell(15, 1);
  ui_.answer(ui::vbOK);
  f.txtKhSeek->setText("无此单位");
  f.txtKhSeek_Enter();
  EXPECT_EQ(ui_.shown().back().text, "未有符合条件的供应商资料！");
  EXPECT_EQ(f.cboKhList->count(), 1);
  // The empty item left by a search without result is assigned like a found one, so row 1 loses
  // its supplier; the other rows keep theirs.
  EXPECT_EQ(suppliers(), QStringList({"/0", "丙供应/7", "丙供应/7"}));

  bool cancel = false;
  f.Grid2_LeaveCell(15, 1, 15, 3, cancel);
  // The text of an item holds more than the name, which takes the first 80 characters padded with
  // blanks.
  EXPECT_EQ(f.cboKhList->currentText().left(80).trimmed(), "丙供应");
  EXPECT_EQ(suppliers(), QStringList({"/0", "丙供应/7", "丙供应/7"}));
  f.Grid2_LeaveCell(15, 3, 15, 1, cancel);
  // Row 1 has no supplier now, so nothing is selected instead of the last choice staying on show.
  EXPECT_EQ(f.cboKhList->currentIndex(), -1);
}

TEST_P(Plan, ProductionPlanListsKitsWithAssemblyAndOnlyTellsToPrint) {
  frmJh02 f;
  // As in the statistics windows, myState must be set before loading; 1 makes this the production
  // plan, which lists kits and has no supplier part.
  f.myState = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "生产计划");
  EXPECT_FALSE(f.fraKh->isVisibleTo(&f));
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmJh02_1.png"));
  }
  ASSERT_EQ(f.Grid2->MaxRows(), 1);
  // (0 + 4) / 2 - 0 - 0 + 7 - 2 in assembly.
  EXPECT_EQ(f.Grid2->number(12, 1), 7);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, "请将本[生产计划单]打印后，根据本单制作[生产组装单]。");
  // The two orders are the fixture's own; executing a production plan writes none.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tVUD_CkHt01").first().toInt(), 2);
  // Nothing qualifies: the warning, and nothing to execute.
  f.chkCpCode->setChecked(true);
  f.txtCpCode->setText("ZZ");
  ui_.answer(ui::vbOK);
  f.cmdList_Click();
  EXPECT_EQ(ui_.shown().back().text, "未有符合条件的产品生产计划！");
  EXPECT_FALSE(f.cmdSave->isEnabled());
}

ZK_ON_BOTH_ENGINES(Plan);

class TbAction : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(TbAction, ActionsEightNineAndFourteenOpenTheirWindows) {
  // Qt needs its application object before the first widget is built, so this comes ahead of the
  // control.
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  QStringList opened;
  // The callback runs while the modal window is open and notes its title with the chosen listing,
  // so the test sees both which window came and where it started.
  ui_.onModal<frmTb01>([&](frmTb01& f) { opened << f.windowTitle() + QString::number(f.cboInvType->currentIndex()); });
  ui_.onModal<frmTb02>([&](frmTb02& f) { opened << f.windowTitle() + QString::number(f.cboInvType->currentIndex()); });
  ui_.onModal<frmJh02>([&](frmJh02& f) { opened << f.windowTitle(); });
  for (int i = 0; i < 4; ++i) ui_.answer(ui::vbOK);  // empty archive, no rows: twice
  // The number set as myType becomes the opening listing: 2 for the stock window, then 1 for the
  // sales window.
  control.setProp("myType", 2);
  control.Refresh(8);
  control.setProp("myType", 1);
  control.Refresh(9);
  ui_.answer(ui::vbOK);  // no product yet
  control.Refresh(14);
  EXPECT_EQ(opened, QStringList({"经理查询系统2", "销售利润统计1", "计划单制订"}));
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
