#pragma once
// The one exception type of the database layer. Its detail (what()) names the statement
// or procedure and carries the engine's text, for the log; it never holds a password or a
// connection string. message() is the text a user reads: the program's own words, in its
// language, by the kind of failure.
#include <QString>
#include <stdexcept>

namespace db {

enum class ErrorKind {
  Failed,    // any other failure: a statement the engine could not run
  Lost,      // the server cannot be reached, or the connection broke off
  Conflict,  // the row was changed or deleted by another workstation meanwhile
  Refused,   // the database refused a value (too long, out of range, a key twice, ...)
  Busy,      // the account set is held by another workstation
  Own,       // a text of the program's own, shown as it is
  Denied     // the server answered and refused the login (user name or password)
};

class Error : public std::runtime_error {
 public:
  // A caller's text: one holding Chinese is the program's own and reaches the user as it
  // is; any other is a detail for the log, and the user reads the kind's text.
  explicit Error(const QString& text);
  Error(ErrorKind kind, const QString& detail);

  ErrorKind kind() const { return kind_; }
  QString detail() const { return QString::fromUtf8(what()); }
  // The user's text in the program's language (the default locale's script). The first
  // call writes the detail to standard error, so that what the user reads has its cause
  // in the log.
  QString message() const;

  // The kind's text in a language of the string tables (0 simplified, 1 traditional).
  static QString kindText(ErrorKind kind, int language);
  // The language of the program as the default locale has it.
  static int language();

 private:
  ErrorKind kind_;
  mutable bool logged_ = false;
};

// The text a user reads for any failure that reached a message: a db::Error's message(),
// another exception's own text when it is the program's (holds Chinese), else a general
// text that the step could not be done, with the exception's text written to standard error.
QString userText(const std::exception& e);

// What a user reads when the account set does not open, in the program's language.
QString connectionFailedText();
// The server out of reach, for a run that stored part of its work before (an import that names
// what came in): the line says nothing of the whole being unsaved.
QString serverOutOfReachText();

}  // namespace db
