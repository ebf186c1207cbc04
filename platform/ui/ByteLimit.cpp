#include "ui/ByteLimit.h"

#include "ui/Clipboard.h"
#include "vb/Strings.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

namespace ui {

Fit checkInsert(const QString& text, int selStart, int selLen, const QString& typed, const ByteLimitRules& rules) {
  if (rules.maxBytes <= 0) return Fit::Fits;
  selStart = std::clamp(selStart, 0, int(text.size()));
  selLen = std::clamp(selLen, 0, int(text.size()) - selStart);
  // The selection makes room: it is replaced by what comes in.
  const int used =
      vb::getByteLen(text) - (rules.selectionByChars ? selLen : vb::getByteLen(text.mid(selStart, selLen)));
  if (used + vb::getByteLen(typed) > rules.maxBytes) return Fit::TooLong;
  if (rules.numeric) {
    const QString result = text.left(selStart) + typed + text.mid(selStart + selLen);
    if (!rules.isNumber || !rules.isNumber(result)) return Fit::NotNumber;
  }
  return Fit::Fits;
}

int takeOldPoint(QString& text, int& selStart, int selLen, const QString& typed, const ByteLimitRules& rules) {
  if (!rules.pointMoves || !rules.numeric || typed != u"." || rules.maxBytes <= 0) return -1;
  selStart = std::clamp(selStart, 0, int(text.size()));
  selLen = std::clamp(selLen, 0, int(text.size()) - selStart);
  const int old = int(text.indexOf(u'.'));
  if (old < 0 || (old >= selStart && old < selStart + selLen)) return -1;
  // The key needs room as any key does, although the text keeps its length.
  if (checkInsert(text, selStart, selLen, typed, rules) == Fit::TooLong) return -1;
  QString shortened = text;
  shortened.remove(old, 1);
  const int start = old < selStart ? selStart - 1 : selStart;
  if (checkInsert(shortened, start, selLen, typed, rules) != Fit::Fits) return -1;
  text = shortened;
  selStart = start;
  return old;
}

QString fittingTyped(const QString& text, int selStart, int selLen, const QString& typed,
                     const ByteLimitRules& rules) {
  QString kept, now = text;
  int at = selStart, len = selLen;
  for (char32_t c : typed.toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    if (checkInsert(now, at, len, one, rules) != Fit::Fits) continue;
    now = now.left(at) + one + now.mid(at + len);
    at += int(one.size());
    len = 0;
    kept += one;
  }
  return kept;
}

bool withinLimit(const QString& text, int maxBytes, bool numeric, const std::function<bool(const QString&)>& isNumber) {
  if (maxBytes <= 0) return true;
  if (vb::getByteLen(text) > maxBytes) return false;
  return !numeric || text.isEmpty() || (isNumber && isNumber(text));
}

namespace {

constexpr const char* kFilterName = "zkByteLimit";

// True when b is a with one run of characters taken out.
bool isRemoval(const QString& a, const QString& b) {
  if (b.size() >= a.size()) return false;
  qsizetype p = 0;
  while (p < b.size() && a[p] == b[p]) ++p;
  qsizetype s = 0;
  while (s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
  return p + s == b.size();
}

// Checks what each way of input would put into the box before the box takes it, with
// the box's own validator behind it for any way not seen here: a change that adds text
// over the limit is undone by the box itself.
class ByteLimitFilter : public QValidator {
 public:
  ByteLimitFilter(QLineEdit* box, const ByteLimitRules& rules)
      : QValidator(box), rules_(rules), box_(box), widget_(box), last_(box->text()) {
    setObjectName(QLatin1String(kFilterName));
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
    box->installEventFilter(this);
    box->setValidator(this);
  }

  ByteLimitRules rules_;
  bool programText_ = false;   // setBoxText at work: the window's own text, no paste

  State validate(QString& input, int&) const override {
    // The text the box holds is never judged again, only what a change adds to it.
    if (input == last_ || rules_.maxBytes <= 0 || isRemoval(last_, input)) return Acceptable;
    if (withinLimit(input, rules_.maxBytes, rules_.numeric, rules_.isNumber)) return Acceptable;
    // More than one character at once came by a paste of some kind: say why it went. The
    // box undoes a refused edit by hand but keeps a text the program set, so the message
    // waits to see which it was.
    if (vb::getByteLen(input) > rules_.maxBytes && input.size() > last_.size() + 1 && rules_.pasteTooLong &&
        !programText_)
      QMetaObject::invokeMethod(
          const_cast<ByteLimitFilter*>(this),
          [this, refused = input] {
            if (box_->text() != refused) rules_.pasteTooLong();
          },
          Qt::QueuedConnection);
    return Invalid;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!boxAlive() || watched != widget_ || rules_.maxBytes <= 0 || box_->isReadOnly()) return false;
    switch (event->type()) {
      case QEvent::KeyPress: return onKey(static_cast<QKeyEvent*>(event));
      case QEvent::InputMethod: onInputMethod(static_cast<QInputMethodEvent*>(event)); return false;
      case QEvent::Drop: return onDrop(static_cast<QDropEvent*>(event));
      case QEvent::MouseButtonRelease: return onMouseRelease(static_cast<QMouseEvent*>(event));
      case QEvent::ContextMenu:
        if (box_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      default: return false;
    }
  }

 private:
  int selStart() const { return box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition(); }
  int selLen() const { return box_->hasSelectedText() ? int(box_->selectedText().size()) : 0; }

  // True when the paste or drop of text at [start, start + len) must be refused.
  bool refuse(const QString& text, int start, int len) {
    const Fit fit = checkInsert(box_->text(), start, len, text, rules_);
    if (fit == Fit::TooLong && rules_.pasteTooLong) rules_.pasteTooLong();
    return fit != Fit::Fits;
  }

  bool onKey(QKeyEvent* ev) {
    if (ev->matches(QKeySequence::Paste)) return refuse(QGuiApplication::clipboard()->text(), selStart(), selLen());
    const QString typed = ev->text();
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) return false;
    const QString kept = fittingTyped(box_->text(), selStart(), selLen(), typed, rules_);
    if (kept == typed) return false;
    typeIn(typed);
    return true;
  }

  // Committed characters pass one by one, as typed keys.
  void onInputMethod(QInputMethodEvent* im) {
    const QString commit = im->commitString();
    if (commit.isEmpty()) return;
    const QString kept = fittingTyped(box_->text(), selStart(), selLen(), commit, rules_);
    if (kept == commit) return;
    if (rules_.pointMoves && commit.contains(u'.')) {
      typeIn(commit);
      im->setCommitString(QString());
      return;
    }
    im->setCommitString(kept, im->replacementStart(), im->replacementLength());
  }

  // Puts typed in at the selection one character after another, as keys, leaving out each
  // that does not fit; a point that moves takes the old one out first. Done by the box's
  // own edits, so that undo sees them.
  void typeIn(const QString& typed) {
    for (char32_t c : typed.toUcs4()) {
      const QString one = QString::fromUcs4(&c, 1);
      QString text = box_->text();
      int start = selStart();
      const int len = selLen();
      const int old = takeOldPoint(text, start, len, one, rules_);
      if (old >= 0) {
        box_->setSelection(old, 1);
        box_->del();
        if (len > 0) box_->setSelection(start, len);
        else box_->setCursorPosition(start);
      } else if (checkInsert(text, start, len, one, rules_) != Fit::Fits) {
        continue;
      }
      box_->insert(one);
    }
  }

  bool onDrop(QDropEvent* ev) {
    // A move inside the box itself adds nothing.
    if (ev->source() == box_ || !ev->mimeData() || !ev->mimeData()->hasText()) return false;
    // The dropped text goes in where it is dropped; the selection stays.
    if (!refuse(ev->mimeData()->text(), box_->cursorPositionAt(ev->position().toPoint()), 0)) return false;
    ev->setDropAction(Qt::IgnoreAction);
    ev->ignore();
    return true;
  }

  bool onMouseRelease(QMouseEvent* ev) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (ev->button() != Qt::MiddleButton || !clip->supportsSelection()) return false;
    return refuse(clip->text(QClipboard::Selection), box_->cursorPositionAt(ev->position().toPoint()), 0);
  }

