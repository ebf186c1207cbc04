// Acceptance cases across the attendance set-up, register and scheduling windows.
#include "KqTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKqGz.h"

#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class AcceptData : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    makeTables(conn());
    setKqConnection(conn_);
  }
  ScopedRecord record_;
};

// Payroll's simple mode reads the register month by value, as every other reader does.
TEST_P(AcceptData, PayrollSimpleModeTakesTheMonthByValue) {
  PayVar go;
  go.code = QStringLiteral("go");
  go.name = QStringLiteral("出勤天");
  go.content = QStringLiteral("出勤");
  go.period = QStringLiteral("整月");
  savePayVars(conn(), QStringLiteral("3"), {go});
  const auto reg = [&](const char* code, const char* year, const char* month, double days) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, depart, fYear, fmonth, goday) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(year), QString::fromUtf8(month), days});
  };
  reg("001", "2025", "03", 20);
  reg("002", "2025", "3", 18);
  reg("003", "2025", "13", 9);
  QString messages;
  ASSERT_TRUE(calcPayVariables(conn(), QDate(2025, 3, 10), 1, 0, QStringLiteral("03"),
                               [&](const QString& text, int) { messages += text; }))
      << messages.toStdString();
  QMap<QString, double> got;
  db::Recordset rs = conn().open(QStringLiteral("SELECT fCode, go FROM tKq_Data_Gz3"));
  for (; !rs.EOF_(); rs.MoveNext()) got.insert(rs[0].toString(), vb::CDbl(rs[1]));
  EXPECT_EQ(got.value(QStringLiteral("001")), 20);
  EXPECT_EQ(got.value(QStringLiteral("002")), 18);
  EXPECT_EQ(got.value(QStringLiteral("003")), 0);
}

ZK_ON_BOTH_ENGINES(AcceptData);

}  // namespace
}  // namespace zk_Kq_Ocx::test
