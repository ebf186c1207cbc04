#include "zk_Load/Csv.h"

#include <QLocale>
#include <cmath>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zk_Load {

QByteArray toGbk(const QString& text) {
  QStringEncoder enc("GB18030");
  return enc.encode(text);
}

QString fromGbk(const QByteArray& bytes) {
  QStringDecoder dec("GB18030");
  return dec.decode(bytes);
}

QString csvText(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

namespace {

const QDate kZeroDay(1899, 12, 30);

QString dateItem(const QDateTime& dt) {
  const QTime t = dt.time();
  const bool midnight = t == QTime(0, 0);
  if (dt.date() == kZeroDay && !midnight) return QLatin1Char('#') + t.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('#');
  QString s = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
  if (!midnight) s += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
  return QLatin1Char('#') + s + QLatin1Char('#');
}

}  // namespace

QString csvItem(const vb::Variant& value) {
  switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: return QStringLiteral("#NULL#");
    case vb::VarType::Long: return QString::number(value.toLong());
    case vb::VarType::Double: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case vb::VarType::Currency: return value.toCurrency().toString();
    case vb::VarType::Boolean: return value.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case vb::VarType::Date: return dateItem(value.toDateTime());
    case vb::VarType::String: return csvText(value.toString());
  }
  return QStringLiteral("#NULL#");
}

QByteArray csvLine(const QStringList& items) { return toGbk(items.join(QLatin1Char(',')) + QStringLiteral("\r\n")); }

namespace {

// The records of the text, at most `most` of them (0: every record).
std::vector<CsvRecord> readRecords(const QString& text, size_t most) {
  std::vector<CsvRecord> out;
  const qsizetype n = text.size();
  qsizetype i = 0;
  int line = 1;
  auto isEol = [&](qsizetype k) { return k < n && (text[k] == QLatin1Char('\r') || text[k] == QLatin1Char('\n')); };
  auto passEol = [&]() {
    // CR LF, a lone LF or a lone CR each end one line.
    if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
    ++i;
    ++line;
  };
  size_t width = 0;  // items of the record before: room for as many in the next
  while (i < n) {
    // Blank lines between records are passed over.
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    if (i >= n) break;
    if (isEol(i)) { passEol(); continue; }
    CsvRecord rec;
    rec.line = line;
    rec.items.reserve(width);
    for (;;) {
      while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
      CsvItem item;
      if (i < n && text[i] == QLatin1Char('"')) {
        item.quoted = true;
        const int startLine = line;
        ++i;
        // The closing quote is the first one not doubled; the text between is taken at once.
        qsizetype q = i;
        bool doubled = false;
        for (;;) {
          q = text.indexOf(QLatin1Char('"'), q);
          if (q < 0) throw CsvError(startLine, QStringLiteral("quote not closed"));
          if (q + 1 < n && text[q + 1] == QLatin1Char('"')) {
            doubled = true;
            q += 2;
            continue;
          }
          break;
        }
        const QStringView body = QStringView(text).mid(i, q - i);
        for (qsizetype k = 0; k < body.size(); ++k)
          if (body[k] == QLatin1Char('\n') || (body[k] == QLatin1Char('\r') && !(k + 1 < body.size() && body[k + 1] == QLatin1Char('\n'))))
            ++line;
        if (!body.isEmpty()) item.text = body.toString();
        if (doubled) item.text.replace(QLatin1String("\"\""), QLatin1String("\""));
        i = q + 1;
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
        if (i < n && text[i] != QLatin1Char(',') && !isEol(i)) throw CsvError(line, QStringLiteral("text after a closing quote"));
      } else {
        const qsizetype start = i;
        while (i < n && text[i] != QLatin1Char(',') && !isEol(i)) ++i;
        item.text = text.mid(start, i - start);
      }
      rec.items.push_back(std::move(item));
      if (i < n && text[i] == QLatin1Char(',')) { ++i; continue; }
      break;
    }
    width = rec.items.size();
    out.push_back(std::move(rec));
    if (out.size() == most) break;
    if (i < n) passEol();
  }
  return out;
}

}  // namespace

