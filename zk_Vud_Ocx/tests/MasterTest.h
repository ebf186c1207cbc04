#pragma once
// Warehouse and product tests on both engines: the inventory tables, the code-table
// tables with their seed rows, and small cards, fund-account and function tables.
#include "VudTest.h"

#include "db/Recordset.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"

namespace zk_Vud_Ocx::test {

class MasterTest : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    prepare();
  }
  // The tables and rows on conn_, handed to the library.
  void prepare() {
    ::testing::ensureApplication();
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    db::loadSeedFile(conn(), "Brief", ::testing::seedFile("Brief"));
    db::loadSeedFile(conn(), "RptListDetail", ::testing::seedFile("RptListDetail.zk_Vud_Ocx"));
    conn().execute(
        "CREATE TABLE cards (fID INTEGER PRIMARY KEY, CompCode VARCHAR(20), CompName VARCHAR(100), name VARCHAR(20), "
        "telphone VARCHAR(20), homephone VARCHAR(20), handphone VARCHAR(20), fax VARCHAR(20), E_mail VARCHAR(20), "
        "HomeEmail VARCHAR(20), http VARCHAR(20), HomeHttp VARCHAR(20), fType0 INTEGER DEFAULT 0)");
    conn().execute("CREATE TABLE tAccounts (fID INTEGER PRIMARY KEY, CompCode VARCHAR(20), compname VARCHAR(100))");
    conn().execute(
        "CREATE TABLE tSysFunc (model_name VARCHAR(30), model_name_0 VARCHAR(30), model_name_1 VARCHAR(30), "
        "noUse_ INTEGER, SerialNo INTEGER, SecondPass INTEGER, Password VARCHAR(20), myID VARCHAR(20))");
    conn().execute("INSERT INTO tSysFunc VALUES ('mnuVudSysCk', '仓库管理', '倉庫管理', 0, 456, 0, '', '0456'),"
                   " ('mnuVudSysTj', '套件模板管理', '套件模板管理', 0, 476, 0, '', '2006'),"
                   " ('mnuVudDj', '单据录入', '單據錄入', 0, 491, 0, '', '2009')");
    setVudConnection(conn_);
    VudRecord& r = vud();
    r.UserName = r.ZgName = QStringLiteral("主管");
    r.CompName = QStringLiteral("本公司");
    r.myPower = QString(600, QLatin1Char('1'));
  }
  void warehouse(const QString& code, const QString& name, int flag = 0) {
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkMemo, fCkType0, fCkFlag) VALUES (?, ?, '', 1, ?)",
                   {code, name, flag});
  }
  // The currencies table that the bill head lists, as the account set keeps it.
  // The company table the bill prints read their page's company fields from.
  void companyTable() {
    conn().execute("CREATE TABLE myCompany (CompCode VARCHAR(20), CompName VARCHAR(80), FullName VARCHAR(80), "
                   "compadd VARCHAR(80), Province VARCHAR(20), cityname VARCHAR(20), Telphone VARCHAR(20), "
                   "fax VARCHAR(20), postcode VARCHAR(20), http VARCHAR(40), E_Mail VARCHAR(40), CompTax VARCHAR(20), "
                   "CompAcnt VARCHAR(20))");
  }
  void currencyTable() {
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(3) PRIMARY KEY, moneyName VARCHAR(20), "
                   "MoneyType INTEGER DEFAULT 0, MoneyRate NUMERIC(19,4))");
  }
  // RMB alone in the currency list the bill head reads, and the inventory settings of a
  // set opened on March 2024 with two decimals for quantities and prices and no tax.
  void billSettings() {
    currencyTable();
    conn().execute("INSERT INTO Moneys VALUES ('RMB', '人民币', 1, 1)");
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay, fSysTaxWay,"
                   " fSysTaxRate, fSysAuto1, fSysAuto2, fSysDjBz1, fSysDjBz2) "
                   "VALUES ('2024-03-01', 1, 2, 2, 0, 0, 0, 0, 0, '', '')");
  }
  void product(int id, const QString& code, const QString& name) {
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpFlag) VALUES (?, ?, ?, 0)", {id, code, name});
  }
  QStringList column(const QString& sql, const db::Params& p = {}) {
    QStringList out;
    for (db::Recordset rs = conn().open(sql, p); !rs.EOF_(); rs.MoveNext()) out << rs[0].toString();
    return out;
  }
  // The texts shown since the mark.
  QStringList shownSince(size_t mark) const {
    QStringList l;
    for (size_t i = mark; i < ui_.shown().size(); ++i) l << ui_.shown()[i].text;
    return l;
  }

  ::testing::TempSettings settings_;
  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

}  // namespace zk_Vud_Ocx::test
