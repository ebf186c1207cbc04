#pragma once
// VB's string functions. Positions count from 1 as in VB; a negative length or a start
// below 1 throws vb::InvalidProcedureCall, as VB raises error 5.
#include <QString>
#include <QStringList>

namespace vb {

enum CompareMethod { vbBinaryCompare = 0, vbTextCompare = 1 };

// VB trims blanks (U+0020) only, not tabs or line ends.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
QString Mid(const QString& s, int start, int length = -1);   // -1: to the end
inline int Len(const QString& s) { return int(s.size()); }
inline QString UCase(const QString& s) { return s.toUpper(); }
inline QString LCase(const QString& s) { return s.toLower(); }
QString Space(int n);
QString String(int n, QChar c);

// Position of find in s from start (1-based), 0 when absent or start is past the end;
// an empty find gives start.
int InStr(int start, const QString& s, const QString& find, int compare = vbBinaryCompare);
inline int InStr(const QString& s, const QString& find) { return InStr(1, s, find); }
// Last position of find at or before start (-1: the end), 0 when absent.
int InStrRev(const QString& s, const QString& find, int start = -1, int compare = vbBinaryCompare);
// As VB: the result begins at start (the part before it is dropped); count -1 replaces all.
QString Replace(const QString& s, const QString& find, const QString& with, int start = 1,
                int count = -1, int compare = vbBinaryCompare);
int StrComp(const QString& a, const QString& b, int compare = vbBinaryCompare);  // -1, 0, 1
QString StrReverse(const QString& s);
// VB's Split: an empty text gives an empty list; an empty delimiter gives the text whole.
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "));
inline QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" ")) {
  return parts.join(delimiter);
}

// Length in bytes of the Chinese code page (936): a GBK character counts its 2 bytes,
// ASCII and the euro sign 1, and any character outside the code page 1 (it is written
// as one "?").
int getByteLen(const QString& s);
// The longest leading part of s whose byte length (as getByteLen) is at most maxBytes; a
// character is never split. Empty for maxBytes <= 0.
QString getLeftByte(const QString& s, int maxBytes);

}  // namespace vb
