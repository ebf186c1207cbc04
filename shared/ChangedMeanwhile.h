#pragma once
// The question a window asks when another station changed, since this one read a record,
// values that this one changed too.
#include <QString>
#include <vector>

namespace shared {

// One value both stations changed: its caption, what is stored now, what this station has.
struct ChangedValue {
  QString caption;
  QString theirs;
  QString mine;
};

// "你打开此<what>之后，其他站点已修改了以下内容：" with a line for each value, then whether to
// write this station's input over them; noMeans says what "否" does.
QString changedMeanwhileText(const QString& what, const std::vector<ChangedValue>& values, const QString& noMeans);

}  // namespace shared
