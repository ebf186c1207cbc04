/*
 * Draws an employee's résumé, front and back, on a canvas that is either the printer or a preview.
 * drawResume reads the tRsBasic row, lets setupSheet fix the measures, then draws for each side
 * the heading, the ruled frame with its captions, and the values over it. ResumeSheet carries the
 * state: cursorY is the text top of the current row, and valuesStartY is where the values begin
 * again after the frame. Frame and values step down by the same pitch, so a row added to one must
 * be added to the other. After a printer failure printAborted turns the later drawing calls into
 * nothing.
 */
#include "zk_Rs_Ocx/mdlRsResume.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "print/Canvas.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace zk_Rs_Ocx {

const QString kPrinterFault = QStringLiteral("打印机出错,请检查打印机是否联结好或打印机自身故障!");

namespace {

const QString kStaffMissing = QStringLiteral("找不到该员工的资料,无法打印个人简历!");
// An inch is 1440 twips or 25.4 mm, so a millimetre is about 56.69 twips.
constexpr double kTwipsPerMm = 56.7;
// The full-width character that setSheetFont measures; half its width is the unit in which column
// widths are counted.
const QString kSample = QStringLiteral("繁");
const QString kBaseFont = QStringLiteral("宋体");
const QString kTitleFont = QStringLiteral("楷体");

// Runs one drawing call of the target. On the printer a failure is the printer's: one
// message, the job cancelled, nothing more drawn. On the preview it goes to the caller.
template <class F>
bool guarded(ResumeSheet& sheet, F&& draw) {
  // Only calls passed through here get the printer treatment. An exception from a font change or a
  // measurement outside it reaches the catch in drawResume, which cancels the job and throws on.
  if (sheet.printAborted) return false;
  if (!sheet.onPrinter) {
    draw();
    return true;
  }
  try {
    draw();
    return true;
  } catch (const std::exception&) {
    sheet.printAborted = true;
    sheet.target->KillDoc();
    showMessage(kPrinterFault, ui::vbCritical);
    return false;
  }
}

// Rounded halves to even; as a 32-bit count, a long text's width does not overflow.
int wholeTwips(double x) { return int(vb::roundHalfEven(x)); }

// One 0.25-point step down; a font that skips sizes is stepped until it is really lower.
void lowerFont(print::Canvas& t) {
  double size = t.FontSize() - 0.25;
  t.setFontSize(size);
  // If 8.75 is asked for and the font still reads 9, then 8.5, 8.25 and so on are tried. The bound
  // of 1 ends the loop for a font that never gets smaller.
  while (t.FontSize() > size && size > 1) {
    size -= 0.25;
    t.setFontSize(size);
  }
}

// The wrap mode's line count for a text of width tw in cells of width w.
int lineCount(double tw, int w) {
  // A width of 1000 in cells of 400 gives 2 whole lines and a rest, so 3. w must be above 0, which
  // drawCellText tests first; an empty text gives 0 lines.
  const int whole = wholeTwips(tw);
  return whole / w + (whole % w != 0 ? 1 : 0);
}

}  // namespace

// The result must fit 16 bits, up to 32767; the sheet's full height of 295 mm is about 16727
// twips. Halves go to the even number, so 2.5 gives 2.
int16_t sheetTwips(double x) { return int16_t(vb::roundHalfEven(x)); }

void setSheetFont(print::Canvas& target, const QString& fontName, double size, bool bold, int16_t& charWidth,
                  int16_t& charHeight) {
  target.setFontName(fontName);
  target.setFontSize(size);
  target.setFontBold(bold);
  target.setFontItalic(false);
  target.setFontUnderline(false);
  target.setFontStrikethru(false);
  // Measured after the whole font is set, as name, size and bold all change the width. The two
  // results go to the caller's variables, so a passing font need not touch the sheet's own
  // measures.
  charWidth = sheetTwips(target.TextWidth(kSample) / 2);
  charHeight = sheetTwips(target.TextHeight(kSample));
}

