#pragma once
#include <QString>
#include <vector>

#include "print/Page.h"

namespace print {

// One PDF file for one print request: every job ended into it (EndDoc) appends its pages, and the
// file on disk is complete after each job, holding every page so far. A session that never gets a
// page leaves no file. Fonts are embedded.
class PdfSession {
 public:
  explicit PdfSession(const QString& fileName, const QString& title = {});
  PdfSession(const PdfSession&) = delete;
  PdfSession& operator=(const PdfSession&) = delete;

  // Writes the file anew with the job's pages added. False when the file cannot be written (the
  // file keeps the earlier jobs) or the session is closed.
  bool addJob(std::vector<Page> pages);
  // Takes no more jobs. False when a job failed to be written.
  bool close();

  const QString& fileName() const { return fileName_; }
  int pageCount() const { return int(pages_.size()); }
  bool isClosed() const { return closed_; }

  static constexpr int kResolution = 1200;
  // The longest side PDF viewers accept: 200 inches.
  static constexpr int kMaxSideTwips = 200 * 1440;

 private:
  bool write() const;

  QString fileName_;
  QString title_;
  std::vector<Page> pages_;
  bool closed_ = false;
  bool failed_ = false;
};

// A sheet taller than maxHeight (continuous paper) cut into sheets of at most that height, each cut
// placed above any text line it would split; other pages as they are. Every piece keeps the ops
// that reach into it, placed as on the whole sheet.
std::vector<Page> cutTallPages(std::vector<Page> pages, int maxHeight);

}  // namespace print
