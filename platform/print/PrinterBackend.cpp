/*
 * Answers paper questions from the printer's QPrinterInfo and prints a finished job through a
 * QPrinter made for that job alone. Printable areas are asked of a separate QPrinter and kept in
 * printable_, while finishJob draws in full-page coordinates, so sheet twips need only a scale.
 */
#include "print/PrinterBackend.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "print/PageRenderer.h"
#include "print/Paper.h"
#include "print/Units.h"

namespace print {

PrinterBackend::PrinterBackend(const QString& printerName, const QString& outputFileName)
    : name_(printerName), outputFileName_(outputFileName), info_(QPrinterInfo::printerInfo(printerName)) {}

int PrinterBackend::defaultPaperSize() const {
  if (info_.isNull()) return kPaperA4;
  const int code = paperCodeFor(info_.defaultPageSize());
  return code == kPaperUser ? kPaperA4 : code;
}

QRect PrinterBackend::printableArea(const QSize& sheet) const {
  if (info_.isNull() || !outputFileName_.isEmpty()) return defaultPrintableArea(sheet);
  // Width fills the high 32 bits and height the low, so a sheet and its turned twin have separate
  // entries.
  const quint64 key = quint64(quint32(sheet.width())) << 32 | quint32(sheet.height());
  const auto it = printable_.constFind(key);
  if (it != printable_.constEnd()) return *it;

  // The size is passed upright and the orientation turns it: a 16838 x 11906 sheet is asked for as
  // 11906 x 16838, landscape.
  const bool landscape = sheet.width() > sheet.height();
  QPrinter printer(info_, QPrinter::HighResolution);
  printer.setPageSize(pageSizeForSheet(landscape ? sheet.transposed() : sheet));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPageLayout layout = printer.pageLayout();
  QRect area = defaultPrintableArea(sheet);
  if (!layout.minimumMargins().isNull()) {
    layout.setMargins(layout.minimumMargins());
    const QRectF r = layout.paintRect(QPageLayout::Point);
    // Points become twips, so a 12-point margin puts the edge at 240.
    area = QRect(int(std::lround(r.left() * kTwipsPerPoint)), int(std::lround(r.top() * kTwipsPerPoint)),
                 int(std::lround(r.width() * kTwipsPerPoint)), int(std::lround(r.height() * kTwipsPerPoint)));
  }
  printable_.insert(key, area);
  return area;
}

bool PrinterBackend::finishJob(std::vector<Page>& pages) {
  if (pages.empty()) return true;
  QPrinter printer(info_, QPrinter::HighResolution);
  if (!outputFileName_.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFileName_);
  }
  printer.setFullPage(true);
  if (!docName_.isEmpty()) printer.setDocName(docName_);
  // The first page's layout must be set before the painter begins; later ones are set before
  // newPage(), which starts the sheet with them.
  printer.setPageLayout(fullPageLayout(pages.front().setup));

  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      printer.setPageLayout(fullPageLayout(pages[i].setup));
      if (!printer.newPage()) return false;
    }
    // scale() multiplies the current transform, so without the reset each page would shrink or
    // grow further. At 1200 dpi k is 1200 / 1440, about 0.83 dots a twip.
    painter.resetTransform();
    const double k = printer.resolution() / kTwipsPerInch;
    painter.scale(k, k);
    renderPage(painter, pages[i]);
  }
  return painter.end();
}

}  // namespace print
