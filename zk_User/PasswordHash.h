#pragma once
// The stored form of user passwords: a salted one-way hash
// "pbkdf2$<iterations>$<salt>$<hash>" (PBKDF2-HMAC-SHA256, base64). Older account sets
// hold plain text; it is still accepted until the next change replaces it.
#include <QString>

namespace zk_User {

// Width the employees.Password column needs for the stored form.
inline constexpr int kPasswordColumnLen = 128;

// The stored form of a new password; an empty password stays empty.
QString hashPassword(const QString& plain);

// True when stored is a hash of this module's form (not plain text).
bool isPasswordHash(const QString& stored);

// Whether typed matches stored: a hash must match the typed text hashed with its salt,
// and a value with the hash prefix that does not read as one matches nothing; plain text
// (without the prefix) must equal typed exactly once blanks are trimmed from both ends of
// the stored value; an empty stored value matches only an empty typed text.
bool checkPassword(const QString& stored, const QString& typed);

}  // namespace zk_User
