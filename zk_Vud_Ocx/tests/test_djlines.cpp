// The bill window's lines: product entry, returns and totals, the common discount, the
// stock-count list, kit scaling, the proposed number, the save button; and the line
// queries that load lines from orders, other bills and kit templates.
#include "BillWindow.h"
#include "MasterTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "zk_User/tables.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmCpTj.h"
#include "zk_Vud_Ocx/frmDj01.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/mdlDjLines.h"
#include "zk_Vud_Ocx/mdlDjSave.h"
#include "zk_Zj_Ocx/tables.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zk_Vud_Ocx::test {
namespace {

// The print control as the table print hands it the bill.
class LinePrinter : public QObject, public com::Control {
 public:
  // Accepts a property set without keeping it; what the checks need is read in Refresh through
  // QObject's own property().
  bool setProp(const QString&, const vb::Variant&) override { return true; }
  // Copies what the checks need at the moment of printing, because after a save the window goes on
  // to the next bill and its grid no longer tells what was printed.
  void Refresh() override {
    ++refreshes;
    variables = property("PFunt").toStringList();
    // The cast gives null when Pgrid is unset or holds something other than a grid; firstCell is
    // then empty and the check fails without a crash.
    auto* g = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>());
    firstCell = g ? g->GetText(1, 1) : QString();
  }
  // Static, because the factory makes the control and the test never holds a pointer to it. The
  // values outlive the control and also the test, so a test that counts refreshes must first set
  // the counter to 0.
  static inline int refreshes = 0;
  static inline QStringList variables;
  static inline QString firstCell;
};

// Base data for the bill window tests: five bill types, two warehouses and two products, plus
// helpers that drive the window through its own handlers. Tests open a window with openBill, type
// with typeCell and queue the message box answers before the call that asks for them.
class DjLines : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    billSettings();
    // The earliest date a bill may have: the window moves an earlier date up to this day, so the
    // bills below are dated in March 2024.
    vud().periodStart = QDate(2024, 3, 1);
    type(1, 1, "入库单", 1, 1);
    type(2, -1, "入库退货单", 1, 1, 1);
    type(3, 2, "出库单", 5, 2);
    type(4, 4, "盘点单", 1, -1);
    type(5, 31, "组装单", 1, 2);
    warehouse("01", QStringLiteral("总仓"));
    warehouse("02", QStringLiteral("分仓"));
    // The price columns differ so that a result tells which one was read: 10 is fCpPrice0, the
    // reference price on the lines, and 12 is fCpPrice1, which the kit query takes for price kind
    // 2.
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice0, fCpPrice1, fCpPrice2,"
                   " fCpPrice3, fCpFlag, fCkName) VALUES (1, 'A01', '螺丝', 'M3', '个', 10, 12, 13, 14, 0, '总仓')");
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice0, fCpPrice1, fCpPrice2,"
                   " fCpPrice3, fCpFlag, fCkName) VALUES (2, 'B01', '螺母', '', '只', 2, 3, 4, 5, 0, '分仓')");
  }
  // Adds one bill type. The arguments come in another order than the columns: djType2 goes to
  // fSetDjType2 and crType1 to fSetCrType1, which stands earlier in the statement. The types share
  // the number pattern RKXXXX, so the first proposed number is RK0001.
  void type(int row, int no, const char* name, int djType2, int crType1, int back = 0) {
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetAutoNo, fSetTjType, fSetKhType, fSetCkType1,"
                   " fSetCkType2, fSetCrType1, fSetDjType1, fSetDjType2, fSetHbSl_, fSetKc_, fSetJy_, fSetDjBack_,"
                   " fSetNoUse_) VALUES (?, ?, ?, 'RKXXXX', 1, -1, 0, -1, ?, 1, ?, 0, 1, '0', ?, 0)",
                   {row, no, QString::fromUtf8(name), crType1, djType2, QString::number(back)});
  }
  // Runs several rounds, so that events posted by a handler in one round are still delivered in
  // the next.
  static void pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Types text into a cell (through the grid's own edit, which reports the changes) and
  // leaves it for the next column.
  bool typeCell(frmDj02& f, int col, int row, const QString& text) {
    // Follows the order of real typing: the edit is announced, the model takes the text, and
    // leaving the cell then does the lookup and the totals. The grid counts cells from 1 and the
    // model from 0. The result is the handler's cancel flag; true means the cursor must stay in
    // the cell.
    f.Grid2_EditChange(col, row);
    QAbstractItemModel* m = f.Grid2->view()->model();
    EXPECT_TRUE(m->setData(m->index(row - 1, col - 1), text, Qt::EditRole)) << col << "," << row;
    bool cancel = false;
    f.Grid2_LeaveCell(col, row, col + 1, row, cancel);
    return cancel;
  }
  // An in-bill of two A01 on 5 March, saved from a new window (no print asked); its key.
  int32_t savedInBill() {
    auto f = openBill(1);
    f->DTPicker1->setDate(QDate(2024, 3, 5));
    // Called by hand because setDate moves no focus. Leaving the date is what proposes the bill
    // number, and a bill without a number is not saved.
    f->DTPicker1_LostFocus();
    typeCell(*f, 1, 1, "A01");
    typeCell(*f, 6, 1, "2");
    // Two answers in the order they are asked: OK confirms the add, No declines the print.
    // Afterwards oldInvID holds the key of the bill just added, while the window already shows the
    // next number.
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbNo);
    f->cmdSave->click();
    return f->oldInvID;
  }
};

TEST_P(DjLines, ProductByCodeFillsTheLineAndAGivenProductIsRefusedOnAnotherLine) {
  auto f = openBill(1);
  // A code that is found fills the name with its specification after a slash, the unit and the
  // reference price. With a discount of 1 the unit price equals the reference price, and column 16
  // takes the product's key.
  EXPECT_FALSE(typeCell(*f, 1, 1, "A01"));
  EXPECT_EQ(f->Grid2->GetText(2, 1), QStringLiteral("螺丝/M3"));
  EXPECT_EQ(f->Grid2->GetText(3, 1), QStringLiteral("个"));
  EXPECT_EQ(f->Grid2->GetText(7, 1), QStringLiteral("10.00"));
  EXPECT_DOUBLE_EQ(f->Grid2->number(9, 1), 10);
  EXPECT_DOUBLE_EQ(f->Grid2->number(8, 1), 1) << "the common discount";
  EXPECT_EQ(f->Grid2->number(16, 1), 1);

  f->Grid2->setMaxRows(2);
  ui_.answer(ui::vbOK);
  typeCell(*f, 2, 2, QStringLiteral("螺丝,M3"));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该产品已有输入！"));
  for (int c : {1, 2, 3}) EXPECT_TRUE(f->Grid2->GetText(c, 2).isEmpty()) << c;
  EXPECT_EQ(f->Grid2->ActiveRow(), 1) << "the line that has it";

  EXPECT_TRUE(typeCell(*f, 1, 2, "ZZ")) << "nothing found keeps the cursor in the cell";
  EXPECT_TRUE(f->Grid2->GetText(1, 2).isEmpty());
}

