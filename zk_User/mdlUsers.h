#pragma once
// Departments and persons of employees: the tree that nests them by code prefix, and the
// lookups and writes of the users window. Every value reaches SQL as a parameter.
#include "db/Connection.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zk_User {

// A node to add to a keyed tree.
struct TreeNode {
  QString key;
  QString parentKey;
  QString text;
  QString image;
  QString selectedImage;
};

// Places nodes whose codes nest by prefix, in the order they come: a node goes under the
// nearest node above it whose code is a prefix of its own, found by walking up from the
// node placed before it, or under the root when the walk reaches it. A key already in use
// cannot be placed: it goes under the root with a spare key "C" + a number from 0 to
// 99999 and is not remembered for the walk.
class PrefixNester {
 public:
  // spareNumber draws the spare numbers; the default draws at random.
  explicit PrefixNester(std::function<int()> spareNumber = {});

  // Starts the walk under another root; the root's key is reserved.
  void startRoot(const QString& rootKey);
  // The parent of the node; key becomes the spare key when it was taken.
  QString place(QString& key, const QString& code);
  // Takes a key out of use without making it a candidate (roots, action nodes).
  void reserve(const QString& key) { used_.insert(key); }
  bool used(const QString& key) const { return used_.contains(key); }

 private:
  std::function<int()> spareNumber_;
  QString root_;
  QString previous_;
  QHash<QString, QString> parentOf_;
  QHash<QString, QString> codeOf_;
  QSet<QString> used_;
};

// A row of employees as the department tree shows it.
struct EmployeeRow {
  QString employCode;
  QString employee;
  int deptYesNo = 3;
};

// The nodes of one root of the department tree, keyed "C" + the trimmed code, text code +
// TAB + name, pictured as department, man or woman.
std::vector<TreeNode> deptTreeNodes(const std::vector<EmployeeRow>& rows, const QString& rootKey,
                                    PrefixNester& nester);

// Rows of employees in code order: all of them (manager < 0), or those of one level.
std::vector<EmployeeRow> readEmployees(db::Connection& conn, int manager = -1);

// What the users window writes of a row.
struct EmployeeFields {
  QString employCode;
  QString simplename;
  QString employee;
  int deptYesNo = 2;
  bool loginList = false;
  int manager = 0;
};

// A row as the users window loads it.
struct EmployeeRecord {
  EmployeeFields fields;
  QString userpower;
};

// The row whose Employee is exactly name; nullopt when there is none.
std::optional<EmployeeRecord> findEmployee(db::Connection& conn, const QString& name);

enum class EmployeeColumn { Employee, SimpleName, EmployCode };
// True when a row holds value (right-trimmed on both sides) in that column.
bool employeeValueTaken(db::Connection& conn, EmployeeColumn column, const QString& value);

// Writes: a new row without rights; the row named oldName (the rows changed); a row
// removed; the rights string of a row. Database errors throw db::Error.
void insertEmployee(db::Connection& conn, const EmployeeFields& f);
int updateEmployee(db::Connection& conn, const QString& oldName, const EmployeeFields& f);
int deleteEmployee(db::Connection& conn, const QString& name);
int saveUserPower(db::Connection& conn, const QString& name, const QString& userpower);

}  // namespace zk_User
