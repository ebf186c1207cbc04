#include "zk_Pnt/mdlGridPrint.h"

#include "db/Dialect.h"
#include "db/Recordset.h"
#include "print/Canvas.h"
#include "print/Color.h"
#include "print/Paper.h"
#include "print/PdfBackend.h"
#include "print/PreviewBackend.h"
#include "print/PrinterBackend.h"
#include "print/PrinterService.h"
#include "print/Units.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/QtPrompter.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlCellText.h"
#include "zk_Pnt/mdlLayout.h"
#include "zk_Pnt/mdlPageFunc.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlPrinterSetup.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace zk_Pnt {

namespace {

constexpr double kMm = print::kTwipsPerMm;

double rnd(double x) { return vb::roundHalfEven(x); }

// A heading caption of several lines (a day under its month, then its weekday) stacks its
// lines in a font small enough for the room down to the rule; printed as one text, every
// line after the first would start at the page's left edge.
void printHeadLines(print::Canvas& cv, const QString& text, int left, int right, double y, double room, int h,
                    double gap) {
  static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
  const QStringList lines = text.split(ends);
  if (lines.size() < 2 || h <= 0) {
    printCellText(cv, text, left, right, int32_t(rnd(y)), h, 1, 2, gap);
    return;
  }
  const double kept = cv.FontSize();
  const double step = std::max(0.0, room) / double(lines.size());
  cv.setFontSize(kept * std::min(1.0, step / h));
  for (qsizetype i = 0; i < lines.size(); ++i)
    printCellText(cv, lines[i], left, right, int32_t(rnd(y + double(i) * step)), h, 1, 2, gap);
  cv.setFontSize(kept);
}

struct PageLine {
  int row = 0;
  int alignment = 0;
  QString content;
  FontSpec font;
};

std::vector<PageLine> readBand(int band) {
  const PntState& s = state();
  std::vector<PageLine> out;
  db::Recordset rs = s.conn->open(
      QStringLiteral("SELECT * FROM tPntSetDetail WHERE fPrintTask = ? AND fTabType = ? ORDER BY fRow"), {s.myName, band});
  auto n16 = [&](const char* f) { return int16_t(vb::roundHalfEven(vb::Val(rs[QLatin1String(f)].toString()))); };
  for (; !rs.EOF_(); rs.MoveNext()) {
    PageLine l;
    l.row = int(rs[QStringLiteral("fRow")].toLong());
    l.alignment = int(rs[QStringLiteral("fAlignment")].toLong());
    l.content = rs[QStringLiteral("fContent")].toString();
    l.font.name = rs[QStringLiteral("fFontName")].toString();
    l.font.size = n16("fFontSize");
    l.font.bold = n16("fFontBold");
    l.font.italic = n16("fFontItalic");
    l.font.strikethru = n16("fFontStrikethru");
    l.font.underline = n16("fFontUnderline");
    out.push_back(l);
  }
  return out;
}

// Pictures of the page head, loaded once a job; a file that cannot be loaded is reported once.
struct PictureCache {
  QHash<QString, QImage> loaded;
  QSet<QString> failed;

