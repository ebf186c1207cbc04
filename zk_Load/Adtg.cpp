#include "zk_Load/Adtg.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace zk_Load {

namespace {

// Tokens and types of the format.
constexpr uint8_t kTokHeader = 0x01;
constexpr uint8_t kTokTable = 0x05;
constexpr uint8_t kTokColumn = 0x06;
constexpr uint8_t kTokRow = 0x07;
constexpr uint8_t kTokEnd = 0x0F;

constexpr uint16_t DBTYPE_I2 = 2, DBTYPE_I4 = 3, DBTYPE_R8 = 5, DBTYPE_CY = 6, DBTYPE_DATE = 7,
                   DBTYPE_BOOL = 11, DBTYPE_UI1 = 17, DBTYPE_BYTES = 128, DBTYPE_WSTR = 130;
constexpr uint32_t FLAG_FIXED = 0x10, FLAG_NULLABLE = 0x20, FLAG_MAYBENULL = 0x40, FLAG_LONG = 0x80;
constexpr uint16_t kCodePage = 936;
constexpr int kMaxColumns = 4096;

const QDate kZeroDay(1899, 12, 30);

struct Writer {
  QByteArray b;
  void u8(uint8_t v) { b.append(char(v)); }
  void u16(uint16_t v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); }
  void u32(uint32_t v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); }
  void i64(int64_t v) { char x[8]; qToLittleEndian(v, x); b.append(x, 8); }
  void f64(double d) { uint64_t u; std::memcpy(&u, &d, 8); i64(int64_t(u)); }
  void str(const QString& s) {  // count of UTF-16 units, then the units
    if (s.size() > 0xFFFF) throw AdtgError("name too long");
    u16(uint16_t(s.size()));
    for (QChar c : s) u16(c.unicode());
  }
  void wstr(const QString& s) {  // byte count, then UTF-16LE
    u32(uint32_t(s.size() * 2));
    for (QChar c : s) u16(c.unicode());
  }
};

struct Reader {
  const QByteArray& b;
  qsizetype pos = 0;
  qsizetype end;
  Reader(const QByteArray& bytes, qsizetype from, qsizetype to) : b(bytes), pos(from), end(to) {}
  void need(qsizetype n) const {
    if (n < 0 || end - pos < n) throw AdtgError("file ends early");
  }
  uint8_t u8() { need(1); return uint8_t(b[pos++]); }
  uint16_t u16() { need(2); auto v = qFromLittleEndian<uint16_t>(b.constData() + pos); pos += 2; return v; }
  uint32_t u32() { need(4); auto v = qFromLittleEndian<uint32_t>(b.constData() + pos); pos += 4; return v; }
  int64_t i64() { need(8); auto v = qFromLittleEndian<int64_t>(b.constData() + pos); pos += 8; return v; }
  double f64() { uint64_t u = uint64_t(i64()); double d; std::memcpy(&d, &u, 8); return d; }
  QString units(qsizetype count) {
    need(count * 2);
    QString s(count, Qt::Uninitialized);
    for (qsizetype k = 0; k < count; ++k) s[k] = QChar(qFromLittleEndian<uint16_t>(b.constData() + pos + 2 * k));
    pos += count * 2;
    return s;
  }
  QString str() { return units(u16()); }
  QString wstr() {
    const uint32_t n = u32();
    if (n % 2) throw AdtgError("odd text length");
    return units(qsizetype(n / 2));
  }
  QByteArray bytes() {
    const uint32_t n = u32();
    need(qsizetype(n));
    QByteArray out = b.mid(pos, qsizetype(n));
    pos += n;
    return out;
  }
};

uint16_t dbType(db::ColKind k) {
  switch (k) {
    case db::ColKind::Byte: return DBTYPE_UI1;
    case db::ColKind::Integer: return DBTYPE_I2;
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: return DBTYPE_I4;
    case db::ColKind::Text:
    case db::ColKind::Memo: return DBTYPE_WSTR;
    case db::ColKind::Double: return DBTYPE_R8;
    case db::ColKind::Currency: return DBTYPE_CY;
    case db::ColKind::Date: return DBTYPE_DATE;
    case db::ColKind::Boolean: return DBTYPE_BOOL;
    case db::ColKind::Blob: return DBTYPE_BYTES;
  }
  return DBTYPE_WSTR;
}

db::ColKind kindOf(uint16_t type, uint32_t flags) {
  switch (type) {
    case DBTYPE_UI1: return db::ColKind::Byte;
    case DBTYPE_I2: return db::ColKind::Integer;
    case DBTYPE_I4: return db::ColKind::Long;
    case DBTYPE_R8: return db::ColKind::Double;
    case DBTYPE_CY: return db::ColKind::Currency;
    case DBTYPE_DATE: return db::ColKind::Date;
    case DBTYPE_BOOL: return db::ColKind::Boolean;
    case DBTYPE_BYTES: return db::ColKind::Blob;
    case DBTYPE_WSTR: return (flags & FLAG_LONG) ? db::ColKind::Memo : db::ColKind::Text;
  }
  throw AdtgError("unknown column type " + std::to_string(type));
}

