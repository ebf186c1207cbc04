#pragma once
// The host's login context and the few run-wide values around it: what the host keeps
// for the length of a run and copies into every hosted control.
#include "db/Connection.h"
#include "db/Error.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace zkKh {

struct HostContext {
  QString UserName;  // "" while nobody is logged in
  QString UserPath;
  QString Password;
  int16_t SQLData = 0;
  QString UserID;
  QString Default;
  QString CompName;
  QString AccName;
  QString ZgName;
  QString myPower;
  QString machine;
  QString brand = QStringLiteral("Zorvik软件");
  // The host's own connection: closed until the first login opens it.
  std::shared_ptr<db::Connection> conn = db::Connection::closed();
  // Caption of the function being run, for messages about it.
  QString caption;
  // The warehouse the inventory control's warehouse window showed last (its OldName).
  QString vudWarehouse;
};

// The run's context. The interface language lives in resource.h (hostLanguage).
HostContext& host();
// Back to the state before the start-up: every value empty, the connection closed.
void resetHost();

// (Re)opens the host's connection from the context; 1 when open, 0 when not, with why it
// did not open in failure when given.
int openHostConnection(db::ErrorKind* failure = nullptr);
void closeHostConnection();
bool hostConnectionOpen();

// What the host's modules write into the program's main window: the title label and
// the status bar after every login, single panels after a log-out or a rename. Each
// program's main window puts itself here, so its bar follows a re-login.
class HostWindow {
 public:
  virtual ~HostWindow() = default;
  // Title label and status bar from the login context, in the current language.
  virtual void font_def() = 0;
  // Panel 1 the account set, 2 the user, as the host's status bar numbers them.
  virtual void setPanelText(int panel, const QString& text) = 0;
};

// The main window while it exists; nullptr otherwise (module tests run without it).
HostWindow* mainForm();
void setMainForm(HostWindow* form);

// The program folder as the platform reports it, and a file in it ("data\sample.mdb").
QString programFolder();
QString programFile(const QString& name);

// The program's version: "2.6.0" as major.minor.revision; "V2.6" as the status bar
// shows it.
int versionMajor();
int versionMinor();
int versionRevision();
QString versionText();
QString versionPanel();

// The help file; F1 opens it.
QString helpFile();
void setHelpFile(const QString& path);

// The system's short date pattern (Qt form, "yyyy-MM-dd"). Tests put their own.
QString shortDatePattern();
void setShortDatePatternSource(std::function<QString()> source);

// The start-up's check for a running instance and installers (shared::startCheck
// unless a test puts its own).
bool runStartCheck();
void setStartCheck(std::function<bool()> check);

// The start-up values both programs take, in this order: the language from "zkkh2000"
// (the locale's default asked for and stored when missing, 0 for this run when out of
// range), the account-set password, the SQL mode, the brand, and the fonts of form.
void loadStartValues(QWidget& form);

// Unloads the hidden form, destroying every hosted control, and closes the connection.
void releaseHost();

// Outcome of formatting 31 January 1998 with the short date pattern.
enum class DateFormatCheck { Good, TooShort, NotADate };
DateFormatCheck checkShortDate(const QString& pattern);

// True when the text reads as a date the way the system reads short dates: three
// numbers for year, month and day in any common order and with any separators.
bool looksLikeDate(const QString& text);

}  // namespace zkKh
