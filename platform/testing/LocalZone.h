#pragma once
// The local time zone for one test; the previous one comes back afterwards.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace testing {

class LocalZone {
 public:
  explicit LocalZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    if (had_) qputenv("TZ", old_);
    else qunsetenv("TZ");
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

}  // namespace testing
