#include "zkKh/mdlMain.h"

#include "db/Connect.h"
#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "shared/Startup.h"
#include "shell/Shell.h"
#include "vb/Conv.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/resource.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace zkKh {

namespace {

HostWindow*& mainFormPtr() {
  static HostWindow* f = nullptr;
  return f;
}

QString& helpFilePath() {
  static QString p;
  return p;
}

std::function<bool()>& startCheckFn() {
  static std::function<bool()> f;
  return f;
}

std::function<QString()>& dateSource() {
  static std::function<QString()> s;
  return s;
}

int fullYear(int y, int digits) { return digits <= 2 ? (y < 30 ? 2000 + y : 1900 + y) : y; }

}  // namespace

HostContext& host() {
  static HostContext h;
  return h;
}

void resetHost() {
  if (host().conn) host().conn->close();
  host() = HostContext{};
}

int openHostConnection(db::ErrorKind* failure) {
  HostContext& h = host();
  if (h.conn && h.conn->isOpen()) h.conn->close();
  return db::openConnection(h.SQLData, h.conn, h.UserPath, h.Password, h.UserID, h.Default, failure);
}

void closeHostConnection() {
  if (host().conn && host().conn->isOpen()) host().conn->close();
}

bool hostConnectionOpen() { return host().conn && host().conn->isOpen(); }

HostWindow* mainForm() { return mainFormPtr(); }
void setMainForm(HostWindow* form) { mainFormPtr() = form; }

QString programFolder() { return shell::appPath(); }

QString programFile(const QString& name) {
  return shell::joinPath(shared::trimPath(programFolder()), name);
}

int versionMajor() { return 2; }
int versionMinor() { return 6; }
int versionRevision() { return 0; }

QString versionText() {
  return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
}

// Plain numbers: version 2.06 reads V2.6.
QString versionPanel() { return QStringLiteral("V%1.%2").arg(versionMajor()).arg(versionMinor()); }

QString helpFile() { return helpFilePath(); }
void setHelpFile(const QString& path) { helpFilePath() = path; }

QString shortDatePattern() {
  if (dateSource()) return dateSource()();
  // The suite formats and reads dates with its own regional settings (the VB layer's
  // "Short Date"), not the desktop's, so that is the pattern the start-up must check.
  return QStringLiteral("yyyy-MM-dd");
}

void setShortDatePatternSource(std::function<QString()> source) { dateSource() = std::move(source); }

bool runStartCheck() { return startCheckFn() ? startCheckFn()() : shared::startCheck(); }

void setStartCheck(std::function<bool()> check) { startCheckFn() = std::move(check); }

void loadStartValues(QWidget& form) {
  const QString app = QStringLiteral("Belmoth"), section = QStringLiteral("zkkh2000"), key = QStringLiteral("language");
  int language = 0;
  try {
    language = vb::CInt(settings::GetSetting(app, section, key, QStringLiteral("-1")));
  } catch (const std::exception&) {
    language = 0;  // unreadable: language 0 for this run, the stored text left alone
  }
  if (language == -1) {
    language = 0;
    if (com::Control* codeSet = emptyForm().control(QStringLiteral("zkCodeSet1"))) {
      codeSet->setProp(QStringLiteral("myPass"), 519);
      language = int(codeSet->getProp(QStringLiteral("myPass")).toLong());
    }
    settings::SaveSetting(app, section, key, QString::number(language));
  }
  setHostLanguage(language == 1 ? 1 : 0);

  HostContext& h = host();
  h.Password = db::accountSetPassword();
  h.SQLData = int16_t(shared::getSqlFlag());
  h.brand = QStringLiteral("Zorvik软件");

  setFormFont(form, false);
}

void releaseHost() {
  unloadEmptyForm();
  closeHostConnection();
}

DateFormatCheck checkShortDate(const QString& pattern) {
  const QString text = QLocale::system().toString(QDate(1998, 1, 31), pattern);
  if (!looksLikeDate(text)) return DateFormatCheck::NotADate;
  return text.size() < 10 ? DateFormatCheck::TooShort : DateFormatCheck::Good;
}

bool looksLikeDate(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral("^\\s*(\\d{1,4})\\s*[-/.,年 ]\\s*(\\d{1,2})\\s*[-/.,月 ]\\s*(\\d{1,4})\\s*日?\\s*$"));
  const QRegularExpressionMatch m = shape.match(text);
  if (!m.hasMatch()) return false;
  const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
  // Year first (y-m-d), or last as month-day-year or day-month-year.
  if (QDate(fullYear(a.toInt(), a.size()), b.toInt(), c.toInt()).isValid() && c.size() <= 2) return true;
  if (a.size() <= 2) {
    const int y = fullYear(c.toInt(), c.size());
    if (QDate(y, a.toInt(), b.toInt()).isValid() || QDate(y, b.toInt(), a.toInt()).isValid()) return true;
  }
  return false;
}

}  // namespace zkKh
