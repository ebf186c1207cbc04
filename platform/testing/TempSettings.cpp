/*
 * Swaps ZK_SETTINGS_DIR for a temporary folder and puts it back; hadPrevious_ tells a variable
 * that was set but empty from one that was unset.
 */
#include "testing/TempSettings.h"
#include <stdexcept>

namespace testing {

TempSettings::TempSettings() : previous_(qgetenv("ZK_SETTINGS_DIR")), hadPrevious_(qEnvironmentVariableIsSet("ZK_SETTINGS_DIR")) {
  if (!dir_.isValid()) throw std::runtime_error("TempSettings: cannot make a temporary folder");
  qputenv("ZK_SETTINGS_DIR", QFile::encodeName(dir_.path()));
}

TempSettings::~TempSettings() {
  if (hadPrevious_) qputenv("ZK_SETTINGS_DIR", previous_);
  else qunsetenv("ZK_SETTINGS_DIR");
}

}  // namespace testing
