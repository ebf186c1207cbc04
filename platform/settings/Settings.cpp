#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace settings {
namespace {

// The stored spelling of a name in the list, or the name itself when it is new, so
// that "Belmoth" and "belmoth" reach the same entry.
QString storedName(const QStringList& names, const QString& name) {
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  return name;
}

QString keyPath(QSettings& s, const QString& section, const QString& key) {
  const QString group = storedName(s.childGroups(), section);
  s.beginGroup(group);
  const QString k = storedName(s.childKeys(), key);
  s.endGroup();
  return group + '/' + k;
}

}  // namespace

QString settingsDir() {
  const QString env = qEnvironmentVariable("ZK_SETTINGS_DIR");
  if (!env.isEmpty()) return env;
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(base.isEmpty() ? QDir::homePath() + "/.config" : base).filePath("zksuite");
}

QString settingsFile(const QString& app) {
  return QDir(settingsDir()).filePath(app.toLower() + ".ini");
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def) {
  if (section.isEmpty() || key.isEmpty()) return def;
  QSettings s(settingsFile(app), QSettings::IniFormat);
  if (s.status() != QSettings::NoError) return def;
  const QVariant v = s.value(keyPath(s, section, key));
  if (!v.isValid()) return def;
  // A hand-edited value holding commas reads back as a list.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',');
  return v.canConvert<QString>() ? v.toString() : def;
}

int GetSettingInt(const QString& app, const QString& section, const QString& key, int def) {
  bool ok = false;
  const int n = GetSetting(app, section, key).trimmed().toInt(&ok);
  return ok ? n : def;
}

bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value) {
  if (section.isEmpty() || key.isEmpty()) return false;
  if (!QDir().mkpath(settingsDir())) return false;
  QSettings s(settingsFile(app), QSettings::IniFormat);
  s.setValue(keyPath(s, section, key), value);
  s.sync();
  return s.status() == QSettings::NoError;
}

bool DeleteSetting(const QString& app, const QString& section, const QString& key) {
  if (section.isEmpty()) return false;
  if (!QFileInfo::exists(settingsFile(app))) return true;
  QSettings s(settingsFile(app), QSettings::IniFormat);
  if (key.isEmpty())
    s.remove(storedName(s.childGroups(), section));
  else
    s.remove(keyPath(s, section, key));
  s.sync();
  return s.status() == QSettings::NoError;
}

}  // namespace settings
