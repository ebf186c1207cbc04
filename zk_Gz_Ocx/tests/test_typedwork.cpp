// Typed work in the payroll windows, on the demo account set: every editing window opened
// from a menu model, and the windows it opens, asks before Esc, the close box or its return
// drops what was typed, and a switch to another record asks too; a window with nothing typed
// closes at once.
#include "GzTest.h"

#include "db/Connect.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/frmGz_JzPz.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/frmGz_Set.h"
#include "zk_Gz_Ocx/frmGz_SetLevel.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"
#include "zk_Gz_Ocx/frmPayPiece.h"
#include "zk_Gz_Ocx/frmPayPieceSet.h"
#include "zk_Gz_Ocx/frmPayProc.h"
#include "zk_Gz_Ocx/frmPayTimeSet.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/zkGz.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <map>
#include <set>

namespace zk_Gz_Ocx::test {
namespace {

// The demo company's account set as the payroll control opens it for the system owner.
class DemoPayroll : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    registerControls();
    const QString path = dir_.filePath(QStringLiteral("sample.mdb"));
    ASSERT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/sample.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
      std::shared_ptr<db::Connection> c;
      ASSERT_EQ(db::openConnection(0, c, path, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
      // A process, so that the rate and price grids have a cell to type into.
      c->execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName, fdj) VALUES ('01', '裁剪', 2)"));
      db::Recordset s = c->open(QStringLiteral("SELECT SysDate, SysDay FROM SystemSets"));
      thisDate_ = s[0].toDate();
      thisDay_ = int(s[1].toLong());
    }
    gz() = GzRecord{};
    zkGz control;
    const std::pair<const char*, vb::Variant> puts[] = {
        {"UserPath", path},          {"Password", db::accountSetPassword()}, {"UserName", QStringLiteral("系统负责人")},
        {"ZgName", QStringLiteral("系统负责人")}, {"myPower", QString(600, u'1')},  {"ThisDate", thisDate_},
        {"ThisDay", thisDay_},       {"CompName", QStringLiteral("演示公司")}};
    for (const auto& [name, value] : puts) control.setProp(QString::fromLatin1(name), value);
    // The chooser's model opens the connection and reads the company and settings as every
    // model does; cancelled, it leaves the first salary table of the set to the windows.
    ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.asAssisPopup2_Click(); });
    control.Refresh(QStringLiteral("mnuGzGzbSelect"), 0);
    ASSERT_TRUE(gzConnOpen());
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
  }
  void TearDown() override {
    gz() = GzRecord{};
    releaseEmptyForm();
    setGzConnection(nullptr);
  }
  db::Connection& conn() { return gzConn(); }

  // A report of 月薪 stored once, opened by its window as the user opens it.
  void storeReport() {
    frmGz_Report r;
    r.ensureLoaded();
    r.mnuNew_Click();
    r.Text3->setText(QStringLiteral("基本工资表"));
    r.Combo4->setCurrentIndex(1);  // 明细表: no grouping needed
    r.Text1->setText(QStringLiteral("基本"));
    r.Text2->setPlainText(QStringLiteral("[基本工资]"));
    r.Command1_Click();
    ASSERT_TRUE(r.Command5_Click()) << ui.shownTexts().join(u'|').toStdString();
    r.unload();
  }
  static std::unique_ptr<ui::Form> openReport() {
    auto f = std::make_unique<frmGz_Report>();
    f->ensureLoaded();
    f->mnuOpen_Click();
    f->List2->setCurrentRow(0);
    f->asAssisPopup1_Click();
    return f;
  }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  QDate thisDate_;
  int thisDay_ = 1;
  testing::UiDriver ui;
};

// Types text by keys over what box holds, the way a clerk does.
void typeInto(QLineEdit* box, const QString& text) {
  QApplication::setActiveWindow(box->window());
  box->setFocus(Qt::TabFocusReason);
  box->selectAll();
  testing::putText(box, testing::TextWay::Keys, text);
}

