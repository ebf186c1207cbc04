#pragma once
// A fresh, empty settings folder for the life of a test: ZK_SETTINGS_DIR points at
// it and is restored afterwards, so a test never touches the user's own settings.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing {

class TempSettings {
 public:
  TempSettings();
  ~TempSettings();
  TempSettings(const TempSettings&) = delete;
  TempSettings& operator=(const TempSettings&) = delete;
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
  bool hadPrevious_;
};

}  // namespace testing
