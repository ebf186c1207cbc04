#pragma once
// Tests of the task library: their own settings folder, a UI driver answering every box,
// and the library's values pointed at a fresh task database on either engine.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/mdlTask.h"
#include "zk_Task/tables.h"

#include <gtest/gtest.h>

namespace zk_Task::test {

// The library pointed at an account set made from the template (SQLite).
class TaskTest : public ::testing::Test {
 protected:
  TaskTest() {
    testing::ensureApplication();
    resetState();
    TaskState& s = state();
    s.UserPath = set_.path();
    s.Password = db::accountSetPassword();
    s.UserName = QStringLiteral("张三");
  }
  ~TaskTest() override { resetState(); }

  db::Connection& conn() { return set_.conn(); }

  testing::TempSettings settings_;
  testing::AccountSetFixture set_;
  testing::UiDriver ui_;
};

// The library pointed at a fresh database on each engine, the task tables made.
class TaskEngineTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    testing::ensureApplication();
    resetState();
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
    TaskState& s = state();
    if (pg()) {
      s.SQLData = 1;
      s.UserPath = pg_->server();
      s.UserID = pg_->user();
      s.Password = pg_->password();
      s.Default = pg_->database();
    } else {
      s.UserPath = dir_.filePath(QStringLiteral("test.db"));
      s.Password = QStringLiteral("pw");
    }
    s.UserName = QStringLiteral("张三");
  }
  void TearDown() override { resetState(); }

  int64_t count(const QString& where, const db::Params& params = {}) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT COUNT(*) FROM tTaskList WHERE ") + where, params);
    return rs[0].toLong();
  }

  testing::TempSettings settings_;
  testing::UiDriver ui_;
};

}  // namespace zk_Task::test
