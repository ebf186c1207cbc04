// Office lists on both engines: a record without a date sorts as the oldest, newest first,
// so the same 30 rows are listed whatever the engine.
#include "RsTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Rs_Ocx/mdlBgOffice.h"

#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

class OfficeOrder : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
  }
  static QStringList keys(db::Recordset rs) {
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext()) out << rs["fID"].toString();
    return out;
  }
};

TEST_P(OfficeOrder, ARecordWithoutADateComesLastAndFallsOutOfTheThirtyNewest) {
  struct Case {
    const char* table;
    std::function<db::Recordset(db::Connection&)> list;
  };
  const std::vector<Case> cases{
      {"tRs_meeting", [](db::Connection& c) { return officeList(c, "tRs_meeting", QString(), {}); }},
      {"tRs_News", [](db::Connection& c) { return officeList(c, "tRs_News", QString(), {}); }},
      {"tRs_RptFlow", [](db::Connection& c) { return reportList(c, QString(), false, {}); }},
  };
  for (const Case& c : cases) {
    const QString table = QString::fromLatin1(c.table);
    // Key 1 has no date; keys 2 to 31 one day apart, key 31 the newest.
    conn().execute("INSERT INTO " + table + " (fID, fDate) VALUES (1, NULL)");
    for (int k = 2; k <= 31; ++k)
      conn().execute("INSERT INTO " + table + " (fID, fDate) VALUES (?, ?)", {k, QDate(2004, 1, 1).addDays(k).toString(Qt::ISODate)});
    QStringList expected;
    for (int k = 31; k >= 2; --k) expected << QString::number(k);
    EXPECT_EQ(keys(c.list(conn())), expected) << c.table;
    // With fewer rows than the limit it is listed, last.
    conn().execute("DELETE FROM " + table + " WHERE fID > 3");
    EXPECT_EQ(keys(c.list(conn())), QStringList({"3", "2", "1"})) << c.table;
  }
}

ZK_ON_BOTH_ENGINES(OfficeOrder);

}  // namespace
}  // namespace zk_Rs_Ocx::test
