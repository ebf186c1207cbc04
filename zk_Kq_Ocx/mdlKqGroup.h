#pragma once
// Work groups: a group is a code of the work-group brief type, its members the employees
// whose fOther2 holds the group's name, its shift list the BriefMemo of its code row,
// copied into every member's fGzCode. All on kqConn; values bound; throws db::Error.
#include <QString>
#include <QStringList>

namespace zk_Kq_Ocx {

// Names of the group codes of briefType, by code.
QStringList groupNames(const QString& briefType);
// "code\tname" of every employee of the group (no order, in service or not).
QStringList groupMembers(const QString& group);
// The group's stored shift list; "" without a code row.
QString groupShiftText(const QString& briefType, const QString& group);
// "code\tname" of every employee by code: all of them when dept is empty, else those of
// that department name exactly.
QStringList deptStaff(const QString& dept);
// Department names (fYnxj 0) whose codes begin with limit, by code.
QStringList departmentNames(const QString& limit);

// The shift entries a stored list shows, in its order: a piece names a shift by its exact
// code first, then a numeric piece by the shift whose code has the same value ("01" shows
// "1"). Blank pieces, pieces of value 0 or less and unknown pieces are left out.
QStringList chosenShifts(const QString& text, const QStringList& shifts);
// The codes of entries holding a TAB, joined by ",".
QString shiftText(const QStringList& entries);

// Members: the group is cleared from its former members, then each listed code gets the
// group and the saved shift list, in one transaction. Nothing at all for an empty group.
void saveGroupMembers(const QString& group, const QStringList& codes, const QString& savedShifts);
// The group's BriefMemo and its stored members' fGzCode, in one transaction; nothing for
// an empty group.
void saveGroupShifts(const QString& briefType, const QString& group, const QString& text);

}  // namespace zk_Kq_Ocx
