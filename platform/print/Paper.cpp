/*
 * Holds the paper codes with their sheet sizes in twips and converts between codes, sheets and Qt
 * page sizes. The table is built once and its order matters, because the search by size takes the
 * first paper that fits. Choosing a sheet for a page combines the table, the unprintable border
 * and a test supplied by the caller, and falls back to a custom sheet when no orientation of the
 * paper passes.
 */
#include "print/Paper.h"

#include <cmath>

#include "print/Units.h"

namespace print {

namespace {

// Rounded to whole twips, since sheets are integer sizes: 8.5 x 11 inches becomes 12240 x 15840.
QSize inches(double w, double h) {
  return QSize(int(std::lround(w * kTwipsPerInch)), int(std::lround(h * kTwipsPerInch)));
}
QSize mm(double w, double h) {
  return QSize(int(std::lround(w * kTwipsPerMm)), int(std::lround(h * kTwipsPerMm)));
}

}  // namespace

const std::vector<PaperInfo>& paperTable() {
  static const std::vector<PaperInfo> table = {
      {1, QStringLiteral("Letter 8 1/2 x 11 in"), inches(8.5, 11)},
      {2, QStringLiteral("Letter Small 8 1/2 x 11 in"), inches(8.5, 11)},
      {3, QStringLiteral("Tabloid 11 x 17 in"), inches(11, 17)},
      {4, QStringLiteral("Ledger 17 x 11 in"), inches(17, 11)},
      {5, QStringLiteral("Legal 8 1/2 x 14 in"), inches(8.5, 14)},
      {6, QStringLiteral("Statement 5 1/2 x 8 1/2 in"), inches(5.5, 8.5)},
      {7, QStringLiteral("Executive 7 1/4 x 10 1/2 in"), inches(7.25, 10.5)},
      {8, QStringLiteral("A3 297 x 420 mm"), mm(297, 420)},
      {9, QStringLiteral("A4 210 x 297 mm"), mm(210, 297)},
      {10, QStringLiteral("A4 Small 210 x 297 mm"), mm(210, 297)},
      {11, QStringLiteral("A5 148 x 210 mm"), mm(148, 210)},
      {12, QStringLiteral("B4 (JIS) 257 x 364 mm"), mm(257, 364)},
      {13, QStringLiteral("B5 (JIS) 182 x 257 mm"), mm(182, 257)},
      {14, QStringLiteral("Folio 8 1/2 x 13 in"), inches(8.5, 13)},
      {15, QStringLiteral("Quarto 215 x 275 mm"), mm(215, 275)},
      {16, QStringLiteral("10 x 14 in"), inches(10, 14)},
      {17, QStringLiteral("11 x 17 in"), inches(11, 17)},
      {18, QStringLiteral("Note 8 1/2 x 11 in"), inches(8.5, 11)},
      {19, QStringLiteral("Envelope #9 3 7/8 x 8 7/8 in"), inches(3.875, 8.875)},
      {20, QStringLiteral("Envelope #10 4 1/8 x 9 1/2 in"), inches(4.125, 9.5)},
      {21, QStringLiteral("Envelope #11 4 1/2 x 10 3/8 in"), inches(4.5, 10.375)},
      {22, QStringLiteral("Envelope #12 4 3/4 x 11 in"), inches(4.75, 11)},
      {23, QStringLiteral("Envelope #14 5 x 11 1/2 in"), inches(5, 11.5)},
      {24, QStringLiteral("C size sheet 17 x 22 in"), inches(17, 22)},
      {25, QStringLiteral("D size sheet 22 x 34 in"), inches(22, 34)},
      {26, QStringLiteral("E size sheet 34 x 44 in"), inches(34, 44)},
      {27, QStringLiteral("Envelope DL 110 x 220 mm"), mm(110, 220)},
      {28, QStringLiteral("Envelope C5 162 x 229 mm"), mm(162, 229)},
      {29, QStringLiteral("Envelope C3 324 x 458 mm"), mm(324, 458)},
      {30, QStringLiteral("Envelope C4 229 x 324 mm"), mm(229, 324)},
      {31, QStringLiteral("Envelope C6 114 x 162 mm"), mm(114, 162)},
      {32, QStringLiteral("Envelope C65 114 x 229 mm"), mm(114, 229)},
      {33, QStringLiteral("Envelope B4 250 x 353 mm"), mm(250, 353)},
      {34, QStringLiteral("Envelope B5 176 x 250 mm"), mm(176, 250)},
      {35, QStringLiteral("Envelope B6 176 x 125 mm"), mm(176, 125)},
      {36, QStringLiteral("Envelope Italy 110 x 230 mm"), mm(110, 230)},
      {37, QStringLiteral("Envelope Monarch 3 7/8 x 7 1/2 in"), inches(3.875, 7.5)},
      {38, QStringLiteral("6 3/4 Envelope 3 5/8 x 6 1/2 in"), inches(3.625, 6.5)},
      {39, QStringLiteral("US Std Fanfold 14 7/8 x 11 in"), inches(14.875, 11)},
      {40, QStringLiteral("German Std Fanfold 8 1/2 x 12 in"), inches(8.5, 12)},
      {41, QStringLiteral("German Legal Fanfold 8 1/2 x 13 in"), inches(8.5, 13)},
      // Custom: the sheet is whatever Width and Height say; A4 until they are set.
      {kPaperUser, QStringLiteral("User-defined size"), mm(210, 297)},
  };
  return table;
}

// The pointer leads into the static table, which is never changed after it is built, so it stays
// valid and the caller must not delete it.
const PaperInfo* findPaper(int code) {
  for (const PaperInfo& p : paperTable())
    if (p.code == code) return &p;
  return nullptr;
}

QRect defaultPrintableArea(const QSize& sheet) {
  const int m = kUnprintableTwips;
  // Letter, 12240 x 15840, leaves 11760 x 15360 at (240, 240). A side shorter than both borders
  // together gives 0 rather than a negative length.
  return QRect(m, m, std::max(0, sheet.width() - 2 * m), std::max(0, sheet.height() - 2 * m));
}

SheetChoice sheetHolding(const QSize& page, int paperSize, int orientation,
                         const std::function<bool(const QSize& printable)>& holds) {
  const PaperInfo* paper = findPaper(paperSize);
  // A4 is in the table, so paper is not null from here on. The choice then reports A4's code, not
  // the unknown one passed in.
  if (!paper) paper = findPaper(kPaperA4);
  // Any orientation other than landscape counts as portrait, which leaves exactly two distinct
  // values to try.
  const int as = orientation == vbPRORLandscape ? vbPRORLandscape : vbPRORPortrait;
  const int turned = as == vbPRORLandscape ? vbPRORPortrait : vbPRORLandscape;
  // The orientation asked for comes first, so the paper is turned only when the page does not fit
  // as requested.
  for (const int o : {as, turned}) {
    const QSize sheet = o == vbPRORLandscape ? paper->sheet.transposed() : paper->sheet;
    if (holds(defaultPrintableArea(sheet).size())) return SheetChoice{paper->code, o, sheet};
  }
  // A sheet of its own: the page plus the border a printer cannot print on, so that the printable
  // area, which the page is measured against, holds it.
  const QSize own = page + QSize(2 * kUnprintableTwips, 2 * kUnprintableTwips);
  // The sheet is already as oriented and is not transposed: a page of 20000 x 10000 gives a
  // landscape sheet of 20480 x 10480, whose printable area is the page again. A square page stays
  // portrait. The caller's test is not run on this sheet.
  return SheetChoice{kPaperUser, page.width() > page.height() ? vbPRORLandscape : vbPRORPortrait, own};
}

// Expects the sheet in portrait, as fullPageLayout passes it: FuzzyMatch allows for small
// differences in size but does not try the sheet turned. Those differences arise because whole
// twips rarely equal Qt's own point sizes.
QPageSize pageSizeForSheet(const QSize& sheetTwips) {
  const QSizeF points(sheetTwips.width() / kTwipsPerPoint, sheetTwips.height() / kTwipsPerPoint);
  return QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
}

int paperCodeFor(const QPageSize& size) {
  const QSizeF pt = size.size(QPageSize::Point);
  for (const PaperInfo& p : paperTable()) {
    // The custom entry carries A4's measurements only as a starting value, so it does not describe
    // a paper to match.
    if (p.code == kPaperUser) continue;
    const double w = p.sheet.width() / kTwipsPerPoint, h = p.sheet.height() / kTwipsPerPoint;
    // Within 1.5 points either way round: A4 is 595.3 x 841.9 points in Qt, 595.35 x 842 here.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.5; };
    // The first match wins where papers share a size: 612 x 792 points gives 1 (Letter), not 2 or
    // 18, and 1224 x 792 gives 3 (Tabloid) turned, before 4 (Ledger) is reached. The code returned
    // therefore does not tell the orientation.
    if ((near(w, pt.width()) && near(h, pt.height())) || (near(w, pt.height()) && near(h, pt.width())))
      return p.code;
  }
  return kPaperUser;
}

}  // namespace print
