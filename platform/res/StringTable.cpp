#include "res/StringTable.h"

#include <QList>

namespace res {

MissingText::MissingText(int id)
    : std::runtime_error("no resource text " + std::to_string(id)), id_(id) {}

namespace {

QString unescape(QStringView s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == '\\' && i + 1 < s.size()) {
      const QChar n = s[i + 1];
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
    }
    out += c;
  }
  return out;
}

[[noreturn]] void fail(int line, const std::string& what) {
  throw BadTable("string table line " + std::to_string(line) + ": " + what);
}

}  // namespace

StringTable StringTable::parse(const QByteArray& utf8) {
  StringTable t;
  const QString all = QString::fromUtf8(utf8);
  const QList<QStringView> lines = QStringView(all).split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QStringView line = lines[n];
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const QList<QStringView> f = line.split(u'\t');
    const int lineNo = int(n) + 1;
    if (f.size() != 3) fail(lineNo, "expected id, simplified and traditional text");
    bool ok = false;
    const int id = f[0].trimmed().toInt(&ok);
    if (!ok || id < 0 || id >= BlockSize) fail(lineNo, "id must be a number from 0 to 9999");
    if (t.texts_.contains(id)) fail(lineNo, "id " + std::to_string(id) + " given twice");
    t.texts_.insert(id, unescape(f[1]));
    t.texts_.insert(id + BlockSize, unescape(f[2]));
  }
  // Each block names its own language.
  t.texts_.insert(0, t.texts_.value(0, "0"));
  t.texts_.insert(BlockSize, t.texts_.value(BlockSize, "1"));
  return t;
}

QString StringTable::text(int id) const {
  const auto it = texts_.constFind(id);
  if (it == texts_.constEnd()) throw MissingText(id);
  return *it;
}

QString getResText(const StringTable& table, int id, int language) {
  return table.text(id + StringTable::BlockSize * language);
}

}  // namespace res
