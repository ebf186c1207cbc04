#include "print/PdfSession.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <iterator>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "print/PageRenderer.h"
#include "print/Paper.h"
#include "print/PdfTextLayer.h"
#include "print/TextMetrics.h"
#include "print/Units.h"

namespace print {

namespace {

// The cut nearest to `limit` at or above it (and below `top`) that splits no text line; `limit`
// when every such place splits one.
double cutBelow(const std::vector<std::pair<double, double>>& lines, double top, double limit) {
  double cut = limit;
  bool moved = true;
  while (moved) {
    moved = false;
    for (const auto& [a, b] : lines)
      if (a < cut && cut < b && a > top) {
        cut = a;
        moved = true;
      }
  }
  return cut;
}

void cutPage(const Page& page, int maxHeight, std::vector<Page>& out) {
  const double offset = page.setup.printable.top();   // sheet y of the ops' origin
  // Extents in sheet twips, measured once: a continuous sheet holds many thousand ops.
  std::vector<std::pair<double, double>> extents, lines;
  extents.reserve(page.ops.size());
  std::vector<std::pair<Font, double>> heights;
  for (const Op& op : page.ops) {
    double top, bottom;
    if (op.kind == Op::Kind::Text) {
      auto h = std::find_if(heights.begin(), heights.end(), [&](const auto& f) { return f.first == op.font; });
      if (h == heights.end()) h = heights.insert(heights.end(), {op.font, referenceMetrics().lineHeight(op.font)});
      top = op.p1.y();
      bottom = top + h->second;
      if (!op.text.isEmpty()) lines.emplace_back(top + offset, bottom + offset);
    } else {
      // Half a wide pen either side of a rule.
      const double pen = std::max(1, op.drawWidth) * kTwipsPerPixel / 2;
      top = std::min(op.p1.y(), op.p2.y()) - pen;
      bottom = std::max(op.p1.y(), op.p2.y()) + pen;
    }
    extents.emplace_back(top + offset, bottom + offset);
  }
  const double height = page.setup.sheet.height();
  double top = 0;
  while (top < height) {
    double bottom = height;
    if (height - top > maxHeight) {
      // The last piece keeps at least a point: a page of no height is no page.
      const double limit = std::min(top + maxHeight, height - kTwipsPerPoint);
      bottom = std::floor(cutBelow(lines, top, limit));
      if (bottom <= top) bottom = std::floor(limit);
    }
    // The first and last pieces also take what lies beyond the sheet's edges, as the sheet did.
    const double from = top > 0 ? top : -HUGE_VAL, to = bottom < height ? bottom : HUGE_VAL;
    Page piece;
    piece.setup = page.setup;
    piece.setup.sheet.setHeight(int(bottom - top));
    piece.setup.printable.translate(0, -int(top));
    for (size_t i = 0; i < page.ops.size(); ++i) {
      const auto [a, b] = extents[i];
      // Text goes on the piece where it starts; rules and pictures on every piece they reach.
      const bool in = page.ops[i].kind == Op::Kind::Text ? a >= from && a < to : b >= from && a <= to;
      if (in) piece.ops.push_back(page.ops[i]);
    }
    out.push_back(std::move(piece));
    top = bottom;
  }
}

}  // namespace

std::vector<Page> cutTallPages(std::vector<Page> pages, int maxHeight) {
  // Mostly no page is too tall: the pages are handed back as they came.
  if (std::none_of(pages.begin(), pages.end(), [&](const Page& p) { return p.setup.sheet.height() > maxHeight; }))
    return pages;
  std::vector<Page> out;
  out.reserve(pages.size());
  for (Page& page : pages) {
    if (page.setup.sheet.height() <= maxHeight) out.push_back(std::move(page));
    else cutPage(page, maxHeight, out);
  }
  return out;
}

namespace {

// Qt's PDF engine takes two buffers of some 10 MB to compress each page and frees them again. Once
// glibc's sliding thresholds have risen past that size the buffers come from the top of the heap,
// and each free hands the memory back to the system for the next page to fault it in again, which
// costs more than drawing the page. Fixed thresholds keep them in the heap between pages.
void keepPageBuffersInHeap() {
#if defined(__GLIBC__)
  static const bool done = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
  }();
  (void)done;
#endif
}

// A sheet of a size of its own keeps that size on the PDF page: matched to the named paper nearest
// to it, the sheet of a page that paper does not hold would lose its border again.
QPageLayout pdfPageLayout(const PageSetup& setup) {
  if (setup.paperSize != kPaperUser) return fullPageLayout(setup);
  const bool landscape = setup.orientation == vbPRORLandscape;
  const QSize portrait = landscape ? setup.sheet.transposed() : setup.sheet;
  const QSizeF points(portrait.width() / kTwipsPerPoint, portrait.height() / kTwipsPerPoint);
  return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace

PdfSession::PdfSession(const QString& fileName, const QString& title) : fileName_(fileName), title_(title) {}

bool PdfSession::write() const {
  keepPageBuffersInHeap();
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("zk"));
    if (!title_.isEmpty()) writer.setTitle(title_);
    writer.setPageLayout(pdfPageLayout(pages_.front().setup));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    bool first = true;
    for (const Page& page : pages_) {
      if (!first) {
        // A new layout applies from the next page on.
        writer.setPageLayout(pdfPageLayout(page.setup));
        if (!writer.newPage()) return false;
      }
      first = false;
      painter.resetTransform();
      painter.scale(double(kResolution) / kTwipsPerInch, double(kResolution) / kTwipsPerInch);
      renderPage(painter, page);
    }
    if (!painter.end()) return false;
  }
  restorePrintedCharacters(pdf, pages_);
  // Written whole and renamed into place, so the file is never seen half-written and a failed
  // write leaves the earlier jobs' file as it was.
  QSaveFile file(fileName_);
  return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

bool PdfSession::addJob(std::vector<Page> pages) {
  if (closed_ || failed_) return false;
  if (pages.empty()) return true;
  const size_t kept = pages_.size();
  pages = cutTallPages(std::move(pages), kMaxSideTwips);
  if (pages_.empty()) pages_ = std::move(pages);
  else pages_.insert(pages_.end(), std::make_move_iterator(pages.begin()), std::make_move_iterator(pages.end()));
  if (write()) return true;
  pages_.resize(kept);
  failed_ = true;
  return false;
}

bool PdfSession::close() {
  closed_ = true;
  return !failed_;
}

}  // namespace print
