// Printing through the print control, created by its identifier: the designed report of
// the entry shown, the grid print, and the message when no print control is installed.
#include "zk_Task/tests/TaskTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Task/frmTask.h"

#include <QLineEdit>
#include <QObject>

namespace zk_Task::test {
namespace {

// Stands in for the print control: keeps what it was given.
class PrintRecorder : public QObject, public com::Control {
 public:
  static inline QVariantMap props;
  static inline int refreshes = 0;
  bool setProp(const QString& name, const vb::Variant& v) override {
    props.insert(name.toLower(), v.toString());
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    if (method == QLatin1String("Refresh")) ++refreshes;
    return {};
  }
};

class Printing : public TaskTest {
 protected:
  Printing() {
    PrintRecorder::props.clear();
    PrintRecorder::refreshes = 0;
    state().myPower = QString(350, QLatin1Char('1'));
    state().ZgName = QStringLiteral("张三");
  }
};

TEST_F(Printing, EntryPrintHandsTwelvePairsAndTheOwnersDesignLevel) {
  com::ScopedFactory fake(kPrintId, [] { return std::make_unique<PrintRecorder>(); });
  conn().execute(QStringLiteral("INSERT INTO tTaskList (taskTitle, taskTime) VALUES ('交报表', '2024-03-01')"));
  frmTaskMain f;
  f.setTaskAlert(1);
  f.ensureLoaded();
  f.txtTitle2->setText(QStringLiteral("交报表"));
  f.cmdPrint_Click();
  ASSERT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_EQ(PrintRecorder::props.value("mytype").toString(), QStringLiteral("1"));
  EXPECT_EQ(PrintRecorder::props.value("mypower1").toString(), QStringLiteral("3"));  // the owner designs
  EXPECT_EQ(PrintRecorder::props.value("tabletype").toString(), QStringLiteral("zkTask01"));
  EXPECT_EQ(PrintRecorder::props.value("myname").toString(), QStringLiteral("Customer Report"));
  const QStringList& vars = state().printVars;
  ASSERT_EQ(vars.size(), 24);
  EXPECT_EQ(vars[0], QStringLiteral("(主  题:)\tTaskTitle"));
  EXPECT_EQ(vars[1], QStringLiteral("交报表"));
  EXPECT_EQ(vars[22], QStringLiteral("(备注五:)\tTaskOther5"));
  f.unload();
}

TEST_F(Printing, NothingToPrintAndNoPrintControlAreSaid) {
  {
    com::ScopedFactory none(kPrintId, {});
    ui_.answer(ui::vbOK);
    printTaskReport(1, QStringLiteral("zkTask01"), QStringLiteral("Customer Report"), QString(), QString());
    EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("未有可供打印的数据记录！")});
    conn().execute(QStringLiteral("INSERT INTO tTaskList (taskTitle) VALUES ('x')"));
    ui_.answer(ui::vbOK);
    printTaskReport(1, QStringLiteral("zkTask01"), QStringLiteral("Customer Report"), QString(), QString());
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印组件尚未安装,无法打印 !"));
  }
  com::ScopedFactory fake(kPrintId, [] { return std::make_unique<PrintRecorder>(); });
  grid::Grid g;
  printGrid(&g, 0, QStringLiteral("客户生日报警"), QString());  // an empty grid prints nothing
  EXPECT_EQ(PrintRecorder::refreshes, 0);
  g.setMaxRows(1);
  printGrid(&g, 1, QStringLiteral("客户生日报警"), QString());
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_EQ(PrintRecorder::props.value("fullname").toString(), QStringLiteral("Zorvik 软件公司"));
  EXPECT_EQ(PrintRecorder::props.value("mytype").toString(), QStringLiteral("0"));
}

}  // namespace
}  // namespace zk_Task::test
