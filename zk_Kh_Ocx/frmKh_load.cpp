// The card window's load sequence, its captions and lists, and closing with the stored selection.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "settings/Settings.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlPasschk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

// Gives the preferred name if tSysFunc lists it. A count of zero, or one that cannot be read,
// gives the fallback.
QString functionName(const char* preferred, const char* fallback) {
  const QString n = getSqlValue(QStringLiteral("Select count(*) from tSysFunc Where model_name='%1'").arg(QLatin1String(preferred)));
  return vb::Val(n) > 0 ? QString::fromLatin1(preferred) : QString::fromLatin1(fallback);
}

// The function's caption in the language shown, for a refusal that names it.
QString functionCaption(const QString& name) {
  QString model = name, caption, password;
  try {
    getModelSerial(model, caption, password);
  } catch (const db::Error& e) {
    // A failed lookup is only logged, so that loading the window goes on without the caption.
    std::fprintf(stderr, "zk_Kh_Ocx: the caption of %s: %s\n", qPrintable(name), e.what());
  }
  return caption;
}

}  // namespace

// The order matters: the connection comes before anything that reads the database, and
// setWindowCaptions fills the sort list before its first entry is chosen. The list's condition and
// sort are prepared here, but openCardList is not called directly.
void frmKh::Form_Load() {
  ui::WaitCursor wait;
  KhRecord& r = kh();
  codeNoMode = int(vb::Val(settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCard"),
                                                QStringLiteral("AutoID"), QStringLiteral("0"))));
  // Values other than 0, 1 and 2 fall back to 0, so a stored 7 or -1 acts as 0.
  if (codeNoMode < 0 || codeNoMode > 2) codeNoMode = 0;
  needRefresh = false;
  dateDelim = r.SQLData == 0 ? QStringLiteral("#") : QStringLiteral("'");
  if (!usesConnection_) {
    // Set before the attempt, so Form_Unload calls releaseKhConnection even when connecting
    // failed. The flag also keeps a second load from claiming the connection again.
    usesConnection_ = true;
    if (useKhConnection() == 0) ui::MsgBox(db::connectionFailedText(), ui::vbOKOnly);
  }
  if (!khConnectionOpen()) {
    // Nothing of the window works without its account set.
    QMetaObject::invokeMethod(this, [this] { unload(); }, Qt::QueuedConnection);
    return;
  }
  checkCardsTable();
  setFormFont(*this);
  setWindowCaptions();
  setPanel(1, r.UserPath);
  r.country = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCity"), QStringLiteral("Country"),
                                   QStringLiteral("中国"));
  fillCodeLists();
  getBoxList();
  getGridColSet();
  setCardFont();
  getCompileList({});
  // The window starts on the stored selection. Form_QueryUnload and saveSelection compare
  // listWhere with this exact text, so all three must keep the same spelling.
  listWhere = QStringLiteral("toprint=1");
  listParams.clear();
  cboIndex->setCurrentIndex(0);
  listOrderBy = cardOrderBy(khConn(), 0);
  chkList->setChecked(true);
  const QString cardRight = functionName("mnuCardAdd", "mnuCard");
  // The sign of the result is dropped here, whereas the checks below accept only a positive one.
  rightsBase = std::abs(checkPower(cardRight, 0, 0));
  rightsCaption = functionCaption(cardRight);
  // Only a user whose name differs from ZgName has these controls tied to rights; for the other
  // they stay as they are.
  if (r.UserName != r.ZgName) {
    auto allowed = [](const QString& name) { return checkPower(name, 0, 0) > 0; };
    CmdSeekCity->setEnabled(allowed(QStringLiteral("mnuToolCity")));
    SSTab1->setTabEnabled(1, allowed(QStringLiteral("mnuDesign")));
    cmdPnt2->setEnabled(allowed(QStringLiteral("mnuCardPrint")));
    // The second box list takes the choice of the first and is then locked, so this user cannot
    // pick another box there. It relies on getBoxList having filled both.
    cboBoxID2->setCurrentIndex(cboBoxID->currentIndex());
    cboBoxID2->setEnabled(false);
  }
  showTitleLabel(*lblFullName, r.CompName);
  setSizeTw(11700, 8650);
  loadTools();
}

