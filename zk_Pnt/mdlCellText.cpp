#include "zk_Pnt/mdlCellText.h"

#include "print/Canvas.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Pnt/mdlPnt.h"

#include <QRegularExpression>
#include <cmath>

namespace zk_Pnt {

namespace {

const QString kRef = QStringLiteral("繁");

double halfRef(const print::Canvas& c) { return c.TextWidth(kRef) / 2.0; }

// Lowers the canvas font by a quarter point; false when it cannot get smaller.
bool shrink(print::Canvas& c, double& size) {
  size -= 0.25;
  if (size <= 0) return false;
  c.setFontSize(size);
  return !(c.FontSize() > size);
}

// Breaks text into lines no wider than w (a line holds at least one character), and at
// every line end, which the canvas would otherwise break on uncounted.
QStringList breakLines(const print::Canvas& c, const QString& text, double w) {
  const int perLine = std::max(1, int(vb::roundHalfEven(2.0 * w / c.TextWidth(kRef))));
  static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
  const bool oneParagraph = !text.contains(u'\n') && !text.contains(u'\r');
  QStringList lines;
  for (const QString& para : oneParagraph ? QStringList{text} : text.split(ends)) {
    QString rest = para;
    do {
      int n = std::min<int>(perLine, int(rest.size()));
      if (c.TextWidth(rest.left(n)) <= w) {
        while (n < rest.size() && c.TextWidth(rest.left(n + 1)) <= w) ++n;
      } else {
        while (n > 1 && c.TextWidth(rest.left(n)) > w) --n;
      }
      lines << rest.left(n);
      rest = rest.mid(n);
    } while (!rest.isEmpty());
  }
  return lines;
}

}  // namespace

QString amountInWords(const QString& amount) {
  QString t = amount.trimmed();
  QString sign;
  // The sign is kept: a refund must not print as an amount due.
  if (t.startsWith(QLatin1Char('-'))) {
    sign = QStringLiteral("负");
    t = t.mid(1);
  }
  QString intPart = t, dec = QStringLiteral("00");
  const int dot = t.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    intPart = t.left(dot);
    dec = t.mid(dot + 1);
    if (dec.size() == 1) dec += QLatin1Char('0');
  }
  const QString units634 = getResText(634), units636 = getResText(636);
  const int n = int(intPart.size());
  QString units;
  if (n <= 9) {
    units = units634.right(n);
  } else {
    units = units634;
    int r = n - 9;
    while (r > 8) {
      units = units636 + units;
      r -= 8;
    }
    units = units636.right(r) + units;
  }
  units += getResText(635);
  const QString digits = getResText(637);
  const QString all = intPart + dec;
  QString out = sign;
  for (int i = 0; i < all.size(); ++i) {
    const QChar ch = all.at(i);
    const int d = ch.isDigit() && ch.unicode() < 128 ? ch.unicode() - '0' : 0;
    out += digits.at(d);
    if (i < units.size()) out += units.at(i);
  }
  return out;
}

void applyFontRecord(print::Canvas& canvas, const FontSpec& font, int16_t& halfWidth, int16_t& lineHeight) {
  print::Font f;
  f.name = font.name;
  f.size = print::snapFontSize(font.size * state().zoom);
  f.bold = font.bold != 0;
  f.italic = font.italic != 0;
  f.underline = font.underline != 0;
  f.strikethru = font.strikethru != 0;
  canvas.setFont(f);
  halfWidth = int16_t(vb::roundHalfEven(halfRef(canvas)));
  lineHeight = int16_t(vb::roundHalfEven(canvas.TextHeight(kRef)));
}

QString printedHeading(const QString& heading) {
  if (heading.endsWith(u'↑') || heading.endsWith(u'↓')) return heading.chopped(1);
  return heading;
}

int wrappedLineCount(const print::Canvas& canvas, const QString& text, int left, int right) {
  static const QString rules = QStringLiteral("-=_－");
  const double w = right - left - 48;
  if (text.isEmpty() || w <= 0 || (rules.contains(text.front()) && text.back() == text.front())) return 1;
  return int(breakLines(canvas, text, w).size());
}