double oleDate(const QDateTime& dt) {
  const qint64 days = kZeroDay.daysTo(dt.date());
  const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
  return days >= 0 ? double(days) + frac : double(days) - frac;  // before 1899 the fraction counts forward
}

QDateTime fromOleDate(double d) {
  if (!std::isfinite(d) || std::fabs(d) > 3.0e6) throw AdtgError("date out of range");
  const double whole = std::trunc(d);
  const double frac = std::fabs(d - whole);
  qint64 secs = std::llround(frac * 86400.0);
  qint64 days = qint64(whole);
  if (secs >= 86400) { secs -= 86400; days += d >= 0 ? 1 : -1; }
  return QDateTime(kZeroDay.addDays(days), QTime(0, 0).addSecs(int(secs)));
}

void writeValue(Writer& w, const AdtgColumn& c, const AdtgCell& cell) {
  const vb::Variant& v = cell.value;
  switch (c.kind) {
    case db::ColKind::Byte: w.u8(uint8_t(v.toLong())); break;
    case db::ColKind::Integer: w.u16(uint16_t(int16_t(v.toLong()))); break;
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: w.u32(uint32_t(int32_t(v.toLong()))); break;
    case db::ColKind::Text:
    case db::ColKind::Memo: w.wstr(v.toString()); break;
    case db::ColKind::Double: w.f64(v.toDouble()); break;
    case db::ColKind::Currency: w.i64(v.toCurrency().tenThousandths); break;
    case db::ColKind::Date: w.f64(oleDate(v.toDateTime())); break;
    case db::ColKind::Boolean: w.u16(v.toBool() ? 0xFFFF : 0); break;
    case db::ColKind::Blob:
      w.u32(uint32_t(cell.bytes.size()));
      w.b.append(cell.bytes);
      break;
  }
}

AdtgCell readValue(Reader& r, const AdtgColumn& c) {
  AdtgCell cell;
  switch (c.kind) {
    case db::ColKind::Byte: cell.value = int(r.u8()); break;
    case db::ColKind::Integer: cell.value = int(int16_t(r.u16())); break;
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: cell.value = int(int32_t(r.u32())); break;
    case db::ColKind::Text:
    case db::ColKind::Memo: cell.value = r.wstr(); break;
    case db::ColKind::Double: cell.value = r.f64(); break;
    case db::ColKind::Currency: cell.value = vb::Currency::fromRaw(r.i64()); break;
    case db::ColKind::Date: cell.value = fromOleDate(r.f64()); break;
    case db::ColKind::Boolean: cell.value = r.u16() != 0; break;
    case db::ColKind::Blob: cell.bytes = r.bytes(); break;
  }
  return cell;
}

// A sized element: the token, then its size (16 or 32 bits), then the body.
void putElement(Writer& out, uint8_t token, const QByteArray& body, bool wide) {
  out.u8(token);
  if (wide) out.u32(uint32_t(body.size()));
  else {
    if (body.size() > 0xFFFF) throw AdtgError("element too long");
    out.u16(uint16_t(body.size()));
  }
  out.b.append(body);
}

}  // namespace

