#include "print/PdfSession.h"

#include <QPainter>
#include <QPdfWriter>

#include "print/PageRenderer.h"
#include "print/Paper.h"
#include "print/Units.h"

namespace print {

PdfSession::PdfSession(const QString& fileName, const QString& title) : fileName_(fileName), title_(title) {}

PdfSession::~PdfSession() { close(); }

bool PdfSession::startPage(const PageSetup& setup) {
  if (!writer_) {
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    writer_->setResolution(kResolution);
    writer_->setCreator(QStringLiteral("zk"));
    if (!title_.isEmpty()) writer_->setTitle(title_);
    writer_->setPageLayout(fullPageLayout(setup));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) return false;
  } else {
    // A new layout applies from the next page on.
    writer_->setPageLayout(fullPageLayout(setup));
    if (!writer_->newPage()) return false;
  }
  painter_->resetTransform();
  painter_->scale(double(kResolution) / kTwipsPerInch, double(kResolution) / kTwipsPerInch);
  return true;
}

bool PdfSession::addJob(const std::vector<Page>& pages) {
  if (closed_ || failed_) return false;
  for (const Page& page : pages) {
    if (!startPage(page.setup)) {
      failed_ = true;
      return false;
    }
    renderPage(*painter_, page);
    ++pageCount_;
  }
  return true;
}

bool PdfSession::close() {
  if (closed_) return !failed_;
  closed_ = true;
  if (painter_ && painter_->isActive() && !painter_->end()) failed_ = true;
  painter_.reset();
  writer_.reset();
  return !failed_;
}

}  // namespace print
