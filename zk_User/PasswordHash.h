#pragma once
// The stored form of user passwords: an Argon2id hash string "$argon2id$v=19$m=...,t=...,
// p=...$<salt>$<hash>" at the crypto library's interactive limits. The older salted form
// "pbkdf2$<iterations>$<salt>$<hash>" (PBKDF2-HMAC-SHA256, base64) still verifies, and
// older account sets hold plain text; both are accepted until they are stored anew.
#include <QString>

namespace zk_User {

// Width the employees.Password column needs for the stored form (either kind).
inline constexpr int kPasswordColumnLen = 128;

// The stored form of a new password; an empty password stays empty. Throws
// std::runtime_error when the hash cannot be made (the library short of memory).
QString hashPassword(const QString& plain);

// True when stored is a hash of either of this module's forms (not plain text).
bool isPasswordHash(const QString& stored);

// True when stored is a hash of the older PBKDF2 form, which a successful login stores
// again in the present form.
bool isOlderPasswordHash(const QString& stored);

// Whether typed matches stored: a hash must match the typed text hashed with its salt,
// and a value with either hash prefix that does not read as a hash matches nothing; plain
// text (without a prefix) must equal typed exactly once blanks are trimmed from both ends
// of the stored value; an empty stored value matches only an empty typed text.
bool checkPassword(const QString& stored, const QString& typed);

}  // namespace zk_User
