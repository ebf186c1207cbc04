#include "zk_Task/frmTask.h"

namespace zk_Task {

void openTaskManager(int16_t, int16_t) {}

}  // namespace zk_Task
