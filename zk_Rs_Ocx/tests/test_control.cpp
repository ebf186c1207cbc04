// The personnel control on the template account set: its properties, Refresh's steps and
// the dispatcher, and the library's rows in the template.
#include "RsTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/zkRs.h"

#include <QSet>

namespace zk_Rs_Ocx::test {
namespace {

// Runs zkRs::Refresh against an account set and watches what it opens. Properties set on the
// control land in the shared record behind rs(); Refresh then connects, fills in limits and print
// fields, and hands a WindowRequest to the opener plugged for that form. The fixture plugs its own
// opener for frmRs_Person, which notes the request and the state while the window would be open,
// because the connection is closed again once Refresh is done. The later tests need no fixture:
// they check the model table of windowRequest, the property bag, the texts and the template's
// function rows.
class Control : public testing::AccountSetTest {
 protected:
  Control() {
    testing::ensureApplication();
    registerControls();
    control = com::registry().createAs<zkRs>(QStringLiteral("zk_Rs_Ocx.zkRs"));
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    // UserName equal to ZgName makes the user the owner, who has no department limit. Tests that
    // need a limited user change UserName.
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    control->setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
    // plugWindow returns the opener it replaces. It is kept because the lambda captures this and
    // must not stay plugged once the fixture is gone.
    previous_ = plugWindow(QStringLiteral("frmRs_Person"), [this](const WindowRequest& r) {
      seen.push_back(r);
      openDuring = rsConnOpen();
      limitDuring = rs().deptLimit;
      fieldsDuring = rs().companyPrintFields.size();
    });
  }
  ~Control() override { plugWindow(QStringLiteral("frmRs_Person"), previous_); }

  std::unique_ptr<zkRs> control;
  std::vector<WindowRequest> seen;
  bool openDuring = false;
  QString limitDuring;
  // No list has a size of -1, so an opener that did not run differs from one that found no fields.
  qsizetype fieldsDuring = -1;
  testing::UiDriver ui_;
  WindowOpener previous_;
};

TEST_F(Control, RefreshReachesTheInServiceFileWithTheConnectionOpen) {
  conn().execute(QStringLiteral("INSERT INTO myCompany (CompCode, CompName, FullName) VALUES ('C1', '某公司', '')"));
  // The model goes in upper case through the call by name; the request carries it in lower case.
  control->call(QStringLiteral("Refresh"), {QStringLiteral("MNURSMANIN"), 0});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].form, QStringLiteral("frmRs_Person"));
  EXPECT_EQ(seen[0].model, QStringLiteral("mnursmanin"));
  ASSERT_EQ(seen[0].props.size(), 1u);
  EXPECT_EQ(seen[0].props[0].first, QStringLiteral("RsState"));
  // RsState comes from the model, not from the state argument: mnuRsManIn gives 1 and mnuRsManOut
  // gives 2, while the 0 passed here goes nowhere.
  EXPECT_EQ(seen[0].props[0].second.toLong(), 1);
  EXPECT_TRUE(openDuring);
  EXPECT_EQ(limitDuring, QString());  // the owner
  // Names and values alternate in this list (index 3 holds the company name in the server test),
  // so 22 entries are eleven pairs.
  EXPECT_EQ(fieldsDuring, 22);
  EXPECT_EQ(rs().appTitle, QStringLiteral("人事管理系统"));
  EXPECT_FALSE(rsConnOpen());
  EXPECT_FALSE(emptyFormLoaded());
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Control, DepartmentLimitsFollowTheUser) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '李红', '0102', 1)"));
  // The three outcomes: the owner gets an empty limit, a name without an employee row gets
  // false-false, and an employee found by fName gets the department code of that row.
  const std::pair<const char*, const char*> cases[] = {{"主管", ""}, {"外人", "false-false"}, {"李红", "0102"}};
  for (const auto& [user, limit] : cases) {
    control->setProp(QStringLiteral("UserName"), QString::fromUtf8(user));
    control->Refresh(QStringLiteral("mnuRsManOut"), 0);
    EXPECT_EQ(limitDuring, QString::fromUtf8(limit)) << user;
    EXPECT_EQ(rs().officeDeptLimit, QString::fromUtf8(limit)) << user;
  }
  EXPECT_EQ(seen.back().props[0].second.toLong(), 2);
  // Nobody logged in is no owner, even where the owner's name is missing too.
  control->setProp(QStringLiteral("UserName"), QString());
  // Two empty names are equal, so comparing them alone would make this user the owner and give an
  // empty limit.
  control->setProp(QStringLiteral("ZgName"), QString());
  control->Refresh(QStringLiteral("mnuRsManOut"), 0);
  EXPECT_EQ(limitDuring, QStringLiteral("false-false"));
}

