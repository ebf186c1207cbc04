#include "zk_Pnt/mdlTask.h"

#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlPnt.h"

#include <QStringList>
#include <cmath>

namespace zk_Pnt {

namespace {

// A stored number as its text's value, rounded halves to even; Null and text count 0.
int64_t num(const db::Recordset& rs, const QString& name) {
  const vb::Variant& v = rs[name];
  if (v.isNull() || v.isEmpty()) return 0;
  return int64_t(vb::roundHalfEven(vb::Val(v.toString())));
}

int16_t num16(const db::Recordset& rs, const QString& name) {
  const int64_t n = num(rs, name);
  return int16_t(std::clamp<int64_t>(n, INT16_MIN, INT16_MAX));
}

FontSpec readFont(const db::Recordset& rs, const QString& prefix) {
  FontSpec f;
  f.name = rs[prefix + QStringLiteral("Name")].toString();
  f.size = num16(rs, prefix + QStringLiteral("Size"));
  f.bold = num16(rs, prefix + QStringLiteral("Bold"));
  f.italic = num16(rs, prefix + QStringLiteral("Italic"));
  f.strikethru = num16(rs, prefix + QStringLiteral("Strikethru"));
  f.underline = num16(rs, prefix + QStringLiteral("Underline"));
  f.color = int32_t(num(rs, prefix + QStringLiteral("Color")));
  return f;
}

void addColumn(db::Connection& c, const QString& name, int size) {
  c.execute(QStringLiteral("ALTER TABLE tPntSet ADD %1 %2 NULL")
                .arg(name, c.dialect().columnType(db::ColKind::Text, size)));
}

}  // namespace

void parseSumColumns(const QString& text) {
  std::vector<int16_t>& list = state().task.sumColumns;
  list.clear();
  const QStringList parts = text.trimmed().split(QLatin1Char(','));
  for (const QString& p : parts) {
    double d;
    if (p.trimmed().isEmpty() || !vb::parseNumber(p, d) || !(d > 1) || d > INT16_MAX) continue;
    const double col = vb::roundHalfEven(d);
    if (col > 1) list.push_back(int16_t(col));   // "1.18" is column 1, which never gets page sums
  }
}

QString joinSumColumns() {
  QStringList parts;
  for (int16_t c : state().task.sumColumns) parts << QString::number(c);
  return parts.join(QLatin1Char(','));
}

void readPrintTask() {
  PntState& s = state();
  db::Connection& c = *s.conn;
  db::Recordset rs = c.open(QStringLiteral("SELECT * FROM tPntSet WHERE fPrintTask = ?"), {s.myName});
  if (rs.EOF_()) {
    if (!c.dialect().columnExists(c, QStringLiteral("tPntSet"), QStringLiteral("ColField")))
      addColumn(c, QStringLiteral("ColField"), 50);
    if (!c.dialect().columnExists(c, QStringLiteral("tPntSet"), QStringLiteral("fTabType"))) {
      addColumn(c, QStringLiteral("fTabType"), 20);
      s.TableType.clear();
    }
    if (!s.TableType.isEmpty())
      rs = c.open(QStringLiteral("SELECT * FROM tPntSet WHERE fTabType = ?") + c.dialect().limit(1), {s.TableType});
  }
  TaskSettings& t = s.task;
  if (rs.EOF_()) {
    t.fwidth = 200;
    t.fheight = 280;
    t.ftop = t.fbottom = t.fLeft = t.fRight = 10;
    t.fRows = 30;
    t.fEmpty = 0;
    t.fDefault = 1;
    t.fDetailLine = 0;
    t.fNoTotle = 0;
    for (FontSpec* f : {&t.headFont, &t.bodyFont}) {
      f->name = getResText(521);
      f->size = 9;
      f->bold = f->italic = f->strikethru = f->underline = 0;
    }
    parseSumColumns(QString());
    return;
  }
  const QString stored = rs[QStringLiteral("fPrintTask")].toString();
  if (stored != s.myName) s.myName = stored;
  t.fwidth = num16(rs, QStringLiteral("fwidth"));
  t.fheight = int32_t(num(rs, QStringLiteral("fheight")));
  t.ftop = num16(rs, QStringLiteral("ftop"));
  t.fbottom = num16(rs, QStringLiteral("fbottom"));
  t.fLeft = num16(rs, QStringLiteral("fLeft"));
  t.fRight = num16(rs, QStringLiteral("fRight"));
  t.fRows = num16(rs, QStringLiteral("fRows"));
  t.fDefault = num16(rs, QStringLiteral("fDefault"));
  t.fEmpty = num16(rs, QStringLiteral("fEmpty"));
  t.fNoFixedCol = num16(rs, QStringLiteral("fNoFixedCol"));
  t.fNoTotle = num16(rs, QStringLiteral("fNoTotle"));
  t.fDetailLine = num16(rs, QStringLiteral("fDetailLine"));
  t.fPaperSize = num16(rs, QStringLiteral("fPaperSize"));
  t.headFont = readFont(rs, QStringLiteral("fTabFont"));
  t.bodyFont = readFont(rs, QStringLiteral("fContentFont"));
  const int64_t orientation = num(rs, QStringLiteral("fOrientation"));
  t.landscape = std::abs(orientation) == 2 ? 1 : 0;
  t.continuous = orientation < 0 ? 0 : 1;
  QString colField;
  if (rs.fieldIndex(QStringLiteral("ColField")) >= 0)
    colField = rs[QStringLiteral("ColField")].toString();
  else
    addColumn(c, QStringLiteral("ColField"), 50);
  if (rs.fieldIndex(QStringLiteral("fTabType")) < 0) {
    addColumn(c, QStringLiteral("fTabType"), 20);
    s.TableType.clear();
    parseSumColumns(colField);
    return;
  }
  const QString category = rs[QStringLiteral("fTabType")].toString();
  if (category.isEmpty() && !s.TableType.isEmpty())
    c.execute(QStringLiteral("UPDATE tPntSet SET fTabType = ? WHERE fPrintTask = ?"), {s.TableType, s.myName});
  else
    s.TableType = category;
  parseSumColumns(colField);
}

void readPageRows() {
  PntState& s = state();
  db::Connection& c = *s.conn;
  db::Recordset rs =
      c.open(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {s.myName});
  if (!rs.EOF_() && rs[0].toLong() > 0) return;
  const QString insert = QStringLiteral(
      "INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, fFontSize, "
      "fFontBold, fFontItalic, fFontStrikethru, fFontUnderline, fFontColor) VALUES (?, 0, ?, 1, ?, ?, ?, ?, 0, 0, 0, 0)");
  db::Transaction tx = c.begin();
  c.execute(insert, {s.myName, 1, QStringLiteral("{") + getResText(504) + QStringLiteral("}"), getResText(521), 12, 1});
  c.execute(insert, {s.myName, 2, QStringLiteral("{") + getResText(506) + QStringLiteral("}"), getResText(521), 9, 0});
  tx.commit();
}

void loadPrintTask() {
  readPrintTask();
  readPageRows();
}

void savePrintTask() {
  PntState& s = state();
  db::Connection& c = *s.conn;
  const TaskSettings& t = s.task;
  int orientation = t.landscape == 1 ? 2 : 1;
  if (t.continuous == 0) orientation = -orientation;

  QStringList cols{QStringLiteral("fwidth"),    QStringLiteral("ftop"),        QStringLiteral("fbottom"),
                   QStringLiteral("fLeft"),     QStringLiteral("fRight"),      QStringLiteral("fRows"),
                   QStringLiteral("fDefault"),  QStringLiteral("fEmpty"),      QStringLiteral("fNoFixedCol"),
                   QStringLiteral("fNoTotle"),  QStringLiteral("fPaperSize"),  QStringLiteral("fDetailLine"),
                   QStringLiteral("fOrientation")};
  db::Params p{t.fwidth, t.ftop, t.fbottom, t.fLeft, t.fRight, t.fRows, t.fDefault, t.fEmpty,
               t.fNoFixedCol, t.fNoTotle, t.fPaperSize, t.fDetailLine, orientation};
  auto addFont = [&](const QString& prefix, const FontSpec& f) {
    for (const char* part : {"Name", "Size", "Bold", "Italic", "Strikethru", "Underline", "Color"})
      cols << prefix + QLatin1String(part);
    p.insert(p.end(), {f.name, f.size, f.bold, f.italic, f.strikethru, f.underline, int(f.color)});
  };
  addFont(QStringLiteral("fTabFont"), t.headFont);
  addFont(QStringLiteral("fContentFont"), t.bodyFont);
  cols << QStringLiteral("ColField") << QStringLiteral("fTabType");
  p.push_back(QStringLiteral(" ") + joinSumColumns());
  p.push_back(s.TableType);

  db::Transaction tx = c.begin();
  db::Recordset rs = c.open(QStringLiteral("SELECT COUNT(*) FROM tPntSet WHERE fPrintTask = ?"), {s.myName});
  const bool exists = !rs.EOF_() && rs[0].toLong() > 0;
  // A landscape task keeps the height it had; a new one always gets one, so that it never
  // reads back with a page of no height.
  if (t.landscape == 0 || !exists) {
    cols << QStringLiteral("fheight");
    p.push_back(int(t.fheight));
  }
  if (exists) {
    QStringList sets;
    for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
    p.push_back(s.myName);
    c.execute(QStringLiteral("UPDATE tPntSet SET %1 WHERE fPrintTask = ?").arg(sets.join(QStringLiteral(", "))), p);
  } else {
    cols.prepend(QStringLiteral("fPrintTask"));
    p.insert(p.begin(), s.myName);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    c.execute(QStringLiteral("INSERT INTO tPntSet (%1) VALUES (%2)")
                  .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              p);
  }
  tx.commit();
}

}  // namespace zk_Pnt
