#pragma once
// The comma-separated files of the import/export wizards: GBK text, CR LF line ends,
// a header line of captions. Text items stand between double quotes, a quote inside
// doubled, so a text holding quotes, commas or line breaks reads back as it was; numbers
// stand bare; dates and yes/no between "#" signs; Null is #NULL#.
#include "db/Schema.h"
#include "vb/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace zk_Load {

// GBK (GB18030) text of the files.
QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

// One item as it is written.
QString csvText(const QString& text);
QString csvItem(const vb::Variant& value);
// One line: the items joined by commas, then CR LF, as GBK bytes.
QByteArray csvLine(const QStringList& items);

struct CsvItem {
  QString text;         // quotes removed, doubled quotes made single
  bool quoted = false;  // stood between double quotes
};
struct CsvRecord {
  int line = 0;         // line number of the file where the record starts (1 is the header)
  std::vector<CsvItem> items;
};

// A file that breaks the format: the line and what is wrong.
class CsvError : public std::runtime_error {
 public:
  CsvError(int line, const QString& what)
      : std::runtime_error(what.toStdString()), line_(line), what_(what) {}
  int line() const { return line_; }
  QString message() const { return what_; }

 private:
  int line_;
  QString what_;
};

// The text of a file's bytes: UTF-8 when they start with its byte-order mark (which is
// not part of the text; no GBK text starts with those bytes), GBK otherwise.
QString csvFileText(const QByteArray& bytes);

// Every record of the file (blank lines skipped). Blanks before an item are passed
// over; an unquoted item runs to the next comma or line end, blanks at its end
// included. Throws CsvError for a quote that is never closed or text after a closing quote.
std::vector<CsvRecord> readCsv(const QByteArray& bytes);
// As readCsv on the text; for readers that decoded already.
std::vector<CsvRecord> readCsvText(const QString& text);
// The first record alone (the header), read once however many lines a stray quote makes
// it span; no record when the bytes hold only blank lines. Throws CsvError as readCsv.
std::vector<CsvItem> readCsvHead(const QByteArray& bytes);

// The value an item stands for in a column of the given kind: #NULL# is Null, #...#
// a date or yes/no, bare digits a number, a quoted item text. Throws CsvError (line 0)
// when the item is not a value of that kind.
vb::Variant csvValue(const CsvItem& item, db::ColKind kind);

}  // namespace zk_Load
