// The demo account set's attendance query printed with its own print task, read back from the PDF.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "print/Units.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/tests/PdfReadBack.h"

#include <QDateEdit>
#include <QFile>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class SilentNotice : public com::Control {
 public:
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override { return {}; }
};

class DemoSetPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    const QString path = dir_.filePath(QStringLiteral("sample.mdb"));
    ASSERT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/sample.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(db::openConnection(0, conn_, path, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
    KqRecord& r = kq();
    r.UserPath = path;
    r.Password = db::accountSetPassword();
    r.UserName = QStringLiteral("系统负责人");
    r.CompName = QStringLiteral("演示公司");
    r.ThisDate = QDate(2026, 1, 31);
    r.ThisDay = 1;
    setKqConnection(conn_);
  }
  void TearDown() override { releaseEmptyForm(); }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  std::shared_ptr<db::Connection> conn_;
  ScopedRecord record_;
  testing::UiDriver ui_;
  zk_Pnt::test::PdfReadBack pdf_;
  com::ScopedFactory notice_{QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<SilentNotice>(); }};
};

// 考勤综合查询 of January, all departments, with the task made at its first print: the list is
// wider than A4 portrait holds at its widest, so columns are cut; a date keeps its column whole
// (a digit of "2026-01-02" is wider than one of "2026-01-01", as the font draws them), each once
// on its row and never as "2026-01-0" with its last digit below.
TEST_F(DemoSetPrint, AttendanceQueryOfJanuaryPrintsEveryDateWhole) {
  frmKqDataEdit f;
  f.State = 0;
  f.ensureLoaded();
  f.dtpDate1->setDate(QDate(2026, 1, 1));
  f.dtpDate2->setDate(QDate(2026, 1, 31));
  ASSERT_EQ(f.Grid1->GetText(1, 0), QStringLiteral("日期"));
  ASSERT_EQ(f.Grid1->MaxRows(), 186);   // six employees, 31 days
  const QString bbox = pdf_.printed(ui_, [&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  const QMultiHash<QString, QRectF> w = zk_Pnt::test::wordBoxes(bbox);
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  ASSERT_GE(L.pageCount, 2);
  const auto points = zk_Pnt::test::sheetPoints;
  const double left = points(L.colLeft[1]), right = points(L.colLeft[2]);
  int inColumn = 0, broken = 0;
  for (auto it = w.begin(); it != w.end(); ++it) {
    if (it.key().startsWith(QStringLiteral("2026-01")) && it.key().size() < 10) ++broken;
    if (it.key().startsWith(QStringLiteral("2026-01-")) && it.value().left() >= left - 0.5 && it.value().left() < right) {
      EXPECT_LE(it.value().right(), right) << it.key().toStdString();
      ++inColumn;
    }
  }
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(inColumn, 186);
  for (int d = 1; d <= 31; ++d) {
    const QString date = QStringLiteral("2026-01-%1").arg(d, 2, 10, QLatin1Char('0'));
    EXPECT_GE(w.count(date), 6) << date.toStdString();
  }
  f.unload();
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