void drawCellText(ResumeSheet& sheet, const QString& text, int left, int right, int y, int textHeight, int rowGap,
                  int mode) {
  print::Canvas& t = *sheet.target;
  if (sheet.printAborted) return;
  // The loops below may shrink the font for this one text; the size is put back at the end so that
  // the next cell starts at full size.
  const double remembered = t.FontSize();
  // 48 is a margin of 24 twips on each side, the same 24 used when the text is placed.
  const int w = right - left - 48;
  const auto shrinkable = [&] { return t.FontSize() >= 4; };
  QStringList lines;
  int count = 0;
  double tw = 0;
  if (mode == -1) {
    if (w > 0) {
      count = lineCount(t.TextWidth(text), w);
      // Bounded as the other modes are: a text that never fits stops below 4 points.
      while (count * t.TextHeight(kSample) > textHeight + rowGap && shrinkable()) {
        lowerFont(t);
        count = lineCount(t.TextWidth(text), w);
      }
      QString rest = text;
      // A first guess of how many characters fit, taking each as half the sample's width: w = 1000
      // and a sample of 180 give 11. The loop below corrects it; with full-width characters it
      // goes down to 5, which are 900 wide.
      const int d = wholeTwips(w * 2 / t.TextWidth(kSample));
      for (int j = 0; j < count; ++j) {
        if (t.TextWidth(rest) < w) {
          lines << rest;
          break;
        }
        // At least one character is taken in each round, so the rest gets shorter even in a cell
        // narrower than a character.
        int i = std::max(d, 1);
        QString line = rest.left(i);
        if (t.TextWidth(line) < w) {
          while (t.TextWidth(line) < w && i < rest.size()) line = rest.left(++i);
        } else {
          while (t.TextWidth(line) > w && i > 1) line = rest.left(--i);
        }
        lines << line;
        // The whole rest taken leaves nothing to print twice.
        rest = rest.mid(line.size());
      }
      while (lines.size() < count) lines << QString();   // printed as empty lines
    } else if (!text.isEmpty()) {
      count = 1;
      lines << text;
    }
  } else {
    while (t.TextWidth(text) > w && shrinkable()) lowerFont(t);
    // Measured after the shrinking, as centring, right alignment and spreading all work from the
    // final width.
    tw = t.TextWidth(text);
  }

  guarded(sheet, [&] {
    t.setCurrentY(y);
    switch (mode) {
      case 0:
        t.setCurrentX(left + 24);
        t.Print(text, false);
        break;
      case 1:
        // With left 1000, right 3000 and a text 600 wide, the text starts at 1700.
        t.setCurrentX(left + (right - left - tw) / 2);
        t.Print(text, false);
        break;
      case 2:
        t.setCurrentX(right - tw - 24);
        t.Print(text, false);
        break;
      case -1:
        // Several lines start higher than a single one, half a row gap up and 48 twips down again,
        // to use the free space above the text line.
        if (count > 1) t.setCurrentY(y - rowGap / 2.0 + 48);
        for (const QString& line : lines) {
          t.setCurrentX(left + 24);
          t.Print(line, true);
        }
        break;
      case 3: {
        const qsizetype n = text.size();
        if (n == 0) break;   // nothing to spread
        // The free width is shared out among the characters: a cell 2048 wide with 4 characters of
        // 800 in all gives h = 300. Half of it goes before the first character, so the spacing
        // looks even at both ends.
        const int h = wholeTwips((right - left - 48 - tw) / double(n));
        t.setCurrentX(left + 24 + h / 2.0);
        for (const QChar c : text) {
          t.Print(QString(c), false);
          t.setCurrentX(t.CurrentX() + h);
        }
        break;
      }
      default:
        break;
    }
  });
  t.setFontSize(remembered);
}

void drawRule(ResumeSheet& sheet, double x1, double y1, double x2, double y2) {
  guarded(sheet, [&] { sheet.target->Line(x1, y1, x2, y2, kRuleColour); });
}

void setupSheet(ResumeSheet& s) {
  // The font comes first, as row gap and column widths below are worked out from its measures.
  setSheetFont(*s.target, kBaseFont, 9, false, s.charWidth, s.charHeight);
  s.pageWidthMm = 210;
  s.pageHeightMm = 295;
  s.marginLeftMm = 10;
  s.marginRightMm = 10;
  s.marginTopMm = 30;
  s.marginBottomMm = 10;
  // (210 - 10 - 10) * 56.7 - 48 gives 10725 twips.
  s.printableWidth = sheetTwips((s.pageWidthMm - s.marginLeftMm - s.marginRightMm) * kTwipsPerMm - 48);
  s.printableHeight = sheetTwips((s.pageHeightMm - s.marginTopMm - s.marginBottomMm) * kTwipsPerMm);
  // The height is divided into 28 rows, and a gap takes 0.8 of what the text leaves. The printable
  // height of 14458 gives 516 to a row; with a text height of 180 the gap is 269 and the pitch
  // from row to row 449.
  s.rowGap = sheetTwips((s.printableHeight / 28.0 - s.charHeight) * 0.8);

  // Widths in half characters for columns 1 to 8; they add up to the 76 used below, so both must
  // change together. The zeros at the ends are no columns.
  s.columnChars = {0, 3, 10, 12, 10, 9, 9, 8, 15, 0};
  constexpr int total = 76;
  // At least 1, as it is a divisor below.
  const int cw = std::max<int>(s.charWidth, 1);
  // Each column's share is rounded by itself, so the sum may miss the width by a few cells.
  const int need = total * cw + 8 * 48;
  const int cells = need < s.printableWidth ? wholeTwips((s.printableWidth - total * cw - 8 * 48) / double(cw))
                                            : -wholeTwips((total * cw + 8 * 48 - s.printableWidth) / double(cw));
  for (size_t i = 1; i <= 8; ++i) {
    // The spare or lacking cells are shared out by column width. With a character width of 90, 39
    // cells are spare: column 1 gets 3 / 76 * 39 = 1.54, so 2, and grows from 3 to 5.
    const int share = wholeTwips(s.columnChars[i] / 76.0 * std::abs(cells));
    s.columnChars[i] = int16_t(s.columnChars[i] + (cells < 0 ? -share : share));
  }
  s.columnEdges = {};
  // 10 mm and 24 twips give 591. Each edge adds its column's characters and a margin of 48: with 5
  // characters of 90, edge 1 lies at 591 + 450 + 48 = 1089.
  s.columnEdges[0] = sheetTwips(s.marginLeftMm * kTwipsPerMm + 24);
  for (size_t i = 1; i <= 8; ++i)
    s.columnEdges[i] = s.columnChars[i] > 0 ? int16_t(s.columnEdges[i - 1] + s.columnChars[i] * s.charWidth + 48)
                                            : s.columnEdges[i - 1];
  s.sheetOffsetX = -240;
}

QString sheetCaption(const QString& column, const QString& fallback, int language) {
  const QString caption = getFieldCaption(rsConn(), QStringLiteral("tRsBasic"), column, language);
  // The tab stands for a missing caption row. An empty caption is a caption and stays empty.
  return caption == QLatin1String("\t") ? fallback : caption;
}

