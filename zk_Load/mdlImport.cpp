#include "zk_Load/mdlImport.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/CardKeys.h"
#include "vb/Conv.h"
#include "vb/Errors.h"
#include "vb/Strings.h"

#include <QSet>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace zk_Load {

namespace {

// The key a row brings along: a positive whole number a card key can be.
std::optional<qint64> fileKey(const std::vector<vb::Variant>& row, int idCol) {
  if (idCol < 0) return std::nullopt;
  const vb::Variant& v = row[size_t(idCol)];
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  try {
    const qint64 k = v.toLong();
    if (k > 0 && k <= 2147483647) return k;
  } catch (const vb::Error&) {
  }
  return std::nullopt;
}

QString dupKey(const QString& name, const QString& comp) {
  QString n = name, c = comp;
  n.remove(QChar(0));
  c.remove(QChar(0));
  c.replace(QLatin1Char('|'), QLatin1Char('/'));
  return n + QChar(0x1F) + c;
}

// The name and company pairs stored or imported: found by a hash of dupKey's text, computed
// without building it; the texts themselves are compared only when two hashes meet.
class PairSet {
 public:
  void reserve(size_t n) {
    pairs_.reserve(n);
    grow(n);
  }
  static quint64 hash(const QString& name, const QString& comp) {
    quint64 h = 14695981039346656037ull;  // FNV-1a over the UTF-16 units of dupKey's text
    auto add = [&](char16_t c) { h = (h ^ c) * 1099511628211ull; };
    for (QChar c : name)
      if (c.unicode() != 0) add(c.unicode());
    add(0x1F);
    for (QChar c : comp)
      if (c.unicode() != 0) add(c == QLatin1Char('|') ? u'/' : c.unicode());
    return h ^ (h >> 29);
  }
  bool contains(quint64 h, const QString& name, const QString& comp) const {
    if (slots_.empty()) return false;
    QString key;
    for (size_t s = size_t(h) & mask_;; s = (s + 1) & mask_) {
      const qsizetype at = slots_[s];
      if (at < 0) return false;
      const Pair& p = pairs_[size_t(at)];
      if (p.hash != h) continue;
      if (key.isNull()) key = dupKey(name, comp);
      if (dupKey(p.name, p.comp) == key) return true;
    }
  }
  void insert(quint64 h, const QString& name, const QString& comp) {
    if ((pairs_.size() + 1) * 2 > slots_.size()) grow(pairs_.size() + 1);
    size_t s = size_t(h) & mask_;
    while (slots_[s] >= 0) s = (s + 1) & mask_;
    slots_[s] = qsizetype(pairs_.size());
    pairs_.push_back({name, comp, h});
  }

 private:
  // Open addressing, at most half full.
  void grow(size_t n) {
    size_t size = 16;
    while (size < n * 2) size *= 2;
    if (size <= slots_.size()) return;
    slots_.assign(size, -1);
    mask_ = size - 1;
    for (size_t i = 0; i < pairs_.size(); ++i) {
      size_t s = size_t(pairs_[i].hash) & mask_;
      while (slots_[s] >= 0) s = (s + 1) & mask_;
      slots_[s] = qsizetype(i);
    }
  }
  struct Pair {
    QString name, comp;  // shared with the rows, not copied
    quint64 hash;
  };
  std::vector<qsizetype> slots_;  // index into pairs_, -1 free
  size_t mask_ = 0;
  std::vector<Pair> pairs_;
};

// Rows of one insert statement at most, within the engine's parameter limit. SQLite copies
// each page a statement changes that stood before it into the statement journal (a file
// beyond 64 KiB), much the same pages for 64 rows as for 1000: larger statements pay it less often.
constexpr size_t MaxBatchRows = 1000;

}  // namespace

