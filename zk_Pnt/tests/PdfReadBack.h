#pragma once
// A window's print run through the real print control to a PDF file, its text layer read
// back with pdftotext: what a grid shows is compared with what the paper shows.
#include "com/Registry.h"
#include "print/Paper.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/zkPrint.h"

#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <QPointF>
#include <QRectF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace zk_Pnt::test {

inline QString pdfTool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// A position in the printable area's twips as pdftotext gives it: points from the sheet's edge.
inline double sheetPoints(double twips) { return (print::kUnprintableTwips + twips) / 20.0; }

// The words of pdftotext -bbox output with their boxes in points, a word as often as it stands.
inline QMultiHash<QString, QRectF> wordBoxes(const QString& bbox) {
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  QMultiHash<QString, QRectF> out;
  for (auto it = word.globalMatch(bbox); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
  }
  return out;
}

// Every word that starts in a row (between two of the sorted rowTops) ends above the next
// row's top: no line of a row crosses its lower rule. Answers how many words were checked.
inline int expectRowsAboveTheirLowerRule(const QMultiHash<QString, QRectF>& words, const std::vector<double>& rowTops) {
  int checked = 0;
  for (auto it = words.begin(); it != words.end(); ++it)
    for (size_t i = 0; i + 1 < rowTops.size(); ++i)
      if (it.value().top() >= rowTops[i] - 1 && it.value().top() < rowTops[i + 1] - 1) {
        EXPECT_LE(it.value().bottom(), rowTops[i + 1]) << it.key().toStdString() << " in row " << i + 1;
        ++checked;
      }
  return checked;
}

// One page of pdftotext -bbox: its size in points and the right and bottom edges of each word.
struct BoxedPage {
  double width = 0, height = 0;
  QHash<QString, QPointF> words;
};

// A word right-aligned and whole on its page: in the page's right part and within it.
inline void expectRightAlignedWhole(const BoxedPage& p, const QString& w, const char* what) {
  ASSERT_TRUE(p.words.contains(w)) << what << " " << w.toStdString();
  EXPECT_GT(p.words[w].x(), 0.85 * p.width) << what << " " << w.toStdString();
  EXPECT_LE(p.words[w].x(), p.width) << what << " " << w.toStdString();
  EXPECT_LE(p.words[w].y(), p.height) << what << " " << w.toStdString();
}

// The pages of a PDF file with their words; none when there is no such file.
inline std::vector<BoxedPage> boxedPages(const QString& file) {
  QProcess run;
  run.start(pdfTool("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                   QStringLiteral("-")});
  run.waitForFinished(60000);
  const QString html = QString::fromUtf8(run.readAllStandardOutput());
  static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  std::vector<BoxedPage> out;
  for (auto it = page.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const qsizetype end = html.indexOf(QStringLiteral("</page>"), m.capturedEnd());
    BoxedPage p{m.captured(1).toDouble(), m.captured(2).toDouble(), {}};
    for (auto w = word.globalMatch(html.mid(m.capturedEnd(), end - m.capturedEnd())); w.hasNext();) {
      const QRegularExpressionMatch b = w.next();
      p.words.insert(b.captured(3), QPointF(b.captured(1).toDouble(), b.captured(2).toDouble()));
    }
    out.push_back(p);
  }
  return out;
}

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
