// The DBF reader on table bytes written here as dBase III and FoxPro write them.
#include "zk_Load/Csv.h"
#include "zk_Load/Dbf.h"
#include "zk_Load/tests/DbfBytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace zk_Load::test {
namespace {

const std::vector<FieldSpec> kFields = {
    {"NAME", 'C', 10, 0}, {"COMPNAME", 'C', 20, 0}, {"MONEY", 'N', 10, 2}, {"NUM", 'N', 5, 0},
    {"VIP", 'L', 1, 0},   {"BIRTH", 'D', 8, 0},     {"NOTE", 'M', 10, 0}};

TEST(Dbf, DbaseIIIWithMemoDeletedRecordAndGbkText) {
  QByteArray dbt(512 * 3, '\0');
  dbt.replace(512, 8, toGbk(QStringLiteral("备注一")) + "\x1a\x1a");
  const QByteArray dbf = dbfBytes(
      0x83, kFields,
      {{false, pad(QStringLiteral("张三"), 10) + pad(QStringLiteral("北京公司"), 20) + padLeft("1234.50", 10) +
                   padLeft("7", 5) + "T" + "19800102" + padLeft("1", 10)},
       {true, pad(QStringLiteral("删除"), 10) + pad(QStringLiteral("x"), 20) + padLeft("", 10) + padLeft("", 5) +
                  " " + "        " + padLeft("", 10)},
       {false, pad(QStringLiteral("李四"), 10) + pad(QString(), 20) + padLeft("", 10) + padLeft("-3", 5) + "?" +
                   "        " + padLeft("", 10)}});
  const DbfTable t = readDbf(dbf, dbt, false);
  ASSERT_EQ(t.fields.size(), kFields.size());
  EXPECT_EQ(t.deleted, 1);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][0], vb::Variant(QStringLiteral("张三")));
  EXPECT_EQ(t.rows[0][1], vb::Variant(QStringLiteral("北京公司")));
  EXPECT_DOUBLE_EQ(t.rows[0][2].toDouble(), 1234.5);
  EXPECT_EQ(t.rows[0][3].toLong(), 7);
  EXPECT_EQ(t.rows[0][4], vb::Variant(true));
  EXPECT_EQ(t.rows[0][5].toDate(), QDate(1980, 1, 2));
  EXPECT_EQ(t.rows[0][6], vb::Variant(QStringLiteral("备注一")));
  EXPECT_EQ(t.rows[1][0], vb::Variant(QStringLiteral("李四")));
  EXPECT_TRUE(t.rows[1][2].isNull());
  EXPECT_EQ(t.rows[1][3].toLong(), -3);
  EXPECT_TRUE(t.rows[1][4].isNull());
  EXPECT_TRUE(t.rows[1][5].isNull());
  EXPECT_EQ(t.rows[1][6], vb::Variant(QString()));
}

TEST(Dbf, FoxProMemoFile) {
  QByteArray fpt(64 * 2, '\0');
  qToBigEndian<quint16>(64, fpt.data() + 6);
  QByteArray block(8, '\0');
  qToBigEndian<quint32>(1, block.data());
  const QByteArray memo = toGbk(QStringLiteral("福克斯备注"));
  qToBigEndian<quint32>(quint32(memo.size()), block.data() + 4);
  fpt += block + memo;
  QByteArray ref(4, '\0');
  qToLittleEndian<quint32>(2, ref.data());
  const QByteArray dbf = dbfBytes(0xF5, {{"NAME", 'C', 4, 0}, {"NOTE", 'M', 4, 0}}, {{false, "ab  " + ref}});
  const DbfTable t = readDbf(dbf, fpt, true);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0][1], vb::Variant(QStringLiteral("福克斯备注")));
}

TEST(Dbf, DamagedFilesAreRefused) {
  const QByteArray good = dbfBytes(0x03, {{"NAME", 'C', 4, 0}, {"N", 'N', 3, 0}}, {{false, "ab  12 "}});
  EXPECT_EQ(readDbf(good).rows.size(), 1u);
  EXPECT_THROW(readDbf(QByteArray("hello")), DbfError);
  for (qsizetype n = 0; n < good.size() - 1; n += 3) EXPECT_THROW(readDbf(good.left(n)), DbfError) << n;
  QByteArray many = good;
  qToLittleEndian<quint32>(0x7fffffff, many.data() + 4);  // more records than the file holds
  EXPECT_THROW(readDbf(many), DbfError);
  QByteArray badNum = good;
  badNum[32 + 64 + 1 + 1 + 4] = 'x';
  EXPECT_THROW(readDbf(badNum), DbfError);
  const QByteArray memoRef = dbfBytes(0x83, {{"NOTE", 'M', 10, 0}}, {{false, padLeft("99", 10)}});
  EXPECT_THROW(readDbf(memoRef, QByteArray(512, '\0'), false), DbfError);
}

}  // namespace
}  // namespace zk_Load::test
