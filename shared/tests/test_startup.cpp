#include "shared/Startup.h"

#include "settings/Settings.h"
#include "shell/SingleInstance.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kRunning = "系统正在运行中...，请查证！";
const QString kMsg20 = "系统正在安装 < Mircosoft Data Access Components 2.0 > ...";
const QString kMsg25 = "系统正在安装 < Mircosoft Data Access Components 2.5 > ...";

// A program folder and a settings folder of the test's own, and a title no other
// test (or test process) uses.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    savedApp = qgetenv("ZK_APP_PATH");
    savedSettings = qgetenv("ZK_SETTINGS_DIR");
    app = appDir.path();
    qputenv("ZK_APP_PATH", app.toUtf8());
    qputenv("ZK_SETTINGS_DIR", settingsDir.path().toUtf8());
    title = "zk startup " + QUuid::createUuid().toString();
    ui::setAppTitle(title);
  }
  void TearDown() override {
    qputenv("ZK_APP_PATH", savedApp);
    qputenv("ZK_SETTINGS_DIR", savedSettings);
    ui::setAppTitle({});
  }

  // A harmless installer that leaves "<name>.ran" beside itself when it runs.
  void putInstaller(const QString& name, bool executable = true) {
    QFile f(app + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch \"$0.ran\"\nexit 0\n");
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner);
  }
  bool installerRan(const QString& name) {
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired())
      if (QFile::exists(app + '/' + name + ".ran")) return true;
    return false;
  }
  void writeFile(const QString& name, const QByteArray& content) {
    QFile f(app + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  static QString flag(const char* name) {
    return settings::GetSetting("belmoth", "zk2002", name, "<none>");
  }

  QTemporaryDir appDir, settingsDir;
  QString app;  // the program folder in use
  QByteArray savedApp, savedSettings;
  QString title;
};

// Each start either runs one installer (and ends) or goes on.
TEST_F(StartupTest, InstallersRunOncePerStartInOrder) {
  struct Case {
    QStringList files;
    QStringList presetFlags;  // "name=value"
    QStringList messages;     // one per start that ends; the start after them goes on
  };
  const Case cases[] = {
      {{"mdac_t20.exe", "mdac_t25.exe"}, {}, {kMsg20, kMsg25}},
      {{"mdac_t25.exe"}, {}, {kMsg25}},
      {{}, {}, {}},
      {{"mdac_t20.exe", "mdac_t25.exe"}, {"msMdac20=1"}, {kMsg25}},
      {{"mdac_t20.exe"}, {"msMdac20=abc"}, {kMsg20}},  // unreadable flag counts as 0
      {{"mdac_t20.exe", "mdac_t25.exe"}, {"msMdac20=1", "msMdac25=1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.join(",").toStdString() + " / " + c.presetFlags.join(",").toStdString());
    QTemporaryDir dir, conf;
    qputenv("ZK_APP_PATH", dir.path().toUtf8());
    qputenv("ZK_SETTINGS_DIR", conf.path().toUtf8());
    app = dir.path();
    for (const QString& f : c.files) putInstaller(f);
    for (const QString& p : c.presetFlags)
      settings::SaveSetting("Belmoth", "zk2002", p.section('=', 0, 0), p.section('=', 1));

    testing::UiDriver driver;
    for (const QString& expected : c.messages) {
      driver.answer(ui::vbOK);
      EXPECT_FALSE(shared::startCheck());
      ASSERT_FALSE(driver.shown().empty());
      EXPECT_EQ(driver.shown().back().text, expected);
      EXPECT_EQ(driver.shown().back().style, 48);
      EXPECT_EQ(driver.shown().back().title, title);
      const QString file = expected == kMsg20 ? "mdac_t20.exe" : "mdac_t25.exe";
      EXPECT_TRUE(installerRan(file)) << file.toStdString();
      EXPECT_EQ(flag(expected == kMsg20 ? "msMdac20" : "msMdac25"), "1");
    }
    EXPECT_TRUE(shared::startCheck());
    EXPECT_EQ(driver.shown().size(), size_t(c.messages.size()));
  }
}

TEST_F(StartupTest, InstallerThatCannotStartIsStillMarkedDone) {
  putInstaller("mdac_t20.exe", /*executable=*/false);
  testing::UiDriver driver;
  driver.answer(ui::vbOK);
  EXPECT_FALSE(shared::startCheck());
  EXPECT_EQ(flag("msMdac20"), "1");
  EXPECT_TRUE(shared::startCheck());
}

TEST_F(StartupTest, SecondInstanceIsRefusedAndTheFirstComesForward) {
  putInstaller("mdac_t20.exe");
  shell::SingleInstance first(title);
  ASSERT_TRUE(first.isPrimary());
  int woken = 0;
  first.setOnActivate([&] { ++woken; });

  // The user reads the message first; only then does the first instance come forward.
  struct WaitingDriver : testing::UiDriver {
    std::function<void()> whileShown;
    int msgBox(const QString& prompt, int style, const QString& title) override {
      whileShown();
      return UiDriver::msgBox(prompt, style, title);
    }
  } driver;
  int wokenWhileShown = -1;
  driver.whileShown = [&] {
    QDeadlineTimer shown(300);
    while (!shown.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    wokenWhileShown = woken;
  };
  driver.answer(ui::vbOK);
  EXPECT_FALSE(shared::startCheck());
  EXPECT_EQ(wokenWhileShown, 0);
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, kRunning);
  EXPECT_EQ(driver.shown()[0].style, 48);
  EXPECT_EQ(driver.shown()[0].title, title);
  EXPECT_EQ(flag("msMdac20"), "<none>");  // no installer looked at
  QDeadlineTimer deadline(5000);
  while (woken == 0 && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(woken, 1);
}

TEST_F(StartupTest, SqlFlagIsTheLeadingNumberOfTheFirstField) {
  EXPECT_EQ(shared::getSqlFlag(), 0);  // no file
  struct Row { QByteArray content; int flag; };
  const Row rows[] = {
      {"1", 1},          {"abc", 0},        {"0\r\n", 0},    {"2.5", 2},  {"3.5", 4},
      {" 7 , 8\r\n", 7}, {"\"1\",2\r\n", 1}, {"12abc", 12},  {"-1", -1},  {"", 0},
      {"99999", 0},  // beyond a 16-bit mode
  };
  for (const Row& r : rows) {
    writeFile("SQLVer.Txt", r.content);
    EXPECT_EQ(shared::getSqlFlag(), r.flag) << r.content.toStdString();
  }
}

}  // namespace
