#pragma once
// A UI driver during whose save question another station stores a row: the window's own
// check has passed, its write then meets the other station's row.
#include "testing/UiDriver.h"

#include <functional>
#include <utility>

namespace zk_Brief::test {

class RacingDriver : public testing::UiDriver {
 public:
  // Runs once, at the next question.
  std::function<void()> meanwhile;

  int msgBox(const QString& prompt, int style, const QString& title) override {
    if ((style & 0xF0) == 32 && meanwhile) std::exchange(meanwhile, nullptr)();  // vbQuestion
    return UiDriver::msgBox(prompt, style, title);
  }
};

}  // namespace zk_Brief::test
