#pragma once
// Personnel tests on either engine: the library's tables made, the library connected, and
// its shared record given back as it was after each test.
#include "RsTest.h"

#include "db/Schema.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

namespace zk_Rs_Ocx::test {

class RsSetTest : public testing::EngineTest {
 protected:
  // The tables, with the code tables when asked; false when the engine is skipped or failed.
  // Rows the library must find when it connects go in between this and connect().
  bool makeSet(bool briefTables = true) {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return false;
    testing::ensureApplication();
    makeTables(conn());
    if (briefTables)
      for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    return true;
  }
  // Connects the library and keeps its record to give back.
  RsRecord& connect() {
    setRsConnection(conn_);
    saved_ = rs();
    ready_ = true;
    return rs();
  }
  // The manager with every right, in the first language, no department limit, no staff chosen.
  static RsRecord& asManager(int rights = 600) {
    RsRecord& r = rs();
    r.UserName = r.ZgName = QStringLiteral("主管");
    r.myPower = QString(rights, u'1');
    r.Language = 0;
    r.deptLimit.clear();
    r.curStaffCode.clear();
    r.curStaffName.clear();
    return r;
  }
  void TearDown() override {
    if (!ready_) return;  // SetUp stopped before it changed anything
    releaseEmptyForm();
    setRsConnection(nullptr);
    rs() = saved_;
  }

  RsRecord saved_;
  bool ready_ = false;
};

}  // namespace zk_Rs_Ocx::test