ImportOutcome addCards(db::Connection& conn, const QStringList& columns,
                       const std::vector<std::vector<vb::Variant>>& rows, std::optional<int> box, bool selectAll,
                       const std::function<QString(size_t)>& recordLabel, const std::function<bool(size_t)>& progress) {
  ImportOutcome out;
  QStringList cols;
  int idCol = -1, nameCol = -1, compCol = -1, boxCol = -1, printCol = -1;
  for (int i = 0; i < columns.size(); ++i) {
    const QString c = columns[i].toLower();
    if (c == QLatin1String("fid")) idCol = i;
    else if (c == QLatin1String("name")) nameCol = i;
    else if (c == QLatin1String("compname")) compCol = i;
    else if (c == QLatin1String("boxid")) boxCol = i;
    else if (c == QLatin1String("toprint")) printCol = i;
    cols << conn.dialect().quote(columns[i]);
  }
  if (idCol < 0) cols << QStringLiteral("fID");
  if (boxCol < 0 && box) cols << QStringLiteral("BoxID");
  if (printCol < 0 && selectAll) cols << QStringLiteral("toprint");
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO cards (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));

  size_t current = 0;
  try {
    db::Transaction tx = conn.begin();
    // The keys come as every station takes card keys: held for this import from the start,
    // so a card another station stores meanwhile takes a key above them and neither waits.
    qint64 highestFileKey = 0;
    for (const std::vector<vb::Variant>& row : rows)
      if (const std::optional<qint64> k = fileKey(row, idCol)) highestFileKey = std::max(highestFileKey, *k);
    qint64 next = shared::takeCardKeys(conn, qint64(rows.size()), highestFileKey);
    // The keys and names already stored are read once, after the keys are held. Keys
    // taken from next lie above every stored key, so only a file's own keys can meet one:
    // without them the keys are not kept.
    std::unordered_set<qint64> usedKeys;
    PairSet stored;
    stored.reserve(rows.size());
    {
      db::Recordset rs = conn.open(QStringLiteral("select fID, name, compname from cards union all "
                                                  "select fID, NULL, NULL from cards_del"));
      for (; !rs.EOF_(); rs.MoveNext()) {
        if (idCol >= 0) usedKeys.insert(rs[0].toLong());
        if (!rs[1].isNull() || !rs[2].isNull()) {
          const QString name = rs[1].toString(), comp = rs[2].toString();
          stored.insert(PairSet::hash(name, comp), name, comp);
        }
      }
    }
    // Rows go in batches of one statement each: the engine's work per statement is paid
    // once a batch. A batch the table refuses is undone to its savepoint and stored again
    // row by row, so that the message names the record.
    const size_t perBatch = std::clamp<size_t>(size_t(conn.parameterLimit()) / size_t(cols.size()), 1, MaxBatchRows);
    const QString rowMarks = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    auto batchSql = [&](size_t n) {
      QStringList values;
      for (size_t k = 0; k < n; ++k) values << rowMarks;
      return QStringLiteral("INSERT INTO cards (%1) VALUES %2").arg(cols.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    };
    const QString fullSql = perBatch > 1 ? batchSql(perBatch) : QString();
    db::Params pending, params;
    pending.reserve(perBatch * size_t(cols.size()));
    std::vector<std::pair<size_t, size_t>> batch;  // row, where its values start in pending
    auto storeSingly = [&] {
      for (size_t j = 0; j < batch.size(); ++j) {
        current = batch[j].first;
        params.assign(pending.begin() + qsizetype(batch[j].second),
                      j + 1 < batch.size() ? pending.begin() + qsizetype(batch[j + 1].second) : pending.end());
        conn.execute(sql, params);
      }
    };
    auto flush = [&] {
      if (batch.size() > 1) {
        // The rows left at the end go in one statement of their own.
        const QString sqlNow = batch.size() == perBatch ? fullSql : batchSql(batch.size());
        std::exception_ptr error;
        if (!conn.tolerant([&] { conn.execute(sqlNow, pending); }, &error)) {
          storeSingly();
          current = batch.front().first;
          std::rethrow_exception(error);  // each row went in alone: the batch itself was refused
        }
      } else {
        storeSingly();
      }
      pending.clear();
      batch.clear();
    };
    for (current = 0; current < rows.size(); ++current) {
      if (progress && !progress(current)) break;
      const std::vector<vb::Variant>& row = rows[current];
      const QString name = nameCol >= 0 ? row[size_t(nameCol)].toString() : QString();
      const QString comp = compCol >= 0 ? row[size_t(compCol)].toString() : QString();
      const quint64 h = PairSet::hash(name, comp);
      if (stored.contains(h, name, comp)) {
        ++out.skipped;
        continue;
      }
      const size_t start = pending.size();
      pending.insert(pending.end(), row.begin(), row.end());
      int64_t id = 0;
      const std::optional<qint64> own = fileKey(row, idCol);
      if (own && !usedKeys.contains(*own)) {
        id = *own;
      } else {
        while (usedKeys.contains(next)) ++next;
        id = next++;
      }
      if (idCol >= 0) pending[start + size_t(idCol)] = vb::Variant(qlonglong(id));
      else pending.emplace_back(qlonglong(id));
      if (box) {
        if (boxCol >= 0) pending[start + size_t(boxCol)] = vb::Variant(*box);
        else pending.emplace_back(*box);
      }
      if (selectAll) {
        if (printCol >= 0) pending[start + size_t(printCol)] = vb::Variant(1);
        else pending.emplace_back(1);
      }
      batch.emplace_back(current, start);
      if (batch.size() == perBatch) flush();
      if (idCol >= 0) usedKeys.insert(id);
      stored.insert(h, name, comp);
      ++out.added;
    }
    const size_t stoppedAt = current;
    flush();
    current = stoppedAt;
    tx.commit();
  } catch (const db::Error& e) {
    out = ImportOutcome();
    out.failed = true;
    out.error = (recordLabel && current < rows.size() ? recordLabel(current) + QStringLiteral(": ") : QString()) +
                db::userText(e);
  }
  return out;
}