// A figure typed into a cell of grid.
void typeIntoCell(grid::Grid* g, int col, int row, const QString& text, Qt::Key end = Qt::Key_Return) {
  QApplication::setActiveWindow(g->window());
  g->SetActiveCell(col, row);
  g->view()->setFocus();
  // The first key opens the cell's editor, which takes the rest.
  for (const QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  QTest::keyClick(QApplication::focusWidget(), end);
}

template <class F>
std::function<std::unique_ptr<ui::Form>()> make() {
  return [] { return std::make_unique<F>(); };
}

TEST_F(DemoPayroll, EveryEditingWindowAsksBeforeItDropsTypedWork) {
  storeReport();
  const QString ownWords = QStringLiteral("工资分档内容已经改变，是否存盘？");
  // The windows of each model that hold typed work, with the windows they open.
  const std::map<QString, std::vector<testing::InputRuleCase>> checked = {
      {"mnuGzGxSet", {{"设定工序", make<frmPayProc>(), [](ui::Form& f) {
                         typeInto(static_cast<frmPayProc&>(f).TxtName, QStringLiteral("1"));
                       }}}},
      {"mnuGzGxJs", {{"计时工资", make<frmPayTime>(), [](ui::Form& f) {
                        typeInto(static_cast<frmPayTime&>(f).TxtOutput, QStringLiteral("1"));
                      }, false},
                     {"计时工资单价设定", make<frmPayTimeSet>(), [](ui::Form& f) {
                        typeIntoCell(static_cast<frmPayTimeSet&>(f).Grid1, 1, 1, QStringLiteral("8"));
                      }, true, ownWords}}},
      {"mnuGzGxJj", {{"计件工资", make<frmPayPiece>(), [](ui::Form& f) {
                        typeInto(static_cast<frmPayPiece&>(f).TxtOutput, QStringLiteral("1"));
                      }, false}}},
      {"mnuGzSetJg", {{"工资结构", make<frmGz_Set>()}}},
      {"mnuGzSetLevel", {{"设定工资分档", make<frmGz_SetLevel>(), [](ui::Form& f) {
                            typeIntoCell(static_cast<frmGz_SetLevel&>(f).Grid1, 1, 1, QStringLiteral("8"));
                          }, true, ownWords}}},
      {"mnuGzSetValue", {{"工资特别栏目计算", make<frmGz_SetValue>(), [](ui::Form& form) {
                            // A new assignment of 基本工资, a line typed into it.
                            auto& f = static_cast<frmGz_SetValue&>(form);
                            f.mnuNew_Click();
                            f.Combo1->setCurrentIndex(f.Combo1->findText(QStringLiteral("基本工资")));
                            f.Combo2->setCurrentIndex(0);
                            f.cmdAdd_Click();
                            f.editLine(1);
                            typeInto(f.TxtBottom, QStringLiteral("1"));
                          }, false, QStringLiteral("基本工资数据已更改，是否要保存？")}}},
      {"mnuGzGzbEdit", {{"工资表编辑", [] {
                           auto f = std::make_unique<frmGz_Gzb>();
                           f->setState(1);
                           return f;
                         }, [](ui::Form& f) {
                           typeIntoCell(static_cast<frmGz_Gzb&>(f).Grid1, 1, 1, QStringLiteral("12000"));
                         }, false}}},
      {"mnuGzPayTB", {{"工资报表", openReport, [](ui::Form& f) {
                         typeIntoCell(static_cast<frmGz_Report&>(f).Grid1, 1, 1, QStringLiteral("9"));
                       }, false}}},
      {"mnuGzPayJz", {{"工资结转", make<frmGz_Jz>(), [](ui::Form& form) {
                         auto& f = static_cast<frmGz_Jz&>(form);
                         f.mnuMend->trigger();
                         typeIntoCell(f.Grid1, 6, 1, QStringLiteral("50"));
                       }, false},
                      {"记帐凭证", make<frmGz_JzPz>()}}},
  };
  // Models whose windows hold no typed work: a chooser, a view of stored months with every
  // cell locked, a list that only reads. Their sub-windows (部门统计, 历史数据资料, the
  // choosers, the piece and time query) only list and choose.
  const std::set<QString> noTypedWork = {"mnuGzGzbSelect", "mnuGzGzbLook", "mnuGzPayBank"};

  for (const QString& model : dispatchModels()) {
    SCOPED_TRACE(model.toStdString());
    const auto it = checked.find(model);
    if (it == checked.end()) {
      EXPECT_TRUE(noTypedWork.count(model)) << "a model neither checked nor listed as holding no typed work";
      continue;
    }
    ASSERT_TRUE(windowRequest(model, 1));
    for (const testing::InputRuleCase& c : it->second) testing::expectTypedInputIsAsked(ui, c);
  }
}

// 设定工序单价 asks nothing: a price typed is stored when its row is left or the window
// closes, by Esc as by 返回>>.
TEST_F(DemoPayroll, PiecePricesTypedAreStoredWhenTheWindowCloses) {
  auto f = std::make_unique<frmPayPieceSet>();
  ui::showModeless(f.get());
  QApplication::setActiveWindow(f.get());
  typeIntoCell(f->Grid1, 3, 1, QStringLiteral("3.5"), Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fdj FROM tgzpro WHERE fcode = '01'"))[0].toDouble(), 3.5);
}

// 工资表编辑: a figure typed before any 计算工资 is asked about on every way out, and 是
// stores it; once the month is computed the window asks its own question, and only that.
TEST_F(DemoPayroll, ATypedFigureIsAskedAboutOnceWhetherComputedOrNot) {
  const auto stored = [&] {
    return conn().open(QStringLiteral("SELECT Col0 FROM GZB1 WHERE fNy = '202601' AND fcode = '0001'"))[0].toDouble();
  };
  const QString computed = QStringLiteral("月薪 2026年01月 的工资已计算，尚未保存。是否保存工资表？");
  const struct {
    const char* way;
    bool calculate;
    int answer;
    const char* question;
    double kept;
  } cases[] = {{"返回", false, ui::vbNo, "是否保存?", 12000},       {"close box", false, ui::vbYes, "是否保存?", 12500},
               {"返回", true, ui::vbNo, nullptr, 12000},            {"close box", true, ui::vbCancel, nullptr, 12000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.way << (c.calculate ? ", computed" : "") << ", answered " << c.answer);
    conn().execute(QStringLiteral("UPDATE GZB1 SET Col0 = 12000 WHERE fNy = '202601' AND fcode = '0001'"));
    testing::UiDriver asked;
    frmGz_Gzb f;
    f.setState(1);
    ui::showModeless(&f);
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Grid2->GetText(1, 1), QStringLiteral("0001"));
    typeIntoCell(f.Grid1, 1, 1, QStringLiteral("12500"));
    ASSERT_EQ(f.Grid1->number(1, 1), 12500.0);
    EXPECT_FALSE(f.mnuSave->isEnabled()) << "typing alone offers no save";
    if (c.calculate) f.calcTrigger();
    asked.answer(c.answer);
    if (c.answer == ui::vbYes) asked.answer(ui::vbOK);  // 工资数据存盘OK!
    QString(c.way) == QStringLiteral("返回") ? f.mnuExit->trigger() : void(f.unload(ui::vbFormControlMenu));
    ASSERT_FALSE(asked.shown().empty());
    EXPECT_EQ(asked.shown()[0].text, c.question ? QString::fromUtf8(c.question) : computed);
    EXPECT_EQ(asked.shown()[0].style & 7, ui::vbYesNoCancel);
    EXPECT_EQ(asked.shownTexts().count(asked.shown()[0].text), 1) << "one question, never two";
    EXPECT_EQ(f.isVisible(), c.answer == ui::vbCancel);
    EXPECT_EQ(stored(), c.kept);
    if (f.isVisible()) {
      asked.answer(ui::vbNo);
      EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
    }
  }
}

// Another department, category or code pattern shows other rows: what was typed is asked
// about first; 取消 keeps the filter and the figure, 否 shows the rows chosen.
TEST_F(DemoPayroll, AnotherDepartmentAsksBeforeTheTypedFigureGoes) {
  frmGz_Gzb f;
  f.setState(1);
  ui::showModeless(&f);
  typeIntoCell(f.Grid1, 1, 1, QStringLiteral("12500"));
  const int all = f.Combo1->currentIndex();
  const int sales = f.Combo1->findText(QStringLiteral("销售部"));
  ASSERT_GT(sales, all);
  const auto choose = [&](int answer) {
    ui.answer(answer);
    f.Combo1->setCurrentIndex(sales);
    emit f.Combo1->activated(sales);
    EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("是否保存?"));
  };
  choose(ui::vbCancel);
  EXPECT_EQ(f.Combo1->currentIndex(), all);
  EXPECT_EQ(f.Grid1->number(1, 1), 12500.0);
  EXPECT_TRUE(f.hasUnsavedInput());
  choose(ui::vbNo);
  EXPECT_EQ(f.Combo1->currentIndex(), sales);
  EXPECT_EQ(f.Grid2->GetText(1, 1), QStringLiteral("0003"));
  EXPECT_FALSE(f.hasUnsavedInput());
  EXPECT_EQ(ui.shownTexts().size(), 2);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
}