  const QImage* get(const QString& file) {
    if (failed.contains(file)) return nullptr;
    auto it = loaded.find(file);
    if (it != loaded.end()) return &*it;
    QImage img(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (img.isNull()) {
      failed.insert(file);
      ui::MsgBox(QStringLiteral("图片文件错误！"), ui::vbExclamation, printerSetTitle());
      return nullptr;
    }
    return &*loaded.insert(file, img);
  }
};

void printBand(print::Canvas& cv, const std::vector<PageLine>& lines, bool head, double& y, double xOffset,
               PictureCache& pictures) {
  PntState& s = state();
  const LayoutState& L = s.layout;
  const int maxCols = s.Pgrid->MaxCols();
  const double left = L.colLeft[0] + xOffset, right = L.colLeft[size_t(maxCols) + 1] + xOffset;
  int rowNo = 1;
  double tallest = 0;
  for (const PageLine& l : lines) {
    if (l.row != rowNo) {
      y += rnd(s.lastTextHeight + tallest / 2);
      tallest = 0;
      rowNo = l.row;
    }
    if (head && l.content.startsWith(QStringLiteral("{{"))) {
      const QString file = l.content.mid(2, l.content.size() - 4);
      if (const QImage* img = pictures.get(file)) {
        const QSizeF size = print::imageSizeTwips(*img) * s.zoom;
        cv.PaintPicture(*img, left, y, size.width(), size.height());
      }
      continue;
    }
    s.rowFont = l.font;
    int16_t half, h;
    applyFontRecord(cv, s.rowFont, half, h);
    s.lastTextHeight = h;
    tallest = std::max<double>(tallest, h);
    const QString text = expandPageText(l.content);
    if (head)
      printCellText(cv, text, int(left), int(right), int32_t(rnd(y + L.rowLeading / 2)), h, l.alignment, 0, L.rowLeading);
    else
      printCellText(cv, text, int(left), int(right), int32_t(y), h, l.alignment == 0 ? -1 : l.alignment, 0,
                    L.rowLeading);
  }
  if (head) y += rnd(s.lastTextHeight + tallest / 2);
}

int alignmentOf(const grid::Grid& g, int col, int row, bool numeric) {
  int a = g.TypeHAlign(col, row);
  if (a == grid::AlignDefault) a = numeric ? grid::AlignRight : grid::AlignLeft;
  if (a == grid::AlignRight) return 2;
  if (a == grid::AlignCenter) return 1;
  return numeric ? 0 : -1;
}

bool isRed(const grid::Grid& g, int col, int row) { return g.ForeColor(col, row) == QColor(255, 0, 0); }

int decimalsOfText(const QString& text) {
  const int dot = int(text.indexOf(QLatin1Char('.')));
  return dot < 0 ? 0 : int(text.size()) - dot - 1;
}

QString zeroPattern(int decimals) {
  return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

bool numericText(const QString& t) {
  double d;
  return vb::parseNumber(t, d);
}

// True when text is a plain decimal ("-12.50") of at most 15 significant digits and `decimals`
// places or fewer: Format, which works at 15 digits, then gives it back unchanged.
bool keepsItsValue(const QString& text, int decimals) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
  int significant = 0, places = 0;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'.' && !point) {
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      digits = true;
      if (significant > 0 || c != u'0') ++significant;
      if (point) ++places;
    } else {
      return false;
    }
  }
  return digits && significant <= 15 && places <= decimals;
}

// A sum's addend: the text rounded to d places as Format shows it, negative when red.
double addend(const grid::Grid& g, int col, int row, const QString& text, int decimals) {
  double parsed;
  if (!vb::parseNumber(text, parsed)) return 0;
  const int d = decimals < 0 ? decimalsOfText(text) : decimals;
  // Parsed once where formatting cannot change the number; -0 reads back as 0.
  const double v = keepsItsValue(text, d) ? parsed + 0.0
                                          : vb::Val(vb::Format(vb::Variant(vb::Val(text)), zeroPattern(d)));
  return isRed(g, col, row) ? -v : v;
}

// The rows from..to that a sum counts: a totals row of the grid is already the sum of the rows
// above it.
std::vector<int> rowsToSum(const grid::Grid& g, int from, int to) {
  const QString totals[] = {getResText(712), getResText(711), getResText(713)};
  std::vector<int> rows;
  rows.reserve(size_t(std::max(0, to - from + 1)));
  for (int n = from; n <= to; ++n) {
    bool totalsRow = false;
    for (int c = 0; c <= g.MaxCols() && !totalsRow; ++c) {
      const QString ct = g.GetText(c, n).trimmed();
      totalsRow = ct == totals[0] || ct == totals[1] || ct == totals[2];
    }
    if (!totalsRow) rows.push_back(n);
  }
  return rows;
}

// The most decimals a number of a text column is written with in the list's rows (heading rows
// excepted), up to lastRow; 0 when it has none.
int scanListDecimals(const grid::Grid& g, int col, int32_t lastRow) {
  int most = 0;
  for (int n = std::max<int>(state().intVar1, 0) + 1; n <= lastRow; ++n) {
    const QString cellText = g.GetText(col, n);
    if (numericText(cellText)) most = std::max(most, decimalsOfText(cellText.trimmed()));
  }
  return most;
}

// The list's decimals of each text column, read once a job: every page's sums show them, and
// reading the whole list again for each page made a long list's print cost rows × pages.
struct ListDecimalsCache {
  const grid::Grid* grid = nullptr;
  int32_t lastRow = -1;
  QHash<int, int> byColumn;
};
ListDecimalsCache* jobDecimals = nullptr;

int listDecimals(const grid::Grid& g, int col, int32_t lastRow) {
  ListDecimalsCache* cache = jobDecimals;
  if (!cache || cache->grid != &g || cache->lastRow != lastRow) return scanListDecimals(g, col, lastRow);
  auto it = cache->byColumn.constFind(col);
  if (it == cache->byColumn.constEnd()) it = cache->byColumn.insert(col, scanListDecimals(g, col, lastRow));
  return *it;
}

