#include "zk_Pnt/frmPntSet.h"

namespace zk_Pnt {

void showPrintSettings(int) {}

}  // namespace zk_Pnt
