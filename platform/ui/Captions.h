#pragma once
// Captions and fonts of a window's controls, set when the language changes.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Sets what the control shows as its caption: the title of a window, group box or tab
// page, the text of a label or button. Answers false for a control without a caption.
bool setCaption(QWidget* widget, const QString& text);

// A caption as text shown elsewhere (a title, a log line): without its accelerator mark.
// "新增(&A)" gives 新增, "存(&S)盘" gives 存盘, "&&" gives "&".
QString plainCaption(const QString& caption);

// Sets the font family of every control of window, in the order they were created,
// keeping size, weight and the rest. Controls for which skip answers true keep their font.
void setControlsFont(QWidget& window, const QString& family,
                     const std::function<bool(const QWidget&)>& skip = {});

}  // namespace ui
