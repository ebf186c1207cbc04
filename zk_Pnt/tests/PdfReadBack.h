#pragma once
// A window's print run through the real print control to a PDF file, its text layer read
// back with pdftotext: what a grid shows is compared with what the paper shows.
#include "com/Registry.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/zkPrint.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace zk_Pnt::test {

inline QString pdfTool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Lives for one test: the PDF printer and the real print control, both given back after it.
class PdfReadBack {
 public:
  PdfReadBack() {
    zk_Pnt::setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
    zk_Pnt::state().printerName = QStringLiteral("PDF");
  }
  ~PdfReadBack() {
    zk_Pnt::setPrinterList({});
    zk_Pnt::state().pdfFile.clear();
    zk_Pnt::state().printerName.clear();
  }
  PdfReadBack(const PdfReadBack&) = delete;
  PdfReadBack& operator=(const PdfReadBack&) = delete;

  // Runs a window's print action, prints from the print settings window to a PDF file and
  // answers its text layer (pdftotext with the options given).
  QString printed(::testing::UiDriver& ui, const std::function<void()>& action, const QStringList& options = {}) {
    const QString pdf = dir_.filePath(QStringLiteral("p%1.pdf").arg(++count_));
    bool shown = false;
    ui.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
      shown = true;
      zk_Pnt::state().pdfFile = pdf;
      ui.answer(ui::vbOK);
      p.cmdPrint_Click();
      p.unload();
    });
    action();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFile::exists(pdf)) << ui.shownTexts().join(u'|').toStdString();
    QProcess p;
    p.start(pdfTool("pdftotext"),
            options + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

 private:
  QTemporaryDir dir_;
  int count_ = 0;
  // The real print control for this test only: other tests keep their stand-ins.
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<zk_Pnt::zkPrint>(); }};
};

}  // namespace zk_Pnt::test
