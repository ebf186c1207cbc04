// Every limited box of the current-accounts window holds its limit whatever way text comes
// in (typed, input method, Ctrl+V, the right-click menu's Paste, drop); a paste or drop too
// long for the box is refused whole, naming the limit.
#include "ZjTest.h"
#include "testing/TextInput.h"

#include <QComboBox>
#include <QLineEdit>

namespace zk_Zj_Ocx::test {
namespace {

const QString kTooLong = QStringLiteral("粘贴的文本超过 %1 个字节，不能粘贴！");

class ZjLimits : public ZjTest {};

TEST_F(ZjLimits, EntryPanelAndSearch) {
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->cmdAction_Click(1);
  const testing::LimitCase cases[] = {
      {f->txtHbRate, QStringLiteral("123456789"), QStringLiteral("12345678"), true, QStringLiteral("7.1000")},
      {f->txtHbRate, QStringLiteral("1.5e3"), QStringLiteral("1.53"), false, QStringLiteral("-0.5")},
      {f->txtBrief, QString(26, u'摘'), QString(25, u'摘'), true, QStringLiteral("货款")},
  };
  QList<QLineEdit*> done;
  for (const testing::LimitCase& c : cases) {
    testing::expectLimitHolds(ui_, c, kTooLong.arg(c.box == f->txtHbRate ? 8 : 50));
    done << c.box;
  }
  testing::expectEveryLimitHolds(ui_, *f, done, kTooLong);
}

TEST_F(ZjLimits, FundAccountBoxes) {
  frmZj* f = open(1);
  ASSERT_NE(f, nullptr);
  f->mnuKhManage_Click(1);
  testing::expectEveryLimitHolds(ui_, *f, {}, kTooLong);
}

}  // namespace
}  // namespace zk_Zj_Ocx::test
