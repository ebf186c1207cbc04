#pragma once
// A test of the current-accounts library: its own settings folder, a fresh account set, a
// UI driver answering every box, and a control with the host's context.
#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "zk_Zj_Ocx/frmZj.h"
#include "zk_Zj_Ocx/tables.h"
#include "zk_Zj_Ocx/zkVud_Zj.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zk_Zj_Ocx::test {

inline const QString kOwner = QStringLiteral("系统负责人");

// The card columns this library reads, for account sets made before the customer library
// declares its table.
inline void ensureCards(db::Connection& conn) {
  if (conn.dialect().tableExists(conn, QStringLiteral("cards"))) return;
  conn.execute(QStringLiteral(
      "Create Table cards (fID integer primary key, CompCode varchar(20), compname varchar(100), name varchar(20),"
      " fBank varchar(50), fAcntID varchar(30), others varchar(50), province varchar(20), cityname varchar(20),"
      " postcode varchar(10), telphone varchar(40), fax varchar(40), fType0 integer, detail text)"));
}

// A bare set of the ledger's own tables on either engine: the cards, the base currency RMB
// and USD, and one card, 甲公司 (key 1).
inline void prepareLedgerSet(db::Connection& conn) {
  for (const db::TableDecl& t : tables()) db::ensureTable(conn, t);
  ensureCards(conn);
  conn.execute("Create Table Moneys (MoneyCode varchar(10), MoneyName varchar(20), MoneyType integer,"
               " MoneyRate numeric(19,4))");
  conn.execute("Insert Into Moneys Values ('RMB', ?, 1, 1), ('USD', ?, 0, 7.1)",
               {QStringLiteral("人民币"), QStringLiteral("美元")});
  conn.execute("Insert Into cards (fID,CompCode,compname,fType0) Values (1,'K1',?,0)", {QStringLiteral("甲公司")});
}

class ZjTest : public testing::AccountSetTest {
 protected:
  ZjTest() {
    testing::ensureApplication();
    ensureCards(conn());
    control_.setUserPath(accountSet_.path());
    control_.setPassword(db::accountSetPassword());
    control_.setUserName(kOwner);
    control_.setZgName(kOwner);
    control_.setProp(QStringLiteral("myDate"), QDate::currentDate());
  }
  ~ZjTest() override {
    if (frmZj* f = control_.lastWindow()) f->unload();
  }

  // Opens the window of the run mode as the host does; nullptr when none opened.
  frmZj* open(int runMode) {
    control_.refresh(int16_t(runMode), 0);
    return control_.lastWindow();
  }
  // The same, listing every holder and every audit state.
  frmZj* openAll(int runMode) {
    frmZj* f = open(runMode);
    if (!f) return nullptr;
    f->chkVerify[0]->setChecked(true);
    f->chkSeek2->setChecked(false);
    f->cmdKhSeek_Click();
    return f;
  }

  qint64 addCard(const QString& code, const QString& name, int kind = 0) {
    const qint64 key = db::getSqlValue(conn(), QStringLiteral("Select coalesce(max(fID),0)+1 From cards")).toLongLong();
    conn().execute(QStringLiteral("Insert Into cards (fID,CompCode,compname,fType0) Values (?,?,?,?)"),
                   {key, code, name, kind});
    return key;
  }

  // An entry in the base currency of a new set, as the entry window stores it.
  void addEntry(qint64 holder, int state, int kind, double a, double b, const QString& no = QStringLiteral("PZ1"),
                const QString& checker = QString(), const QString& date = QStringLiteral("2024-03-05")) {
    conn().execute(QStringLiteral("Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,"
                                  "fMoneyB,fChecker,fID2,fMoneyCode,fMoneyRate) Values (?,?,?,?,?,0,?,?,?,0,'RMB',1)"),
                   {date, holder, state, kind, no, a, b, checker});
  }

  testing::UiDriver ui_;
  zkVud_Zj control_;
};

}  // namespace zk_Zj_Ocx::test
