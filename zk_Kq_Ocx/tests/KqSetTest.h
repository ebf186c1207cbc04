#pragma once
// An attendance test on either engine: the library's tables made on a fresh set and the
// connection handed to the library, with a fresh record for the test's life. A test's own
// SetUp calls this one first and returns when it skipped or failed.
#include "KqTest.h"

#include "testing/EngineFixture.h"

namespace zk_Kq_Ocx::test {

class KqSetTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    setKqConnection(conn_);
  }
  ScopedRecord record_;
};

}  // namespace zk_Kq_Ocx::test