TEST_P(DjLines, ReturnQuantitiesTurnNegativeAndSoDoBothTotals) {
  auto f = openBill(-1);
  f->chkTh->setChecked(true);
  typeCell(*f, 1, 1, "A01");
  // The clerk types 5 and the return tick makes it -5. Both totals are -5 × 10 = -50.00, since the
  // unit price still equals the reference price.
  typeCell(*f, 6, 1, "5");
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), -5);
  EXPECT_EQ(f->txtSum->text(), QStringLiteral("-50.00"));
  EXPECT_EQ(f->txtSum2->text(), QStringLiteral("-50.00"));
}

TEST_P(DjLines, QuantityZeroEmptiesTheProductAndEnterPastTheEndNeedsACode) {
  auto f = openBill(1);
  typeCell(*f, 1, 1, "A01");
  typeCell(*f, 6, 1, "3");
  EXPECT_EQ(f->txtSum->text(), QStringLiteral("30.00"));
  f->Grid2_Advance(true);
  EXPECT_EQ(f->Grid2->MaxRows(), 2);
  f->Grid2_Advance(true);
  EXPECT_EQ(f->Grid2->MaxRows(), 2) << "the last line has no code";
  // A typed 0 clears code, name and unit, unlike an emptied quantity, which keeps them. The
  // product key in column 16 stays in both cases, so the key alone does not tell whether a line is
  // still in use.
  typeCell(*f, 6, 1, "0");
  for (int c : {1, 2, 3}) EXPECT_TRUE(f->Grid2->GetText(c, 1).isEmpty()) << c;
  EXPECT_EQ(f->Grid2->number(16, 1), 1) << "the key stays until the save drops the line";
}

// Quantities and prices show the settings' decimals once the cell is left; what is typed
// is what is computed and stored. A block pasted on the quantities totals at once, and an
// emptied quantity keeps the line's product.
TEST_P(DjLines, QuantitiesAndPricesShowTheSettingsDecimalsAndStoreWhatWasTyped) {
  // Reads the display role, which is rounded to the settings' decimals; GetText and the edit role
  // give the text as typed.
  auto shown = [](frmDj02& f, int col, int row) {
    QAbstractItemModel* m = f.Grid2->view()->model();
    return m->data(m->index(row - 1, col - 1), Qt::DisplayRole).toString();
  };
  // The amount is 1.23456 × 7.5 = 9.2592, shown as 9.26. In the first case the rounded quantity
  // would give 1.23 × 7.5 = 9.225 and could not show 9.26, so the amount must come from what was
  // typed.
  const struct {
    int qty, price;
    QStringList texts;  // quantity, reference price, unit price, amount as shown
  } settings[] = {{2, 3, {"1.23", "10.000", "7.500", "9.26"}}, {3, 2, {"1.235", "10.00", "7.50", "9.26"}}};
  for (const auto& k : settings) {
    SCOPED_TRACE(k.qty);
    // Removes the bill of the pass before, so that the queries at the end of the loop return the
    // single line of this pass.
    conn().execute("DELETE FROM tVUD_CkDj02");
    conn().execute("DELETE FROM tVUD_CkDj01");
    // Written before the window opens, and a new window is opened in each pass, so it works with
    // the decimals of that pass from the start.
    conn().execute("UPDATE tVUD_InvSys SET fSysDeciSl = ?, fSysDeciDj = ?", {k.qty, k.price});
    auto f = openBill(1);
    f->DTPicker1->setDate(QDate(2024, 3, 5));
    f->DTPicker1_LostFocus();
    typeCell(*f, 1, 1, "A01");
    typeCell(*f, 6, 1, "1.23456");
    typeCell(*f, 9, 1, "7.5");
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    EXPECT_EQ((QStringList{shown(*f, 6, 1), shown(*f, 7, 1), shown(*f, 9, 1), shown(*f, 10, 1)}), k.texts);
    EXPECT_EQ(f->Grid2->GetText(6, 1), QStringLiteral("1.23456")) << "the cell keeps what was typed";
    EXPECT_EQ(f->Grid2->view()->model()->data(f->Grid2->view()->model()->index(0, 5), Qt::EditRole).toString(),
              QStringLiteral("1.23456"))
        << "and edits it so";
    EXPECT_EQ(f->txtSum->text(), QStringLiteral("9.26"));

    // Two lines' quantities pasted as a block: the totals follow at once.
    f->Grid2->setMaxRows(2);
    typeCell(*f, 1, 2, "B01");
    f->Grid2->SetActiveCell(6, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("4\n5\n"));
    f->Grid2->ClipboardPaste();
    EXPECT_EQ(f->txtSum->text(), QStringLiteral("40.00"));  // 4 × 7.5 + 5 × 2
    EXPECT_EQ(f->txtSum2->text(), QStringLiteral("50.00"));  // 4 × 10 + 5 × 2

    // The quantity emptied: the product stays, the line's amount is gone from the total.
    typeCell(*f, 6, 2, "");
    EXPECT_EQ((QStringList{f->Grid2->GetText(1, 2), f->Grid2->GetText(2, 2), f->Grid2->GetText(3, 2)}),
              (QStringList{"B01", "螺母", "只"}));
    EXPECT_EQ(f->txtSum->text(), QStringLiteral("30.00"));

    // Puts the long quantity back in place of the pasted 4, so that the stored value shows whether
    // the save rounds: it has to be 1.23456 under both settings.
    typeCell(*f, 6, 1, "1.23456");
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbNo);  // no print
    f->cmdSave_Click();
    EXPECT_EQ(column("SELECT fInvSL FROM tVUD_CkDj02"), QStringList{"1.23456"}) << "the emptied line is not saved";
    EXPECT_EQ(column("SELECT fInvDJ FROM tVUD_CkDj02"), QStringList{"7.5"});
  }
}