// A login through the gate inside a window sets the limits of the user it logs in.
TEST_F(Control, GateLoginSetsTheNewUsersLimits) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '李红', '0102', 1)"));
  UsersRecorder* users = nullptr;
  com::ScopedFactory factory(QStringLiteral("zkUser_ADO.zkUser"), [&] {
    auto u = std::make_unique<UsersRecorder>();
    // Starts from the current record, so the login changes just the name and the rights and keeps
    // the account set's settings.
    u->login = rs();
    u->login.UserName = QStringLiteral("李红");
    u->login.myPower = QString(600, u'1');
    // A borrowed pointer: the returned unique_ptr passes ownership to the library.
    users = u.get();
    return u;
  });
  // With nobody logged in, checkPower has to go through the login.
  control->setProp(QStringLiteral("UserName"), QString());
  int logins = -1;
  // The returned opener can be dropped, since previous_ still holds the original for the
  // destructor. The lambda refers to locals, so Refresh has to run within this test.
  plugWindow(QStringLiteral("frmRs_Person"), [&](const WindowRequest&) {
    EXPECT_EQ(rs().deptLimit, QStringLiteral("false-false"));
    // The result is a position in the rights string: 352 for action 1 puts the model's first
    // position at 351, the lowest the template test allows.
    EXPECT_EQ(checkPower(QStringLiteral("mnuRsManIn"), 1), 352);
    EXPECT_EQ(rs().deptLimit, QStringLiteral("0102"));
    EXPECT_EQ(rs().officeDeptLimit, QStringLiteral("0102"));
    // Counted while the window is open: the users control goes with the library's hidden form.
    if (users) logins = users->logins;
  });
  control->Refresh(QStringLiteral("mnuRsManIn"), 0);
  // Compared with null and not dereferenced: the recorder is already destroyed with the hidden
  // form.
  ASSERT_TRUE(users);
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(rsConnOpen());
}

TEST_F(Control, UnknownModelsOpenNothingAndCloseTheConnection) {
  // The last name is a known model with a digit added, so a match on the beginning of a name would
  // wrongly open a window.
  for (const char* model : {"", "mnuNoSuch", "mnuRsManIn2"}) {
    control->Refresh(QString::fromUtf8(model), 0);
    EXPECT_FALSE(rsConnOpen()) << model;
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Control, WindowsNotBuiltSayWhichAndFailedConnectionsOpenNone) {
  // A window without its opener, as one not built yet.
  const WindowOpener opener = plugWindow(QStringLiteral("frmBg_Meeting"), {});
  // Answers are queued before the call, because the message box appears inside Refresh and waits
  // for one.
  ui_.answer(ui::vbOK);
  control->Refresh(QStringLiteral("mnuOffice2"), 0);
  // Put back before the assertions: a failing ASSERT leaves the test at once, and the opener would
  // stay unplugged for later tests.
  plugWindow(QStringLiteral("frmBg_Meeting"), opener);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_TRUE(ui_.shown()[0].text.contains(QStringLiteral("会议管理"))) << ui_.shown()[0].text.toStdString();
  EXPECT_TRUE(ui_.shown()[0].text.contains(QStringLiteral("frmBg_Meeting")));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("人事管理系统"));
  EXPECT_FALSE(rsConnOpen());

  // A path in an existing folder to a file that is not there. The opener for frmRs_Person is
  // plugged, so an empty seen shows that Refresh stopped before the window.
  control->setProp(QStringLiteral("UserPath"), accountSet_.dir() + QStringLiteral("/missing.mdb"));
  ui_.answer(ui::vbOK);
  control->Refresh(QStringLiteral("mnuRsManIn"), 0);
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(ui_.shown().size(), 2u);
  EXPECT_EQ(ui_.shown()[1].text, QStringLiteral("套帐数据库连接失败，请检查套帐文件或数据库服务器后重试。"));
  EXPECT_FALSE(rsConnOpen());
}

