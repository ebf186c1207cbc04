// Grid and bill printing through a stand-in print control, and the bill grid's widths, on both engines.
#include "VudSetTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"

#include <QDynamicPropertyChangeEvent>
#include <QVariant>

namespace zk_Vud_Ocx::test {
namespace {

using Rows = std::shared_ptr<db::Recordset>;

// Stands in for the print control: every member in the order it was put, and what was lent at Refresh.
class PrintRecorder : public QObject, public com::Control {
 public:
  // Plain values arrive here and are logged with their text. Lists and objects set as Qt dynamic
  // properties are logged by name in event(), so puts holds both kinds in one common order.
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  // The lent lists, rows and grid are copied at this moment because the test looks at them only
  // after the print call has returned.
  void Refresh() override {
    ++refreshes;
    fields = property("PField").toStringList();
    variables = property("PFunt").toStringList();
    rows = property("RecSource").value<Rows>();
    lentGrid = property("Pgrid").value<QObject*>();
  }
  bool event(QEvent* e) override {
    // Qt sends this event also when a property is removed by setting an invalid value. The
    // validity check keeps such removals out of the log.
    if (e->type() == QEvent::DynamicPropertyChange && property(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName()).isValid())
      puts << QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName());
    return QObject::event(e);
  }
  static void clear() {
    puts.clear();
    fields.clear();
    variables.clear();
    rows.reset();
    lentGrid = nullptr;
    refreshes = 0;
  }
  // Static because the factory creates the control for the print code and the test never holds a
  // pointer to it; the values must also outlive that instance.
  static inline QStringList puts, fields, variables;
  static inline Rows rows;
  static inline QObject* lentGrid = nullptr;
  static inline int refreshes = 0;
};

class Print : public VudSetTest {
 protected:
  void SetUp() override {
    VudSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    // The recorder's statics survive from one test to the next, so counts and lists have to be
    // reset before each.
    PrintRecorder::clear();
    VudRecord& r = vud();
    r.PowerPath = "/p";
    r.CompName = "公司";
    r.UserName = "张";
    r.printVariables = {"<公司单位>", "公司"};
  }
  // The captions are variants so that a test can store Null as well as an empty text.
  void detail(int id, const QString& name, const vb::Variant& c0, const vb::Variant& c1, const vb::Variant& width = 7) {
    conn().execute("INSERT INTO tVUD_rptListDetail (fieldID, FieldName, FieldName_0, FieldName_1, FieldGridWidth) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {id, name, c0, c1, width});
  }
  // Lines {product, fInv1, quantity, second quantity} of a bill in the family's line table.
  void lines(const QString& table, const QString& no, const std::vector<std::array<int, 4>>& ls) {
    int row = 0;
    // fRowID counts from 1 in the order given, which is the line order the tests expect back. Only
    // the table name is put into the SQL text; the bill number is bound, so it may hold a quote.
    for (const auto& l : ls)
      conn().execute(QString("INSERT INTO %1 (fInvID, fRowID, fInvNo, fCpID, fInv1, fInvSL, fInvSL2) "
                             "VALUES (1, ?, ?, ?, ?, ?, ?)").arg(table),
                     {++row, no, l[0], l[1], l[2], l[3]});
  }
  QStringList column(const char* name) {
    QStringList l;
    // Without a lent recordset the list is empty, so a comparison fails in the normal way instead
    // of following a null pointer.
    if (!PrintRecorder::rows) return l;
    // Rewinding first lets several columns be read from the same recordset one after another.
    for (PrintRecorder::rows->MoveFirst(); !PrintRecorder::rows->EOF_(); PrintRecorder::rows->MoveNext())
      l << (*PrintRecorder::rows)[QString::fromLatin1(name)].toString();
    return l;
  }

  testing::UiDriver ui_;
  // Creating the control by this ProgID yields a recorder, so the print code runs unchanged
  // without the real control.
  com::ScopedFactory factory_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
};

TEST_P(Print, PrintGridPutsTheMembersInOrderAndAnEmptyGridToo) {
  grid::Grid grid;
  grid.setMaxRows(2);
  printGrid(grid, "类", "产品", "12.5");
  ASSERT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_EQ(PrintRecorder::lentGrid, &grid);
  EXPECT_EQ(PrintRecorder::variables, (QStringList{"<公司单位>", "公司"}));
  // The whole list is compared, so a member that is missing, put twice or put in another place
  // fails too. PFunt and Pgrid carry no text because they came as dynamic properties.
  EXPECT_EQ(PrintRecorder::puts,
            (QStringList{"Language=0", "showmode=1", "userpath=", "Password=", "SqlData=0", "UserID=", "Default=",
                         "FullName=公司", "UserName=张", "PFunt", "PowerPath=/p", "Pgrid", "myType=0", "myName=产品",
                         "graphics=1", "myPower1=1", "TableType=类", "intVar1=0", "intVar2=0", "eNumber=12.5"}));

  grid::Grid empty;
  empty.setMaxRows(0);
  printGrid(empty, "类", "产品", "");   // the control says there is nothing to print
  // The recorder was not cleared in between, so 2 means that the empty grid was handed over and
  // refreshed as well.
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  EXPECT_EQ(PrintRecorder::lentGrid, &empty);
}

TEST_P(Print, PrintBillTakesTheCaptionsOfItsTypeAndTheLinesOfItsFamily) {
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit) VALUES (1, 'A1', '螺丝', 'M3', '个')");
  // Each of the two fields after the code has a caption in one language column only: fInvSl9 has
  // Null in the first, fInvSl an empty text in the second.
  detail(2, "fInvSl9", vb::Variant::null(), "盘点数");
  detail(1, "fCpCode", "编码", "編碼");
  detail(3, "fInvSl", "数量", "");
  // Product 9 does not exist, and the third line has a nonzero fInv1, which marks it as a kit
  // part.
  lines("tVUD_CkDj02", "PD001", {{9, 0, 1, 1}, {1, 0, 5, 2}, {1, 3, 1, 1}});