// Quantity, price and tax rate take only numbers, however the text comes: letters and a
// second decimal point are refused, a minus sign goes in; letters typed over a quantity
// leave it and the line's product as they were.
TEST_P(DjLines, NumberCellsTakeOnlyNumbersTypedOrPasted) {
  // Set before the window opens: the tax rate 0.17 is then in column 11 of the new line, where the
  // last checks expect it.
  conn().execute("UPDATE tVUD_InvSys SET fSysTaxWay = 1, fSysTaxRate = 0.17");
  conn().execute("UPDATE tVUD_InvSet SET fSetHbSl_ = 1 WHERE fSetNo = 1");
  auto f = openBill(1);
  f->resize(1000, 640);
  // The window must really be shown, because the search for the cell's editor takes only a visible
  // line edit, and a child of a hidden window is never visible.
  f->show();
  pump();
  typeCell(*f, 1, 1, "A01");
  typeCell(*f, 6, 1, "2");
  // Keys are judged one at a time, so the bad one is dropped and the rest stays: 1.2.3 becomes
  // 1.23. Text that arrives in one piece is judged as a whole, so 1.2.3 leaves the cleared editor
  // empty.
  const struct {
    const char* text;
    const char* typedKeeps;  // what keys leave of it; any other way takes it whole or not at all
    bool taken;
  } cases[] = {{"1a2", "12", false}, {"A001", "001", false}, {"1.2.3", "1.23", false}, {"-1.5", "-1.5", true}};
  for (int col : {6, 9, 11}) {
    SCOPED_TRACE(col);
    f->Grid2->view()->setFocus();
    pump();
    f->Grid2->SetActiveCell(col, 1);
    f->Grid2->StartEdit();
    pump();
    QLineEdit* editor = nullptr;
    // An editor that was closed may still be a child of the viewport until Qt deletes it, so only
    // the visible one is the editor of the current cell.
    for (QLineEdit* e : f->Grid2->view()->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    const QString before = editor->text();
    for (const auto& c : cases)
      for (testing::TextWay way : testing::textWays()) {
        SCOPED_TRACE(std::string(testing::wayName(way)) + " of " + c.text);
        editor->clear();
        testing::putText(editor, way, QString::fromUtf8(c.text));
        const char* kept = way == testing::TextWay::Keys ? c.typedKeeps : c.taken ? c.text : "";
        EXPECT_EQ(editor->text().toStdString(), kept);
      }
    // Puts the first text back before Enter commits it. The later checks rely on quantity 2, price
    // 10 and rate 0.17, which the last case, -1.5, would otherwise replace.
    editor->setText(before);
    f->Grid2->SendEnterKey();
    pump();
  }

  // Keys on the quantity cell as the clerk types them (the first opens its editor), and a
  // block pasted on the tax rate.
  auto press = [&](int key, const QString& text) {
    // The receiver is looked up anew for each key: the first goes to the view, and once an editor
    // is open the keys must go to the editor. The events are sent directly, so they do not depend
    // on the focus.
    QWidget* to = f->Grid2->view();
    for (QLineEdit* e : f->Grid2->view()->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) to = e;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &down);
    pump();
  };
  f->Grid2->SetActiveCell(6, 1);
  press(Qt::Key_A, "a");
  press(Qt::Key_B, "b");
  press(Qt::Key_C, "c");
  // Letters taken as a quantity of 0 would clear the product, as a typed 0 does. Both the quantity
  // and the product are therefore checked after Enter.
  press(Qt::Key_Return, "\r");
  EXPECT_EQ(f->Grid2->GetText(1, 1), QStringLiteral("A01"));
  EXPECT_EQ(f->Grid2->GetText(2, 1), QStringLiteral("螺丝/M3"));
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 2);
  EXPECT_FALSE(f->Grid2->isEditing());
  f->Grid2->SetActiveCell(11, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("A001"));
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::sendEvent(f->Grid2->view(), &paste);
  // The refused paste leaves the rate at 0.17, and the tax in column 12 stays at 2 × 10 × 0.17 =
  // 3.40.
  EXPECT_DOUBLE_EQ(f->Grid2->number(11, 1), 0.17);
  EXPECT_EQ(f->Grid2->GetText(12, 1), QStringLiteral("3.40"));
  f->hide();
}

TEST_P(DjLines, CommonDiscountPricesEveryLineFromItsReferencePrice) {
  auto f = openBill(2);
  typeCell(*f, 1, 1, "A01");
  f->Grid2->setMaxRows(2);
  typeCell(*f, 1, 2, "B01");
  f->txtZkl->setText("0");
  f->txtZkl_Validate();
  EXPECT_DOUBLE_EQ(f->Grid2->number(8, 1), 1) << "0 changes no line";
  // The discount is applied to the reference price of each line: 10 × 0.9 = 9 and 2 × 0.9 = 1.8.
  // The results are compared with a tolerance because 0.9 has no exact binary form.
  f->txtZkl->setText("0.9");
  f->txtZkl_Validate();
  EXPECT_NEAR(f->Grid2->number(9, 1), 9, 1e-9);
  EXPECT_NEAR(f->Grid2->number(9, 2), 1.8, 1e-9);
}

TEST_P(DjLines, StockCountListsBookQuantitiesByScopeAndSign) {
  // C01 belongs to the main warehouse but has no stock row at all; D01 belongs to no warehouse and
  // has stock only in the other one. With A01 at -3 and B01 at 5 in the main warehouse, each sign
  // class has one product there.
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpFlag, fCkName) VALUES (3, 'C01', '垫片', 0, '总仓')");
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpFlag, fCkName) VALUES (4, 'D01', '弹簧', 0, '')");
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (1, '总仓', -3)");
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (2, '总仓', 5)");
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (4, '分仓', 8)");
  auto f = openBill(4);
  // The arguments are the scope and then whether negative, zero and positive book quantities are
  // listed. Columns 4, 5 and 6 hold the book quantity, the counted quantity and the difference:
  // for A01 -3, 0 and 0 - (-3) = 3.
  f->fillStockCount(0, true, true, true);
  ASSERT_EQ(f->Grid2->MaxRows(), 3) << "D01 lies only in another warehouse";
  EXPECT_EQ(f->Grid2->GetText(1, 1), QStringLiteral("A01"));
  EXPECT_DOUBLE_EQ(f->Grid2->number(4, 1), -3);
  EXPECT_DOUBLE_EQ(f->Grid2->number(5, 1), 0) << "counted never below 0";
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 3) << "the gain up to zero";
  EXPECT_EQ(f->Grid2->GetText(1, 3), QStringLiteral("C01")) << "no stock row: book quantity 0";
  // Scope 1 takes products with a stock row in the warehouse, which leaves out C01. Scope 2 takes
  // products whose own warehouse it is, which leaves out B01, although 5 of it lie there. Scope 0
  // takes both kinds.
  const struct {
    int scope;
    bool neg, zero, pos;
    QStringList codes;
  } cases[] = {{0, false, true, false, {"C01"}},
               {0, false, false, true, {"B01"}},
               {1, true, true, true, {"A01", "B01"}},
               {2, true, true, true, {"A01", "C01"}}};
  for (const auto& c : cases) {
    // Called again and again on one window: a fill must replace the lines of the one before, or
    // the codes would pile up and the exact comparison would fail.
    f->fillStockCount(c.scope, c.neg, c.zero, c.pos);
    QStringList codes;
    for (int r = 1; r <= f->Grid2->MaxRows(); ++r) codes << f->Grid2->GetText(1, r);
    EXPECT_EQ(codes, c.codes) << c.scope << c.neg << c.zero << c.pos;
  }
}