void printCellText(print::Canvas& canvas, const QString& text, int left, int right, int32_t y, int rowHeight,
                   int alignment, int verticalMode, double leading, double rightInset) {
  const double kept = canvas.FontSize();
  const double w = right - left - 48;
  double size = kept;
  QStringList lines;
  bool ruled = false;
  double tw = 0;
  if (alignment == -1) {
    static const QString rules = QStringLiteral("-=_－");
    ruled = !text.isEmpty() && rules.contains(text.front()) && text.back() == text.front();
    if (!ruled && w > 0) {
      // The width estimate is cheap but counts too few lines (breaks waste room, line ends
      // add lines), so the lines actually broken decide the fit. One line stands where
      // single-line cells stand; more must fit the row.
      auto linesNeeded = [&] { return std::ceil(canvas.TextWidth(text) / w); };
      double m = linesNeeded(), g = canvas.TextHeight(kRef);
      while (m > 1 && rowHeight + leading < m * g && size > 0) {
        if (!shrink(canvas, size)) break;
        m = linesNeeded();
        g = canvas.TextHeight(kRef);
      }
      lines = breakLines(canvas, text, w);
      while (lines.size() > 1 && rowHeight + leading < lines.size() * g && shrink(canvas, size)) {
        lines = breakLines(canvas, text, w);
        g = canvas.TextHeight(kRef);
      }
      // At the smallest size the lines past the row are left out rather than drawn over the next row.
      const qsizetype room = std::max<qsizetype>(1, qsizetype((rowHeight + leading) / g));
      if (lines.size() > room) lines = lines.mid(0, room);
    }
  } else if (alignment >= 0 && alignment <= 3) {
    while (canvas.TextWidth(text) > w && size > 0)
      if (!shrink(canvas, size)) break;
    tw = vb::roundHalfEven(canvas.TextWidth(text));
  }
  double top = y;
  if (verticalMode == 0) top = y - leading / 2 + 48;
  else if (verticalMode == 1) top = y + leading / 2 - 48;
  canvas.setCurrentY(top);
  switch (alignment) {
    case -1:
      if (ruled || lines.isEmpty()) {
        canvas.setCurrentX(left + 24);
        canvas.Print(text);
      } else {
        for (const QString& line : lines) {
          canvas.setCurrentX(left + 24);
          canvas.Print(line);
        }
      }
      break;
    case 0:
      canvas.setCurrentX(left + 24);
      canvas.Print(text, false);
      break;
    case 1:
      canvas.setCurrentX(left + (right - left - tw) / 2);
      canvas.Print(text, false);
      break;
    case 2:
      canvas.setCurrentX(right - rightInset - tw - 24);
      canvas.Print(text, false);
      break;
    case 3: {
      if (text.isEmpty()) break;
      const double gap = vb::roundHalfEven((right - left - 48 - tw) / double(text.size()));
      double x = left + 24 + gap / 2;
      for (QChar ch : text) {
        canvas.setCurrentX(x);
        canvas.setCurrentY(top);
        canvas.Print(QString(ch), false);
        x = canvas.CurrentX() + gap;
      }
      break;
    }
    default:
      break;
  }
  canvas.setFontSize(kept);
}

void printAmountLine(print::Canvas& canvas, int left, int right, int y) {
  const PntState& s = state();
  const QString label = getResText(711) + QStringLiteral(": ");
  QString amount;
  if (!s.eNumber.trimmed().isEmpty()) amount = vb::Format(vb::Variant(vb::Val(s.eNumber)), QStringLiteral("###,###,###.00"));
  const QString caps = s.cNumber;
  const int h = int(vb::roundHalfEven(caps.size() / 2.0));
  int16_t wa, ha, wb, hb;
  applyFontRecord(canvas, s.task.headFont, wa, ha);
  auto leftWidth = [&] {
    return canvas.TextWidth(label + caps.left(h) + QString(h, QLatin1Char(' ')) + QStringLiteral("  ") + amount);
  };
  double lw = leftWidth();
  double step = wa + 5;
  applyFontRecord(canvas, s.task.bodyFont, wb, hb);
  auto rightWidth = [&] { return canvas.TextWidth(caps.right(caps.size() - h) + QString(h, QLatin1Char(' '))); };
  double rw = rightWidth();
  double z1 = canvas.FontSize(), z2 = z1;
  double hbD = hb, haD = ha, wbD = wb;
  while (z1 > 0 && z2 > 0 && (right - left - 48) < lw + rw) {
    int16_t a, b;
    applyFontRecord(canvas, s.task.headFont, a, b);
    if (!shrink(canvas, z1)) break;
    lw = leftWidth();
    haD = canvas.TextHeight(kRef);
    step = halfRef(canvas);
    applyFontRecord(canvas, s.task.bodyFont, a, b);
    if (!shrink(canvas, z2)) break;
    rw = rightWidth();
    hbD = canvas.TextHeight(kRef);
    wbD = halfRef(canvas);
  }
  double x = vb::roundHalfEven(right - 160 - wbD);
  const double top = hbD > haD ? vb::roundHalfEven(y + hbD - haD) : y;
  int16_t a, b;
  applyFontRecord(canvas, s.task.headFont, a, b);
  canvas.setFontSize(z1);
  auto put = [&](QChar ch, double px) {
    canvas.setCurrentX(px);
    canvas.setCurrentY(top);
    canvas.Print(QString(ch), false);
  };
  for (int i = int(amount.size()) - 1; i >= 0; --i) {
    put(amount.at(i), x);
    x -= step;
  }
  x = left + step;
  for (QChar ch : label) {
    put(ch, x);
    x += 2 * step;
  }
  x += step;
  for (QChar ch : caps) {
    put(ch, x);
    x += 3 * wbD;
  }
}

HeadBreak firstBreak(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') return {int(i), 1};
    if (text[i] == u'\r') return {int(i), i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1};
  }
  return {};
}

}  // namespace zk_Pnt
