#pragma once
// Window geometry in twips, the unit every place and size of a window is given in.
// 15 twips are one pixel on the screen.
#include <QRect>

class QWidget;

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, halves away from zero.
int twipsToPx(int twips);
constexpr int pxToTwips(int px) { return px * kTwipsPerPixel; }

// Places a control in its container (the form or a frame), in the container's twips.
void place(QWidget* widget, int leftTw, int topTw, int widthTw, int heightTw);
// A control's place and size in twips.
QRect rectTw(const QWidget* widget);

// Moves the window, keeping its size, to the middle of its screen. A window larger than
// the screen goes to negative coordinates.
void centerForm(QWidget& form);

}  // namespace ui
