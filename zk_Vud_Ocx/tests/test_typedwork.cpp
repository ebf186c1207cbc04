// Typed work in the inventory windows on the demo account set: every window the control
// opens either asks before Esc, the close box or its return drops what was typed, or is a
// list, query or run that holds nothing typed to keep.
#include "VudTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "zk_Vud_Ocx/frmCk.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/frmCpTj.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/frmYj_Jbr.h"
#include "zk_Vud_Ocx/frmYj_Set.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

// The control on a copy of the demo account set, logged in as its owner.
class DemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    path_ = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(path_.isEmpty()) << "the demo set is not built";
    registerControls();
    control_ = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
    control_->setProp(QStringLiteral("UserPath"), path_);
    control_->setProp(QStringLiteral("Password"), db::accountSetPassword());
    control_->setProp(QStringLiteral("UserName"), QStringLiteral("系统负责人"));
    control_->setProp(QStringLiteral("ZgName"), QStringLiteral("系统负责人"));
    control_->setProp(QStringLiteral("CompName"), QStringLiteral("演示公司"));
    control_->setProp(QStringLiteral("myPower"), QString(600, QLatin1Char('1')));
  }
  void refresh(int action, int myType) {
    control_->setProp(QStringLiteral("myType"), myType);
    control_->call(QStringLiteral("Refresh"), {action});
  }
  QString scalar(const QString& sql) { return testing::AccountSetFixture::firstValue(path_, sql); }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  QString path_;
  ScopedRecord record_;
  std::unique_ptr<com::Control> control_;
  testing::UiDriver ui_;
};

void typeKeys(QWidget* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  testing::putText(qobject_cast<QLineEdit*>(box), testing::TextWay::Keys, text);
}

// 新增 opens the record panel; then a text into its first box.
template <class F>
std::function<void(ui::Form&)> addThenType(QPushButton* F::*button, QLineEdit* F::*box) {
  return [button, box](ui::Form& form) {
    auto& f = dynamic_cast<F&>(form);
    QTest::mouseClick(f.*button, Qt::LeftButton);
    typeKeys(f.*box, QStringLiteral("1"));
  };
}
template <class F>
std::function<void(ui::Form&)> actionThenType(QLineEdit* F::*box) {
  return [box](ui::Form& form) {
    auto& f = dynamic_cast<F&>(form);
    QTest::mouseClick(f.CmdAction[1], Qt::LeftButton);
    typeKeys(f.*box, QStringLiteral("1"));
  };
}

// A summary typed on a new bill.
void typeBillSummary(ui::Form& form) {
  auto& f = dynamic_cast<frmDj02&>(form);
  typeKeys(f.cboZy->lineEdit(), QStringLiteral("1"));
}

