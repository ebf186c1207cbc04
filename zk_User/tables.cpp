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

  // The tables another account set's data may be imported into, by module; shipped
  // filled in the template.
  db::TableDecl systemTables{
      "SystemTables",
      {
          text("fModel", 20),
          number("fOrder"),
          text("fTableName", 50, true),
          text("fTableMemo", 50),
          number("fSelectType", "0"),
          number("fLoadType", "0"),
          number("noUse_", "0"),
      },
      {"fTableName"},
      {},
  };

  // The user's own company, one row; the letterheads of the reports read it.
  db::TableDecl myCompany{
      "myCompany",
      {
          text("Compname", 20),
          text("name", 12),
          text("fullname", 80),
          text("province", 20),
          text("cityname", 20),
          text("compadd", 50),
          text("postcode", 10),
          text("telphone", 40),
          text("fax", 20),
          text("handphone", 20),
          text("homephone", 20),
          column("CompDate", db::ColKind::Date),
          text("position", 20),
          text("comptype", 20),
          text("http", 50),
          text("e_mail", 50),
          text("others", 50),
          text("CompAcnt", 50),
          text("CompTax", 50),
          text("compPayCon", 50),
          column("detail", db::ColKind::Memo),
          number("type"),
          text("CompCode", 20),
      },
      {},
      {},
  };

  return {employees, logRecord, stations, systemSets, systemTables, myCompany};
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