void drawHeading(ResumeSheet& s, const ResumeRequest& request, const QString& branch) {
  print::Canvas& t = *s.target;
  t.setCurrentY(s.marginTopMm * kTwipsPerMm);
  s.cursorY = sheetTwips(t.CurrentY());
  // The title's measures go to local variables, as th is needed to place it while the sheet keeps
  // those of the base font.
  int16_t titleWidth = 0, th = 0;
  setSheetFont(t, kTitleFont, 18, true, titleWidth, th);
  const int e0 = s.edge(0);
  const double span = s.columnEdges[8] - s.columnEdges[0];
  // The company name is centred in the middle third of the sheet, three title heights above the
  // grid's start, and shrinks if it is longer than that third.
  drawCellText(s, request.companyName, sheetTwips(e0 + span / 3), sheetTwips(e0 + 2 * span / 3), s.cursorY - 3 * th,
               th, s.rowGap, 1);
  // Back to the base font, as every row height that follows rests on charHeight.
  setSheetFont(t, kBaseFont, 9, false, s.charWidth, s.charHeight);

  // This line stands one text height above cursorY, which is left as it is: drawResume starts the
  // grid from it.
  const int y = s.cursorY - s.charHeight;
  const QString codeCaption = sheetCaption(QStringLiteral("fCode"), QStringLiteral("员工编号"), request.language);
  const QString unitCaption = sheetCaption(QStringLiteral("funit"), QStringLiteral("分公司"), request.language);
  if (request.withValues) {
    drawCellText(s, codeCaption + QStringLiteral(": ") + request.staffCode, e0 + 100, s.edge(5), y, s.charHeight,
                 s.rowGap, 0);
    if (!branch.isEmpty())
      drawCellText(s, unitCaption + QStringLiteral(": ") + branch, s.edge(7) - 1000, s.edge(8), y, s.charHeight,
                   s.rowGap, 2);
  } else {
    drawCellText(s, codeCaption + QStringLiteral(": "), e0 + 100, s.edge(5), y, s.charHeight, s.rowGap, 0);
    // The text is right-aligned, so the sixteen blanks after the colon push the caption to the
    // left and leave room for the unit.
    drawCellText(s, unitCaption + QStringLiteral(":") + QString(16, u' '), s.edge(7) - 1000, s.edge(8), y,
                 s.charHeight, s.rowGap, 2);
  }
}

namespace {

// An x of the grid: edge k plus an offset.
struct GridX {
  int edge;
  int offset = 0;
};

// A caption cell: a literal (no column) or the column's caption with its default.
struct CaptionCell {
  GridX left, right;
  const char* column;
  const char* text;
};

// A line down to the bottom of its row. With fromGridTop it starts at the top of the whole grid
// and so covers the rows above as well, otherwise at the top of its own row.
struct Vertical {
  GridX x;
  bool fromGridTop;
};

// ruleTo is where the rule under the row ends: 500 twips right of edge 7 for rows 1 to 4, so that
// it does not cross the photo cell, and edge 8 from row 5 on.
struct GridRow {
  std::vector<CaptionCell> captions;
  GridX ruleTo;
  std::vector<Vertical> verticals;
};

constexpr GridX E0{0}, E2{2}, E3{3}, E4{4}, E8{8};
constexpr GridX E5m{5, -250}, E6m{6, -250}, E5p{5, 500}, E6p{6, 500}, E7p{7, 500};

// Verticals of a row with three captions: E2 from the grid's top, the rest from the row's.
std::vector<Vertical> threeCells() { return {{E2, true}, {E3, false}, {E4, false}, {E5p, false}, {E6p, false}}; }
std::vector<Vertical> twoCells() { return {{E2, true}, {E5p, false}, {E6p, false}}; }

// Rows 1 to 16 from the top. Row k here belongs to row k of frontValueRows, so a row must be
// added, moved or removed in both. Row 1 has no verticals, as those of row 2 start at the grid's
// top.
const std::vector<GridRow>& frontRows() {
  static const std::vector<GridRow> rows = {
      {{{E0, E2, nullptr, "姓    名"}, {E3, E4, nullptr, "性    别"}, {E5m, E6m, nullptr, "婚    否"}}, E7p, {}},
      {{{E0, E2, "fBirthDay", "出生日期"}, {E3, E4, "fMz", "民    族"}, {E5m, E6m, "fZz", "政治面貌"}},
       E7p,
       {{E2, true}, {E3, true}, {E4, true}, {E5m, true}, {E6m, true}, {E7p, true}}},
      {{{E0, E2, "fJg", "籍    贯"}, {E3, E4, "fSfz", "身份证号码"}, {E5p, E6p, "idlimt", "身份证有效期"}},
       E7p,
       {{E2, true}, {E3, false}, {E4, false}, {E5p, false}, {E6p, false}, {E7p, false}}},
      {{{E0, E2, "fHj", "户籍所在地"}, {E3, E4, "staycode", "暂住证号码"}, {E5p, E6p, "staytime", "暂住证有效期"}},
       E7p,
       {{E2, true}, {E3, false}, {E4, false}, {E5p, false}, {E6p, false}, {E7p, false}}},
      {{{E0, E2, "bodycondition", "身体状况"}, {E3, E4, "fXzz", "现 住 址"}},
       E8,
       {{E2, true}, {E3, false}, {E4, false}, {E7p, false}}},
      {{{E0, E2, "fPhone", "家庭电话"}, {E3, E4, "fBp", "BP机号码"}, {E5p, E6p, "mobilephone", "手机号码"}},
       E8,
       threeCells()},
      {{{E0, E2, "fXl", "文化程度"}, {E3, E4, "fZy", "专 业"}, {E5p, E6p, "worktime", "参加工作时间"}}, E8, threeCells()},
      {{{E0, E2, "fXx", "毕业学校"}, {E5p, E6p, "grudtime", "毕业时间"}}, E8, twoCells()},
      {{{E0, E2, "fygxz", "职员类别"}, {E3, E4, "contracttime", "合同签定时间"}, {E5p, E6p, "contractlimt", "合同有效期"}},
       E8,
       threeCells()},
      {{{E0, E2, "fSpday", "受聘时间"}, {E3, E4, "leavetime", "辞退时间"}, {E5p, E6p, "leavereason", "辞退原因"}},
       E8,
       threeCells()},
      {{{E0, E2, "fWy", "外    语"}, {E3, E4, "fWySp", "外语水平"}, {E5p, E6p, "fother1", "银行帐号"}}, E8, threeCells()},
      {{{E0, E2, "fZc", "职    称"}, {E3, E4, "fZcDay", "职称评定时间"}, {E5p, E6p, "worklimt", "聘  期"}}, E8, threeCells()},
      {{{E0, E2, "fGzName", "工资级别"}, {E3, E4, "fRz", "现任职务"}, {E5p, E6p, "fBmName", "现属部门"}}, E8, threeCells()},
      {{{E0, E2, "fTc", "特    长"}, {E5p, E6p, "fother2", "班  组"}}, E8, twoCells()},
      {{{E0, E2, "roadmny", "来费发放时间"}, {E3, E4, "seepnt", "探费发放时间"}, {E5p, E6p, "safeedu", "经过安全教育"}},
       E8,
       threeCells()},
      {{{E0, E2, "lyunit", "联营单位"}, {E5p, E6p, "trustman", "担 保 人"}}, E8, twoCells()},
  };
  return rows;
}

// Row 17's captions, by the tenth their cell starts at.
struct TenthCaption {
  int tenth;
  const char* column;
  const char* text;
};
// Captions take the even tenths; drawFrontValues puts the values into the odd ones, in the same
// order of columns.
constexpr TenthCaption kBottomRow[5] = {{0, "bodyhigh", "住宿条件"},
                                        {2, "bodytype", "住宿"},
                                        {4, "neckline", "房号"},
                                        {6, "waistline", "体型"},
                                        {8, "shoecode", "其他"}};

}  // namespace

