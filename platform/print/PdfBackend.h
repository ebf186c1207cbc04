#pragma once
#include <utility>

#include "print/Backend.h"
#include "print/PdfSession.h"

namespace print {

inline const QString kPdfPrinterName = QStringLiteral("PDF");

// The PDF printer: each job ended with EndDoc is appended to the session; KillDoc drops it.
class PdfBackend : public PageBackend {
 public:
  explicit PdfBackend(PdfSession& session) : session_(session) {}   // the session outlives this

  QString deviceName() const override { return kPdfPrinterName; }

 protected:
  bool finishJob(std::vector<Page>& pages) override { return session_.addJob(std::move(pages)); }

 private:
  PdfSession& session_;
};

}  // namespace print
