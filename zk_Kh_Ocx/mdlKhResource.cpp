#include "zk_Kh_Ocx/mdlKhResource.h"

#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Kh_Ocx/mdlKhConn.h"

#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

int lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

// The card windows' rules for the window layer's byte-limit filter: a selection makes room
// by its characters, numeric boxes take what reads as a number, and a paste that does not
// fit gets text 144.
ui::ByteLimitRules keyRules(int maxBytes, bool numeric) {
  ui::ByteLimitRules r;
  r.maxBytes = maxBytes;
  r.numeric = numeric;
  r.selectionByChars = true;
  r.isNumber = [](const QString& t) { return vb::IsNumeric(vb::Variant(t)); };
  r.pasteTooLong = [] { showMsgBox(getResText(144), ui::vbInformation); };
  return r;
}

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
  ui::checkKey(box, keyAscii, keyRules(maxBytes, numeric));
}

void installKeyLen(QLineEdit* box, int maxBytes, bool numeric) { ui::limitBytes(box, keyRules(maxBytes, numeric)); }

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
