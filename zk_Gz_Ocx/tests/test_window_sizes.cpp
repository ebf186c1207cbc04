// The payroll windows at the size they open with: every heading and cell that a clerk reads
// shows whole, with the program's fonts.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextFit.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/frmGz_PayBank.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QDir>
#include <QTableView>
#include <functional>
#include <memory>

namespace zk_Gz_Ocx::test {
namespace {

class WindowSizes : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (3, 1, '实发', '实发栏', 1)"));
    createGzbTable(conn(), QStringLiteral("GZB3"), QStringLiteral("3"));
    // A 19-digit card number, as the banks issue them.
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fother1, fzt) VALUES "
                                  "('A01', '张三', '6222021001123456789', 1)"));
    conn().execute(QStringLiteral("INSERT INTO GZB3 (fNy, fcode, Fname, fBmName, fygxz, Col1) VALUES "
                                  "('202403', 'A01', '张三', '财务部', '职员', 3250.5)"));
    gz().PayCode = QStringLiteral("3");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 15);
  }
};

TEST_P(WindowSizes, HeadingsAndCellsShowWholeAtTheOpeningSize) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<grid::Grid*(ui::Form&)> grid;
    std::vector<int> columns;  // the grid's columns, from 1
  };
  const std::vector<Case> cases = {
      {"frmGz_Jz",
       [] {
         auto f = std::make_unique<frmGz_Jz>();
         f->ensureLoaded();
         return f;
       },
       [](ui::Form& f) { return static_cast<frmGz_Jz&>(f).Grid1; }, {6}},
      {"frmGz_PayBank",
       [] {
         auto f = std::make_unique<frmGz_PayBank>();
         f->ensureLoaded();
         f->cmdSeek_Click();
         return f;
       },
       [](ui::Form& f) { return static_cast<frmGz_PayBank&>(f).Grid1; }, {7}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ui::Form> f = c.open();
    grid::Grid* g = c.grid(*f);
    std::vector<int> modelColumns;
    for (int col : c.columns) modelColumns.push_back(col - 1);
    EXPECT_GE(g->MaxRows(), 1) << c.name;
    EXPECT_EQ(testing::cutColumns(*f, *g->view(), modelColumns).join(u'|').toStdString(), "") << c.name;
    if (!pg()) testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_sizes_%1.png").arg(c.name)));
  }
}

ZK_ON_BOTH_ENGINES(WindowSizes);

}  // namespace
}  // namespace zk_Gz_Ocx::test