QString csvFileText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  return fromGbk(bytes);
}

std::vector<CsvRecord> readCsv(const QByteArray& bytes) { return readCsvText(csvFileText(bytes)); }

std::vector<CsvItem> readCsvHead(const QByteArray& bytes) {
  std::vector<CsvRecord> recs = readRecords(csvFileText(bytes), 1);
  return recs.empty() ? std::vector<CsvItem>() : std::move(recs.front().items);
}

std::vector<CsvRecord> readCsvText(const QString& text) { return readRecords(text, 0); }

namespace {

[[noreturn]] void bad(const QString& what) { throw CsvError(0, what); }

bool parseNumber(const QString& s, double& d) {
  bool ok = false;
  d = s.toDouble(&ok);
  return ok;
}

}  // namespace

vb::Variant csvValue(const CsvItem& item, db::ColKind kind) {
  const QString& t = item.text;
  if (!item.quoted && t.compare(QLatin1String("#NULL#"), Qt::CaseInsensitive) == 0) return vb::Variant::null();
  if (!item.quoted && t.isEmpty()) return vb::Variant::null();
  switch (kind) {
    case db::ColKind::Text:
    case db::ColKind::Memo:
      if (!item.quoted && t.size() >= 2 && t.startsWith(QLatin1Char('#')) && t.endsWith(QLatin1Char('#')))
        return t.mid(1, t.size() - 2);
      return t;
    case db::ColKind::Byte:
    case db::ColKind::Integer:
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: {
      bool ok = false;
      const qlonglong v = t.trimmed().toLongLong(&ok);
      if (ok) return vb::Variant(v);
      double d = 0;
      if (parseNumber(t.trimmed(), d) && std::fabs(d) < 9.0e18 && d == double(qlonglong(d))) return vb::Variant(qlonglong(d));
      bad(QStringLiteral("not a whole number: ") + t);
    }
    case db::ColKind::Double: {
      double d = 0;
      if (!parseNumber(t.trimmed(), d)) bad(QStringLiteral("not a number: ") + t);
      return d;
    }
    case db::ColKind::Currency: {
      vb::Currency c;
      if (!vb::Currency::parse(t.trimmed(), c)) bad(QStringLiteral("not an amount: ") + t);
      return vb::Variant(c);
    }
    case db::ColKind::Boolean: {
      QString u = t.trimmed().toUpper();
      if (u.startsWith(QLatin1Char('#')) && u.endsWith(QLatin1Char('#')) && u.size() >= 2) u = u.mid(1, u.size() - 2);
      if (u == QLatin1String("TRUE") || u == QLatin1String("-1") || u == QLatin1String("1")) return true;
      if (u == QLatin1String("FALSE") || u == QLatin1String("0")) return false;
      bad(QStringLiteral("not yes or no: ") + t);
    }
    case db::ColKind::Date: {
      QString u = t.trimmed();
      if (u.startsWith(QLatin1Char('#')) && u.endsWith(QLatin1Char('#')) && u.size() >= 2) u = u.mid(1, u.size() - 2);
      for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy/M/d H:mm:ss", "yyyy/M/d", "yyyy-M-d"}) {
        const QDateTime dt = QDateTime::fromString(u, QLatin1String(f));
        if (dt.isValid()) return dt;
        const QDate d = QDate::fromString(u, QLatin1String(f));
        if (d.isValid()) return vb::Variant(d);
      }
      const QTime tm = QTime::fromString(u, QStringLiteral("HH:mm:ss"));
      if (tm.isValid()) return QDateTime(kZeroDay, tm);
      bad(QStringLiteral("not a date: ") + t);
    }
    case db::ColKind::Blob: return vb::Variant::null();
  }
  return t;
}

}  // namespace zk_Load
