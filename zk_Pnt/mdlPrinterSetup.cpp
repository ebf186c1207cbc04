#include "zk_Pnt/mdlPrinterSetup.h"

#include "print/Paper.h"
#include "print/PrinterService.h"
#include "print/Units.h"
#include "settings/Settings.h"
#include "zk_Pnt/PntState.h"

namespace zk_Pnt {

namespace {

const QString kApp = QStringLiteral("Belmoth");
const QString kSection = QStringLiteral("zkPrint");
const QString kPrinter = QStringLiteral("Printer");
const QString kPaper = QStringLiteral("PaperSize");
const QString kOrientation = QStringLiteral("Orientation");
const QString kPdfFolder = QStringLiteral("PdfFolder");

}  // namespace

void restorePrinterSetup() {
  PntState& s = state();
  const QString kept = settings::GetSetting(kApp, kSection, kPrinter);
  if (kept.isEmpty() || !print::PrinterService::printerNames().contains(kept)) {
    // Never set up, or since removed: the default printer, as it comes.
    s.printerName = print::PrinterService::defaultPrinterName();
    return;
  }
  s.printerName = kept;
  const int paper = settings::GetSettingInt(kApp, kSection, kPaper, 0);
  s.paperSize = print::findPaper(paper) ? paper : 0;
  s.orientation = settings::GetSettingInt(kApp, kSection, kOrientation, print::vbPRORPortrait) == print::vbPRORLandscape
                      ? print::vbPRORLandscape
                      : print::vbPRORPortrait;
}

void keepPrinterSetup() {
  const PntState& s = state();
  settings::SaveSetting(kApp, kSection, kPrinter, s.printerName);
  settings::SaveSetting(kApp, kSection, kPaper, QString::number(s.paperSize));
  settings::SaveSetting(kApp, kSection, kOrientation, QString::number(s.orientation));
}

QString keptPdfFolder() { return settings::GetSetting(kApp, kSection, kPdfFolder); }

void keepPdfFolder(const QString& folder) { settings::SaveSetting(kApp, kSection, kPdfFolder, folder); }

}  // namespace zk_Pnt
