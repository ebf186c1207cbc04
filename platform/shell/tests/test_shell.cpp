#include "shell/Shell.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

void ensureApp() {
  // Left alive on purpose: the local socket needs an event loop for the whole run.
  static int argc = 1;
  static char name[] = "shell_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

TEST(Shell, JoinPathTurnsBackslashesAndKeepsNames) {
  struct Row { QString folder, name, joined; };
  const Row rows[] = {
      {"/opt/zk", "data\\sample.mdb", "/opt/zk/data/sample.mdb"},
      {"/opt/zk/", "\\SQLVer.Txt", "/opt/zk/SQLVer.Txt"},
      {"/opt/zk", "graphics\\Welcome.JPG", "/opt/zk/graphics/Welcome.JPG"},
      {"C:\\zk\\", "data\\Sample_B.mdb", "C:/zk/data/Sample_B.mdb"},
      {"/", "zkSet.mdb", "/zkSet.mdb"},
      {"", "data\\x.mdb", "data/x.mdb"},
      {"/opt/zk", "", "/opt/zk"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(shell::joinPath(r.folder, r.name), r.joined) << r.folder.toStdString() << " + "
                                                            << r.name.toStdString();
}

TEST(Shell, AppPathFollowsTheEnvironment) {
  const QByteArray saved = qgetenv("ZK_APP_PATH");
  qputenv("ZK_APP_PATH", "/srv/zk/");
  EXPECT_EQ(shell::appPath(), "/srv/zk");
  qunsetenv("ZK_APP_PATH");
  ensureApp();
  EXPECT_EQ(shell::appPath(), QCoreApplication::applicationDirPath());
  qputenv("ZK_APP_PATH", saved);
}

TEST(Shell, UserDataPathFollowsTheEnvironment) {
  const QByteArray saved = qgetenv("ZK_DATA_DIR");
  qputenv("ZK_DATA_DIR", "/tmp/zk-data/");
  EXPECT_EQ(shell::userDataPath(), "/tmp/zk-data");
  qunsetenv("ZK_DATA_DIR");
  EXPECT_TRUE(shell::userDataPath().endsWith("/zksuite"));
  EXPECT_NE(shell::userDataPath(), shell::appPath());
  qputenv("ZK_DATA_DIR", saved);
}

TEST(Shell, OpenDocumentHandsFilesAndAddressesToTheDesktop) {
  QTemporaryDir dir;
  QFile f(dir.filePath("合同.doc"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();

  QList<QUrl> opened;
  bool handled = true;
  shell::ScopedLauncher fake({[&](const QUrl& u) { opened << u; return handled; }, {}});

  EXPECT_TRUE(shell::openDocument(f.fileName()));
  EXPECT_TRUE(shell::openDocument("http://www.example.com/"));
  EXPECT_TRUE(shell::openDocument("mailto:someone@example.com"));
  EXPECT_FALSE(shell::openDocument(dir.filePath("missing.doc")));
  EXPECT_FALSE(shell::openDocument("C:\\nowhere\\x.doc"));  // a drive letter is no scheme
  EXPECT_FALSE(shell::openDocument(""));
  ASSERT_EQ(opened.size(), 3);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(f.fileName()));
  EXPECT_EQ(opened[1].scheme(), "http");
  EXPECT_EQ(opened[2].scheme(), "mailto");

  handled = false;  // no program for it
  EXPECT_FALSE(shell::openDocument(f.fileName()));
}

TEST(Shell, StartProgramRunsOrReportsFailure) {
  QTemporaryDir dir;
  const QString mark = dir.filePath("ran");
  EXPECT_TRUE(shell::startProgram("/bin/sh", {"-c", "echo x > '" + mark + "'"}, false));
  EXPECT_TRUE(QFile::exists(mark));
  EXPECT_FALSE(shell::startProgram(dir.filePath("no-such-program"), {}, true));
  EXPECT_FALSE(shell::startProgram(dir.filePath("no-such-program"), {}, false));
}

TEST(Shell, FindProgramTakesTheFirstThatExists) {
  EXPECT_EQ(shell::findProgram({"zk-no-such-program", "sh"}), QStandardPaths::findExecutable("sh"));
  EXPECT_EQ(shell::findProgram({"/bin/sh"}), "/bin/sh");
  EXPECT_EQ(shell::findProgram({"zk-no-such-program", "/etc/passwd"}), "");
  EXPECT_EQ(shell::findProgram({}), "");
}

TEST(Shell, ComputerNameAndConfigFolder) {
  const QString name = shell::computerName();
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(name, name.trimmed());
  EXPECT_EQ(shell::configDir(), "/etc");
}

TEST(SingleInstance, SecondInstanceIsRefusedAndWakesTheFirst) {
  ensureApp();
  const QString title = "zk test " + QUuid::createUuid().toString();
  auto first = std::make_unique<shell::SingleInstance>(title);
  ASSERT_TRUE(first->isPrimary());
  int woken = 0;
  first->setOnActivate([&] { ++woken; });

  shell::SingleInstance second(title);
  EXPECT_FALSE(second.isPrimary());
  EXPECT_TRUE(shell::SingleInstance(title + " other").isPrimary());  // another title is free
  ASSERT_TRUE(second.activateRunning());
  QDeadlineTimer deadline(5000);
  while (woken == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(woken, 1);

  // Once the first has ended, the next start runs.
  first.reset();
  EXPECT_FALSE(second.activateRunning(200));
  EXPECT_TRUE(shell::SingleInstance(title).isPrimary());
}

}  // namespace
