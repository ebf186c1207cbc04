#pragma once
// The per-user settings store: one INI file per application under the user's
// configuration folder (ZK_SETTINGS_DIR overrides the folder). Application, section
// and value names compare without regard to letter case, as the registry did.
// None of these functions throws.
#include <QString>

namespace settings {

// The value, or def when the value is missing or cannot be read.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def = {});
// The value read as a whole number; def when it is missing or not a number.
int GetSettingInt(const QString& app, const QString& section, const QString& key, int def);

// Writes the value; false when the file cannot be written.
bool SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);

// Removes one value, or the whole section when key is empty. Missing ones are no error.
bool DeleteSetting(const QString& app, const QString& section, const QString& key = {});

// The folder that holds the settings files, and the file of one application.
QString settingsDir();
QString settingsFile(const QString& app);

}  // namespace settings