  printBill(3, "盘点单", "盘点单", 4, "PD001");
  ASSERT_EQ(PrintRecorder::refreshes, 1);
  // Captions and field names alternate in fieldID order. This bill takes FieldName_1, so fInvSl
  // with its empty caption drops out; the receipt below takes FieldName_0 and drops fInvSl9
  // instead.
  EXPECT_EQ(PrintRecorder::fields, (QStringList{"<<編碼>>", "fCpCode", "<<盘点数>>", "fInvSl9"}));
  // fInvSl9 is the sum of both quantities: 1 + 1 = 2 for the first line and 5 + 2 = 7 for the
  // second.
  EXPECT_EQ(column("fInvSl9"), (QStringList{"2", "7"})) << "kit parts left out, fRowID order";
  EXPECT_EQ(column("fCpName"), (QStringList{"", "螺丝/M3"})) << "a line without its product keeps its own columns";
  EXPECT_TRUE(PrintRecorder::puts.contains("myPower1=3"));
  EXPECT_TRUE(PrintRecorder::puts.contains("myType=1"));

  PrintRecorder::clear();
  printBill(1, "入库单", "入库单", 1, "PD001");
  EXPECT_EQ(PrintRecorder::fields, (QStringList{"<<编码>>", "fCpCode", "<<数量>>", "fInvSl"}));
  ASSERT_TRUE(PrintRecorder::rows);
  // The summed column belongs to the first bill's rows only; here the recordset does not have it
  // at all.
  EXPECT_EQ(PrintRecorder::rows->fieldIndex("fInvSl9"), -1);

  // A closed month's bill prints from the archive; a quote in the number is only a character.
  PrintRecorder::clear();
  lines("tVUD_CkDj_Bak02", "RK'9", {{1, 0, 4, 0}});
  // The last argument 1 selects the archive table. The live table has no bill of this number, so
  // the 4 can only come from there.
  printBill(1, "入库单", "入库单", 1, "RK'9", 1);
  EXPECT_EQ(column("fInvSl"), QStringList{"4"});
}

TEST_P(Print, ABillWithOnlyKitPartsSaysSoAndPrintsNothing) {
  lines("tVUD_CkDj02", "CK001", {{1, 1, 1, 0}});
  for (const QString& no : {QString("CK001"), QString("CK404")}) {
    // One answer is queued for each call, since both the bill with just a kit part and the unknown
    // number end in a message box.
    ui_.answer(ui::vbOK);
    printBill(1, "出库单", "出库单", 2, no);
  }
  EXPECT_EQ(PrintRecorder::refreshes, 0);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"未有可供打印的数据记录！", "未有可供打印的数据记录！"}));
}

TEST_P(Print, GridWidthsRoundTripAndHiddenColumnsKeepTheirs) {
  // Four dictionary rows face three grid columns, and the starting width 5 shows which rows a save
  // leaves alone.
  for (int k = 1; k <= 4; ++k) detail(k, QString("f%1").arg(k), "x", "x", 5);
  grid::Grid grid;
  grid.setMaxCols(3);
  grid.setColWidth(1, 10);
  grid.setColWidth(2, 20);
  grid.setColWidth(3, 30);
  grid.setColHidden(2, true);
  saveGridWidth(grid);
  db::Recordset rs = conn().open("SELECT FieldGridWidth FROM tVUD_rptListDetail ORDER BY fieldID");
  QStringList stored;
  for (; !rs.EOF_(); rs.MoveNext()) stored << rs[0].toString();
  // Column k belongs to the k-th row in fieldID order, so 10 and 30 reach rows 1 and 3, while the
  // 20 of hidden column 2 is not written.
  EXPECT_EQ(stored, (QStringList{"10", "5", "30", "5"})) << "hidden column and rows beyond the grid untouched";

  // Every width is first set to 1, so a column that is not loaded shows it: hidden column 2 stays
  // at 1 although 5 is stored for it.
  for (int c = 1; c <= 3; ++c) grid.setColWidth(c, 1);
  loadGridWidth(grid);
  EXPECT_EQ(grid.ColWidth(1), 10);
  EXPECT_EQ(grid.ColWidth(2), 1);
  EXPECT_EQ(grid.ColWidth(3), 30);
}

ZK_ON_BOTH_ENGINES(Print);

}  // namespace
}  // namespace zk_Vud_Ocx::test