TEST_F(Control, AFailingStepStillClosesAndReleases) {
  // Refresh reads the company after connecting, so the missing table makes it fail with the
  // connection already open.
  conn().execute(QStringLiteral("DROP TABLE myCompany"));
  // Asks for a control first, so that the hidden form has something to release when the step
  // fails.
  rsControl(QStringLiteral("zkUser1"));
  EXPECT_THROW(control->Refresh(QStringLiteral("mnuRsManIn"), 0), db::Error);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(rsConnOpen());
  EXPECT_FALSE(emptyFormLoaded());
}

// The whole of Refresh on a server account set.
class ServerControl : public testing::PgTest {};

TEST_F(ServerControl, RefreshOnAServerSet) {
  testing::ensureApplication();
  makeTables(conn());
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '李红', '0102', 1)"));
  conn().execute(QStringLiteral("INSERT INTO myCompany (CompCode, CompName, FullName) VALUES ('C1', '某公司', '')"));
  zkRs c;
  // With SQLData at 1, UserPath holds the server and Default the database, where a file set has
  // the path in UserPath.
  c.setProp(QStringLiteral("SQLData"), 1);
  c.setProp(QStringLiteral("UserPath"), pg_.server());
  c.setProp(QStringLiteral("UserID"), pg_.user());
  c.setProp(QStringLiteral("Password"), pg_.password());
  c.setProp(QStringLiteral("Default"), pg_.database());
  c.setProp(QStringLiteral("UserName"), QStringLiteral("李红"));
  c.setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
  std::vector<QString> seen;
  const WindowOpener previous = plugWindow(QStringLiteral("frmRs_PersonList"), [&](const WindowRequest& r) {
    // One string holds form, limit and company name, so a single comparison checks all three and
    // the number of windows opened.
    seen.push_back(r.form + u'|' + rs().deptLimit + u'|' + rs().companyPrintFields.value(3));
  });
  c.Refresh(QStringLiteral("mnuRsTotal"), 0);
  plugWindow(QStringLiteral("frmRs_PersonList"), previous);
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("frmRs_PersonList|0102|某公司")});
  EXPECT_FALSE(rsConnOpen());
}

