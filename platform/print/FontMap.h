#pragma once
#include <QString>
#include <QStringList>

namespace print {

// The installed family that stands in for a font name stored by the system ("宋体", "黑体",
// "MS Sans Serif", ...), so layout never depends on a font that is not there. A name that is
// not in the table and is installed is used as it is; anything else gets the default family.
QString resolveFontFamily(const QString& storedName);

// The family used when nothing better is known.
QString defaultFontFamily();

// Every stored name the table knows (Latin names in lower case), for registering the
// table with QFont so windows draw with the same families as the printer.
QStringList knownFontNames();

}  // namespace print
