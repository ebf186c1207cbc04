#pragma once
// The one order of text for lists: Chinese in pinyin order (ICU's "zh" collation, as
// QCollator for zh_CN gives it and PostgreSQL's "zh-x-icu"), everything else as ICU's
// root order. Texts the collation finds equal fall back to code-point order, as
// PostgreSQL breaks such ties, so that both engines and every list agree on one order.
#include <QString>
#include <QStringView>

namespace vb {

// -1, 0, 1. Safe from any thread (each thread keeps its own collator).
int comparePinyin(QStringView a, QStringView b);
inline bool lessPinyin(const QString& a, const QString& b) { return comparePinyin(a, b) < 0; }

// For a list that sorts with QCollator itself: QCollator(QLocale(QLocale::Chinese,
// QLocale::China)), case-sensitive, numeric mode and ignore-punctuation off (its
// defaults); ties then go by code point as above.

}  // namespace vb
