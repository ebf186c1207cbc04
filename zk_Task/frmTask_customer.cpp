// The task manager's customer tab: finding a customer by code or name, the pick list, the
// card's address and contacts, and a visit's title from the company.
#include "zk_Task/frmTask.h"

#include "db/Error.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/mdlTask.h"
#include "zk_Task/mdlTaskMain.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Task {

namespace {

// The width of a company name in the customer pick list, before the card key.
constexpr int kPickNameWidth = 80;

}  // namespace

int frmTaskMain::fillCustomerList(const QString& condition, const db::Params& params) {
  cboComp2->blockSignals(true);
  cboComp2->clear();
  int found = 0;
  if (ensureConnection()) {
    try {
      const CardList list = readCardList(*state().conn, {condition, params});
      found = list.found;
      cboComp2->addItems(list.items);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: fillCustomerList: %s\n", e.what());
    }
  }
  cboComp2->setCurrentIndex(-1);
  cboComp2->blockSignals(false);
  if (cboComp2->count() == 0) clearCustomer();
  else cboComp2->setCurrentIndex(0);
  return found;
}

void frmTaskMain::cboComp2_Click() {
  if (cboComp2->currentIndex() < 0) {
    customerKey_ = 0;
  } else {
    customerKey_ = cardKeyOf(cboComp2->currentText());
    showCustomer(customerKey_);
  }
  state().myTaskID = int32_t(customerKey_);
}

void frmTaskMain::showCustomer(int64_t key) {
  if (key == 0 || !ensureConnection()) return;
  try {
    db::Recordset rs = state().conn->open(QStringLiteral("select * from cards where fID=?"), {key});
    if (rs.EOF_()) return clearCustomer();
    auto col = [&rs](const char* c) { return rs.fieldIndex(QLatin1String(c)) >= 0 ? rs[c].toString() : QString(); };
    customerKey_ = key;
    state().myTaskID = int32_t(key);
    const QString place = col("province") + col("cityname");
    txtAddress->setText(place.isEmpty() ? col("CompAdd") : place + QStringLiteral(",") + col("CompAdd"));
    txtName2->setText(col("name"));
    const char* cols[] = {"telphone", "homephone", "handphone", "fax", "E_Mail", "HomeEmail", "Http", "HomeHttp"};
    for (int i = 0; i < 8; ++i) txtContact[size_t(i)]->setText(col(cols[i]));
    txtCompSeek->setText(col("CompCode"));
    if (cboComp2->count() == 0) {
      cboComp2->blockSignals(true);
      cboComp2->addItem(cardListItem(col("compname"), key));
      cboComp2->setCurrentIndex(0);
      cboComp2->blockSignals(false);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: showCustomer: %s\n", e.what());
  }
}

void frmTaskMain::clearCustomer() {
  // Deselecting a picked customer drops its key; with none picked the caller's key stays.
  if (cboComp2->currentIndex() >= 0) {
    cboComp2->blockSignals(true);
    cboComp2->setCurrentIndex(-1);
    cboComp2->blockSignals(false);
    customerKey_ = 0;
    state().myTaskID = 0;
  }
  txtAddress->clear();
  txtName2->clear();
  for (QLineEdit* e : txtContact) e->clear();
  txtCompSeek->clear();
}

void frmTaskMain::txtCompSeek_Search() {
  const QString text = txtCompSeek->text().toUpper();
  if (text.isEmpty()) return;
  txtCompSeek->setText(text);
  if (text.contains(QLatin1Char('\''))) {
    ui::MsgBox(getResText(183), ui::vbExclamation, state().appTitle);
    return;
  }
  if (!ensureConnection()) return;
  CardCondition c;
  try {
    c = cardSearchCondition(*state().conn, text, alertType_);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: customer search: %s\n", e.what());
    return;
  }
  if (fillCustomerList(c.where, c.params) == 0)
    ui::MsgBox(QStringLiteral("未有符合条件的客户资料！"), ui::vbInformation, state().appTitle);
  else
    cboComp2->setFocus();
}

void frmTaskMain::titleFromCustomer() {
  if (editAction == 0 || cboComp2->currentIndex() < 0) return;
  // The name gives way where the subject would not fit its column, so the box shows what is stored.
  const QString tail = QStringLiteral("--拜访记录");
  const QString name = cboComp2->currentText().left(kPickNameWidth).trimmed();
  ui::setBoxText(txtTitle2, cutTextLength(name, kEntryTitleBytes - vb::getByteLen(tail), QString()) + tail);
}

void frmTaskMain::cboWay_Click() {
  const int w = cboWay->currentIndex();
  for (int i = 2; i < 8; ++i) {
    const int group = i < 4 ? 0 : i < 6 ? 1 : 2;
    const bool shown = group == (w == 1 || w == 2 ? w : 0);
    cmdContact[size_t(i)]->setVisible(shown);
    txtContact[size_t(i)]->setVisible(shown);
  }
}

void frmTaskMain::openContact(int index) {
  const QString text = txtContact[size_t(index)]->text().trimmed();
  if (index < 4) {
    // The dialer of the system folder; where there is none the buttons do nothing.
    const QString dialer = shell::joinPath(shared::trimPath(shared::getWinDir()), QStringLiteral("dialer.exe"));
    if (!QFileInfo(dialer).isFile()) return;
    shell::startProgram(dialer, text.isEmpty() || text.size() >= 40 ? QStringList() : QStringList{text});
    return;
  }
  if (index < 6) {
    if (text.isEmpty()) return;
    shell::openDocument(text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? text
                                                                                     : QStringLiteral("mailTo:") + text);
    return;
  }
  if (text.isEmpty() || text == QLatin1String("http://")) return;
  shell::openDocument(text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ? text
                                                                                   : QStringLiteral("http://") + text);
}

}  // namespace zk_Task
