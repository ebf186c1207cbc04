#pragma once
// The grid print settings window.

namespace zk_Pnt {

// Opens the settings window on the loaded task; with showmode 1 it returns when the window
// has closed.
void showPrintSettings(int showmode);

}  // namespace zk_Pnt
