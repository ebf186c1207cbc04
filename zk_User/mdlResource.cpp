#include "zk_User/mdlResource.h"

#include "shared/Helpers.h"
#include "ui/Clipboard.h"
#include "ui/MsgBox.h"
#include "ui/Prompter.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_User/ServiceHooks.h"
#include "zk_User/UserState.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zk_User {

QString getResText(int id) { return res::getResText(strings(), id, state().Language); }

int libMsgBox(const QString& prompt, int style, const QString& title) {
  return ui::prompter().msgBox(prompt, style, title.isEmpty() ? getResText(1) : title);
}

void titledMsgBox(const QString& prompt, int style, const QString& title) {
  const QString brand = getResText(1);
  QString shownTitle;
  if (state().Zorvik != brand) {
    shownTitle = state().Zorvik;
  } else {
    shownTitle = title.isEmpty() ? brand : title;
  }
  // Straight to the prompter: an empty title stays empty here.
  ui::prompter().msgBox(prompt, style, shownTitle);
}

int16_t keyAsciiOf(const QString& typed) {
  if (typed.isEmpty()) return 0;
  const QString first = typed.left(typed.at(0).isHighSurrogate() ? 2 : 1);
  const int code = first.at(0).unicode();
  if (vb::getByteLen(first) >= 2) return int16_t(-(code & 0x7fff) - 1);
  return int16_t(code);
}

void checkKeyLen(QLineEdit* box, int16_t& keyAscii, int16_t maxBytes, bool numericOnly) {
  if (!box || maxBytes == 0) return;
  if (keyAscii >= 1 && keyAscii <= 31 && keyAscii != 22) return;

  const QString text = box->text();
  const QString selected = box->selectedText();
  const int used = vb::getByteLen(text) - vb::getByteLen(selected);

  QString typed;
  if (keyAscii == 22) {
    typed = ui::clipboardText();
    if (used + vb::getByteLen(typed) > maxBytes) {
      titledMsgBox(getResText(131), ui::vbInformation, QString());
      keyAscii = 0;
      return;
    }
  } else {
    if (used >= maxBytes) {
      keyAscii = 0;
      return;
    }
    if (keyAscii < 0 && used == maxBytes - 1) {
      keyAscii = 0;
      return;
    }
  }

  if (numericOnly) {
    if (keyAscii != 22) {
      // The caller hands the typed character through its code only.
      typed = keyAscii < 0 ? QString() : QString(QChar(ushort(keyAscii)));
    }
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int len = box->hasSelectedText() ? int(selected.size()) : 0;
    const QString after = text.left(start) + typed + text.mid(start + len);
    double ignored = 0;
    if (keyAscii < 0 || !vb::parseNumber(after, ignored)) keyAscii = 0;
  }
}

namespace {

// Runs checkKeyLen for what a key press or an input method would put into the box.
class KeyLenFilter : public QObject {
 public:
  KeyLenFilter(QLineEdit* box, int16_t maxBytes, bool numeric)
      : QObject(box), box_(box), max_(maxBytes), numeric_(numeric) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      int16_t code = 0;
      if (key->matches(QKeySequence::Paste)) {
        code = 22;
      } else if (!key->text().isEmpty()) {
        code = keyAsciiOf(key->text());
      } else {
        return false;  // arrows, function keys
      }
      if (code >= 1 && code <= 31 && code != 22) return false;
      checkKeyLen(box_, code, max_, numeric_);
      return code == 0;
    }
    if (event->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(event);
      const QString commit = im->commitString();
      if (commit.isEmpty()) return false;
      // Each committed character must pass as if typed.
      const QString before = box_->text();
      for (int i = 0; i < commit.size(); ++i) {
        int16_t code = keyAsciiOf(commit.mid(i, 1));
        checkKeyLen(box_, code, max_, numeric_);
        if (code == 0) return true;
        box_->insert(commit.mid(i, 1));
      }
      return true;
    }
    return false;
  }

 private:
  QLineEdit* box_;
  int16_t max_;
  bool numeric_;
};

}  // namespace

void limitKeys(QLineEdit* box, int16_t maxBytes, bool numericOnly) {
  box->installEventFilter(new KeyLenFilter(box, maxBytes, numericOnly));
}

QString limitTextLength(const QString& text, int16_t maxBytes, const QString& fieldName) {
  int count = 0;
  for (int i = 0; i < text.size(); ++i) {
    count += vb::getByteLen(text.mid(i, 1));
    if (count > maxBytes) {
      if (!fieldName.isEmpty()) {
        titledMsgBox(QStringLiteral("[") + fieldName + QStringLiteral("]: ") + getResText(132) +
                         QString::number(maxBytes) + QStringLiteral(" !"),
                     ui::vbInformation, QString());
      }
      return text.left(i);
    }
  }
  return text;
}

void setFormFont(QWidget& form) { shared::setFormFont(form, state().Language); }

void showAboutBox(const QString& titleText) {
  UserState& s = state();
  const QString keptAcc = s.accName;
  const QString keptUser = s.UserName;
  s.accName = titleText;
  s.UserName = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0.0")
                                                                : QCoreApplication::applicationVersion();
  try {
    runServiceWindow(svcAbout);
  } catch (...) {
    s.accName = keptAcc;
    s.UserName = keptUser;
    throw;
  }
  s.accName = keptAcc;
  s.UserName = keptUser;
}

}  // namespace zk_User
