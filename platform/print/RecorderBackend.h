#pragma once
#include <vector>

#include "print/Backend.h"

namespace print {

// Keeps every operation for tests to read. Measures with the real fonts.
class RecorderBackend : public PageBackend {
 public:
  struct Job {
    std::vector<Page> pages;
    bool killed = false;
  };

  QString deviceName() const override { return QStringLiteral("Recorder"); }

  // Finished jobs (ended or killed), oldest first.
  const std::vector<Job>& jobs() const { return jobs_; }
  // Pages of the job still open.
  const std::vector<Page>& openPages() const { return jobPages(); }
  // Everything in drawing order: NewPage between two pages of a job, EndDoc or KillDoc at the
  // end of a finished job; the open job's operations last.
  std::vector<Op> ops() const;
  // Pages of the jobs that were ended.
  int endedPageCount() const;

  void killDoc() override;

 protected:
  bool finishJob(std::vector<Page>& pages) override;

 private:
  std::vector<Job> jobs_;
};

// The recorder with the fake metrics of exact layout tests (see FakeMetrics).
class FakeMetricsBackend : public RecorderBackend {
 public:
  QString deviceName() const override { return QStringLiteral("Fake metrics"); }
  const TextMetrics& metrics() const override { return metrics_; }

 private:
  FakeMetrics metrics_;
};

}  // namespace print