// Holds the cache for the pages of one job; the grid may change between jobs.
class JobDecimals {
 public:
  JobDecimals() : kept_(jobDecimals) { jobDecimals = &cache_; }
  ~JobDecimals() { jobDecimals = kept_; }
  JobDecimals(const JobDecimals&) = delete;
  JobDecimals& operator=(const JobDecimals&) = delete;
  // The rows the job's pages read up to, set once its layout is known.
  void start(const grid::Grid& g, int32_t lastRow) {
    cache_.grid = &g;
    cache_.lastRow = lastRow;
    cache_.byColumn.clear();
  }

 private:
  ListDecimalsCache cache_;
  ListDecimalsCache* kept_;
};

}  // namespace

double cellNumericValue(int col, int row, int decimals) {
  const grid::Grid& g = *state().Pgrid;
  return addend(g, col, row, g.GetText(col, row), decimals);
}

void printGridBody(print::Canvas& cv, int32_t& yRef, int32_t xOffset, int16_t r, int page, int32_t lastRow,
                   int32_t firstOffset, int32_t endRow) {
  PntState& s = state();
  const TaskSettings& t = s.task;
  const LayoutState& Ls = s.layout;
  grid::Grid& g = *s.Pgrid;
  const int maxCols = g.MaxCols();
  const double gap = Ls.rowLeading;
  auto E = [&](int c) { return double(Ls.colLeft[size_t(c)] + xOffset); };
  auto printed = [&](int c) { return Ls.colWidths[size_t(c)] > 0; };
  const double L = E(0), R = E(maxCols + 1);
  const double zoom = s.zoom;
  double y = yRef;
  const double y0 = y;
  const int thick = std::max(1, int(std::floor(zoom * 3)));
  const int rule = zoom >= 1 ? 2 : 1;
  // Half the frame's thick line lies inside the last column: right-aligned text there keeps
  // its margin from the line's inner edge, not from its middle.
  const double frameInset = thick * print::kTwipsPerPixel / 2;
  auto insetAt = [&](int c) { return E(c + 1) >= R ? frameInset : 0.0; };

  cv.setDrawWidth(thick);
  cv.Line(L, y0, R, y0);
  cv.setDrawWidth(1);
  y += rnd(gap / 2);
  cv.setForeColor(print::vbWindowText);
  const int headRow = s.intVar1 > 0 ? s.intVar1 : 0;
  int16_t hw, h;
  applyFontRecord(cv, t.headFont, hw, h);

  if (s.intVar1 >= 0) {
    const double B = y + 2.5 * r + gap / 2;
    cv.Line(L, y0, L, B);
    for (int c = 0; c <= maxCols; ++c) {
      if (!printed(c)) continue;
      const QString text = printedHeading(g.GetText(c, headRow));
      const HeadBreak br = firstBreak(text);
      if (br.at < 0) {
        printCellText(cv, text, int(E(c)), int(E(c + 1)), int32_t(rnd(y + 0.75 * r)), h, 1, 2, gap);
        cv.Line(E(c + 1), y0, E(c + 1), B);
        continue;
      }
      const QString group = text.left(br.at);
      int last = c;
      while (last + 1 <= maxCols) {
        const QString next = printedHeading(g.GetText(last + 1, headRow));
        const HeadBreak nbr = firstBreak(next);
        if (nbr.at < 0 || next.left(nbr.at) != group) break;
        ++last;
      }
      auto below = [](const QString& s, const HeadBreak& b) { return s.mid(b.at + b.length); };
      if (last == c) {
        printCellText(cv, group, int(E(c)), int(E(c + 1)), int32_t(rnd(y + r / 8.0)), h, 1, 2, gap);
        const double by = rnd(y + r + 3.0 * r / 8);
        printHeadLines(cv, below(text, br), int(E(c)), int(E(c + 1)), by, B - by, h, gap);
        cv.Line(E(c + 1), y0, E(c + 1), B);
        continue;
      }
      printCellText(cv, group, int(E(c)), int(E(last + 1)), int32_t(rnd(y - r / 2.0)), h, 1, 2, gap / 2);
      const double ys = rnd(y + r + r / 4.0);
      cv.Line(E(c), ys, E(last + 1), ys);
      for (int k = c; k <= last; ++k) {
        const QString kt = printedHeading(g.GetText(k, headRow));
        const HeadBreak kbr = firstBreak(kt);
        const double ky = rnd(ys + (kbr.length == 2 ? gap / 4 : gap / 2));
        if (printed(k)) {
          printHeadLines(cv, below(kt, kbr), int(E(k)), int(E(k + 1)), ky, B - ky, h, gap / 2);
          cv.Line(E(k + 1), ys, E(k + 1), B);
        }
      }
      cv.Line(E(last + 1), y0, E(last + 1), B);
      c = last;
    }
    cv.setDrawWidth(rule);
    y = rnd(y + 2.5 * r + gap);
    cv.Line(L, y - gap / 2, R, y - gap / 2);
  }

  const double T = rnd(y - gap / 2);
  cv.setDrawWidth(1);
  int16_t bw, hb;
  applyFontRecord(cv, t.bodyFont, bw, hb);
  // A cell's text starts 72 twips below its row's top rule; wrapped lines end above the next rule.
  const int room = r - 72;
  static const QString rules = QStringLiteral("-=_－");
  int align = 0;
  for (int n = firstOffset + 1; n <= endRow; ++n) {
    // A row of more lines than one row holds has the room of as many rows as they need.
    const int units = n < int(Ls.rowUnits.size()) ? std::max<int>(1, Ls.rowUnits[size_t(n)]) : 1;
    const double rowRoom = room + (units - 1) * (r + gap);
    if (n > lastRow) {
      if (t.fEmpty == 0) break;
      if (n == lastRow + 1) {
        const double left = (t.fNoFixedCol == 1 ? E(0) : E(1)) + 24;
        const double my = t.fDetailLine == 0 ? y + gap / 2 + 24 : y + 24;
        printCellText(cv, getResText(523), int(left), int(R), int32_t(my), hb, -1, 2, gap);
      }
    } else {
      for (int c = 0; c <= maxCols; ++c) {
        if (!printed(c)) continue;
        QString text = g.GetText(c, n);
        const grid::CellType type = g.GetCellType(c, n);
        if (type == grid::CellType::Edit || type == grid::CellType::StaticText) {
          align = alignmentOf(g, c, n, false);
        } else if (grid::isNumeric(type)) {
          align = alignmentOf(g, c, n, true);
          if (isRed(g, c, n) && numericText(text) && vb::Val(text) > 0) text += QLatin1Char('-');
        }
        const bool ruleCell = t.fDetailLine == 1 && !text.isEmpty() && rules.contains(text.front()) &&
                              text.back() == text.front() &&
                              (text.contains(getResText(713)) || text.contains(getResText(712)) ||
                               text.contains(getResText(711)));
        if (ruleCell) cv.Line(L, y - gap / 2, R, y - gap / 2);
        else printCellText(cv, text, int(E(c)), int(E(c + 1)), int32_t(y + 24), int(rowRoom), align, 0, gap, insetAt(c));
      }
    }
    y = rnd(y + units * (r + gap));
    if (t.fDetailLine == 0) cv.Line(L, y - gap / 2, R, y - gap / 2);
  }

  // Page subtotals, or the grand total on the last page, of the sum columns.
  bool anySum = false;
  const bool lastPage = page == s.layout.pageCount;
  const int from = std::max<int>(lastPage ? 1 : firstOffset + 1, s.intVar1 + 1);   // heading rows are no data
  const int to = std::min<int32_t>(endRow, lastRow);
  std::vector<int> counted;
  bool rowsFound = false;
  for (int16_t col : t.sumColumns) {
    if (col > maxCols || col < 0 || !printed(col)) continue;
    if (!rowsFound) counted = rowsToSum(g, from, to);   // once for all sum columns
    rowsFound = true;
    const grid::CellType type = g.GetCellType(col, 1);
    const int d = grid::isNumeric(type) ? g.TypeFloatDecimalPlaces(col, 1) : -1;
    double sum = 0;
    QString lastText;
    for (int n : counted) {
      QString cellText = g.GetText(col, n);
      sum += addend(g, col, n, cellText, d);
      lastText = std::move(cellText);
    }
    // A column of texts shows the decimals its amounts are written with: a page whose own cells
    // are empty or whole still sums as "0.00".
    int shown = d;
    if (shown < 0) shown = std::max(decimalsOfText(lastText), listDecimals(g, col, lastRow));
    const QString text = vb::Format(vb::Variant(sum), zeroPattern(shown));
    const int ha = g.TypeHAlign(col, 1);
    const int a = ha == grid::AlignRight || (ha == grid::AlignDefault && grid::isNumeric(type)) ? 2
                  : ha == grid::AlignCenter                                                   ? 1
                                                                                              : 0;
    printCellText(cv, text, int(E(col)), int(E(col + 1)), int32_t(y + 24), hb, a, 2, gap, insetAt(col));
    anySum = true;
  }
  if (anySum) {
    cv.setDrawWidth(rule);
    cv.Line(L, y - gap / 2, R, y - gap / 2);
    const QString label = getResText(page == s.layout.pageCount ? 712 : 713);
    printCellText(cv, label, int(E(1)), int(E(std::min(2, maxCols + 1))), int32_t(y + 24), hb, 1, 2, gap);
    y = rnd(y + r + gap + 24);
  }
  if (t.fDetailLine == 0) {
    cv.setDrawWidth(1);
    cv.Line(L, T, L, y - gap / 2);
    for (int c = 0; c <= maxCols; ++c)
      if (printed(c)) cv.Line(E(c + 1), T, E(c + 1), y - gap / 2);
  }
  if (s.table2 != 0 && s.Pgrid2) {
    const grid::Grid& g2 = *s.Pgrid2;
    const double Tb = rnd(y - gap / 2);
    int16_t a1, a2;
    applyFontRecord(cv, t.headFont, a1, a2);
    printCellText(cv, getResText(712), int(E(0)), int(E(std::min(3, maxCols + 1))), int32_t(y), a2, 1, 2, gap);
    applyFontRecord(cv, t.bodyFont, a1, a2);
    for (int c = 5; c <= std::min(g2.MaxCols(), maxCols); ++c) {
      if (!printed(c)) continue;
      const grid::CellType type = g2.GetCellType(c, 1);
      const int a = alignmentOf(g2, c, 1, grid::isNumeric(type));
      printCellText(cv, g2.GetText(c, 1), int(E(c)), int(E(c + 1)), int32_t(y), a2, a, 0, gap, insetAt(c));
    }
    y = rnd(y + r + gap);
    for (int c = 2; c <= maxCols; ++c)
      if (printed(c)) cv.Line(E(c + 1), Tb, E(c + 1), y - gap / 2);
  }
  double bottom;
  if (t.fNoTotle != 0 || page != s.layout.pageCount) {
    bottom = y - gap / 2;
  } else {
    cv.setDrawWidth(rule);
    cv.Line(L, y - gap / 2, R, y - gap / 2);
    printAmountLine(cv, int(t.fNoFixedCol == 1 ? E(0) : E(1)), int(R), int(rnd(y + gap / 4 + 24)));
    bottom = y + r + gap;
  }
  cv.setDrawWidth(thick);
  cv.Line(L, y0, L, bottom);
  cv.Line(R, y0, R, bottom);
  cv.Line(L, bottom, R, bottom);
  cv.setDrawWidth(1);
  yRef = int32_t(rnd(bottom));
}

