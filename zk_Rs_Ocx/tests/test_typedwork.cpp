// Typed work on the demo set: every window the personnel control opens, and every window
// those open, asks before Esc, the close box or its return drops what was typed, or is named
// as holding no typed work; the windows whose text editors ask their own question ask it
// once; a switch of record asks first; a typed 工号 fills its 姓名 on leaving the box.
#include "RsTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/frmRs_RptSet.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Rs_Ocx/frmBg_Meeting.h"
#include "zk_Rs_Ocx/frmBg_News.h"
#include "zk_Rs_Ocx/frmBg_Report.h"
#include "zk_Rs_Ocx/frmRs_Dept.h"
#include "zk_Rs_Ocx/frmRs_Goods.h"
#include "zk_Rs_Ocx/frmRs_House.h"
#include "zk_Rs_Ocx/frmRs_Identify.h"
#include "zk_Rs_Ocx/frmRs_PersonAssignOk.h"
#include "zk_Rs_Ocx/frmRs_PersonBasic.h"
#include "zk_Rs_Ocx/frmRs_PersonDetail.h"
#include "zk_Rs_Ocx/frmRs_PersonFamily.h"
#include "zk_Rs_Ocx/frmRs_PersonPage.h"
#include "zk_Rs_Ocx/frmRs_PersonReward.h"
#include "zk_Rs_Ocx/frmWd_Filer.h"
#include "zk_Rs_Ocx/frmWd_dict.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPerson.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/tables.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace zk_Rs_Ocx::test {
namespace {

using testing::InputRuleCase;
using Open = std::function<std::unique_ptr<ui::Form>()>;

// A window's maker; the connection may have closed with the window before it.
template <class F>
Open make(F f) {
  // The connection is opened when the returned maker runs, not when it is built, so a case made
  // early still finds it open. f is captured by value because the maker outlives this call.
  return [f] {
    openRsConn();
    std::unique_ptr<ui::Form> w = f();
    return w;
  };
}

// "1" typed by keys into a box, as a clerk types.
void typeInto(QWidget* box) {
  // Key events count as the user's editing, which a plain setText on a line edit does not, so the
  // window can notice the typing.
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(box, QStringLiteral("1"));
}

// "1" typed into the first cell of a grid.
void typeIntoGrid(grid::Grid* g, int col = 1) {
  // A grid without rows has no cell to type into, so it gets one; a grid that has rows keeps them.
  if (g->MaxRows() == 0) g->setMaxRows(1);
  g->SetActiveCell(col, 1);
  g->view()->setFocus();
  // The keys go to whatever widget holds the focus once the view was given it. The window must be
  // shown and active by then, or there may be no focus widget to type into.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
}

// Runs the windows on a private copy of the demo database. SetUp points the library's shared
// connection and record at the copy and TearDown puts the record back. Message boxes are met by
// answers queued in ui_ beforehand, so a test queues an answer before the action that asks.
class TypedWork : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    path_ = dir_.filePath(QStringLiteral("sample.mdb"));
    // The tests store what they type, so they work on a copy. QFile::copy takes the permissions
    // over too, and the next line makes the copy writable even if the source is read-only.
    ASSERT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/sample.mdb"), path_));
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(db::openConnection(0, conn_, path_, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
    // The tests insert straight into several of these tables, so they must exist before a window
    // has had a chance to create them.
    for (const db::TableDecl& t : tables()) db::ensureTable(*conn_, t);
    saved_ = rs();
    // Set once the asserts above have passed and saved_ is filled. TearDown also runs after a
    // fatal failure in SetUp, and without this flag it would then overwrite rs() with an empty
    // record.
    ready_ = true;
    setRsConnection(conn_);
    RsRecord& r = rs();
    r.UserPath = path_;
    r.Password = db::accountSetPassword();
    r.SQLData = 0;
    r.UserName = r.ZgName = QStringLiteral("系统负责人");
    r.myPower = QString(600, u'1');
    r.Language = 0;
    r.CompName = QStringLiteral("演示公司");
    r.deptLimit.clear();
    r.officeDeptLimit.clear();
    // The record pages work on this current employee, which is why the queries below look for
    // fCode '0001'.
    r.curStaffCode = QStringLiteral("0001");
    r.curStaffName = QStringLiteral("王建国");
  }
  void TearDown() override {
    if (!ready_) return;
    releaseEmptyForm();
    setRsConnection(nullptr);
    rs() = saved_;
  }
  // Focus moves and key handling need an active window, so the form is shown and activated and the
  // pending events are run before a test types.
  static void show(ui::Form& f) {
    ui::showModeless(&f);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
  }
  // Read on the library's connection, which a window may have closed and opened again.
  QString scalar(const QString& sql, const db::Params& params = {}) {
    openRsConn();
    db::Recordset r = rsConn().open(sql, params);
    // A marker for "no row" keeps a missing record apart from a record whose first column is
    // empty.
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }

  testing::TempSettings settings_;
  // Declared before conn_ and so destroyed after it: the fixture lets go of its connection before
  // the directory with the database is removed.
  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<db::Connection> conn_;
  RsRecord saved_;
  bool ready_ = false;
  testing::UiDriver ui_;
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
};

// The window a dispatcher request opens, as its opener sets it up; nullopt for one that
// holds no typed work, with the reason in why.
std::optional<InputRuleCase> windowOf(const WindowRequest& request, QString& why) {
  const QString& form = request.form;
  // A request without these properties leaves state 0 and an empty table name.
  int state = 0;
  QString table;
  for (const auto& [name, value] : request.props) {
    if (name == QLatin1String("State")) state = int(value.toLong());
    if (name == QLatin1String("myTable")) table = value.toString();
  }
  // The office windows and the registers type into the entry their 新增 opens.
  auto added = [](auto* w, QWidget* box) {
    // The box is a pointer read before this click, so it has to exist once the window is loaded,
    // not first when the entry opens.
    w->cmdAdd_Click();
    typeInto(box);
  };
  if (form == QLatin1String("frmBg_Meeting"))
    return InputRuleCase{form, make([] { return std::make_unique<frmBg_Meeting>(); }),
                         [added](ui::Form& f) { auto& w = static_cast<frmBg_Meeting&>(f); added(&w, w.txtTitle); }};
  if (form == QLatin1String("frmBg_News"))
    return InputRuleCase{form, make([] { return std::make_unique<frmBg_News>(); }),
                         [added](ui::Form& f) { auto& w = static_cast<frmBg_News&>(f); added(&w, w.txtContent); }};
  if (form == QLatin1String("frmBg_Report"))
    return InputRuleCase{form, make([] { return std::make_unique<frmBg_Report>(); }),
                         [added](ui::Form& f) { auto& w = static_cast<frmBg_Report&>(f); added(&w, w.txtTitle); }};
  if (form == QLatin1String("frmRs_Dept"))
    return InputRuleCase{form, make([table] {
                           // The table comes from the request, so two models that open this form
                           // may differ in it; the case name does not include it, and the form is
                           // checked with the first one met.
                           auto w = std::make_unique<frmRs_Dept>();
                           w->setMyTable(table);
                           return w;
                         }),
                         [added](ui::Form& f) { auto& w = static_cast<frmRs_Dept&>(f); added(&w, w.TxtName); }};
  if (form == QLatin1String("frmWd_Filer"))
    return InputRuleCase{form, make([] { return std::make_unique<frmWd_Filer>(); }),
                         [added](ui::Form& f) { auto& w = static_cast<frmWd_Filer&>(f); added(&w, w.TxtName); }};
  if (form == QLatin1String("frmWd_dict"))
    return InputRuleCase{form, make([] { return std::make_unique<frmWd_dict>(); }),
                         [added](ui::Form& f) { auto& w = static_cast<frmWd_dict&>(f); added(&w, w.TxtName); }};
  // The state is part of the name, so State 1 becomes "frmRs_Goods1". The test skips names it has
  // already checked, and a bare form name would leave the other states unchecked.
  if (form == QLatin1String("frmRs_Goods"))
    return InputRuleCase{form + QString::number(state), make([state] {
                           auto w = std::make_unique<frmRs_Goods>();
                           w->State = int16_t(state);
                           return w;
                         }),
                         [added](ui::Form& f) { auto& w = static_cast<frmRs_Goods&>(f); added(&w, w.Text3[2]); }};
  if (form == QLatin1String("frmRs_Identify"))
    return InputRuleCase{form, make([] { return std::make_unique<frmRs_Identify>(); }),
                         [added](ui::Form& f) { auto& w = static_cast<frmRs_Identify&>(f); added(&w, w.Text3[2]); }};
  // This must stand before the lookup in none: the form types into an entry in state 1, while in
  // any other state it falls through and is named there as a lookup.
  if (form == QLatin1String("frmRs_House") && state == 1)
    return InputRuleCase{form, make([] {
                           auto w = std::make_unique<frmRs_House>();
                           w->State = 1;
                           return w;
                         }),
                         [added](ui::Form& f) { auto& w = static_cast<frmRs_House&>(f); added(&w, w.TxtName); }};
  static const std::map<QString, const char*> none{
      {QStringLiteral("frmRs_House"), "looks up the occupants only"},
      {QStringLiteral("frmRs_Person"), "the file's list; its pages are checked apart"},
      {QStringLiteral("frmRs_PersonList"), "statistics and queries"},
      {QStringLiteral("frmRs_PersonAssign"), "the orders' search and list; the entry is checked apart"},
      {QStringLiteral("frmWd_DeptDict"), "a browser that writes nothing"},
      {QStringLiteral("printStaffCards"), "a print"},
  };
  // A form found neither above nor in this map leaves why empty, which the test reports as a
  // failure. A new window therefore needs a case above or a reason here.
  const auto it = none.find(form);
  why = it == none.end() ? QString() : QString::fromUtf8(it->second);
  return std::nullopt;
}

// The record page of a window number, opened for the current employee being changed.
std::optional<InputRuleCase> pageOf(int window, QString& why) {
  const QString name = staffWindowTitle(window);
  // Turns a function that finds the page's grid into the typing step of a case. The casts in those
  // functions are unchecked, so they must fit the class made in the same case.
  auto grid = [](auto page) {
    return [page](ui::Form& f) { typeIntoGrid(page(f)); };
  };
  switch (window) {
    case 0:
      return InputRuleCase{name, make([] {
                             auto w = std::make_unique<frmRs_PersonBasic>();
                             // 2 opens the page for a change; the other pages take the same value
                             // through their constructor.
                             w->editState = 2;
                             return w;
                           }),
                           [](ui::Form& f) { typeInto(static_cast<frmRs_PersonBasic&>(f).Text2[4]); }};
    case 1:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonFamily>(2); }),
                           grid([](ui::Form& f) { return static_cast<frmRs_PersonFamily&>(f).Grid1; })};
    // This page and the results page are typed into at their second list, lists[1]; the training
    // and work pages at their first.
    case 2:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonResume>(2); }),
                           grid([](ui::Form& f) { return static_cast<frmRs_PersonPage&>(f).lists[1].grid; })};
    case 3:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonTrain>(2); }),
                           grid([](ui::Form& f) { return static_cast<frmRs_PersonPage&>(f).lists[0].grid; })};
    case 4:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonResult>(2); }),
                           grid([](ui::Form& f) { return static_cast<frmRs_PersonPage&>(f).lists[1].grid; })};
    case 5:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonReward>(2); }),
                           grid([](ui::Form& f) { return static_cast<frmRs_PersonReward&>(f).Grid1; })};
    case 6:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonWork>(2); }),
                           grid([](ui::Form& f) { return static_cast<frmRs_PersonPage&>(f).lists[0].grid; })};
    case 7:
      return InputRuleCase{name, make([] { return std::make_unique<frmRs_PersonDetail>(2); }),
                           [](ui::Form& f) { typeIntoGrid(static_cast<frmRs_PersonDetail&>(f).Grid1, 2); }};
    // These two numbers have a title, so the test's loop reaches them; the reason in why is what
    // lets them pass without a case.
    case kDetailSeekWindow:
      why = QStringLiteral("a search");
      return std::nullopt;
    case kResumeWindow:
      why = QStringLiteral("a print");
      return std::nullopt;
    // why stays as the caller gave it, empty, so a record window added with a title but without a
    // case here fails the test.
    default:
      return std::nullopt;
  }
}

