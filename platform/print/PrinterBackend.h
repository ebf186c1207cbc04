#pragma once
#include <QHash>
#include <QPrinterInfo>

#include "print/Backend.h"

namespace print {

// A system printer: each job ended with EndDoc is printed as one print job.
class PrinterBackend : public PageBackend {
 public:
  // With an output file the job is written there as PDF instead of printed (tests, print to file).
  explicit PrinterBackend(const QString& printerName, const QString& outputFileName = {});

  QString deviceName() const override { return name_; }
  // The printer's default paper; A4 when it has no code.
  int defaultPaperSize() const override;
  // From the printer's hardware margins; the usual border when it reports none.
  QRect printableArea(const QSize& sheet) const override;

  void setDocName(const QString& name) { docName_ = name; }

 protected:
  bool finishJob(std::vector<Page>& pages) override;

 private:
  QString name_;
  QString outputFileName_;
  QString docName_;
  QPrinterInfo info_;
  mutable QHash<quint64, QRect> printable_;   // by sheet size; asking the printer is slow
};

}  // namespace print
