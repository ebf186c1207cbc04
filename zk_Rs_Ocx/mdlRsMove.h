#pragma once
// Transfer orders (trsPersonMove) and the work-history line a department change leaves in
// tRsWork: numbering, the employee checks, the save, the register's search and delete.
// Every procedure takes the connection, so two workstations can be shown side by side;
// every value is bound. All of them throw db::Error when a statement fails.
#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace zk_Rs_Ocx {

// One order as the entry window holds it.
struct TransferOrder {
  QString number;  // the number box; digits
  QString name, code;
  QString oldUnit, oldDept, oldPost;
  QString newUnit, newDept, newPost;
  QString chgPerson, wrtPerson;
  QDate date;
};

// The highest moveNmb plus 1, as text ("1" for an empty table).
QString nextMoveNumber(db::Connection& conn);

// The number of a number box: digits only, within the column's range; nullopt otherwise.
std::optional<qint64> moveNumberValue(const QString& text);

// The period text of a transfer's work-history line: "... ～" and the date as yyyy-mm-dd.
QString movePeriodText(const QDate& date);

// The first employee (by code) whose column (fName or fCode) equals value: branch,
// department name and position, and his name; nullopt when none.
struct Placement {
  QString unit, dept, post;
  QString name;
};
std::optional<Placement> findPlacement(db::Connection& conn, const QString& column, const QString& value);

// The employee with that code and name: whether one exists, is in service and falls under
// deptLimit (a code prefix; an empty limit takes everyone, one without a department
// code too).
struct StaffCheck {
  bool found = false;
  bool inLimit = false;
  bool inService = false;
};
StaffCheck checkStaff(db::Connection& conn, const QString& code, const QString& name, const QString& deptLimit);

enum class MoveSave { Saved, NumberTaken };

// Writes the order in one transaction, the number read and checked inside it. Add mode
// inserts; change mode rewrites the order it opened (opened; without one, the order that
// has the number), or inserts when that order is gone. A number another order holds, seen
// before the write or through the unique key when another workstation stored it first,
// answers NumberTaken with nothing written. Different department texts add the tRsWork
// line (fType 1). Throws db::Error (nothing written) on any other failure.
MoveSave saveTransferOrder(db::Connection& conn, const TransferOrder& order, bool addMode,
                           std::optional<qint64> opened);

// The register's criteria; only the ones set filter.
struct MoveSearch {
  std::optional<std::pair<double, double>> numbers;  // both included
  std::vector<std::pair<QString, QString>> contains;  // column of trsPersonMove, typed text
  std::optional<std::pair<QDate, QDate>> dates;        // both included
};

// The orders meeting the criteria whose employee exists and falls under deptLimit, by
// number, with every column of trsPersonMove. Column names are the program's.
db::Recordset searchOrders(db::Connection& conn, const MoveSearch& search, const QString& deptLimit);

// Deletes the orders of that name and number in one transaction; answers how many there
// were (0: nothing deleted). A number that is no number matches nothing.
int deleteOrders(db::Connection& conn, const QString& name, const QString& number);

}  // namespace zk_Rs_Ocx
