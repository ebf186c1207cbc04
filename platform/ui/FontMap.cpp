#include "ui/FontMap.h"

#include <QFont>
#include <QFontDatabase>

namespace ui {

namespace {

const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kSans = QStringLiteral("Noto Sans CJK SC");

struct Row {
  const char* name;
  QStringList substitutes;
};

const std::vector<Row>& table() {
  // Kai and Fangsong faces are not installed; the serif CJK face is the nearest.
  static const std::vector<Row> rows = [] {
    const QStringList serif{kSerif, QStringLiteral("Noto Serif CJK TC")};
    const QStringList sans{kSans, QStringLiteral("Noto Sans CJK TC")};
    std::vector<Row> r;
    for (const char* n : {"宋体", "宋體", "新宋体", "新細明體", "細明體", "仿宋_GB2312", "仿宋",
                          "楷体_GB2312", "楷体", "楷體", "MS Song", "SimSun", "NSimSun", "KaiTi"})
      r.push_back({n, serif});
    for (const char* n : {"黑体", "黑體", "幼圆", "SimHei", "MS Sans Serif", "Arial", "Tahoma",
                          "Verdana", "MS Shell Dlg", "System"})
      r.push_back({n, sans});
    r.push_back({"Times New Roman", {QStringLiteral("DejaVu Serif"), kSerif}});
    r.push_back({"Courier New", {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")}});
    return r;
  }();
  return rows;
}

}  // namespace

QStringList fontSubstitutes(const QString& storedName) {
  const QString wanted = storedName.trimmed();
  for (const Row& row : table())
    if (wanted.compare(QString::fromUtf8(row.name), Qt::CaseInsensitive) == 0) return row.substitutes;
  return {};
}

QString resolveFontFamily(const QString& storedName) {
  const QStringList subs = fontSubstitutes(storedName);
  if (!subs.isEmpty()) return subs.front();
  if (!storedName.trimmed().isEmpty() && QFontDatabase::hasFamily(storedName.trimmed()))
    return storedName.trimmed();
  return kSans;
}

void installFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const Row& row : table()) QFont::insertSubstitutions(QString::fromUtf8(row.name), row.substitutes);
}

}  // namespace ui
