// Stored forms of secrets: user passwords as salted hashes, the SQL-server password as an
// authenticated cipher text under a key outside the database, the forms earlier versions
// wrote, and the old scrambling.
#include "OlderForms.h"
#include "testing/TempSettings.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/SecretBox.h"
#include "zk_User/mdlLogin.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zk_User {
namespace {

// The salt is drawn anew, so two hashes of one password differ and a check must go through
// checkPassword, not through comparing stored texts.
TEST(PasswordHash, HashVerifiesItsOwnPasswordOnly) {
  const QString stored = hashPassword(QStringLiteral("abc123"));
  EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$v=19$"))) << stored.toStdString();
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_FALSE(isOlderPasswordHash(stored));
  EXPECT_FALSE(stored.contains(QStringLiteral("abc123")));
  // A hash longer than the column could not be stored whole, and a cut hash no longer verifies.
  EXPECT_LE(stored.size(), kPasswordColumnLen);
  EXPECT_NE(stored, hashPassword(QStringLiteral("abc123"))) << "a fresh salt every time";
  EXPECT_TRUE(checkPassword(stored, QStringLiteral("abc123")));
  EXPECT_FALSE(checkPassword(stored, QStringLiteral("abc124")));
  EXPECT_FALSE(checkPassword(stored, QStringLiteral(" abc123")));
  EXPECT_FALSE(checkPassword(stored, QString()));
  // An empty password is stored as empty text and not as a hash. It matches just an empty entry.
  EXPECT_EQ(hashPassword(QString()), QString());
}

// checkPassword first looks at the prefix of the stored value. With a hash prefix the value must
// read as a hash, and there is no falling back to a plain comparison. Without one the stored text
// is trimmed and compared exactly with what was typed.
TEST(PasswordHash, StoredValuesCompareAsTheLoginDoes) {
  struct Case {
    const char* stored;
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"pw", "pw", true},
      {"  pw  ", "pw", true},     // blanks stored around a plain value are ignored
      {"  pw  ", " pw ", false},  // but typed blanks count
      {"pw", " pw", false},
      {"PW", "pw", false},  // letter case counts
      {"", "", true},
      {"", "x", false},
      {"   ", "", true},
      // A value with the hash prefix that does not read as a hash matches nothing.
      {"pbkdf2$1$AAAA$broken", "pbkdf2$1$AAAA$broken", false},
      {"pbkdf2$1000", "pbkdf2$1000", false},
      {"pbkdf2$", "", false},
      {"pbkdf2x", "pbkdf2x", true},  // no prefix: a plain password
      {"$argon2id$v=19$m=65536,t=2,p=1$AAAA$broken", "$argon2id$v=19$m=65536,t=2,p=1$AAAA$broken", false},
      {"$argon2id$", "$argon2id$", false},
      {"$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$", "", false},
      {"$argon2idx", "$argon2idx", true},  // no prefix: a plain password
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkPassword(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)), c.matches)
        << "stored '" << c.stored << "' typed '" << c.typed << "'";
}

