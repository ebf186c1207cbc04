#include "zk_User/SecretBox.h"

#include "settings/Settings.h"
#include "zk_User/mdlLogin.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstdio>
#include <stdexcept>

namespace zk_User {

namespace {

const QString kPrefix = QStringLiteral("zk1$");
constexpr int kKeyLen = 32;
constexpr int kNonceLen = 16;
constexpr int kTagLen = 32;

QByteArray hmac(const QByteArray& key, const QByteArray& data) {
  return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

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
  QRandomGenerator::system()->generate(key.begin(), key.end());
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

// HMAC-SHA256 in counter mode as the key stream; separate keys for the stream and the tag.
QByteArray crypt(const QByteArray& key, const QByteArray& nonce, const QByteArray& in) {
  const QByteArray streamKey = hmac(key, "zkUser stream");
  QByteArray out(in.size(), Qt::Uninitialized);
  QByteArray block;
  for (int i = 0; i < in.size(); ++i) {
    if (i % 32 == 0) {
      QByteArray counter(4, Qt::Uninitialized);
      qToBigEndian<quint32>(quint32(i / 32), counter.data());
      block = hmac(streamKey, nonce + counter);
    }
    out[i] = char(in[i] ^ block[i % 32]);
  }
  return out;
}

QByteArray tagOf(const QByteArray& key, const QByteArray& nonce, const QByteArray& cipher) {
  return hmac(hmac(key, "zkUser tag"), QByteArray("zk1") + nonce + cipher);
}

}  // namespace

QString secretKeyPath() { return QDir(settings::settingsDir()).filePath(QStringLiteral("zkUser.key")); }

QString protectSecret(const QString& plain) {
  if (plain.isEmpty()) return {};
  const QByteArray key = keyForWriting();
  QByteArray nonce(kNonceLen, Qt::Uninitialized);
  QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
  const QByteArray cipher = crypt(key, nonce, plain.toUtf8());
  return kPrefix + QString::fromLatin1((nonce + cipher + tagOf(key, nonce, cipher)).toBase64());
}

RevealedSecret revealSecret(const QString& stored) {
  RevealedSecret r;
  if (stored.isEmpty()) return r;
  if (!stored.startsWith(kPrefix)) {
    r.plain = shiftPassword(stored, 1);
    r.legacy = true;
    return r;
  }
  const QByteArray raw =
      QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray key = readKey();
  if (key.isEmpty() || raw.size() < kNonceLen + kTagLen) {
    r.ok = false;
    return r;
  }
  const QByteArray nonce = raw.left(kNonceLen);
  const QByteArray cipher = raw.mid(kNonceLen, raw.size() - kNonceLen - kTagLen);
  const QByteArray tag = raw.right(kTagLen);
  const QByteArray expected = tagOf(key, nonce, cipher);
  unsigned char diff = 0;
  for (int i = 0; i < kTagLen; ++i) diff |= static_cast<unsigned char>(tag[i] ^ expected[i]);
  if (diff != 0) {
    r.ok = false;
    return r;
  }
  r.plain = QString::fromUtf8(crypt(key, nonce, cipher));
  return r;
}

}  // namespace zk_User
