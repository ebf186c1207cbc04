#include "zk_Pnt/mdlPageFunc.h"

#include "vb/Conv.h"
#include "vb/Format.h"
#include "vb/Strings.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlPnt.h"

#include <cmath>

namespace zk_Pnt {

namespace {

std::function<QDateTime()>& clock() {
  static std::function<QDateTime()> c;
  return c;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

// The value fitted to width bytes: blanks added when shorter, cut when longer.
QString fitTo(const QString& value, int width) {
  const int len = vb::getByteLen(value);
  if (len > width) return vb::getLeftByte(value, width);
  return value + QString(width - len, QLatin1Char(' '));
}

bool widthOf(const QString& text, double& w) {
  return !text.trimmed().isEmpty() && vb::parseNumber(text, w) && std::isfinite(w);
}

}  // namespace

void setPageClock(std::function<QDateTime()> c) { clock() = std::move(c); }

QString expandPageFunctions(const QString& e) {
  const PntState& s = state();
  const QDateTime t = now();
  const QString page = getResText(515) + QString::number(s.layout.currentPage) + QStringLiteral("/") +
                       QString::number(s.layout.pageCount) + getResText(516);
  struct Fixed {
    int id;
    QString plain, wide;
  };
  const Fixed fixed[] = {
      {504, s.FullName, s.FullName},
      {505, s.AcctName, s.AcctName},
      {506, s.myName, s.myName},
      {509, vb::Format(vb::Variant(t), QStringLiteral("Long Date")), t.toString(QStringLiteral("yyyy年MM月dd日"))},
      {510, vb::Format(vb::Variant(t), QStringLiteral("Long Time")), vb::Format(vb::Variant(t), getResText(726))},
      {511, page, page},
      {508, s.UserName, s.UserName},
  };
  for (const Fixed& f : fixed)
    if (e == getResText(f.id)) return f.plain;
  for (const Fixed& f : fixed) {
    const QString key = getResText(f.id) + QLatin1Char(',');
    if (!e.startsWith(key)) continue;
    double w;
    if (!widthOf(e.mid(key.size()), w)) return e;
    const int width = int(std::min(32767.0, std::abs(vb::roundHalfEven(w))));
    // A width of 0 asks for no width: the plain value of the width form.
    return width == 0 ? f.wide : fitTo(f.wide, width);
  }
  if (e == getResText(519)) return {};
  QString key = e;
  int width = 0;
  const int comma = int(e.indexOf(QLatin1Char(',')));
  double w;
  if (comma >= 0 && widthOf(e.mid(comma + 1), w)) {
    key = e.left(comma);
    width = int(std::min(32767.0, std::abs(vb::roundHalfEven(w))));
  }
  for (const FunctionRow& row : s.functionTable)
    if (row.key == key) return width == 0 ? row.value : fitTo(row.value, width);
  return e;
}

QString expandPageText(const QString& text) {
  QString out;
  QString rest = text;
  while (!rest.isEmpty()) {
    const int open = int(rest.indexOf(QLatin1Char('{')));
    const int close = open < 0 ? -1 : int(rest.indexOf(QLatin1Char('}'), open));
    if (open < 0 || close < 0) {
      out += rest;
      break;
    }
    out += rest.left(open);
    out += expandPageFunctions(rest.mid(open + 1, close - open - 1));
    rest = rest.mid(close + 1);
  }
  return out;
}

}  // namespace zk_Pnt
