#pragma once
// Conversions between stored values and vb::Variant shared by both engines.
#include "db/Schema.h"
#include "vb/Variant.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace db::values {

// Kind and Text size from a declared SQL type ("VARCHAR(20)", "NUMERIC(19,4)",
// "DATETEXT", ...). known is false when the declaration says nothing usable.
ColKind kindFromDeclared(const QString& decl, int* size, bool* known);

// A stored value in the form its column's kind reads as: numbers in a currency
// column become Currency, ISO text in a date column a Date, 0/1 in a boolean column
// a Boolean. Values that do not fit stay as they are.
vb::Variant coerce(const vb::Variant& v, ColKind kind);
vb::Variant fromText(const QString& text, ColKind kind);

// ISO text of a date: "YYYY-MM-DD" at midnight, else "YYYY-MM-DD HH:MM:SS".
QString isoText(const QDateTime& dt);
// The same text as UTF-8 written into buf: its length, or 0 for a year beyond 0 to 9999.
int isoUtf8(const QDateTime& dt, char (&buf)[20]);
// Parses the ISO forms (a "T" or blank between date and time, optional fraction);
// invalid when the text is no such date.
QDateTime parseIso(const QString& text);

// Text bound for a Variant parameter, as UTF-8; isNull when it binds as NULL. Throws
// db::Error for a date parameter that holds no valid date.
QByteArray paramUtf8(const vb::Variant& v, bool* isNull);

// Date values read from ISO text, remembered by text: lists repeat their dates, and
// making a local date-time is far dearer than looking one up.
class DateCache {
 public:
  vb::Variant get(const char* utf8, int len);
 private:
  // Plain dates ("YYYY-MM-DD", most of them) by their digits in a direct-mapped table,
  // made once a result has shown enough of them to pay for it.
  struct Day {
    int key = -1;
    vb::Variant value;
  };
  std::vector<Day> days_;
  int plain_ = 0;
  QHash<QByteArray, vb::Variant> seen_;
};

// -1, 0, 1 in the order of Sort: Null first, numbers by value, dates by time, text exact.
int compare(const vb::Variant& a, const vb::Variant& b);

// True for a statement that changes the schema (CREATE, ALTER, DROP): cached statements and
// column lists must be dropped after it.
bool isSchemaChange(const QString& sql);

}  // namespace db::values
