/*
 * Sends Qt text boxes the events that a user's keys, pastes and drops cause, and checks on that
 * basis that a box keeps its byte limit. putText turns the box into a Target, which says where
 * each event goes, and put sends the events of the chosen way. The limit checks run a text that is
 * too long and one that fits through each of textWays, and compare the box's text and the message
 * boxes counted by the UiDriver. A paste leaves its text on the clipboard.
 */
#include "testing/TextInput.h"

#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <algorithm>
#include <gtest/gtest.h>

namespace testing {

std::vector<TextWay> textWays() {
  std::vector<TextWay> ways = {TextWay::Keys, TextWay::InputMethod, TextWay::KeyPaste, TextWay::MenuPaste,
                               TextWay::Drop};
  if (QGuiApplication::clipboard()->supportsSelection()) ways.push_back(TextWay::MiddleClick);
  return ways;
}

const char* wayName(TextWay way) {
  switch (way) {
    case TextWay::Keys: return "keys";
    case TextWay::InputMethod: return "input method";
    case TextWay::KeyPaste: return "Ctrl+V";
    case TextWay::MenuPaste: return "menu paste";
    case TextWay::MiddleClick: return "middle click";
    case TextWay::Drop: return "drop";
  }
  return "?";
}

namespace {

// Where each way goes: keys to the box, the mouse, the menu and drops to its surface (the
// viewport of a box of many lines), at the end of the text.
struct Target {
  QWidget* box;
  QWidget* surface;
  QPoint end;
  QString pasteItem;  // the text of the box's menu item Paste
};

// Right of the text: a drop or a middle click there goes in at the end.
Target lineTarget(QLineEdit* box) {
  // A box 100 by 20 gives the point (98, 10); max keeps x at 1 or more in a very narrow box. The
  // item text comes from QLineEdit's own translation, so it still matches the menu when the
  // program is translated.
  return {box, box, QPoint(std::max(1, box->width() - 2), box->height() / 2), QLineEdit::tr("&Paste")};
}

// The bottom right corner lies past the last line as long as the text does not fill the viewport.
// The menu here is made by Qt's inner text control, hence the other translation context.
Target memoTarget(QPlainTextEdit* box) {
  QWidget* v = box->viewport();
  return {box, v, QPoint(std::max(1, v->width() - 2), std::max(1, v->height() - 2)),
          QCoreApplication::translate("QWidgetTextControl", "&Paste")};
}

// Paste from the box's own right-click menu, as a user picks it: the item that reads
// "Paste", in a menu that shows no shortcuts, as on desktops that hide them, so that
// nothing but the menu's own action can make it work.
void menuPaste(const Target& t) {
  QStyleHints* hints = QGuiApplication::styleHints();
  const bool shortcuts = hints->showShortcutsInContextMenus();
  const bool hidden = QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
  // Qt writes the shortcuts into the item texts while it builds the menu, so both settings must be
  // off before the event is sent and can go back right after it.
  hints->setShowShortcutsInContextMenus(false);
  QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true);
  // The new menu is known only by not being in this list of the box's earlier ones.
  const QList<QMenu*> before = t.box->findChildren<QMenu*>();
  QContextMenuEvent ev(QContextMenuEvent::Mouse, t.end, t.surface->mapToGlobal(t.end));
  QCoreApplication::sendEvent(t.surface, &ev);
  hints->setShowShortcutsInContextMenus(shortcuts);
  QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, hidden);
  for (QMenu* menu : t.box->findChildren<QMenu*>()) {
    if (before.contains(menu)) continue;
    // Cutting at the tab makes "&Paste" of a text such as "&Paste\tCtrl+V". A disabled item is not
    // triggered, and the box then stays as it was.
    for (QAction* a : menu->actions())
      if (a->text().section(u'\t', 0, 0) == t.pasteItem && a->isEnabled()) a->trigger();
    menu->close();
    delete menu;
  }
}

