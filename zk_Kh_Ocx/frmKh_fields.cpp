// The card window's fields: province, city and code lookups when a field is left, the keys
// and focus of the card fields, and the search panel's condition.
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "vb/Strings.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace zk_Kh_Ocx {

// Completes and checks what is typed into the card's fields, and turns the search panel into the
// list's condition. Events enter through eventFilter, which hands text boxes and the code box to
// cardFieldEvent and calls a LostFocus method when another combo box is left. Those methods can
// fill further fields, so the texts are compared before and after to see whether the card changed.
// Page 0 stands for the controls ending in 2 and page 1 for those ending in 1. A search builds a
// condition from the panel, merges it into listWhere and listParams and reads the list again.
void frmKh::cboProv_LostFocus(int page) {
  QComboBox* prov = page == 0 ? cboProv2 : cboProv1;
  QComboBox* city = page == 0 ? cboCity2 : cboCity1;
  QComboBox* other = page == 0 ? cboProv1 : cboProv2;
  // The text is cut before it is used, so the city list and the other page get the shortened
  // province.
  prov->setEditText(getLeftByte(prov->currentText(), 20));
  try {
    getCityList(*city, prov->currentText());
  } catch (const db::Error& e) {
    qWarning("card window: cities: %s", qUtf8Printable(e.message()));
  }
  // The other page's province is filled only while it is empty; a different one already there is
  // kept.
  if (other->currentText().isEmpty()) other->setEditText(prov->currentText());
}

void frmKh::cboCity_LostFocus(int page) {
  QComboBox* city = page == 0 ? cboCity2 : cboCity1;
  QComboBox* prov = page == 0 ? cboProv2 : cboProv1;
  QLineEdit* tel = page == 0 ? txtTel2 : txtTel1;
  QLineEdit* post = page == 0 ? txtPost2 : txtPost1;
  QComboBox* other = page == 0 ? cboCity1 : cboCity2;
  city->setEditText(getLeftByte(city->currentText(), 20));
  const QString t = tel->text().trimmed();
  const QString name = city->currentText();
  // A phone box that already holds a number ends the method, and nothing else is filled in either.
  // "0571-" is only an area code and goes on, as does a six-character text ending in "-", while
  // "123456" stops here.
  if (t.size() > 6 || (t.size() == 6 && !t.endsWith(u'-')) || name.isEmpty()) return;
  QString postcode;
  const QString area = getCityCode(name, postcode);
  ui::setBoxText(tel, area + "-");
  // A post code that shares its first three digits with the city's is kept: 310012 stays for
  // 310000, but 200001 is replaced.
  if (post->text().isEmpty() || post->text().left(3) != postcode.left(3)) ui::setBoxText(post, postcode);
  // A new city joins the list only when a province is known to file it under.
  if (!prov->currentText().isEmpty() && city->findText(name) < 0) addCityItem(*city, prov->currentText());
  if (other->currentText().isEmpty()) {
    other->setEditText(name);
    cardChanged = true;
  } else if (name != city->property("Tag").toString()) {
    cardChanged = true;
  }
}

void frmKh::cboCode_LostFocus(QComboBox* combo) {
  // cboType2 may hold 32 bytes, the other boxes 20.
  const int limit = combo == cboType2 ? 32 : 20;
  combo->setEditText(getLeftByte(combo->currentText(), limit));
  const char* type = combo == cboCalling2 ? "1005" : combo == cboPosi2 ? "1002" : combo == cboDept2 ? "1006" : "1003";
  // A text not yet in the list is added under the box's type, so it can be picked next time.
  if (!combo->currentText().isEmpty() && combo->findText(combo->currentText()) < 0)
    addBriefItem(*combo, QString::fromLatin1(type));
}

