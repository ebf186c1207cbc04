#include "zk_Pnt/mdlLayout.h"

#include "db/Recordset.h"
#include "print/Canvas.h"
#include "print/Units.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlCellText.h"

namespace zk_Pnt {

namespace {

int32_t rnd(double x) { return int32_t(vb::roundHalfEven(x)); }

}  // namespace

double pageRowsHeight(int band) {
  if (band == -2) return 0;
  PntState& s = state();
  db::Recordset rs =
      band == -1
          ? s.conn->open(QStringLiteral("SELECT * FROM tPntSetDetail WHERE fPrintTask = ? ORDER BY fTabType, fRow"),
                         {s.myName})
          : s.conn->open(QStringLiteral("SELECT * FROM tPntSetDetail WHERE fPrintTask = ? AND fTabType = ? ORDER BY fRow"),
                         {s.myName, band});
  double sum = 0, tallest = 0;
  int64_t prevRow = 0, prevBand = 0;
  auto flag = [&](const char* name) { return int16_t(vb::roundHalfEven(vb::Val(rs[QLatin1String(name)].toString()))); };
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int64_t row = rs[QStringLiteral("fRow")].toLong(), b = rs[QStringLiteral("fTabType")].toLong();
    if (row != prevRow || b != prevBand) {
      sum += tallest;
      tallest = 0;
      prevRow = row;
      prevBand = b;
    }
    s.rowFont.name = rs[QStringLiteral("fFontName")].toString();
    s.rowFont.size = flag("fFontSize");
    s.rowFont.bold = flag("fFontBold");
    s.rowFont.italic = flag("fFontItalic");
    s.rowFont.strikethru = flag("fFontStrikethru");
    s.rowFont.underline = flag("fFontUnderline");
    if (!s.drawTarget) continue;
    int16_t half, height;
    applyFontRecord(*s.drawTarget, s.rowFont, half, height);
    tallest = std::max<double>(tallest, height);
  }
  return sum;
}

int32_t lastDataRow() {
  const PntState& s = state();
  const grid::Grid* g = s.Pgrid;
  if (!g) return 0;
  const int maxRows = g->MaxRows(), maxCols = g->MaxCols();
  if (s.intVar2 == 0) return maxRows;
  auto hasData = [&](int row) {
    if (s.intVar2 > 0) return !g->GetText(s.intVar2, row).isEmpty();
    for (int c = 1; c <= maxCols; ++c)
      if (!g->GetText(c, row).isEmpty()) return true;
    return false;
  };
  int32_t last = 0, pending = 0;
  for (int i = 1; i <= maxRows; ++i) {
    if (hasData(i)) {
      last = i;
    } else if (pending == 0) {
      pending = i;
    } else if (i == pending + 1) {
      return i - 2;
    } else {
      pending = 0;
    }
  }
  return last;
}

void computeGridLayout(int32_t& totalWidth, int16_t& rowsPage, int32_t& lastRow, int32_t& printWidth,
                       int32_t& printHeight, int16_t colCount, int16_t lineHeight, int16_t halfWidth) {
  PntState& s = state();
  TaskSettings& t = s.task;
  LayoutState& L = s.layout;
  const grid::Grid* g = s.Pgrid;
  const int maxCols = g ? g->MaxCols() : 0;
  if (int(L.colWidths.size()) < maxCols + 2) L.colWidths.resize(size_t(maxCols) + 2, 0);
  const int first = t.fNoFixedCol != 0 ? 1 : 0;
  for (int c = first; c <= maxCols; ++c) {
    const double w = g->ColHidden(c) ? 0.0 : g->ColWidth(c);
    totalWidth = rnd(totalWidth + w);
    L.colWidths[size_t(c)] = int16_t(rnd(w));
  }
  printWidth = rnd((t.fwidth - t.fLeft - t.fRight) * print::kTwipsPerMm - 48);
  printHeight = rnd((t.fheight - t.ftop - t.fbottom) * print::kTwipsPerMm);
  if (t.fRows == 0) t.fRows = 6;
  rowsPage = t.fRows;
  const double band = pageRowsHeight(-1);
  const int k = s.cNumber.isEmpty() ? 0 : 1;
  L.rowLeading = std::max(0.0, (printHeight - band * 1.5) / double(rowsPage + 3 + k) - lineHeight);

  int sum = 0;
  for (int c = first; c <= maxCols; ++c) sum += L.colWidths[size_t(c)];
  const double n = colCount, h = halfWidth;
  // With no printed width there is nothing to share out.
  if (sum > 0 && h > 0) {
    const bool grow = n * 48 + h * totalWidth < printWidth;
    const int d = rnd(grow ? (printWidth - h * totalWidth - n * 48) / h : (n * 48 + h * totalWidth - printWidth) / h);
    for (int c = first; c <= maxCols; ++c) {
      const int a = rnd(double(L.colWidths[size_t(c)]) / sum * d);
      L.colWidths[size_t(c)] = int16_t(L.colWidths[size_t(c)] + (grow ? a : -a));
      totalWidth += grow ? a : -a;
    }
  }
  L.colLeft.assign(size_t(maxCols) + 3, 0);
  L.colLeft[0] = rnd(t.fLeft * print::kTwipsPerMm + 24);
  for (int i = 0; i <= maxCols; ++i) {
    const int w = L.colWidths[size_t(i)];
    L.colLeft[size_t(i) + 1] = w < 1 ? L.colLeft[size_t(i)] : rnd(h * w + L.colLeft[size_t(i)] + 48);
  }
  lastRow = lastDataRow();
  L.pageCount = int16_t(rowsPage > 0 ? (lastRow + rowsPage - 1) / rowsPage : 0);
}

}  // namespace zk_Pnt
