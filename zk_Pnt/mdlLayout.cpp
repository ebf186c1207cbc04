#include "zk_Pnt/mdlLayout.h"

#include "db/Recordset.h"
#include "print/Canvas.h"
#include "print/Units.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlCellText.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zk_Pnt {

namespace {

int32_t rnd(double x) { return int32_t(vb::roundHalfEven(x)); }

// Width of a text's widest line as the canvas prints it, summed from cached character widths:
// the layout reads every cell, and measuring each one whole would cost as much as printing it.
class TextWidths {
 public:
  explicit TextWidths(const print::Canvas& c) : c_(c) {}
  double of(const QString& text) {
    double widest = 0, line = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar ch = text.at(i);
      if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
        widest = std::max(widest, line);
        line = 0;
        continue;
      }
      char32_t code = ch.unicode();
      if (ch.isHighSurrogate() && i + 1 < text.size()) code = QChar::surrogateToUcs4(ch, text.at(++i));
      auto it = cache_.constFind(code);
      if (it == cache_.constEnd()) it = cache_.insert(code, c_.TextWidth(QString::fromUcs4(&code, 1)));
      line += *it;
    }
    return std::max(widest, line);
  }

 private:
  const print::Canvas& c_;
  QHash<char32_t, double> cache_;
};

// A word up to this many half-width characters (a date, a code, a name) is never broken on
// paper while the page has room for it.
constexpr double kWholeWordUnits = 16;

// The widest word of a text: its pieces between blanks and line ends, each no wider than
// `limit` (a longer one may break and counts nothing).
double widestWord(TextWidths& widths, const QString& text, double limit) {
  double widest = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !text.at(i).isSpace()) continue;
    if (i > start) {
      const double w = widths.of(text.mid(start, i - start));
      if (w <= limit) widest = std::max(widest, w);
    }
    start = i + 1;
  }
  return widest;
}

// The width in grid units that each printed column's heading and cells need at the printing
// fonts, from 1 to `most`; 0 for columns not printed. least: what the column keeps while the
// page has room for it, its heading and its widest whole word; wordsOnly: its widest whole word
// alone, which it keeps while the page holds those (a heading shrinks to its column as it prints).
struct ContentUnits {
  std::vector<int> need, least, wordsOnly;
};
ContentUnits contentUnits(int first, int maxCols, int32_t lastRow, double half, int most) {
  PntState& s = state();
  std::vector<int> need(size_t(maxCols) + 1, 0);
  print::Canvas* cv = s.drawTarget;
  const grid::Grid* g = s.Pgrid;
  if (!cv || !g || half <= 0) return {need, need, need};
  std::vector<double> twips(need.size(), 0), heading(need.size(), 0), bodyWords(need.size(), 0);
  int16_t a, b;
  const int headRow = s.intVar1 > 0 ? s.intVar1 : 0;
  if (s.intVar1 >= 0) {
    applyFontRecord(*cv, s.task.headFont, a, b);
    TextWidths head(*cv);
    for (int c = first; c <= maxCols; ++c) {
      if (s.layout.colWidths[size_t(c)] < 1) continue;
      QString text = printedHeading(g->GetText(c, headRow));
      // A two-level heading's first line may span several columns; the column holds the second.
      const HeadBreak br = firstBreak(text);
      if (br.at >= 0) text = text.mid(br.at + br.length);
      twips[size_t(c)] = head.of(text);
      heading[size_t(c)] = twips[size_t(c)];
    }
  }
  applyFontRecord(*cv, s.task.bodyFont, a, b);
  TextWidths body(*cv);
  const double wordLimit = kWholeWordUnits * half;
  std::vector<QString> widest(need.size());
  std::vector<double> widestSum(need.size(), 0);
  for (int r = headRow + 1; r <= lastRow; ++r)
    for (int c = first; c <= maxCols; ++c)
      if (s.layout.colWidths[size_t(c)] >= 1) {
        const QString text = g->GetText(c, r);
        const double w = body.of(text);
        if (w > twips[size_t(c)]) twips[size_t(c)] = w;
        if (w > widestSum[size_t(c)]) {
          widestSum[size_t(c)] = w;
          widest[size_t(c)] = text;
        }
        if (w > bodyWords[size_t(c)])
          bodyWords[size_t(c)] = std::max(bodyWords[size_t(c)], w <= wordLimit ? w : widestWord(body, text, wordLimit));
      }
  // The widest text measured whole as it prints: the sum of its characters may come out a hair
  // narrower, and a date would lose its last digit to the next line.
  for (int c = first; c <= maxCols; ++c)
    if (!widest[size_t(c)].isEmpty()) {
      const double whole = cv->TextWidth(widest[size_t(c)]);
      if (bodyWords[size_t(c)] >= widestSum[size_t(c)]) bodyWords[size_t(c)] = std::max(bodyWords[size_t(c)], whole);
      twips[size_t(c)] = std::max(twips[size_t(c)], whole);
    }
  // At least one unit: an empty column keeps its place in the table.
  std::vector<int> least(need.size(), 0), wordsOnly(need.size(), 0);
  for (int c = first; c <= maxCols; ++c)
    if (s.layout.colWidths[size_t(c)] >= 1) {
      need[size_t(c)] = std::clamp(int(std::ceil(twips[size_t(c)] / half)), 1, most);
      const double body = bodyWords[size_t(c)];
      least[size_t(c)] = std::clamp(int(std::ceil(std::max(heading[size_t(c)], body) / half)), 1, need[size_t(c)]);
      wordsOnly[size_t(c)] = std::clamp(int(std::ceil(body / half)), 1, need[size_t(c)]);
    }
  return {need, least, wordsOnly};
}