namespace {

// The job laid out on drawTarget in its printing fonts: columns, rows a page and the pages.
struct JobLayout {
  int16_t bh = 0, rowsPage = 0;
  int32_t lastRow = 0;
};

JobLayout layOutJob() {
  PntState& s = state();
  print::Canvas& cv = *s.drawTarget;
  const TaskSettings& t = s.task;
  const int16_t cols = int16_t(s.Pgrid->MaxCols());
  s.layout.colWidths.assign(size_t(cols) + 2, 0);
  int16_t hw, hh, bw;
  JobLayout j;
  applyFontRecord(cv, t.headFont, hw, hh);
  applyFontRecord(cv, t.bodyFont, bw, j.bh);
  int32_t total = 0, pw = 0, ph = 0;
  computeGridLayout(total, j.rowsPage, j.lastRow, pw, ph, cols, std::max(hh, j.bh), std::max(hw, bw));
  return j;
}

}  // namespace

void printGridPages() {
  PntState& s = state();
  print::Canvas& cv = *s.drawTarget;
  grid::Grid& g = *s.Pgrid;
  TaskSettings& t = s.task;
  LayoutState& Ls = s.layout;
  const JobLayout job = layOutJob();
  const int16_t bh = job.bh;
  int16_t rowsPage = job.rowsPage;
  const int32_t lastRow = job.lastRow;
  JobDecimals decimals;
  decimals.start(g, lastRow);
  const double Lw = rnd(t.fwidth * kMm), Lh = rnd(t.fheight * kMm);
  int first = 1, last = 1, across = 1, down = 1;
  int32_t offset = s.intVar1 > 0 ? s.intVar1 : 0;
  const bool continuous = t.continuous != 0;
  if (continuous) {
    double f = rowsPage > 0 ? double(lastRow) / rowsPage + 0.2 : 1.0;
    if (f < 0.5) f += 0.3;
    else if (f < 0.7) f += 0.2;
    if (s.targetKind == 1) cv.KillDoc();
    cv.setHeight(rnd(f * t.fheight * kMm * s.zoom));
    cv.setWidth(rnd(t.fwidth * kMm * s.zoom));
    rowsPage = int16_t(std::min<int32_t>(lastRow, INT16_MAX));
    Ls.pageCount = 1;
  } else {
    const double sw = cv.ScaleWidth(), sh = cv.ScaleHeight();
    if (Lw > 0) across = std::max(1, int(sw / Lw) + (std::fmod(sw, Lw) / Lw > 0.9 ? 1 : 0));
    if (Lh > 0) down = std::max(1, int(sh / Lh) + (std::fmod(sh, Lh) / Lh > 0.9 ? 1 : 0));
    const int perSheet = across * down;
    if (s.targetKind == 2) {
      const int sheet = std::max<int>(1, Ls.currentPage);
      first = (sheet - 1) * perSheet + 1;
      last = std::min<int>(sheet * perSheet, Ls.pageCount);
    } else if (s.range.all) {
      first = 1;
      last = Ls.pageCount;
    } else {
      first = std::max(1, int(vb::Val(s.range.start)));
      const int end = s.range.end.trimmed().isEmpty() ? Ls.pageCount : int(vb::Val(s.range.end));
      last = std::min<int>(end, Ls.pageCount);
    }
    offset = first - 1 < int(Ls.pageEnds.size()) ? Ls.pageEnds[size_t(first - 1)] : offset + int32_t(rowsPage) * (first - 1);
  }
  const std::vector<PageLine> head = readBand(0), foot = readBand(1);
  PictureCache pictures;
  const int32_t firstOffset = offset;
  // The pages from first to last; the y of the last page's last foot line.
  const auto printPages = [&] {
    double xo = 0, yo = 0, y = 0;
    offset = firstOffset;
    s.lastTextHeight = bh;
    for (int p = first; p <= last; ++p) {
      Ls.currentPage = int16_t(p);
      y = t.ftop * kMm + yo;
      cv.setCurrentY(y);
      cv.setCurrentX(t.fLeft * kMm + xo);
      printBand(cv, head, true, y, xo, pictures);
      int16_t a, r;
      applyFontRecord(cv, t.headFont, a, r);
      int32_t yi = int32_t(rnd(y));
      const int32_t end = !continuous && p < int(Ls.pageEnds.size()) ? Ls.pageEnds[size_t(p)] : offset + rowsPage;
      printGridBody(cv, yi, int32_t(rnd(xo)), r, p, lastRow, offset, end);
      y = yi;
      offset = end;
      if ((!continuous && t.fPaperSize == 0) || p >= Ls.pageCount) {
        y += rnd(Ls.rowLeading);
        printBand(cv, foot, false, y, xo, pictures);
      }
      if (continuous || p >= Ls.pageCount) break;
      const int k = p - first + 1;
      if (k % across != 0) {
        xo += Lw;
      } else {
        xo = 0;
        yo = (k / across) % down != 0 ? yo + Lh : 0;
      }
      if (s.targetKind == 1 && xo == 0 && yo == 0 && p < last) cv.NewPage();
    }
    return y;
  };
  const double end = printPages();
  if (continuous) {
    // The stretched sheet ends four lines below the foot, not a share of the page height below
    // it: drawn again on a sheet of that length, with nothing empty below its last row.
    const print::PageSetup setup = cv.pageSetup();
    const double border = setup.sheet.height() - setup.printable.height();
    cv.Cls();
    cv.setHeight(rnd((end + 4 * s.lastTextHeight) * s.zoom + border));
    printPages();
  }
  if (s.targetKind == 2) {
    if (!continuous) {
      const int perSheet = across * down;
      Ls.currentPage = int16_t(first / perSheet + (first % perSheet != 0 ? 1 : 0));
    }
  } else {
    cv.EndDoc();
  }
}