// The code lists share one try block: the first read that fails leaves the lists after it
// unfilled. The salespersons are read separately and still get their turn.
void frmKh::fillCodeLists() {
  try {
    getProvinceList(*cboProv2, kh().country);
    getProvinceList(*cboProv1, kh().country);
    getBriefList(*cboPosi2, QStringLiteral("1002"));
    getBriefList(*cboDept2, QStringLiteral("1006"));
    getBriefList(*cboType2, QStringLiteral("1003"));
    getBriefList(*cboCalling2, QStringLiteral("1005"));
    getBriefList(*cboOther1, QStringLiteral("1007"));
  } catch (const db::Error& e) {
    qWarning("card window: code lists: %s", qUtf8Printable(e.message()));
  }
  // Salespersons: the personnel base when asked for and present, else the employees.
  const bool rs = vb::Val(settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zk2000"),
                                               QStringLiteral("JbrFrom"), QStringLiteral("0"))) == 1 &&
                  db::getTableCount(khConn(), QStringLiteral("tRsBasic"), QStringLiteral("1=2")) >= 0;
  // Clearing the list may take the edit text with it, so the text is kept and put back at the end,
  // even if it is not among the names.
  const QString typed = cboJbr->currentText();
  cboJbr->clear();
  try {
    db::Recordset r = khConn().open(rs ? QStringLiteral("select fName,fCode from tRsBasic Order By %1").arg(khConn().dialect().pinyin("fName"))
                                       : QStringLiteral("select employee from Employees Order By %1").arg(khConn().dialect().pinyin("employee")));
    // Only the first column is used, which is the name in both queries.
    for (; !r.EOF_(); r.MoveNext()) cboJbr->addItem(r[0].toString());
  } catch (const db::Error&) {
  }
  cboJbr->setEditText(typed);
}

void frmKh::getBoxList() {
  // Refilling the combo boxes can look like an edit of the card, so the changed flag is kept here
  // and put back once the choices are restored.
  const bool changed = cardChanged;
  const QString keep = cboBoxID->currentText(), keep2 = cboBoxID2->currentText();
  cboBoxID->clear();
  cboBoxID2->clear();
  try {
    db::Connection& c = khConn();
    // An empty cardBox is first filled by the default statement, so the query below has boxes to
    // list.
    if (vb::Val(getSqlValue(QStringLiteral("select count(*) from cardBox"))) == 0) c.execute(getDefaultBoxSql());
    for (db::Recordset r = c.open(QStringLiteral("select * from cardBox Order By BoxID")); !r.EOF_(); r.MoveNext()) {
      // The number is padded to three places on the right: box 7 gives "7  " and box 12 gives "12
      // ", followed by the name. Reading back the first three characters, as done below, depends
      // on this layout.
      const QString item = QStringLiteral("%1").arg(r["BoxID"].toString(), -3) + r["CardName"].toString();
      cboBoxID->addItem(item);
      cboBoxID2->addItem(item);
    }
  } catch (const db::Error& e) {
    qWarning("card window: boxes: %s", qUtf8Printable(e.message()));
  }
  // The chosen boxes stay chosen by their numbers, whatever their names became.
  selectBoxItem(cboBoxID, int(vb::Val(keep.left(3))));
  selectBoxItem(cboBoxID2, int(vb::Val(keep2.left(3))));
  // A single box is chosen even if nothing was chosen before.
  if (cboBoxID->count() == 1) cboBoxID->setCurrentIndex(0);
  if (cboBoxID2->count() == 1) cboBoxID2->setCurrentIndex(0);
  cardChanged = changed;
}

void frmKh::setWindowCaptions() {
  setWindowTitle(getResText(98));
  cmdAction[1]->setText(getResText(13) + "(&A)");
  cmdAction[2]->setText(getResText(15) + "(&C)");
  cmdAction[3]->setText(getResText(16) + "(&D)");
  cmdQuit->setText(getResText(19) + ">>");
  cmdCardOpen->setToolTip(getResText(12) + getResText(48));
  cmdSave->setText(getResText(176) + "(&S)");
  cmdCancel->setText(getResText(19) + ">>");
  cmdSelAdd->setText(getResText(14) + "(&Q)");
  cmdSelDel->setText(getResText(30) + "(&U)");
  cmdPnt2->setText(getResText(21) + "(&P)");
  cmdPnt2Quit->setText(getResText(19) + ">>");
  SSTab1->setTabText(0, getResText(49) + getResText(52));
  SSTab1->setTabText(1, getResText(49) + getResText(21));
  SSTab1->setTabText(2, getResText(49) + getResText(78));
  chkList->setText(getResText(73) + "(&L)");
  chkExpand->setText(getResText(32) + "(&E)");
  SSTab2->setTabText(0, getResText(160) + getResText(99));
  SSTab2->setTabText(1, getResText(53) + getResText(99));
  // Must come before the sort names are collected, as those are read from the labels this call
  // sets.
  setFieldCaptions();
  cboIndex->clear();
  // The position in this list is the index cardOrderBy passes to getOrderBy, so the order here
  // must match the one there. The entry added after the loop takes index 7.
  const QString sorts[] = {lblCard2[0]->text(), lblCard2[1]->text(), lblCard2[2]->text(), getResText(74),
                           lblCard2[14]->text(), lblCard2[4]->text(), lblCard2[23]->text()};
  for (const QString& s : sorts) cboIndex->addItem(getResText(67) + " [" + s + "]");
  cboIndex->addItem(getResText(68));
  for (QComboBox* c : cboDate) {
    c->clear();
    for (int id = 80; id <= 85; ++id) c->addItem(getResText(id));
    c->setCurrentIndex(0);
  }
  for (QCheckBox* c : chkDate_) c->setText(getResText(207));
  for (QLabel* l : lblDocFile) l->clear();
}