TEST_P(DjLines, KitCountScalesEveryQuantity) {
  auto f = openBill(31);
  f->Grid2->setMaxRows(2);
  // The quantities are written straight into the grid, without products, so nothing but the
  // scaling can change them.
  f->Grid2->SetValue(6, 1, 2.0);
  f->Grid2->SetValue(6, 2, 5.0);
  // The arguments are the old and the new kit count as box texts, and each quantity is multiplied
  // by new / old: 2 × 3 / 1 = 6 and 5 × 3 / 1 = 15. Going from 3 back to 1 restores 2 and 5.
  f->scaleKitLines("1", "3");
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 6);
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 2), 15);
  f->scaleKitLines("3", "1");
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 2);
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 2), 5);
  // An old count of 0 would mean a division by 0, so the quantities are left as they are.
  f->scaleKitLines("0", "4");
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 2) << "no ratio from a count of 0";
}

TEST_P(DjLines, LeavingTheDateProposesANumberButKeepsATypedOne) {
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (5, 'RK0001', 1, '2024-03-02')");
  auto f = openBill(1);
  // Before the start of the period: leaving the box shows a notice and sets the date to 1 March.
  // The number is then proposed for the corrected date, RK0002, as RK0001 is already stored.
  f->DTPicker1->setDate(QDate(2024, 2, 20));
  ui_.answer(ui::vbOK);
  f->DTPicker1_LostFocus();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("本期起始日期为：2024-03-01"));
  EXPECT_EQ(f->DTPicker1->date(), QDate(2024, 3, 1));
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0002"));
  // A typed number lasts only while the date stays the same; leaving the box with a new date
  // replaces it.
  f->txtNo->setText("MY-1");
  f->DTPicker1_LostFocus();
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("MY-1")) << "same date, typed number";
  f->DTPicker1->setDate(QDate(2024, 3, 9));
  f->DTPicker1_LostFocus();
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0002")) << "a new date proposes again";
}

TEST_P(DjLines, HeadAndFootBoxesTidyTheirTextOnLeaving) {
  auto f = openBill(1);
  // Sends the focus event straight to the box, so its handler runs without a shown window. The
  // reason is a parameter because the box treats switching to another window differently from
  // tabbing away.
  auto leave = [](QWidget* box, Qt::FocusReason why = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, why);
    QCoreApplication::sendEvent(box, &out);
  };
  const struct {
    QLineEdit* box;
    QString typed, left;
  } cases[] = {{f->txtNo, "rk-a1", "RK-A1"},
               {f->txtHtDd2, "cg1", "CG1"},
               {f->txtSsSf, "12.5", "12.50"},
               {f->txtSsSf, "", "0.00"},
               {f->txtSsSf, ".", "0.00"}};
  for (const auto& c : cases) {
    c.box->setText(c.typed);
    leave(c.box);
    EXPECT_EQ(c.box->text(), c.left) << c.typed.toStdString();
  }
  f->txtNo->setText("ab");
  leave(f->txtNo, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("ab")) << "another window taking the focus is no leaving";
}

TEST_P(DjLines, SummaryManagerNeedsItsRight) {
  conn().execute("INSERT INTO tSysFunc VALUES ('mnuVudSysZy', '单据摘要', '單據摘要', 0, 457, 0, '', '0457')");
  auto f = openBill(1);
  // A string of 460 zeros reaches past position 457, the number in the function row above, and
  // grants nothing. It is set after the window is open, so only the button meets the missing
  // right.
  vud().myPower = QString(460, QLatin1Char('0'));
  ui_.answer(ui::vbOK);
  const size_t mark = ui_.shown().size();
  f->cmdZy_Click();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("您无权进行:单据摘要 !")});
}

TEST_P(DjLines, SaveButtonAddsTheBillOrKeepsEverythingOnFailure) {
  auto f = openBill(1);
  f->DTPicker1->setDate(QDate(2024, 3, 5));
  f->DTPicker1_LostFocus();
  typeCell(*f, 1, 1, "A01");
  typeCell(*f, 6, 1, "2");
  f->Grid2->setMaxRows(2);  // a blank line is dropped

  // With the column renamed the save fails in the database. No head may remain either: the count
  // of 0 shows that head and lines are stored together or not at all.
  conn().execute("ALTER TABLE tVUD_CkDj02 RENAME COLUMN fInvOther2 TO fInvOtherX");
  ui_.answer(ui::vbOK);  // confirm
  ui_.answer(ui::vbOK);  // the failure
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, saveFailureText());
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0001"));
  EXPECT_EQ(f->Grid2->GetText(1, 1), QStringLiteral("A01")) << "the window keeps its data";
  EXPECT_EQ(column("SELECT count(*) FROM tVUD_CkDj01").value(0), "0");
  // The column gets its name back before the second attempt, which uses the same window with the
  // data it kept.
  conn().execute("ALTER TABLE tVUD_CkDj02 RENAME COLUMN fInvOtherX TO fInvOther2");

  // Another station takes the proposed number meanwhile; a summary too long for its 20 bytes.
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (50, 'RK0001', 1, '2024-03-05')");
  // Eleven characters at two bytes each are 22 bytes. The summary is cut to 20 bytes, which is ten
  // whole characters, so the last one is missing from the stored text.
  f->cboZy->setEditText(QStringLiteral("一二三四五六七八九十百"));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbNo);  // no print
  f->cmdSave_Click();
  // The question still names RK0001, the number in the box. That it is taken shows only when the
  // bill is written, and the bill is stored as RK0002 without a further question.
  EXPECT_EQ(ui_.shown()[ui_.shown().size() - 2].text, QStringLiteral("RK0001：入库单新增，确定？"));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("单据新增完毕。打印本张单据？"));
  EXPECT_GT(f->oldInvID, 50);
  EXPECT_EQ(column("SELECT fInvNo FROM tVUD_CkDj01 WHERE fInvID = ?", {f->oldInvID}), QStringList{"RK0002"});
  EXPECT_EQ(column("SELECT fInvMemo FROM tVUD_CkDj01 WHERE fInvID = ?", {f->oldInvID}),
            QStringList{QStringLiteral("一二三四五六七八九十")});
  EXPECT_EQ(column("SELECT fCpID FROM tVUD_CkDj02"), QStringList{"1"});
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0003")) << "the next bill shows its own number";

  // A missing number is refused before anything is asked, so a single answer is enough here.
  f->txtNo->clear();
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入单号！"));

  // Built by hand and not with openBill, because the case needs a window without a bill: oldInvID
  // is left unset, and both loading and saving must say so.
  frmDj02 g;
  g.Action = 2;
  g.invType = 1;
  ui_.answer(ui::vbOK);  // opening without a bill finds none to load
  g.ensureLoaded();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该[单号]已不存在!"));
  ui_.answer(ui::vbOK);
  g.cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请选择修改单据！"));
}

