/*
 * Joins the question in one pass, with the values in the order given; an empty list still yields
 * the heading and the closing question.
 */
#include "shared/ChangedMeanwhile.h"

namespace shared {

QString changedMeanwhileText(const QString& what, const std::vector<ChangedValue>& values, const QString& noMeans) {
  QString text = QStringLiteral("你打开此") + what + QStringLiteral("之后，其他站点已修改了以下内容：\n");
  for (const ChangedValue& v : values)
    text += u'\n' + v.caption + QStringLiteral("：现为“") + v.theirs + QStringLiteral("”，你的输入为“") + v.mine +
            QStringLiteral("”");
  return text + QStringLiteral("\n\n用你的输入覆盖吗？选“否”") + noMeans + QStringLiteral("。");
}

}  // namespace shared