// Another record taking the boxes asks first: 取消 keeps what was typed where it is, 否
// shows the other record.
TEST_F(DemoPayroll, AnotherRecordAsksBeforeTheTypedWorkGoes) {
  storeReport();
  for (const char* item : {"岗位津贴", "加班费"})
    saveAssignment(conn(), QStringLiteral("1"), QString::fromUtf8(item), QStringLiteral("基本工资"),
                   {{vb::Currency::fromInt(0), vb::Currency::fromInt(10000), QStringLiteral("100")}});
  bool chosen = false;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<void(ui::Form&)> type, switchTo;
    std::function<bool(ui::Form&)> kept, switched;
    bool chooser = false;  // 否 goes on to the salary-table chooser
  };
  const Case cases[] = {
      {"工资结构: 新建工资表", make<frmGz_Set>(),
       [](ui::Form& f) { typeInto(static_cast<frmGz_Set&>(f).TxtName, QStringLiteral("甲")); },
       [](ui::Form& f) { static_cast<frmGz_Set&>(f).cmdAdd_Click(); },
       [](ui::Form& f) { return static_cast<frmGz_Set&>(f).TxtName->text() == QStringLiteral("甲"); },
       [](ui::Form& f) { return static_cast<frmGz_Set&>(f).mode() == 1; }},
      {"设定工序: another process", make<frmPayProc>(),
       [](ui::Form& f) { typeInto(static_cast<frmPayProc&>(f).TxtName, QStringLiteral("打磨")); },
       [](ui::Form& f) { static_cast<frmPayProc&>(f).Tree1_NodeClick(QStringLiteral("B01")); },
       [](ui::Form& f) { return static_cast<frmPayProc&>(f).TxtName->text() == QStringLiteral("打磨"); },
       [](ui::Form& f) { return static_cast<frmPayProc&>(f).TxtName->text() == QStringLiteral("裁剪"); }},
      {"工资特别栏目计算: another assignment", make<frmGz_SetValue>(),
       [](ui::Form& form) {
         auto& f = static_cast<frmGz_SetValue&>(form);
         f.editLine(1);
         typeInto(f.TxtValue, QStringLiteral("0"));
         f.cmdRecord_Click();
       },
       [](ui::Form& f) { static_cast<frmGz_SetValue&>(f).cboName->setCurrentIndex(1); },
       [](ui::Form& f) {
         auto& g = static_cast<frmGz_SetValue&>(f);
         return g.currentItem() == QStringLiteral("岗位津贴") && g.cboName->currentIndex() == 0 &&
                g.Grid1->GetText(3, 1) == QStringLiteral("0");
       },
       [](ui::Form& f) { return static_cast<frmGz_SetValue&>(f).currentItem() == QStringLiteral("加班费"); }},
      {"记帐凭证: 查询", make<frmGz_JzPz>(),
       [](ui::Form& f) { typeInto(static_cast<frmGz_JzPz&>(f).txtNum, QStringLiteral("3")); },
       [](ui::Form& f) { static_cast<frmGz_JzPz&>(f).cmdAsk_Click(); },
       [](ui::Form& f) {
         auto& g = static_cast<frmGz_JzPz&>(f);
         return g.txtNum->text() == QStringLiteral("3") && g.PicAsk->isHidden();
       },
       [](ui::Form& f) { return static_cast<frmGz_JzPz&>(f).PicAsk->isVisible(); }},
      {"工资结转: 选择工资表", make<frmGz_Jz>(),
       [](ui::Form& form) {
         auto& f = static_cast<frmGz_Jz&>(form);
         f.mnuMend->trigger();
         typeIntoCell(f.Grid1, 6, 1, QStringLiteral("50"));
       },
       [](ui::Form& f) { static_cast<frmGz_Jz&>(f).selectTable(); },
       [&chosen](ui::Form&) { return !chosen; }, [&chosen](ui::Form&) { return chosen; }, true},
      {"工资报表: 数据刷新", openReport,
       [](ui::Form& f) { typeIntoCell(static_cast<frmGz_Report&>(f).Grid1, 1, 1, QStringLiteral("9")); },
       [](ui::Form& f) { static_cast<frmGz_Report&>(f).mnuRefresh_Click(); },
       [](ui::Form& f) { return static_cast<frmGz_Report&>(f).Grid1->GetText(1, 1) == QStringLiteral("9.00"); },
       [](ui::Form& f) { return static_cast<frmGz_Report&>(f).Grid1->GetText(1, 1) == QStringLiteral("12000.00"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chosen = false;
    std::unique_ptr<ui::Form> f = c.open();
    ui::showModeless(f.get());
    QApplication::setActiveWindow(f.get());
    c.type(*f);
    ASSERT_TRUE(f->hasUnsavedInput());
    const qsizetype before = ui.shownTexts().size();
    ui.answer(ui::vbCancel);
    c.switchTo(*f);
    EXPECT_EQ(ui.shownTexts().size(), before + 1);
    EXPECT_TRUE(c.kept(*f)) << "取消 keeps what was typed where it was";
    EXPECT_TRUE(f->hasUnsavedInput());
    ui.answer(ui::vbNo);
    if (c.chooser)
      ui.onModal<shared::frmGz_Select>([&chosen](shared::frmGz_Select& s) {
        chosen = true;
        s.asAssisPopup2_Click();
      });
    c.switchTo(*f);
    EXPECT_EQ(ui.shownTexts().size(), before + 2);
    EXPECT_TRUE(c.switched(*f)) << "否 goes on to the other record";
    EXPECT_FALSE(f->hasUnsavedInput());
    EXPECT_TRUE(f->unload(ui::vbFormControlMenu)) << "nothing left to ask";
  }
}

// The report's definition page: Esc there leaves the page, and asks first when something
// was typed on it; 是 confirms the page, which stays when its check refuses.
TEST_F(DemoPayroll, EscOnTheReportPageAsksAboutWhatWasTypedThere) {
  frmGz_Report f;
  ui::showModeless(&f);
  f.mnuNew_Click();
  ASSERT_TRUE(f.Picture2->isVisible());
  QTest::keyClick(f.Text3, Qt::Key_Escape);  // nothing typed: out at once
  EXPECT_FALSE(f.Picture2->isVisible());
  EXPECT_TRUE(ui.shown().empty());
  f.mnuNew_Click();
  typeInto(f.Text3, QStringLiteral("月报"));
  for (const int answer : {ui::vbCancel, ui::vbYes, ui::vbNo}) {
    ui.answer(answer);
    if (answer == ui::vbYes) ui.answer(ui::vbOK);  // no column chosen: refused
    QTest::keyClick(f.Text3, Qt::Key_Escape);
    EXPECT_EQ(f.Picture2->isVisible(), answer != ui::vbNo) << answer;
    EXPECT_TRUE(f.isVisible());
  }
  EXPECT_EQ(ui.shownTexts(), (QStringList{"是否保存?", "是否保存?", "请选择报表输出栏目。", "是否保存?"}));
  EXPECT_FALSE(f.hasUnsavedInput());
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
}

// 设定工序's 是 changes the process the boxes were filled with, and adds what was typed
// after 清空 or under another code.
TEST_F(DemoPayroll, SavingTypedProcessWorkChangesTheShownProcessOrAddsANewOne) {
  const struct {
    const char* name;
    bool clearFirst;
    const char* code;
    QStringList stored;
  } cases[] = {{"renamed", false, nullptr, {"01|磨光"}},
               {"under another code", false, "02", {"01|裁剪", "02|磨光"}},
               {"after 清空", true, "03", {"01|裁剪", "03|磨光"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute(QStringLiteral("DELETE FROM tgzpro"));
    conn().execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName) VALUES ('01', '裁剪')"));
    frmPayProc f;
    ui::showModeless(&f);
    f.Tree1_NodeClick(QStringLiteral("B01"));
    if (c.clearFirst) f.asAqx_Click();
    if (c.code) typeInto(f.TxtCode, QString::fromLatin1(c.code));
    typeInto(f.TxtName, QStringLiteral("磨光"));
    ui.answer(ui::vbYes);
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
    QStringList stored;
    for (db::Recordset rs = conn().open(QStringLiteral("SELECT fcode, fName FROM tgzpro ORDER BY fcode")); !rs.EOF_();
         rs.MoveNext())
      stored << rs[0].toString() + u'|' + rs[1].toString();
    EXPECT_EQ(stored, c.stored);
  }
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
