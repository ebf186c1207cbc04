// Every limited box of the designer window holds its limit whatever way text comes in
// (typed, input method, Ctrl+V, the right-click menu's Paste, drop); a paste or drop too
// long for the box is refused whole with text 621.
#include "DesTest.h"
#include "testing/TextInput.h"
#include "zk_Pnt/frmDesGraph.h"
#include "zk_Pnt/frmPntSet.h"
#include "zk_Pnt/mdlTask.h"

#include <QLineEdit>

namespace zk_Pnt::test {
namespace {

const QString kTooSmall = QStringLiteral("文本太小, 无法容纳剪贴板数据.");

class PntLimits : public DesTest {};

TEST_F(PntLimits, DesignerWindow) {
  FrmDesPrev form;
  form.load();
  const testing::LimitCase cases[] = {
      {form.txtName, QStringLiteral("一二三四五六七八九十a"), QStringLiteral("一二三四五六七八九十"), true,
       QStringLiteral("一二三四五六七八九十")},
      {form.txtTabType, QString(21, u'x'), QString(20, u'x'), true, QStringLiteral("cardfiler")},
      {form.txtMemoPage, QStringLiteral("1234"), QStringLiteral("123"), true, QStringLiteral("12")},
      {form.txtMemoPage, QStringLiteral("1a"), QStringLiteral("1"), false, QStringLiteral("7")},
      {form.txtMemoPage, QStringLiteral("页1"), QStringLiteral("1"), false, QStringLiteral("1.5")},
  };
  QList<QLineEdit*> done;
  for (const testing::LimitCase& c : cases) {
    testing::expectLimitHolds(ui_, c, kTooSmall);
    done << c.box;
  }
  testing::expectEveryLimitHolds(ui_, form, done, kTooSmall);
}

TEST_F(PntLimits, ChartWindow) {
  frmDesGraph f;
  testing::expectLimitHolds(ui_, {f.txtNumber, QStringLiteral("1234"), QStringLiteral("123"), true, QStringLiteral("30")},
                            kTooSmall);
  testing::expectLimitHolds(ui_, {f.txtNumber, QStringLiteral("3x"), QStringLiteral("3"), false, QStringLiteral("5")},
                            kTooSmall);
}

TEST_F(PntLimits, PrintSettingsNames) {
  std::unique_ptr<grid::Grid> grid = makeGrid(5, 2);
  PntState& s = state();
  s.Pgrid = grid.get();
  s.myName = QStringLiteral("客户表");
  s.myPower1 = 1;
  s.printerName = QStringLiteral("PDF");
  loadPrintTask();
  FrmPntSet f;
  f.load();
  for (QLineEdit* box : {f.txtTabType, f.txtName})
    testing::expectLimitHolds(ui_, {box, QString(11, u'表'), QString(10, u'表'), true, QStringLiteral("客户")}, kTooSmall);
  s.Pgrid = nullptr;
}

}  // namespace
}  // namespace zk_Pnt::test