// The rows a page of this room holds at most: as many as stand the body text's own line spacing
// apart with the leading not below 0. Rows stand the heading font's height plus the leading
// apart (the leading being the room's share less lineHeight), so a page of more rows would lose
// its last ones past the sheet's edge and print each row's text over its neighbours'.
int rowsThatFit(double room, int lineHeight, int k) {
  const PntState& s = state();
  double need = lineHeight;
  if (print::Canvas* cv = s.drawTarget) {
    int16_t half, head, body;
    applyFontRecord(*cv, s.task.headFont, half, head);
    applyFontRecord(*cv, s.task.bodyFont, half, body);
    need = std::max(need, cv->LineSpacing() + lineHeight - head);
  }
  if (need <= 0) return INT16_MAX;
  return std::clamp(int(std::floor(room / need)) - 3 - k, 1, int(INT16_MAX));
}

}  // namespace

namespace {

// The tallest text of each page line of band (-1 both, the head's lines first), in print order.
std::vector<double> lineHeights(int band) {
  PntState& s = state();
  db::Recordset rs =
      band == -1
          ? s.conn->open(QStringLiteral("SELECT * FROM tPntSetDetail WHERE fPrintTask = ? ORDER BY fTabType, fRow"),
                         {s.myName})
          : s.conn->open(QStringLiteral("SELECT * FROM tPntSetDetail WHERE fPrintTask = ? AND fTabType = ? ORDER BY fRow"),
                         {s.myName, band});
  std::vector<double> lines;
  int64_t prevRow = 0, prevBand = 0;
  auto flag = [&](const char* name) { return int16_t(vb::roundHalfEven(vb::Val(rs[QLatin1String(name)].toString()))); };
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int64_t row = rs[QStringLiteral("fRow")].toLong(), b = rs[QStringLiteral("fTabType")].toLong();
    if (lines.empty() || row != prevRow || b != prevBand) {
      lines.push_back(0);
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
    lines.back() = std::max<double>(lines.back(), height);
  }
  return lines;
}

double sumOf(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return sum;
}

}  // namespace