// Every model of the dispatcher and every record page: a window added later is either
// checked or named here as holding no typed work, else the test fails.
TEST_F(TypedWork, EveryEditingWindowAsksBeforeItDropsWhatWasTyped) {
  std::set<QString> checked;
  for (const QString& model : dispatchModels()) {
    SCOPED_TRACE(model.toStdString());
    // The request names the form and its properties without opening it; windowOf then builds the
    // window itself.
    const std::optional<WindowRequest> request = windowRequest(model, 0, true);
    ASSERT_TRUE(request);
    QString why;
    const std::optional<InputRuleCase> c = windowOf(*request, why);
    if (!c) {
      EXPECT_FALSE(why.isEmpty()) << request->form.toStdString() << " is neither checked nor named as holding no typed work";
      continue;
    }
    // A window of several models is checked once.
    if (!checked.insert(c->name).second) continue;
    testing::expectTypedInputIsAsked(ui_, *c);
  }
  // The loop stops at the first number without a title, so the window numbers must run from 0
  // without a gap; pages behind a gap would go unchecked.
  for (int window = 0; !staffWindowTitle(window).isEmpty(); ++window) {
    SCOPED_TRACE(staffWindowTitle(window).toStdString());
    QString why;
    const std::optional<InputRuleCase> c = pageOf(window, why);
    if (!c) {
      EXPECT_FALSE(why.isEmpty()) << "record window " << window << " is neither checked nor named";
      continue;
    }
    testing::expectTypedInputIsAsked(ui_, *c);
  }
  // The windows those open: the transfer order (register and basic page) and the caption
  // editor (every page). The staff picker and the room pick hold a choice, not typed work.
  testing::expectTypedInputIsAsked(
      ui_, {{QStringLiteral("frmRs_PersonAssignOk"), make([] { return std::make_unique<frmRs_PersonAssignOk>(); })},
            {QStringLiteral("frmRs_RptSet"), make([] {
               // Built inside the maker, after make() has opened the connection, so the raw
               // pointer refers to the connection in use now and not to one closed by an earlier
               // window.
               shared::frmRs_RptSet::Env env;
               env.conn = &rsConn();
               auto w = std::make_unique<shared::frmRs_RptSet>(env);
               w->TabelName = QStringLiteral("tRsBasic");
               w->Field = QStringLiteral("fMz");
               return w;
             })}});
  // Guards against a dispatcher list that has shrunk: with no models the first loop would pass
  // without checking anything. windowOf builds cases for nine forms, and frmRs_Goods counts once
  // per state.
  EXPECT_GE(checked.size(), 9u);
}

