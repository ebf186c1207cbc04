// The bill window's head: customer choice and delivery addresses, the customer panel,
// warehouses, currency, the return mark, the product and warehouse windows, lines inserted
// and deleted, column widths, and the previous and next bill.
#include "zk_Vud_Ocx/frmDj02.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "grid/Grid.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/frmCk.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/mdlDjLoad.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QUrl>

namespace zk_Vud_Ocx {

namespace {

// Only mail and web addresses go to the desktop: a card's text must not open a file or a program.
bool openAddress(const QString& address) {
  // Text without a scheme yields an empty string here and is refused, which is why cmdEmail_Click
  // and cmdHttp_Click add their prefix before calling.
  const QString scheme = QUrl(address).scheme().toLower();
  if (scheme != QStringLiteral("mailto") && scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
    return false;
  return shell::openDocument(address);
}

}  // namespace

void frmDj02::txtKhSeek_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode != 13) return;
  guarded(this, "txtKhSeek_KeyDown", [&] {
    // Zero means no match and empties the customer's boxes; a positive result selects a card; a
    // negative one only moves the focus to the list.
    const int found = seekCustomer(*cboKhList, txtKhSeek->text());
    if (found == 0) {
      ui::MsgBox(QStringLiteral("未有符合条件的") + lblKh->text() + QStringLiteral("资料！"), ui::vbInformation,
                 windowTitle());
      cboAdd->setEditText(QString());
      // Phone box 2 is left out because the header marks it as unused.
      for (QLineEdit* box : {txtName2, txtZip2, txtTel[0], txtTel[1], txtTel[3], txtEmail[0], txtHttp[0]}) box->clear();
      return;
    }
    if (found > 0) cboKhList_Click();  // the first card found is chosen
    cboKhList->setFocus();
  });
}

void frmDj02::cboKhList_Click() {
  guarded(this, "cboKhList_Click", [&] {
    // The key is read out of the item's text, so the list must keep the format khItemKey expects.
    // Details and addresses both depend on this one key.
    const int32_t key = khItemKey(cboKhList->currentText());
    showCustomerDetails(key);
    fillKhAddList(*cboAdd, key);
    cmdLoadKh2->setEnabled(true);
  });
}

void frmDj02::fillKhAddList(QComboBox& combo, int32_t key) {
  if (key <= 0) {
    combo.setEditText(QString());
    return;
  }
  const QStringList addresses = khAddresses(key);
  if (addresses.isEmpty()) return;
  // clear() also empties the edit line, so the text is taken first and put back afterwards. Only
  // an empty box receives the first address.
  const QString was = combo.currentText();
  combo.clear();
  combo.addItems(addresses);
  if (!was.isEmpty()) combo.setEditText(was);
  else combo.setCurrentIndex(0);
}

// Mode 1 stores the typed address for the chosen customer, mode 3 deletes it. Blank text or a
// missing customer ends the call silently.
void frmDj02::editKhAdd(uint8_t mode) {
  guarded(this, "editKhAdd", [&] {
    const int32_t key = khItemKey(cboKhList->currentText());
    const QString text = cboAdd->currentText();
    if (text.trimmed().isEmpty() || key <= 0) return;
    // Typing leaves the last chosen index behind: only an item with the box's text counts.
    int index = cboAdd->currentIndex();
    if (index < 0 || cboAdd->itemText(index) != text) index = getListIndex(*cboAdd, text);
    // An address already listed is not stored twice, and one that is not listed cannot be deleted.
    if (mode == 1 && index >= 0) return;
    if (mode == 3 && index < 0) return;
    // Deleting asks first; storing asks only when the list already has an address, so a customer's
    // first one is saved without a question.
    if (mode == 3 || cboAdd->count() >= 1) {
      const QString prompt = khItemName(cboKhList->currentText()) + QStringLiteral("：") +
                             (mode == 1 ? QStringLiteral("保存") : QStringLiteral("删除")) + QStringLiteral("该") +
                             lblKh->text() + lblAdd->text() + QStringLiteral("\r\n\r\n") + text + QStringLiteral(" ？");
      if (ui::MsgBox(prompt, ui::vbQuestion | ui::vbOKCancel, windowTitle()) != ui::vbOK) return;
    }
    // The stored data changes before the list does, so the box shows the change only after the
    // write has returned.
    writeKhAdd(text, key, mode);
    if (mode == 1) {
      cboAdd->addItem(text);
      // The address just stored stays the bill's address.
      cboAdd->setCurrentIndex(cboAdd->count() - 1);
      return;
    }
    // The index is valid here: mode 3 has already returned if the text was not found.
    cboAdd->removeItem(index);
    if (cboAdd->count() > 0) cboAdd->setCurrentIndex(0);
  });
}

