#include "zk_User/SecretBox.h"

#include "settings/Settings.h"
#include "zk_User/Sodium.h"
#include "zk_User/mdlLogin.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdio>
#include <stdexcept>

namespace zk_User {

namespace {

const QString kSealPrefix = QStringLiteral("zk2$");
const QString kOlderSealPrefix = QStringLiteral("zk1$");
constexpr int kKeyLen = crypto_secretbox_KEYBYTES;
static_assert(kKeyLen == 32, "the key file holds 32 bytes");

// A key others can read is no secret: it is narrowed to its owner with a warning, and
// not used at all when that fails.
bool ownerOnly(const QString& path) {
  constexpr auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                          QFile::WriteOther | QFile::ExeOther;
  if (!(QFile::permissions(path) & others)) return true;
  const QByteArray shown = QDir::toNativeSeparators(path).toLocal8Bit();
  if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
    std::fprintf(stderr, "zk_User: the key file %s can be read by others and cannot be narrowed; it is not used\n",
                 shown.constData());
    return false;
  }
  std::fprintf(stderr, "zk_User: the key file %s could be read by others; it is now readable by its owner only\n",
               shown.constData());
  return true;
}

QByteArray readKey() {
  const QString path = secretKeyPath();
  QFile f(path);
  if (!f.exists() || !ownerOnly(path) || !f.open(QIODevice::ReadOnly)) return {};
  const QByteArray key = QByteArray::fromHex(f.readAll().trimmed());
  return key.size() == kKeyLen ? key : QByteArray();
}

QByteArray keyForWriting() {
  QByteArray key = readKey();
  if (!key.isEmpty()) return key;
  const QString path = secretKeyPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  key.resize(kKeyLen);
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
  QFile f(path);
  // Created owner-only: no moment in which others could open it.
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
      f.write(key.toHex()) < 0 || !f.flush()) {
    f.close();
    // Another process may have made it first.
    const QByteArray other = readKey();
    if (!other.isEmpty()) return other;
    throw std::runtime_error("the key file for stored secrets cannot be written");
  }
  return key;
}

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

QByteArray hmac(const QByteArray& key, const QByteArray& data) {
  QByteArray out(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
  crypto_auth_hmacsha256(reinterpret_cast<unsigned char*>(out.data()), bytes(data), size_t(data.size()), bytes(key));
  return out;
}

// The older form: a 16-byte nonce, the text under HMAC-SHA256 in counter mode and a
// 32-byte HMAC-SHA256 tag, each with a key of its own made from the file's key.
bool openOlder(const QByteArray& key, const QByteArray& raw, QByteArray& plain) {
  constexpr int kNonceLen = 16, kTagLen = crypto_auth_hmacsha256_BYTES;
  if (raw.size() < kNonceLen + kTagLen) return false;
  const QByteArray nonce = raw.left(kNonceLen);
  const QByteArray cipher = raw.mid(kNonceLen, raw.size() - kNonceLen - kTagLen);
  const QByteArray tagged = QByteArray("zk1") + nonce + cipher;
  if (crypto_auth_hmacsha256_verify(bytes(raw.right(kTagLen)), bytes(tagged), size_t(tagged.size()),
                                    bytes(hmac(key, "zkUser tag"))) != 0)
    return false;
  const QByteArray streamKey = hmac(key, "zkUser stream");
  plain.resize(cipher.size());
  QByteArray block;
  for (int i = 0; i < cipher.size(); ++i) {
    if (i % 32 == 0) {
      QByteArray counter(4, Qt::Uninitialized);
      qToBigEndian<quint32>(quint32(i / 32), counter.data());
      block = hmac(streamKey, nonce + counter);
    }
    plain[i] = char(cipher[i] ^ block[i % 32]);
  }
  return true;
}

bool openPresent(const QByteArray& key, const QByteArray& raw, QByteArray& plain) {
  constexpr int kNonceLen = crypto_secretbox_NONCEBYTES, kMacLen = crypto_secretbox_MACBYTES;
  if (raw.size() < kNonceLen + kMacLen) return false;
  const QByteArray sealed = raw.mid(kNonceLen);
  plain.resize(sealed.size() - kMacLen);
  return crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), bytes(sealed),
                                    static_cast<unsigned long long>(sealed.size()), bytes(raw), bytes(key)) == 0;
}

const QString kStationApp = QStringLiteral("Belmoth");
const QString kStationSection = QStringLiteral("ServerLogins");

// The login names the value, hashed: the settings file shows no server or login name.
QString stationKey(int mode, const QString& server, const QString& login) {
  const QChar unit(0x1f);
  const QByteArray id = (QString::number(mode) + unit + server.trimmed() + unit + login).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex());
}

}  // namespace

std::optional<QString> stationSecret(int mode, const QString& server, const QString& login) {
  const QString stored = settings::GetSetting(kStationApp, kStationSection, stationKey(mode, server, login));
  if (!stored.startsWith(kSealPrefix)) return std::nullopt;
  const RevealedSecret r = revealSecret(stored);
  if (!r.ok) return std::nullopt;
  return r.plain;
}

bool keepStationSecret(int mode, const QString& server, const QString& login, const QString& plain) {
  const QString key = stationKey(mode, server, login);
  if (plain.isEmpty()) return settings::DeleteSetting(kStationApp, kStationSection, key);
  try {
    if (settings::SaveSetting(kStationApp, kStationSection, key, protectSecret(plain))) return true;
    std::fprintf(stderr, "zk_User: the settings file cannot keep this station's server password\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_User: this station's server password not kept: %s\n", e.what());
  }
  return false;
}

QString secretKeyPath() { return QDir(settings::settingsDir()).filePath(QStringLiteral("zkUser.key")); }

QString protectSecret(const QString& plain) {
  if (plain.isEmpty()) return {};
  sodiumReady();
  const QByteArray key = keyForWriting();
  const QByteArray text = plain.toUtf8();
  QByteArray raw(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), Qt::Uninitialized);
  auto* nonce = reinterpret_cast<unsigned char*>(raw.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(text), static_cast<unsigned long long>(text.size()),
                        nonce, bytes(key));
  return kSealPrefix + QString::fromLatin1(raw.toBase64());
}

RevealedSecret revealSecret(const QString& stored) {
  RevealedSecret r;
  if (stored.isEmpty()) return r;
  const bool present = stored.startsWith(kSealPrefix);
  if (!present && !stored.startsWith(kOlderSealPrefix)) {
    r.plain = shiftPassword(stored, 1);
    r.legacy = true;
    return r;
  }
  sodiumReady();
  const QByteArray raw = QByteArray::fromBase64(stored.mid(kSealPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray key = readKey();
  QByteArray plain;
  if (key.isEmpty() || !(present ? openPresent(key, raw, plain) : openOlder(key, raw, plain))) {
    r.ok = false;
    return r;
  }
  r.plain = QString::fromUtf8(plain);
  return r;
}

}  // namespace zk_User
