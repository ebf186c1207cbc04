// Office lists on both engines: a record without a date sorts as the oldest, newest first,
// so the same 30 rows are listed and printed whatever the engine.
#include "RsTest.h"

#include "com/Registry.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Rs_Ocx/mdlBgOffice.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"

#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

QStringList keysOf(db::Recordset& rs) {
  QStringList out;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << rs["fID"].toString();
  return out;
}

// Stands in for the print control: the keys of the rows a print was given.
class KeyRecorder : public QObject, public com::Control {
 public:
  bool setProp(const QString&, const vb::Variant&) override { return true; }
  void Refresh() override {
    if (auto rows = property("RecSource").value<std::shared_ptr<db::Recordset>>()) keys = keysOf(*rows);
  }
  static inline QStringList keys;
};

class OfficeOrder : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    setRsConnection(conn_);
  }
  void TearDown() override {
    releaseEmptyForm();
    setRsConnection(nullptr);
  }
  com::ScopedFactory print_{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<KeyRecorder>(); }};
};

TEST_P(OfficeOrder, ARecordWithoutADateComesLastAndFallsOutOfTheThirtyNewest) {
  struct Case {
    const char* what;
    const char* table;
    std::function<QStringList(db::Connection&)> keys;
  };
  auto listed = [](auto list) {
    return [list](db::Connection& c) {
      db::Recordset rs = list(c);
      return keysOf(rs);
    };
  };
  const std::vector<Case> cases{
      {"meetings", "tRs_meeting", listed([](db::Connection& c) { return officeList(c, "tRs_meeting", QString(), {}); })},
      {"news", "tRs_News", listed([](db::Connection& c) { return officeList(c, "tRs_News", QString(), {}); })},
      {"reports", "tRs_RptFlow", listed([](db::Connection& c) { return reportList(c, QString(), false, {}); })},
      {"report print", "tRs_RptFlow",
       [](db::Connection&) {
         KeyRecorder::keys.clear();
         printReportFlow(1, QString(), QString(), QString(), {}, {});
         return KeyRecorder::keys;
       }},
  };
  for (const Case& c : cases) {
    const QString table = QString::fromLatin1(c.table);
    conn().execute("DELETE FROM " + table);
    // Key 1 has no date; keys 2 to 31 one day apart, key 31 the newest.
    conn().execute("INSERT INTO " + table + " (fID, fDate) VALUES (1, NULL)");
    for (int k = 2; k <= 31; ++k)
      conn().execute("INSERT INTO " + table + " (fID, fDate) VALUES (?, ?)",
                     {k, QDate(2004, 1, 1).addDays(k).toString(Qt::ISODate)});
    QStringList newest;
    for (int k = 31; k >= 2; --k) newest << QString::number(k);
    EXPECT_EQ(c.keys(conn()), newest) << c.what;
    // With fewer rows than the limit it is listed, last.
    conn().execute("DELETE FROM " + table + " WHERE fID > 3");
    EXPECT_EQ(c.keys(conn()), QStringList({"3", "2", "1"})) << c.what;
  }
}

ZK_ON_BOTH_ENGINES(OfficeOrder);

}  // namespace
}  // namespace zk_Rs_Ocx::test