// The save drops a line whose product was emptied: the question shows the totals of the
// lines that stay, and the head stores their sum.
TEST_P(DjLines, SaveTotalsTheLinesThatStay) {
  auto f = openBill(1);
  f->DTPicker1->setDate(QDate(2024, 3, 5));
  f->DTPicker1_LostFocus();
  typeCell(*f, 1, 1, "A01");
  typeCell(*f, 6, 1, "2");
  f->Grid2->setMaxRows(2);
  typeCell(*f, 1, 2, "B01");
  typeCell(*f, 6, 2, "5");
  typeCell(*f, 1, 2, "");  // the code emptied; quantity and amount stay
  ASSERT_EQ(f->txtSum->text(), QStringLiteral("30.00"));
  ASSERT_EQ(f->txtSum2->text(), QStringLiteral("30.00"));

  // Cancel stores nothing, but the line is dropped before the question, so the grid has one line
  // and the totals show 20.00 even after a cancel.
  ui_.answer(ui::vbCancel);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("RK0001：入库单新增，确定？"));
  EXPECT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_EQ(f->txtSum->text(), QStringLiteral("20.00"));
  EXPECT_EQ(f->txtSum2->text(), QStringLiteral("20.00"));

  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbNo);  // no print
  f->cmdSave_Click();
  const QStringList head = column("SELECT fInvJE FROM tVUD_CkDj01");
  const QStringList lines = column("SELECT sum(fInvJE) FROM tVUD_CkDj02");
  // Must hold before head[0] is read; it also shows that the cancelled attempt stored no bill.
  ASSERT_EQ(head.size(), 1);
  EXPECT_DOUBLE_EQ(head[0].toDouble(), 20);
  EXPECT_DOUBLE_EQ(lines.value(0).toDouble(), 20);
}

TEST_P(DjLines, LoadButtonsBringAnOrdersOpenQuantitiesAndAnotherBillsEnteredLines) {
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (1, 'CG1', 23, '2024-03-01')");
  // fInvSL2 is itself the quantity still open, not the quantity delivered: the line loads 4, where
  // 10 - 4 would give 6.
  conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fInv1, fCpID, fInvSL, fInvSL2, fInvDJ, fInvNo) "
                 "VALUES (1, 1, 0, 1, 10, 4, 10, 'CG1')");
  // An in-bill whose entered line has a counterpart row, which is no line of its own.
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (1, 'RK1', 1, '2024-03-02')");
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInv1, fCpID, fInvSL, fInvDJ, fInvNo) "
                 "VALUES (1, 1, 0, 1, 2, 10, 'RK1'), (1, 1, 1, 1, 2, 10, 'RK1')");
  auto f = openBill(1);
  // An empty order box asks the bill list in its pick mode; the picked order stays cited.
  ui_.onModal<frmDj01>([](frmDj01& list) {
    list.DjCode = QStringLiteral("CG1");
    list.hide();
  });
  f->cmdLoadDd2->click();
  EXPECT_EQ(f->txtHtDd2->text(), QStringLiteral("CG1"));
  ASSERT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_EQ(f->Grid2->GetText(1, 1), QStringLiteral("A01"));
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 4) << "the quantity still open";
  EXPECT_EQ(f->txtSum->text(), QStringLiteral("40.00")) << "the total follows the loaded lines";

  f->cmdLoad->click();
  EXPECT_FALSE(f->picLoadZj01->isHidden());
  ui_.answer(ui::vbOK);
  // The two refusals come in order: first a bill type must be chosen, then the number must exist
  // for that type. Neither changes the lines already loaded.
  f->cmdLoadDj2->click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请选择调入的单据类型！"));
  f->cboInvType2->setCurrentIndex(f->cboInvType2->findText(QStringLiteral("1  入库单")));
  f->txtNo2->setText("RK9");
  ui_.answer(ui::vbOK);
  f->cmdLoadDj2->click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("入库单：单据单号 RK9 不存在 ！"));
  f->txtNo2->setText("RK1");
  // The product is already on a line, so its quantity is added there and no second line appears: 4
  // + 2 = 6, and 6 × 10 = 60.00. Counting the counterpart row as well would give 8.
  ui_.answer(ui::vbYes);  // append to the lines there
  f->cmdLoadDj2->click();
  ASSERT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 6) << "the entered line added once, its counterpart not";
  EXPECT_EQ(f->txtSum->text(), QStringLiteral("60.00"));
}