// The windows the clerk met losing work: what was typed is stored on 是, and a save that is
// refused keeps the window with what was typed.
TEST_F(TypedWork, YesStoresWhatWasTypedAndARefusedSaveKeepsTheWindow) {
  {
    SCOPED_TRACE("基本资料: a typed 民族, then the missing hire date typed");
    frmRs_PersonBasic f;
    f.editState = 2;
    openRsConn();
    show(f);
    f.Text2[4]->setFocus();
    testing::putText(f.Text2[4], testing::TextWay::Keys, QStringLiteral("汉族"));
    // Answers are used in the order they are queued. The first says yes to saving, the second
    // closes the refusal that the save runs into, and both must be waiting before the click.
    ui_.answer(ui::vbYes);  // 是否保存?
    ui_.answer(ui::vbOK);   // the hire date is missing
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    // shownTexts keeps growing through the whole test, so the last two entries are the ones this
    // click produced.
    EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 2),
              (QStringList{"是否保存?", "员工“受聘时间”不能为空。"}));
    // Fatal, because the steps that follow type into this same page.
    ASSERT_TRUE(f.isVisible()) << "a refused save keeps the page";
    EXPECT_EQ(f.Text2[4]->text(), QStringLiteral("汉族"));
    // With the hire date in place the same save can go through; this time it is reached by Esc
    // instead of the button.
    testing::putText(f.Text2[25], testing::TextWay::Keys, QStringLiteral("2020-03-01"));
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);  // 员工修改完毕！
    QTest::keyClick(f.Text2[4], Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Both fields are joined into one string, so a single comparison shows that the earlier text
    // survived the refused save and was stored with the date.
    EXPECT_EQ(scalar(QStringLiteral("SELECT fMz || '/' || fSpday FROM tRsBasic WHERE fCode = '0001'")),
              QStringLiteral("汉族/2020-03-01"));
  }
  {
    SCOPED_TRACE("家庭情况: a typed 配偶姓名");
    frmRs_PersonFamily f(2);
    openRsConn();
    show(f);
    f.TxtName[0]->setFocus();
    testing::putText(f.TxtName[0], testing::TextWay::Keys, QStringLiteral("李梅"));
    // One answer is enough here: after 是 this page stores and closes without a further message.
    ui_.answer(ui::vbYes);
    QTest::keyClick(f.TxtName[0], Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT fpName FROM tRsBasic_P WHERE fCode = '0001'")), QStringLiteral("李梅"));
  }
  {
    SCOPED_TRACE("借领用行政物品 新增: a typed 物品名称");
    frmRs_Goods f;
    f.State = 1;
    openRsConn();
    show(f);
    f.cmdAdd_Click();
    testing::putText(f.Text3[0], testing::TextWay::Keys, QStringLiteral("0001"));
    // Moving the focus out of the code box is what looks up the employee, so the name is expected
    // before the item is typed.
    f.Text3[2]->setFocus();
    EXPECT_EQ(f.Text3[1]->text(), QStringLiteral("王建国"));
    testing::putText(f.Text3[2], testing::TextWay::Keys, QStringLiteral("订书机"));
    for (int b : {ui::vbYes, ui::vbYes, ui::vbOK}) ui_.answer(b);  // 是否保存?, 确定：新增当前记录？, 存盘完毕!
    QTest::keyClick(f.Text3[2], Qt::Key_Escape);
    // In an entry Esc closes the panel and leaves the window open, unlike the record pages above,
    // which close altogether.
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.pict->isVisible()) << "Esc goes on to close the panel once the entry is stored";
    EXPECT_EQ(scalar(QStringLiteral("SELECT fName || '/' || goodsname FROM tRsLoanGoods WHERE fcode = '0001'")),
              QStringLiteral("王建国/订书机"));
  }
  {
    SCOPED_TRACE("调令新增: a typed 工号, the order refused for its missing branch");
    frmRs_PersonAssignOk f;
    f.ensureLoaded();
    f.cmdOK->setProperty("Tag", QStringLiteral("1"));
    show(f);
    f.Text1[2]->setFocus();
    testing::putText(f.Text1[2], testing::TextWay::Keys, QStringLiteral("0002"));
    // Leaving the box by Tab fills in the name; the lookup has to be over before the save is
    // tried.
    QTest::keyClick(f.Text1[2], Qt::Key_Tab);
    EXPECT_EQ(f.Text1[1]->text(), QStringLiteral("李秀英"));
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("原单位：不能为空，请输入内容！"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Text1[2]->text(), QStringLiteral("0002"));
    // The table is empty after the refusal, so no part of the order was written before the missing
    // branch was noticed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM trsPersonMove")), QStringLiteral("0"));
    // The typed code is still unsaved, so closing asks once more; 否 drops it and lets the block
    // end with the form closed.
    ui_.answer(ui::vbNo);
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  }
  {
    SCOPED_TRACE("会议管理 新增: the new meeting");
    frmBg_Meeting f;
    openRsConn();
    show(f);
    f.cmdAdd_Click();
    f.txtContent->setFocus();
    testing::putText(f.txtContent, testing::TextWay::Keys, QStringLiteral("年终总结"));
    ui_.answer(ui::vbYes);
    QTest::keyClick(f.txtContent, Qt::Key_Escape);
    // Esc leaves the new entry and goes back to browsing; the window itself stays open.
    EXPECT_EQ(f.mode(), frmBg_Office::Mode::Browsing);
    EXPECT_EQ(f.txtContent->toPlainText(), QStringLiteral("年终总结")) << "the page shows the stored meeting";
    EXPECT_EQ(scalar(QStringLiteral("SELECT fContent FROM tRs_meeting")), QStringLiteral("年终总结"));
    // No answer is queued, because after the save nothing is left to ask about.
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  }
}

