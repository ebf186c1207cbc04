// Typed work in every attendance window, on the demo account set, opened as the menu opens
// it: a window that holds input typed since its last load or save asks "是否保存?" before Esc
// or the close box drops it, and one with nothing typed closes at once. Every model of the
// dispatch table is either checked or named below as holding no typed work, so a model
// added later cannot go unchecked; the editors the windows open are checked beside them.
#include "KqTest.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKq2_Record.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/frmKqBcSet.h"
#include "zk_Kq_Ocx/frmKqBzSet.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"
#include "zk_Kq_Ocx/frmKqIDComp.h"
#include "zk_Kq_Ocx/frmKqMachineSelect.h"
#include "zk_Kq_Ocx/frmKqMachineSet.h"
#include "zk_Kq_Ocx/frmKqTotal.h"
#include "zk_Kq_Ocx/frmKqTotalSet.h"
#include "zk_Kq_Ocx/frmKqVar.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/zkKq.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <map>

namespace zk_Kq_Ocx::test {
namespace {

// The notice window stands silent: the sweep looks at questions, not at notices.
class NoticeUnseen : public com::Control {
 public:
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override { return {}; }
};

void keyOne(QWidget* box) {
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(box, QStringLiteral("1"));
}

// A cell typed into and left by Enter, as a clerk keys it.
void keyCell(grid::Grid* g, int col, int row, const QString& text = QStringLiteral("1")) {
  ASSERT_GE(g->MaxRows(), row) << "no row to type into";
  g->SetActiveCell(col, row);
  g->view()->setFocus();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // Key by key to whatever has the focus: the first key opens the cell's editor.
  for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void keyPick(QComboBox* box) {
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key_Down);
}

template <class F>
std::function<void(ui::Form&)> typing(std::function<void(F&)> type) {
  return [type = std::move(type)](ui::Form& f) {
    QApplication::setActiveWindow(&f);  // keys go where the clerk's would
    auto* w = dynamic_cast<F*>(&f);
    ASSERT_NE(w, nullptr) << f.metaObject()->className();
    type(*w);
  };
}

struct Checked {
  std::function<void(ui::Form&)> type;  // empty: "1" into the first editable box
  int loadMessages = 0;                 // messages the window shows as it opens on the demo set
};

// Models whose window is checked, with how a clerk types into it.
const std::map<QString, Checked>& checkedModels() {
  static const std::map<QString, Checked> m = {
      {"mnuKqRule", {{}, 1}},  // the demo set has no holiday types: "注意：请先设置好假日类型…"
      {"mnuKqArrangeGroup", {typing<frmKqBzSet>([](frmKqBzSet& f) {
         f.chkBzStaff->click();
         f.cboDept2->setCurrentIndex(0);
         f.cboDept2_Click();
         f.lstDept2->setCurrentRow(0);
         f.cmdSel->click();
       })}},
      {"mnuKqContentSet", {typing<frmKqVar>([](frmKqVar& f) { keyCell(f.Grid1, 7, 1, QStringLiteral(">5")); })}},
      {"mnuKqArrangeFixed", {typing<frmKqArrange>([](frmKqArrange& f) { keyCell(f.Grid1, 5, 1); })}},
      {"mnuKqArrangeSet", {typing<frmKqArrange>([](frmKqArrange& f) { keyOne(f.cboAbc->lineEdit()); })}},
      {"mnuKqPBInput", {typing<frmKqArrange>([](frmKqArrange& f) { keyCell(f.Grid1, f.firstDayCol(), 1); })}},
      {"mnuKqPBLook", {typing<frmKqArrange>([](frmKqArrange& f) { keyCell(f.Grid1, f.firstDayCol(), 1); })}},
      {"mnuKqPlan1", {typing<frmKqHolidaySet>([](frmKqHolidaySet& f) {
         f.CmdAdd->click();
         keyOne(f.TxtCode);
       })}},
      {"mnuKqMachineSelect", {typing<frmKqMachineSelect>([](frmKqMachineSelect& f) { keyPick(f.CboLen); })}},
      {"mnuKqMachineFile", {typing<frmKqMachineSet>([](frmKqMachineSet& f) {
         f.CmdAdd->click();
         keyCell(f.Grid1, 1, 1);
       })}},
      {"mnuKqMachineCom", {typing<frmKqMachineSet>([](frmKqMachineSet& f) { keyPick(f.CboRate); })}},
      {"mnuKqIDSet", {typing<frmKqIDComp>([](frmKqIDComp& f) {
         f.CmdModi->click();
         keyCell(f.Grid1, 5, 1);
       })}},
      {"mnuKqIDLogin", {}},
      {"mnuKqDataFileGet", {typing<frmKqDataOldLoad>([](frmKqDataOldLoad& f) { keyOne(f.TxtFmtTime); })}},
      {"mnuKqDataOldInput", {typing<frmKqDataOldInput>([](frmKqDataOldInput& f) { keyOne(f.TxtCode); })}},
      {"mnuKqLogin_1", {typing<frmKq2_Record>([](frmKq2_Record& f) { keyOne(f.txtchgman); })}},
      {"mnuKq2Login", {typing<frmKq2_Record>([](frmKq2_Record& f) { keyOne(f.txtKqman); })}},
      {"mnuKqGzSet", {typing<frmKqTotalSet>([](frmKqTotalSet& f) { keyCell(f.Grid1, 2, 1); })}},
      {"mnuKq2GzSet", {typing<frmKqTotalSet>([](frmKqTotalSet& f) { keyCell(f.Grid1, 6, 1); })}},
      {"mnuKqGzData", {typing<frmKqTotal>([](frmKqTotal& f) { keyCell(f.Grid1, 3, 1); })}},
      {"mnuKq2GzData", {typing<frmKqTotal>([](frmKqTotal& f) {
         f.cmdChg->click();
         keyCell(f.Grid1, 4, 2);
       })}},
  };
  return m;
}

// Models whose window holds no typed work, and why; each is opened and must close at once.
struct Listed {
  const char* why;
  int loadMessages = 0;
  bool opened = true;  // false: a window of another library, swept in its own tests
};
const std::map<QString, Listed>& listedModels() {
  static const std::map<QString, Listed> m = {
      {"mnuKqWorkTimes", {"the shift list: its editor is checked below"}},
      {"mnuKqArrangeDay", {"browsing the staff list"}},
      {"mnuKqOvertime", {"every overtime mark is written at once"}},
      {"mnuKqPlan2", {"the period's holidays: filters and period actions", 1}},  // "未有符合条件的记录!"
      {"mnuKqMachineTime", {"commands sent to a clock, nothing stored"}},
      {"mnuKqDataOldClear", {"commands sent to a clock, nothing stored"}},
      {"mnuKqDataOldGet", {"reads no clock"}},
      {"mnuKqDataOldCheck", {"the punch list: filters; entry is checked below"}},
      {"mnuKqDataLoadIn", {"a run's date range and choices"}},
      {"mnuKqDataOldDay", {"the day's records: filters; the punch editor is checked below"}},
      {"mnuKqDataOldMonth", {"an employee's month: a lookup; the punch editor is checked below"}},
      {"mnuKqDayGet", {"the attendance run: its range and steps"}},
      {"mnuKqDayMonth", {"个人考勤月报: a report"}},
      {"mnuKqDayReport", {"考勤日报表: a report"}},
      {"mnuKqDayQuiry", {"考勤综合查询: a report"}},
      {"mnuKqStep", {"the wizard: its steps open the windows"}},
      {"mnuKqQuiry_1", {"the register's query: conditions and results"}},
      {"mnuKq2Quiry", {"the register's query: conditions and results"}},
      {"mnuKqCompile_1", {"the yearly ledger: a report"}},
      {"mnuKq2Compile", {"the yearly ledger: a report"}},
      {"mnuKqGzSelect", {"the salary table chooser"}},
      {"mnuKqContent", {"the code-table library's column chooser", 0, false}},
      {"mnuKqGroupType", {"the code-table library's code window", 0, false}},
  };
  return m;
}

class TypedWork : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    const QString path = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(path.isEmpty()) << "the demo set is not built";
    std::shared_ptr<db::Connection> conn;
    ASSERT_EQ(db::openConnection(0, conn, path, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
    // A clock and a work group, for the windows that show their settings.
    conn->execute(QStringLiteral("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation) VALUES ('A001', '1', '大门')"));
    conn->execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('fother2', '01', '甲组')"));
    conn.reset();
    registerControls();
    control_ = com::registry().create(QStringLiteral("zk_Kq_Ocx.zkKq"));
    const std::pair<const char*, vb::Variant> props[] = {
        {"UserPath", path},
        {"Password", db::accountSetPassword()},
        {"UserName", QStringLiteral("系统负责人")},
        {"ZgName", QStringLiteral("系统负责人")},
        {"CompName", QStringLiteral("演示公司")},
        {"myPower", QString(350, QLatin1Char('1'))},
        {"ThisDate", QDate(2026, 1, 31)},
        {"ThisDay", 1},
        {"PayCode", QStringLiteral("1")},
        {"PayName", QStringLiteral("月薪")}};
    for (const auto& [name, value] : props) control_->setProp(QString::fromLatin1(name), value);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<ui::Form*>(w); f && f->isVisible()) f->unload(ui::vbFormCode);
    releaseEmptyForm();
  }