TEST_P(DjLines, KitTemplateLoadsItsPartsTimesTheKitsAndTheKitProductIsSaved) {
  // The kit T1 makes product 1 (A01) and takes 3 of product 2 (B01) for each kit.
  conn().execute("INSERT INTO tVUD_CpTj01 (fTjID, fTjCode, fCpID) VALUES (1, 'T1', 1)");
  conn().execute("INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID, fCpPjSL) VALUES (1, 1, 2, 3)");
  auto f = openBill(31);
  EXPECT_FALSE(f->fraLoadInv->isHidden());
  f->txtTjNo2->setText("T9");
  ui_.answer(ui::vbOK);
  f->cmdLoadTj2->click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("套件编号 T9 不存在 ！"));

  // An empty code asks the kit window: closed without a choice it loads nothing.
  f->txtTjNo2->clear();
  ui_.onModal<frmCpTj>([](frmCpTj&) {});
  f->cmdLoadTj2->click();
  EXPECT_TRUE(f->Grid2->GetText(1, 1).isEmpty());
  // Stands for a choice in the kit window: CpTjSelect marks it as made, which the empty handler
  // above leaves out, so that nothing was loaded there.
  ui_.onModal<frmCpTj>([](frmCpTj& w) {
    w.TjID = 1;
    w.TjCode = QStringLiteral("T1");
    w.CpTjSelect = true;
    w.hide();
  });
  f->txtTjSl->setText("0");
  f->cmdLoadTj2->click();
  EXPECT_EQ(f->txtTjNo2->text(), QStringLiteral("T1"));
  EXPECT_EQ(f->txtTjSl->text(), QStringLiteral("1")) << "no kits count as one";
  ASSERT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_EQ(f->Grid2->GetText(1, 1), QStringLiteral("B01"));
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 3);
  EXPECT_EQ(f->txtTjCode->text(), QStringLiteral("A01"));
  EXPECT_EQ(f->txtTjName->text(), QStringLiteral("螺丝/M3"));
  EXPECT_EQ(f->tjCpID, 1);

  // The kit count scales the lines from the count the box had when it got the focus.
  f->txtTjCpSl_GotFocus();
  f->txtTjCpSl->setText("2");
  f->txtTjCpSl_LostFocus();
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 6);
  // Another kit product typed by its code.
  f->txtTjCode->setText("B01");
  EXPECT_EQ(f->tjCpID, 0) << "a changed code forgets the product";
  f->txtTjCode_LostFocus();
  EXPECT_EQ(f->tjCpID, 2);

  f->DTPicker1->setDate(QDate(2024, 3, 5));
  // Typed by hand, because the date box is not left here and so proposes no number.
  f->txtNo->setText("ZZ1");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbNo);
  f->cmdSave->click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("单据新增完毕。打印本张单据？"));
  // The bill stores two rows: 6 of the part and, as its counterpart, 2 of the kit product. Both
  // are product 2 because the kit product was changed to B01 above. The casts give the same text
  // for a quantity on both engines.
  EXPECT_EQ(column("SELECT fCpID || '=' || CAST(CAST(fInvSL AS INTEGER) AS VARCHAR(9)) FROM tVUD_CkDj02 "
                   "ORDER BY fInv1"),
            (QStringList{"2=6", "2=2"}));
}

TEST_P(DjLines, StockCountPanelNeedsAWarehouseKeepsOneSignAndListsTheChoice) {
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (1, '总仓', -3), (2, '分仓', 5)");
  auto f = openBill(4);
  // Without a warehouse there is no stock to list, so the button shows a message and the panel
  // stays hidden.
  f->cboCk->setCurrentIndex(-1);
  ui_.answer(ui::vbOK);
  f->cmdPdTj->click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入[仓库] ！"));
  EXPECT_TRUE(f->picPdTj->isHidden());

  f->cboCk->setCurrentIndex(f->cboCk->findText(QStringLiteral("总仓")));
  f->cmdPdTj->click();
  EXPECT_FALSE(f->picPdTj->isHidden());
  // Clicks every sign class off in turn. The last click would leave none chosen, so that box stays
  // ticked. The first one is then ticked again to list the negative stock.
  for (QCheckBox* c : f->chkPdTj) c->click();
  EXPECT_TRUE(f->chkPdTj[2]->isChecked()) << "the last sign class stays ticked";
  f->chkPdTj[0]->click();
  // The second scope lists products with a stock row in this warehouse. B01 has its stock of 5 in
  // the other one, so only A01 is left.
  f->optPdTj[1]->click();
  f->cmdSeek->click();
  EXPECT_TRUE(f->picPdTj->isHidden());
  ASSERT_EQ(f->Grid2->MaxRows(), 1) << "the negative stock of this warehouse only";
  EXPECT_EQ(f->Grid2->GetText(1, 1), QStringLiteral("A01"));
  EXPECT_DOUBLE_EQ(f->Grid2->number(4, 1), -3);
  EXPECT_DOUBLE_EQ(f->Grid2->number(5, 1), 0);
}

TEST_P(DjLines, ApprovalFollowsTheAddAndTheApproveAndUnapproveModes) {
  for (const db::TableDecl& t : zk_Zj_Ocx::tables()) db::ensureTable(conn(), t);
  // Makes the save approve a new bill at once, so the bill below starts out approved by the
  // current user.
  conn().execute("UPDATE tVUD_InvSys SET fSysAuto1 = 1");
  const int32_t key = savedInBill();
  auto approver = [&] { return column("SELECT fInvSHR FROM tVUD_CkDj01 WHERE fInvID = ?", {key}).value(0); };
  EXPECT_EQ(approver(), QStringLiteral("主管")) << "approved right after the add";
  EXPECT_EQ(column("SELECT CAST(fKcSl AS INTEGER) FROM tVUD_CkTj WHERE fCpID = 1"), QStringList{"2"});

  struct Case {
    int action;
    QString approver, mark;
  };
  // The order matters: the bill is already approved, so mode 5 has to take the approval back
  // before mode 4 can give it again.
  for (const Case& c : {Case{5, "", ""}, Case{4, QStringLiteral("主管"), QStringLiteral("主管")}}) {
    auto f = std::make_unique<frmDj02>();
    // Mode, type and key have to be set before ensureLoaded, which loads the bill they name.
    f->Action = uint8_t(c.action);
    f->invType = 1;
    f->oldInvID = key;
    f->ensureLoaded();
    ui_.answer(ui::vbOK);  // the question
    ui_.answer(ui::vbOK);  // the notice
    f->cmdSave->click();
    EXPECT_EQ(approver(), c.approver) << c.action;
    EXPECT_EQ(f->lblSHR->text(), c.mark) << c.action;
    EXPECT_EQ(f->lblSHR->isHidden(), c.mark.isEmpty()) << c.action;
    EXPECT_FALSE(f->cmdSave->isEnabled()) << c.action;
  }
  // The add brought in the 2 pieces; neither taking the approval back nor giving it again may move
  // stock a second time.
  EXPECT_EQ(column("SELECT CAST(fKcSl AS INTEGER) FROM tVUD_CkTj WHERE fCpID = 1"), QStringList{"2"});
}

