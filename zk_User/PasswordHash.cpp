#include "zk_User/PasswordHash.h"

#include "vb/Strings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace zk_User {

namespace {

constexpr int kIterations = 100000;
constexpr int kSaltLen = 16;
constexpr int kMaxIterations = 10000000;
const QString kScheme = QStringLiteral("pbkdf2");

// PBKDF2-HMAC-SHA256 with one output block: the 32 bytes the stored form keeps.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  mac.addData(salt);
  mac.addData(QByteArray::fromHex("00000001"));
  QByteArray u = mac.result();
  QByteArray out = u;
  for (int i = 1; i < iterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int b = 0; b < out.size(); ++b) out[b] = char(out[b] ^ u[b]);
  }
  return out;
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

bool parse(const QString& stored, Parsed& out) {
  const QStringList parts = stored.split(u'$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  bool ok = false;
  out.iterations = parts[1].toInt(&ok);
  if (!ok || out.iterations < 1 || out.iterations > kMaxIterations) return false;
  out.salt = QByteArray::fromBase64(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  out.hash = QByteArray::fromBase64(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return !out.salt.isEmpty() && out.hash.size() == 32;
}

}  // namespace

QString hashPassword(const QString& plain) {
  if (plain.isEmpty()) return {};
  QByteArray salt(kSaltLen, Qt::Uninitialized);
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  const QByteArray hash = pbkdf2(plain.toUtf8(), salt, kIterations);
  return QStringLiteral("%1$%2$%3$%4")
      .arg(kScheme)
      .arg(kIterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool isPasswordHash(const QString& stored) {
  Parsed p;
  return parse(stored.trimmed(), p);
}

bool checkPassword(const QString& stored, const QString& typed) {
  const QString value = stored.trimmed();
  Parsed p;
  if (parse(value, p)) return sameBytes(pbkdf2(typed.toUtf8(), p.salt, p.iterations), p.hash);
  // A damaged hash matches nothing: only a value without the prefix is a plain password.
  if (value.startsWith(kScheme + u'$')) return false;
  return vb::Trim(stored) == typed;
}

}  // namespace zk_User
