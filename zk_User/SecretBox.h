#pragma once
// Secrets that must be used again, such as the SQL-server password kept in
// company.CompMemo: sealed (encrypted and authenticated) with a key that lives outside the
// database, in a file readable by its owner only in the settings folder.
#include <QString>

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

// Where the key is kept.
QString secretKeyPath();

}  // namespace zk_User