void drawFrontGrid(ResumeSheet& s, const ResumeRequest& request) {
  const auto x = [&](GridX g) { return s.edge(g.edge) + g.offset; };
  const auto caption = [&](const char* column, const char* text) {
    const QString fallback = QString::fromUtf8(text);
    return column ? sheetCaption(QString::fromLatin1(column), fallback, request.language) : fallback;
  };
  const int pitch = s.charHeight + s.rowGap;
  // Rules lie half a gap above the text top, midway between two rows of text.
  s.gridTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);

  const std::vector<GridRow>& rows = frontRows();
  for (size_t k = 0; k < rows.size(); ++k) {
    const GridRow& row = rows[k];
    // The first two rows need no top of their own: their verticals start at the grid's top.
    if (k >= 2) s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);
    for (const CaptionCell& c : row.captions)
      drawCellText(s, caption(c.column, c.text), x(c.left), x(c.right), s.cursorY, s.charHeight, s.rowGap, 1);
    s.cursorY = int16_t(s.cursorY + pitch);
    const double yB = s.cursorY - s.rowGap / 2.0;
    drawRule(s, s.edge(0), yB, x(row.ruleTo), yB);
    for (const Vertical& v : row.verticals)
      drawRule(s, x(v.x), v.fromGridTop ? s.gridTopLineY : s.rowTopLineY, x(v.x), yB);
  }

  // Row 17: tenths of a fixed width; the last cell ends at the frame's right border.
  s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);
  // drawFrontValues places its row 17 by this width too, so the frame must be drawn before the
  // values. A tenth is 1084 twips.
  s.bottomRowWidth = 10840;
  const auto tenth = [&](int k) { return sheetTwips(s.edge(0) + s.bottomRowWidth * k / 10.0); };
  for (const TenthCaption& c : kBottomRow)
    drawCellText(s, caption(c.column, c.text), tenth(c.tenth), tenth(c.tenth + 1), s.cursorY, s.charHeight, s.rowGap,
                 1);
  s.cursorY = int16_t(s.cursorY + pitch);
  const double yB = s.cursorY - s.rowGap / 2.0;
  // The draw width stays on the canvas, so it is set back to 1 at once; otherwise the rules that
  // follow would be thick too.
  s.target->setDrawWidth(2);
  drawRule(s, s.edge(0), yB, s.edge(8), yB);
  s.target->setDrawWidth(1);
  for (int k = 1; k <= 9; ++k) drawRule(s, tenth(k), s.rowTopLineY, tenth(k), yB);
}

