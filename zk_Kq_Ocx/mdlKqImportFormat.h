#pragma once
// The punch-file format and the card match, as pure functions over text: no database and
// no window, so that the fuzz target builds them alone. Every function takes any input,
// throws nothing and reads each line once.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace zk_Kq_Ocx {

// Field n (from 1) of a TAB-separated line: two TABs in a row make one separator, a TAB
// left over makes one more. "" for a line without TAB and a field beyond the last.
QString cutTabField(const QString& line, int n);

// The date item as "yyyy-mm-dd" cut by the format's positions of "dd", "mm" and "yyyy"
// (else "yy"); a format holding "yyyy-mm-dd" passes the item through. With the
// import-month option the year and month are importMonth's (a format without "dd" passes
// the item through); parts the format lacks come from importMonth.
QString convertPunchDate(const QString& item, const QString& format, bool useImportMonth, const QDate& importMonth);
// The time item as "hh:mm:ss" cut by the format's positions of "hh", "mm", "ss"; a
// format holding "hh:mm:ss", or one without "hh", passes the item through.
QString convertPunchTime(const QString& item, const QString& format);

// The card length in use: the stored value, and 6 when it is below 6.
int cardLengthOf(double stored);
// The card at exactly length characters: zeros in front of a shorter one, the last
// length characters of a longer one.
QString fillCard(const QString& card, int length);

// The punch file's text, decoded from GBK whatever the locale.
QString punchFileText(const QByteArray& bytes);
// The lines of the text: CR, CR LF and LF each end one; a last line end adds no line.
QStringList punchLines(const QString& text);

// A real day from a converted date ("yyyy-mm-dd", month and day of one or two digits,
// a two-digit year read as 20yy); an invalid date for anything else.
QDate punchDate(const QString& text);
// "hh:mm:ss" from a converted time ("h:m" or "h:m:s", one or two digits each); "" for
// anything that is no time of day.
QString punchTime(const QString& text);

struct LayoutItem {
  QString key;  // "fDate", "fTime1", "fNum", "fCode"
  int begin = 0, end = 0, sequence = 0;
};

struct PunchLayout {
  std::vector<LayoutItem> items;  // in the layout grid's order
  QString dateFormat, timeFormat;
  bool useImportMonth = false;
  QDate importMonth;
  int cardLength = 6;
};

struct PunchLine {
  int lineNo = 0;             // from 1
  QString date, time, shift, card;  // as the preview shows them
  QString fault;              // why the line can never be saved; "" none
  QString saveDate, saveTime; // the stored forms, when there is no fault
};

// Cuts every line of the file by the layout (TAB fields when the first line holds a TAB,
// else fixed character positions) and converts its items. A line that is empty, or
// whose date or time is no real one, gets a fault.
std::vector<PunchLine> cutPunchFile(const QString& text, const PunchLayout& layout);

// One employee with a card.
struct CardHolder {
  QString code, name, card, clocks;
  bool inService = true;
};

// True when the clock list is empty or one of its parts reads as the chosen clock.
bool isClockAllowed(const QString& clocks, int clock);

// The cards of the employees and the lost cards, read once per import and matched in
// memory: a card of digits by its value (leading zeros ignored, any length), any other by
// exact text. An empty or all-zero card matches nobody. A card held by employees in
// service is theirs; one held only by employees who have left goes to the first of them
// in the order given.
class CardIndex {
 public:
  enum class Result { Found, NoCard, Lost, Unknown, Shared, ClockRefused };

  CardIndex(const std::vector<CardHolder>& holders, const QStringList& lostCards);
  // registration: the card counts only at the clocks of its holder's list.
  Result match(const QString& card, bool registration, int clock, CardHolder* holder) const;
  // The card keys held by more than one employee in service, each with their codes.
  QHash<QString, QStringList> shared() const;

  static QString key(const QString& card);

 private:
  QHash<QString, std::vector<CardHolder>> byKey_;  // the holders in service
  QHash<QString, CardHolder> leftByKey_;          // the first holder who has left
  QSet<QString> lost_;
};

}  // namespace zk_Kq_Ocx
