// The bill window and the bill list as a clerk meets them: keys typed into the lines and
// the head, the number kept while the date stays, the address stored on leaving its box,
// the save's refusals of an empty or half-made bill, a kit template without product, a
// failing line read, and heads and lists that show whole texts.
#include "BillWindow.h"
#include "MasterTest.h"

#include "grid/Grid.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmDj01.h"
#include "zk_Vud_Ocx/frmDj02.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace zk_Vud_Ocx::test {
namespace {

// Three rounds, because handling one event can post another: a focus change, for example, may
// queue work that only a later round delivers.
void pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Pumps after the key, so whatever the key sets off has run before the test reads a widget or
// sends the next key.
void press(int key, const QString& text = QString()) {
  testing::pressKey(key, text);
  pump();
}

// Sends each character as text with no real key code, so Chinese text and digits take the same
// path.
void typeKeys(const QString& text) {
  for (QChar c : text) press(Qt::Key_unknown, QString(c));
}

class DjAccept : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // inserts below would run on a connection that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    billSettings();
    type(1, 1, "入库单", 1);
    type(2, 31, "组装单", 2);
    warehouse("01", QStringLiteral("总仓"));
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice0, fCpPrice1, fCpPrice2,"
                   " fCpPrice3, fCpFlag) VALUES (1, 'A01', '螺丝', 'M3', '个', 10, 12, 13, 14, 0)");
  }
  // Writes one bill type whose number pattern is RKXXXX, so the first proposal on an empty set is
  // RK0001. Tests that need another pattern, party or warehouse setting update this row before
  // they open the window.
  void type(int row, int no, const char* name, int crType1) {
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetAutoNo, fSetTjType, fSetKhType, fSetCkType1,"
                   " fSetCkType2, fSetCrType1, fSetDjType1, fSetDjType2, fSetHbSl_, fSetKc_, fSetJy_, fSetDjBack_,"
                   " fSetNoUse_) VALUES (?, ?, ?, 'RKXXXX', 1, -1, 0, -1, ?, 1, 1, 0, 1, '0', '0', 0)",
                   {row, no, QString::fromUtf8(name), crType1});
  }
  // A product code typed into a line and the cell left.
  void typeCode(frmDj02& f, int row, const QString& code) {
    // Calls the grid's handlers directly, in the order an edit gives them: edit begun, text
    // stored, cell left. No window has to be shown. The grid counts rows and columns from 1 and
    // its model from 0, so the code cell of row 1 is model index (0, 0).
    f.Grid2_EditChange(1, row);
    QAbstractItemModel* m = f.Grid2->view()->model();
    m->setData(m->index(row - 1, 0), code, Qt::EditRole);
    bool cancel = false;
    f.Grid2_LeaveCell(1, row, 2, row, cancel);
  }
};

TEST_P(DjAccept, TypedNumberStaysWhileTheDateStays) {
  auto f = openBill(1);
  f->txtNo->setText("MY-1");
  // The date is still the one the window opened with, so leaving it must not replace the typed
  // number.
  f->DTPicker1_LostFocus();
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("MY-1")) << "typed before the date was ever left";
  f->txtNo->clear();
  f->DTPicker1_LostFocus();
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0001")) << "an empty box gets a proposal";
  // One day back is enough to count as a change. The proposal is RK0001 again because the pattern
  // holds no date and no bill has been stored.
  f->DTPicker1->setDate(f->DTPicker1->date().addDays(-1));
  f->txtNo->setText("MY-2");
  f->DTPicker1_LostFocus();
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0001")) << "a changed date proposes again";
}

TEST_P(DjAccept, EnterInTheDateMovesOnAndProposesANumber) {
  auto f = openBill(1);
  // The window is shown and activated first, since QApplication reports a focus widget only for
  // the active window.
  f->show();
  f->activateWindow();
  f->DTPicker1->setFocus();
  pump();
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f->txtNo) << "Enter acts as Tab";
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("RK0001")) << "leaving the date proposes the number";
  f->hide();
}

