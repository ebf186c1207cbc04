// The bill window's table print and designed-report print through a stand-in print control.
#include "VudTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_User/tables.h"
#include "zk_Vud_Ocx/mdlDjPrint.h"

#include <QFile>
#include <QVariant>

namespace zk_Vud_Ocx::test {
namespace {

using Rows = std::shared_ptr<db::Recordset>;

// What the print control was given at its Refresh.
class BillPrinter : public QObject, public com::Control {
 public:
  // Keeps the value as text under its name and accepts every name, so a test can check properties
  // this class never declares. The list, the grid and the recordset would not survive as text;
  // Refresh takes those from the QObject properties instead.
  bool setProp(const QString& name, const vb::Variant& value) override {
    props[name] = value.toString();
    return true;
  }
  void Refresh() override {
    ++refreshes;
    // A property that was not set gives an invalid QVariant, which turns into an empty list, a
    // null grid or a null recordset here rather than an error.
    variables = property("PFunt").toStringList();
    grid = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>());
    rows = property("RecSource").value<Rows>();
    // The cell is copied as text at this moment, so the test sees what the grid held when printing
    // began, not what it holds later.
    if (grid) firstCell = grid->GetText(1, 1);
  }
  // The record is static and outlives each control, so it must be emptied before every print that
  // is checked; otherwise refreshes would count earlier prints too.
  static void clear() {
    props.clear();
    variables.clear();
    grid = nullptr;
    rows.reset();
    firstCell.clear();
    refreshes = 0;
  }
  // Static because the factory hands the instance to the code under test and the test gets no
  // pointer to it.
  static inline QMap<QString, QString> props;
  static inline QStringList variables;
  static inline grid::Grid* grid = nullptr;
  // Shared ownership keeps the recordset readable after the print function has returned. The grid
  // above is a bare pointer and is good only while the test's own grid lives.
  static inline Rows rows;
  static inline QString firstCell;
  static inline int refreshes = 0;
};

// Nearly every field has a value of its own, so two swapped pairs show up in a comparison. The
// second warehouse, the customer caption and the shown and returned flags stay at their defaults,
// which the first expectations rely on.
BillPrintHead sampleHead() {
  BillPrintHead h;
  h.date = QDate(2024, 3, 5);
  h.no = "CK001";
  h.ht = "XS01";
  h.zy = "零售";
  h.ck1 = "总仓";
  h.hb = "USD";
  h.hbIndex = 1;
  h.hbRate = "7.2";
  h.tax = "0.17";
  // The name is padded to 80 characters and followed by "12". The pairs must print only 甲公司,
  // without the padding or the tail.
  h.customerItem = QString("甲公司").leftJustified(80, ' ') + "12";
  h.add = "路1号";
  h.zip = "100000";
  h.contact = "王";
  h.tel = "1";
  h.mobile = "2";
  h.fax = "3";
  h.email = "e@x";
  h.http = "w.x";
  h.approver = "张";
  h.jbr = "李";
  h.memo = "备";
  h.sum = "-123.50";
  h.sum2 = "-130.00";
  return h;
}

class DjPrint : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp does not end this function, so it has to return
    // before it touches the connection.
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    for (const db::TableDecl& t : zk_User::tables())
      if (t.name == "myCompany") db::ensureTable(conn(), t);
    conn().execute("INSERT INTO myCompany (CompName) VALUES ('本公司')");
    setVudConnection(conn_);
    vud().PowerPath = dir_.filePath("prog");
    vud().UserName = "张";
    vud().ZgName = "主管";
    BillPrinter::clear();
  }
  // The bill's own pairs: what follows the company's.
  QStringList billPairs(int count) { return BillPrinter::variables.mid(BillPrinter::variables.size() - count); }

  ScopedRecord record_;
  testing::UiDriver ui_;
  // Code that creates a zkPrint_ADO.zkPrint gets a BillPrinter, so no real print control is
  // needed.
  com::ScopedFactory factory_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<BillPrinter>(); }};
};

TEST_P(DjPrint, TablePairsInOrderWithCustomerOnlyWhenShownAndTheReturnMark) {
  BillPrintHead h = sampleHead();
  const QStringList head{"日期", "2024-03-05", "单号", "CK001", "订单号", "XS01", "摘要", "零售", "仓库1", "总仓",
                         "仓库2", "", "货币", "USD", "兑率", "7.2", "税率", "0.17"};
  // The list ends on a name without its value; each expectation below appends that value, empty
  // for an ordinary bill and 退货单 for a returned one.
  const QStringList foot{"审核人", "张", "经办人", "李", "备注事项", "备", "合计金额", "-123.50", "参考金额", "-130.00",
                         "退货否？"};
  EXPECT_EQ(tablePrintPairs(h), head + foot + QStringList{""});
  h.customerShown = true;
  h.returned = true;
  const QStringList customer{"客户单位", "甲公司", "送货地址", "路1号", "客户邮编", "100000", "联系人", "王", "客户电话", "1",
                            "客户手机", "2", "客户传真", "3", "客户邮箱", "e@x", "客户网址", "w.x"};
  EXPECT_EQ(tablePrintPairs(h), head + customer + foot + QStringList{"退货单"});
  // The partner goes by the bill's own word for him, and still by 客户单位 for a page that names him so.
  h.customerCaption = QStringLiteral("供应商");
  // With a caption set, the name is printed twice: once under the caption, ahead of the customer
  // block, and once inside the block under 客户单位.
  const QStringList supplier{"供应商", "甲公司"};
  EXPECT_EQ(tablePrintPairs(h), head + supplier + customer + foot + QStringList{"退货单"});
}