void printGridJob() {
  PntState& s = state();
  if (!s.drawTarget || !s.Pgrid) return;
  const int32_t keptHeight = s.task.fheight;
  printGridPages();
  if (s.task.continuous != 0) s.task.fheight = keptHeight;
}

namespace {

bool pdfPrinter() {
  PntState& s = state();
  if (s.printerName.isEmpty()) restorePrinterSetup();
  return print::PrinterService::isPdfPrinter(s.printerName);
}

}  // namespace

void configurePaper(print::Canvas& canvas) {
  const PntState& s = state();
  if (s.paperSize > 0) canvas.setPaperSize(s.paperSize);
  canvas.setOrientation(s.orientation);
}

int pageRefusal(double scaleWidth, double scaleHeight, int fwidth, int32_t fheight) {
  // Whole millimetres, rounded down (a hair added so an exact length never falls to the one below).
  const auto wholeMm = [](double twips) { return int(std::floor(twips / kMm + 1e-9)); };
  if (wholeMm(scaleWidth) < fwidth) return 603;
  if (wholeMm(scaleHeight) * 1.01 < fheight) return 604;
  return 0;
}

void configureTaskPaper(print::Canvas& canvas) {
  configurePaper(canvas);
  if (!pdfPrinter()) return;
  // The PDF printer is not bound to its paper: a page the printable area of its paper choice does
  // not hold as 存盘 counts, as set or turned, gets a sheet of its own that holds it within the
  // printable border, though no wider than a PDF page may be (a taller one is cut into pages). A
  // side under 10 mm counts 10, as the sketch draws it (a new landscape task reads back no
  // height). Twips rounded up, so that the printable size reads back the page's whole millimetres.
  const TaskSettings& t = state().task;
  const int width = std::max<int>(10, t.fwidth);
  const int32_t height = std::max<int32_t>(10, t.fheight);
  const auto twips = [](double mm) { return int(std::ceil(mm * kMm - 1e-6)); };
  const QSize page(twips(width), twips(height));
  const print::SheetChoice sheet =
      print::sheetHolding(page, canvas.PaperSize(), canvas.Orientation(), [&](const QSize& printable) {
        return pageRefusal(printable.width(), printable.height(), width, height) == 0;
      });
  canvas.setOrientation(sheet.orientation);
  if (sheet.paperSize == print::kPaperUser) {
    canvas.setWidth(std::min(sheet.sheet.width(), print::PdfSession::kMaxSideTwips));
    canvas.setHeight(sheet.sheet.height());
  } else {
    canvas.setPaperSize(sheet.paperSize);
  }
}

