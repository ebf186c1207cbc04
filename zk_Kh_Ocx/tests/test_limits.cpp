// Every limited box of the customer windows holds its limit whatever way text comes in
// (typed, input method, Ctrl+V, the right-click menu's Paste, drop); a paste or drop too
// long for the box is refused whole with text 144.
#include "KhTest.h"

#include "testing/TextInput.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmKh.h"

#include <QLineEdit>

namespace zk_Kh_Ocx::test {

namespace {

const QString kTooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");

class KhLimits : public KhTest {};

TEST_F(KhLimits, CardWindow) {
  auto f = std::make_unique<frmKh>();
  f->setCardState(0);
  f->cmdAction_Click(1);
  const QString name(10, u'名'), comp(40, u'公');
  const testing::LimitCase cases[] = {
      {f->txtName2, name + "三", name, true, name},  // 22 bytes into 20
      {f->txtName2, QString(13, u'名'), name, true, name},
      {f->txtComp2, QString(43, u'公'), comp, true, comp},
      {f->txtPost2, "777777777777777", "7777777777", true, "518000"},
      {f->txtPost2, "123a", "123", false, "123"},
      {f->txtLevel2, "111中", "111", true, "1234"},
      // The search panel's level and amount.
      {f->txtLevel, "111中", "111", true, "12"},
      {f->txtMoneyA[0], "12345678901", "1234567890", true, "12.5"},
      {f->txtMoneyA[0], "12a", "12", false, "0"},
  };
  QList<QLineEdit*> done;
  for (const testing::LimitCase& c : cases) {
    testing::expectLimitHolds(ui_, c, kTooSmall);
    done << c.box;
  }
  testing::expectEveryLimitHolds(ui_, *f, done, kTooSmall);
  ui_.answer(ui::vbNo);  // the new card is not kept
  f->cmdCancel_Click();
  f->unload();
}

TEST_F(KhLimits, CardBoxWindow) {
  frmCardBox f;
  f.ensureLoaded();
  f.cmdNew_Click();
  // The box number is a number of three digits at most, whatever the box's own length.
  testing::expectLimitHolds(ui_, {f.txtCardID, "12345678901234567890", "123", true, "12"}, kTooSmall);
  testing::expectLimitHolds(ui_, {f.txtCardID, "1a", "1", false, "7"}, kTooSmall);
  testing::expectEveryLimitHolds(ui_, f, {f.txtCardID}, kTooSmall);
  ui_.answer(ui::vbNo);  // 是否保存?
  f.cmdCancel_Click();
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
