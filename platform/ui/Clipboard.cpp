#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace ui
