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

// Employees of the personnel file, in code order 001 to 003 but pinyin order 李, 王, 张; the
// table is made with the columns the lists read unless the template brings it.
inline void addStaff(db::Connection& conn) {
  conn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tRsBasic (fCode VARCHAR(10), fName VARCHAR(10))"));
  for (auto [code, name] : {std::pair{"001", "张伟"}, {"002", "王芳"}, {"003", "李娜"}})
    conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName) VALUES (?, ?)"),
                 {QString::fromUtf8(code), QString::fromUtf8(name)});
}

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