QString nextCustomerCode(db::Connection& conn) {
  QString best;
  db::Recordset r = conn.open(QStringLiteral("select CompCode from cards where CompCode is not Null"));
  for (; !r.EOF_(); r.MoveNext()) {
    const QString c = r[0].toString();
    // Only codes of eight characters count. Having equal length, they can be compared as text to
    // find the highest.
    if (c.size() == 8 && c > best) best = c;
  }
  int digits = 0;
  while (digits < best.size() && best.at(best.size() - 1 - digits).isDigit()) ++digits;
  // With no such code, or one that does not end in a digit, numbering starts afresh.
  if (best.isEmpty() || digits == 0) return QStringLiteral("00000001");
  const QString tail = best.right(digits);
  // Only the digits at the end are counted up, and zeros restore their width: "KH000099" has the
  // tail "000099", which becomes "000100" and gives "KH000100".
  const QString next = QString::number(tail.toLongLong() + 1).rightJustified(digits, u'0');
  return best.left(best.size() - digits) + next;
}

// Takes the texts in a fixed order, so that two lists taken before and after a step can be
// compared directly. A field that leaving a box can fill has to be included here, or its change
// goes unnoticed.
QStringList frmKh::cardTexts() const {
  QStringList texts;
  for (const Limited& l : limited_) texts << l.box->text();
  for (QComboBox* c : {cboCode2, cboCalling2, cboProv2, cboCity2, cboPosi2, cboDept2, cboType2, cboJbr, cboOther1, cboProv1,
                       cboCity1})
    texts << c->currentText();
  return texts;
}

namespace {

const QString kWebPrefix = QStringLiteral("http://");

// True when the text begins with a scheme of its own ("http://", "https://", "ftp://" ...).
bool startsWithScheme(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  return scheme.match(text.trimmed()).hasMatch();
}

// The text a paste, a drop, the middle button or an input method is about to put into a
// box; empty for any other event.
QString arrivingText(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : QString();
    case QEvent::ContextMenu:
      // The menu has not been answered yet at this point, so the clipboard is taken as what may be
      // pasted.
      return QGuiApplication::clipboard()->text();
    case QEvent::InputMethod:
      return static_cast<QInputMethodEvent*>(e)->commitString();
    case QEvent::Drop: {
      const QMimeData* m = static_cast<QDropEvent*>(e)->mimeData();
      return m && m->hasText() ? m->text() : QString();
    }
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton
                 ? QGuiApplication::clipboard()->text(QClipboard::Selection)
                 : QString();
    default:
      return {};
  }
}

}  // namespace

void frmKh::webBoxEdited(QLineEdit* box) {
  // The box's own "http://" gives way to an address typed with its scheme.
  if (!box->property("autoScheme").toBool()) return;
  const QString t = box->text();
  if (!t.startsWith(kWebPrefix) || !startsWithScheme(t.mid(kWebPrefix.size()))) return;
  const int cursor = box->cursorPosition();
  // The mark is taken off before the text is set, so another call for the new text ends at the
  // first test.
  box->setProperty("autoScheme", false);
  ui::setBoxText(box, t.mid(kWebPrefix.size()));
  // The caret moves back by the seven characters removed, from 15 to 8 for instance, but not below
  // 0.
  box->setCursorPosition(std::max(0, cursor - int(kWebPrefix.size())));
}

