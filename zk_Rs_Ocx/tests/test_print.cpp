// Grid printing through the print control of the hidden form, and the file dialog.
#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/UiDriver.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"

#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

namespace zk_Rs_Ocx::test {
namespace {

// Stands in for the print control: keeps the puts in order and what was lent at Refresh.
class PrintRecorder : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  void Refresh() override {
    ++refreshes;
    fields = property("PFunt").toStringList();
    grid = property("Pgrid").value<QObject*>();
  }
  static inline QStringList puts;
  static inline QStringList fields;
  static inline QObject* grid = nullptr;
  static inline int refreshes = 0;
};

TEST(Print, GridGetsTheWindowsFieldsThenTheCompanys) {
  testing::ensureApplication();
  com::ScopedFactory factory(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); });
  RsRecord& r = rs();
  r.CompName = QStringLiteral("某公司");
  r.AccName = QStringLiteral("2024账套");
  r.UserName = QStringLiteral("张三");
  r.companyPrintFields = QStringList{"公司编号", "C1"};

  grid::Grid empty;
  empty.setMaxRows(0);
  QStringList own{"部门", "销售部"};
  // An empty list goes to the control too, which says there is nothing to print.
  printGrid(own, &empty, QStringLiteral("部门列表"), QString());
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_EQ(PrintRecorder::grid, &empty);

  own = QStringList{"部门", "销售部"};
  grid::Grid g;
  g.setMaxRows(2);
  printGrid(own, &g, QStringLiteral("部门列表"), QStringLiteral("壹佰元整"));
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  EXPECT_EQ(PrintRecorder::fields, (QStringList{"部门", "销售部", "公司编号", "C1"}));
  EXPECT_EQ(own, PrintRecorder::fields);
  EXPECT_EQ(PrintRecorder::grid, &g);
  for (const char* put : {"myType=0", "FullName=某公司", "AcctName=2024账套", "myName=部门列表", "UserName=张三",
                          "graphics=1", "myPower1=1", "showmode=1", "intVar2=0", "eNumber=壹佰元整"})
    EXPECT_TRUE(PrintRecorder::puts.contains(QString::fromUtf8(put))) << put;
  releaseEmptyForm();
}

TEST(Files, ChooseFileGivesThePathOrNothing) {
  testing::ensureApplication();
  testing::UiDriver ui;
  ui.answerFile(QStringLiteral("/tmp/a.doc"));
  EXPECT_EQ(chooseFile(1, 1, QString(), QStringLiteral("打开"), QStringLiteral("文档|*.doc")), QStringLiteral("/tmp/a.doc"));
  ui.cancelFile();
  EXPECT_EQ(chooseFile(1, 1, QString(), QStringLiteral("打开"), QStringLiteral("文档|*.doc")), QString());
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
