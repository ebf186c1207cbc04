#include "zk_User/mdlUsers.h"

#include "db/Recordset.h"
#include "vb/Strings.h"

#include <QRandomGenerator>

namespace zk_User {

namespace {

constexpr int kSpareKeys = 100000;

QString columnName(EmployeeColumn c) {
  switch (c) {
    case EmployeeColumn::Employee: return QStringLiteral("Employee");
    case EmployeeColumn::SimpleName: return QStringLiteral("simplename");
    case EmployeeColumn::EmployCode: return QStringLiteral("employCode");
  }
  return {};
}

db::Params fieldParams(const EmployeeFields& f) {
  return {vb::RTrim(f.employCode), vb::RTrim(f.simplename), vb::RTrim(f.employee), f.deptYesNo,
          f.loginList ? 1 : 0,     f.manager};
}

}  // namespace

PrefixNester::PrefixNester(std::function<int()> spareNumber) : spareNumber_(std::move(spareNumber)) {
  if (!spareNumber_) spareNumber_ = [] { return int(QRandomGenerator::global()->bounded(kSpareKeys)); };
}

void PrefixNester::startRoot(const QString& rootKey) {
  root_ = rootKey;
  previous_.clear();
  used_.insert(rootKey);
}

QString PrefixNester::place(QString& key, const QString& code) {
  if (used_.contains(key)) {
    // Every spare key may be taken only in theory; the loop then ends on a repeat.
    for (int tries = 0; tries < kSpareKeys; ++tries) {
      const QString spare = QStringLiteral("C") + QString::number(spareNumber_() % kSpareKeys);
      if (!used_.contains(spare)) {
        key = spare;
        break;
      }
    }
    used_.insert(key);
    return root_;
  }
  QString parent = root_;
  for (QString candidate = previous_; !candidate.isEmpty(); candidate = parentOf_.value(candidate)) {
    if (code.startsWith(codeOf_.value(candidate))) {
      parent = candidate;
      break;
    }
  }
  used_.insert(key);
  parentOf_.insert(key, parent == root_ ? QString() : parent);
  codeOf_.insert(key, code);
  previous_ = key;
  return parent;
}

std::vector<TreeNode> deptTreeNodes(const std::vector<EmployeeRow>& rows, const QString& rootKey,
                                    PrefixNester& nester) {
  std::vector<TreeNode> nodes;
  nodes.reserve(rows.size());
  nester.startRoot(rootKey);
  for (const EmployeeRow& row : rows) {
    const QString code = vb::Trim(row.employCode);
    TreeNode n;
    n.key = QStringLiteral("C") + code;
    n.text = code + QLatin1Char('\t') + row.employee;
    if (row.deptYesNo == 1) {
      n.image = QStringLiteral("clsdfold");
      n.selectedImage = QStringLiteral("openfold");
    } else {
      n.image = row.deptYesNo == 2 ? QStringLiteral("male") : QStringLiteral("female");
    }
    n.parentKey = nester.place(n.key, code);
    nodes.push_back(std::move(n));
  }
  return nodes;
}

std::vector<EmployeeRow> readEmployees(db::Connection& conn, int manager) {
  db::Recordset rs =
      manager < 0
          ? conn.open(QStringLiteral("SELECT employCode, Employee, DeptYesNo FROM employees ORDER BY employCode"))
          : conn.open(QStringLiteral("SELECT employCode, Employee, DeptYesNo FROM employees WHERE manager = ? "
                                     "ORDER BY employCode"),
                      {manager});
  std::vector<EmployeeRow> rows;
  rows.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({rs[0].toString(), rs[1].toString(), int(rs[2].toLong())});
  return rows;
}

std::optional<EmployeeRecord> findEmployee(db::Connection& conn, const QString& name) {
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT employCode, simplename, Employee, DeptYesNo, LoginList, manager, userpower "
                     "FROM employees WHERE Employee = ? ORDER BY employCode"),
      {name});
  if (rs.EOF_()) return std::nullopt;
  EmployeeRecord r;
  r.fields.employCode = rs[0].toString();
  r.fields.simplename = rs[1].toString();
  r.fields.employee = rs[2].toString();
  r.fields.deptYesNo = int(rs[3].toLong());
  r.fields.loginList = rs[4].toLong() != 0;
  r.fields.manager = int(rs[5].toLong());
  r.userpower = rs[6].toString();
  return r;
}

bool employeeValueTaken(db::Connection& conn, EmployeeColumn column, const QString& value) {
  const QString col = columnName(column);
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT COUNT(*) FROM employees WHERE RTRIM(%1) = ?").arg(col), {vb::RTrim(value)});
  return rs[0].toLong() > 0;
}

void insertEmployee(db::Connection& conn, const EmployeeFields& f) {
  conn.execute(QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, "
                              "manager) VALUES (?, ?, ?, ?, ?, ?)"),
               fieldParams(f));
}

int updateEmployee(db::Connection& conn, const QString& oldName, const EmployeeFields& f) {
  db::Params params = fieldParams(f);
  params.push_back(oldName);
  return conn.execute(QStringLiteral("UPDATE employees SET employCode = ?, simplename = ?, Employee = ?, "
                                     "DeptYesNo = ?, LoginList = ?, manager = ? WHERE Employee = ?"),
                      params);
}

int deleteEmployee(db::Connection& conn, const QString& name) {
  return conn.execute(QStringLiteral("DELETE FROM employees WHERE Employee = ?"), {name});
}

int saveUserPower(db::Connection& conn, const QString& name, const QString& userpower) {
  return conn.execute(QStringLiteral("UPDATE employees SET userpower = ? WHERE Employee = ?"), {userpower, name});
}

}  // namespace zk_User