// Returns true when the event is used up; false lets eventFilter carry on with it.
bool frmKh::cardFieldEvent(QObject* o, QEvent* e) {
  const bool editing = CardState == 1 || CardState == 2;
  auto* box = qobject_cast<QLineEdit*>(o);
  if ((box == txtHttp2 || box == txtHttp1) && box->property("autoScheme").toBool() && box->text() == kWebPrefix &&
      startsWithScheme(arrivingText(e))) {
    // A whole address coming in takes the place of the box's own "http://", which would
    // otherwise stand twice and leave it no room.
    box->setProperty("autoScheme", false);
    ui::setBoxText(box, QString());
  }
  if (e->type() == QEvent::FocusIn) {
    // Selecting waits until the current event is done, because Qt's own handling of the focus or
    // the mouse click would otherwise undo it.
    if (box == txtName2 || box == txtName1 || box == txtLevel2) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box == txtHttp2 || box == txtHttp1) {
      // The text is remembered before the prefix goes in, so that entering and leaving an empty
      // box does not count as a change.
      box->setProperty("Tag", box->text());
      if (box->text().isEmpty()) {
        ui::setBoxText(box, kWebPrefix);
        box->setProperty("autoScheme", true);
      }
      QTimer::singleShot(0, box, [box] { box->setCursorPosition(std::min<int>(7, box->text().size())); });
    }
    // Back from its own list the box is not entered anew: refilling the list then would drop the pick.
    if (o == cboCode2 && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) cboCode2_GotFocus();
  } else if (e->type() == QEvent::FocusOut) {
    if (box == txtHttp2 || box == txtHttp1) {
      box->setProperty("autoScheme", false);
      // A bare prefix is removed before the comparison with the Tag, since nothing was typed then.
      if (box->text() == QLatin1String("http://")) box->clear();
      if (box->text() != box->property("Tag").toString()) cardChanged = true;
    } else if (box == txtMoneyA1) {
      const QString t = box->text().trimmed();
      const QString was = box->text();
      // The amount always ends up with two decimals: "12.5" becomes "12.50", and an empty or
      // non-numeric text becomes "0.00".
      ui::setBoxText(box, !t.isEmpty() && vb::IsNumeric(vb::Variant(t)) ? vb::Format(vb::Val(t), QStringLiteral("0.00"))
                                                                         : QStringLiteral("0.00"));
      if (editing && box->text() != was) markChanged();
    } else if (o == cboCode2) {
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;  // its list opens
      const QString was = cboCode2->currentText();
      cboCode2->setEditText(getLeftByte(was.toUpper(), 20));
      if (editing && cboCode2->currentText() != was) markChanged();
    } else if ((box == txtName2 || box == txtComp2 || box == txtName1 || box == txtComp1) && CardState != 0 &&
               box->text().contains(u'\'') && isVisible()) {
      // The names and companies may not contain an apostrophe. The focus goes back to the box, so
      // the user cannot move on until it is gone.
      checkNoQuote(box->text());
      box->setFocus();
    }
  } else if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    auto go = [](std::initializer_list<QWidget*> targets) {
      // Takes the first target that is visible and enabled; if there is none, the focus stays
      // where it is.
      for (QWidget* w : targets)
        if (w && w->isVisible() && w->isEnabled()) {
          w->setFocus();
          return;
        }
    };
    if (o == txtDetail2) {
      if (!editing) return false;
      const QTextCursor c = txtDetail2->textCursor();
      // In the multi-line box the arrow keys move between lines and leave it only at the very end
      // or the very start of the text.
      if (key == Qt::Key_Down && c.atEnd()) return focusNextChild(), true;
      if (key == Qt::Key_Up && c.atStart()) return go({txtOther2}), true;
      return false;
    }
    if (!box && !qobject_cast<QComboBox*>(o)) return false;
    // This comes before the general rule for Enter, because the amount is the last field and leads
    // to the save button.
    if (box == txtMoneyA1 && (enter || key == Qt::Key_Down)) return go({cmdSave}), true;
    if (enter) return focusNextChild(), true;
    if (!box || (key != Qt::Key_Down && key != Qt::Key_Up)) return false;
    struct Nav {
      QWidget* field;
      std::initializer_list<QWidget*> down, up;
    };
    // Each row gives a field, its targets for Down and its targets for Up. Down in txtComp2 goes
    // to cboProv2, or to txtAdd2 if the province cannot take the focus. An empty list uses up the
    // key without moving.
    const Nav nav[] = {
        {txtName2, {txtComp2}, {cmdSave}},
        {txtComp2, {cboProv2, txtAdd2}, {txtName2}},
        {txtAdd2, {txtTel2}, {cboProv2, txtComp2}},
        {txtTel2, {txtHandphone2}, {txtAdd2}},
        {txtHandphone2, {txtHttp2}, {txtTel2}},
        {txtHttp2, {txtEmail2}, {txtHandphone2}},
        {txtEmail2, {txtOther2}, {txtHttp2}},
        {txtOther2, {txtDetail2_BAK}, {txtEmail2}},
        {txtPost2, {txtFax2}, {cboType0}},
        {txtFax2, {txtHomephone2}, {txtPost2}},
        {txtHomephone2, {cboPosi2}, {txtFax2}},
        {txtName1, {txtComp1}, {cmdSave}},
        {txtComp1, {cboProv1, txtAdd1}, {txtName1}},
        {txtAdd1, {txtTel1}, {cboProv1, txtComp1}},
        {txtTel1, {txtHttp1}, {txtAdd1}},
        {txtHttp1, {txtEmail1}, {txtTel1}},
        {txtEmail1, {txtPersonID1}, {txtHttp1}},
        {txtPersonID1, {txtBank1}, {txtEmail1}},
        {txtBank1, {}, {txtPersonID1}},
        {txtAcnt1, {}, {txtBank1}},
        {txtLevel2, {txtPost1}, {cboCalling2}},
        {txtPost1, {txtFax1}, {txtLevel2}},
        {txtFax1, {dtpDate1, txtAcnt1}, {txtPost1}},
        {txtMoneyA1, {cmdSave}, {dtpDate2, txtFax1}},
    };
    for (const Nav& n : nav)
      if (n.field == box) {
        // Up in the post code of the second page shows the level on the third page.
        if (box == txtPost1 && key == Qt::Key_Up) {
          txtLevel2->setFocus();
          return true;
        }
        go(key == Qt::Key_Down ? n.down : n.up);
        return true;
      }
  }
  return false;
}