namespace {

// The common plain forms, "-123" and "12.5" with at most 15 digits, read without vb::Val:
// such a number and its power of ten are exact doubles, so one division rounds as Val does.
bool plainNumber(const QString& text, double& v) {
  const qsizetype n = text.size();
  if (n == 0 || n > 17) return false;
  qsizetype i = text[0] == QLatin1Char('-') ? 1 : 0;
  qint64 digits = 0;
  int count = 0, decimals = -1;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'0' && c <= u'9') {
      digits = digits * 10 + (c - u'0');
      ++count;
      if (decimals >= 0) ++decimals;
    } else if (c == u'.' && decimals < 0 && count > 0 && i + 1 < n) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (count == 0 || count > 15) return false;
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  v = double(digits) / kTens[std::max(decimals, 0)];
  if (text[0] == QLatin1Char('-')) v = -v;
  return true;
}

// Midnight of a day as vb::Variant makes it, kept for the days an import meets again:
// each one made reads the time zone.
vb::Variant midnight(const QDate& d) {
  struct Entry {
    qint64 day = std::numeric_limits<qint64>::min();
    vb::Variant value;
  };
  thread_local std::array<Entry, 512> days;
  const qint64 day = d.toJulianDay();
  Entry& e = days[size_t(day) % days.size()];
  if (e.day != day) {
    e.value = vb::Variant(d);
    e.day = day;
  }
  return e.value;
}

}  // namespace

vb::Variant importNumber(const QString& text, db::ColKind kind) {
  double v = 0;
  if (!plainNumber(text, v)) {
    try {
      v = vb::Val(text);
    } catch (const vb::Error&) {
      v = 0;  // beyond a double
    }
  }
  if (!std::isfinite(v)) v = 0;
  auto whole = [&](double lo, double hi) {
    const double t = std::trunc(v);
    return vb::Variant(qlonglong(t >= lo && t <= hi ? t : 0));
  };
  // The ranges of the columns as both engines declare them.
  switch (kind) {
    case db::ColKind::Byte: return whole(0, 255);
    case db::ColKind::Integer:
    case db::ColKind::Boolean: return whole(-32768, 32767);
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: return whole(-2147483648.0, 2147483647.0);
    case db::ColKind::Currency: return std::fabs(v) <= 922337203685477.0 ? v : 0.0;
    default: return v;
  }
}

