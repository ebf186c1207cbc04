#include "print/Backend.h"

namespace print {

void PageBackend::beginPage(const PageSetup& setup) {
  pages_.push_back(Page{setup, {}});
  pageOpen_ = true;
}

void PageBackend::draw(const Op& op) {
  if (pageOpen_) pages_.back().ops.push_back(op);
}

void PageBackend::clearPage() {
  if (!pageOpen_) return;
  pages_.pop_back();
  pageOpen_ = false;
}

void PageBackend::endPage() { pageOpen_ = false; }

bool PageBackend::endDoc() {
  pageOpen_ = false;
  const bool ok = finishJob(pages_);
  pages_.clear();
  return ok;
}

void PageBackend::killDoc() {
  pageOpen_ = false;
  pages_.clear();
}

}  // namespace print