  // The box's own menu, with its Paste checked first.
  void showMenu(const QPoint& globalPos) {
    QMenu* menu = box_->createStandardContextMenu();
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions()) {
      if (!takeBoxPaste(a)) continue;
      connect(a, &QAction::triggered, this, [this] {
        if (!refuse(QGuiApplication::clipboard()->text(), selStart(), selLen())) box_->paste();
      });
    }
    menu->popup(globalPos);
  }

  // True when the item pastes into the box; its own paste is then taken off it. The item
  // is known by what it is connected to, as its text and shortcut differ by language and
  // desktop.
  bool takeBoxPaste(QAction* a) {
    if (QObject::disconnect(a, &QAction::triggered, box_, &QLineEdit::paste) ||
        QObject::disconnect(a, SIGNAL(triggered()), box_, SLOT(paste())) ||
        QObject::disconnect(a, SIGNAL(triggered(bool)), box_, SLOT(paste())))
      return true;
    if (a->objectName() != QLatin1String("edit-paste")) return false;
    QObject::disconnect(a, &QAction::triggered, box_, nullptr);
    return true;
  }

  // While the box is being destroyed its events still come here: by then it is no line
  // edit any more, and only the plain widget pointer may be looked at.
  bool boxAlive() const { return qobject_cast<const QLineEdit*>(widget_) != nullptr; }