namespace {

// A caption of a table's column, or the default when no caption row exists.
QString tableCaption(const char* table, const char* column, const char* fallback, int language) {
  const QString caption = getFieldCaption(rsConn(), QString::fromLatin1(table), QString::fromLatin1(column), language);
  return caption == QLatin1String("\t") ? QString::fromUtf8(fallback) : caption;
}

// A value as printed: a space, then the value as the row gives it; Null prints the space alone.
QString cellValue(const db::Recordset& r, const char* column) {
  return QStringLiteral(" ") + r[QString::fromLatin1(column)].toString();
}

void lineIn(ResumeSheet& s, double x1, double y1, double x2, double y2, uint32_t colour) {
  guarded(s, [&] { s.target->Line(x1, y1, x2, y2, colour); });
}

void advance(ResumeSheet& s) { s.cursorY = int16_t(s.cursorY + s.charHeight + s.rowGap); }

// Advances one row and rules its bottom from E1 to E8.
void ruledRow(ResumeSheet& s) {
  // The rule starts at edge 1, so the strip between edges 0 and 1 stays open for the side title.
  advance(s);
  const double y = s.cursorY - s.rowGap / 2.0;
  drawRule(s, s.edge(1), y, s.edge(8), y);
}

// Rules the current position without moving down, so it lies over the thin rule just drawn by
// ruledRow.
void thickRule(ResumeSheet& s) {
  const double y = s.cursorY - s.rowGap / 2.0;
  s.target->setDrawWidth(2);
  drawRule(s, s.edge(0), y, s.edge(8), y);
  s.target->setDrawWidth(1);
}

// One cell list serves captionRow and valueRows, which keeps each value under its caption.
struct TableCell {
  GridX left, right;
  const char* column;
  const char* text;   // the caption's default
};

void captionRow(ResumeSheet& s, const char* table, const std::vector<TableCell>& cells, int language) {
  for (const TableCell& c : cells)
    drawCellText(s, tableCaption(table, c.column, c.text, language), s.edge(c.left.edge) + c.left.offset,
                 s.edge(c.right.edge) + c.right.offset, s.cursorY, s.charHeight, s.rowGap, 1);
}

// A side title, one character at a time from the current row, step apart.
void sideTitle(ResumeSheet& s, const char* title, double step) {
  // cursorY ends below the last character, so callers save the first row before the call and put
  // it back afterwards.
  for (const QChar c : QString::fromUtf8(title)) {
    drawCellText(s, QString(c), s.edge(0), s.edge(1), s.cursorY, s.charHeight, s.rowGap, 1);
    s.cursorY = sheetTwips(s.cursorY + step);
  }
}

// The first `rows` rows of a query, one sheet row each; always `rows` rows advanced.
// Rows come in the employee file's order (fOrderID, after fType where the table has one), so
// both engines print the same first rows.
void valueRows(ResumeSheet& s, const char* table, bool byType, const QString& code,
               const std::vector<TableCell>& cells, int rows) {
  const db::Dialect& d = rsConn().dialect();
  QString order = d.orderBy(QStringLiteral("fOrderID"));
  if (byType) order = d.orderBy(QStringLiteral("fType")) + QStringLiteral(", ") + order;
  db::Recordset r = rsConn().open(QStringLiteral("select * from %1 where fcode = ? order by %2")
                                      .arg(d.quote(QString::fromLatin1(table)), order),
                                  {code});
  // Rows beyond the given number are not printed, and lacking ones stay blank but still take their
  // height. The next block so lands in its frame however many rows the employee has.
  for (int i = 0; i < rows; ++i) {
    if (!r.EOF_()) {
      for (const TableCell& c : cells)
        drawCellText(s, cellValue(r, c.column), s.edge(c.left.edge) + c.left.offset,
                     s.edge(c.right.edge) + c.right.offset, s.cursorY, s.charHeight, s.rowGap, 0);
      r.MoveNext();
    }
    advance(s);
  }
}

// These edges are needed only by the tables below, not by the grid of rows 1 to 17.
constexpr GridX E1{1}, E6{6}, E7{7};

const std::vector<TableCell>& studyCells() {
  static const std::vector<TableCell> c = {
      {E1, E3, "fYear", "起止年月"}, {E3, E5p, "fXx", "学    校"}, {E5p, E8, "fZy", "专    业"}};
  return c;
}
const std::vector<TableCell>& workCells() {
  static const std::vector<TableCell> c = {{E1, E3, "fYear", "起止年月"},
                                           {E3, E5p, "fBm", "单    位"},
                                           {E5p, E6p, "fRz", "任    职"},
                                           {E6p, E8, "fWk", "所从事工作"}};
  return c;
}
const std::vector<TableCell>& familyCells() {
  static const std::vector<TableCell> c = {{E1, E2, "fCh", "称    谓"},
                                           {E2, E3, "fName", "姓    名"},
                                           {E3, E4, "fNy", "出生年月"},
                                           {E4, E7, "fDw", "工作单位、职务或住址"},
                                           {E7, E8, "fZz", "政治面貌"}};
  return c;
}
const std::vector<TableCell>& resultCells() {
  static const std::vector<TableCell> c = {{E1, E3, "fYear", "年    月"}, {E3, E8, "fyj", "业    绩"}};
  return c;
}
const std::vector<TableCell>& meedCells() {
  static const std::vector<TableCell> c = {
      {E1, E3, "fYear", "时    间"}, {E3, E7, "Fyy", "事    件"}, {E7, E8, "fjc", "奖励或处罚"}};
  return c;
}

// A value of the personal grid: its column (null: the name) and its cell.
struct ValueCell {
  const char* column;
  GridX left, right;
};

// Rows 1 to 16. A value never runs across a rule: where the value cell would be wider than
// the ruled cell around it, it ends at that rule.
const std::vector<std::vector<ValueCell>>& frontValueRows() {
  static const std::vector<std::vector<ValueCell>> rows = {
      {{nullptr, E2, E3}, {"fSex", E4, E5m}, {"fHy", E6, E7p}},
      {{"fBirthDay", E2, E3}, {"fMz", E4, E5m}, {"fZz", E6, E7p}},
      {{"fJg", E2, E3}, {"fSfz", E4, E5p}, {"idlimt", E6p, E7p}},
      {{"fHj", E2, E3}, {"staycode", E4, E5p}, {"staytime", E6p, E7p}},
      {{"bodycondition", E2, E3}, {"fXzz", E4, E7p}},
      {{"fPhone", E2, E3}, {"fBp", E4, E5p}, {"mobilephone", E6p, E8}},
      {{"fXl", E2, E3}, {"fZy", E4, E5p}, {"worktime", E6p, E8}},
      {{"fXx", E2, E5p}, {"grudtime", E6p, E8}},
      {{"fygxz", E2, E3}, {"contracttime", E4, E5p}, {"contractlimt", E6p, E8}},
      {{"fSpday", E2, E3}, {"leavetime", E4, E5p}, {"leavereason", E6p, E8}},
      {{"fWy", E2, E3}, {"fWySp", E4, E5p}, {"fother1", E6p, E8}},
      {{"fZc", E2, E3}, {"fZcDay", E4, E5p}, {"worklimt", E6p, E8}},
      {{"fGzName", E2, E3}, {"fRz", E4, E5p}, {"fBmName", E6p, E8}},
      {{"fTc", E2, E5p}, {"fother2", E6p, E8}},
      {{"roadmny", E2, E3}, {"seepnt", E4, E5p}, {"safeedu", E6p, E8}},
      {{"lyunit", E2, E5p}, {"trustman", E6p, E8}},
  };
  return rows;
}

// The photo in the photo cell of rows 1 to 5, stretched; cursorY is row 1's text top.
void drawPhoto(ResumeSheet& s, const db::Recordset& row) {
  const QImage photo = readPhotoBlob(row.bytes(QStringLiteral("fPhoto")));
  // No picture, or bytes that are no readable picture, leave the cell empty.
  if (photo.isNull()) return;
  const int pitch = s.charHeight + s.rowGap;
  const int w = s.edge(8) - s.edge(7) - 500;
  // With a pitch of 449 and a gap of 269, h is 2096 and the five rows measure 1976 from the first
  // text top to the last text bottom. The photo is centred on them, so it starts 60 above the box,
  // 80 above cursorY.
  const int h = 4 * pitch + 300;
  const int boxH = 5 * pitch - s.rowGap;
  const float x = float(s.edge(7) + 500);
  const float y = float(s.cursorY - 20) + float(boxH - h) / 2.0f;
  guarded(s, [&] { s.target->PaintPicture(photo, double(x) + 12, double(y), w - 24, h); });
}

// Rows 1 to 17's values and the photo; cursorY ends 18 pitches below valuesStartY.
void drawFrontValues(ResumeSheet& s, const db::Recordset& row, const QString& staffName) {
  const auto x = [&](GridX g) { return s.edge(g.edge) + g.offset; };
  // Returns to the first row, which the frame left behind when it moved cursorY down.
  s.cursorY = s.valuesStartY;
  const std::vector<std::vector<ValueCell>>& rows = frontValueRows();
  for (size_t k = 0; k < rows.size(); ++k) {
    for (const ValueCell& v : rows[k]) {
      QString text;
      // A null column marks the name, which comes from the request and not from the row. fHy is
      // printed without the leading blank of the other values.
      if (!v.column) text = QStringLiteral(" ") + staffName;
      else if (qstrcmp(v.column, "fHy") == 0) text = row[QStringLiteral("fHy")].toString();
      else text = cellValue(row, v.column);
      drawCellText(s, text, x(v.left), x(v.right), s.cursorY, s.charHeight, s.rowGap, 0);
    }
    // Drawn in the first round, while cursorY is still the top of row 1, from which drawPhoto
    // measures.
    if (k == 0) drawPhoto(s, row);
    advance(s);
  }
  const auto tenth = [&](int k) { return sheetTwips(s.edge(0) + s.bottomRowWidth * k / 10.0); };
  const char* bottom[5] = {"bodyhigh", "bodytype", "neckline", "waistline", "shoecode"};
  for (int i = 0; i < 5; ++i)
    drawCellText(s, cellValue(row, bottom[i]), tenth(2 * i + 1), i == 4 ? s.edge(8) : tenth(2 * i + 2), s.cursorY,
                 s.charHeight, s.rowGap, 0);
  // The first step leaves row 17, the second skips the caption row of the study table, so
  // valueRows can start on its first value row.
  advance(s);
  advance(s);
}

// The study and work tables under the personal grid and the frame of the whole front.
void drawFrontHistoryFrame(ResumeSheet& s, int language) {
  // Kept until the verticals at the end, which run through the study and the work table in one
  // stroke.
  s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);
  captionRow(s, "tRsStudy", studyCells(), language);
  ruledRow(s);
  int16_t firstRow = s.cursorY;
  // Seven characters have to stand beside six rows, so they are set closer than the rows. With a
  // text height of 180 and a gap of 269 they take about 1731 of 2694 twips.
  sideTitle(s, "学习及受训情况", s.charHeight + s.rowGap / 4.0);
  s.cursorY = firstRow;
  // Six rows, as many as drawFrontHistoryValues prints for each table.
  for (int i = 0; i < 6; ++i) ruledRow(s);
  thickRule(s);
  // Only the work table has a fourth column, so its extra vertical starts here and not at the
  // study table's top.
  const int16_t workTop = sheetTwips(s.cursorY - s.rowGap / 2.0);