// Each label carries its field name in the Tag property, which is bound to the query to find the
// caption in the shown language. The ticks are set afterwards because they copy the finished label
// texts.
void frmKh::setFieldCaptions() {
  // The labels' tags differ from the dictionary's names in letter case ("boxid").
  const QString q = QStringLiteral("select FieldName_%1 from rptListDetail Where ftable='cards' And %2")
                        .arg(kh().Language == 1 ? 1 : 0)
                        .arg(khConn().dialect().equalsNoCase(QStringLiteral("FieldName")));
  std::vector<QLabel*> labels(std::begin(lblCard2), std::end(lblCard2));
  labels.insert(labels.end(), std::begin(lblProv), std::end(lblProv));
  for (QLabel* l : labels) {
    // Each label has its own try block, so one failed read leaves that label's text alone and the
    // others are still looked up.
    try {
      db::Recordset r = khConn().open(q, {l->property("Tag").toString()});
      // A missing, null or empty caption keeps the text the label already has.
      if (!r.EOF_() && !r[0].isNull() && !r[0].toString().isEmpty()) l->setText(r[0].toString());
    } catch (const db::Error&) {
    }
  }
  chkBoxID->setText(lblCard2[15]->text());
  // The search ticks take the captions of the card fields they search.
  for (QLabel* l : lblCard2) {
    const QString tag = l->property("Tag").toString();
    // Not every card field has a search tick, hence the test for null.
    if (QCheckBox* c = seekCheck(tag)) c->setText(l->text());
  }
  // The captions of these three ticks are read straight from the dictionary, not copied from a
  // label.
  for (const char* col : {"province", "cityname", "detail"}) {
    try {
      db::Recordset r = khConn().open(q, {QString::fromLatin1(col)});
      if (!r.EOF_() && !r[0].toString().isEmpty()) seekCheck(QString::fromLatin1(col))->setText(r[0].toString());
    } catch (const db::Error&) {
    }
  }
  chkLevel->setText(lblCard2[28]->text());
  chkDate[0]->setText(lblCard2[22]->text());
  chkDate[1]->setText(lblCard2[23]->text());
  chkMoneyA->setText(lblCard2[29]->text());
  chkDetail2->setToolTip(seekCheck(QStringLiteral("detail"))->text() + getResText(32));
}

void frmKh::Form_QueryUnload(int& cancel, int /*mode*/) {
  // A card being typed is offered for storing, as leaving it does; one that could not be
  // stored keeps the window open with what was typed.
  if ((CardState == 1 || (CardState == 2 && selectQty > 0)) && !saving && cardChanged) {
    offerCardSave();
    if (storeFailed) {
      cancel = 1;
      return;
    }
  }
  if (recycleView) return;
  const KhRecord& r = kh();
  // Storing the selection is offered only to the user named by ZgName, and only when the condition
  // is not already the stored one and neither count is zero. Cancel keeps the window open; No
  // closes it and leaves the stored marks alone.
  if (r.UserName == r.ZgName && listWhere != QLatin1String("toprint=1") && totleQty != 0 && selectQty != 0) {
    const int a = ui::MsgBox(getResText(19) + ": " + getResText(187), ui::vbYesNoCancel | ui::vbQuestion, windowTitle());
    if (a == ui::vbCancel) {
      cancel = 1;
      return;
    }
    if (a == ui::vbYes) saveSelection();
  }
}

// Things are let go in order of dependence: the model before the recordset it points to, and the
// recordset and the box manager before the connection they work on.
void frmKh::Form_Unload(int& /*cancel*/) {
  model_->setRecordset(nullptr);
  rs_.reset();
  // The box manager works on this window's connection: it closes with the window.
  if (frmCardBox* boxes = frmCardBox::instance()) boxes->unload();
  if (usesConnection_) releaseKhConnection();
  // Cleared so that the connection is not released twice, and so that a later load claims it
  // again.
  usesConnection_ = false;
  unloadEmptyForm();
}

// Makes the cards of the current condition the stored selection by rewriting their toprint marks.
// With "toprint=1" as the condition, the first update would clear the very marks the second one
// selects by, so that case returns false at once.
bool frmKh::saveSelection() {
  if (!khConnectionOpen() || listWhere == QLatin1String("toprint=1")) return false;
  ui::WaitCursor wait;
  db::Connection& c = khConn();
  const QString t = currentTable();
  try {
    // Both updates belong to one transaction: if the second fails, the commit is not reached and
    // the earlier marks are not lost.
    db::Transaction tx = c.begin();
    c.execute("update " + t + " set toprint=0 where toprint=1 or toprint is Null");
    // An empty condition marks every card of the table. The parameters belong to the placeholders
    // in listWhere.
    c.execute("update " + t + " set toprint=1" + (listWhere.isEmpty() ? QString() : " Where " + listWhere), listParams);
    tx.commit();
  } catch (const db::Error& e) {
    qWarning("card window: storing the selection: %s", qUtf8Printable(e.message()));
    return false;
  }
  // The stored marks now describe the same cards, so the condition becomes the short one and
  // closing does not ask again. It has no placeholders, so the old parameters must go.
  listWhere = QStringLiteral("toprint=1");
  listParams.clear();
  return true;
}

}  // namespace zk_Kh_Ocx
