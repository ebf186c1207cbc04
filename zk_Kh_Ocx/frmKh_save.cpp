// The card window's modes with their rights check, and saving: new keys, adding, changing,
// the cancel command and the offer to store a changed card.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "shared/CardKeys.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <stdexcept>

namespace zk_Kh_Ocx {

namespace {

QString modeCaption(int index) {
  static const int ids[] = {14, 13, 15, 16};
  return getResText(ids[std::clamp(index, 0, 3)]);
}

}  // namespace

qint64 nextCardKey(db::Connection& conn) { return shared::takeCardKeys(conn); }

qint64 storeNewCard(db::Connection& conn, db::Recordset& rs, const std::function<void()>& fill, QString* error) {
  struct FillError {
    QString text;
  };
  qint64 key = 0;
  for (int attempt = 0;; ++attempt) {
    try {
      db::Transaction tx = conn.begin();
      lockCardNumbers(conn);
      qint64 next = 0;
      try {
        next = nextCardKey(conn);
      } catch (const db::Error&) {
      }
      key = std::max(key + 1, next);
      rs.AddNew();
      rs.setValue(QStringLiteral("fID"), vb::Variant(int64_t(key)));
      try {
        fill();
      } catch (const std::exception& e) {
        throw FillError{db::userText(e)};
      }
      rs.Update();
      tx.commit();
      return key;
    } catch (const FillError& e) {
      if (rs.editing()) rs.CancelUpdate();
      if (error) *error = e.text;
      return 0;
    } catch (const db::Error& e) {
      if (rs.editing()) rs.CancelUpdate();
      // Only a key taken meanwhile is answered with the next key; a lost server or any other
      // failure is reported at once.
      if (attempt >= 4 || e.kind() != db::ErrorKind::Refused) {
        if (error) *error = e.message();
        return 0;
      }
    }
  }
}

void frmKh::cmdAction_Click(int index) {
  if (modeAllowed(index)) applyMode(index);
}

bool frmKh::modeAllowed(int index) {
  const QString power = kh().myPower;
  const int pos = rightsBase + index;
  const QChar c = pos >= 1 && pos <= power.size() ? power.at(pos - 1) : QChar(u'0');
  if (c.isDigit() && c != u'0') return true;
  ui::MsgBox(getResText(146) + modeCaption(index) + " !", ui::vbExclamation);
  return false;
}

void frmKh::applyMode(int index) {
  modeShown_ = true;
  for (int i = 1; i < 4; ++i) SSTab1->setTabVisible(i, index == 0);
  if (CardState == 1 && index != 1 && listPos_ > 1 && rs_) {
    ui::WaitCursor wait;
    openCardList();
  }
  CardState = int16_t(index);
  SSTab1->setCurrentIndex(0);
  SSTab2->setCurrentIndex(0);
  if (index == 1 || index == 2) {
    lockCardInfo(false);
    if (index == 1) {
      listPos_ = 0;
      clearCardInfo();
      Grid1->setEnabled(false);
    } else {
      const QModelIndex cur = Grid1->currentIndex();
      if (cur.isValid()) setListPosition(cur.row() + 1);
      showCardInfo();
    }
    txtName2->setFocus();
  } else {
    lockCardInfo(true);
    if (listPos_ == 0 && selectQty > 0) setListPosition(std::max(1, Grid1->currentIndex().row() + 1));
    if (listPos_ != 0 && selectQty != 0) showCardInfo();
    else clearCardInfo();
  }
  setPanel(6, getResText(69) + ": [" + modeCaption(index) + "]");
  setCancelButton(index == 0 ? cmdQuit : cmdCancel);
  if (index != 0) chkList->setChecked(false);
  cmdSave->setVisible(index != 0);
  cmdSave->setText(index == 3 ? cmdAction[3]->text() : getResText(176) + "(&S)");
  cmdCancel->setVisible(index != 0);
  Grid1->setEnabled(index != 1);
  cmdSelAdd->setEnabled(index != 1);
  cmdSelDel->setEnabled(index != 1);
  cboIndex->setEnabled(index != 1);
  chkKhPlan->setVisible(index == 1);
  cmdData->setEnabled(index == 0 && !recycleView);
  cmdSet->setEnabled(index == 0 && !recycleView);
  SSTab1->setTabVisible(3, index == 0);  // documents: query mode only
  for (int i = 1; i < 4; ++i) cmdAction[i]->setVisible(index == 0);
  cmdQuit->setEnabled(index == 0);
  layoutForm();
  if (index == 3) cmdSave->setFocus();
}

void frmKh::cmdCancel_Click() {
  if ((CardState == 1 || (CardState == 2 && selectQty > 0)) && !saving && cardChanged) {
    offerCardSave();
    if (storeFailed) return;  // stays in its mode with what was typed; the next cancel asks again
  }
  cmdAction_Click(0);
  if (CardState == 0 && needRefresh) {
    refreshCardList();
    needRefresh = false;
  }
  showCardBoxes();
}

void frmKh::cmdSave_Click() {
  // A date still being typed is taken, or refused with the date message, before anything is stored.
  if ((CardState == 1 || CardState == 2) && !(dtpDate1->commit() && dtpDate2->commit())) return;
  if ((CardState == 1 || CardState == 2) && cboBoxID2->currentText().isEmpty()) {
    msg(getResText(92) + getResText(48) + "!", ui::vbExclamation);
    cboBoxID2->setFocus();
    return;
  }
  if (CardState == 1) saveNewCard();
  else if (CardState == 2) saveCardChange();
  else if (CardState == 3) deleteCard();
  needRefresh = true;
}

void frmKh::saveNewCard() {
  if (txtName2->text().trimmed().isEmpty() && txtComp2->text().trimmed().isEmpty()) {
    msg(getResText(130), ui::vbExclamation);
    txtName2->setFocus();
    return;
  }
  addNewCard();
}

void frmKh::reportStoreError(const QString& what) {
  msg(getResText(186) + what, ui::vbExclamation);
  saving = false;
  storeFailed = true;
}

bool frmKh::addNewCard() {
  if (ui::MsgBox("[" + txtName2->text() + "]: " + getResText(133), ui::vbYesNo | ui::vbQuestion, windowTitle()) != ui::vbYes)
    return false;
  if (!rs_) {
    // No list (its condition was refused): a list of no card takes the new one.
    try {
      rs_ = std::make_unique<db::Recordset>(khConn().open("select * from " + currentTable() + " Where 1=0"));
      model_->setRecordset(rs_.get());
    } catch (const db::Error& e) {
      reportStoreError(e.message());
      return false;
    }
  }
  saving = true;
  chkList->setChecked(false);
  QString error;
  const qint64 key = storeNewCard(
      khConn(), *rs_,
      [this] {
        // Another station may have stored the proposed code meanwhile: the save takes the next free one.
        if (!proposedCode_.isEmpty() && cboCode2->currentText() == proposedCode_) {
          proposedCode_ = claimCustomerCode(khConn(), proposedCode_);
          cboCode2->setEditText(proposedCode_);
        }
        putCardInfo();
      },
      &error);
  if (key == 0) {
    reportStoreError(error);
    return false;
  }
  if (chkKhPlan->isChecked())
    addVisitPlan(khConn(), {key, txtComp2->text(), txtDetail2->toPlainText(), kh().UserName, txtName2->text()});
  showPhotoFile(QString());  // the folder viewer moves on with each new card
  model_->rowAppended();
  saving = false;
  addCardQty(1);
  const QString prov = cboProv2->currentText(), city = cboCity2->currentText();
  clearCardInfo();
  cboProv2->setEditText(prov);
  cboCity2->setEditText(city);
  cardChanged = false;
  txtName2->setFocus();
  return true;
}

void frmKh::saveCardChange() {
  if (selectQty == 0) return;
  if (!cardChanged) {
    msg(getResText(132), ui::vbInformation);
    return;
  }
  if (!rs_ || rs_->EOF_() || rs_->BOF()) return;
  if (ui::MsgBox("[" + txtName2->property("Tag").toString() + "] ：" + getResText(134), ui::vbYesNo | ui::vbQuestion,
                 windowTitle()) != ui::vbYes)
    return;
  saving = true;
  try {
    putCardInfo();
    rs_->Update();
  } catch (const db::Error& e) {
    rs_->CancelUpdate();
    reportStoreError(e.message());
    return;
  } catch (const std::exception& e) {
    rs_->CancelUpdate();
    reportStoreError(db::userText(e));
    return;
  }
  model_->rowChanged(listPos_ - 1);
  saving = false;
  cardChanged = false;
  txtName2->setFocus();
}

bool frmKh::offerCardSave() {
  bool stored = false;
  storeFailed = false;
  // The card is being left: a typed text that is no date has been refused with the date message
  // and the box keeps its date, so that the card's other edits are still offered for storing.
  if (CardState == 1 || CardState == 2)
    for (ui::DateBox* box : {dtpDate1, dtpDate2})
      if (!box->commit()) box->revert();
  if (CardState == 1) {
    if (!txtName2->text().trimmed().isEmpty() || !txtComp2->text().trimmed().isEmpty()) stored = addNewCard();
  } else if (CardState == 2) {
    if (rs_ && !rs_->EOF_() && !rs_->BOF() &&
        ui::MsgBox("[" + txtName2->property("Tag").toString() + "] ：" + getResText(131), ui::vbYesNo | ui::vbQuestion,
                   windowTitle()) == ui::vbYes) {
      try {
        putCardInfo();
        rs_->Update();
        model_->rowChanged(listPos_ - 1);
        stored = true;
      } catch (const std::exception& e) {
        if (rs_->editing()) rs_->CancelUpdate();
        reportStoreError(db::userText(e));
      }
    }
  } else {
    return false;
  }
  needRefresh = true;
  if (storeFailed) return false;  // the card keeps its changes, and the flag that offers them again
  cardChanged = false;
  needRefresh = true;
  return stored;
}

}  // namespace zk_Kh_Ocx