void frmKh::cboCode2_GotFocus() {
  // A code the window puts in is a change of the card as a typed one is.
  const QString was = cboCode2->currentText();
  // Mode 1 puts in the next free number, and only in state 1, so a card being changed keeps its
  // code.
  if (codeNoMode == 1 && CardState == 1) {
    try {
      proposedCode_ = nextFreeCustomerCode(khConn());
      cboCode2->setEditText(proposedCode_);
    } catch (const db::Error& e) {
      qWarning("card window: next code: %s", qUtf8Printable(e.message()));
    }
  } else if (codeNoMode == 2 && (CardState == 1 || CardState == 2) && !txtComp2->text().isEmpty()) {
    const QString typed = cboCode2->currentText();
    // getPyCode is given the combo box too, so the typed text is saved first and put back; the
    // derived code is used only if nothing was typed.
    const QString code = getPyCode(*cboCode2, txtComp2->text().left(20));
    cboCode2->setEditText(typed.isEmpty() ? code : typed);
  }
  if (cboCode2->currentText() != was) markChanged();
}

bool frmKh::eventFilter(QObject* o, QEvent* e) {
  // Boxes made early get events while later controls do not exist yet.
  if (!built_) return ui::Form::eventFilter(o, e);
  // The panel and the edit handling come first, and an event they use up does not reach the card
  // fields.
  if (panelEvent(o, e) || editEvent(o, e)) return true;
  if (o == txtDetail2 || o == cboCode2 || o == cboType2 ||
      std::any_of(limited_.begin(), limited_.end(), [o](const Limited& l) { return l.box == o; })) {
    if (cardFieldEvent(o, e)) return true;
    // Text boxes and the code box are finished here. cboType2 goes on, because its leaving is
    // handled with the other combo boxes below.
    if (o == txtDetail2 || o == cboCode2 || qobject_cast<QLineEdit*>(o)) return ui::Form::eventFilter(o, e);
  }
  // Combo boxes matter only while a card is being edited. Losing the focus to the box's own open
  // list does not count as leaving it.
  if ((e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) && (CardState == 1 || CardState == 2)) {
    auto* c = qobject_cast<QComboBox*>(o);
    if (c && e->type() == QEvent::FocusIn) {
      c->setProperty("Tag", c->currentText());
    } else if (c && !c->view()->isVisible()) {
      // What leaving fills in (the other page's province and city, area code, post code, a cut
      // text) changes the card as typing does.
      const QStringList before = cardTexts();
      if (c == cboProv2) cboProv_LostFocus(0);
      else if (c == cboProv1) cboProv_LostFocus(1);
      else if (c == cboCity2) cboCity_LostFocus(0);
      else if (c == cboCity1) cboCity_LostFocus(1);
      else if (c == cboCalling2 || c == cboPosi2 || c == cboDept2 || c == cboType2) cboCode_LostFocus(c);
      // Comparing all texts also catches what was filled in on other boxes, not only in the one
      // left.
      if (cardTexts() != before) markChanged();
    }
  }
  return ui::Form::eventFilter(o, e);
}