// The handler runs after the index is set because it reads the box's current text. A negative
// index clears the choice and runs no handler; a box other than cboCk is handled as cboCk2.
void frmDj02::chooseWarehouse(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  if (index < 0) return;
  if (box == cboCk) cboCk_Click();
  else cboCk2_Click();
}

void frmDj02::cboCk_Click() {
  guarded(this, "cboCk_Click", [&] {
    const QString ck = cboCk->currentText();
    if (Action == 1) {
      // This only warns. The warehouse stays chosen and the new bill can go on.
      if (invType == 0 && db::getTableCount(vudConn(), QStringLiteral("tVUD_CkDj01"),
                                            QStringLiteral("fInvType = 0 AND fCkName = ?"), {ck}) > 0)
        ui::MsgBox(QStringLiteral("注意：每个仓库最好设置一张[期初单]！\r\n\r\n该仓库的[期初单]已有存在，建议您选择原[期初单]的修改。"),
                   ui::vbExclamation, windowTitle());
      // With both settings at 3 the warehouse brings its own customer, taken from fKhID; zero or
      // less leaves the customer alone.
      if (setCkType1 == 3 && setKhType == 3) {
        const int32_t kh = int32_t(vb::Val(getSqlValue(QStringLiteral("SELECT fKhID FROM tVUD_Ck WHERE fCkName = ?"), {ck})));
        if (kh > 0) {
          showCustomer(kh);
          // An empty list after showCustomer means the key led to no card, so the key itself is
          // shown: 57 gives "(57) - Error".
          if (cboKhList->count() == 0) txtKhSeek->setText(QStringLiteral("(%1) - Error").arg(kh));
        }
      }
    }
    // This stands outside the Action test, so prices are refreshed in the other modes too.
    fillLinePrices(0);
  });
}

// The second warehouse can bring in the customer as the first does, but it neither warns about
// opening bills nor refreshes prices.
void frmDj02::cboCk2_Click() {
  if (Action != 1 || setCkType2 != 3 || setKhType != 3) return;
  guarded(this, "cboCk2_Click", [&] {
    const int32_t kh = int32_t(
        vb::Val(getSqlValue(QStringLiteral("SELECT fKhID FROM tVUD_Ck WHERE fCkName = ?"), {cboCk2->currentText()})));
    if (kh > 0) {
      showCustomer(kh);
      if (cboKhList->count() == 0) txtKhSeek->setText(QStringLiteral("(%1) - Error").arg(kh));
    }
  });
}

void frmDj02::cboHb_Click() {
  const double rate =
      vb::Val(getSqlValue(QStringLiteral("SELECT MoneyRate FROM Moneys WHERE MoneyCode = ?"), {cboHb->currentText()}));
  // The rate is shown with four decimals: 6.5 becomes 6.5000.
  txtHbRate->setText(QString::number(rate, 'f', 4));
}

void frmDj02::cboInvType_Click() {
  const int16_t t = int16_t(vb::Val(cboInvType->currentText().left(3)));
  // Choosing the current type again stops here, so its settings are not read a second time.
  if (t == invType) return;
  invType = t;
  guarded(this, "cboInvType_Click", [&] { getInvSet(t); });
}

