#pragma once
// A test of the users library: its own settings folder, a fresh account set and system
// database, a UI driver answering every box, a launcher that keeps the desktop out of
// it, a fixed clock for the login log, and a fresh users control.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlLogin.h"
#include "zk_User/zkUser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace zk_User::test {

inline const QString kMachine = QStringLiteral("PC-TEST");
inline const QString kOwner = QStringLiteral("系统负责人");

class UserTest : public ::testing::Test {
 protected:
  UserTest()
      : launcher_(shell::Launcher{[this](const QUrl& url) {
                                    opened_ << url.toString();
                                    return true;
                                  },
                                  [this](const QString& program, const QStringList&, bool) {
                                    started_ << program;
                                    return true;
                                  }}) {
    clock_ = QDateTime(QDate(2024, 3, 5), QTime(9, 5));
    setLogClock([this] { return clock_; });
    user_ = std::make_unique<zkUser>();
    user_->setMachine(kMachine);
  }

  ~UserTest() override {
    setLogClock({});
    user_.reset();
    resetState();
    forgetOwnerLogin();
  }

  // The module procedures work on the control's account-set connection.
  db::Connection& useAccountSet() {
    state().conn = set_.connection();
    return *state().conn;
  }

  // Sets what the host sets before a login through Refresh.
  void prepareLogin() {
    user_->setMyType(svcLogin);
    user_->setPowerPath(set_.systemPath());
    user_->setUserPath(set_.path());
    user_->setSQLData(0);
    user_->setPassword(db::accountSetPassword());
  }

  // A new connection to a database file, as the program opens it.
  static std::shared_ptr<db::Connection> openFile(const QString& path) {
    std::shared_ptr<db::Connection> c;
    if (db::openConnection(0, c, path, db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
      ADD_FAILURE() << "cannot open " << path.toStdString();
    return c;
  }

  static QString value(db::Connection& conn, const QString& sql, const db::Params& params = {}) {
    db::Recordset rs = conn.open(sql, params);
    return rs.EOF_() ? QStringLiteral("<none>") : rs[0].toString();
  }

  testing::TempSettings settings_;
  testing::AccountSetFixture set_;
  testing::UiDriver ui_;
  QStringList opened_;
  QStringList started_;
  shell::ScopedLauncher launcher_;
  QDateTime clock_;
  std::unique_ptr<zkUser> user_;
};

}  // namespace zk_User::test