  captionRow(s, "tRsWork", workCells(), language);
  ruledRow(s);
  firstRow = s.cursorY;
  sideTitle(s, "主要工作简历", s.charHeight + s.rowGap / 2.0);
  s.cursorY = firstRow;
  for (int i = 0; i < 6; ++i) ruledRow(s);
  const double yB = s.cursorY - s.rowGap / 2.0;
  for (const GridX g : {E1, E3, E5p}) drawRule(s, s.edge(g.edge) + g.offset, s.rowTopLineY, s.edge(g.edge) + g.offset, yB);
  drawRule(s, s.edge(6) + 500, workTop, s.edge(6) + 500, yB);

  const int16_t bottom = sheetTwips(yB);
  // The outer frame is drawn last, over the ends of the inner rules.
  s.target->setDrawWidth(2);
  lineIn(s, s.edge(0), s.gridTopLineY, s.edge(8), s.gridTopLineY, kSheetTextColour);
  drawRule(s, s.edge(0), bottom, s.edge(8), bottom);
  drawRule(s, s.edge(0), s.gridTopLineY, s.edge(0), bottom);
  drawRule(s, s.edge(8), s.gridTopLineY, s.edge(8), bottom);
  s.target->setDrawWidth(1);
}

void drawFrontHistoryValues(ResumeSheet& s, const QString& code) {
  valueRows(s, "tRsStudy", true, code, studyCells(), 6);
  // Skips the caption row of the work table.
  advance(s);
  valueRows(s, "tRsWork", true, code, workCells(), 6);
}