// The return buttons ask as Esc does; 取消 stays, 否 closes.
TEST_F(TypedWork, TheReturnButtonsAskAsEscDoes) {
  // open makes the window, box finds where to type and back finds its return button. The last two
  // cast without a check, so the three must name the same class.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<QWidget*(ui::Form&)> box;
    std::function<QPushButton*(ui::Form&)> back;
  };
  const Case cases[] = {
      {"基本资料", [] { auto f = std::make_unique<frmRs_PersonBasic>(); f->editState = 2; return f; },
       [](ui::Form& f) { return static_cast<frmRs_PersonBasic&>(f).Text2[4]; },
       [](ui::Form& f) { return static_cast<frmRs_PersonBasic&>(f).cmdCancel; }},
      {"家庭情况", [] { return std::make_unique<frmRs_PersonFamily>(2); },
       [](ui::Form& f) { return static_cast<frmRs_PersonFamily&>(f).TxtName[0]; },
       [](ui::Form& f) { return static_cast<frmRs_PersonFamily&>(f).cmdQuit; }},
      {"调令新增", [] { return std::make_unique<frmRs_PersonAssignOk>(); },
       [](ui::Form& f) { return static_cast<frmRs_PersonAssignOk&>(f).Text1[9]; },
       [](ui::Form& f) { return static_cast<frmRs_PersonAssignOk&>(f).cmdCancel; }},
      {"项目设置", [] {
         shared::frmRs_RptSet::Env env;
         env.conn = &rsConn();
         auto f = std::make_unique<shared::frmRs_RptSet>(env);
         f->TabelName = QStringLiteral("tRsBasic");
         f->Field = QStringLiteral("fMz");
         return f;
       },
       [](ui::Form& f) { return static_cast<shared::frmRs_RptSet&>(f).TxtName; },
       [](ui::Form& f) { return static_cast<shared::frmRs_RptSet&>(f).CmdCancel; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These cases make their windows directly and not through make(), so the connection has to be
    // opened here, before c.open() takes its address or loads data.
    openRsConn();
    std::unique_ptr<ui::Form> f = c.open();
    show(*f);
    typeInto(c.box(*f));
    // Taken after the typing and before the first click, so the comparison at the end sees the
    // questions of this case alone.
    const qsizetype before = ui_.shownTexts().size();
    ui_.answer(ui::vbCancel);
    QTest::mouseClick(c.back(*f), Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    // The second click meets the same unsaved text, since 取消 neither stored nor dropped it.
    ui_.answer(ui::vbNo);
    QTest::mouseClick(c.back(*f), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // Exactly two texts for two clicks: a question asked twice for one click would fail here as
    // well.
    EXPECT_EQ(ui_.shownTexts().mid(before), (QStringList{"是否保存?", "是否保存?"}));
  }
}

// The texts a window edits apart (a unit's duties, a room's note, a document's content) ask
// their own question, once, on Esc, on the close box and (department and room) on another
// node; 取消 keeps them to be asked again.
TEST_F(TypedWork, TextsThatAskTheirOwnQuestionAskItOnceAndKeepTheTextOnCancel) {
  // The nodes clicked below are named by "B" and the code: A1 is reached as BA1, W1 as BW1 and D1
  // as BD1. The departments 01 and 02 are not inserted here but come with the demo set.
  conn_->execute(QStringLiteral("INSERT INTO tRs_House (fCode, fName, fYnxj) VALUES ('A1', '一号楼', 0), "
                                "('A2', '二号楼', 0)"));
  conn_->execute(QStringLiteral("INSERT INTO tWd_File1 (fCode, fName, fYnxj) VALUES ('W1', '制度', 0)"));
  conn_->execute(QStringLiteral("INSERT INTO tWd_File0 (fCode, fName, fYnxj) VALUES ('D1', '术语', 1)"));
  // otherNode may be left out, as the two document windows do; the function is then empty and the
  // loop skips that step.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<QPlainTextEdit*(ui::Form&)> edit;  // enters the editing, answers its box
    const char* question;
    std::function<QString(ui::Form&)> otherNode;  // clicks another node, answers the unit now chosen
  };
  const Case cases[] = {
      {"部门与组织架构", [] { return std::make_unique<frmRs_Dept>(); },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_Dept&>(f);
         // The node has to be chosen first, because the edit button opens the text of the chosen
         // unit.
         w.Tree1_NodeClick(QStringLiteral("B01"));
         w.cmdDetail_Click();
         return w.Text1;
       },
       "工作职责与流程内容已经改变，是否存盘？",
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_Dept&>(f);
         w.Tree1_NodeClick(QStringLiteral("B02"));
         // Read after the click, so it tells whether the click took: after 取消 it must not be the
         // code of the node just clicked.
         return w.selectedCode();
       }},
      {"员工住宿管理", [] { auto f = std::make_unique<frmRs_House>(); f->State = 1; return f; },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_House&>(f);
         w.Tree1_NodeClick(QStringLiteral("BA1"));
         w.cmdDetail_Click();
         return w.Text1;
       },
       "备注说明内容已经改变，是否存盘？",
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_House&>(f);
         w.Tree1_NodeClick(QStringLiteral("BA2"));
         return w.selectedCode();
       }},
      {"文档管理", [] { return std::make_unique<frmWd_Filer>(); },
       [](ui::Form& f) {
         auto& w = static_cast<frmWd_Filer&>(f);
         w.Tree1_NodeClick(QStringLiteral("BW1"));
         w.cmdDetail_Click();
         return w.Text1;
       },
       "填写内容内容已经改变，是否存盘？"},
      {"企业辞典", [] { return std::make_unique<frmWd_dict>(); },
       [](ui::Form& f) {
         auto& w = static_cast<frmWd_dict&>(f);
         w.Tree1_NodeClick(QStringLiteral("BD1"));
         w.cmdDetail_Click();
         return w.Text1;
       },
       "填写内容内容已经改变，是否存盘？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openRsConn();
    std::unique_ptr<ui::Form> f = c.open();
    show(*f);
    QPlainTextEdit* box = c.edit(*f);
    // The box turns writable when editing starts, and its read-only flag serves below as the sign
    // that editing goes on.
    ASSERT_FALSE(box->isReadOnly());
    box->setFocus();
    testing::putText(box, testing::TextWay::Keys, QStringLiteral("新写的"));
    const qsizetype before = ui_.shownTexts().size();
    int asked = 0;
    // Esc is tried twice to show that 取消 leaves the text unsaved and the question comes back.
    // asked counts along and is 2 after the loop.
    for (int i = 0; i < 2; ++i, ++asked) {
      ui_.answer(ui::vbCancel);
      QTest::keyClick(box, Qt::Key_Escape);
      EXPECT_FALSE(box->isReadOnly()) << "取消 keeps the editing";
      EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("新写的")));
    }
    if (c.otherNode) {
      ui_.answer(ui::vbCancel);
      const QString code = c.otherNode(*f);
      ++asked;
      EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("新写的"))) << "取消 stays on the node";
      // Both codes are checked for either window: 02 is the other department and A2 the other
      // room.
      EXPECT_NE(code, QStringLiteral("02"));
      EXPECT_NE(code, QStringLiteral("A2"));
    }
    // 取消 must also stop the close box, so unload answers false and the form can be closed again
    // with 否.
    ui_.answer(ui::vbCancel);
    EXPECT_FALSE(f->unload(ui::vbFormControlMenu));
    ui_.answer(ui::vbNo);
    EXPECT_TRUE(f->unload(ui::vbFormControlMenu));
    // The two closings add 2 to asked: 2 + 1 + 2 = 5 questions for departments and rooms, 2 + 2 =
    // 4 for the document windows. As each text must equal the window's own question, a general
    // 是否保存? on top would fail.
    EXPECT_EQ(ui_.shownTexts().mid(before), QStringList(asked + 2, QString::fromUtf8(c.question)));
  }
}

