// Stored forms of secrets: user passwords as salted hashes, the SQL-server password as an
// authenticated cipher text under a key outside the database, and the old scrambling.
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

TEST(PasswordHash, HashVerifiesItsOwnPasswordOnly) {
  const QString stored = hashPassword(QStringLiteral("abc123"));
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_FALSE(stored.contains(QStringLiteral("abc123")));
  EXPECT_LE(stored.size(), kPasswordColumnLen);
  EXPECT_NE(stored, hashPassword(QStringLiteral("abc123"))) << "a fresh salt every time";
  EXPECT_TRUE(checkPassword(stored, QStringLiteral("abc123")));
  EXPECT_FALSE(checkPassword(stored, QStringLiteral("abc124")));
  EXPECT_FALSE(checkPassword(stored, QStringLiteral(" abc123")));
  EXPECT_FALSE(checkPassword(stored, QString()));
  EXPECT_EQ(hashPassword(QString()), QString());
}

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
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkPassword(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)), c.matches)
        << "stored '" << c.stored << "' typed '" << c.typed << "'";
}

TEST(PasswordHash, CutHashAcceptsNeitherItselfNorThePassword) {
  const QString stored = hashPassword(QStringLiteral("abc123"));
  const QString cut = stored.left(12);
  EXPECT_FALSE(checkPassword(cut, cut));
  EXPECT_FALSE(checkPassword(cut, QStringLiteral("abc123")));
  EXPECT_FALSE(checkPassword(stored.left(stored.size() - 4), QStringLiteral("abc123")));
}

TEST(SecretBox, ProtectedSecretOpensOnlyWithItsKey) {
  testing::TempSettings settings;
  const QString secret = QStringLiteral("s3cret-口令");
  const QString stored = protectSecret(secret);
  EXPECT_TRUE(stored.startsWith(QStringLiteral("zk1$")));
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
  EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());

  QString tampered = stored;
  tampered[tampered.size() - 6] = tampered[tampered.size() - 6] == u'A' ? u'B' : u'A';
  EXPECT_FALSE(revealSecret(tampered).ok);

  ASSERT_TRUE(QFile::remove(secretKeyPath()));
  const RevealedSecret withoutKey = revealSecret(stored);
  EXPECT_FALSE(withoutKey.ok);
  EXPECT_TRUE(withoutKey.plain.isEmpty());
  protectSecret(QStringLiteral("x"));  // a new key
  EXPECT_FALSE(revealSecret(stored).ok) << "another key must not open it";

  EXPECT_EQ(protectSecret(QString()), QString());
}

TEST(SecretBox, KeyFileIsOwnerOnlyAndOneOthersCanReadIsNarrowedAloud) {
  testing::TempSettings settings;
  const mode_t kept = ::umask(0);  // nothing but the open itself keeps others out
  const QString stored = protectSecret(QStringLiteral("pw"));
  ::umask(kept);
  const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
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

TEST(SecretBox, OlderScrambledValuesAreReadAndMarked) {
  testing::TempSettings settings;
  const RevealedSecret r = revealSecret(shiftPassword(QStringLiteral("sa-pass"), 0));
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.legacy);
  EXPECT_EQ(r.plain, QStringLiteral("sa-pass"));
}

TEST(ShiftPassword, UnscramblingGivesTheTextBackAtTheSameLength) {
  for (const char* text : {"", "a", "sa", "P@ss w0rd~}", "密码12", "~~~~~~~~"}) {
    const QString t = QString::fromUtf8(text);
    const QString scrambled = shiftPassword(t, 0);
    EXPECT_EQ(scrambled.size(), t.size()) << text;
    if (!t.isEmpty()) {
      EXPECT_NE(scrambled, t) << text;
    }
    EXPECT_EQ(shiftPassword(scrambled, 1), t) << text;
    EXPECT_EQ(shiftPassword(scrambled, 7), t) << "any direction but 0 unscrambles";
  }
}

}  // namespace
}  // namespace zk_User