// What earlier versions stored verifies, is known as a hash and is marked for renewal;
// damaged or altered it matches nothing.
TEST(PasswordHash, OlderHashesVerifyAndAreMarkedForRenewal) {
  // The count is read from the stored text, so hashes made with different counts verify alongside
  // each other, down to a count of 1.
  for (int iterations : {100000, 1000, 1}) {
    SCOPED_TRACE(iterations);
    const QString older = test::olderPasswordHash(QStringLiteral("口令-abc"), iterations);
    EXPECT_TRUE(isPasswordHash(older));
    EXPECT_TRUE(isOlderPasswordHash(older));
    // Blanks around a stored hash are ignored here as they are around a plain value.
    EXPECT_TRUE(isOlderPasswordHash(QStringLiteral("  ") + older + QStringLiteral(" ")));
    EXPECT_TRUE(checkPassword(older, QStringLiteral("口令-abc")));
    EXPECT_FALSE(checkPassword(older, QStringLiteral("口令-abd")));
    EXPECT_FALSE(checkPassword(older, QString()));
    // Typing the stored text itself is no way in: a value read as a hash is not compared as plain
    // text.
    EXPECT_FALSE(checkPassword(older, older));
    QString altered = older;
    // Swapping A for B, or anything else for A, guarantees that the character really changes.
    // Writing a fixed letter could leave the hash as it was.
    altered[altered.size() - 3] = altered[altered.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(checkPassword(altered, QStringLiteral("口令-abc")));
    EXPECT_FALSE(checkPassword(older.left(older.size() - 4), QStringLiteral("口令-abc")));
  }
  // A count beyond the bound reads as no hash at all, and matches nothing.
  const QString tooMany = test::olderPasswordHash(QStringLiteral("pw"), 1).replace(QStringLiteral("pbkdf2$1$"),
                                                                                   QStringLiteral("pbkdf2$20000000$"));
  // The large count is written into a hash made with count 1, so the test does not have to compute
  // 20000000 rounds. The value is no hash, yet its prefix still keeps it from being compared as a
  // plain password.
  EXPECT_FALSE(isPasswordHash(tooMany));
  EXPECT_FALSE(checkPassword(tooMany, QStringLiteral("pw")));
  // The older-hash mark must stay off plain values, including one that merely begins like the
  // prefix: "pbkdf2x" lacks the "$".
  for (const char* plain : {"pw", "", "pbkdf2x"}) EXPECT_FALSE(isOlderPasswordHash(QString::fromUtf8(plain))) << plain;
}

// A stored hash whose costs lie beyond the library's strongest limits is no hash of ours:
// a login never spends that much on it.
TEST(PasswordHash, CostsBeyondTheLibrarysLimitsMatchNothing) {
  const QString stored = hashPassword(QStringLiteral("abc123"));
  // The replacement below depends on this exact text. If the default costs change, replace would
  // find nothing and the loop would test an unaltered hash, so the test stops here instead.
  ASSERT_TRUE(stored.contains(QStringLiteral("$m=65536,t=2,p=1$"))) << stored.toStdString();
  // m is in KiB: 65536 is 64 MiB and 4194304 is 4 GiB. The second case leaves the memory alone and
  // raises the passes from 2 to 40, so each bound is tried separately.
  for (const char* costs : {"$m=4194304,t=2,p=1$", "$m=65536,t=40,p=1$"}) {
    QString heavy = stored;
    heavy.replace(QStringLiteral("$m=65536,t=2,p=1$"), QString::fromLatin1(costs));
    EXPECT_FALSE(isPasswordHash(heavy)) << costs;
    EXPECT_FALSE(checkPassword(heavy, QStringLiteral("abc123"))) << costs;
  }
}

// Covers a hash that lost its end, for instance in a column too short for it.
TEST(PasswordHash, CutHashAcceptsNeitherItselfNorThePassword) {
  const QString stored = hashPassword(QStringLiteral("abc123"));
  // 12 characters leave "$argon2id$v=", which still has the full prefix. That is what makes the
  // value a damaged hash and not a plain password equal to itself.
  const QString cut = stored.left(12);
  EXPECT_FALSE(checkPassword(cut, cut));
  EXPECT_FALSE(checkPassword(cut, QStringLiteral("abc123")));
  EXPECT_FALSE(checkPassword(stored.left(stored.size() - 4), QStringLiteral("abc123")));
}

// Follows one sealed value through its life: opened with its key, altered, without a key file, and
// under a new key. The order matters, since the key file is removed on the way and the value
// cannot be opened afterwards.
TEST(SecretBox, ProtectedSecretOpensOnlyWithItsKey) {
  testing::TempSettings settings;
  const QString secret = QStringLiteral("s3cret-口令");
  const QString stored = protectSecret(secret);
  EXPECT_TRUE(stored.startsWith(QStringLiteral("zk2$")));
  EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
  EXPECT_LE(stored.size(), 255) << "must fit company.CompMemo";
  EXPECT_NE(stored, protectSecret(secret)) << "a fresh nonce every time";

  const RevealedSecret back = revealSecret(stored);
  EXPECT_TRUE(back.ok);
  EXPECT_FALSE(back.legacy);
  EXPECT_EQ(back.plain, secret);

  // The key lives outside the database, readable by its owner only.
  const QFileInfo key(secretKeyPath());
  ASSERT_TRUE(key.exists());
  // Masking with the four group and other bits and comparing with none leaves the owner's own bits
  // out of the check.
  EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());

  QString tampered = stored;
  tampered[tampered.size() - 6] = tampered[tampered.size() - 6] == u'A' ? u'B' : u'A';
  EXPECT_FALSE(revealSecret(tampered).ok);

  ASSERT_TRUE(QFile::remove(secretKeyPath()));
  const RevealedSecret withoutKey = revealSecret(stored);
  EXPECT_FALSE(withoutKey.ok);
  EXPECT_TRUE(withoutKey.plain.isEmpty());
  // With the key file gone, protectSecret creates another one. The value sealed earlier then meets
  // a key that exists but does not fit, a different case from the missing key above.
  protectSecret(QStringLiteral("x"));  // a new key
  EXPECT_FALSE(revealSecret(stored).ok) << "another key must not open it";

  // Empty text is not sealed, so an unset password stays an empty value.
  EXPECT_EQ(protectSecret(QString()), QString());
}