// Another row of the list, or another node, fills the panel: what was typed into it is asked
// about first; 取消 keeps the panel and the row, 否 takes the other row.
TEST_F(TypedWork, AnotherRowAsksBeforeItFillsThePanel) {
  // The last digit picks the name and the code goes into the item: 0001 gives 王建国 with 物0001, 0002
  // gives 李秀英 with 物0002. The differing items show which row fills the panel.
  for (const char* code : {"0001", "0002"})
    conn_->execute(QStringLiteral("INSERT INTO tRsLoanGoods (fcode, fName, goodsname, geshu, price, Total, useyear, "
                                  "loantime) VALUES (?, ?, ?, 1, 1, 1, 1, '2026-01-05')"),
                   {QString::fromLatin1(code), code[3] == '1' ? QStringLiteral("王建国") : QStringLiteral("李秀英"),
                    QStringLiteral("物") + QString::fromLatin1(code)});
  conn_->execute(QStringLiteral("INSERT INTO trsCard (fcode, fName, cardname, cardcode, cardjg, cardtime, usetime, pxfy) "
                                "VALUES ('0001', '王建国', '电工证', 'A1', '局', '2026-01-05', '2027-01-05', 0), "
                                "('0002', '李秀英', '焊工证', 'B2', '局', '2026-01-06', '2027-01-06', 0)"));
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<void(ui::Form&)> change;  // lists the rows and opens the first for a change
    std::function<grid::Grid*(ui::Form&)> grid;
    std::function<QLineEdit*(ui::Form&)> box;  // the panel's name of the item
    std::function<QString()> stored;             // the second row's name of the item as stored
  };
  const Case cases[] = {
      {"借领用行政物品", [] { auto f = std::make_unique<frmRs_Goods>(); f->State = 1; return f; },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_Goods&>(f);
         w.cmdSeek_Click();
         // The change button opens the active row, so row 1 is made active between the search and
         // the click.
         w.Grid1->SetActiveCell(1, 1);
         w.cmdChg_Click();
       },
       [](ui::Form& f) { return static_cast<frmRs_Goods&>(f).Grid1; },
       [](ui::Form& f) { return static_cast<frmRs_Goods&>(f).Text3[2]; },
       [this] { return scalar(QStringLiteral("SELECT goodsname FROM tRsLoanGoods WHERE fcode = '0002'")); }},
      {"员工持证情况", [] { return std::make_unique<frmRs_Identify>(); },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_Identify&>(f);
         w.Check1[5]->click();
         // The range covers January 2026 and so both cardtime values, the 5th and the 6th; the
         // test needs both rows listed.
         w.DtpTime1->setDate(QDate(2026, 1, 1));
         w.DTPTime2->setDate(QDate(2026, 1, 31));
         w.cmdSeek_Click();
         w.Grid1->SetActiveCell(1, 1);
         w.cmdChg_Click();
       },
       [](ui::Form& f) { return static_cast<frmRs_Identify&>(f).Grid1; },
       [](ui::Form& f) { return static_cast<frmRs_Identify&>(f).Text3[2]; },
       [this] { return scalar(QStringLiteral("SELECT cardname FROM trsCard WHERE fcode = '0002'")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openRsConn();
    std::unique_ptr<ui::Form> f = c.open();
    show(*f);
    c.change(*f);
    grid::Grid* g = c.grid(*f);
    // With fewer than two rows there would be no row to move to, and the key presses below would
    // test nothing.
    ASSERT_EQ(g->MaxRows(), 2);
    QLineEdit* box = c.box(*f);
    const QString first = box->text();
    box->setFocus();
    // End puts the cursor behind the text and drops any selection, so the typed character is
    // appended: 物0001 becomes 物0001改.
    QTest::keyClick(box, Qt::Key_End);
    testing::putText(box, testing::TextWay::Keys, QStringLiteral("改"));
    // The clerk moves down the list by key.
    g->view()->setFocus();
    // Queued before the key press, because the question comes up while the press is still being
    // handled.
    ui_.answer(ui::vbCancel);
    QTest::keyClick(g->view(), Qt::Key_Down);
    EXPECT_EQ(g->ActiveRow(), 1) << "取消 stays on the row";
    EXPECT_EQ(box->text(), first + QStringLiteral("改"));
    ui_.answer(ui::vbNo);
    QTest::keyClick(g->view(), Qt::Key_Down);
    EXPECT_EQ(g->ActiveRow(), 2);
    EXPECT_NE(box->text(), first + QStringLiteral("改")) << "否 takes the other row";
    // 否 has dropped the text, and filling the panel with the second row must not itself count as
    // typing.
    EXPECT_FALSE(f->hasUnsavedInput());
    EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 2), (QStringList{"是否保存?", "是否保存?"}));

    // 是 stores the row changed before the list moves on.
    const QString second = box->text();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    testing::putText(box, testing::TextWay::Keys, QStringLiteral("改"));
    g->view()->setFocus();
    // Storing takes three boxes: the question, the confirmation of the change and the notice that
    // it is done.
    for (int b : {ui::vbYes, ui::vbYes, ui::vbOK}) ui_.answer(b);  // 是否保存?, 确定, 存盘完毕!
    QTest::keyClick(g->view(), Qt::Key_Up);
    // The row count stays at 2, so the save changed the existing record and did not add another.
    EXPECT_EQ(g->MaxRows(), 2);
    EXPECT_FALSE(f->hasUnsavedInput());
    // Read from the database by the second employee's code, so a save that landed on the row moved
    // to would be noticed: 物0002 must have become 物0002改.
    EXPECT_EQ(c.stored(), second + QStringLiteral("改"));
    EXPECT_TRUE(f->unload(ui::vbFormControlMenu));
  }
}

