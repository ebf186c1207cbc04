#include "settings/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    saved = qgetenv("ZK_SETTINGS_DIR");
    qputenv("ZK_SETTINGS_DIR", dir.path().toUtf8());
  }
  void TearDown() override { qputenv("ZK_SETTINGS_DIR", saved); }
  QTemporaryDir dir;
  QByteArray saved;
};

TEST_F(SettingsTest, ValuesRoundTripUnchanged) {
  const QStringList values = {"0", "", "Zorvik软件", "a, b, c", "\"quoted\"", "@Variant(x)",
                              "two\nlines", "C:\\data\\sample.mdb", "  blanks  "};
  for (const QString& v : values) {
    ASSERT_TRUE(settings::SaveSetting("belmoth", "zk2002", "value", v));
    EXPECT_EQ(settings::GetSetting("belmoth", "zk2002", "value", "default"), v) << v.toStdString();
  }
}

TEST_F(SettingsTest, FileLivesUnderTheOverriddenFolder) {
  settings::SaveSetting("Belmoth", "zkkh2000", "language", "1");
  EXPECT_TRUE(settings::settingsFile("Belmoth").startsWith(dir.path()));
  EXPECT_TRUE(QFileInfo::exists(settings::settingsFile("Belmoth")));
}

TEST_F(SettingsTest, NamesIgnoreLetterCase) {
  settings::SaveSetting("Belmoth", "zkUser", "Show Tips at Startup", "1");
  EXPECT_EQ(settings::GetSetting("belmoth", "ZKUSER", "show tips at startup"), "1");
  // A write under another spelling replaces the value instead of adding a second one.
  settings::SaveSetting("BELMOTH", "zkuser", "SHOW TIPS AT STARTUP", "0");
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkUser", "Show Tips at Startup"), "0");
  QFile f(settings::settingsFile("belmoth"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).count("=", Qt::CaseInsensitive), 1);
}

TEST_F(SettingsTest, MissingOrUnreadableValuesGiveTheDefault) {
  EXPECT_EQ(settings::GetSetting("nobody", "s", "k", "-1"), "-1");
  EXPECT_EQ(settings::GetSettingInt("nobody", "s", "k", -1), -1);
  settings::SaveSetting("app", "s", "k", "abc");
  EXPECT_EQ(settings::GetSettingInt("app", "s", "k", 7), 7);
  settings::SaveSetting("app", "s", "k", " 5 ");
  EXPECT_EQ(settings::GetSettingInt("app", "s", "k", 7), 5);

  // A file that is no INI file at all.
  QFile f(settings::settingsFile("broken"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xff\xfe\x00garbage[[[\n=\n");
  f.close();
  EXPECT_EQ(settings::GetSetting("broken", "s", "k", "d"), "d");
}

TEST_F(SettingsTest, DeleteRemovesOneValueOrTheSection) {
  settings::SaveSetting("app", "zkCard", "a", "1");
  settings::SaveSetting("app", "zkCard", "b", "2");
  settings::SaveSetting("app", "zkCity", "c", "3");
  EXPECT_TRUE(settings::DeleteSetting("app", "ZKCARD", "A"));
  EXPECT_EQ(settings::GetSetting("app", "zkCard", "a", "gone"), "gone");
  EXPECT_EQ(settings::GetSetting("app", "zkCard", "b"), "2");
  EXPECT_TRUE(settings::DeleteSetting("app", "zkcard"));
  EXPECT_EQ(settings::GetSetting("app", "zkCard", "b", "gone"), "gone");
  EXPECT_EQ(settings::GetSetting("app", "zkCity", "c"), "3");
  EXPECT_TRUE(settings::DeleteSetting("never", "written", "x"));
}

}  // namespace
