/*
 * Decides what the log gets and what the user reads when something fails. The kind set at
 * construction selects the user's text, and message() and userText() write the technical text to
 * standard error when they replace it with a general one.
 */
#include "db/Error.h"
#include "res/StringTable.h"
#include <QLocale>
#include <cstdio>

namespace db {

const res::StringTable& strings();

namespace {

// One character from U+3400 to U+9FFF is enough. Chinese punctuation such as U+3002 lies below
// that range and does not count.
bool holdsChinese(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x3400 && c.unicode() <= 0x9fff) return true;
  return false;
}

}  // namespace

Error::Error(const QString& text)
    : std::runtime_error(text.toStdString()), kind_(holdsChinese(text) ? ErrorKind::Own : ErrorKind::Failed) {}

Error::Error(ErrorKind kind, const QString& detail) : std::runtime_error(detail.toStdString()), kind_(kind) {}

// Any locale whose script is not traditional Chinese gets 0, including locales that are not
// Chinese.
int Error::language() { return QLocale().script() == QLocale::TraditionalHanScript ? 1 : 0; }

QString Error::kindText(ErrorKind kind, int language) {
  int id = 1;
  switch (kind) {
    case ErrorKind::Failed: id = 1; break;
    case ErrorKind::Lost: id = 2; break;
    case ErrorKind::Conflict: id = 3; break;
    case ErrorKind::Refused: id = 4; break;
    case ErrorKind::Busy: id = 5; break;
    // message() returns an Own text before it gets here; a direct call with Own gets the text of
    // Failed.
    case ErrorKind::Own: id = 1; break;
    case ErrorKind::Denied: id = 8; break;
  }
  return res::getResText(strings(), id, language);
}

QString Error::message() const {
  if (kind_ == ErrorKind::Own) return detail();
  if (!logged_) {
    logged_ = true;
    std::fprintf(stderr, "db: %s\n", what());
  }
  return kindText(kind_, language());
}

QString userText(const std::exception& e) {
  if (const auto* de = dynamic_cast<const Error*>(&e)) return de->message();
  const QString text = QString::fromUtf8(e.what());
  if (holdsChinese(text)) return text;
  std::fprintf(stderr, "error: %s\n", e.what());
  return res::getResText(strings(), 6, Error::language());
}

QString connectionFailedText() { return res::getResText(strings(), 7, Error::language()); }

QString serverOutOfReachText() { return res::getResText(strings(), 9, Error::language()); }

}  // namespace db
