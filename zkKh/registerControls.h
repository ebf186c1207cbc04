#pragma once
// Registers the controls of every library the program links, then the code-set control
// where its library registers none. Each program compiles registerControls.cpp itself.

namespace zkKh {

void registerHostedControls();

}  // namespace zkKh
