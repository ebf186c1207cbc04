#pragma once
// Pictures of windows for tests: what the window shows, rendered offscreen.
#include <QImage>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

namespace testing {

// The widget as it appears. A hidden widget is shown for the picture and hidden again
// (a ui::Form so shown is loaded). A null image when nothing could be rendered.
QImage grabImage(QWidget& widget);

// Saves grabImage(widget) as a PNG file, making its folder; false when it cannot be written.
bool grabPng(QWidget& widget, const QString& path);

// The texts of the window's visible date and time boxes that do not show whole (the window
// shown as grabImage shows it); empty when every one does.
QStringList cutDateTimeBoxes(QWidget& window);

// Pixels of the table's shown columns beyond its width (the window shown as grabImage shows
// it), which only scrolling sideways reaches; 0 when they all show side by side.
int columnsBeyondView(QWidget& window, const QTableView& table);

}  // namespace testing
