#pragma once
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace print {

inline constexpr int kPaperUser = 256;          // custom size, set through Width and Height
inline constexpr int kPaperA4 = 9;
inline constexpr int kUnprintableTwips = 240;   // a typical laser printer's border, 1/6 inch each side

// One paper of the Windows paper-code numbering (1 to 41, and 256 for a custom size).
struct PaperInfo {
  int code;
  QString name;
  QSize sheet;   // portrait, twips
};

const std::vector<PaperInfo>& paperTable();
// nullptr for a code that is not in the table.
const PaperInfo* findPaper(int code);

// Sheet minus the unprintable border, in sheet twips.
QRect defaultPrintableArea(const QSize& sheet);

// A sheet as a canvas takes it: a paper code and orientation, the sheet as oriented.
struct SheetChoice {
  int paperSize = kPaperA4;
  int orientation = 1;   // vbPRORPortrait or vbPRORLandscape
  QSize sheet;
};
// The sheet that holds a page of that size (twips, width x height) whole: the paper as oriented
// when `holds` takes its printable area (defaultPrintableArea, twips), else the paper turned when
// it takes that, else a custom sheet whose printable area is the page, turned to landscape when
// the page is wider than tall. `holds` is the caller's own test of a page against a printable
// area, so that a sheet chosen here passes it.
SheetChoice sheetHolding(const QSize& page, int paperSize, int orientation,
                         const std::function<bool(const QSize& printable)>& holds);

// The page size Qt uses for a sheet of that size (matched to a named size where one is close).
QPageSize pageSizeForSheet(const QSize& sheetTwips);
// The paper code of a Qt page size; kPaperUser when no code has that size.
int paperCodeFor(const QPageSize& size);

}  // namespace print
