#pragma once
// Secrets that must be used again, such as the SQL-server password kept in
// company.CompMemo: sealed (encrypted and authenticated) with a key that lives outside the
// database, in a file readable by its owner only in the settings folder.
#include <QString>
#include <optional>

namespace zk_User {

// The stored form "zk2$<base64 of nonce and sealed text>" (the crypto library's secret
// box); an empty secret stays empty. Throws std::runtime_error when the key file cannot
// be made.
QString protectSecret(const QString& plain);

struct RevealedSecret {
  QString plain;
  bool ok = true;       // false: stored in one of our forms but the key does not open it
  bool legacy = false;  // true: an older scrambled value; store it again in the new form
};

// The secret of a stored value. The older sealed form "zk1$..." still opens under the same
// key (and is sealed anew the next time it is saved); a value in neither form is an older
// scrambled one and is unscrambled with shiftPassword.
RevealedSecret revealSecret(const QString& stored);

// This station's own copy of the password of a server login (SQL mode, server or data
// source, login name), sealed under its key and kept in its settings. Each station keeps
// the copy it was given, whichever station saved the registration last: the row's
// CompMemo opens only under the key of the station that sealed it.
std::optional<QString> stationSecret(int mode, const QString& server, const QString& login);
// Keeps the copy; an empty password removes it. False when it cannot be kept (the reason
// goes to standard error).
bool keepStationSecret(int mode, const QString& server, const QString& login, const QString& plain);

// Where the key is kept.
QString secretKeyPath();

}  // namespace zk_User
