#include "zk_Kh_Ocx/mdlKhResource.h"

#include "shared/Helpers.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Kh_Ocx/mdlKhConn.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QMimeData>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

int lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

struct KeyBox {
  QString text;
  int selStart = 0;  // characters
  int selLen = 0;
};

KeyBox keyBoxOf(const QLineEdit& box) {
  if (box.hasSelectedText()) return {box.text(), box.selectionStart(), int(box.selectedText().size())};
  return {box.text(), box.cursorPosition(), 0};
}

// A number as the numeric boxes take it: digits with at most one point and a leading sign.
bool isNumberText(const QString& t) {
  return vb::IsNumeric(vb::Variant(t));
}

// keyAscii, or 0 when refused; typed is the text the key brings (the clipboard for a paste).
int filterKey(const KeyBox& box, int keyAscii, const QString& typed, int maxBytes, bool numeric,
              bool& pasteTooLong) {
  pasteTooLong = false;
  if (maxBytes == 0 || keyAscii == 0 || (keyAscii >= 1 && keyAscii <= 31 && keyAscii != kKeyPaste)) return keyAscii;
  const int current = getByteLen(box.text) - box.selLen;
  if (keyAscii == kKeyPaste) {
    if (getByteLen(typed) + current > maxBytes) {
      pasteTooLong = true;
      return 0;
    }
  } else {
    if (current >= maxBytes) return 0;
    if (getByteLen(typed) == 2 && current == maxBytes - 1) return 0;
  }
  if (numeric) {
    const QString result = box.text.left(box.selStart) + typed + box.text.mid(box.selStart + box.selLen);
    if (!isNumberText(result)) return 0;
  }
  return keyAscii;
}

class KeyLenFilter : public QObject {
 public:
  KeyLenFilter(QLineEdit* box, int maxBytes, bool numeric) : QObject(box), maxBytes_(maxBytes), numeric_(numeric), box_(box) {
    setObjectName(QLatin1String(kName));
  }
  static constexpr const char* kName = "zkKhKeyLen";
  int maxBytes_;
  bool numeric_;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* ev = static_cast<QKeyEvent*>(event);
        if (ev->matches(QKeySequence::Paste)) return !fits(ui::clipboardText(), true);
        const QString t = ev->text();
        if (t.isEmpty() || t.at(0).unicode() < 32 || (ev->modifiers() & Qt::ControlModifier)) return false;
        return !fits(t, false);
      }
      case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(event);
        return !im->commitString().isEmpty() && !fits(im->commitString(), false);
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(event);
        return d->mimeData() && !fits(d->mimeData()->text(), true);
      }
      case QEvent::MouseButtonRelease: {
        // Middle-click pastes the selection clipboard.
        auto* m = static_cast<QMouseEvent*>(event);
        return m->button() == Qt::MiddleButton && !fits(QGuiApplication::clipboard()->text(QClipboard::Selection), true);
      }
      default:
        return false;
    }
  }

 private:
  // A paste is judged whole (with its message); typed text character by character.
  bool fits(const QString& text, bool paste) const {
    if (paste) {
      int key = kKeyPaste;
      bool tooLong = false;
      KeyBox b = keyBoxOf(*box_);
      key = filterKey(b, key, text, maxBytes_, numeric_, tooLong);
      if (tooLong) showMsgBox(getResText(144), ui::vbInformation);
      return key != 0;
    }
    KeyBox b = keyBoxOf(*box_);
    for (char32_t c : text.toUcs4()) {
      const QString one = QString::fromUcs4(&c, 1);
      bool tooLong = false;
      if (filterKey(b, int(c), one, maxBytes_, numeric_, tooLong) == 0) return false;
      b.text = b.text.left(b.selStart) + one + b.text.mid(b.selStart + b.selLen);
      b.selStart += int(one.size());
      b.selLen = 0;
    }
    return true;
  }

  QLineEdit* box_;
};

}  // namespace

QString getPathDir(const QString& path) {
  const int i = lastSeparator(path);
  return i < 0 ? path : path.left(i);
}

