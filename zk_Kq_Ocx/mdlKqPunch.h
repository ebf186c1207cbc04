#pragma once
// Raw punches typed and kept by hand: the card lookup of the entry window, a punch added,
// its time changed or deleted (the day's checked-in punches set back to waiting in the same
// transaction), every checked-in punch deleted, and the maintenance list.
// All on kqConn with bound values; a failing statement throws db::Error and the
// operation is rolled back.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zk_Kq_Ocx {

// fKqIDLenth of the rule row; 6 without a row and for anything below 6.
int loadCardLength();
// A card text shorter than length padded with zeros on the left; a longer one as typed.
QString padCardText(const QString& card, int length);

struct PunchStaff {
  QString code, name, dept, card;
};
// The first employee (of any service state) with that card number.
std::optional<PunchStaff> findStaffByCard(const QString& card);

bool punchExists(const QString& code, const QDate& day, const QString& time);
// Adds a waiting punch under user.
void addPunch(const QString& code, const QDate& day, const QString& time, const QString& user);
// Gives one punch of code, day and oldTime the time newTime under user; false when there
// is none (nothing is written then).
bool changePunch(const QString& code, const QDate& day, const QString& oldTime, const QString& newTime,
                 const QString& user);
// Every punch of code, day and time, checked in or not. A day left without punches has
// the punch times of its record emptied (Null); otherwise, when a checked-in one went, the
// day's other punches wait again under user. Answers the number deleted.
int deletePunch(const QString& code, const QDate& day, const QString& time, const QString& user);
// Every checked-in punch of the table.
int clearCheckedInPunches();

struct PunchFilter {
  std::optional<QDate> day;
  QString dept;   // "" any
  QString group;  // "" any
  std::optional<QString> code;
};
struct PunchRow {
  QString code, name, dept, group;
  QDate day;
  QString time, num, card;
  bool checkedIn = false;
};
// The punches with their employee's name, department, group and card, by employee code.
std::vector<PunchRow> listPunches(const PunchFilter& filter);

}  // namespace zk_Kq_Ocx