TEST(Dispatch, EveryModelAndAliasFindsItsWindow) {
  struct Case {
    const char* model;
    int16_t state;
    bool owner;
    const char* form;
    const char* props;
  };
  // The state reaches the window for mnuWdDept alone (3 gives State=3); mnuRsManIn with 7 still
  // gives RsState=1. Ownership changes just designRight of the card prints, 3 for the owner and 1
  // for others.
  const Case cases[] = {
      {"mnuOffice1", 0, true, "frmBg_Report", ""},
      {"mnuOA_Report", 0, true, "frmBg_Report", ""},
      {"MNUOFFICE2", 0, true, "frmBg_Meeting", ""},
      {"mnuOA_Meeting", 0, true, "frmBg_Meeting", ""},
      {"mnuOffice3", 0, true, "frmBg_News", ""},
      {"mnuOA_News", 0, true, "frmBg_News", ""},
      {"mnuRsbm", 0, true, "frmRs_Dept", "myTable=trs_bm"},
      {"mnuRsSysBm", 5, true, "frmRs_Dept", "myTable=trs_bm"},
      {"mnuWdFiler", 3, true, "frmWd_Filer", ""},
      {"mnuWdDept", 3, true, "frmWd_DeptDict", "State=3"},
      {"mnuWdDept", 0, true, "frmWd_DeptDict", "State=0"},
      {"mnuWdDict", 2, true, "frmWd_dict", ""},
      {"mnuRsManIn", 7, true, "frmRs_Person", "RsState=1"},
      {"mnuRsManOut", 0, true, "frmRs_Person", "RsState=2"},
      {"mnuRsTotal", 0, true, "frmRs_PersonList", ""},
      {"mnuRsOthMove", 0, true, "frmRs_PersonAssign", ""},
      {"mnuRsOthHoldCard", 0, true, "frmRs_Identify", ""},
      {"mnuRsOthLoanGoods", 0, true, "frmRs_Goods", "State=1;SBar1.Visible=False"},
      {"mnuRsOthTools", 0, true, "frmRs_Goods", "State=2"},
      {"mnuRsHouseSet", 0, true, "frmRs_House", "State=1"},
      {"mnuRsHouseLook", 0, true, "frmRs_House", "State=2"},
      {"mnuRsCard", 0, true, "printStaffCards", "designRight=3;TableType=RsCard;myName=RsCard_01;condition=fZt=1"},
      {"mnuRsCard", 0, false, "printStaffCards", "designRight=1;TableType=RsCard;myName=RsCard_01;condition=fZt=1"},
      {"mnuRsCard2", 0, false, "printStaffCards",
       "designRight=1;TableType=RsCard2;myName=RsCard2_01;condition=fZt=1"},
  };
  for (const Case& k : cases) {
    const auto r = windowRequest(QString::fromUtf8(k.model), k.state, k.owner);
    // ASSERT and not EXPECT, because r is dereferenced on the next lines.
    ASSERT_TRUE(r) << k.model;
    EXPECT_EQ(r->form, QString::fromUtf8(k.form)) << k.model;
    QStringList props;
    for (const auto& [name, value] : r->props) props << name + u'=' + value.toString();
    EXPECT_EQ(props.join(u';'), QString::fromUtf8(k.props)) << k.model;
  }
  // The 24 cases name 22 different models, mnuWdDept and mnuRsCard twice, so a model added without
  // a case here changes this count.
  EXPECT_EQ(dispatchModels().size(), 22u);
  EXPECT_FALSE(windowRequest(QStringLiteral("mnuRs"), 0, true));
}

TEST(Properties, BagNeverHoldsAccountNameOrPassword) {
  zkRs c;
  // Creating a control resets the shared record; the default rights are 350 zeros, which grant
  // nothing.
  EXPECT_EQ(rs().myPower, QString(350, u'0'));
  // Property names are matched without regard to case, here and for showmode and userid below.
  c.setProp(QStringLiteral("password"), QStringLiteral("pw"));
  c.setProp(QStringLiteral("AccName"), QStringLiteral("账套"));
  c.setProp(QStringLiteral("UserID"), QStringLiteral("sa"));
  c.setProp(QStringLiteral("showmode"), 1);
  // setProp answers false for a name it does not take.
  EXPECT_FALSE(c.setProp(QStringLiteral("machine"), QStringLiteral("pc")));
  EXPECT_EQ(c.getProp(QStringLiteral("userid")).toString(), QStringLiteral("sa"));
  EXPECT_TRUE(c.getProp(QStringLiteral("Password")).isEmpty());
  const QVariantMap bag = c.writeProperties();
  for (const QString& key : bag.keys()) {
    EXPECT_NE(key.toLower(), QStringLiteral("accname"));
    EXPECT_NE(key.toLower(), QStringLiteral("password"));
  }
  EXPECT_EQ(bag.value(QStringLiteral("Showmode")).toInt(), 1);
  // The second control resets the shared record to its defaults, so what is read afterwards comes
  // from the bag or from a default. AccName and Password are not in the bag and show their
  // defaults.
  zkRs placed;
  placed.readProperties(bag);
  EXPECT_EQ(rs().AccName, QStringLiteral("Zorvik SoftWare"));
  EXPECT_EQ(rs().UserID, QStringLiteral("sa"));
  EXPECT_EQ(rs().Password, QString());
}