  QLineEdit* box_;
  QWidget* const widget_;
  QString last_;
};

// The same checks for a box of many lines. Its menu and drops come through its viewport.
// Any other way that adds text over the limit is taken back whole, to the text the box
// held before it, also when the window had put that text in with the box's signals blocked.
class MemoByteLimit : public QObject {
 public:
  MemoByteLimit(QPlainTextEdit* box, const ByteLimitRules& rules)
      : QObject(box), rules_(rules), box_(box), widget_(box), last_(box->toPlainText()) {
    setObjectName(QLatin1String(kFilterName));
    connect(box, &QPlainTextEdit::textChanged, this, &MemoByteLimit::changed);
    // A text the window puts in with the box's signals blocked tells no change to the box.
    connect(box->document(), &QTextDocument::contentsChanged, this, [this] {
      if (boxAlive() && box_->signalsBlocked()) last_ = box_->toPlainText();
    });
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
  }

  ByteLimitRules rules_;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!boxAlive() || rules_.maxBytes <= 0 || box_->isReadOnly()) return false;
    if (watched == widget_) {
      if (event->type() == QEvent::KeyPress) return onKey(static_cast<QKeyEvent*>(event));
      if (event->type() == QEvent::InputMethod) onInputMethod(static_cast<QInputMethodEvent*>(event));
      return false;
    }
    if (watched != box_->viewport()) return false;
    switch (event->type()) {
      case QEvent::Drop: {
        auto* ev = static_cast<QDropEvent*>(event);
        if (ev->source() == box_ || ev->source() == box_->viewport() || !ev->mimeData() || !ev->mimeData()->hasText())
          return false;
        const int at = box_->cursorForPosition(ev->position().toPoint()).position();
        if (!refuse(ev->mimeData()->text(), at, 0)) return false;
        ev->setDropAction(Qt::IgnoreAction);
        ev->ignore();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* ev = static_cast<QMouseEvent*>(event);
        QClipboard* clip = QGuiApplication::clipboard();
        if (ev->button() != Qt::MiddleButton || !clip->supportsSelection()) return false;
        return refuse(clip->text(QClipboard::Selection), box_->cursorForPosition(ev->position().toPoint()).position(), 0);
      }
      case QEvent::ContextMenu:
        if (box_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        showMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
      default: return false;
    }
  }

 private:
  int selStart() const { return box_->textCursor().selectionStart(); }
  int selLen() const { return box_->textCursor().selectionEnd() - box_->textCursor().selectionStart(); }

  bool refuse(const QString& text, int start, int len) {
    const Fit fit = checkInsert(box_->toPlainText(), start, len, text, rules_);
    if (fit == Fit::TooLong && rules_.pasteTooLong) rules_.pasteTooLong();
    return fit != Fit::Fits;
  }

  bool onKey(QKeyEvent* ev) {
    if (ev->matches(QKeySequence::Paste)) return refuse(QGuiApplication::clipboard()->text(), selStart(), selLen());
    QString typed = ev->text();
    if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter) typed = QStringLiteral("\n");
    if (typed.isEmpty() || (typed.at(0).unicode() < 32 && typed != u"\n") || typed.at(0).unicode() == 127) return false;
    const QString kept = fittingTyped(box_->toPlainText(), selStart(), selLen(), typed, rules_);
    if (kept == typed) return false;
    if (!kept.isEmpty()) box_->insertPlainText(kept);
    return true;
  }

  void onInputMethod(QInputMethodEvent* im) {
    const QString commit = im->commitString();
    if (commit.isEmpty()) return;
    const QString kept = fittingTyped(box_->toPlainText(), selStart(), selLen(), commit, rules_);
    if (kept != commit) im->setCommitString(kept, im->replacementStart(), im->replacementLength());
  }

  void showMenu(const QPoint& pos) {
    QMenu* menu = box_->createStandardContextMenu(pos);
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions()) {
      if (a->objectName() != QLatin1String("edit-paste")) continue;
      QObject::disconnect(a, SIGNAL(triggered()), nullptr, nullptr);
      QObject::disconnect(a, SIGNAL(triggered(bool)), nullptr, nullptr);
      connect(a, &QAction::triggered, this, [this] {
        if (!refuse(QGuiApplication::clipboard()->text(), selStart(), selLen())) box_->paste();
      });
    }
    menu->popup(box_->viewport()->mapToGlobal(pos));
  }

  // Text that got in some other way and added over the limit goes back out.
  void changed() {
    if (!boxAlive()) return;
    const QString now = box_->toPlainText();
    if (now == last_ || rules_.maxBytes <= 0 || isRemoval(last_, now) || withinLimit(now, rules_.maxBytes)) {
      last_ = now;
      return;
    }
    const bool pasted = now.size() > last_.size() + 1;
    {
      const QSignalBlocker block(box_);
      box_->setPlainText(last_);
      box_->moveCursor(QTextCursor::End);
    }
    if (pasted && rules_.pasteTooLong) rules_.pasteTooLong();
  }

  // The viewport's and the box's events go on while the box is being destroyed, when it is
  // no plain-text edit any more: only the plain widget pointer may be looked at then.
  bool boxAlive() const { return qobject_cast<const QPlainTextEdit*>(widget_) != nullptr; }

  QPlainTextEdit* box_;
  QWidget* const widget_;
  QString last_;
};

