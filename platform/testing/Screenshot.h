#pragma once
// Pictures of windows for tests: what the window shows, rendered offscreen.
#include <QImage>
#include <QString>

class QWidget;

namespace testing {

// The widget as it appears. A hidden widget is shown for the picture and hidden again
// (a ui::Form so shown is loaded). A null image when nothing could be rendered.
QImage grabImage(QWidget& widget);

// Saves grabImage(widget) as a PNG file, making its folder; false when it cannot be written.
bool grabPng(QWidget& widget, const QString& path);

}  // namespace testing
