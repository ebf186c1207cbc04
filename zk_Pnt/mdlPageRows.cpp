#include "zk_Pnt/mdlPageRows.h"

#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Pnt/mdlPnt.h"

namespace zk_Pnt {

namespace {

QString emptyLineMarker() { return QStringLiteral("{") + getResText(519) + QStringLiteral("}"); }

}  // namespace

PageLines readPageLines(int band) {
  const PntState& s = state();
  PageLines lines;
  db::Recordset rs = s.conn->open(
      QStringLiteral("SELECT * FROM tPntSetDetail WHERE fPrintTask = ? AND fTabType = ? ORDER BY fRow, fAlignment"),
      {s.myName, band});
  auto n16 = [&](const char* f) { return int16_t(vb::Val(rs[QLatin1String(f)].toString())); };
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int row = int(rs[QStringLiteral("fRow")].toLong());
    const int col = int(rs[QStringLiteral("fAlignment")].toLong());
    if (row < 1 || row > 999 || col < 0 || col > 2) continue;
    if (int(lines.size()) < row) lines.resize(size_t(row));
    PageCell& c = lines[size_t(row) - 1][size_t(col)];
    const QString content = rs[QStringLiteral("fContent")].toString();
    c.text = content == emptyLineMarker() ? QString() : content;
    c.font.name = rs[QStringLiteral("fFontName")].toString();
    c.font.size = n16("fFontSize");
    c.font.bold = n16("fFontBold");
    c.font.italic = n16("fFontItalic");
    c.font.strikethru = n16("fFontStrikethru");
    c.font.underline = n16("fFontUnderline");
    c.font.color = int32_t(rs[QStringLiteral("fFontColor")].toLong());
    c.stored = true;
  }
  return lines;
}

void writePageLines(const PageLines& head, const PageLines& foot) {
  PntState& s = state();
  db::Connection& c = *s.conn;
  const QString insert = QStringLiteral(
      "INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, fFontSize, fFontBold, "
      "fFontItalic, fFontStrikethru, fFontUnderline, fFontColor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // One transaction: a failed save keeps the lines the task had.
  db::Transaction tx = c.begin();
  c.execute(QStringLiteral("DELETE FROM tPntSetDetail WHERE fPrintTask = ?"), {s.myName});
  auto put = [&](int band, int row, int col, const QString& text, const FontSpec& f) {
    c.execute(insert, {s.myName, band, row, col, text, f.name, f.size, f.bold, f.italic, f.strikethru, f.underline,
                       int(f.color)});
  };
  for (int band = 0; band <= 1; ++band) {
    const PageLines& lines = band == 0 ? head : foot;
    for (size_t r = 0; r < lines.size(); ++r) {
      bool any = false;
      for (int col = 0; col < 3; ++col) {
        const PageCell& cell = lines[r][size_t(col)];
        if (cell.text.isEmpty()) continue;
        put(band, int(r) + 1, col, cell.text, cell.font);
        any = true;
      }
      if (!any) put(band, int(r) + 1, 0, emptyLineMarker(), lines[r][0].font);
    }
  }
  tx.commit();
}

}  // namespace zk_Pnt