ByteLimitFilter* filterOf(const QLineEdit* box) {
  if (!box) return nullptr;
  return dynamic_cast<ByteLimitFilter*>(
      box->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void limitBytes(QLineEdit* box, const ByteLimitRules& rules) {
  if (!box) return;
  if (ByteLimitFilter* f = filterOf(box)) {
    f->rules_ = rules;
    return;
  }
  new ByteLimitFilter(box, rules);
}

void setByteLimit(QLineEdit* box, int maxBytes) {
  if (ByteLimitFilter* f = filterOf(box)) {
    f->rules_.maxBytes = maxBytes;
    return;
  }
  ByteLimitRules rules;
  rules.maxBytes = maxBytes;
  limitBytes(box, rules);
}

void setBoxText(QLineEdit* box, const QString& text) {
  ByteLimitFilter* f = filterOf(box);
  if (f) f->programText_ = true;
  box->setText(text);
  if (f) f->programText_ = false;
}

void limitBytes(QPlainTextEdit* box, const ByteLimitRules& rules) {
  if (!box) return;
  if (auto* f = dynamic_cast<MemoByteLimit*>(
          box->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))) {
    f->rules_ = rules;
    return;
  }
  new MemoByteLimit(box, rules);
}

int byteLimit(const QLineEdit* box) {
  const ByteLimitFilter* f = filterOf(box);
  return f ? f->rules_.maxBytes : 0;
}

void checkKey(const QLineEdit& box, int& keyAscii, const ByteLimitRules& rules) {
  constexpr int kPaste = 22;
  if (rules.maxBytes == 0 || keyAscii == 0 || (keyAscii >= 1 && keyAscii <= 31 && keyAscii != kPaste)) return;
  // A double-byte key's code does not keep its character: any two-byte one stands for it.
  QString typed;
  if (keyAscii == kPaste) {
    typed = clipboardText();
  } else if (keyAscii < 0) {
    typed = QStringLiteral("中");
  } else {
    const char32_t c = char32_t(keyAscii);
    typed = QString::fromUcs4(&c, 1);
  }
  const int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
  const int len = box.hasSelectedText() ? int(box.selectedText().size()) : 0;
  const Fit fit = checkInsert(box.text(), start, len, typed, rules);
  if (fit == Fit::Fits) return;
  if (keyAscii == kPaste && fit == Fit::TooLong && rules.pasteTooLong) rules.pasteTooLong();
  keyAscii = 0;
}

}  // namespace ui
