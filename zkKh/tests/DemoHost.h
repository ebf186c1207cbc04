#pragma once
// The stand-in host on a copy of the demo account set, for tests that reach a control as a
// user does: the system database and the template in a program folder of the test's own,
// ZK_APP_PATH pointing at it, and the host's state reset before and after. Declare it after
// the test's TempSettings and UiDriver, so that it is set up last and torn down first, while
// both still stand. Register the controls the test needs beside it.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing {

class UiDriver;

class DemoHost {
 public:
  DemoHost();
  ~DemoHost();
  DemoHost(const DemoHost&) = delete;
  DemoHost& operator=(const DemoHost&) = delete;

  QString appPath() const { return app_.path(); }  // the program folder

 private:
  QTemporaryDir app_;
  QByteArray previousApp_;
};

// The login window's answer queued on ui: the user by name, with an empty password.
void answerLogin(UiDriver& ui, const QString& user = QStringLiteral("系统负责人"));

}  // namespace testing