QString getPathFile(const QString& path) {
  const int i = lastSeparator(path);
  return i < 0 ? path : path.mid(i + 1);
}

QString getFilePath(int mode, int filterIndex, const QString& fileName, const QString& title,
                    const QString& filter) {
  ui::FileRequest req;
  req.title = title;
  req.filter = filter;
  req.filterIndex = filterIndex;
  req.fileName = fileName;
  const std::optional<QString> chosen = mode == 1 ? ui::getOpenFileName(req) : ui::getSaveFileName(req);
  return chosen.value_or(QString());
}

int getByteLen(const QString& text) { return shared::getByteLen(text); }

void checkKeyLen(QLineEdit& box, int& keyAscii, int maxBytes, bool numeric) {
  QString typed;
  if (keyAscii == kKeyPaste) {
    typed = ui::clipboardText();
  } else if (keyAscii < 0 || keyAscii > 31) {
    // A negative code is a double-byte character of the code page.
    const char32_t c = char32_t(keyAscii);
    typed = keyAscii < 0 ? QString(QChar(0x4E00)) : QString::fromUcs4(&c, 1);
  }
  bool tooLong = false;
  keyAscii = filterKey(keyBoxOf(box), keyAscii, typed, maxBytes, numeric, tooLong);
  if (tooLong) showMsgBox(getResText(144), ui::vbInformation);
}

void installKeyLen(QLineEdit* box, int maxBytes, bool numeric) {
  auto* f = dynamic_cast<KeyLenFilter*>(
      box->findChild<QObject*>(QLatin1String(KeyLenFilter::kName), Qt::FindDirectChildrenOnly));
  if (f) {
    f->maxBytes_ = maxBytes;
    f->numeric_ = numeric;
    return;
  }
  box->installEventFilter(new KeyLenFilter(box, maxBytes, numeric));
}

QString getLeftByte(const QString& text, int maxBytes) {
  if (getByteLen(text) <= maxBytes) return text;
  int bytes = 0, i = 0;
  for (; i < text.size(); ++i) {
    const int n = getByteLen(text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1));
    if (bytes + n > maxBytes) break;
    bytes += n;
    if (text.at(i).isHighSurrogate()) ++i;
  }
  return text.left(i);
}

void openWebMail(int kind, const QString& address) {
  com::Control* user = khControl(QStringLiteral("zkUser1"));
  if (!user) return;
  user->setProp(QStringLiteral("Language"), int(kh().Language));
  user->setProp(QStringLiteral("myType"), kind);
  user->setProp(QStringLiteral("CompName"), address);
  try {
    user->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: openWebMail: %s\n", e.what());
  }
}

void showTitleLabel(QLabel& label, const QString& text) { shared::showCompName(label, text); }

QWidget* makeTitleBand(QWidget* parent, QLabel** label) {
  auto* band = new QWidget(parent);
  band->setAutoFillBackground(true);
  QPalette pal = band->palette();
  pal.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x8c));
  pal.setColor(QPalette::WindowText, Qt::white);
  band->setPalette(pal);
  *label = new QLabel(band);
  (*label)->setAlignment(Qt::AlignCenter);
  return band;
}

QString getTextCrLf(const QString& text) {
  QString out;
  out.reserve(text.size() + 16);
  for (QChar c : text) {
    out += c;
    if (c == u'\r') out += u'\n';
  }
  return out;
}

int showMsgBox(const QString& prompt, int style, const QString& title) {
  return ui::MsgBox(prompt, style, title.isEmpty() ? kh().CompName : title);
}

void setFormFont(QWidget& form, int force) {
  if (force == 0 && kh().Language == 0) return;
  const QString family = kh().Language == 0 ? getResText(90) : QStringLiteral("MS Sans Serif");
  shared::setControlsFontName(form, family, [](const QWidget& w) {
    const QString n = w.objectName().toLower();
    for (const char* p : {"lin", "sha", "img", "mnu", "zk"})
      if (n.startsWith(QLatin1String(p))) return true;
    return false;
  });
}

}  // namespace zk_Kh_Ocx
