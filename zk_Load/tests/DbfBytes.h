#pragma once
// DBF table bytes as dBase III and FoxPro write them, for tests.
#include "zk_Load/Csv.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace zk_Load::test {

struct FieldSpec {
  const char* name;
  char type;
  int length;
  int decimals;
};

// A table of the given fields and records (each record's bytes after the deletion flag).
inline QByteArray dbfBytes(uint8_t version, const std::vector<FieldSpec>& fields,
                    const std::vector<std::pair<bool, QByteArray>>& records) {
  int recLen = 1;
  for (const FieldSpec& f : fields) recLen += f.length;
  const int headerLen = 32 + 32 * int(fields.size()) + 1;
  QByteArray b(headerLen, '\0');
  b[0] = char(version);
  b[1] = char(124);
  b[2] = 1;
  b[3] = 2;
  qToLittleEndian<quint32>(quint32(records.size()), b.data() + 4);
  qToLittleEndian<quint16>(quint16(headerLen), b.data() + 8);
  qToLittleEndian<quint16>(quint16(recLen), b.data() + 10);
  for (size_t i = 0; i < fields.size(); ++i) {
    char* d = b.data() + 32 + 32 * i;
    qstrncpy(d, fields[i].name, 11);
    d[11] = fields[i].type;
    d[16] = char(fields[i].length);
    d[17] = char(fields[i].decimals);
  }
  b[headerLen - 1] = 0x0D;
  for (const auto& [deleted, bytes] : records) {
    QByteArray r = QByteArray(1, deleted ? '*' : ' ') + bytes;
    EXPECT_EQ(r.size(), recLen);
    b += r;
  }
  b += char(0x1A);
  return b;
}

inline QByteArray pad(const QString& s, int n) { return toGbk(s).leftJustified(n, ' ', true); }
inline QByteArray padLeft(const char* s, int n) { return QByteArray(s).rightJustified(n, ' ', true); }

}  // namespace zk_Load::test