// A secret sealed by an earlier version opens under the same key, is sealed in the new
// form when saved again, and is refused tampered, cut, under another key or without one.
TEST(SecretBox, OlderSealedSecretsOpenUnderTheirKey) {
  testing::TempSettings settings;
  // One secret of 7 bytes, one that runs past a 32-byte block and one of a single byte, so the
  // length handling is tried on both sides of the block size.
  for (const char* secret : {"pg-pass", "s3cret-口令-with-a-text-longer-than-one-block-of-32-bytes", "x"}) {
    SCOPED_TRACE(secret);
    const QString older = test::olderSealedSecret(QString::fromUtf8(secret));
    ASSERT_TRUE(older.startsWith(QStringLiteral("zk1$")));
    const RevealedSecret back = revealSecret(older);
    EXPECT_TRUE(back.ok);
    // legacy is kept for the old scrambling. A zk1$ value is older but still sealed, so it does
    // not carry the mark.
    EXPECT_FALSE(back.legacy) << "opened as it is; sealed anew when it is saved";
    EXPECT_EQ(back.plain, QString::fromUtf8(secret));
    const QString renewed = protectSecret(back.plain);
    EXPECT_TRUE(renewed.startsWith(QStringLiteral("zk2$")));
    EXPECT_EQ(revealSecret(renewed).plain, QString::fromUtf8(secret));
  }
  const QString older = test::olderSealedSecret(QStringLiteral("pg-pass"));
  const QString present = protectSecret(QStringLiteral("pg-pass"));
  // Both prefixes are four characters long, so mid(4) leaves the base64 part. Working on the raw
  // bytes lets the cases below hit a chosen part of the value.
  const QByteArray olderRaw = QByteArray::fromBase64(older.mid(4).toLatin1());
  const QByteArray presentRaw = QByteArray::fromBase64(present.mid(4).toLatin1());
  const auto form = [](const char* prefix, const QByteArray& raw) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(raw.toBase64());
  };
  // raw is passed by value, so each case alters its own copy and olderRaw and presentRaw stay
  // intact for the next one.
  const auto flipped = [](QByteArray raw, int at) {
    raw[at] = char(raw[at] ^ 1);
    return raw;
  };
  // The offsets follow the two layouts. The older form has a 16-byte nonce, the text from byte 16
  // and the tag at the end, so 17 lies in the text. The new form starts with a 24-byte nonce and
  // ends with text, so its last byte is text and byte 0 nonce.
  const struct {
    const char* what;
    QString stored;
  } refused[] = {
      {"older, text altered", form("zk1$", flipped(olderRaw, 17))},
      {"older, tag altered", form("zk1$", flipped(olderRaw, olderRaw.size() - 1))},
      {"older, cut", form("zk1$", olderRaw.left(olderRaw.size() - 1))},
      {"older, nonce only", form("zk1$", olderRaw.left(16))},
      {"new, text altered", form("zk2$", flipped(presentRaw, presentRaw.size() - 1))},
      {"new, nonce altered", form("zk2$", flipped(presentRaw, 0))},
      {"new, cut", form("zk2$", presentRaw.left(presentRaw.size() - 1))},
      {"new, nonce only", form("zk2$", presentRaw.left(24))},
      {"new read as older", form("zk1$", presentRaw)},
      {"older read as new", form("zk2$", olderRaw)},
      {"no base64", QStringLiteral("zk2$%%%%")},
      {"prefix only", QStringLiteral("zk2$")},
  };
  // A refusal must leave plain empty and legacy off as well, so a caller gets neither partly
  // opened text nor a value to treat as old scrambling.
  for (const auto& c : refused) {
    const RevealedSecret r = revealSecret(c.stored);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_TRUE(r.plain.isEmpty()) << c.what;
    EXPECT_FALSE(r.legacy) << c.what;
  }
  // Under another key neither form opens.
  ASSERT_TRUE(QFile::remove(secretKeyPath()));
  protectSecret(QStringLiteral("x"));
  QFile key(secretKeyPath());
  ASSERT_TRUE(key.open(QIODevice::ReadOnly));
  // The file holds the key as hex digits, 64 for 32 bytes. trimmed() drops a line end before
  // decoding.
  EXPECT_EQ(QByteArray::fromHex(key.readAll().trimmed()).size(), 32);
  EXPECT_FALSE(revealSecret(older).ok);
  EXPECT_FALSE(revealSecret(present).ok);
}

