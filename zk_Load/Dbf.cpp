#include "zk_Load/Dbf.h"

#include "zk_Load/Csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace zk_Load {

int DbfTable::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

namespace {

QString text(const char* p, int n) {
  int end = n;
  while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0')) --end;
  return fromGbk(QByteArray(p, end));
}

vb::Variant memoText(const QByteArray& memo, bool fpt, qint64 block) {
  if (block <= 0 || memo.isEmpty()) return QString();
  if (fpt) {
    if (memo.size() < 8) throw DbfError("memo file too short");
    const quint32 blockSize = qFromBigEndian<quint16>(memo.constData() + 6);
    if (blockSize == 0) throw DbfError("memo block size 0");
    // Checked before multiplying: a block number from the file may be any size.
    if (block > memo.size() / qint64(blockSize)) throw DbfError("memo block outside the memo file");
    const qint64 at = block * blockSize;
    if (at + 8 > memo.size()) throw DbfError("memo block outside the memo file");
    const quint32 len = qFromBigEndian<quint32>(memo.constData() + at + 4);
    if (qint64(len) > memo.size() - at - 8) throw DbfError("memo longer than the memo file");
    return fromGbk(memo.mid(at + 8, len));
  }
  if (block >= (memo.size() + 511) / 512) throw DbfError("memo block outside the memo file");
  const qint64 at = block * 512;
  if (at >= memo.size()) throw DbfError("memo block outside the memo file");
  qsizetype end = memo.indexOf("\x1a", at);
  if (end < 0) end = memo.size();
  QByteArray t = memo.mid(at, end - at);
  return fromGbk(t);
}

}  // namespace

DbfTable readDbf(const QByteArray& b, const QByteArray& memo, bool fpt) {
  if (b.size() < 33) throw DbfError("not a DBF file");
  const uint8_t version = uint8_t(b[0]);
  if (!(version == 0x03 || version == 0x83 || version == 0x8B || version == 0xF5 || version == 0x30 || version == 0x31))
    throw DbfError("not a DBF file");
  const quint32 count = qFromLittleEndian<quint32>(b.constData() + 4);
  const quint16 headerLen = qFromLittleEndian<quint16>(b.constData() + 8);
  const quint16 recordLen = qFromLittleEndian<quint16>(b.constData() + 10);
  if (headerLen < 33 || headerLen > b.size() || recordLen < 1) throw DbfError("bad DBF header");
  DbfTable t;
  int offset = 1;
  for (int at = 32; at + 32 <= headerLen && uint8_t(b[at]) != 0x0D; at += 32) {
    DbfField f;
    f.name = QString::fromLatin1(b.constData() + at, int(qstrnlen(b.constData() + at, 11)));
    f.type = char(std::toupper(uint8_t(b[at + 11])));
    f.length = uint8_t(b[at + 16]);
    f.decimals = uint8_t(b[at + 17]);
    if (f.type == 'C') f.length += 256 * uint8_t(b[at + 17]), f.decimals = 0;  // long character fields
    if (!QByteArrayLiteral("CNFLDMIBTY").contains(f.type)) throw DbfError("unknown field type");
    if (f.length == 0) throw DbfError("field of length 0");
    offset += f.length;
    t.fields.push_back(f);
    if (t.fields.size() > 255) throw DbfError("too many fields");
  }
  if (t.fields.empty()) throw DbfError("no fields");
  if (offset > recordLen) throw DbfError("fields longer than the record");
  if (qint64(headerLen) + qint64(count) * recordLen > b.size()) throw DbfError("file shorter than its records");
  for (quint32 r = 0; r < count; ++r) {
    const char* rec = b.constData() + headerLen + qint64(r) * recordLen;
    if (rec[0] == '*') {
      ++t.deleted;
      continue;
    }
    std::vector<vb::Variant> row;
    int pos = 1;
    for (const DbfField& f : t.fields) {
      const char* p = rec + pos;
      pos += f.length;
      const QByteArray raw(p, f.length);
      const QByteArray trimmed = raw.trimmed();
      switch (f.type) {
        case 'C': row.push_back(text(p, f.length)); break;
        case 'N':
        case 'F': {
          if (trimmed.isEmpty() || trimmed.count('*') == trimmed.size()) { row.push_back(vb::Variant::null()); break; }
          bool ok = false;
          const double d = trimmed.toDouble(&ok);
          if (!ok) throw DbfError("not a number in a numeric field");
          if (f.decimals == 0 && std::abs(d) < 9e15) row.push_back(vb::Variant(qlonglong(d)));
          else row.push_back(d);
          break;
        }
        case 'L': {
          const char c = char(std::toupper(uint8_t(trimmed.isEmpty() ? ' ' : trimmed[0])));
          if (c == 'T' || c == 'Y') row.push_back(true);
          else if (c == 'F' || c == 'N') row.push_back(false);
          else row.push_back(vb::Variant::null());
          break;
        }
        case 'D': {
          if (trimmed.isEmpty()) { row.push_back(vb::Variant::null()); break; }
          const QDate d = QDate::fromString(QString::fromLatin1(trimmed), QStringLiteral("yyyyMMdd"));
          row.push_back(d.isValid() ? vb::Variant(d) : vb::Variant::null());
          break;
        }
        case 'M': {
          qint64 block = 0;
          if (f.length == 4) block = qFromLittleEndian<quint32>(p);
          else if (!trimmed.isEmpty()) {
            bool ok = false;
            block = trimmed.toLongLong(&ok);
            if (!ok) throw DbfError("bad memo reference");
          }
          row.push_back(memoText(memo, fpt, block));
          break;
        }
        default: row.push_back(vb::Variant::null()); break;
      }
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

DbfTable readDbfFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw DbfError("cannot be read");
  const QByteArray b = f.readAll();
  const QFileInfo info(path);
  QByteArray memo;
  bool fpt = false;
  const QStringList entries = info.dir().entryList(QDir::Files);
  for (const QString& e : entries) {
    const QFileInfo m(e);
    if (m.completeBaseName().compare(info.completeBaseName(), Qt::CaseInsensitive) != 0) continue;
    const QString ext = m.suffix().toLower();
    if (ext != QLatin1String("fpt") && ext != QLatin1String("dbt")) continue;
    QFile mf(info.dir().filePath(e));
    if (mf.open(QIODevice::ReadOnly)) memo = mf.readAll();
    fpt = ext == QLatin1String("fpt");
    break;
  }
  return readDbf(b, memo, fpt);
}

}  // namespace zk_Load