TEST(Texts, TitleInBothLanguages) {
  zkRs c;
  EXPECT_EQ(getResText(99), QStringLiteral("人事管理系统"));
  c.setProp(QStringLiteral("Language"), 1);
  EXPECT_EQ(getResText(99), QStringLiteral("Zorvik Human Resource System"));
  EXPECT_EQ(getResText(0), QStringLiteral("1"));
}

// The template's function rows: every offered model once, in the personnel range, where
// no other row's positions reach, the rights window offering the actions of the models
// that check them; and the declared tables.
TEST(Template, FunctionRowsAndTables) {
  testing::AccountSetFixture set;
  db::Recordset rs = set.conn().open(QStringLiteral("SELECT model_name, SerialNo, addList_ FROM tSysFunc ORDER BY myID"));
  QSet<QString> offered;
  // Leaves out the second names of windows already offered: the three mnuoffice models open the
  // mnuoa_ windows and mnurssysbm opens that of mnursbm. Of 22 models 18 remain.
  for (const QString& m : dispatchModels())
    if (!m.startsWith(QLatin1String("mnuoffice")) && m != QLatin1String("mnurssysbm")) offered.insert(m);
  const QSet<QString> checked = {"mnursmanin", "mnursmanout", "mnursbm", "mnursothmove", "mnursothholdcard",
                                 "mnursothloangoods", "mnursothtools"};
  // taken holds the positions of this library's rows, others those of the remaining rows; the two
  // must not meet.
  QSet<int> taken, others;
  QSet<QString> found;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString m = rs[0].toString().toLower();
    const int serial = int(rs[1].toLong());
    if (!offered.contains(m)) {
      // A row of another library is counted with five positions, whatever it uses; one without a
      // positive SerialNo has none.
      if (serial > 0) for (int p = serial; p < serial + 5; ++p) others.insert(p);
      continue;
    }
    EXPECT_FALSE(found.contains(m)) << m.toStdString();
    found.insert(m);
    // These models have no position in the rights string, which the template marks with -1.
    if (m.startsWith(QLatin1String("mnuoa_")) || m.startsWith(QLatin1String("mnuwd")) ||
        m.startsWith(QLatin1String("mnurshouse"))) {
      EXPECT_EQ(serial, -1) << m.toStdString();
      continue;
    }
    EXPECT_GE(serial, 351) << m.toStdString();
    // A model that checks its actions needs its own position and four more: 366 covers 366 to 370.
    // With 450 as the last position, such a row can start at 446 at the latest.
    const int width = checked.contains(m) ? 5 : 1;
    EXPECT_EQ(rs[2].toLong(), checked.contains(m) ? 1 : 0) << m.toStdString();
    EXPECT_LE(serial + width - 1, 450) << m.toStdString();
    // Test first, insert afterwards; in one pass with the insert ahead, each row would collide
    // with itself.
    for (int p = serial; p < serial + width; ++p) EXPECT_FALSE(taken.contains(p)) << m.toStdString() << " " << p;
    for (int p = serial; p < serial + width; ++p) taken.insert(p);
  }
  EXPECT_EQ(found, offered);
  EXPECT_TRUE((taken & others).isEmpty());
  // The condition 1=2 matches no row, so the query shows that the table can be read, whatever it
  // holds.
  for (const char* t : {"tRsBasic", "tRs_Bm"})
    EXPECT_EQ(db::getTableCount(set.conn(), QString::fromLatin1(t), QStringLiteral("1=2")), 0) << t;
  testing::expectSeedColumnsDeclared(zk_Rs_Ocx::tables());
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