std::unique_ptr<print::Backend> printerProbe() {
  if (pdfPrinter()) return nullptr;
  return std::make_unique<print::PrinterBackend>(state().printerName);
}

namespace {

PaperMeasures measure(void (*configure)(print::Canvas&)) {
  std::unique_ptr<print::Backend> probe = printerProbe();
  print::PreviewBackend backend(probe.get());
  print::Canvas canvas(backend);
  configure(canvas);
  return PaperMeasures{canvas.Width(), canvas.Height(), canvas.ScaleWidth(), canvas.ScaleHeight(), canvas.PaperSize(),
                       state().printerName};
}

QString paperName(int code) {
  if (code == print::kPaperUser) return getResText(256);
  if (const print::PaperInfo* p = print::findPaper(code)) return p->name;
  return QStringLiteral("unknown Paper Size.");
}

}  // namespace

PaperMeasures measurePaper() { return measure(configurePaper); }

PaperMeasures measureTaskPaper() { return measure(configureTaskPaper); }

namespace {

// The path itself when no file has it, else the first free one of "name(2).pdf", "name(3).pdf" ...
// beside it, name being its base without such a number.
QString freeFileName(const QString& path) {
  if (!QFileInfo::exists(path)) return path;
  const QFileInfo info(path);
  static const QRegularExpression numbered(QStringLiteral("\\(\\d+\\)$"));
  QString base = info.completeBaseName();
  base.remove(numbered);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  for (int n = 2;; ++n) {
    const QString candidate = info.dir().filePath(base + QStringLiteral("(%1)").arg(n) + suffix);
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

}  // namespace

std::optional<QString> askPdfFile(const QString& printName, const QString& title) {
  PntState& s = state();
  ui::FileRequest r;
  r.title = getResText(532);
  // The print's name is the file's: a separator or a character no file name may hold becomes "_",
  // so that the proposal stays in the folder it names.
  QString name = printName.trimmed();
  static const QRegularExpression notInFileNames(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
  name.replace(notInFileNames, QStringLiteral("_"));
  if (name.isEmpty() || name == u"." || name == u"..") name = getResText(532);
  r.fileName = name + QStringLiteral(".pdf");
  // The folder chosen last, in this run or, kept in the settings, an earlier one; while it exists.
  QString folder = s.lastPdfFile.isEmpty() ? keptPdfFolder() : QFileInfo(s.lastPdfFile).absolutePath();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) r.fileName = QDir(folder).filePath(r.fileName);
  r.fileName = freeFileName(ui::fileDialogStart(r));
  r.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
  r.defaultExt = QStringLiteral("pdf");
  r.askOverwrite = false;   // asked below, as the window's other files are
  const std::optional<QString> chosen = ui::getSaveFileName(r);
  if (!chosen || chosen->isEmpty() || !mayReplace(*chosen, title)) return std::nullopt;
  s.lastPdfFile = *chosen;
  keepPdfFolder(QFileInfo(*chosen).absolutePath());
  return chosen;
}

PrinterCanvas openPrinterCanvas(const QString& title) {
  PntState& s = state();
  PrinterCanvas out;
  const QString& docName = s.PrintTitle.isEmpty() ? s.myName : s.PrintTitle;
  if (pdfPrinter()) {
    if (!s.pdf) {
      QString file = s.pdfFile;
      if (file.isEmpty()) {
        const std::optional<QString> chosen = askPdfFile(docName, title);
        if (!chosen) return out;
        file = *chosen;
      }
      s.pdf = std::make_unique<print::PdfSession>(file, docName);
    }
    out.backend = std::make_unique<print::PdfBackend>(*s.pdf);
  } else {
    auto backend = std::make_unique<print::PrinterBackend>(s.printerName);
    backend->setDocName(docName);
    out.backend = std::move(backend);
  }
  out.canvas = std::make_unique<print::Canvas>(*out.backend);
  configurePaper(*out.canvas);
  return out;
}

int gridJobPageCount() {
  PntState& s = state();
  if (!s.Pgrid) return 0;
  // Measured as the preview and the printer measure, on the paper the task prints on.
  std::unique_ptr<print::Backend> probe = printerProbe();
  print::PreviewBackend backend(probe.get());
  print::Canvas canvas(backend);
  configureTaskPaper(canvas);
  print::Canvas* const target = s.drawTarget;
  const double zoom = s.zoom;
  s.drawTarget = &canvas;
  s.zoom = 1.0;
  layOutJob();
  s.drawTarget = target;
  s.zoom = zoom;
  return s.task.continuous != 0 ? 1 : s.layout.pageCount;
}

bool printRangeHoldsPages(const QString& title) {
  const PntState& s = state();
  if (s.range.all || s.task.continuous != 0) return true;
  const int first = std::max(1, int(vb::Val(s.range.start)));
  const int pages = gridJobPageCount();
  if (first <= pages) return true;
  pntMsgBox(getResText(730).arg(pages), ui::vbExclamation, title);
  return false;
}

bool printToPrinter(const QString& title) {
  PntState& s = state();
  if (!printRangeHoldsPages(title)) return false;
  PrinterCanvas pc = openPrinterCanvas(title);
  if (!pc.canvas) return false;
  configureTaskPaper(*pc.canvas);
  s.targetKind = 1;
  s.outputMode = 1;
  s.zoom = 1.0;
  s.drawTarget = pc.canvas.get();
  printGridJob();
  s.drawTarget = nullptr;
  return true;
}

QString getPaperSizeName() { return paperName(measurePaper().paperSize); }

QString getTaskPaperSizeName() {
  // A paper's name gives its size standing; a sheet turned says so.
  const PaperMeasures m = measureTaskPaper();
  const bool turned = m.paperSize != print::kPaperUser && print::findPaper(m.paperSize) && m.width > m.height;
  return paperName(m.paperSize) + (turned ? QStringLiteral(" 横向") : QString());
}

int fillFormatList(QListWidget* list) { return fillFormatList(list, QStringLiteral("tPntSet"), QStringLiteral("fPrintTask")); }

int fillFormatList(QListWidget* list, const QString& table, const QString& nameColumn) {
  PntState& s = state();
  list->clear();
  int tag = -1;
  if (s.TableType.isEmpty()) return tag;
  db::Recordset rs = s.conn->open(QStringLiteral("SELECT %2 FROM %1 WHERE fTabType = ? ORDER BY %2")
                                      .arg(db::checkName(table), db::checkName(nameColumn)),
                                  {s.TableType});
  QStringList names;
  for (; !rs.EOF_(); rs.MoveNext()) names << rs[0].toString();
  // Chinese names in pinyin order, as every list of the suite shows them.
  QCollator pinyin{QLocale(QLocale::Chinese, QLocale::China)};
  std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return pinyin.compare(a, b) < 0; });
  for (const QString& name : names) {
    list->addItem(name);
    if (name == s.myName) tag = list->count() - 1;
  }
  if (list->count() > 0 && (s.myName.isEmpty() || tag < 0)) {
    tag = 0;
    s.myName = list->item(0)->text();
  }
  return tag;
}

}  // namespace zk_Pnt