CardCondition frmKh::getSeekWhere() const {
  CardSeek s;
  s.levelOn = chkLevel->isChecked();
  s.level = txtLevel->text();
  s.boxOn = chkBoxID->isChecked();
  s.box = int(vb::Val(cboBoxID->currentText().left(3)));
  // Each checked row adds its column and text to one of two groups, chosen by t.after.
  for (const SeekText& t : seekTexts)
    if (t.chk->isChecked()) (t.after ? s.after : s.before).push_back({t.column, t.txt->text()});
  CardSeek::DateRow* rows[] = {&s.birthday, &s.anniversary};
  // The two rows of date controls stand in the order of the array above. A combo box without a
  // selection has index -1, which is taken as 0.
  for (int i = 0; i < 2; ++i)
    *rows[i] = {chkDate[i]->isChecked(), std::max(0, cboDate[i]->currentIndex()), dtpDate[i]->date(),
                dtpDate_2[i]->date(), chkDate_[i]->isChecked()};
  s.amountOn = chkMoneyA->isChecked();
  s.amountOp = std::max(0, cboMoneyA->currentIndex());
  s.amount1 = txtMoneyA[0]->text();
  s.amount2 = txtMoneyA[1]->text();
  s.photoOnly = chkPhoto->isChecked();
  // The namespace is needed because this member has the same name. The connection's dialect is
  // passed so that the condition suits the database in use.
  return zk_Kh_Ocx::getSeekWhere(s, khConn().dialect());
}

// Has the date boxes take over what was typed before getSeekWhere reads them. The first one that
// refuses ends the search.
bool frmKh::commitSeekDates() {
  for (int i = 0; i < 2; ++i)
    if (!dtpDate[i]->commit() || !dtpDate_2[i]->commit()) return false;
  return true;
}

void frmKh::seekCards() {
  if (commitSeekDates()) applySeekWhere(getSeekWhere());
}

void frmKh::applySeekWhere(const CardCondition& c) {
  // Unsaved edits are offered for saving first. The search is given up only if storing failed; a
  // user who declines to save still gets the new list.
  if (cardChanged && !saving && !offerCardSave() && storeFailed) return;
  ui::WaitCursor wait;
  // With no cards listed there is nothing to combine with, so no question is asked and the answer
  // is taken as No.
  int answer = ui::vbNo;
  if (isVisible() && selectQty > 0) {
    answer = ui::MsgBox(getResText(125) + QString::number(selectQty) + getResText(66) + ":\r\n\r\n" + getResText(127) +
                            "\r\n" + getResText(128),
                        ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2, windowTitle());
    // Cancelling leaves before the condition is touched, so the old list stays valid.
    if (answer == ui::vbCancel) return;
  }
  const CardCondition merged = mergeSelectWhere({listWhere, listParams}, c, answer);
  // Condition and parameters are replaced together, because the parameters belong to the places in
  // that condition.
  listWhere = merged.where;
  listParams = merged.params;
  refreshCardList();
  if (isVisible() && selectQty == 0) msg(getResText(113), ui::vbExclamation);
}

void frmKh::cmdSelDel_Click() {
  if (!commitSeekDates()) return;
  if (cardChanged && !saving && !offerCardSave() && storeFailed) return;
  ui::WaitCursor wait;
  // No question is asked here: mergeSelectWhere gets 0 in place of a message box answer.
  const CardCondition merged = mergeSelectWhere({listWhere, listParams}, getSeekWhere(), 0);
  listWhere = merged.where;
  listParams = merged.params;
  refreshCardList();
}

}  // namespace zk_Kh_Ocx