int AdtgTable::columnIndex(const QString& name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

QByteArray encodeAdtg(const AdtgTable& t) {
  if (t.columns.size() > size_t(kMaxColumns)) throw AdtgError("too many columns");
  Writer out;
  // Header: signature, version 1.0, little-endian, Unicode text.
  out.u8(kTokHeader);
  out.u8(7);
  out.b.append("TG!", 3);
  out.u8(1);
  out.u8(0);
  out.u8(0);
  out.u8(1);

  Writer tab;
  tab.u16(1);                 // table ordinal
  tab.str(t.tableName);       // original name
  tab.str(t.tableName);       // update name
  tab.u16(kCodePage);
  tab.u16(uint16_t(t.columns.size()));
  tab.u16(0);                 // no key columns
  putElement(out, kTokTable, tab.b, false);

  for (size_t i = 0; i < t.columns.size(); ++i) {
    const AdtgColumn& c = t.columns[i];
    Writer col;
    col.u8(0x01);             // presence: friendly column name
    col.u8(0);
    col.u8(0);
    col.u16(uint16_t(i + 1));
    col.str(c.name);
    col.u16(dbType(c.kind));
    const bool isLong = c.kind == db::ColKind::Memo || c.kind == db::ColKind::Blob;
    col.u32(c.kind == db::ColKind::Text ? uint32_t(c.size) : 0);
    col.u32(0);               // precision
    col.u32(0);               // scale
    uint32_t flags = c.nullable ? (FLAG_NULLABLE | FLAG_MAYBENULL) : 0;
    if (isLong) flags |= FLAG_LONG;
    if (c.kind != db::ColKind::Text && !isLong) flags |= FLAG_FIXED;
    col.u32(flags);
    col.u8(1);                // visible
    putElement(out, kTokColumn, col.b, false);
  }

  const size_t nc = t.columns.size();
  for (const auto& row : t.rows) {
    if (row.size() != nc) throw AdtgError("row width differs from the columns");
    Writer r;
    QByteArray nulls((qsizetype(nc) + 7) / 8, '\0');
    for (size_t i = 0; i < nc; ++i)
      if (row[i].value.isNull() || (t.columns[i].kind != db::ColKind::Blob && row[i].value.isEmpty()) ||
          (t.columns[i].kind == db::ColKind::Blob && row[i].bytes.isNull()))
        nulls[qsizetype(i / 8)] = char(uint8_t(nulls[qsizetype(i / 8)]) | (1u << (i % 8)));
    r.b.append(nulls);
    for (size_t i = 0; i < nc; ++i)
      if (!(uint8_t(nulls[qsizetype(i / 8)]) & (1u << (i % 8)))) writeValue(r, t.columns[i], row[i]);
    putElement(out, kTokRow, r.b, true);
  }
  out.u8(kTokEnd);
  return out.b;
}

AdtgTable decodeAdtg(const QByteArray& bytes) {
  Reader r(bytes, 0, bytes.size());
  if (r.u8() != kTokHeader) throw AdtgError("not a recordset file");
  const uint8_t hsize = r.u8();
  if (hsize < 7) throw AdtgError("bad header");
  r.need(hsize);
  if (bytes.mid(r.pos, 3) != "TG!") throw AdtgError("not a recordset file");
  const uint8_t major = uint8_t(bytes[r.pos + 3]);
  const uint8_t order = uint8_t(bytes[r.pos + 5]);
  const uint8_t unicode = uint8_t(bytes[r.pos + 6]);
  if (major != 1 || order != 0 || unicode != 1) throw AdtgError("unsupported recordset file");
  r.pos += hsize;

  AdtgTable t;
  bool haveTable = false;
  size_t declared = 0;
  for (;;) {
    const uint8_t tok = r.u8();
    if (tok == kTokEnd) break;
    if (tok == kTokTable || tok == kTokColumn) {
      const qsizetype size = r.u16();
      r.need(size);
      Reader e(bytes, r.pos, r.pos + size);
      r.pos += size;
      if (tok == kTokTable) {
        if (haveTable) throw AdtgError("two tables");
        haveTable = true;
        e.u16();
        t.tableName = e.str();
        e.str();
        e.u16();
        declared = e.u16();
        if (declared > size_t(kMaxColumns)) throw AdtgError("too many columns");
      } else {
        if (!haveTable || !t.rows.empty()) throw AdtgError("column out of place");
        if (t.columns.size() >= declared) throw AdtgError("more columns than declared");
        const uint8_t p1 = e.u8();
        e.u8();
        e.u8();
        const uint16_t ordinal = e.u16();
        if (ordinal != t.columns.size() + 1) throw AdtgError("columns out of order");
        AdtgColumn c;
        if (p1 & 0x01) c.name = e.str();
        const uint16_t type = e.u16();
        const uint32_t maxLen = e.u32();
        e.u32();
        e.u32();
        const uint32_t flags = e.u32();
        c.kind = kindOf(type, flags);
        c.size = c.kind == db::ColKind::Text ? int(std::min<uint32_t>(maxLen, 1u << 30)) : 0;
        c.nullable = (flags & (FLAG_NULLABLE | FLAG_MAYBENULL)) != 0;
        t.columns.push_back(c);
      }
      continue;
    }
    if (tok == kTokRow) {
      if (!haveTable || t.columns.size() != declared) throw AdtgError("row before its columns");
      const qsizetype size = r.u32();
      r.need(size);
      Reader e(bytes, r.pos, r.pos + size);
      r.pos += size;
      const size_t nc = t.columns.size();
      const qsizetype nb = (qsizetype(nc) + 7) / 8;
      e.need(nb);
      const QByteArray nulls = bytes.mid(e.pos, nb);
      e.pos += nb;
      std::vector<AdtgCell> row;
      row.reserve(nc);
      for (size_t i = 0; i < nc; ++i) {
        if (uint8_t(nulls[qsizetype(i / 8)]) & (1u << (i % 8))) {
          AdtgCell cell;
          cell.value = vb::Variant::null();
          row.push_back(cell);
        } else {
          row.push_back(readValue(e, t.columns[i]));
        }
      }
      if (e.pos != e.end) throw AdtgError("row longer than its values");
      t.rows.push_back(std::move(row));
      continue;
    }
    throw AdtgError("unknown element in recordset file");
  }
  if (!haveTable || t.columns.size() != declared) throw AdtgError("recordset file incomplete");
  if (r.pos != bytes.size()) throw AdtgError("data after the end of the recordset");
  return t;
}

}  // namespace zk_Load
