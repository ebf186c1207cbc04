// The current-accounts window at the size it opens with: the currency box beside the totals
// shows its codes whole, in both ledgers.
#include "ZjTest.h"

#include "testing/Screenshot.h"
#include "testing/TextFit.h"

#include <QComboBox>

namespace zk_Zj_Ocx::test {
namespace {

using WindowSizes = ZjTest;

TEST_F(WindowSizes, CurrencyBoxShowsItsCodesWhole) {
  // Beside the base currency RMB a new set has.
  conn().execute(QStringLiteral("Insert Into Moneys (MoneyCode,moneyName,MoneyType,MoneyRate) Values "
                                "('USD','美元',0,7.1),('HKD','港币',0,0.9)"));
  for (int runMode : {0, 1}) {
    frmZj* f = open(runMode);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cboHb2->count(), 3);
    EXPECT_EQ(testing::cutCaptions(*f, {"RMB", "USD", "HKD"}).join(u'|').toStdString(), "") << runMode;
    testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/zk_Zj_frmZj_%1.png").arg(runMode));
    f->unload();
  }
}

}  // namespace
}  // namespace zk_Zj_Ocx::test
