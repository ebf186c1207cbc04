#pragma once
// The payroll control as the stand-in host carries it on the demo set, with the real users
// control behind the login: a fresh payroll record before and after, and no connection kept.
#include "GzTest.h"

#include "com/Registry.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Gz_Ocx/zkGz.h"
#include "zk_User/zkUser.h"

#include <gtest/gtest.h>

namespace zk_Gz_Ocx::test {

class GzHostTest : public ::testing::Test {
 protected:
  GzHostTest() {
    registerControls();
    gz() = GzRecord{};
  }
  ~GzHostTest() override {
    gz() = GzRecord{};
    releaseEmptyForm();
    setGzConnection(nullptr);
  }

  testing::TempSettings settings_;
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  testing::UiDriver ui_;
  testing::DemoHost host_;  // last: torn down first
};

}  // namespace zk_Gz_Ocx::test