// The spouse block's rows: title character, captions (column, default, cell) and lines.
struct SpouseCaption {
  GridX left, right;
  const char* column;
  const char* text;
};

// The back: family members, spouse, results, rewards and punishments, and the side's frame.
void drawBackFrame(ResumeSheet& s, int language) {
  const auto vertical = [&](int k, double top) {
    // The line ends at the position at the time of the call, so vertical must be called after the
    // row it closes has been ruled.
    const double y = s.cursorY - s.rowGap / 2.0;
    drawRule(s, s.edge(k), top, s.edge(k), y);
  };
  s.gridTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);
  captionRow(s, "tRsFamily", familyCells(), language);
  ruledRow(s);
  // Replaces the value set by beginSide: the values of the back start below the family captions,
  // and drawBackValues begins there.
  s.valuesStartY = s.cursorY;
  sideTitle(s, "主要家庭成员", s.charHeight + s.rowGap);
  s.cursorY = s.valuesStartY;
  for (int i = 0; i < 6; ++i) ruledRow(s);
  thickRule(s);
  s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);

  const std::vector<std::vector<TableCell>> spouse = {
      {{E1, E2, "fpName", "姓    名"}, {E3, E4, "fpBirthday", "出生年月"}, {E6, E7, "fpZz", "政治面貌"}},
      {{E1, E2, "fpMz", "民    族"}, {E3, E4, "fpJg", "籍    贯"}},
      {{E1, E2, "fpXl", "文化程度"}, {E3, E4, "fpHj", "户籍所在地"}, {E6, E7, "fpPhone", "电    话"}},
      {{E1, E2, "fpDw", "工作单位"}, {E6, E7, "fpRz", "职   务"}},
  };
  const QString title = QStringLiteral("配偶情况");
  for (int i = 0; i < 4; ++i) {
    drawCellText(s, QString(title[i]), s.edge(0), s.edge(1), s.cursorY, s.charHeight, s.rowGap, 1);
    captionRow(s, "tRsBasic_P", spouse[size_t(i)], language);
    ruledRow(s);
    // The verticals are split because some cells run across columns. Row 2 has no line at edges 6
    // and 7, so fpJg may reach edge 8; row 4 has none at 3 and 4, so fpDw may reach edge 6. Edges
    // 2, 3, 4 and 7 start at the grid's top where they also divide the family table.
    switch (i) {
      case 0:
        vertical(6, s.rowTopLineY);
        vertical(7, s.gridTopLineY);
        break;
      case 1:
        // Now the top of row 3, from which the lines at edges 6 and 7 go on in the last round.
        s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);
        break;
      case 2:
        vertical(3, s.gridTopLineY);
        vertical(4, s.gridTopLineY);
        break;
      default:
        vertical(2, s.gridTopLineY);
        vertical(6, s.rowTopLineY);
        vertical(7, s.rowTopLineY);
        break;
    }
  }
  thickRule(s);
  s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);

  // Main results.
  captionRow(s, "tRsResult", resultCells(), language);
  ruledRow(s);
  int16_t firstRow = s.cursorY;
  // The title starts beside the second of the nine rows; cursorY is put back before the rows are
  // ruled.
  advance(s);
  sideTitle(s, "主要业绩", s.charHeight + s.rowGap);
  s.cursorY = firstRow;
  for (int i = 0; i < 9; ++i) ruledRow(s);
  vertical(3, s.rowTopLineY);
  thickRule(s);
  s.rowTopLineY = sheetTwips(s.cursorY - s.rowGap / 2.0);

  // Rewards and punishments.
  captionRow(s, "tRsMeed", meedCells(), language);
  ruledRow(s);
  firstRow = s.cursorY;
  advance(s);
  sideTitle(s, "奖励与处分", s.charHeight + s.rowGap);
  s.cursorY = firstRow;
  for (int i = 0; i < 9; ++i) ruledRow(s);
  const double yB = s.cursorY - s.rowGap / 2.0;
  drawRule(s, s.edge(0), yB, s.edge(8), yB);
  vertical(3, s.rowTopLineY);
  vertical(7, s.rowTopLineY);

  // cursorY becomes the bottom line itself, no longer a text top, so that the frame's sides end on
  // it.
  s.cursorY = sheetTwips(yB);
  s.target->setDrawWidth(2);
  lineIn(s, s.edge(0), s.gridTopLineY, s.edge(8), s.gridTopLineY, kSheetTextColour);
  drawRule(s, s.edge(0), s.cursorY, s.edge(8), s.cursorY);
  drawRule(s, s.edge(0), s.gridTopLineY, s.edge(0), s.cursorY);
  drawRule(s, s.edge(8), s.gridTopLineY, s.edge(8), s.cursorY);
  s.target->setDrawWidth(1);
  drawRule(s, s.edge(1), s.gridTopLineY, s.edge(1), s.cursorY);
}

