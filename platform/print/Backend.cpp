#include "print/Backend.h"

namespace print {

void PageBackend::beginPage(const PageSetup& setup) {
  // Pages of a job mostly hold as many operations as the one before: room for them is made once.
  const size_t expected = pages_.empty() ? 0 : pages_.back().ops.size();
  pages_.push_back(Page{setup, {}});
  pages_.back().ops.reserve(expected);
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
