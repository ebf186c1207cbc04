#pragma once
// The font names the system stores (Windows families) and the installed families that
// stand in for them. One table, QtGui only, for windows and printing alike.
#include <QString>
#include <QStringList>

namespace ui {

// Installed families for a stored name, best first; empty for a name the table lacks.
// Letter case is ignored.
QStringList fontSubstitutes(const QString& storedName);

// The family to draw a stored name with: its first substitute; a name the table lacks
// when it is installed; otherwise "Noto Sans CJK SC". Needs a QGuiApplication.
QString resolveFontFamily(const QString& storedName);

// Registers the table with QFont, so QFont("宋体") draws with its substitute.
// Safe to call more than once.
void installFontSubstitutions();

}  // namespace ui