// A new bill shows its number as it opens, before any key; a date typed and left with Tab
// gets the number of that date; a number typed over it stays while the date stays.
TEST_P(DjAccept, ANewBillShowsItsNumberAtOnceAndTheNumberOfATypedDate) {
  conn().execute("UPDATE tVUD_InvSet SET fSetAutoNo = 'YYYYMMDDRKXXX' WHERE fSetNo = 1");
  // The highest stored number for that day is 004, so typing 2024-03-09 must propose
  // 20240309RK005. Today's proposal starts at 001, as no bill carries today's date.
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (9, '20240309RK004', 1, '2024-03-09')");
  auto f = openBill(1);
  EXPECT_EQ(f->txtNo->text(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("RK001"))
      << "shown as the window opens";
  f->show();
  f->activateWindow();
  pump();
  f->DTPicker1->setFocus(Qt::TabFocusReason);
  pump();
  typeKeys(QStringLiteral("2024-03-09"));
  press(Qt::Key_Tab);
  EXPECT_EQ(f->DTPicker1->date(), QDate(2024, 3, 9));
  EXPECT_EQ(QApplication::focusWidget(), f->txtNo);
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("20240309RK005")) << "the next number of the typed date";

  f->txtNo->selectAll();
  // Typed in small letters and expected back as MY-7: the box raises the case of what is typed.
  typeKeys(QStringLiteral("my-7"));
  // Goes back into the date and out again without changing it. This is the same rule as with
  // setText above, now driven by real focus changes.
  f->DTPicker1->setFocus(Qt::BacktabFocusReason);
  pump();
  press(Qt::Key_Tab);
  EXPECT_EQ(f->txtNo->text(), QStringLiteral("MY-7")) << "typed for the same date";
  f->hide();
}

TEST_P(DjAccept, SaveRefusesABillWithoutLinesOrWithoutItsKit) {
  // The assembly cases choose this second warehouse below, so that a missing warehouse cannot be
  // the reason for the refusal.
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkMemo, fCkType0, fCkFlag) VALUES ('02', '成品仓', '', 1, 0)");
  const struct {
    int type;
    QString kitCode, kitCount;
    bool line;
    // Each case leaves out one thing only: the lines, the number of kits, or the kit product. The
    // message then shows which check refused the bill.
    QString message;
  } cases[] = {
      {1, "", "1", false, QStringLiteral("请输入单据内容清单！")},
      {31, "A01", "0", true, QStringLiteral("请输入产品套数！")},
      {31, "", "1", true, QStringLiteral("请输入组装产品及其数量。")},
  };
  for (const auto& c : cases) {
    auto f = openBill(c.type);
    if (c.type == 31) f->cboCk2->setCurrentIndex(f->cboCk2->findText(QStringLiteral("成品仓")));
    f->txtNo->setText("X1");
    f->DTPicker1->setDate(QDate(2024, 3, 5));
    if (c.line) {
      typeCode(*f, 1, "A01");
      f->Grid2->SetValue(6, 1, 2.0);
    }
    f->txtTjCode->setText(c.kitCode);
    // Leaving the code box is what looks the kit up, so the handler is called by hand after
    // setText. The case without a code skips it and keeps the bill without a kit.
    if (!c.kitCode.isEmpty()) f->txtTjCode_LostFocus();
    f->txtTjCpSl->setText(c.kitCount);
    const size_t mark = ui_.shown().size();
    // The answer is queued before the save, because the message box waits for it inside
    // cmdSave_Click.
    ui_.answer(ui::vbOK);
    f->cmdSave_Click();
    EXPECT_EQ(shownSince(mark), QStringList{c.message}) << c.type;
    EXPECT_EQ(column("SELECT count(*) FROM tVUD_CkDj01").value(0), "0") << c.type;
  }
}

