#pragma once
// VB's Format function for the number, date, time and text patterns the system uses.
//
// The regional settings are fixed as this system requires them: short date "yyyy-mm-dd",
// long date "yyyy年m月d日", long time "hh:nn:ss" (24-hour), short time "hh:nn", decimal
// point ".", thousands separator ",", date separator "/", time separator ":".
#include "vb/Variant.h"
#include <QString>

namespace vb {

// Number patterns: "0" a digit always shown, "#" a digit shown when significant, "." the
// decimal point, "," between digit places groups thousands (right of the last digit place
// it divides by 1000), "%" multiplies by 100, "E+00"/"E-00" scientific, up to four
// sections "positive;negative;zero;null". Numbers round to the decimals shown, halves away
// from zero (doubles are taken to 15 significant digits first, Currency exactly); a value
// that rounds to zero shows no minus sign.
// Date patterns (letters in any case): d dd ddd dddd ddddd dddddd, w ww, m mm mmm mmmm,
// q, y yy yyyy, h hh, n nn, s ss, ttttt, c, AM/PM am/pm A/P a/p AMPM; "m"/"mm" right after
// an hour means minutes ("hh:mm", "hh时mm分ss秒").
// Named formats: "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time", "General Number", "Currency", "Fixed", "Standard",
// "Percent", "Scientific", "Yes/No", "True/False", "On/Off" (any letter case).
// Text patterns: "@" "&" "<" ">" "!".
// Literals: "quoted text", \x, and any other character.
//
// Null gives "" (or the fourth section); an empty pattern gives CStr's text. A text value
// is formatted as a number when it is numeric, as a date when it is a date, and is returned
// unchanged otherwise. Never throws.
QString Format(const Variant& value, const QString& pattern = QString());

}  // namespace vb