// A 工号 typed into an entry panel names its employee on leaving the box (Tab, a click
// elsewhere): his 姓名 goes in; a code nobody has is said and stays in its box to be mended.
// The entry's way out works at once, whatever the box holds.
TEST_F(TypedWork, ATypedCodeFillsItsNameOnLeavingTheBox) {
  // 0006 becomes the employee who has left: still on file, but with a status other than that of
  // the current staff. The last lookup below uses him.
  conn_->execute(QStringLiteral("UPDATE tRsBasic SET fzt = 2 WHERE fCode = '0006'"));
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<std::pair<QLineEdit*, QLineEdit*>(ui::Form&)> boxes;  // enters the entry: 工号, 姓名
    std::function<QPushButton*(ui::Form&)> out;  // the entry's 取消 or 退出
    bool outAsks;                                // the way out asks about what is typed
  };
  const Case cases[] = {
      {"借领用行政物品", [] { auto f = std::make_unique<frmRs_Goods>(); f->State = 1; return f; },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_Goods&>(f);
         w.cmdAdd_Click();
         return std::pair{w.Text3[0], w.Text3[1]};
       },
       [](ui::Form& f) { return static_cast<frmRs_Goods&>(f).cmdCancel; }, true},
      {"员工持证情况", [] { return std::make_unique<frmRs_Identify>(); },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_Identify&>(f);
         w.cmdAdd_Click();
         return std::pair{w.Text3[0], w.Text3[1]};
       },
       [](ui::Form& f) { return static_cast<frmRs_Identify&>(f).cmdSaveCancel; }, true},
      {"调令新增", [] { return std::make_unique<frmRs_PersonAssignOk>(); },
       [](ui::Form& f) {
         auto& w = static_cast<frmRs_PersonAssignOk&>(f);
         // The transfer order is an entry from the start, so it needs no click on an add button as
         // the two windows above do.
         w.Text1[2]->setFocus();
         return std::pair{w.Text1[2], w.Text1[1]};
       },
       [](ui::Form& f) { return static_cast<frmRs_PersonAssignOk&>(f).cmdCancel; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openRsConn();
    std::unique_ptr<ui::Form> f = c.open();
    show(*f);
    auto [code, name] = c.boxes(*f);
    code->setFocus();
    testing::putText(code, testing::TextWay::Keys, QStringLiteral("0003"));
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(name->text(), QStringLiteral("张伟"));
    // A code that was found must let the focus go; staying is reserved for the unknown code below.
    EXPECT_NE(QApplication::focusWidget(), code);

    // Unknown: said, the code kept in its box with the focus.
    code->setFocus();
    // Selecting the text first makes the typing replace it; otherwise the box would hold 0003 and
    // 9999 together.
    code->selectAll();
    testing::putText(code, testing::TextWay::Keys, QStringLiteral("9999"));
    ui_.answer(ui::vbOK);
    // The mouse reason stands in for a click elsewhere, the second way of leaving the box after
    // Tab.
    name->setFocus(Qt::MouseFocusReason);
    // Pending events are run first, so the focus has settled by the time it is checked.
    QApplication::processEvents();
    EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("此人个人档案不存在,请查证!"));
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->text(), QStringLiteral("9999"));
    EXPECT_EQ(name->text(), QStringLiteral("张伟")) << "the name stays until a code names someone";

    // A code the window put there is not looked up again; one who has left is no unknown one.
    const qsizetype shown = ui_.shownTexts().size();
    // Put in by program, the unknown code must raise no message when the box is left. No answer is
    // queued for one, and the count compared below would grow.
    ui::setBoxText(code, QStringLiteral("9999"));
    name->setFocus();
    code->setFocus();
    code->selectAll();
    testing::putText(code, testing::TextWay::Keys, QStringLiteral("0006"));
    QTest::keyClick(code, Qt::Key_Tab);
    // One unchanged count covers both steps: the code set by program was not looked up, and 0006
    // was found although he has left.
    EXPECT_EQ(ui_.shownTexts().size(), shown);

    code->setFocus();
    code->selectAll();
    // The unknown code is typed again and left standing, so the way out is tried with a box that
    // would raise the message on an ordinary leave.
    testing::putText(code, testing::TextWay::Keys, QStringLiteral("9999"));
    if (c.outAsks) ui_.answer(ui::vbNo);
    QTest::mouseClick(c.out(*f), Qt::LeftButton);
    // The list must hold the save question alone; the message about an unknown employee would
    // appear here if the button's click had set off the lookup.
    EXPECT_EQ(ui_.shownTexts().mid(shown), c.outAsks ? QStringList{QStringLiteral("是否保存?")} : QStringList());
    // The box disappears with its panel or, for the transfer order, with the whole window.
    EXPECT_FALSE(code->isVisible());
    // Closes the windows whose panel alone was closed. The answer is not checked, because the
    // transfer order is already gone by now.
    f->unload(ui::vbFormControlMenu);
  }
}

