// The bill's number is required: blanks, full-width blanks and tabs count as empty.
#include "MasterTest.h"

#include "zk_Vud_Ocx/mdlDjSave.h"

namespace zk_Vud_Ocx::test {
namespace {

// Runs the bill check over four blank numbers and two actions, eight cases in all, and expects the
// same message and focus target each time.
class SweepBlank : public MasterTest {};

TEST_P(SweepBlank, BillNumberOfBlanksIsRefused) {
  // The bill's date lies four days after this period start and its warehouse is named, which
  // leaves the number as the blank field.
  vud().periodStart = QDate(2024, 3, 1);
  for (const char* no : {"", "  ", "\u3000", "\t"}) {
    for (uint8_t action : {1, 2}) {
      DjHead h;
      h.invType = 1;
      h.invNo = QString::fromUtf8(no);
      h.date = QDate(2024, 3, 5);
      h.ckName = QStringLiteral("总仓");
      DjCheck c;
      c.action = action;
      c.ck1Shown = true;
      c.ck1Caption = QStringLiteral("仓库");
      QStringList notices;
      const DjRefusal r = checkBill(h, c, notices);
      EXPECT_EQ(r.message, QStringLiteral("请输入单号！")) << no << int(action);
      EXPECT_EQ(r.focus, DjFocus::No) << no;
    }
  }
}

ZK_ON_BOTH_ENGINES(SweepBlank);

}  // namespace
}  // namespace zk_Vud_Ocx::test