// Unapproval from the window: a hand-typed entry with the bill's number and date does not
// stop it, and a non-owner never unapproves another user's bill, however it was reached.
TEST_P(DjLines, UnapprovalInTheWindowLooksOnlyAtItsOwnPostingAndItsOwnApprover) {
  for (const db::TableDecl& t : zk_Zj_Ocx::tables()) db::ensureTable(conn(), t);
  conn().execute("UPDATE tVUD_InvSys SET fSysAuto1 = 1");
  std::vector<int32_t> keys;
  // Three bills with numbers of their own, approved as they are added: the first is unapproved
  // normally, the other two serve the checks on who may do it.
  for (int i = 0; i < 3; ++i) keys.push_back(savedInBill());
  auto approver = [&](int32_t key) {
    return column("SELECT fInvSHR FROM tVUD_CkDj01 WHERE fInvID = ?", {key}).value(0);
  };
  const QString first = column("SELECT fInvNo FROM tVUD_CkDj01 WHERE fInvID = ?", {keys[0]}).value(0);
  // Shares the bill's number and date, so a search by these two alone would take it for the bill's
  // posting. It has to be the only entry left after the unapproval.
  conn().execute("INSERT INTO tAccountDetail (fDate, fCompID, fType1, fType2, fAcntNo, fMoneyA, fBrief, fInvID, fChecker) "
                 "VALUES ('2024-03-05', 9, 0, 2, 'X1', 5, '手工', ?, '会计')",
                 {first});
  {
    auto f = std::make_unique<frmDj02>();
    f->Action = 5;
    f->invType = 1;
    f->oldInvID = keys[0];
    f->ensureLoaded();
    ui_.answer(ui::vbOK);  // the question
    ui_.answer(ui::vbOK);  // the notice
    f->cmdSave->click();
    EXPECT_EQ(approver(keys[0]), QString());
    EXPECT_EQ(column("SELECT fAcntNo FROM tAccountDetail"), QStringList{"X1"});
  }

  // 张三 approved the second bill, 王五 the third; 张三 is not the owner.
  conn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = ? WHERE fInvID = ?", {QStringLiteral("张三"), keys[1]});
  conn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = ? WHERE fInvID = ?", {QStringLiteral("王五"), keys[2]});
  // Changed only now, after the bills were added and approved under the first user. From here on
  // the window belongs to a user who is not the owner.
  vud().UserName = QStringLiteral("张三");
  // Taken before the refused attempt, so the last check can show that the stock did not move.
  const QStringList stock = column("SELECT CAST(fKcSl AS INTEGER) FROM tVUD_CkTj WHERE fCpID = 1");
  auto f = std::make_unique<frmDj02>();
  f->Action = 5;
  f->invType = 1;
  f->oldInvID = keys[1];
  f->ensureLoaded();
  f->cmdPrevNext[1]->click();
  EXPECT_EQ(f->oldInvID, keys[1]) << "the next bill is not his to unapprove";
  EXPECT_FALSE(f->cmdPrevNext[1]->isEnabled());
  // Reached all the same, the save refuses it and changes nothing.
  f->oldInvID = keys[2];
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdSave->click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("反审核：必须是“系统管理员”或者是该单据原“审核人”，才能够操作！"));
  EXPECT_EQ(approver(keys[2]), QStringLiteral("王五"));
  EXPECT_EQ(column("SELECT CAST(fKcSl AS INTEGER) FROM tVUD_CkTj WHERE fCpID = 1"), stock);
}

