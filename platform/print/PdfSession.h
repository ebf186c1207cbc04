#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "print/Page.h"

class QPainter;
class QPdfWriter;

namespace print {

// One PDF file for one print request: every job ended into it (EndDoc) appends its pages, until
// the session is closed. The file is created with the first page; a session that never gets a
// page leaves no file. Fonts are embedded.
class PdfSession {
 public:
  explicit PdfSession(const QString& fileName, const QString& title = {});
  ~PdfSession();   // closes
  PdfSession(const PdfSession&) = delete;
  PdfSession& operator=(const PdfSession&) = delete;

  // False when the file cannot be written or the session is closed.
  bool addJob(const std::vector<Page>& pages);
  // Finishes the file. False when writing failed.
  bool close();

  const QString& fileName() const { return fileName_; }
  int pageCount() const { return pageCount_; }
  bool isClosed() const { return closed_; }

  static constexpr int kResolution = 1200;

 private:
  bool startPage(const PageSetup& setup);

  QString fileName_;
  QString title_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pageCount_ = 0;
  bool closed_ = false;
  bool failed_ = false;
};

}  // namespace print