  // Opens the model's window as the menu does and runs check on it while it is shown.
  void open(testing::UiDriver& ui, const QString& model, int loadMessages, const std::function<void(ui::Form&)>& check) {
    for (int i = 0; i < loadMessages; ++i) ui.answer(ui::vbOK);
    const std::optional<WindowRequest> request = windowRequest(model, 1);
    bool shown = false;
    if (request && request->modeless) {
      // Shown beside the host, not through the driver: found among the open windows.
      control_->call(QStringLiteral("Refresh"), {model, 1});
      ui::Form* shownForm = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<ui::Form*>(w); f && f->isVisible()) shownForm = f;
      ASSERT_NE(shownForm, nullptr) << "the window does not open";
      check(*shownForm);
      return;
    }
    ui.onModal<ui::Form>([&](ui::Form& f) {
      shown = true;
      check(f);
    });
    control_->call(QStringLiteral("Refresh"), {model, 1});
    EXPECT_TRUE(shown) << "the window does not open";
  }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  ScopedRecord record_;
  testing::UiDriver ui_;
  std::unique_ptr<com::Control> control_;
  com::ScopedFactory notice_{QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<NoticeUnseen>(); }};
};

// One test a model, each on its own copy of the demo set.
class TypedWorkOfModel : public TypedWork, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> modelNames() {
  std::vector<std::string> names;
  for (const QString& m : dispatchModels()) names.push_back(m.toStdString());
  return names;
}

