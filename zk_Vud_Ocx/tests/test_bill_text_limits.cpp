// The bill window's free texts hold no more than their columns: the head boxes, the
// editable lists and the remark cells, every way text gets in, and what the save stores.
#include "BillWindow.h"
#include "MasterTest.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "zk_Vud_Ocx/frmDj02.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace zk_Vud_Ocx::test {
namespace {

const QString kTooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");

// Mixed texts one past a limit: typed, the two-byte character that no longer fits is left
// out and the one-byte character after it still goes in.
const QString k20Over = QStringLiteral("甲乙丙丁戊ABCDEFGHI己1");
const QString k20Keeps = QStringLiteral("甲乙丙丁戊ABCDEFGHI1");
const QString k20Fits = QStringLiteral("甲乙丙丁戊ABCDEFGHIJ");
const QString kTen = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString k50Over = kTen + kTen + QStringLiteral("ABCDEFGHI子1");
const QString k50Keeps = kTen + kTen + QStringLiteral("ABCDEFGHI1");
const QString k50Fits = kTen + kTen + QStringLiteral("ABCDEFGHIJ");

void pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class BillTextLimits : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    billSettings();
    conn().execute("UPDATE tVUD_InvSys SET fSysDjBz1 = '备注', fSysDjBz2 = '批号'");
    // An in-bill with a supplier that may cite a purchase order.
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetAutoNo, fSetTjType, fSetKhType, fSetCkType1,"
                   " fSetCkType2, fSetCrType1, fSetDjType1, fSetDjType2, fSetHbSl_, fSetKc_, fSetJy_, fSetDjBack_,"
                   " fSetDjDd_, fSetNoUse_) VALUES (1, 1, '入库单', 'RKXXXX', 1, 1, 0, -1, 1, 1, 1, 0, 1, '0', '0',"
                   " '1', 0)");
    warehouse("01", QStringLiteral("总仓"));
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice0, fCpPrice1, fCpPrice2,"
                   " fCpPrice3, fCpFlag) VALUES (1, 'A01', '螺丝', 'M3', '个', 10, 12, 13, 14, 0)");
    conn().execute("INSERT INTO cards (fID, CompCode, CompName, fType0) VALUES (1, 'K1', '华东公司', 1)");
  }
  // Text typed into a cell through the grid's own edit, and the cell left.
  void typeCell(frmDj02& f, int col, int row, const QString& text) {
    f.Grid2_EditChange(col, row);
    QAbstractItemModel* m = f.Grid2->view()->model();
    EXPECT_TRUE(m->setData(m->index(row - 1, col - 1), text, Qt::EditRole)) << col << "," << row;
    bool cancel = false;
    f.Grid2_LeaveCell(col, row, col + 1, row, cancel);
  }
  // The editor the grid opens on a cell, as a key press would open it.
  QLineEdit* cellEditor(frmDj02& f, int col, int row) {
    // Coming into the grid puts the cursor on a code; the clerk then goes to the cell.
    f.Grid2->view()->setFocus();
    pump();
    f.Grid2->SetActiveCell(col, row);
    f.Grid2->StartEdit();
    pump();
    // An editor closed before lingers hidden until it is deleted.
    for (QLineEdit* e : f.Grid2->view()->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  std::unique_ptr<frmDj02> shownBill() {
    auto f = openBill(1);
    f->resize(1000, 640);
    f->show();
    pump();
    return f;
  }
};

struct Box {
  const char* name;
  QLineEdit* box;
  int bytes;
};

TEST_P(BillTextLimits, HeadBoxesAndRemarkCellsTakeNoMoreThanTheirColumnsEveryWay) {
  auto f = shownBill();
  const Box boxes[] = {
      {"txtNo", f->txtNo, 20},
      {"txtHtDd2", f->txtHtDd2, 20},
      {"cboZy", f->cboZy->lineEdit(), 20},
      {"cboJbr", f->cboJbr->lineEdit(), 20},
      {"cboAdd", f->cboAdd->lineEdit(), 50},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const bool wide = b.bytes == 50;
    testing::expectLimitHolds(ui_, {b.box, wide ? k50Over : k20Over, wide ? k50Keeps : k20Keeps, true,
                                    wide ? k50Fits : k20Fits},
                              kTooSmall);
  }
  // The remark cells' editors: keys go in one by one, any other way brings its text at once
  // and a text that does not fit is refused whole, without a word.
  typeCell(*f, 1, 1, QStringLiteral("A01"));
  typeCell(*f, 6, 1, QStringLiteral("2"));
  for (int col : {13, 14}) {
    SCOPED_TRACE(col);
    QLineEdit* editor = cellEditor(*f, col, 1);
    ASSERT_NE(editor, nullptr);
    const size_t shown = ui_.shown().size();
    for (testing::TextWay way : testing::textWays()) {
      SCOPED_TRACE(testing::wayName(way));
      editor->clear();
      testing::putText(editor, way, k50Over);
      EXPECT_EQ(editor->text().toStdString(), (way == testing::TextWay::Keys ? k50Keeps : QString()).toStdString());
      editor->clear();
      testing::putText(editor, way, k50Fits);
      EXPECT_EQ(editor->text().toStdString(), k50Fits.toStdString());
    }
    EXPECT_EQ(ui_.shown().size(), shown);
    f->Grid2->SendEnterKey();
    pump();
    EXPECT_EQ(f->Grid2->GetText(col, 1).toStdString(), k50Fits.toStdString());
  }
  f->hide();
}

TEST_P(BillTextLimits, SavedBillHoldsTheTextsAsTheBoxesAndCellsKeptThem) {
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (9, ?, 23, '2024-03-01')",
                 {k20Keeps});
  auto f = shownBill();
  f->showCustomer(1);
  ASSERT_FALSE(f->cboKhList->currentText().isEmpty());
  for (QLineEdit* box : {f->txtNo, f->txtHtDd2, f->cboZy->lineEdit(), f->cboJbr->lineEdit()}) {
    box->clear();
    testing::putText(box, testing::TextWay::Keys, k20Over);
  }
  f->cboAdd->lineEdit()->clear();
  testing::putText(f->cboAdd->lineEdit(), testing::TextWay::Keys, k50Over);
  typeCell(*f, 1, 1, QStringLiteral("A01"));
  typeCell(*f, 6, 1, QStringLiteral("2"));
  QLineEdit* editor = cellEditor(*f, 13, 1);
  ASSERT_NE(editor, nullptr);
  testing::putText(editor, testing::TextWay::Keys, k50Over);
  f->Grid2->SendEnterKey();
  pump();
  // A block pasted on the grid, no editor open: a text over the cell's limit is refused,
  // one that fits goes in.
  f->Grid2->SetActiveCell(14, 1);
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(k50Over);
  QCoreApplication::sendEvent(f->Grid2->view(), &paste);
  ASSERT_EQ(f->Grid2->GetText(14, 1), QString());
  const QString cut = vb::getLeftByte(k50Over, 50);
  QGuiApplication::clipboard()->setText(cut);
  QCoreApplication::sendEvent(f->Grid2->view(), &paste);
  ASSERT_EQ(f->Grid2->GetText(14, 1), cut);

  ui_.answer(ui::vbOK);  // confirm
  ui_.answer(ui::vbNo);  // no print
  f->cmdSave_Click();
  ASSERT_EQ(ui_.shown().back().text, QStringLiteral("单据新增完毕。打印本张单据？"));
  db::Recordset rs = conn().open("SELECT fInvNo, fHtNo, fInvMemo, fInvJbr, fKhAdd FROM tVUD_CkDj01");
  ASSERT_FALSE(rs.EOF_());
  QStringList head;
  for (int i = 0; i < 5; ++i) head << rs[i].toString();
  EXPECT_EQ(head, (QStringList{k20Keeps, k20Keeps, k20Keeps, k20Keeps, k50Keeps}));
  EXPECT_EQ(vb::getByteLen(cut), 49) << "no character cut in half";
  EXPECT_EQ(column("SELECT fInvOther1 FROM tVUD_CkDj02 WHERE fInv1 = 0"), QStringList{k50Keeps});
  EXPECT_EQ(column("SELECT fInvOther2 FROM tVUD_CkDj02 WHERE fInv1 = 0"), QStringList{cut});
  f->hide();
}

TEST_P(BillTextLimits, ScreenshotOfTheLongestTexts) {
  if (pg()) GTEST_SKIP() << "one picture";
  auto f = shownBill();
  f->showCustomer(1);
  for (QLineEdit* box : {f->txtNo, f->txtHtDd2, f->cboZy->lineEdit(), f->cboJbr->lineEdit()})
    testing::putText(box, testing::TextWay::Keys, k20Fits);
  testing::putText(f->cboAdd->lineEdit(), testing::TextWay::Keys, k50Fits);
  typeCell(*f, 1, 1, QStringLiteral("A01"));
  typeCell(*f, 6, 1, QStringLiteral("2"));
  typeCell(*f, 13, 1, k50Fits);
  typeCell(*f, 14, 1, k50Fits);
  for (QLineEdit* box : {f->txtNo, f->txtHtDd2, f->cboZy->lineEdit(), f->cboJbr->lineEdit()}) box->home(false);
  EXPECT_TRUE(testing::grabPng(*f, QCoreApplication::applicationDirPath() + "/screenshots/frmDj02_long_texts.png"));
  f->hide();
}

ZK_ON_BOTH_ENGINES(BillTextLimits);

}  // namespace
}  // namespace zk_Vud_Ocx::test