TEST_P(DjPrint, ReportPairsPrintTheRateOnlyBesideAnotherCurrency) {
  BillPrintHead h = sampleHead();
  h.customerShown = false;  // the report has the customer pairs all the same
  const QStringList pairs = reportPrintPairs(h);
  // The first twelve entries are six name and value pairs. With currency index 1 the rate follows
  // the currency in brackets, giving "USD (7.2)".
  EXPECT_EQ(pairs.mid(0, 12), (QStringList{"<日期>", "2024-03-05", "<单号>", "CK001", "<订单号>", "XS01", "<合计金额>",
                                           "-123.50", "<摘要>", "零售", "<货币>", "USD (7.2)"}));
  EXPECT_EQ(pairs.mid(12), (QStringList{"<仓库>", "总仓", "<仓库2>", "", "<客户单位>", "甲公司", "<送货地址>", "路1号",
                                        "<客户邮编>", "100000", "<联系人>", "王", "<客户电话>", "1", "<客户手机>", "2",
                                        "<客户传真>", "3", "<客户邮箱>", "e@x", "<客户网址>", "w.x", "备注事项", "备"}));
  // Entry 11 is the value of <货币>, the sixth pair. For index zero or below it must be the bare
  // currency name, although hbRate is still 7.2.
  for (int index : {0, -1}) {
    h.hbIndex = index;
    EXPECT_EQ(reportPrintPairs(h)[11], "USD") << index;
  }
}

TEST_P(DjPrint, TablePrintCopiesTheGridThroughTheScratchFileWithEitherPowerPath) {
  // The copy starts empty, so the text and the hidden column found in it later must have come
  // through printBillTable.
  grid::Grid lines, copy;
  lines.setMaxCols(3);
  lines.setMaxRows(2);
  lines.SetText(1, 1, "A1");
  lines.setColHidden(2, true);
  const QString file = dir_.filePath("prog/Sheet/tmp.SS3");
  // With or without a trailing slash the path must come out the same. The second pass also writes
  // over the scratch file left by the first.
  for (const QString& power : {dir_.filePath("prog"), dir_.filePath("prog") + "/"}) {
    BillPrinter::clear();
    vud().PowerPath = power;
    EXPECT_EQ(scratchGridFile(), file);
    ASSERT_TRUE(printBillTable(sampleHead(), lines, copy, "出库单", "2  出库单"));
    ASSERT_EQ(BillPrinter::refreshes, 1);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(BillPrinter::grid, &copy);
    EXPECT_EQ(BillPrinter::firstCell, "A1");
    EXPECT_TRUE(copy.ColHidden(2)) << "the layout comes along";
    EXPECT_EQ(BillPrinter::props["myName"], "出库单");
    EXPECT_EQ(BillPrinter::props["TableType"], "出库单");
    // The sum "-123.50" reaches the control without its sign and its trailing zero, while
    // TableType above is "2  出库单" without the leading number and spaces.
    EXPECT_EQ(BillPrinter::props["eNumber"], "123.5");
    // Entry 1 is the value of the first pair, the company name read from the row inserted in
    // SetUp. value() gives an empty string if the list is too short.
    EXPECT_EQ(BillPrinter::variables.value(1), "本公司");
    EXPECT_EQ(billPairs(2), (QStringList{"退货否？", ""}));
  }
}

TEST_P(DjPrint, AScratchFileThatCannotBeWrittenIsToldAndPrintsNothing) {
  QFile blocker(dir_.filePath("prog"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  grid::Grid lines, copy;
  lines.setMaxRows(1);
  // The answer is queued before the call, because the message appears while printBillTable is
  // still running.
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(printBillTable(sampleHead(), lines, copy, "出库单", "2  出库单"));
  EXPECT_EQ(BillPrinter::refreshes, 0);
  EXPECT_TRUE(ui_.shown().back().text.startsWith("打印暂存文件无法写入或读取："));
}

TEST_P(DjPrint, ReportPrintTakesItsLinesFromTheArchiveForAClosedMonth) {
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName) VALUES (1, 'A1', '螺丝')");
  // The line goes into the archive table alone, so a quantity of 4 in the printed rows proves
  // which table was read. The last argument of printBillReport chooses it: 1 for the archive, 0
  // for the current bills.
  conn().execute("INSERT INTO tVUD_CkDj_Bak02 (fInvID, fRowID, fInvNo, fCpID, fInv1, fInvSL) VALUES (1, 1, 'CK001', 1, 0, 4)");
  printBillReport(sampleHead(), "出库单", 2, 1);
  ASSERT_EQ(BillPrinter::refreshes, 1);
  ASSERT_TRUE(BillPrinter::rows);
  EXPECT_EQ((*BillPrinter::rows)["fInvSl"].toDouble(), 4);
  EXPECT_EQ(BillPrinter::props["myPower1"], "1");
  EXPECT_EQ(BillPrinter::props["myName"], "出库单");
  EXPECT_EQ(billPairs(2), (QStringList{"备注事项", "备"}));

  // The current bills have none of its lines; the owner prints with the higher rights.
  BillPrinter::clear();
  // The user name now equals ZgName, which raises myPower1 from 1 to 3.
  vud().UserName = "主管";
  ui_.answer(ui::vbOK);
  printBillReport(sampleHead(), "出库单", 2, 0);
  EXPECT_EQ(BillPrinter::refreshes, 0);
  EXPECT_EQ(ui_.shown().back().text, "未有可供打印的数据记录！");
  // The property was recorded although Refresh never ran, so the control is set up before the
  // empty result is noticed.
  EXPECT_EQ(BillPrinter::props["myPower1"], "3");
}

ZK_ON_BOTH_ENGINES(DjPrint);

}  // namespace
}  // namespace zk_Vud_Ocx::test
