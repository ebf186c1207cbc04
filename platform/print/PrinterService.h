#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

// The printers a user can choose. The PDF printer ("PDF") is always offered, after the system's
// printers, so a machine without printers can still print to a file.
class PrinterService {
 public:
  // The system's printers in the system's order, then "PDF".
  static QStringList printerNames();
  // The system's default printer; "PDF" when the system has none.
  static QString defaultPrinterName();
  static bool isPdfPrinter(const QString& name);
  // Paper codes the printer takes, ascending; every code of the table for the PDF printer and
  // for a printer that lists no sizes.
  static std::vector<int> paperCodes(const QString& printerName);
};

}  // namespace print
