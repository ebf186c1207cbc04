// The persisted-recordset codec: every column kind round-trips, corrupt files are refused.
#include "zk_Load/Adtg.h"

#include <gtest/gtest.h>

namespace zk_Load::test {
namespace {

AdtgTable sample() {
  AdtgTable t;
  t.tableName = QStringLiteral("cards");
  using K = db::ColKind;
  for (auto [name, kind, size] : std::initializer_list<std::tuple<const char*, K, int>>{
           {"fID", K::Long, 0}, {"b", K::Byte, 0}, {"i", K::Integer, 0}, {"name", K::Text, 20},
           {"detail", K::Memo, 0}, {"fMoneyA", K::Double, 0}, {"amount", K::Currency, 0},
           {"Birthday", K::Date, 0}, {"ok", K::Boolean, 0}, {"photo", K::Blob, 0}})
    t.columns.push_back({QString::fromUtf8(name), kind, size, true});
  auto cell = [](vb::Variant v) { return AdtgCell{v, {}}; };
  QByteArray picture("\x89PNG\r\n\x1a\n\0\1\2", 11);
  t.rows.push_back({cell(1), cell(255), cell(-32768), cell(QStringLiteral("张三\"，")),
                    cell(QString(70000, QChar(0x6587))), cell(-0.1), cell(vb::Currency::fromRaw(-12345678901)),
                    cell(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))), cell(true), AdtgCell{vb::Variant(), picture}});
  std::vector<AdtgCell> nulls(t.columns.size(), cell(vb::Variant::null()));
  nulls[0] = cell(2);
  t.rows.push_back(nulls);
  t.rows.push_back({cell(3), cell(0), cell(0), cell(QString()), cell(QString()), cell(0.0),
                    cell(vb::Currency::fromRaw(0)), cell(QDateTime(QDate(1850, 1, 1), QTime(6, 0))), cell(false),
                    AdtgCell{vb::Variant(), QByteArray("")}});
  return t;
}

TEST(Adtg, EveryKindRoundTripsExactly) {
  const AdtgTable t = sample();
  const QByteArray bytes = encodeAdtg(t);
  EXPECT_EQ(bytes.mid(2, 3), QByteArray("TG!"));
  const AdtgTable back = decodeAdtg(bytes);
  EXPECT_EQ(back.tableName, t.tableName);
  ASSERT_EQ(back.columns.size(), t.columns.size());
  for (size_t c = 0; c < t.columns.size(); ++c) {
    EXPECT_EQ(back.columns[c].name, t.columns[c].name);
    EXPECT_EQ(back.columns[c].kind, t.columns[c].kind);
    EXPECT_EQ(back.columns[c].size, t.columns[c].size);
  }
  ASSERT_EQ(back.rows.size(), t.rows.size());
  for (size_t r = 0; r < t.rows.size(); ++r)
    for (size_t c = 0; c < t.columns.size(); ++c) {
      const AdtgCell& a = t.rows[r][c];
      const AdtgCell& b = back.rows[r][c];
      if (t.columns[c].kind == db::ColKind::Blob) {
        EXPECT_EQ(a.bytes.isNull(), b.value.isNull()) << r << "," << c;
        EXPECT_EQ(a.bytes, b.bytes) << r << "," << c;
      } else if (a.value.isNull()) {
        EXPECT_TRUE(b.value.isNull()) << r << "," << c;
      } else {
        EXPECT_EQ(a.value.toString(), b.value.toString()) << r << "," << c;
      }
    }
  EXPECT_EQ(back.rows[0][7].value.toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
  EXPECT_EQ(back.rows[2][7].value.toDateTime(), QDateTime(QDate(1850, 1, 1), QTime(6, 0)));
}

TEST(Adtg, CorruptFilesAreRefused) {
  const QByteArray good = encodeAdtg(sample());
  EXPECT_THROW(decodeAdtg(QByteArray()), AdtgError);
  EXPECT_THROW(decodeAdtg(QByteArray("hello world")), AdtgError);
  // Every cut of the file is refused, never read as a shorter table.
  for (qsizetype n = 0; n < good.size(); n += 7) EXPECT_THROW(decodeAdtg(good.left(n)), AdtgError) << n;
  QByteArray tail = good + QByteArray("x");
  EXPECT_THROW(decodeAdtg(tail), AdtgError);
  // A row whose length claims more than the file holds.
  AdtgTable one;
  one.columns.push_back({QStringLiteral("name"), db::ColKind::Text, 20, true});
  one.rows.push_back({AdtgCell{QStringLiteral("ab"), {}}});
  QByteArray big = encodeAdtg(one);
  ASSERT_EQ(big[big.size() - 15], char(0x07));
  EXPECT_EQ(decodeAdtg(big).rows.size(), 1u);
  big[big.size() - 11] = char(0x7f);
  EXPECT_THROW(decodeAdtg(big), AdtgError);
}

}  // namespace
}  // namespace zk_Load::test
