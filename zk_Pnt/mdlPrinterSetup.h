#pragma once
// The printer as the printer dialog sets it up: its name, paper and orientation, kept per user
// in the settings, so that the next run of the program prints on it too, until it is set up again.
#include <QString>

namespace zk_Pnt {

// Makes the kept printer, with its paper and orientation, the request's printer while it is
// installed; otherwise the system's default printer on its own paper. Run when no printer has
// been chosen yet in this run.
void restorePrinterSetup();
// Keeps the printer, paper and orientation in force for the runs to come.
void keepPrinterSetup();

// The folder of the print file chosen last, kept the same way: the next run proposes it again.
// Empty when none was ever chosen.
QString keptPdfFolder();
void keepPdfFolder(const QString& folder);

}  // namespace zk_Pnt