// 历年评语: choosing another year stores or drops the appraisal under its own question; the
// page then asks on closing only while its rewards list holds something unsaved.
TEST_F(TypedWork, TheAppraisalsPageAsksOnClosingOnlyForWhatIsStillUnsaved) {
  // The hire date makes 2024 a year of service, the year under which the typed appraisal is looked
  // up below, and leaves a later year to switch to.
  conn_->execute(QStringLiteral("UPDATE tRsBasic SET fSpday = '2024-05-01' WHERE fCode = '0001'"));
  for (const bool listTyped : {false, true}) {
    SCOPED_TRACE(listTyped ? "a reward typed too" : "only the appraisal typed");
    openRsConn();
    // Cleared for each pass, or the second would find the appraisal stored by the first and pass
    // without a save.
    rsConn().execute(QStringLiteral("DELETE FROM tRsRemark"));
    frmRs_PersonReward f(2);
    show(f);
    ASSERT_GE(f.Combo1->count(), 2);
    // The reward goes into Grid1 and the appraisal into Grid2; the year's own question concerns
    // the second one, so a typed reward stays unsaved.
    if (listTyped) typeIntoGrid(f.Grid1);
    typeIntoGrid(f.Grid2);
    // Takes the focus out of the appraisal grid before the year changes, as a clerk does on the
    // way to the list of years.
    f.Text2->setFocus();
    ui_.answer(ui::vbOK);  // [人事评语]已有修改，是否存盘？
    f.Combo1->setCurrentIndex(1);
    f.Combo1_Click();
    // The "1" is what typeIntoGrid typed, stored under the year left and not under the one
    // switched to.
    EXPECT_EQ(scalar(QStringLiteral("SELECT fpy FROM tRsRemark WHERE fCode = '0001' AND fYear = 2024")),
              QStringLiteral("1"));
    EXPECT_EQ(f.hasUnsavedInput(), listTyped);
    // An answer is queued just for the pass that expects a question; in the other one closing must
    // go through without any.
    if (listTyped) ui_.answer(ui::vbNo);
    const qsizetype before = ui_.shownTexts().size();
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
    // Compared as a difference, because the year's question is already among the shown texts: one
    // more with a typed reward, none without.
    EXPECT_EQ(ui_.shownTexts().size() - before, listTyped ? 1 : 0);
  }
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
