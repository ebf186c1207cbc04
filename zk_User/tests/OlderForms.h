#pragma once
// The stored forms that earlier versions wrote and the library no longer does: PBKDF2
// password hashes and "zk1$" sealed secrets. Made here, by the encoders of those versions,
// so that the readers of today are tested against what account sets actually hold.
#include "zk_User/SecretBox.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

namespace zk_User::test {

inline QByteArray olderHmac(const QByteArray& key, const QByteArray& data) {
  return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// "pbkdf2$<iterations>$<salt>$<hash>", PBKDF2-HMAC-SHA256 with one output block.
inline QString olderPasswordHash(const QString& plain, int iterations = 100000) {
  QByteArray salt(16, Qt::Uninitialized);
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, plain.toUtf8());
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
  return QStringLiteral("pbkdf2$%1$%2$%3")
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(out.toBase64()));
}

// "zk1$<base64 of a 16-byte nonce, the text and a 32-byte tag>" under the key file's key
// (the library makes the file when there is none).
inline QString olderSealedSecret(const QString& plain) {
  protectSecret(QStringLiteral("x"));  // the key file exists
  QFile f(secretKeyPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray key = QByteArray::fromHex(f.readAll().trimmed());
  QByteArray nonce(16, Qt::Uninitialized);
  QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
  const QByteArray in = plain.toUtf8();
  const QByteArray streamKey = olderHmac(key, "zkUser stream");
  QByteArray cipher(in.size(), Qt::Uninitialized);
  QByteArray block;
  for (int i = 0; i < in.size(); ++i) {
    if (i % 32 == 0) {
      QByteArray counter(4, Qt::Uninitialized);
      qToBigEndian<quint32>(quint32(i / 32), counter.data());
      block = olderHmac(streamKey, nonce + counter);
    }
    cipher[i] = char(in[i] ^ block[i % 32]);
  }
  const QByteArray tag = olderHmac(olderHmac(key, "zkUser tag"), QByteArray("zk1") + nonce + cipher);
  return QStringLiteral("zk1$") + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

}  // namespace zk_User::test
