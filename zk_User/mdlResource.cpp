#include "zk_User/mdlResource.h"

#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Prompter.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_User/ServiceHooks.h"
#include "zk_User/UserState.h"

#include <QPushButton>

#include <QCoreApplication>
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

namespace {

ui::ByteLimitRules keyRules(int16_t maxBytes, bool numericOnly) {
  ui::ByteLimitRules r;
  r.maxBytes = maxBytes;
  r.numeric = numericOnly;
  r.isNumber = [](const QString& text) {
    double ignored = 0;
    return vb::parseNumber(text, ignored);
  };
  r.pasteTooLong = [] { titledMsgBox(getResText(131), ui::vbInformation, QString()); };
  return r;
}

}  // namespace

void checkKeyLen(QLineEdit* box, int16_t& keyAscii, int16_t maxBytes, bool numericOnly) {
  if (!box) return;
  int key = keyAscii;
  ui::checkKey(*box, key, keyRules(maxBytes, numericOnly));
  keyAscii = int16_t(key);
}

void limitKeys(QLineEdit* box, int16_t maxBytes, bool numericOnly) {
  ui::limitBytes(box, keyRules(maxBytes, numericOnly));
}

bool fitsLimit(const QString& text, int16_t maxBytes, const QString& fieldName) {
  if (ui::withinLimit(text, maxBytes)) return true;
  limitTextLength(text, maxBytes, fieldName);
  return false;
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

void noDefault(QPushButton* b) {
  b->setAutoDefault(false);
  b->setDefault(false);
}

}  // namespace zk_User
