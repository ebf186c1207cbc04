/*
 * Serves pages from two stores read as one list: done_ holds the ended jobs, and jobPages() holds
 * the open job behind them. With 3 pages done and 2 open, index 4 is jobPages()[1].
 */
#include "print/PreviewBackend.h"

#include <QPainter>

#include "print/PageRenderer.h"

namespace print {

QString PreviewBackend::deviceName() const {
  return printer_ ? printer_->deviceName() : QStringLiteral("Preview");
}

int PreviewBackend::defaultPaperSize() const {
  return printer_ ? printer_->defaultPaperSize() : PageBackend::defaultPaperSize();
}

QRect PreviewBackend::printableArea(const QSize& sheet) const {
  return printer_ ? printer_->printableArea(sheet) : PageBackend::printableArea(sheet);
}

int PreviewBackend::pageCount() const { return int(done_.size() + jobPages().size()); }

// The pointer goes straight into a vector, so use it before the next drawing call, EndDoc or
// clear(), which can move or destroy the page.
const Page* PreviewBackend::page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  const size_t i = size_t(index);
  return i < done_.size() ? &done_[i] : &jobPages()[i - done_.size()];
}

PreviewPage PreviewBackend::picture(int index) const {
  PreviewPage out;
  const Page* p = page(index);
  if (!p) return out;
  out.sheet = p->setup.sheet;
  QPainter painter(&out.picture);
  renderPage(painter, *p, PenWidth::DevicePixels);
  // Recording must be finished before the picture is handed back.
  painter.end();
  return out;
}

std::vector<PreviewPage> PreviewBackend::pictures() const {
  std::vector<PreviewPage> out;
  for (int i = 0; i < pageCount(); ++i) out.push_back(picture(i));
  return out;
}

void PreviewBackend::clear() {
  done_.clear();
  PageBackend::killDoc();
}

// Moves the pages out, leaving emptied elements in the caller's vector.
bool PreviewBackend::finishJob(std::vector<Page>& pages) {
  for (Page& p : pages) done_.push_back(std::move(p));
  return true;
}

}  // namespace print