TEST_P(DjAccept, KitTemplateWithoutProductLoadsItsPartsAndSaysSo) {
  // Product key 0 means the template names no product. Its single part is product 1, two pieces to
  // a kit, so three kits give one line with 2 x 3 = 6.
  conn().execute("INSERT INTO tVUD_CpTj01 (fTjID, fTjCode, fCpID) VALUES (1, 'T1', 0)");
  conn().execute("INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID, fCpPjSL) VALUES (1, 1, 1, 2)");
  auto f = openBill(31);
  f->txtTjNo2->setText("T1");
  f->txtTjSl->setText("3");
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdLoadTj2->click();
  EXPECT_EQ(shownSince(mark), (QStringList{QStringLiteral("套件产品不存在！"), QStringLiteral("该套件产品资料已不存在！")}));
  ASSERT_EQ(f->Grid2->MaxRows(), 1);
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 6) << "the parts times the kits";
  EXPECT_EQ(f->tjCpID, 0);
}

TEST_P(DjAccept, FailingLineReadWhileABillOpensIsToldAsADataError) {
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (1, 'RK1', 1, '2024-03-02')");
  // The head can still be read, but the lines need the product table. The load therefore fails
  // halfway, after the number and the caption are set.
  conn().execute("DROP TABLE tVUD_Cp");
  frmDj02 f;
  f.Action = 0;
  f.invType = 1;
  // Set before ensureLoaded, because the load reads these fields to find the bill. openBill is not
  // used here, as the window has to open on a stored bill.
  f.oldInvID = 1;
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.ensureLoaded();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("系统数据错误，操作已经取消！")});
  EXPECT_EQ(f.txtNo->text(), QStringLiteral("RK1")) << "what was set before the failure stays";
  EXPECT_EQ(f.windowTitle(), QStringLiteral("入库单查询"));
}

TEST_P(DjAccept, LinesAreEnteredWithTheKeyboardAndEnterPastTheEndAddsALine) {
  auto f = openBill(1);
  f->show();
  f->activateWindow();
  f->Grid2->view()->setFocus();
  pump();
  typeKeys("A01");
  press(Qt::Key_Return);
  EXPECT_EQ(f->Grid2->GetText(2, 1), QStringLiteral("螺丝/M3")) << "Enter leaves the code for the product entry";
  EXPECT_EQ(f->Grid2->ActiveCol(), 6) << "past the name, the unit and the stock, on the quantity";
  typeKeys("2");
  press(Qt::Key_Return);
  // 2 pieces at the product's first price, 10, give 20.00. The price came in with the code and
  // nobody typed it.
  EXPECT_EQ(f->txtSum->text(), QStringLiteral("20.00"));
  EXPECT_EQ(f->Grid2->ActiveCol(), 9) << "past the reference price, on the unit price";
  typeKeys("10.125");
  press(Qt::Key_Return);
  EXPECT_EQ(f->Grid2->ActiveCol(), 10) << "no open cell after it: the amount, the last shown";
  // 2 x 10.125 = 20.25: the unit price keeps its third decimal and the amount has two.
  EXPECT_EQ(f->Grid2->GetText(10, 1), QStringLiteral("20.25")) << "an amount in cents";
  f->Grid2->SetActiveCell(3, 1);
  press(Qt::Key_Tab);
  EXPECT_EQ(f->Grid2->ActiveCol(), 6) << "Tab passes over them too";
  f->Grid2->SetActiveCell(10, 1);  // the last column shown
  press(Qt::Key_Return);
  EXPECT_EQ(f->Grid2->MaxRows(), 2) << "past the last cell a new line";
  EXPECT_EQ(f->Grid2->ActiveRow(), 2);
  EXPECT_EQ(f->Grid2->ActiveCol(), 1);
  // Row 2 still has an empty code, so Enter in its last column must not add row 3. Otherwise
  // holding Enter would fill the bill with empty lines.
  f->Grid2->SetActiveCell(10, 2);
  press(Qt::Key_Return);
  EXPECT_EQ(f->Grid2->MaxRows(), 2) << "no line after a line without a code";
  f->hide();
}

