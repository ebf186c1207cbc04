#pragma once
// VB's conversion functions. The C-functions (CInt, CLng, CDbl, ...) are strict as VB's:
// text that is no number throws vb::TypeMismatch, Null throws vb::InvalidUseOfNull, a value
// out of range vb::Overflow. Val and the Variant's own to...() are lenient.
#include "vb/Currency.h"
#include "vb/Variant.h"
#include <QDateTime>
#include <QString>
#include <cmath>
#include <cstdint>

namespace vb {

// The number a text starts with: blanks, tabs and line feeds are skipped anywhere
// ("  1 2" is 12), a point is the decimal separator, an exponent (E or D) is allowed,
// "&H"/"&O" read hexadecimal/octal (four digits or fewer as a 16-bit integer, as VB:
// "&HFFFF" is -1); the first other character ends the number. 0 when the text does not
// start with a number. Throws vb::Overflow when the number is beyond a double.
double Val(const QString& text);

// Reads a whole text as a number the way VB's IsNumeric accepts it: blanks around, a
// sign, thousands commas in the whole part, a decimal point, an exponent, or "&H"/"&O".
// False (out untouched) when any other character is present or the text is empty.
bool parseNumber(const QString& text, double& out);
// Reads a date or time text: "2024-01-31", "2024/1/31", "2024.1.31", "2024年1月31日",
// each optionally followed by a time "13:05", "13:05:09", "13:05:09.250" (after a blank
// or "T"), or a time alone (on day 0). False when the text is no valid date.
bool parseDate(const QString& text, QDateTime& out);

bool IsNumeric(const Variant& v);                 // Empty is numeric, Null and dates are not
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.isNull(); }
inline bool IsEmpty(const Variant& v) { return v.isEmpty(); }

// x rounded to the nearest whole number, halves to even (VB's CInt/CLng/Round rule).
double roundHalfEven(double x);
// To the given decimals (-15..15; a negative count rounds to tens, hundreds ...), halves
// away from zero, as amounts are rounded on documents and in cells. A product within a hair
// of a half (1.005 * 100 is 100.49999999999999) is read at 15 significant digits first, as
// the number was typed.
double roundHalfAway(double x, int decimals);
// VB's Round: to the given decimals, halves to even. Throws vb::InvalidProcedureCall for
// negative decimals.
double Round(double x, int decimals = 0);
inline double Int(double x) { return std::floor(x); }  // toward minus infinity
inline double Fix(double x) { return std::trunc(x); }  // toward zero
inline int Sgn(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

int CInt(const Variant& v);                       // 16-bit; throws vb::Overflow beyond it
int32_t CLng(const Variant& v);                   // 32-bit; throws vb::Overflow beyond it
double CDbl(const Variant& v);
Currency CCur(const Variant& v);
QString CStr(const Variant& v);                   // throws vb::InvalidUseOfNull for Null
QDateTime CDate(const Variant& v);                // throws vb::TypeMismatch for text that is no date
bool CBool(const Variant& v);

// v, or ifNull when v is Null (Nz of Access).
inline Variant Nz(const Variant& v, const Variant& ifNull = Variant()) { return v.isNull() ? ifNull : v; }

// CStr of a double: up to 15 significant digits, no trailing zeros, scientific form
// "1E+15"/"1.5E-07" outside 1E-5..1E15.
QString numberText(double x);
// CStr of a date: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", or "HH:mm:ss" alone on day 0.
QString dateText(const QDateTime& dt);
// VB's Str: a leading blank for numbers not negative.
QString Str(double x);

}  // namespace vb