double pageRowsHeight(int band) {
  if (band == -2) return 0;
  const std::vector<double> lines = lineHeights(band);
  return lines.empty() ? 0 : sumOf(lines) - lines.back();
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

bool hasPrintableRows() {
  const PntState& s = state();
  const grid::Grid* g = s.Pgrid;
  if (!g) return false;
  const int32_t last = lastDataRow();
  for (int32_t r = std::max<int32_t>(s.intVar1, 0) + 1; r <= last; ++r)
    for (int c = 1; c <= g->MaxCols(); ++c)
      if (!g->ColHidden(c) && rnd(g->ColWidth(c)) >= 1 && !g->GetText(c, r).trimmed().isEmpty()) return true;
  return false;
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
  for (int c = first; c <= maxCols; ++c) L.colWidths[size_t(c)] = int16_t(rnd(g->ColHidden(c) ? 0.0 : g->ColWidth(c)));
  printWidth = rnd((t.fwidth - t.fLeft - t.fRight) * print::kTwipsPerMm - 48);
  printHeight = rnd((t.fheight - t.ftop - t.fbottom) * print::kTwipsPerMm);
  if (t.fRows == 0) t.fRows = 6;
  // Every page line takes its room, the last foot line (the page number, mostly) too, and so do
  // the rows a page prints below its grid rows: the grand total when there is an amount in words,
  // the page sums and the second grid's total; so that a full page keeps them and its foot above
  // its bottom margin.
  const std::vector<double> head = lineHeights(0), foot = lineHeights(1);
  const double room = printHeight - (sumOf(head) + sumOf(foot)) * 1.5;
  bool sums = false;
  for (int16_t col : t.sumColumns)
    sums = sums || (col >= 0 && col <= maxCols && L.colWidths[size_t(col)] >= 1);
  const bool second = s.table2 != 0 && s.Pgrid2;
  const int k = s.cNumber.isEmpty() ? 0 : 1;
  const int extra = k + (sums ? 1 : 0) + (second ? 1 : 0);
  const auto leadingFor = [&](int rows) { return std::max(0.0, room / double(rows + 3 + extra) - lineHeight); };
  // The page as the engine draws it, from the top margin to the foot of its last line: the head
  // lines (one empty line when there are none), the column heads, the rows, the sum rows, the
  // grand total on the last page, the frame's foot and the foot lines, each rounded up once.
  int16_t half = 0, r = lineHeight;
  if (s.drawTarget) applyFontRecord(*s.drawTarget, t.headFont, half, r);
  const auto pageHeight = [&](int rows, double g, bool total) {
    double y = head.empty() ? std::max<double>(lineHeight, foot.empty() ? 0.0 : foot.back()) : sumOf(head) * 1.5;
    y += 2.5 * r + 1.5 * g + rows * (r + g + 0.5);
    if (sums) y += r + g + 24;
    if (second) y += r + g;
    y += total ? r + g : -g / 2;
    if (!foot.empty()) y += g / 2 + (sumOf(foot) - foot.back()) * 1.5 + foot.back() + 48;
    return y + double(head.size() + foot.size()) + 4;
  };
  lastRow = lastDataRow();
  // A full page, and the last page with its rows and the grand total.
  const auto fullFits = [&](int rows) { return pageHeight(rows, leadingFor(rows), false) <= printHeight; };
  const auto lastFits = [&](int rows) {
    const int32_t pages = (lastRow + rows - 1) / rows;
    const int32_t onLast = t.fEmpty != 0 ? rows : lastRow - (pages - 1) * rows;
    return pages == 0 || pageHeight(int(onLast), leadingFor(rows), t.fNoTotle == 0) <= printHeight;
  };
  rowsPage = int16_t(std::min<int>(t.fRows, rowsThatFit(room, lineHeight, extra)));
  while (rowsPage > 1 && !fullFits(rowsPage)) --rowsPage;
  // Rows shared out anew, a few less a page, mostly leave the last page room for its total.
  for (int fewer = rowsPage - 1; !lastFits(rowsPage) && fewer >= std::max(1, rowsPage / 2); --fewer)
    if (lastFits(fewer)) rowsPage = int16_t(fewer);
  L.rowLeading = leadingFor(rowsPage);

  const double n = colCount, h = halfWidth;
  // A column is never narrower than what it prints, so that a number or a name that fits on
  // screen is not broken on paper (screen units and printing fonts differ).
  const ContentUnits content =
      contentUnits(first, maxCols, lastRow, h, h > 0 ? std::max(1, int((printWidth - 48) / h)) : 1);
  const std::vector<int>& need = content.need;
  const std::vector<int>& least = content.least;
  for (int c = first; c <= maxCols; ++c) {
    const double w = g->ColHidden(c) ? 0.0 : g->ColWidth(c);
    int16_t& cw = L.colWidths[size_t(c)];
    if (cw >= 1 && need[size_t(c)] > cw) {
      totalWidth = rnd(totalWidth + need[size_t(c)]);
      cw = int16_t(need[size_t(c)]);
    } else {
      totalWidth = rnd(totalWidth + w);
    }
  }

  int sum = 0, slack = 0;
  for (int c = first; c <= maxCols; ++c) {
    sum += L.colWidths[size_t(c)];
    if (L.colWidths[size_t(c)] >= 1) slack += L.colWidths[size_t(c)] - need[size_t(c)];
  }
  // With no printed width there is nothing to share out.
  if (sum > 0 && h > 0) {
    const bool grow = n * 48 + h * totalWidth < printWidth;
    const int d = rnd(grow ? (printWidth - h * totalWidth - n * 48) / h : (n * 48 + h * totalWidth - printWidth) / h);
    if (grow || slack >= d) {
      // Growing goes by width; shrinking takes the room the columns' contents leave first.
      for (int c = first; c <= maxCols; ++c) {
        int16_t& cw = L.colWidths[size_t(c)];
        const int a = grow ? rnd(double(cw) / sum * d)
                           : (cw >= 1 && slack > 0 ? rnd(double(cw - need[size_t(c)]) / slack * d) : 0);
        cw = int16_t(cw + (grow ? a : -a));
        totalWidth += grow ? a : -a;
      }
    } else {
      // Contents wider than the page: the widest columns are cut to one width and wrap, the
      // narrow ones keep theirs, and no column is cut below its heading and its widest word while
      // the page holds those, nor below its widest word while the page holds the words (a date or
      // a code stays whole, a heading shrinks to its column); a page that does not cuts every
      // column alike.
      const int room = sum - d;
      int cap = 0, floor = 0, wordsFloor = 0;
      for (int c = first; c <= maxCols; ++c) cap = std::max(cap, need[size_t(c)]);
      for (int c = first; c <= maxCols; ++c)
        if (L.colWidths[size_t(c)] >= 1) {
          floor += least[size_t(c)];
          wordsFloor += content.wordsOnly[size_t(c)];
        }
      const std::vector<int>* kept = floor <= room ? &least : wordsFloor <= room ? &content.wordsOnly : nullptr;
      auto widthAt = [&](int c, int x) {
        const int cut = std::max(1, std::min(need[size_t(c)], x));
        return kept ? std::max((*kept)[size_t(c)], cut) : cut;
      };
      auto fitted = [&](int x) {
        int total = 0;
        for (int c = first; c <= maxCols; ++c)
          if (L.colWidths[size_t(c)] >= 1) total += widthAt(c, x);
        return total;
      };
      int lo = 1;
      while (lo < cap) {   // the widest cap whose columns fit the room
        const int mid = (lo + cap + 1) / 2;
        if (fitted(mid) <= room) lo = mid;
        else cap = mid - 1;
      }
      totalWidth -= sum;
      for (int c = first; c <= maxCols; ++c) {
        int16_t& cw = L.colWidths[size_t(c)];
        if (cw >= 1) cw = int16_t(widthAt(c, lo));
        totalWidth += cw;
      }
    }
  }
  L.colLeft.assign(size_t(maxCols) + 3, 0);
  L.colLeft[0] = rnd(t.fLeft * print::kTwipsPerMm + 24);
  for (int i = 0; i <= maxCols; ++i) {
    const int w = L.colWidths[size_t(i)];
    L.colLeft[size_t(i) + 1] = w < 1 ? L.colLeft[size_t(i)] : rnd(h * w + L.colLeft[size_t(i)] + 48);
  }

  // A row whose wrapped text needs more lines than a row holds takes as many rows' room as its
  // lines need, and pages end where their rows' room is used up.
  const int32_t top = std::max<int32_t>(s.intVar1, 0);
  L.rowUnits.assign(size_t(std::max<int32_t>(lastRow, 0)) + 1, 1);
  const double pitch = r + L.rowLeading;
  bool tall = false;
  if (s.drawTarget && g && rowsPage > 1 && pitch > 0) {
    print::Canvas& cv = *s.drawTarget;
    int16_t bw, hb;
    applyFontRecord(cv, t.bodyFont, bw, hb);
    const double line = cv.TextHeight(QStringLiteral("繁")), spacing = std::max(line, cv.LineSpacing());
    TextWidths widths(cv);
    int align = 0;
    for (int32_t n = top + 1; n <= lastRow; ++n) {
      int lines = 1;
      for (int c = 0; c <= maxCols; ++c) {
        if (L.colWidths[size_t(c)] < 1) continue;
        const grid::CellType type = g->GetCellType(c, n);
        const int a = g->TypeHAlign(c, n);
        if (type == grid::CellType::Edit || type == grid::CellType::StaticText)
          align = a == grid::AlignRight || a == grid::AlignCenter ? 1 : -1;
        else if (grid::isNumeric(type))
          align = 0;
        if (align != -1) continue;
        const QString text = g->GetText(c, n);
        const int left = L.colLeft[size_t(c)], right = L.colLeft[size_t(c) + 1];
        // Most texts plainly fit their column; only the others are broken as they print.
        if (text.contains(u'\n') || text.contains(u'\r') || widths.of(text) > 0.9 * (right - left - 48))
          lines = std::max(lines, wrappedLineCount(cv, text, left, right));
      }
      if (lines > 1) {
        // Its text starts 72 twips below the row's top rule and its last line ends above its lower one.
        const double need = (lines - 1) * line + spacing + 72;
        const int units = std::clamp(int(std::ceil(need / pitch - 1e-9)), 1, int(rowsPage));
        L.rowUnits[size_t(n)] = int16_t(units);
        tall = tall || units > 1;
      }
    }
  }
  L.pageEnds.assign(1, top);
  if (rowsPage <= 0) {
    L.pageCount = 0;
    return;
  }
  if (!tall) {
    L.pageCount = int16_t((lastRow + rowsPage - 1) / rowsPage);
    for (int p = 1; p <= L.pageCount; ++p) L.pageEnds.push_back(top + int32_t(rowsPage) * p);
    return;
  }
  int used = 0;
  for (int32_t n = top + 1; n <= lastRow; ++n) {
    const int u = L.rowUnits[size_t(n)];
    if (used > 0 && used + u > rowsPage) {
      L.pageEnds.push_back(n - 1);
      used = 0;
    }
    used += u;
  }
  L.pageEnds.push_back(lastRow);
  // The last page keeps room for its sums and the grand total: rows it cannot hold go to a page of their own.
  int lastRoom = rowsPage;
  while (t.fEmpty == 0 && lastRoom > 1 && pageHeight(lastRoom, L.rowLeading, t.fNoTotle == 0) > printHeight) --lastRoom;
  const auto unitsOf = [&](int32_t from, int32_t to) {
    int sum = 0;
    for (int32_t n = from; n <= to; ++n) sum += L.rowUnits[size_t(n)];
    return sum;
  };
  const int32_t start = L.pageEnds[L.pageEnds.size() - 2] + 1;
  if (t.fEmpty == 0 && lastRow > start && unitsOf(start, lastRow) > lastRoom) {
    L.pageEnds.back() = lastRow - 1;
    L.pageEnds.push_back(lastRow);
  }
  // Empty rows asked for fill the last page's room.
  if (t.fEmpty != 0) L.pageEnds.back() += rowsPage - unitsOf(L.pageEnds[L.pageEnds.size() - 2] + 1, lastRow);
  L.pageCount = int16_t(std::min<size_t>(L.pageEnds.size() - 1, INT16_MAX));
}

}  // namespace zk_Pnt
