#pragma once
// The system clipboard, as text.
#include <QString>

namespace ui {

QString clipboardText();
void setClipboardText(const QString& text);

}  // namespace ui