void drop(const Target& t, const QString& text) {
  // The three events hold only a pointer to data, so it has to outlive them.
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(t.end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(t.surface, &enter);
  QDragMoveEvent move(t.end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(t.surface, &move);
  QDropEvent dropped(QPointF(t.end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(t.surface, &dropped);
}

void put(const Target& t, TextWay way, const QString& text) {
  switch (way) {
    case TextWay::Keys:
      // One key press for each code point, not each QChar: a character beyond U+FFFF arrives as
      // one press with both surrogates, where two presses would each bring half of it.
      for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QCoreApplication::sendEvent(t.box, &press);
      }
      break;
    case TextWay::InputMethod: {
      QInputMethodEvent ev;
      ev.setCommitString(text);
      QCoreApplication::sendEvent(t.box, &ev);
      break;
    }
    case TextWay::KeyPaste: {
      QGuiApplication::clipboard()->setText(text);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
      QCoreApplication::sendEvent(t.box, &press);
      break;
    }
    case TextWay::MenuPaste:
      QGuiApplication::clipboard()->setText(text);
      menuPaste(t);
      break;
    case TextWay::MiddleClick: {
      QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
      const QPointF at(t.end);
      QMouseEvent press(QEvent::MouseButtonPress, at, t.surface->mapToGlobal(at), Qt::MiddleButton, Qt::MiddleButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(t.surface, &press);
      // Qt's text boxes paste the selection clipboard on the release, so the press alone would put
      // in nothing.
      QMouseEvent release(QEvent::MouseButtonRelease, at, t.surface->mapToGlobal(at), Qt::MiddleButton, Qt::NoButton,
                          Qt::NoModifier);
      QCoreApplication::sendEvent(t.surface, &release);
      break;
    }
    case TextWay::Drop: drop(t, text); break;
  }
}

}  // namespace

void typeKeys(QLineEdit* box, const QString& text) {
  QApplication::setActiveWindow(box->window());
  box->setFocus(Qt::TabFocusReason);
  // A box that has the focus already gets no new focus event, and so would not select its text by
  // itself.
  box->selectAll();
  putText(box, TextWay::Keys, text);
}

void typeKeys(QPlainTextEdit* box, const QString& text) {
  QApplication::setActiveWindow(box->window());
  box->setFocus(Qt::TabFocusReason);
  putText(box, TextWay::Keys, text);
}

void pressKey(int key, const QString& text) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
}

void putText(QLineEdit* box, TextWay way, const QString& text) { put(lineTarget(box), way, text); }
void putText(QPlainTextEdit* box, TextWay way, const QString& text) { put(memoTarget(box), way, text); }

void expectLimitHolds(UiDriver& ui, const LimitCase& c, const QString& tooLongText) {
  ASSERT_TRUE(c.box->isEnabled() && !c.box->isReadOnly()) << c.box->objectName().toStdString();
  for (TextWay way : textWays()) {
    SCOPED_TRACE(std::string(wayName(way)) + " of " + c.over.toStdString());
    // Typing keeps typedKeeps and brings no message; a paste or drop of the same text is refused
    // whole and leaves the box empty.
    const bool typed = way == TextWay::Keys || way == TextWay::InputMethod;
    const bool tell = !typed && c.told;
    const size_t before = ui.shown().size();
    // Queued first, because the message may open inside putText. In a case that is not told
    // nothing is queued, so the driver reports a box that opens all the same.
    if (tell) ui.answer(ui::vbOK);
    c.box->clear();
    putText(c.box, way, c.over);
    QCoreApplication::processEvents();  // a message queued by the box's own edit comes now
    EXPECT_EQ(c.box->text().toStdString(), (typed ? c.typedKeeps : QString()).toStdString());
    // A wrong count ends the whole check, so back() is not read from an empty list and an unused
    // answer does not pass to the next way.
    ASSERT_EQ(ui.shown().size(), before + (tell ? 1 : 0));
    if (tell) {
      EXPECT_EQ(ui.shown().back().text.toStdString(), tooLongText.toStdString());
    }
    c.box->clear();
    putText(c.box, way, c.fits);
    EXPECT_EQ(c.box->text().toStdString(), c.fits.toStdString());
  }
}

void expectEveryLimitHolds(UiDriver& ui, QWidget& window, const QList<QLineEdit*>& done,
                           const QString& tooLongText) {
  int boxes = 0;
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    const int limit = ui::byteLimit(box);
    // A limit of 0 or less counts as none. Disabled and read-only boxes are passed over because
    // expectLimitHolds fails on them at once.
    if (limit <= 0 || limit > 1000 || done.contains(box) || !box->isEnabled() || box->isReadOnly()) continue;
    SCOPED_TRACE(box->objectName().toStdString() + " of " + std::to_string(limit) + " bytes");
    // The box's own length in characters may be the smaller.
    const QString full(std::min(limit, box->maxLength()), u'7');
    const QString told = tooLongText.contains(QLatin1String("%1")) ? tooLongText.arg(limit) : tooLongText;
    // With a limit of 20 and a maxLength of 10, the box is given 21 sevens and must keep 10 when
    // typed; the 10 sevens must then go in whole. A digit is one byte, so characters and bytes
    // count the same.
    expectLimitHolds(ui, {box, QString(limit + 1, u'7'), full, true, full}, told);
    ++boxes;
  }
  // Without this, a window in which no box qualifies would pass with nothing tested.
  EXPECT_GT(boxes, 0);
}

}  // namespace testing
