#include "zk_User/PasswordHash.h"

#include "vb/Strings.h"
#include "zk_User/Sodium.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace zk_User {

namespace {

// The library's string with its terminating zero fits the column.
static_assert(crypto_pwhash_STRBYTES <= kPasswordColumnLen + 1);

const QString kOlderScheme = QStringLiteral("pbkdf2");
const QString kHashPrefix = QStringLiteral(crypto_pwhash_STRPREFIX);
constexpr int kMaxIterations = 10000000;

// --- The older form, read only ---------------------------------------------------------

struct Older {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

bool parseOlder(const QString& stored, Older& out) {
  const QStringList parts = stored.split(u'$');
  if (parts.size() != 4 || parts[0] != kOlderScheme) return false;
  bool ok = false;
  out.iterations = parts[1].toInt(&ok);
  if (!ok || out.iterations < 1 || out.iterations > kMaxIterations) return false;
  out.salt = QByteArray::fromBase64(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  out.hash = QByteArray::fromBase64(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return !out.salt.isEmpty() && out.hash.size() == crypto_auth_hmacsha256_BYTES;
}

// PBKDF2-HMAC-SHA256 with one output block, the HMAC the library's: the keyed state is
// made once and copied for every round.
bool olderMatches(const Older& p, const QByteArray& password) {
  crypto_auth_hmacsha256_state keyed;
  crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()));
  unsigned char u[crypto_auth_hmacsha256_BYTES], out[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state st = keyed;
  const unsigned char block[4] = {0, 0, 0, 1};
  crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(p.salt.constData()), size_t(p.salt.size()));
  crypto_auth_hmacsha256_update(&st, block, sizeof block);
  crypto_auth_hmacsha256_final(&st, u);
  std::copy(std::begin(u), std::end(u), std::begin(out));
  for (int i = 1; i < p.iterations; ++i) {
    st = keyed;
    crypto_auth_hmacsha256_update(&st, u, sizeof u);
    crypto_auth_hmacsha256_final(&st, u);
    for (size_t b = 0; b < sizeof out; ++b) out[b] ^= u[b];
  }
  const bool same = sodium_memcmp(out, p.hash.constData(), sizeof out) == 0;
  sodium_memzero(&keyed, sizeof keyed);
  sodium_memzero(&st, sizeof st);
  return same;
}

// --- The present form ------------------------------------------------------------------

// A hash string of the library's Argon2id form whose costs stay within the library's
// strongest named limits: a stored value never makes a login take more than that.
bool isPresentForm(const QString& stored) {
  if (!stored.startsWith(kHashPrefix) || stored.size() >= int(crypto_pwhash_STRBYTES)) return false;
  static const QRegularExpression form(
      QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=(\\d{1,3})\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"));
  const QRegularExpressionMatch m = form.match(stored);
  if (!m.hasMatch()) return false;
  if (m.captured(1).toULongLong() * 1024 > crypto_pwhash_MEMLIMIT_SENSITIVE ||
      m.captured(2).toULongLong() > crypto_pwhash_OPSLIMIT_SENSITIVE)
    return false;
  sodiumReady();
  // The library reads the string itself: -1 when it is no hash string of its own.
  return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

}  // namespace

QString hashPassword(const QString& plain) {
  if (plain.isEmpty()) return {};
  sodiumReady();
  const QByteArray pw = plain.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("the password hash cannot be made");
  return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored) {
  const QString value = stored.trimmed();
  Older p;
  return isPresentForm(value) || parseOlder(value, p);
}

bool isOlderPasswordHash(const QString& stored) {
  Older p;
  return parseOlder(stored.trimmed(), p);
}

bool checkPassword(const QString& stored, const QString& typed) {
  const QString value = stored.trimmed();
  if (value.startsWith(kHashPrefix)) {
    // A damaged hash matches nothing: only a value without a prefix is a plain password.
    if (!isPresentForm(value)) return false;
    const QByteArray pw = typed.toUtf8();
    return crypto_pwhash_str_verify(value.toLatin1().constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
  }
  Older p;
  if (parseOlder(value, p)) {
    sodiumReady();
    return olderMatches(p, typed.toUtf8());
  }
  if (value.startsWith(kOlderScheme + u'$')) return false;
  return vb::Trim(stored) == typed;
}

}  // namespace zk_User
