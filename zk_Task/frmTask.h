#pragma once
// The task manager and reminder window.
#include <cstdint>

namespace zk_Task {

// Opens the task manager in the state of the run mode (0 reminder, 1 task manager,
// 9 customer visits) with the show style; an open window is brought forward instead.
void openTaskManager(int16_t runMode, int16_t showMode);

}  // namespace zk_Task