TEST_F(DemoSet, EveryWindowOfTheControlAsksBeforeTypedWorkIsDroppedOrHoldsNone) {
  struct Editing {
    std::function<void(ui::Form&)> type;  // empty: "1" into the first editable box
  };
  // The windows that store what is typed, and how a clerk starts typing there.
  const QMap<QString, Editing> editing = {
      {QStringLiteral("frmSystem"), {}},
      {QStringLiteral("frmCk"), {addThenType(&frmCk::cmdAdd, &frmCk::txtCompCode)}},
      {QStringLiteral("frmCp"), {actionThenType(&frmCp::txtCpCode)}},
      {QStringLiteral("frmCpTj"), {actionThenType(&frmCpTj::txtCode)}},
      {QStringLiteral("frmDj02"), {typeBillSummary}},
      {QStringLiteral("frmYj_Jbr"), {actionThenType(&frmYj_Jbr::txtName)}},
      {QStringLiteral("frmYj_Set"), {actionThenType(&frmYj_Set::txtName)}},
  };
  // Lists, queries, statistics and runs: nothing typed there waits for a save.
  const QStringList holdsNone = {QStringLiteral("frmCkKc"),   QStringLiteral("frmJz_Step"),  QStringLiteral("frmJz_unStep"),
                                 QStringLiteral("frmTb01"),   QStringLiteral("frmTb02"),     QStringLiteral("frmDj01"),
                                 QStringLiteral("frmJh02"),   QStringLiteral("frmYj_Jbr_Jb"), QStringLiteral("frmYj_Gr"),
                                 QStringLiteral("frmYj_Tj"),  QStringLiteral("frmYj_Tj02"),  QStringLiteral("frmYj_Step")};
  // The variant each action opens with (a bill action: the in-bill and the out-bill).
  const QMap<int, QList<int>> variants = {{7, {0, 1}}, {13, {1, 2}}, {14, {0, 1}}, {21, {0, 1}}};
  int checked = 0;
  for (const int16_t action : dispatchActions()) {
    for (const int myType : variants.value(action, {1})) {
      const std::optional<WindowRequest> r = windowRequest(action, int16_t(myType));
      ASSERT_TRUE(r);
      SCOPED_TRACE((r->form + QLatin1Char(' ') + r->title).toStdString());
      if (!editing.contains(r->form)) {
        EXPECT_TRUE(holdsNone.contains(r->form)) << "a window neither checked for typed work nor listed as holding none";
        continue;
      }
      const Editing& e = editing[r->form];
      int opened = 0;
      ui_.onModal<ui::Form>([&](ui::Form& f) {
        ++opened;
        EXPECT_TRUE(f.tracksInput());
        testing::expectClosesAtOnce(ui_, f);
      });
      refresh(action, myType);
      ui_.onModal<ui::Form>([&](ui::Form& f) {
        ++opened;
        testing::expectTypedIsAsked(ui_, f, e.type);
      });
      refresh(action, myType);
      EXPECT_EQ(opened, 2);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 8) << "every editing window was checked (the bill as in-bill and out-bill)";
}

// A new in-bill with its supplier, warehouse and a line: the toolbar's 退出 and the title
// bar's close ask; 否 leaves the set as it was, 是 stores the bill as 存盘 does.
TEST_F(DemoSet, ANewBillWithALineTypedIsAskedAboutAndYesStoresIt) {
  const QString bills = QStringLiteral("SELECT COUNT(*) FROM tVUD_CkDj01 WHERE fInvType = 1");
  const QString before = scalar(bills);
  const auto key = [](QWidget* w, Qt::Key k) {
    w->setFocus();
    QTest::keyClick(w, k);
  };
  auto typeBill = [&](frmDj02& f) {
    QApplication::setActiveWindow(&f);
    key(f.cboCk, Qt::Key_Down);
    ASSERT_EQ(f.cboCk->currentText(), QStringLiteral("总仓"));
    typeKeys(f.txtKhSeek, QStringLiteral("金桥"));
    QTest::keyClick(f.txtKhSeek, Qt::Key_Return);
    ASSERT_GT(f.cboKhList->count(), 0);
    f.cboKhList->setCurrentIndex(-1);
    key(f.cboKhList, Qt::Key_Down);
    ASSERT_FALSE(f.cboKhList->currentText().isEmpty());
    for (const auto& [col, text] : {std::pair{1, "A001"}, std::pair{6, "5"}}) {
      f.Grid2->SetActiveCell(col, 1);
      f.Grid2->view()->setFocus();
      // Key by key to whatever has the focus: the first key opens the cell's editor.
      for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(f.Grid2->GetText(6, 1).toDouble(), 5);
  };
  for (const int answer : {ui::vbCancel, ui::vbNo}) {
    SCOPED_TRACE(answer);
    ui_.onModal<frmDj02>([&](frmDj02& f) {
      typeBill(f);
      ui_.answer(answer);
      QTest::mouseClick(f.cmdQuit, Qt::LeftButton);
      EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("是否保存?"));
      EXPECT_EQ(f.isVisible(), answer == ui::vbCancel);
      if (f.isVisible()) {
        // The title bar's close asks too.
        const int shown = ui_.shownTexts().size();
        ui_.answer(ui::vbNo);
        EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
        EXPECT_EQ(ui_.shownTexts().size(), shown + 1);
        EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("是否保存?"));
      }
    });
    refresh(13, 1);
  }
  EXPECT_EQ(scalar(bills), before) << "nothing stored without 是";

  ui_.onModal<frmDj02>([&](frmDj02& f) {
    typeBill(f);
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // …：入库单新增，确定？
    ui_.answer(ui::vbNo);   // 单据新增完毕。打印本张单据？
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  });
  refresh(13, 1);
  EXPECT_EQ(scalar(bills).toInt(), before.toInt() + 1);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