TEST_P(DjAccept, LeavingTheAddressBoxStoresTheTypedAddress) {
  // Gives the bill type a customer, so that the search box and the address box have something to
  // work on.
  conn().execute("UPDATE tVUD_InvSet SET fSetKhType = 1 WHERE fSetNo = 1");
  conn().execute("INSERT INTO cards (fID, CompCode, CompName, fType0) VALUES (1, 'K1', '华东公司', 1)");
  auto f = openBill(1);
  f->show();
  f->activateWindow();
  f->txtKhSeek->setFocus();
  pump();
  typeKeys("华东");
  press(Qt::Key_Return);
  ASSERT_TRUE(f->cboKhList->currentText().startsWith(QStringLiteral("华东公司")));
  f->cboAdd->setFocus();
  pump();
  typeKeys("北京路2号");
  const size_t mark = ui_.shown().size();
  // Nothing is pressed to save the address: the loss of focus alone has to store it, and without a
  // message.
  f->txtNo->setFocus();  // the clerk moves on
  pump();
  EXPECT_EQ(column("SELECT fKhAdd FROM tVUD_KhAdd WHERE fKhID = 1"), QStringList{"北京路2号"}) << "the first address, unasked";
  EXPECT_TRUE(shownSince(mark).isEmpty());
  f->hide();
}

TEST_P(DjAccept, EnterInTheListDatesMovesOn) {
  frmDj01 f;
  f.setInvType(99);
  f.ensureLoaded();
  f.show();
  f.activateWindow();
  f.chkDate->click();
  for (QDateEdit* d : f.dtpDate) {
    d->setFocus();
    pump();
    press(Qt::Key_Return);
    // An editor's focus can sit in a child widget, so a descendant of the date box still counts as
    // being inside it.
    QWidget* now = QApplication::focusWidget();
    EXPECT_TRUE(now != d && !d->isAncestorOf(now)) << "Enter acts as Tab";
  }
  f.hide();
}

TEST_P(DjAccept, HeadShowsWholeCurrencyCodesAndWarehouseCaptions) {
  conn().execute("UPDATE tVUD_InvSet SET fSetHb_ = 1, fSetCkName1 = '散件出库', fSetCkType2 = 0, "
                 "fSetCkName2 = '成品入库' WHERE fSetNo = 31");
  auto f = openBill(31);
  f->show();
  pump();
  ASSERT_EQ(f->cboHb->currentText(), QStringLiteral("RMB"));
  // The size hint is the width the box asks for with its present content, so a narrower box would
  // cut the code.
  EXPECT_GE(f->cboHb->width(), f->cboHb->sizeHint().width()) << "the currency code is not cut";
  for (QLabel* l : {f->lblCk, f->lblCk2}) {
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    // The caption must also end before its own combo box begins, or the box would cover the end of
    // the text.
    EXPECT_LE(l->x() + l->width(), (l == f->lblCk ? f->cboCk : f->cboCk2)->x()) << l->text().toStdString();
  }
  f->hide();
}

TEST_P(DjAccept, BillListShowsWholeDatesNumbersAndNames) {
  frmDj01 f;
  f.setInvType(99);
  f.ensureLoaded();
  for (grid::Grid* g : {f.Grid1, f.Grid2}) {
    // The two lists place the same fields in different columns: the login name is column 9 in the
    // list of bills and column 15 in the list of lines.
    const bool bills = g == f.Grid1;
    const struct {
      int col;
      const char* heading;
      const char* text;
    } cases[] = {{1, "日期", "2024-03-01"},
                 {bills ? 2 : 3, "单号", "20240301RK001"},
                 {bills ? 9 : 15, "登录人", "系统负责人"},
                 {bills ? 11 : 17, "审核人", "系统负责人"}};
    for (const auto& c : cases) {
      EXPECT_EQ(g->GetText(c.col, 0), QString::fromUtf8(c.heading));
      // Measured with the grid's own font, plus 6 pixels of room around the text, so the check
      // holds whatever font the machine has.
      const int text = g->fontMetrics().horizontalAdvance(QString::fromUtf8(c.text));
      EXPECT_GE(g->colWidthToPixels(g->ColWidth(c.col)), text + 6) << c.heading << " holds " << c.text;
    }
  }
}

// The cases above are parameterized and need this to run, once for each engine.
ZK_ON_BOTH_ENGINES(DjAccept);

}  // namespace
}  // namespace zk_Vud_Ocx::test
