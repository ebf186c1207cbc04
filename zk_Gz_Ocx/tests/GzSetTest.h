#pragma once
// A payroll test on either engine: the application up, the library's tables (and, unless
// the test leaves them out, the code tables) made on a fresh set, and the library's record
// reset onto it; at the end the hidden form goes and the connection is let go.
// A test's own SetUp calls this one first and returns when it skipped or failed.
#include "GzTest.h"

#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"

namespace zk_Gz_Ocx::test {

enum class CodeTables { Made, Left };

class GzSetTest : public testing::EngineTest {
 protected:
  explicit GzSetTest(CodeTables codeTables = CodeTables::Made) : codeTables_(codeTables) {}
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    if (codeTables_ == CodeTables::Made)
      for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    resetRecord(conn_);
  }
  void TearDown() override {
    releaseEmptyForm();
    setGzConnection(nullptr);
  }

 private:
  CodeTables codeTables_;
};

}  // namespace zk_Gz_Ocx::test
