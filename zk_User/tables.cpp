#include "zk_User/tables.h"

namespace zk_User {

using namespace db::decl;

namespace {

// Computer names as the system reports them; host names may run to 64 characters.
constexpr int kMachineLen = 64;
// Login names: the width the users window allows.
constexpr int kEmployeeLen = 12;

}  // namespace

std::vector<db::TableDecl> tables() {
  // Departments and persons, nested by code prefix. Every window finds a person by
  // Employee (the login name), so it is the key that recordset updates go by.
  db::TableDecl employees{
      "employees",
      {
          text("employCode", 8),
          text("simplename", 10),
          text("Employee", kEmployeeLen, true),
          number("DeptYesNo"),
          number("LoginList"),
          number("manager", "0"),
          text("userpower", 600),
          // A salted one-way hash, never the password itself.
          text("Password", 128),
      },
      {"Employee"},
      {{"ix_employees_code", {"employCode"}, false}},
  };

  // One row per login period of a computer; the writer selects the open rows by machine.
  db::TableDecl logRecord{
      "LogRecord",
      {
          text("machine", kMachineLen),
          text("Employee", kEmployeeLen),
          column("LoginDate", db::ColKind::Date),
          column("logoutDate", db::ColKind::Date),
          number("TypeNo1", "0"),
          number("TypeNo2", "0"),
          column("InputMemo", db::ColKind::Memo),
      },
      {},
      {{"ix_LogRecord_open", {"machine", "TypeNo1"}, false}},
  };

  // At most one row per computer.
  db::TableDecl stations{
      "stations",
      {
          text("machine", kMachineLen, true),
          text("CompMemo", 50),
      },
      {"machine"},
      {},
  };

  // Exactly one row of account-set parameters. The system names no key for it; fID is
  // ours, so that the windows can update the row through a recordset, and its default
  // makes a second row collide.
  db::TableDecl systemSets{
      "SystemSets",
      {
          {"fID", db::ColKind::Long, 0, true, "1"},
          text("FullName", 100),
          column("CompDate", db::ColKind::Date),
          column("SysDate", db::ColKind::Date),
          number("sysDay"),
          text("fbm", 20),
          text("fgz", 20),
          text("fgx", 20),
          text("moneyCode", 3),
          text("moneyName", 20),
          number("RecordTotal"),
          number("bodysize"),
      },
      {"fID"},
      {},
  };

  return {employees, logRecord, stations, systemSets};
}

std::vector<db::TableDecl> systemTables() {
  // The registered account sets, identified by name. CompMemo holds a stored secret,
  // wide enough for its protected form.
  db::TableDecl company{
      "company",
      {
          {"CompID", db::ColKind::Integer, 0, true, "0"},
          text("CompName", 30, true),
          text("CompPath", 255),
          text("CompVersion", 50),
          text("CompUID", 50),
          text("CompMemo", 255),
      },
      {"CompName"},
      {},
  };
  return {company};
}

}  // namespace zk_User