vb::Variant cardCsvValue(const QString& field, bool quoted, db::ColKind kind, int size) {
  const bool isNull = !quoted && field.size() == 6 && field.compare(QLatin1String("#NULL#"), Qt::CaseInsensitive) == 0;
  const bool hashed = !quoted && field.size() >= 2 && field.startsWith(QLatin1Char('#')) && field.endsWith(QLatin1Char('#'));
  switch (kind) {
    case db::ColKind::Date: {
      if (isNull || !hashed) return vb::Variant::null();
      const QStringView inner = QStringView(field).mid(1, field.size() - 2).trimmed();
      // The form this library writes, read by hand: QDateTime::fromString is slow.
      auto digits = [&](int from, int len, int& out) {
        out = 0;
        for (int k = from; k < from + len; ++k) {
          const QChar c = inner[k];
          if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
          out = out * 10 + (c.unicode() - '0');
        }
        return true;
      };
      int y, mo, da, h, mi, se;
      if ((inner.size() == 10 || inner.size() == 19) && inner[4] == QLatin1Char('-') && inner[7] == QLatin1Char('-') &&
          digits(0, 4, y) && digits(5, 2, mo) && digits(8, 2, da)) {
        const QDate d(y, mo, da);
        if (d.isValid() && inner.size() == 10) return midnight(d);
        if (d.isValid() && inner[10] == QLatin1Char(' ') && inner[13] == QLatin1Char(':') && inner[16] == QLatin1Char(':') &&
            digits(11, 2, h) && digits(14, 2, mi) && digits(17, 2, se) && QTime(h, mi, se).isValid())
          return QDateTime(d, QTime(h, mi, se));
      }
      const QString text = inner.toString();
      const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (dt.isValid()) return dt;
      const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
      if (d.isValid()) return vb::Variant(d);
      const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
      if (t.isValid()) return QDateTime(QDate(1899, 12, 30), t);
      return vb::Variant::null();
    }
    case db::ColKind::Byte:
    case db::ColKind::Integer:
    case db::ColKind::Long:
    case db::ColKind::AutoNumber:
    case db::ColKind::Boolean: {
      if (isNull) return 0;
      const QString t = hashed ? field.mid(1, field.size() - 2) : field;
      if (kind == db::ColKind::Boolean && t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return 1;
      return importNumber(t, kind);
    }
    case db::ColKind::Double:
    case db::ColKind::Currency: {
      if (isNull) return 0.0;
      return importNumber(hashed ? field.mid(1, field.size() - 2) : field, kind);
    }
    case db::ColKind::Blob: return vb::Variant::null();
    default: {
      if (isNull) return QString();
      // A UTF-16 unit takes at most four bytes of the code page.
      return size > 0 && field.size() * 4 > size ? vb::getLeftByte(field, size) : field;
    }
  }
}

}  // namespace zk_Load

namespace zk_Load {

ImportOutcome addEmployees(db::Connection& conn, const QStringList& columns, const std::vector<db::Params>& rows, bool byCodeOnly,
                           const std::function<QString(size_t)>& recordLabel) {
  ImportOutcome out;
  const int codeCol = int(std::find_if(columns.begin(), columns.end(), [](const QString& c) { return c.compare(QLatin1String("fCode"), Qt::CaseInsensitive) == 0; }) - columns.begin());
  const int nameCol = int(std::find_if(columns.begin(), columns.end(), [](const QString& c) { return c.compare(QLatin1String("fName"), Qt::CaseInsensitive) == 0; }) - columns.begin());
  QStringList cols, marks;
  for (const QString& c : columns) {
    cols << conn.dialect().quote(c);
    marks << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO tRsBasic (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  auto text = [&](const db::Params& row, int c) {
    QString t = c < int(row.size()) ? row[size_t(c)].value().toString() : QString();
    t.remove(QChar(0));
    return t;
  };
  size_t current = 0;
  try {
    db::Transaction tx = conn.begin();
    QSet<QString> codes, pairs;
    for (db::Recordset rs = conn.open(QStringLiteral("select fCode, fName from tRsBasic")); !rs.EOF_(); rs.MoveNext()) {
      codes.insert(rs[0].toString());
      pairs.insert(rs[0].toString() + QChar(0x1F) + rs[1].toString());
    }
    for (current = 0; current < rows.size(); ++current) {
      const QString code = text(rows[current], codeCol), name = text(rows[current], nameCol);
      const bool skip = byCodeOnly ? (code.trimmed().isEmpty() || name.trimmed().isEmpty() || codes.contains(code))
                                   : pairs.contains(code + QChar(0x1F) + name);
      if (skip) {
        ++out.skipped;
        continue;
      }
      conn.execute(sql, rows[current]);
      codes.insert(code);
      pairs.insert(code + QChar(0x1F) + name);
      ++out.added;
    }
    tx.commit();
  } catch (const db::Error& e) {
    out = ImportOutcome();
    out.failed = true;
    out.error = (recordLabel && current < rows.size() ? recordLabel(current) + QStringLiteral(": ") : QString()) +
                db::userText(e);
  }
  return out;
}

}  // namespace zk_Load
