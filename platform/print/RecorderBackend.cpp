/*
 * Stores each job with its pages and a killed flag, then flattens them into one list of operations
 * on request.
 */
#include "print/RecorderBackend.h"

namespace print {

namespace {

Op marker(Op::Kind kind) {
  Op op;
  op.kind = kind;
  return op;
}

// Pages of 2 and 3 operations give 6 entries; an empty page still gets its NewPage.
void appendPages(std::vector<Op>& out, const std::vector<Page>& pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) out.push_back(marker(Op::Kind::NewPage));
    out.insert(out.end(), pages[i].ops.begin(), pages[i].ops.end());
  }
}

}  // namespace

std::vector<Op> RecorderBackend::ops() const {
  std::vector<Op> out;
  for (const Job& job : jobs_) {
    appendPages(out, job.pages);
    out.push_back(marker(job.killed ? Op::Kind::KillDoc : Op::Kind::EndDoc));
  }
  appendPages(out, jobPages());
  return out;
}

int RecorderBackend::endedPageCount() const {
  int n = 0;
  for (const Job& job : jobs_)
    if (!job.killed) n += int(job.pages.size());
  return n;
}

bool RecorderBackend::finishJob(std::vector<Page>& pages) {
  jobs_.push_back(Job{std::move(pages), false});
  return true;
}

// The pages are copied before the base class drops them. Killing with no pages still records a
// job.
void RecorderBackend::killDoc() {
  jobs_.push_back(Job{jobPages(), true});
  PageBackend::killDoc();
}

}  // namespace print
