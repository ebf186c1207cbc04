#pragma once
// An inventory test on either engine: the library's tables made on a fresh set and the
// connection handed to the library, with a fresh record for the test's life. A test's own
// SetUp calls this one first and returns when it skipped or failed.
#include "VudTest.h"

#include "testing/EngineFixture.h"

namespace zk_Vud_Ocx::test {

class VudSetTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    setVudConnection(conn_);
  }
  ScopedRecord record_;
};

}  // namespace zk_Vud_Ocx::test