// A key file that others can read is not refused: revealSecret still opens the secret, but takes
// the extra permissions away and says so on stderr.
TEST(SecretBox, KeyFileIsOwnerOnlyAndOneOthersCanReadIsNarrowedAloud) {
  testing::TempSettings settings;
  // umask holds for the whole process, so the earlier value is kept and put back straight after
  // the call.
  const mode_t kept = ::umask(0);  // nothing but the open itself keeps others out
  const QString stored = protectSecret(QStringLiteral("pw"));
  ::umask(kept);
  const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
  // QFile::permissions also reports flags for the current user next to the owner's. Masking with
  // these nine bits drops them, or the comparison with ownerOnly would fail.
  const auto all = ownerOnly | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(QFile::permissions(secretKeyPath()) & all, ownerOnly);

  ASSERT_TRUE(QFile::setPermissions(secretKeyPath(), ownerOnly | QFile::ReadGroup | QFile::ReadOther));
  ::testing::internal::CaptureStderr();
  const RevealedSecret back = revealSecret(stored);
  const std::string warned = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(back.ok);
  EXPECT_EQ(back.plain, QStringLiteral("pw"));
  EXPECT_EQ(QFile::permissions(secretKeyPath()) & all, ownerOnly);
  EXPECT_NE(warned.find("zkUser.key"), std::string::npos) << warned;
}

// A scrambled value carries no zk prefix. revealSecret unscrambles it and sets legacy, which tells
// a caller that the value was not sealed.
TEST(SecretBox, OlderScrambledValuesAreReadAndMarked) {
  testing::TempSettings settings;
  const RevealedSecret r = revealSecret(shiftPassword(QStringLiteral("sa-pass"), 0));
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.legacy);
  EXPECT_EQ(r.plain, QStringLiteral("sa-pass"));
}

// The second argument chooses the direction: 0 scrambles, and 1 and 7 both unscramble. The samples
// include blanks, "~" as the last printable ASCII character, and Chinese text.
TEST(ShiftPassword, UnscramblingGivesTheTextBackAtTheSameLength) {
  for (const char* text : {"", "a", "sa", "P@ss w0rd~}", "密码12", "~~~~~~~~"}) {
    const QString t = QString::fromUtf8(text);
    const QString scrambled = shiftPassword(t, 0);
    EXPECT_EQ(scrambled.size(), t.size()) << text;
    // Empty text has nothing to change, so the check that scrambling alters the text leaves it
    // out.
    if (!t.isEmpty()) {
      EXPECT_NE(scrambled, t) << text;
    }
    EXPECT_EQ(shiftPassword(scrambled, 1), t) << text;
    EXPECT_EQ(shiftPassword(scrambled, 7), t) << "any direction but 0 unscrambles";
  }
}

}  // namespace
}  // namespace zk_User
