// The entry panel of the current-accounts window, its save, and printing.
#include "com/Registry.h"
#include "shared/ChangedMeanwhile.h"
#include "db/Probes.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Zj_Ocx/frmZj.h"
#include "zk_Zj_Ocx/mdlVoucher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <cstdio>

namespace zk_Zj_Ocx {

namespace {

QString money(double v) { return vb::Format(v, QStringLiteral("0.00")); }

double numberIn(const QLineEdit* e) {
  double v = 0;
  return vb::parseNumber(e->text().trimmed(), v) ? v : 0;
}

}  // namespace

void frmZj::cmdAction_Click(int index) {
  if (index > 0 && !cmdAction[size_t(index)]->isEnabled()) return;
  // Another action fills the panel anew: an entry typed there is asked about first.
  const qint64 active = Grid2->ActiveRow() > 0 ? Grid2->GetText(17, Grid2->ActiveRow()).toLongLong() : 0;
  if (!confirmDropParts(kPanelInput)) return;
  // Saved, and the list read again: the action is on the entry it was started on.
  if (const int r = entryRowOf(active); r > 0 && r != Grid2->ActiveRow()) Grid2->SetActiveCell(1, r);
  if (index != 1 && Grid2->ActiveRow() > 0) showEntry(Grid2->ActiveRow());
  mode_ = index;
  lblAcntTitle->setText(index == 0 ? ctx_.text(7) + ctx_.text(23) : cmdAction[size_t(index)]->text().left(4));
  cmdAcntCancel->show();
  if (index == 1) clearEntry();
  cmdAcntSave->setEnabled(index >= 1 && index <= 4);
  lockEntryFields(index);
  if (!picAcnt->isVisible()) {
    picAcnt->show();
    picAcnt->raise();
    txtAcnt2[1]->setFocus();
    // Esc closes the panel; its cancel asks about a typed entry itself.
    setCancelButton(cmdAcntCancel, false);
  }
  if (index == 0) cmdAcntCancel->setFocus();
  else if (index == 3 || index == 4) cmdAcntSave->setFocus();
  else if (dtpAcntDate->isEnabled()) dtpAcntDate->setFocus();
}

void frmZj::cmdAcntCancel_Click() {
  if (!confirmDropParts(kPanelInput)) return;
  mode_ = 0;
  picAcnt->hide();
  setCancelButton(cmdExit);
}

void frmZj::showEntry(int row) {
  if (row < 1 || row > Grid2->MaxRows()) return;
  if (Grid2->GetText(1, row).isEmpty()) {
    clearEntry();
    return;
  }
  const int kind = int(vb::Val(Grid2->GetText(14, row)));
  optType2[size_t(kind == 2 ? 2 : 1)]->setChecked(true);
  optType2_Click();
  dtpAcntDate->setDate(QDate::fromString(Grid2->GetText(1, row).left(10), QStringLiteral("yyyy-MM-dd")));
  txtAcnt2[1]->setText(Grid2->GetText(2, row));
  txtAcnt2[2]->setText(Grid2->GetText(3, row));
  entryKey_ = Grid2->GetText(17, row).toLongLong();
  // The stored amounts, whatever sign the list shows them with: the row as stored, or, when
  // it cannot be read, the list's amounts with its signs undone.
  const double sign = (vb::Val(Grid2->GetText(14, row)) == 1 ? 1 : -1) * (SSTab2->currentIndex() == 2 ? -1 : 1);
  double dueAmount = vb::Val(Grid2->GetText(4, row)), received = vb::Val(Grid2->GetText(5, row)) * sign;
  if (state_ == kCustomers) dueAmount *= sign;
  // The list shows one currency, or every one when the set has none to choose.
  shownMoneyCode_ = cboHb2->currentText();
  try {
    db::Recordset rs = ctx_.db().open(
        QStringLiteral("Select fMoneyA,fMoneyB,fMoneyCode From tAccountDetail Where fID=?"), {entryKey_});
    if (!rs.EOF_()) {
      dueAmount = rs[0].isNull() ? 0 : rs[0].toDouble();
      received = rs[1].isNull() ? 0 : rs[1].toDouble();
      shownMoneyCode_ = rs[2].isNull() ? QString() : rs[2].toString();
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: entry: %s\n", e.what());
  }
  txtAcnt2[3]->setText(money(dueAmount));
  txtAcnt2[4]->setText(money(received));
  txtAcnt2[6]->setText(Grid2->GetText(7, row));
  txtAcnt2[7]->setText(Grid2->GetText(8, row));
  txtAcnt2[8]->setText(Grid2->GetText(9, row));
  txtAcnt2[9]->setText(Grid2->GetText(10, row));
  cboDoneMan->setEditText(Grid2->GetText(11, row));
  showChecker(Grid2->GetText(12, row));
  cboHb->setCurrentIndex(cboHb->findText(shownMoneyCode_));
  txtHbRate->setText(vb::Format(vb::Val(Grid2->GetText(13, row)), QStringLiteral("0.0000")));
  chkAcntInit->setChecked(vb::Val(Grid2->GetText(15, row)) == 1);
  if (state_ == kFunds) {
    lblAcnt2[3]->setVisible(chkAcntInit->isChecked());
    txtAcnt2[3]->setVisible(chkAcntInit->isChecked());
  }
  panelHolder_ = Grid2->GetText(16, row).toLongLong();
  fundKey_ = state_ == kCustomers ? Grid2->GetText(18, row).toLongLong() : 0;
  chkAcntName->setChecked(fundKey_ > 0);
  cboAcntName->setEnabled(fundKey_ > 0);
  selectFundItem(fundKey_);
  shownHolderName_ = txtAcnt2[2]->text();
  shownAcntNo_ = txtAcnt2[1]->text();
  entryRowRights(shownChecker_);
  if (mode_ == 4) lblAcntTitle->setText(cmdAction[4]->text().left(4));
  lockEntryFields(mode_);
  shownTexts_ = entryTexts(panelValues());
  partSaved(kPanelInput);
}

void frmZj::entryRowRights(const QString& checker) {
  const bool audited = !checker.isEmpty();
  cmdAction[2]->setEnabled(rights_.modify && !audited);
  cmdAction[3]->setEnabled(rights_.remove && !audited);
  cmdAction[4]->setEnabled(rights_.audit && (!audited || checker == ctx_.login.UserName));
  cmdAction[4]->setText(ctx_.text(7) + ctx_.text(audited && cmdAction[4]->isEnabled() ? 64 : 63) +
                        QStringLiteral("(&K)"));
}

void frmZj::clearEntry() {
  dtpAcntDate->setDate(QDate::currentDate());
  txtAcnt2[1]->clear();
  txtAcnt2[3]->setText(QStringLiteral("0.00"));
  txtAcnt2[4]->setText(QStringLiteral("0.00"));
  if (cboHb->count() > 0) {
    cboHb->setCurrentIndex(0);
    cboHb_Click();
  }
  for (int i : {6, 7, 8}) txtAcnt2[size_t(i)]->clear();
  cboDoneMan->setEditText(QString());
  txtAcnt2[9]->setText(ctx_.login.UserName);
  showChecker(QString());
  chkAcntInit->setChecked(false);
  if (state_ == kFunds) {
    lblAcnt2[3]->hide();
    txtAcnt2[3]->hide();
  }
  if (khKey_ > 0) {
    panelHolder_ = khKey_;
    txtAcnt2[2]->setText(lblKhName->text());
  }
  entryKey_ = 0;
  proposedNo_.clear();
  shownMoneyCode_.clear();
  voucherPending_ = false;
  chkAcntName->setChecked(false);
  chkAcntName_Click();
  // The captions follow the kind the new entry starts with, even when no entry was shown yet.
  optType2_Click();
  shownTexts_.clear();
  partSaved(kPanelInput);
}

void frmZj::lockEntryFields(int mode) {
  const bool locked = mode == 0 || mode == 3 || mode == 4 || (mode == 2 && !cmdAction[2]->isEnabled());
  for (int i = 1; i <= 8; ++i)
    if (i != 2 && i != 5) txtAcnt2[size_t(i)]->setReadOnly(locked);
  cboDoneMan->setEnabled(!locked);
  optType2[1]->setEnabled(!locked);
  optType2[2]->setEnabled(!locked);
  dtpAcntDate->setEnabled(!locked);
  txtHbRate->setReadOnly(locked);
  chkAcntName->setEnabled(mode == 1 || mode == 2 || (mode == 4 && shownChecker_.isEmpty()));
  cboAcntName->setEnabled(chkAcntName->isEnabled() && chkAcntName->isChecked());
}

QString frmZj::linkCaption() const { return chkAcntName->text(); }

void frmZj::optType2_Click() {
  const int a = optType2[2]->isChecked() ? 1 : 0;
  if (state_ == kFunds) {
    lblAcnt2[4]->setText(optType2[size_t(a + 1)]->text() + ctx_.text(8));
    return;
  }
  lblAcnt2[4]->setText(ctx_.text(12 + a) + ctx_.text(8));
  lblAcnt2[3]->setText(ctx_.text(10 + a) + ctx_.text(8));
  chkAcntName->setText(ctx_.text(6) + ctx_.text(46 + a));
  chkAcntInit->hide();
}

void frmZj::chkAcntInit_Click() {
  if (state_ != kFunds) return;
  if (chkAcntInit->isChecked()) {
    if (optType2[2]->isChecked()) {
      optType2[1]->setChecked(true);
      optType2_Click();
    }
    lblAcnt2[3]->show();
    txtAcnt2[3]->show();
    txtAcnt2[3]->setFocus();
  } else {
    txtAcnt2[3]->setText(QStringLiteral("0.00"));
    lblAcnt2[3]->hide();
    txtAcnt2[3]->hide();
  }
}

void frmZj::chkAcntName_Click() {
  if (chkAcntName->isChecked()) {
    cboAcntName->setEnabled(true);
    if (cboAcntName->count() > 0) selectFundItem(fundKey_);
    if (cboAcntName->isVisible()) cboAcntName->setFocus();
  } else {
    cboAcntName->setEnabled(false);
    fundKey_ = 0;
    cboAcntName->setCurrentIndex(-1);
  }
}

void frmZj::selectFundItem(qint64 key) {
  cboAcntName->setCurrentIndex(key > 0 ? cboAcntName->findData(key) : -1);
}

void frmZj::cboHb_Click() {
  QString rate;
  try {
    rate = db::getSqlValue(ctx_.db(), QStringLiteral("Select MoneyRate from Moneys where MoneyCode=?"),
                           {cboHb->currentText()});
  } catch (const db::Error& e) {
    // Not read (the server out of reach): the rate shown stays, never a rate of 0.
    std::fprintf(stderr, "zk_Zj_Ocx: rate: %s\n", e.what());
    return;
  }
  txtHbRate->setText(vb::Format(vb::Val(rate), QStringLiteral("0.0000")));
}

void frmZj::dtpAcntDate_LostFocus() {
  if (mode_ != 1 || !ctx_.conn->isOpen()) return;
  try {
    proposedNo_ = getVoucherNo(ctx_.db(), dtpAcntDate->date(), voucherPattern_, 51);
  } catch (const db::Error& e) {
    // Not proposed (the server out of reach): the box keeps what it held and the save
    // takes the number for the date.
    std::fprintf(stderr, "zk_Zj_Ocx: voucher: %s\n", e.what());
    voucherPending_ = true;
    return;
  }
  voucherPending_ = false;
  txtAcnt2[1]->setText(proposedNo_);
}

void frmZj::showChecker(const QString& name) {
  shownChecker_ = name;
  lblSHR->setText(name);
  lblSHR->adjustSize();
  const QRect r = ui::rectTw(lblSHR);
  ui::place(shpSHR, r.left() - 50, r.top() - 30, r.width() + 100, r.height() + 60);
  lblSHR->setVisible(!name.isEmpty());
  shpSHR->setVisible(!name.isEmpty());
  lblSHR->raise();
}

EntryValues frmZj::panelValues() const {
  EntryValues v;
  v.date = dtpAcntDate->date();
  v.holder = panelHolder_;
  v.state = state_;
  v.kind = optType2[1]->isChecked() ? 1 : 2;
  v.acntNo = limitTextLength(txtAcnt2[1]->text().trimmed(), 20);
  // A customer entry keeps the flag it was stored with; a new one has none.
  v.init = chkAcntInit->isChecked() ? 1 : 0;
  v.moneyA = numberIn(txtAcnt2[3]);
  v.moneyB = numberIn(txtAcnt2[4]);
  v.brief = limitTextLength(txtAcnt2[6]->text(), 50);
  v.invID = limitTextLength(txtAcnt2[7]->text().trimmed(), 20);
  v.orderID = limitTextLength(txtAcnt2[8]->text().trimmed(), 20);
  v.user = txtAcnt2[9]->text();
  v.doneman = limitTextLength(cboDoneMan->currentText().trimmed(), 20);
  v.checker = shownChecker_;
  v.fundKey = state_ == kCustomers && chkAcntName->isChecked() ? fundKey_ : 0;
  v.moneyCode = cboHb->currentIndex() >= 0 ? cboHb->currentText() : shownMoneyCode_;
  v.rate = numberIn(txtHbRate);
  return v;
}

void frmZj::cmdAcntSave_Click() { saveEntry(); }

QString frmZj::entryCaption(const QString& column) const {
  const auto boxCaption = [this](int i) { return lblAcnt2[size_t(i)]->text(); };
  static const std::pair<const char*, int> boxes[] = {{"fDate", 0},  {"fAcntNo", 1}, {"fCompID", 2},  {"fMoneyA", 3},
                                                      {"fMoneyB", 4}, {"fBrief", 6},  {"fInvID", 7},   {"fOrderID", 8},
                                                      {"fDoneman", 10}};
  for (const auto& [name, i] : boxes)
    if (column == QLatin1String(name)) return boxCaption(i);
  if (column == u"fType2") return optType2[1]->text() + u'/' + optType2[2]->text();
  if (column == u"fInit") return chkAcntInit->text();
  if (column == u"fID2") return chkAcntName->text();
  if (column == u"fMoneyRate") return QStringLiteral("汇率");
  return QStringLiteral("货币");
}

QString frmZj::entryValueText(const QString& column, const QString& text) const {
  if (column == u"fType2") return optType2[text == u"2" ? 2 : 1]->text();
  if (column == u"fInit") return text == u"1" ? QStringLiteral("是") : QStringLiteral("否");
  if (column == u"fID2") {
    if (text == u"0") return {};
    const int i = cboAcntName->findData(text.toLongLong());
    return i >= 0 ? cboAcntName->itemText(i) : text;
  }
  if (column == u"fCompID") {
    try {
      const QString name = db::getSqlValue(ctx_.db(), QStringLiteral("Select compname From ") + holderTable(state_) +
                                                          QStringLiteral(" Where fID=?"),
                                           {text.toLongLong()});
      if (!name.isEmpty()) return name;
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Zj_Ocx: holder name: %s\n", e.what());
    }
  }
  return text;
}

int frmZj::entryRowOf(qint64 key) const {
  if (key <= 0) return 0;
  for (int r = 1; r <= Grid2->MaxRows(); ++r)
    if (Grid2->GetText(17, r).toLongLong() == key) return r;
  return 0;
}

void frmZj::rereadEntry() {
  const qint64 key = entryKey_;
  partSaved(kPanelInput);
  loadEntries(getEntryFilter());
  if (const int r = entryRowOf(key); r > 0) {
    Grid2->SetActiveCell(1, r);
    showEntry(r);
  }
}

bool frmZj::saveEntry() {
  const int mode = mode_;
  if (mode < 1 || mode > 4) return false;
  db::Connection& conn = ctx_.db();
  const QString voucherCaption = lblAcnt2[1]->text();
  try {
    if (mode == 1 && voucherPending_) {
      // The number the date could not be given when it was left: taken now, for that date.
      const QString typed = txtAcnt2[1]->text().trimmed();
      if (typed.isEmpty() || typed == proposedNo_) {
        proposedNo_ = getVoucherNo(conn, dtpAcntDate->date(), voucherPattern_, 51);
        txtAcnt2[1]->setText(proposedNo_);
      }
      voucherPending_ = false;
    }
    if (mode >= 2) {
      if (entryKey_ == 0) {
        zjMsgBox(QStringLiteral("请选择[帐目] !"), ui::vbExclamation);
        return false;
      }
      if (!entryExists(conn, entryKey_, state_)) throw EntryGone();
    }
    EntryValues v = panelValues();
    if (mode == 1 || mode == 2) {
      if (v.acntNo.isEmpty()) {
        zjMsgBox(QStringLiteral("请输入 [") + voucherCaption + QStringLiteral("] !"), ui::vbExclamation);
        txtAcnt2[1]->setFocus();
        return false;
      }
      if (v.holder == 0) {
        zjMsgBox(QStringLiteral("请选择 [") + lblAcnt2[2]->text() + QStringLiteral("] !"), ui::vbExclamation);
        return false;
      }
      if (v.moneyA == 0 && v.moneyB == 0) {
        const QString due = txtAcnt2[3]->isVisible() ? lblAcnt2[3]->text() + QStringLiteral("/") : QString();
        zjMsgBox(QStringLiteral("请输入 [") + due + lblAcnt2[4]->text() + QStringLiteral("] !"), ui::vbExclamation);
        txtAcnt2[4]->setFocus();
        return false;
      }
      if (!boxesTakeTheirText({{txtAcnt2[1], lblAcnt2[1]->text()},
                               {txtAcnt2[3], lblAcnt2[3]->text()},
                               {txtAcnt2[4], lblAcnt2[4]->text()},
                               {txtHbRate, QStringLiteral("货币")},
                               {txtAcnt2[8], lblAcnt2[8]->text()},
                               {txtAcnt2[7], lblAcnt2[7]->text()},
                               {txtAcnt2[6], lblAcnt2[6]->text()}}))
        return false;
      if (!checkNoQuote(v.doneman, ctx_.login.Language)) return false;
    }
    QString summary;
    bool linked = false;
    switch (mode) {
      case 1: {
        // A new entry is never audited, even when copied from an audited row.
        v.checker.clear();
        // A number the panel proposed is taken again inside the saving transaction.
        const bool automatic = !proposedNo_.isEmpty() && v.acntNo == proposedNo_;
        entryKey_ = insertEntry(conn, v, automatic ? voucherPattern_ : QString());
        summary = txtAcnt2[2]->text() + QStringLiteral(":") + voucherCaption + QStringLiteral("[") + v.acntNo +
                  QStringLiteral("]");
        break;
      }
      case 2:
        // Only what this station changed is written; a value that another station changed
        // too is asked about, field by field.
        for (;;) {
          const std::vector<EntryChange> both = updateEntry(conn, entryKey_, shownTexts_, v);
          if (both.empty()) break;
          const EntryTexts mine = entryTexts(v);
          std::vector<shared::ChangedValue> changed;
          for (const EntryChange& c : both)
            changed.push_back({entryCaption(c.column), entryValueText(c.column, c.stored),
                               entryValueText(c.column, mine.at(c.column))});
          if (zjMsgBox(shared::changedMeanwhileText(ctx_.text(7), changed, QStringLiteral("重新读取此帐目")),
                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) != ui::vbYes) {
            rereadEntry();  // the entry as stored now; what was typed is dropped
            return false;
          }
          for (const EntryChange& c : both) shownTexts_[c.column] = c.stored;  // seen now
        }
        summary = shownHolderName_ + QStringLiteral(":") + voucherCaption + QStringLiteral("[") + shownAcntNo_ +
                  QStringLiteral("]");
        break;
      case 3:
        if (!deleteEntryAllowed(conn, state_, v.invID, v.moneyA)) {
          zjMsgBox(QStringLiteral("该相关单号（") + v.invID + QStringLiteral("）已经审核，不可删除。操作取消！\n\n") +
                         QStringLiteral("请在【仓库管理】中，反审核<相关单号>，系统自动删除本帐目凭证！"),
                     ui::vbExclamation);
          return false;
        }
        if (zjMsgBox(QStringLiteral("是否删除") + voucherCaption + QStringLiteral("（") + v.acntNo +
                           QStringLiteral("） ？"),
                       ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
          return false;
        deleteEntry(conn, entryKey_, shownChecker_);
        summary = shownHolderName_;
        break;
      case 4:
        summary = shownHolderName_ + QStringLiteral(": ") + voucherCaption + QStringLiteral("[") + v.acntNo +
                  QStringLiteral("]");
        if (shownChecker_.isEmpty()) {
          // What is audited is what the auditor saw: a change made meanwhile is shown first.
          for (;;) {
            const AuditResult r =
                auditEntry(conn, entryKey_, state_, shownTexts_, v.fundKey, shownHolderName_, ctx_.login.UserName);
            if (r.changed.empty()) {
              linked = r.linked;
              if (r.noAmount)
                zjMsgBox(QStringLiteral("本帐目凭证未有“实收/实付”金额，无须关联帐户的进出帐操作！"), ui::vbInformation);
              break;
            }
            QString text = QStringLiteral("你打开此") + ctx_.text(7) + QStringLiteral("之后，其他站点已修改了以下内容：\n");
            for (const EntryChange& c : r.changed)
              text += u'\n' + entryCaption(c.column) + QStringLiteral("：现为“") + entryValueText(c.column, c.stored) +
                      QStringLiteral("”，你看到的为“") + entryValueText(c.column, shownTexts_[c.column]) +
                      QStringLiteral("”");
            text += QStringLiteral("\n\n按现在的内容审核吗？选“否”重新读取此帐目。");
            if (zjMsgBox(text, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) != ui::vbYes) {
              rereadEntry();
              return false;
            }
            for (const EntryChange& c : r.changed) shownTexts_[c.column] = c.stored;
          }
        } else {
          if (zjMsgBox(QStringLiteral("帐目已经审核。是否反审核，取消“审核”标志 ？"), ui::vbOKCancel | ui::vbExclamation) !=
              ui::vbOK)
            return false;
          // Linked fund entries exist only while their customer entry is audited: whatever
          // the link box shows now, un-auditing takes them away.
          bool removeLinked = false;
          if (state_ == kCustomers) {
            if (linkedEntryAudited(conn, entryKey_)) {
              zjMsgBox(QStringLiteral("该往来帐目的关联[") + linkCaption() +
                             QStringLiteral("]也已经审核，必须先“反审核”关联帐户 !\n\n操作取消！"),
                         ui::vbExclamation);
              return false;
            }
            if (v.fundKey > 0 && v.moneyB != 0 && cboAcntName->currentIndex() >= 0 && chkAcntName->isChecked() &&
                zjMsgBox(QStringLiteral("注意：系统将删除关联的") + linkCaption() + QStringLiteral("凭证，确定？"),
                           ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
              return false;
            removeLinked = true;
          }
          unauditEntry(conn, entryKey_, removeLinked, shownChecker_);
        }
        break;
    }
    QString done = summary + QStringLiteral(" ") + lblAcntTitle->text() + ctx_.text(49) + QStringLiteral("！");
    if (linked)
      done += QStringLiteral("\n\n同时，系统已经自动产生相同票号的[") + linkCaption() + QStringLiteral("凭证] 。");
    zjMsgBox(done, ui::vbInformation);
  } catch (const VoucherTaken& e) {
    // Another entry bears the number: the clerk gives another; nothing was stored.
    zjMsgBox(voucherCaption + QStringLiteral("[") + e.number() + QStringLiteral("]已存在，请重新输入 !"),
             ui::vbExclamation);
    txtAcnt2[1]->setFocus();
    txtAcnt2[1]->selectAll();
    return false;
  } catch (const EntryGone&) {
    zjMsgBox(shownHolderName_ + QStringLiteral("：帐目已不存在！"), ui::vbCritical);
    return false;
  } catch (const StaleEntry&) {
    zjMsgBox(shownHolderName_ + QStringLiteral("：帐目已被其他用户审核或反审核，请刷新后再操作！"), ui::vbExclamation);
    loadEntries(getEntryFilter());
    return false;
  } catch (const db::Error& e) {
    // One transaction per save: nothing of a failed save stays.
    std::fprintf(stderr, "zk_Zj_Ocx: save entry: %s\n", e.what());
    zjMsgBox(failureText(lblAcntTitle->text() + ctx_.text(66) + QStringLiteral("！"), e), ui::vbCritical);
    return false;
  }
  partSaved(kPanelInput);
  loadEntries(getEntryFilter());
  if (mode == 1) {
    clearEntry();
    dtpAcntDate->setFocus();
  }
  return true;
}

// ---------------------------------------------------------------- printing

QString frmZj::entryRangeText() const {
  const QString from = chkDate[0]->isChecked() ? dtpDate[0]->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
  const QString to = chkDate[1]->isChecked() ? dtpDate[1]->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
  if (from.isEmpty() && to.isEmpty()) return ctx_.text(32);
  if (to.isEmpty()) return from + QStringLiteral(" 起");
  return (from.isEmpty() ? QString() : from + u' ') + QStringLiteral("至 ") + to;
}

QString frmZj::entryHoldersText() const {
  if (OptSelect[2]->isChecked()) return lblKhName->text();
  return (OptSelect[1]->isChecked() && OptSelect[1]->isVisibleTo(this) ? OptSelect[1] : OptSelect[0])->text();
}

namespace {

// A new print task of the entry list starts with a page that says what is printed: the print
// control's company and title, then the range and the holder chosen, and below the list the
// totals as the window shows them, once, on the last page: they are the whole list's, not a
// page's. A task that has settings or page lines keeps them: they are the user's.
void nameLedgerOnNewTask(db::Connection& conn, const QString& task, const QString& category,
                         const QStringList& subject, const std::vector<QStringList>& totals, int language) {
  db::Transaction tx = conn.begin();
  if (db::getSqlValue(conn, QStringLiteral("Select count(*) From tPntSet Where fPrintTask=? Or fTabType=?"),
                      {task, category})
              .toInt() > 0 ||
      db::getSqlValue(conn, QStringLiteral("Select count(*) From tPntSetDetail Where fPrintTask=?"), {task}).toInt() > 0)
    return;
  const bool traditional = language == 1;
  const QString font = traditional ? QStringLiteral("宋體") : QStringLiteral("宋体");
  const QString insert = QStringLiteral(
      "Insert Into tPntSetDetail (fPrintTask,fTabType,fRow,fAlignment,fContent,fFontName,fFontSize,fFontBold,"
      "fFontItalic,fFontStrikethru,fFontUnderline,fFontColor) Values (?,?,?,?,?,?,?,?,0,0,0,0)");
  // "caption:{caption}" for each name, the colon once.
  auto line = [](const QStringList& names) {
    QStringList parts;
    for (const QString& n : names) parts << (n.endsWith(u':') ? n : n + u':') + u'{' + n + u'}';
    return parts.join(QStringLiteral("  "));
  };
  conn.execute(insert, {task, 0, 1, 1, QStringLiteral("{公司名}"), font, 12, 1});
  conn.execute(insert, {task, 0, 2, 1, traditional ? QStringLiteral("{表單名}") : QStringLiteral("{表单名}"), font, 9, 0});
  conn.execute(insert, {task, 0, 3, 0, line(subject), font, 9, 0});
  for (size_t i = 0; i < totals.size(); ++i) conn.execute(insert, {task, 1, int(i) + 1, 0, line(totals[i]), font, 9, 0});
  // The print control's settings of a task never stored, but with the page foot on the last page
  // only (fPaperSize): portrait, page by page (fOrientation -1) on the printer's page.
  conn.execute(QStringLiteral(
                   "Insert Into tPntSet (fPrintTask,fwidth,fheight,ftop,fbottom,fLeft,fRight,fRows,fDefault,fEmpty,"
                   "fNoFixedCol,fNoTotle,fPaperSize,fDetailLine,fOrientation,fTabFontName,fTabFontSize,fTabFontBold,"
                   "fTabFontItalic,fTabFontStrikethru,fTabFontUnderline,fTabFontColor,fContentFontName,"
                   "fContentFontSize,fContentFontBold,fContentFontItalic,fContentFontStrikethru,"
                   "fContentFontUnderline,fContentFontColor,ColField,fTabType) "
                   "Values (?,200,280,10,10,10,10,30,1,0,0,0,1,0,-1,?,9,0,0,0,0,0,?,9,0,0,0,0,0,' ',?)"),
               {task, font, font, category});
  tx.commit();
}

}  // namespace

void frmZj::cmdPrint_Click() {
  gotoPrint(Grid2, SSTab2->tabText(0) + QStringLiteral("清单"),
            QStringLiteral("zkzj_") + QString::number(state_ == kFunds ? 1 : 0), QString());
}

void frmZj::cmdKhPrint_Click() {
  gotoPrint(Grid1, SSTab1->tabText(0) + QStringLiteral("清单"), QString(), QString());
}

void frmZj::gotoPrint(grid::Grid* GridPass, const QString& TableName, const QString& TableType,
                      const QString& eNumber) {
  if (!GridPass) return;
  std::unique_ptr<com::Control> printer = com::registry().create(QStringLiteral("zkPrint_ADO.zkPrint"));
  auto* object = dynamic_cast<QObject*>(printer.get());
  if (!printer || !object) {
    zjMsgBox(ctx_.text(906) + QStringLiteral(" !"), ui::vbInformation);
    return;
  }
  QStringList vars;
  std::vector<QStringList> totals(state_ == kCustomers ? 2 : 1);
  for (int i = 0; i < 6; ++i) {
    if (state_ != kCustomers && (i == 2 || i == 3)) continue;
    vars << lblTotal[size_t(i)]->text() << txtTotal[size_t(i)]->text();
    totals[state_ == kCustomers ? size_t(i / 3) : 0] << lblTotal[size_t(i)]->text();
  }
  const com::LoginContext& l = ctx_.login;
  if (GridPass == Grid2 && Grid2->MaxRows() > 0) {
    // What the list holds: its dates and its holders.
    const QString dates = ctx_.text(65), holders = holderWord();
    vars << dates << entryRangeText() << holders << entryHoldersText();
    try {
      nameLedgerOnNewTask(ctx_.db(), TableName, TableType, {dates, holders}, totals, l.Language);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Zj_Ocx: print task: %s\n", e.what());
    }
  }
  // The chart tab only for the entry list.
  printer->setProp(QStringLiteral("graphics"), GridPass == Grid2 ? 1 : 0);
  printer->setProp(QStringLiteral("Language"), int(l.Language));
  object->setProperty("PFunt", vars);
  object->setProperty("Pgrid", QVariant::fromValue<QObject*>(GridPass));
  printer->setProp(QStringLiteral("myType"), 0);
  printer->setProp(QStringLiteral("userpath"), l.UserPath);
  printer->setProp(QStringLiteral("Password"), l.Password);
  printer->setProp(QStringLiteral("SqlData"), int(l.SQLData));
  printer->setProp(QStringLiteral("UserID"), l.UserID);
  printer->setProp(QStringLiteral("Default"), l.Default);
  printer->setProp(QStringLiteral("FullName"), l.CompName);
  printer->setProp(QStringLiteral("UserName"), l.UserName);
  printer->setProp(QStringLiteral("AcctName"), QString());
  printer->setProp(QStringLiteral("myName"), TableName);
  printer->setProp(QStringLiteral("TableType"), TableType);
  printer->setProp(QStringLiteral("myPower1"), 1);
  printer->setProp(QStringLiteral("showmode"), 1);
  printer->setProp(QStringLiteral("intVar1"), 0);
  printer->setProp(QStringLiteral("intVar2"), 0);
  printer->setProp(QStringLiteral("eNumber"), eNumber);
  try {
    printer->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Zj_Ocx: print: %s\n", e.what());
  }
}

}  // namespace zk_Zj_Ocx
