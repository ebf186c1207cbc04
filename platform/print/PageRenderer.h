#pragma once
#include <QPageLayout>
#include <QPainter>

#include "print/Page.h"

namespace print {

// What DrawWidth counts: printer pixels (1/600 inch, for paper and PDF), or pixels of the device
// painted on, as a preview on screen shows it. Either way no line is thinner than a device pixel.
enum class PenWidth { PrinterPixels, DevicePixels };

// Draws a page on a painter whose coordinates are sheet twips (0,0 the sheet's top-left corner).
// The sheet itself is not painted: the device or the window provides the paper.
void renderPage(QPainter& painter, const Page& page, PenWidth mode = PenWidth::PrinterPixels);

// The device page for a sheet: its paper size and orientation, no margins.
QPageLayout fullPageLayout(const PageSetup& setup);

// Spacing of the hatch lines of fill styles 2 to 7: 8 screen pixels at 100%.
inline constexpr double kHatchTwips = 120.0;

}  // namespace print
