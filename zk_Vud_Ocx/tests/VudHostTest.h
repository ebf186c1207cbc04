#pragma once
// The inventory control as the stand-in host carries it on the demo set, beside the
// code-table control, with the real users control behind the login.
#include "VudTest.h"

#include "com/Registry.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_User/zkUser.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <gtest/gtest.h>

namespace zk_Brief {
void registerControls();
}

namespace zk_Vud_Ocx::test {

class VudHostTest : public ::testing::Test {
 protected:
  VudHostTest() {
    zk_Brief::registerControls();
    registerControls();
  }
  ~VudHostTest() override { zkKh::host().UserName.clear(); }

  testing::TempSettings settings_;
  ScopedRecord record_;
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  testing::UiDriver ui_;
  testing::DemoHost host_;  // last: torn down first
};

}  // namespace zk_Vud_Ocx::test
