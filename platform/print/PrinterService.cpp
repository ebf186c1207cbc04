/*
 * Adds the built-in PDF printer to what QPrinterInfo reports and turns the system's page sizes
 * into paper codes.
 */
#include "print/PrinterService.h"

#include <QPrinterInfo>
#include <algorithm>

#include "print/Paper.h"
#include "print/PdfBackend.h"

namespace print {

QStringList PrinterService::printerNames() {
  QStringList names = QPrinterInfo::availablePrinterNames();
  // A system printer of the same name is dropped, since isPdfPrinter() tells printers apart by
  // name alone.
  names.removeAll(kPdfPrinterName);
  names.append(kPdfPrinterName);
  return names;
}

QString PrinterService::defaultPrinterName() {
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? kPdfPrinterName : name;
}

bool PrinterService::isPdfPrinter(const QString& name) { return name == kPdfPrinterName; }

std::vector<int> PrinterService::paperCodes(const QString& printerName) {
  std::vector<int> codes;
  if (!isPdfPrinter(printerName)) {
    for (const QPageSize& size : QPrinterInfo::printerInfo(printerName).supportedPageSizes()) {
      const int code = paperCodeFor(size);
      if (code != kPaperUser) codes.push_back(code);
    }
  }
  // Also reached when none of the listed sizes has a code.
  if (codes.empty())
    for (const PaperInfo& p : paperTable()) codes.push_back(p.code);
  std::sort(codes.begin(), codes.end());
  // unique() drops only neighbours, so the sort must come first.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

}  // namespace print
