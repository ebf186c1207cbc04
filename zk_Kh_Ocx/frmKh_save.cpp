// The card window's modes with their rights check, and saving: new keys, adding, changing,
// the cancel command and the offer to store a changed card.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Values.h"
#include "shared/CardKeys.h"
#include "shared/ChangedMeanwhile.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <stdexcept>

namespace zk_Kh_Ocx {

namespace {

// Null and an empty text read alike, as the boxes show both empty.
bool sameCardValue(const vb::Variant& a, const vb::Variant& b) {
  const bool blankA = a.isNull() || a.isEmpty() || (a.type() == vb::VarType::String && a.toString().isEmpty());
  const bool blankB = b.isNull() || b.isEmpty() || (b.type() == vb::VarType::String && b.toString().isEmpty());
  if (blankA || blankB) return blankA == blankB;
  return db::values::compare(a, b) == 0;
}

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
  storeFailed = false;
  storeCardChange();
  if (listStale_) reloadCardList(currentCardKey());
  if (!storeFailed) txtName2->setFocus();
}

std::vector<frmKh::CardEdit> frmKh::cardEdits() {
  db::Recordset& r = *rs_;
  std::vector<vb::Variant> read;
  for (int i = 0; i < r.fieldCount(); ++i) read.push_back(r[i]);
  try {
    putCardInfo();
  } catch (...) {
    if (r.editing()) r.CancelUpdate();
    throw;
  }
  std::vector<CardEdit> edits;
  for (int i = 0; i < r.fieldCount(); ++i)
    if (!sameCardValue(r[i], read[size_t(i)])) edits.push_back({r.field(i).name, read[size_t(i)], r[i]});
  r.CancelUpdate();
  return edits;
}

QString frmKh::cardCaption(const QString& column) const {
  auto clean = [](QString t) { return t.remove(u' ').remove(u'*'); };
  for (QLabel* const* labels : {static_cast<QLabel* const*>(lblCard2), static_cast<QLabel* const*>(lblProv)}) {
    const int n = labels == lblCard2 ? 37 : 2;
    for (int i = 0; i < n; ++i)
      if (labels[i]->property("Tag").toString().compare(column, Qt::CaseInsensitive) == 0) return clean(labels[i]->text());
  }
  if (QCheckBox* c = seekCheck(column)) return clean(c->text());
  return clean(SSTab2->tabText(2));  // the notes, the one field without a label
}

QString frmKh::cardValueText(const QString& column, const vb::Variant& v) const {
  if (v.isNull() || v.isEmpty()) return {};
  if (column.compare(QLatin1String("BoxID"), Qt::CaseInsensitive) == 0) {
    for (int i = 0; i < cboBoxID2->count(); ++i)
      if (qint64(vb::Val(cboBoxID2->itemText(i).left(3))) == qint64(v.toDouble())) return cboBoxID2->itemText(i);
  } else if (column.compare(QLatin1String("fType0"), Qt::CaseInsensitive) == 0) {
    const int i = int(v.toDouble());
    if (i >= 0 && i < cboType0->count()) return cboType0->itemText(i);
  } else if (column.compare(QLatin1String("fMoneyA"), Qt::CaseInsensitive) == 0) {
    return vb::Format(v.toDouble(), QStringLiteral("0.00"));
  }
  return CardListModel::cellText(v);
}

bool frmKh::storeCardChange() {
  saving = true;
  std::vector<CardEdit> edits;
  try {
    edits = cardEdits();
  } catch (const std::exception& e) {
    reportStoreError(db::userText(e));
    return false;
  }
  for (int attempt = 0;; ++attempt) {
    try {
      for (const CardEdit& e : edits) rs_->setValue(e.column, e.mine);
      rs_->Update();
      break;
    } catch (const std::exception& e) {
      if (rs_->editing()) rs_->CancelUpdate();
      const auto* dbe = dynamic_cast<const db::Error*>(&e);
      // Past a few rounds the row keeps changing under us: told as the conflict it is.
      if (!dbe || dbe->kind() != db::ErrorKind::Conflict || attempt >= 4) {
        reportStoreError(db::userText(e));
        return false;
      }
    }
    // Another station stored this card since it was read: what it holds now decides.
    bool stored = false;
    try {
      stored = rs_->Resync();
    } catch (const std::exception& e) {
      reportStoreError(db::userText(e));
      return false;
    }
    if (!stored) return storeGoneCard();
    model_->rowChanged(listPos_ - 1);
    std::vector<shared::ChangedValue> changed;
    for (CardEdit& e : edits) {
      const vb::Variant theirs = (*rs_)[e.column];
      if (!sameCardValue(theirs, e.read) && !sameCardValue(theirs, e.mine))
        changed.push_back({cardCaption(e.column), cardValueText(e.column, theirs), cardValueText(e.column, e.mine)});
      e.read = theirs;  // seen now: a later change of it is asked about again
    }
    if (changed.empty()) continue;  // only other fields were changed: ours go on top
    if (ui::MsgBox(shared::changedMeanwhileText(QStringLiteral("卡片"), changed, QStringLiteral("重新读取此卡片")),
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, windowTitle()) != ui::vbYes) {
      saving = false;
      showCardInfo();  // the card as stored now; what was typed is dropped
      cardChanged = false;
      return false;
    }
  }
  model_->rowChanged(listPos_ - 1);
  saving = false;
  // The row holds what is stored, other stations' changes included: the fields show it, so
  // that a further save compares with what is stored.
  showCardInfo();
  cardChanged = false;
  return true;
}

bool frmKh::storeGoneCard() {
  saving = false;
  if (ui::MsgBox(QStringLiteral("你打开此卡片之后，其他站点已删除了此卡片。\n\n把你的输入存为新卡片吗？选“否”关闭此卡片。"),
                 ui::vbYesNo | ui::vbExclamation, windowTitle()) != ui::vbYes) {
    listStale_ = true;
    cardChanged = false;
    return false;
  }
  saving = true;
  QString error;
  const qint64 key = storeNewCard(
      khConn(), *rs_,
      [this] {
        putCardInfo();
        rs_->setValue("toprint", vb::Variant(int64_t(1)));
        for (const char* doc : {"DocFile1", "DocFile2", "DocFile3"}) rs_->setValue(QString::fromLatin1(doc), QString());
      },
      &error);
  if (key == 0) {
    // The list keeps the card that is gone, with what was typed: the next save asks again.
    reportStoreError(error);
    return false;
  }
  model_->rowAppended();
  saving = false;
  cboCode2->setProperty("Tag", QString::number(key));  // the card shown is the new one
  listStale_ = true;
  cardChanged = false;
  return true;
}

void frmKh::reloadCardList(qint64 key) {
  listStale_ = false;
  refreshCardList();
  if (!rs_ || key == 0) return;
  for (long p = 1; p <= rs_->RecordCount(); ++p) {
    rs_->setAbsolutePosition(p);
    if ((*rs_)[QStringLiteral("fID")].toLong() != key) continue;
    setListPosition(int(p));
    Grid1->selectRow(int(p) - 1);
    showCardInfo();
    return;
  }
  setListPosition(listPos_);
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
                   windowTitle()) == ui::vbYes)
      stored = storeCardChange();
    // A card found gone leaves the list once the command that left it is done.
    if (listStale_)
      QTimer::singleShot(0, this, [this] {
        if (listStale_) reloadCardList(currentCardKey());
      });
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