void drawBackValues(ResumeSheet& s, const QString& code) {
  // Set by drawBackFrame, which must therefore have run on this sheet.
  s.cursorY = s.valuesStartY;
  s.target->setForeColor(kSheetTextColour);
  valueRows(s, "tRsFamily", false, code, familyCells(), 6);
  const int16_t spouseTop = s.cursorY;
  {
    db::Recordset p = rsConn().open(QStringLiteral("select * from tRsBasic_P where fcode = ?"), {code});
    // Without a spouse row the four rows stay blank.
    if (!p.EOF_()) {
      const std::vector<std::vector<ValueCell>> rows = {
          {{"fpName", E2, E3}, {"fpBirthday", E4, E6}, {"fpZz", E7, E8}},
          {{"fpMz", E2, E3}, {"fpJg", E4, E8}},
          {{"fpXl", E2, E3}, {"fpHj", E4, E6}, {"fpPhone", E7, E8}},
          {{"fpDw", E2, E6}, {"fpRz", E7, E8}},
      };
      for (const std::vector<ValueCell>& row : rows) {
        for (const ValueCell& v : row)
          drawCellText(s, cellValue(p, v.column), s.edge(v.left.edge), s.edge(v.right.edge), s.cursorY,
                       s.charHeight, s.rowGap, 0);
        advance(s);
      }
    }
  }
  // Counted from the block's top and not from where drawing ended: four spouse rows and the
  // caption row of the results make five pitches, whether or not there is a spouse.
  s.cursorY = int16_t(spouseTop + 5 * (s.charHeight + s.rowGap));
  valueRows(s, "tRsResult", false, code, resultCells(), 9);
  advance(s);
  valueRows(s, "tRsMeed", false, code, meedCells(), 9);
}

}  // namespace

QImage readPhotoBlob(const QByteArray& bytes) {
  QImage picture;
  // loadFromData finds the picture format from the bytes. Empty or unreadable bytes give a null
  // image, which drawPhoto tests for.
  if (!bytes.isEmpty()) picture.loadFromData(bytes);
  return picture;
}

ResumeSheet drawResume(print::Canvas& target, bool onPrinter, const ResumeRequest& request) {
  ResumeSheet s;
  s.target = &target;
  s.onPrinter = onPrinter;
  try {
    db::Recordset row = rsConn().open(QStringLiteral("select * from tRsBasic where fcode = ?"), {request.staffCode});
    const bool hasRow = !row.EOF_();
    // An employee asked for but not on file: nothing is drawn under that code.
    if (request.withValues && !hasRow) throw ResumeError(kStaffMissing);
    const QString branch = hasRow ? row[QStringLiteral("fUnit")].toString() : QString();
    setupSheet(s);
    // 0 draws both sides, 1 the front and 2 the back. Another number answers a sheet that is set
    // up but not drawn on.
    if (request.printPage < 0 || request.printPage > 2) return s;

    // Starts a side: heading, then the first row under it; false when the printer failed.
    const auto beginSide = [&] {
      s.sheetOffsetX = -240;
      if (s.printAborted) return false;
      drawHeading(s, request, branch);
      if (s.printAborted) return false;
      target.setCurrentX(0);
      target.setCurrentY(s.cursorY);
      // One gap below the heading, so that the grid's top line, half a gap above the text, stays
      // clear of it.
      s.cursorY = int16_t(s.cursorY + s.rowGap);
      s.valuesStartY = s.cursorY;
      target.setForeColor(kSheetTextColour);
      return true;
    };
    // The values of a side: none on the printer for the blank résumé; without an employee
    // row the drawing ends here, which is how the blank résumé's preview ends.
    const auto valuesGoOn = [&] {
      // An empty staff code on the printer goes on, so that the back of the blank form is printed
      // too. In the preview a missing row ends the drawing after the first frame.
      if (onPrinter && request.staffCode.isEmpty()) return true;
      return hasRow;
    };
    // Ends a side's print job; a job the printer could not take is its failure.
    const auto endSide = [&] {
      // An aborted job has already been cancelled and reported by guarded, so it is neither ended
      // nor reported again.
      if (!onPrinter || s.printAborted) return;
      if (!target.EndDoc()) {
        s.printAborted = true;
        showMessage(kPrinterFault, ui::vbCritical);
      }
    };

    // The blank résumé on the printer draws frames only and runs no query of the values.
    const bool withRowValues = hasRow && !(onPrinter && request.staffCode.isEmpty());
    if (request.printPage != 2) {
      if (!beginSide()) return s;
      drawFrontGrid(s, request);
      drawFrontHistoryFrame(s, request.language);
      if (!valuesGoOn()) return s;
      if (withRowValues) {
        drawFrontValues(s, row, request.staffName);
        drawFrontHistoryValues(s, request.staffCode);
      }
      endSide();
      // Only 0 goes on to the back. If the front failed on the printer, beginSide answers false
      // and the sheet goes back with printAborted set.
      if (request.printPage != 0) return s;
    }
    if (!beginSide()) return s;
    drawBackFrame(s, request.language);
    if (!valuesGoOn()) return s;
    if (withRowValues) drawBackValues(s, request.staffCode);
    endSide();
  } catch (...) {
    // A job is never left open.
    if (onPrinter) target.KillDoc();
    throw;
  }
  return s;
}

}  // namespace zk_Rs_Ocx
