/*
 * Turns a stored font name into a family to draw with, in two stages: the trimmed, lower-case name
 * is looked up in a fixed table that gives a kind of face, and the kind then picks the first
 * installed family from a list of preferences. Names outside the table are kept when installed.
 * Answers are cached per thread, while the name table and the set of installed families are shared
 * statics, built on first use and only read afterwards.
 */
#include "print/FontMap.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace print {

namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kSerifTc = QStringLiteral("Noto Serif CJK TC");

enum class Kind { Sans, Serif, SerifTc, Kai, LatinSerif, Mono };

// Keys are lower case; Chinese names are matched as written.
const QHash<QString, Kind>& table() {
  static const QHash<QString, Kind> t = {
      {QStringLiteral("宋体"), Kind::Serif},        {QStringLiteral("宋體"), Kind::Serif},
      {QStringLiteral("新宋体"), Kind::Serif},      {QStringLiteral("新宋體"), Kind::Serif},
      {QStringLiteral("仿宋_gb2312"), Kind::Serif}, {QStringLiteral("仿宋"), Kind::Serif},
      {QStringLiteral("ms song"), Kind::Serif},     {QStringLiteral("simsun"), Kind::Serif},
      {QStringLiteral("nsimsun"), Kind::Serif},     {QStringLiteral("fangsong"), Kind::Serif},
      {QStringLiteral("细明体"), Kind::SerifTc},    {QStringLiteral("細明體"), Kind::SerifTc},
      {QStringLiteral("新细明体"), Kind::SerifTc},  {QStringLiteral("新細明體"), Kind::SerifTc},
      {QStringLiteral("mingliu"), Kind::SerifTc},   {QStringLiteral("pmingliu"), Kind::SerifTc},
      {QStringLiteral("黑体"), Kind::Sans},         {QStringLiteral("黑體"), Kind::Sans},
      {QStringLiteral("幼圆"), Kind::Sans},         {QStringLiteral("幼圓"), Kind::Sans},
      {QStringLiteral("simhei"), Kind::Sans},       {QStringLiteral("微软雅黑"), Kind::Sans},
      {QStringLiteral("microsoft yahei"), Kind::Sans},
      {QStringLiteral("ms sans serif"), Kind::Sans}, {QStringLiteral("arial"), Kind::Sans},
      {QStringLiteral("tahoma"), Kind::Sans},
      {QStringLiteral("楷体_gb2312"), Kind::Kai},   {QStringLiteral("楷体"), Kind::Kai},
      {QStringLiteral("楷體"), Kind::Kai},          {QStringLiteral("标楷体"), Kind::Kai},
      {QStringLiteral("標楷體"), Kind::Kai},        {QStringLiteral("kaiti"), Kind::Kai},
      {QStringLiteral("times new roman"), Kind::LatinSerif},
      {QStringLiteral("courier new"), Kind::Mono},  {QStringLiteral("courier"), Kind::Mono},
  };
  return t;
}

// Both sides are lower-cased, so capitals do not matter. The set is filled on the first call,
// which needs the QGuiApplication to exist by then; fonts registered later are not seen.
bool installed(const QString& family) {
  static const QSet<QString> families = [] {
    QSet<QString> s;
    for (const QString& f : QFontDatabase::families()) s.insert(f.toLower());
    return s;
  }();
  return families.contains(family.toLower());
}

QString firstInstalled(std::initializer_list<QString> candidates) {
  for (const QString& c : candidates)
    if (installed(c)) return c;
  // Returned without a check that it is installed, so the search ends here in every case.
  return defaultFontFamily();
}

QString familyFor(Kind kind) {
  switch (kind) {
    case Kind::Sans: return defaultFontFamily();
    case Kind::Serif: return firstInstalled({kSerif});
    case Kind::SerifTc: return firstInstalled({kSerifTc, kSerif});
    case Kind::Kai:
      return firstInstalled({QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"),
                             QStringLiteral("KaiTi"), kSerif});
    case Kind::LatinSerif:
      return firstInstalled({QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif"), kSerif});
    case Kind::Mono:
      return firstInstalled({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")});
  }
  return defaultFontFamily();
}

}  // namespace

QString defaultFontFamily() { return kSans; }

QStringList knownFontNames() { return table().keys(); }

QString resolveFontFamily(const QString& storedName) {
  // Asked at every text measured; the answer is fixed for the run (the families are read once).
  thread_local QHash<QString, QString> resolved;
  // A shortcut ahead of the hash for runs of one name. An empty lastFamily means nothing is stored
  // yet; without that test, a first call with an empty name would match the fresh lastName and
  // return no family.
  thread_local QString lastName, lastFamily;
  if (!lastFamily.isEmpty() && storedName == lastName) return lastFamily;
  if (const auto known = resolved.constFind(storedName); known != resolved.constEnd()) {
    lastName = storedName;
    return lastFamily = *known;
  }
  const QString key = storedName.trimmed().toLower();
  const auto it = table().constFind(key);
  // The table wins over what is installed: "Arial" gives the key "arial", kind Sans, and so the
  // default family even where Arial exists. The empty key is ruled out before the installed
  // families are asked.
  QString family = it != table().constEnd()               ? familyFor(*it)
                   : !key.isEmpty() && installed(key) ? storedName.trimmed()
                                                      : defaultFontFamily();
  // Keyed by the name as stored, so a repeat skips the trimming and lower-casing.
  resolved.insert(storedName, family);
  lastName = storedName;
  return lastFamily = family;
}

}  // namespace print