TEST_P(DjLines, MemoIconsGrowAndRestoreTheMemoAndAPanelFollowsThePointer) {
  auto f = openBill(1);
  // Builds the mouse event with matching local and global positions and sends it directly, so the
  // real pointer plays no part.
  auto press = [](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  };
  press(f->imgMemo[0], QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
  EXPECT_EQ(f->txtMemo->y(), f->txtSum->y());
  // The grown memo starts at the top of the first total and keeps its bottom edge, so its height
  // is the distance between the two. The second icon brings back the top and height of the single
  // row.
  EXPECT_EQ(f->txtMemo->height(), f->txtSsSf->y() + f->txtSsSf->height() - f->txtSum->y());
  EXPECT_TRUE(f->imgMemo[0]->isHidden());
  EXPECT_FALSE(f->imgMemo[1]->isHidden());
  press(f->imgMemo[1], QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
  EXPECT_EQ(f->txtMemo->geometry().top(), f->txtSsSf->y());
  EXPECT_EQ(f->txtMemo->height(), f->txtSsSf->height());
  EXPECT_FALSE(f->imgMemo[0]->isHidden());

  const QPoint was = f->picPdTj->pos();
  press(f->picPdTj, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  // The panel moves by the distance from the point where it was pressed: (30, 25) - (10, 10) =
  // (20, 15).
  press(f->picPdTj, QEvent::MouseMove, {30, 25}, Qt::LeftButton);
  EXPECT_EQ(f->picPdTj->pos(), was + QPoint(20, 15));
  press(f->picPdTj, QEvent::MouseMove, {50, 50}, Qt::NoButton);
  EXPECT_EQ(f->picPdTj->pos(), was + QPoint(20, 15)) << "no move without the button";
}

TEST_P(DjLines, TablePrintFollowsTheAddAtOnceWhenTheSettingsSaySo) {
  com::ScopedFactory printer{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<LinePrinter>(); }};
  LinePrinter::refreshes = 0;
  for (const db::TableDecl& t : zk_User::tables())
    if (t.name == "myCompany") db::ensureTable(conn(), t);
  conn().execute("INSERT INTO myCompany (CompName) VALUES ('本公司')");
  conn().execute("UPDATE tVUD_InvSys SET fSysAuto2 = 1");
  vud().PowerPath = dir_.filePath("prog");
  auto f = openBill(1);
  EXPECT_FALSE(f->cmdPrint1->isEnabled()) << "printed only once saved";
  f->DTPicker1->setDate(QDate(2024, 3, 5));
  f->DTPicker1_LostFocus();
  typeCell(*f, 1, 1, "A01");
  typeCell(*f, 6, 1, "2");
  ui_.answer(ui::vbOK);  // confirm; no print question follows
  // One more than the messages so far, for the confirmation. A print question would raise the
  // count and fail the check below.
  const size_t mark = ui_.shown().size() + 1;
  f->cmdSave->click();
  EXPECT_EQ(ui_.shown().size(), mark);
  ASSERT_EQ(LinePrinter::refreshes, 1);
  EXPECT_EQ(LinePrinter::firstCell, QStringLiteral("A01"));
  // The list holds names and values in turn, so a value stands right after its name. The check
  // that follows matters: with -1 for a name not found, the next read would take the first entry.
  const int no = int(LinePrinter::variables.indexOf(QStringLiteral("单号")));
  ASSERT_GE(no, 0);
  EXPECT_EQ(LinePrinter::variables.value(no + 1), QStringLiteral("RK0001"));
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0002")) << "then the next bill's number";
}

TEST_P(DjLines, ScreenshotsOfAnInBillWithLinesAndAStockCount) {
  // Both engines would write the same file names, so the pictures are taken on one of them only.
  if (pg()) GTEST_SKIP() << "one set of pictures";
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (1, '总仓', 12), (2, '总仓', -3)");
  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
  {
    auto f = openBill(1);
    typeCell(*f, 1, 1, "A01");
    typeCell(*f, 6, 1, "2");
    f->Grid2->setMaxRows(2);
    typeCell(*f, 1, 2, "B01");
    typeCell(*f, 6, 2, "5");
    f->resize(1000, 640);
    EXPECT_EQ(f->txtSum->text(), QStringLiteral("30.00"));
    EXPECT_TRUE(testing::grabPng(*f, folder + "frmDj02_inbill_lines.png"));
  }
  auto f = openBill(4);
  f->resize(1000, 640);
  f->cmdPdTj->click();
  EXPECT_TRUE(testing::grabPng(*f, folder + "frmDj02_count_panel.png"));
  f->cmdSeek->click();
  // The two products with stock in the main warehouse, 12 and -3.
  EXPECT_EQ(f->Grid2->MaxRows(), 2);
  EXPECT_TRUE(testing::grabPng(*f, folder + "frmDj02_count_lines.png"));
}

// ---------------------------------------------------------------- line loading

TEST_P(DjLines, LineQueriesLoadOpenQuantitiesArchivesTemplatesAndEnteredLinesOnly) {
  // Runs a query and gives one text per row, code and quantity, in the order of the rows. Going
  // through a double drops trailing zeros, so a quantity prints as 4 whatever decimals the column
  // has.
  auto quantities = [&](const LineQuery& q) {
    QStringList out;
    for (db::Recordset rs = conn().open(q.sql, q.params); !rs.EOF_(); rs.MoveNext())
      out << rs[QStringLiteral("fCpCode")].toString() + "=" + QString::number(rs[QStringLiteral("fInvSL")].toDouble());
    return out;
  };
  // An order with 4 of 10 still open.
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (1, 'CG1', 23, '2024-03-01')");
  conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fInv1, fCpID, fInvSL, fInvSL2, fInvNo) "
                 "VALUES (1, 1, 0, 1, 10, 4, 'CG1')");
  LineQuery q;
  // With true the query takes an order's open quantity; the calls below pass false and get the
  // quantities as entered.
  ASSERT_TRUE(djLineQuery(23, "CG1", true, q));
  EXPECT_EQ(quantities(q), QStringList{"A01=4"});
  // A transfer brings its entered lines, not their counterparts.
  DjShape s;
  s.crType1 = 2;
  s.hasCk2 = true;
  DjHead h;
  h.invType = 3;
  h.invNo = "DB1";
  h.date = QDate(2024, 3, 5);
  h.ckName = "总仓";
  h.ckName2 = "分仓";
  std::vector<DjLine> lines(3);
  for (int i = 0; i < 3; ++i) {
    // The products alternate 1, 2, 1 with the quantities 1, 2, 3. A01 stands on two lines and has
    // to come back as two, in the order entered. The counterparts would make six rows.
    lines[size_t(i)].cpID = 1 + i % 2;
    lines[size_t(i)].sl = i + 1;
  }
  ASSERT_TRUE(addBill(h, lines, s, {}, {}).ok);
  ASSERT_TRUE(djLineQuery(3, "DB1", false, q));
  EXPECT_EQ(quantities(q), (QStringList{"A01=1", "B01=2", "A01=3"}));
  // A stock bill only in the closed months.
  conn().execute("INSERT INTO tVUD_CkDj_Bak01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (90, 'OLD1', 1, '2023-01-05')");
  conn().execute("INSERT INTO tVUD_CkDj_Bak02 (fInvID, fRowID, fInv1, fCpID, fInvSL, fInvNo) "
                 "VALUES (90, 1, 0, 2, 7, 'OLD1')");
  ASSERT_TRUE(djLineQuery(1, "OLD1", false, q));
  EXPECT_EQ(quantities(q), QStringList{"B01=7"});
  EXPECT_FALSE(djLineQuery(23, "OLD1", false, q)) << "orders are looked for in their own tables";
  EXPECT_FALSE(djLineQuery(1, "NONE", false, q));
  // A template times 3; a count not above 0 counts 1.
  conn().execute("INSERT INTO tVUD_CpTj01 (fTjID, fTjCode, fTjName, fCpID) VALUES (3, 'T1', '套件', 2)");
  conn().execute("INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID, fCpPjSL) VALUES (3, 1, 1, 2)");
  conn().execute("INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID, fCpPjSL) VALUES (3, 2, 2, 5)");
  EXPECT_EQ(tjIdOfCode("T1"), 3);
  // The arguments are the template key, the number of kits, the price kind and the tax rate. Three
  // kits need 2 × 3 = 6 of A01 and 5 × 3 = 15 of B01.
  EXPECT_EQ(quantities(tjLineQuery(3, 3, 2, 0.17)), (QStringList{"A01=6", "B01=15"}));
  EXPECT_EQ(quantities(tjLineQuery(3, -1, 2, 0)), (QStringList{"A01=2", "B01=5"}));
  db::Recordset priced = conn().open(tjLineQuery(3, 1, 2, 0.17).sql, tjLineQuery(3, 1, 2, 0.17).params);
  EXPECT_DOUBLE_EQ(priced[QStringLiteral("fInvDJ")].toDouble(), 12) << "price kind 2: fCpPrice1";
  EXPECT_DOUBLE_EQ(priced[QStringLiteral("fInvTaxRate")].toDouble(), 0.17);
  db::Recordset unpriced = conn().open(tjLineQuery(3, 1, 5, 0).sql, tjLineQuery(3, 1, 5, 0).params);
  EXPECT_DOUBLE_EQ(unpriced[QStringLiteral("fInvDJ")].toDouble(), 0) << "the discount kind prices nothing";
  KitProduct k;
  EXPECT_EQ(kitProductOf(3, k), KitOutcome::Found);
  EXPECT_EQ(k.name, QStringLiteral("螺母"));
  // The template still names product 2, but the product is now flagged, so it counts as missing.
  // That differs from a template with product key 0, which names no product at all.
  conn().execute("UPDATE tVUD_Cp SET fCpFlag = 1 WHERE fCpID = 2");
  EXPECT_EQ(kitProductOf(3, k), KitOutcome::Missing);
  conn().execute("UPDATE tVUD_CpTj01 SET fCpID = 0");
  EXPECT_EQ(kitProductOf(3, k), KitOutcome::NoProduct);
}

// The TEST_P bodies above run only for a suite that is instantiated, so without this line none of
// them would be executed.
ZK_ON_BOTH_ENGINES(DjLines);

}  // namespace
}  // namespace zk_Vud_Ocx::test
