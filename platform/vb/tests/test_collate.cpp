#include "vb/Collate.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList sorted(QStringList l) {
  std::sort(l.begin(), l.end(), vb::lessPinyin);
  return l;
}

TEST(Collate, ChineseSortsInPinyinOrder) {
  EXPECT_EQ(sorted({"上海市", "云南省", "内蒙古自治区", "北京市", "安徽省", "澳门特别行政区"}),
            (QStringList{"安徽省", "澳门特别行政区", "北京市", "内蒙古自治区", "上海市", "云南省"}));
  EXPECT_EQ(sorted({"香港", "马鞍山市", "韶关市", "鞍山市"}), (QStringList{"鞍山市", "马鞍山市", "韶关市", "香港"}));
}

TEST(Collate, TiesGoByCodePointSoTheOrderIsTotal) {
  EXPECT_EQ(vb::comparePinyin(u"abc", u"abc"), 0);
  EXPECT_LT(vb::comparePinyin(u"", u"a"), 0);
  EXPECT_GT(vb::comparePinyin(u"b", u"a"), 0);
  // Equal to the collation but not the same text: never 0, and antisymmetric.
  const QString composed = QStringLiteral("\u00e9"), decomposed = QStringLiteral("e\u0301");
  const int c = vb::comparePinyin(composed, decomposed);
  EXPECT_NE(c, 0);
  EXPECT_EQ(vb::comparePinyin(decomposed, composed), -c);
}

}  // namespace