void frmDj02::chkTh_Click() {
  const bool on = chkTh->isChecked();
  shpTh->setVisible(on);
  lblTh->setVisible(on);
  // Unticking takes the text colour from the palette instead of a fixed black, so the column
  // follows the desktop's colours.
  Grid2->setForeColor(grid::CellRange::cell(6, -1),
                      on ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  for (int r = 1; r <= Grid2->MaxRows(); ++r) {
    const QString t = Grid2->GetText(6, r);
    if (t.isEmpty()) continue;  // an empty line stays empty
    const double q = vb::Val(t);
    Grid2->SetValue(6, r, q < 0 ? q : -q);
  }
}

void frmDj02::cmdLoadKh2_Click() {
  // The right is checked at each click. A refusal greys the button until cboKhList_Click enables
  // it for the next customer chosen.
  if (checkPower(QStringLiteral("mnuCardAdd"), 0) == 0) {
    cmdLoadKh2->setEnabled(false);
    return;
  }
  if (!picKh2->isHidden()) {
    picKh2->hide();
  } else {
    picKh2->show();
    picKh2->raise();
  }
}

void frmDj02::cmdEmail_Click(int index) {
  QString t = txtEmail[size_t(index)]->text();
  if (t.isEmpty()) return;
  // The test ignores case, so an address that already has the prefix does not get a second one.
  // The capital in the added prefix does no harm, since openAddress lowers the scheme before
  // comparing.
  if (t.left(7).toLower() != QStringLiteral("mailto:")) t = QStringLiteral("mailTo:") + t;
  openAddress(t);
}

void frmDj02::cmdHttp_Click(int index) {
  QString t = txtHttp[size_t(index)]->text();
  // A box holding just the bare prefix counts as empty.
  if (t.isEmpty() || t == QStringLiteral("http://")) return;
  // A secure address keeps its own scheme.
  if (t.left(7).toLower() != QStringLiteral("http://") && t.left(8).toLower() != QStringLiteral("https://"))
    t = QStringLiteral("http://") + t;
  openAddress(t);
}

void frmDj02::cmdTel_Click(int index) {
  // Trimming comes first so that a box of spaces counts as empty.
  const QString number = txtTel[size_t(index)]->text().trimmed();
  if (number.isEmpty()) return;
  // Without a dialer on the desktop nothing happens.
  shell::openDocument(QStringLiteral("tel:") + number);
}

void frmDj02::cmdCp_Click() {
  if (checkPower(QStringLiteral("mnuVudSysCp"), 0) == 0) return;
  frmCp f;
  f.CpCode.clear();
  f.CpName.clear();
  // Bill types 1 and 23 open the product window with 0, the others with 1.
  f.CpNoEdit = (invType == 1 || invType == 23) ? 0 : 1;
  ui::showModal(f);
}

void frmDj02::cmdCk_Click() {
  if (checkPower(QStringLiteral("mnuVudSysCk"), 0) == 0) return;
  {
    // The inner block destroys the warehouse window before the boxes are filled again.
    frmCk f;
    ui::showModal(f);
  }
  // Warehouses may have changed in that window, so the lists are read again however it was closed.
  guarded(this, "cmdCk_Click", [&] { fillWarehouseCombos(); });
}

void frmDj02::cmdPrevNext_Click(int index) {
  if (!confirmDropInput()) return;
  guarded(this, "cmdPrevNext_Click", [&] {
    const int32_t id = neighbourBill(invType, JzState, Action, txtNo->text(), index == 1, vud().UserName, vud().ZgName);
    if (id == 0) {
      // No neighbour on this side: its button goes off and the opposite one on. With index 1,
      // button 1 is disabled and button 0 enabled, and the current bill stays.
      cmdPrevNext[size_t(index)]->setEnabled(false);
      cmdPrevNext[size_t(1 - index)]->setEnabled(true);
      return;
    }
    oldInvID = id;
    loadBill(invType, invType, id);
    // Marked as saved only after loading, so that what loadBill put into the boxes does not count
    // as typed input.
    setInputSaved();
    cmdPrevNext[0]->setEnabled(true);
    cmdPrevNext[1]->setEnabled(true);
  });
}

void frmDj02::cmdAddRow_Click() {
  // Mode 1 inserts a line and mode 2, used below, deletes one. The focus then returns to the grid
  // so typing can go on.
  editGridRow(*Grid2, 1);
  Grid2->setFocus();
}

void frmDj02::cmdDelRow_Click() {
  editGridRow(*Grid2, 2);
  Grid2->setFocus();
}

// Other users get no message. The test for an empty name keeps two blank names from passing as a
// match.
void frmDj02::cmdGridSave_Click() {
  // The widths are every user's: only the owner stores them.
  if (vud().UserName.isEmpty() || vud().UserName != vud().ZgName) return;
  guarded(this, "cmdGridSave_Click", [&] { saveGridWidth(*Grid2); });
}

}  // namespace zk_Vud_Ocx