TEST_P(TypedWorkOfModel, AsksBeforeDroppingTypedInputAndClosesAtOnceWithout) {
  const QString model = QString::fromStdString(GetParam());
  const auto checked = checkedModels().find(model);
  const auto listed = listedModels().find(model);
  ASSERT_TRUE(checked != checkedModels().end() || listed != listedModels().end())
      << "a model neither checked for typed work nor named as holding none";
  ASSERT_FALSE(checked != checkedModels().end() && listed != listedModels().end()) << "both checked and listed";
  if (listed != listedModels().end()) {
    if (listed->second.opened)
      open(ui_, model, listed->second.loadMessages, [&](ui::Form& f) { testing::expectClosesAtOnce(ui_, f); });
    return;
  }
  const Checked& c = checked->second;
  open(ui_, model, c.loadMessages, [&](ui::Form& f) { testing::expectClosesAtOnce(ui_, f); });
  open(ui_, model, c.loadMessages, [&](ui::Form& f) { testing::expectTypedIsAsked(ui_, f, c.type); });
}

INSTANTIATE_TEST_SUITE_P(Menu, TypedWorkOfModel, ::testing::ValuesIn(modelNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every name in the tables is a model: none is left over from one removed.
TEST(TypedWorkTables, NameOnlyModelsOfTheDispatchTable) {
  const std::vector<QString> models = dispatchModels();
  for (const auto& [model, c] : checkedModels())
    EXPECT_NE(std::find(models.begin(), models.end(), model), models.end()) << model.toStdString();
  for (const auto& [model, l] : listedModels())
    EXPECT_NE(std::find(models.begin(), models.end(), model), models.end()) << model.toStdString();
}

// The editors the windows open: the shift editor from the shift list, the punch time editor
// from the record windows, a punch changed from the punch list, the holiday window's
// registration editor.
TEST_F(TypedWork, TheEditorsTheWindowsOpenAskAsWell) {
  // The record windows' connection is the control's: opened by a Refresh that shows nothing.
  control_->call(QStringLiteral("Refresh"), {QStringLiteral("no such model"), 0});
  kq().ThisDate = QDate(2026, 1, 31);
  kq().ThisDay = 1;
  const std::vector<testing::InputRuleCase> cases = {
      {QStringLiteral("考勤班次定义 (new)"), [] { return std::make_unique<frmKqBcSet>(); }},
      {QStringLiteral("考勤班次定义 (change)"),
       [] {
         auto f = std::make_unique<frmKqBcSet>();
         f->Code = QStringLiteral("01");
         return f;
       },
       [](ui::Form& f) { keyOne(static_cast<frmKqBcSet&>(f).txtName); }},
      {QStringLiteral("考勤记录"),
       [] {
         kq().curStaffCode = QStringLiteral("0001");
         kq().curCardDate = QStringLiteral("2026-01-05");
         auto f = std::make_unique<frmKqCardInput>();
         f->State = 1;
         return f;
       },
       [](ui::Form& f) {
         QTimeEdit* t = static_cast<frmKqCardInput&>(f).dtpTime[0];
         t->setFocus(Qt::TabFocusReason);
         QTest::keyClick(t, Qt::Key_Up);
       }},
      {QStringLiteral("原始刷卡数据:修改"),
       [] {
         KqRecord& k = kq();
         k.curStaffCode = QStringLiteral("0001");
         k.curStaffName = QStringLiteral("王建国");
         auto f = std::make_unique<frmKqDataOldInput>();
         f->ActionType = 2;
         f->curDate = QDate(2026, 1, 1);
         f->curTimeText = QStringLiteral("07:53:00");
         return f;
       },
       [](ui::Form& f) {
         QTimeEdit* t = static_cast<frmKqDataOldInput&>(f).DTPTime1;
         t->setFocus(Qt::TabFocusReason);
         QTest::keyClick(t, Qt::Key_Up);
       }},
      {QStringLiteral("员工假日登记"), [] { return std::make_unique<frmKqHolidaySet>(); },
       [](ui::Form& f) {
         auto& h = static_cast<frmKqHolidaySet&>(f);
         h.ComAdd->click();
         keyPick(h.cobWay);
       }},
  };
  testing::expectTypedInputIsAsked(ui_, cases);
}

// 选择工资表 in the salary windows asks about the grid first. 否 with the choice then
// cancelled leaves the grid as typed, and the window still knows it is unsaved; 是 stores it
// for the table shown and keeps the window open for the choice.
TEST_F(TypedWork, AnotherSalaryTableAsksFirstAndACancelledChoiceKeepsTheTypingUnsaved) {
  struct Case {
    const char* model;
    int col;
    const char* typed;
    const char* shown;
    int saveMessages;
  };
  const Case cases[] = {{"mnuKqGzSet", 2, "ab", "ab", 0}, {"mnuKqGzData", 3, "7", "7.00", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    open(ui_, QString::fromLatin1(c.model), 0, [&](ui::Form& f) {
      grid::Grid* g = nullptr;
      QPushButton* select = nullptr;
      if (auto* w = dynamic_cast<frmKqTotalSet*>(&f)) std::tie(g, select) = std::pair(w->Grid1, w->CmdSelect);
      if (auto* w = dynamic_cast<frmKqTotal*>(&f)) std::tie(g, select) = std::pair(w->Grid1, w->CmdSelect);
      ASSERT_NE(g, nullptr) << f.metaObject()->className();
      QApplication::setActiveWindow(&f);
      keyCell(g, c.col, 1, QString::fromLatin1(c.typed));
      ASSERT_TRUE(f.hasUnsavedInput());

      ui_.answer(ui::vbNo);
      ui_.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.asAssisPopup2_Click(); });
      size_t before = ui_.shown().size();
      select->click();
      ASSERT_EQ(ui_.shown().size(), before + 1);
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("是否保存?"));
      EXPECT_EQ(g->GetText(c.col, 1), QString::fromLatin1(c.shown));
      EXPECT_TRUE(f.hasUnsavedInput()) << "the typing kept on screen is still asked about";

      ui_.answer(ui::vbYes);
      for (int i = 0; i < c.saveMessages; ++i) ui_.answer(ui::vbOK);
      bool chooserShown = false;
      ui_.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
        chooserShown = true;
        s.List1->setCurrentRow(0);
        s.asAssisPopup1_Click();
      });
      select->click();
      EXPECT_TRUE(chooserShown && f.isVisible()) << "是 saves and goes on to the choice";
      EXPECT_FALSE(f.hasUnsavedInput());
      EXPECT_EQ(g->GetText(c.col, 1), QString::fromLatin1(c.shown)) << "read again as stored";
      before = ui_.shown().size();
      EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
      EXPECT_EQ(ui_.shown().size(), before) << "nothing left to ask about";
    });
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
