// The payroll control: initial values and the property bag, Refresh's steps and the
// model table, the connection kept between calls, and the template's function rows.
#include "GzTest.h"

#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/zkGz.h"

#include <QSet>

namespace zk_Gz_Ocx::test {
namespace {

TEST(Control, NewInstanceHasPlaceholderPasswordAndNoRights) {
  gz().Password = QStringLiteral("secret");
  gz().myPower = QStringLiteral("1111");
  zkGz c;
  EXPECT_EQ(gz().Password, passwordPlaceholder());
  EXPECT_EQ(gz().Password.size(), 1);
  EXPECT_EQ(gz().myPower, QString(350, u'0'));
  EXPECT_EQ(gz().SQLData, 0);
}

TEST(Control, PropertyBagKeepsItsKeysAndNeverThePasswordInClear) {
  testing::TempSettings settings;
  zkGz c;
  const std::pair<const char*, vb::Variant> puts[] = {
      {"UserPath", QStringLiteral("/sets/a.mdb")}, {"UserName", QStringLiteral("张三")}, {"ZgName", QStringLiteral("老板")},
      {"myPower", QStringLiteral("10101")},        {"Language", 1},                     {"SQLData", 2},
      {"Password", QStringLiteral("s3cret'pw")},   {"UserID", QStringLiteral("sa")},    {"Default", QStringLiteral("zk")},
      {"showmode", 3},                             {"AccName", QStringLiteral("甲套帐")}};
  for (const auto& [name, value] : puts) EXPECT_TRUE(c.setProp(QString::fromLatin1(name), value)) << name;
  const QVariantMap bag = c.writeProperties();
  EXPECT_TRUE(bag.contains(QStringLiteral("Showmode")));
  EXPECT_FALSE(bag.contains(QStringLiteral("AccName")) || bag.contains(QStringLiteral("accName")));
  for (auto it = bag.begin(); it != bag.end(); ++it)
    EXPECT_FALSE(it.value().toString().contains(QStringLiteral("s3cret"))) << it.key().toStdString();

  zkGz fresh;
  QVariantMap stored = bag;
  stored.remove(QStringLiteral("Showmode"));
  stored[QStringLiteral("showmode")] = 3;
  fresh.readProperties(stored);
  const GzRecord& r = gz();
  EXPECT_EQ(r.UserPath, QStringLiteral("/sets/a.mdb"));
  EXPECT_EQ(r.UserName, QStringLiteral("张三"));
  EXPECT_EQ(r.ZgName, QStringLiteral("老板"));
  EXPECT_EQ(r.myPower, QStringLiteral("10101"));
  EXPECT_EQ(r.Language, 1);
  EXPECT_EQ(r.SQLData, 2);
  EXPECT_EQ(r.Password, QStringLiteral("s3cret'pw"));
  EXPECT_EQ(r.UserID, QStringLiteral("sa"));
  EXPECT_EQ(r.Default, QStringLiteral("zk"));
  EXPECT_EQ(r.ShowMode, 3);
  EXPECT_EQ(r.AccName, QStringLiteral("Zorvik SoftWare"));

  fresh.readProperties({{QStringLiteral("accName"), QStringLiteral("乙套帐")}});
  EXPECT_EQ(gz().AccName, QStringLiteral("乙套帐"));
  EXPECT_EQ(gz().myPower, QString(350, u'0'));
}

// Refresh on a copy of the template account set.
class Refresh : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    setGzConnection(nullptr);
    zkGz fresh;
    put(control);
    previous = plugWindow(QStringLiteral("frmGz_Set"), [this](const WindowRequest& r) { opened.push_back(r); });
    previousGzb = plugWindow(QStringLiteral("frmGz_Gzb"), [this](const WindowRequest& r) { opened.push_back(r); });
  }
  void TearDown() override {
    plugWindow(QStringLiteral("frmGz_Set"), previous);
    plugWindow(QStringLiteral("frmGz_Gzb"), previousGzb);
    closeGzConn();
  }
  void put(zkGz& c) {
    c.setProp(QStringLiteral("UserPath"), accountSet_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.setProp(QStringLiteral("UserName"), QStringLiteral("管理员"));
    c.setProp(QStringLiteral("ZgName"), QStringLiteral("管理员"));
  }
  zkGz control;
  std::vector<WindowRequest> opened;
  WindowOpener previous, previousGzb;
  testing::UiDriver ui;
};

TEST_F(Refresh, ModelsIgnoreCaseAndStateReachesOnlyTheSalaryTableWindow) {
  control.Refresh(QStringLiteral("MNUGZSETJG"), 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].form, QStringLiteral("frmGz_Set"));
  EXPECT_TRUE(opened[0].props.empty());
  EXPECT_FALSE(emptyFormLoaded());
  EXPECT_EQ(gz().dateDelim, QStringLiteral("#"));

  struct Case {
    const char* model;
    int state;
    bool kq;
    int mode;
  } cases[] = {{"mnuGzGzbEdit", 1, true, 1}, {"mnuGzGzbLook", 1, true, 0}, {"mnugzgzbedit", 0, false, 1}};
  for (const Case& k : cases) {
    opened.clear();
    control.Refresh(QString::fromLatin1(k.model), int16_t(k.state));
    ASSERT_EQ(opened.size(), 1u) << k.model;
    EXPECT_EQ(opened[0].props.at(0).first, QStringLiteral("KqState"));
    EXPECT_EQ(opened[0].props.at(0).second.toBool(), k.kq) << k.model;
    EXPECT_EQ(opened[0].props.at(1).first, QStringLiteral("State"));
    EXPECT_EQ(opened[0].props.at(1).second.toLong(), k.mode) << k.model;
  }
  EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Refresh, UnknownModelOpensNothingAndUnbuiltWindowSaysSo) {
  control.Refresh(QStringLiteral("mnuGzNothing"), 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ui.shown().empty());
  ui.answer(ui::vbOK);
  control.Refresh(QStringLiteral("mnuGzPayJz"), 0);
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("工资结转"))) << ui.shown()[0].text.toStdString();
}

TEST_F(Refresh, WrongAccountSetIsReportedAndOpensNoWindow) {
  control.setProp(QStringLiteral("UserPath"), accountSet_.dir() + QStringLiteral("/none.mdb"));
  ui.answer(ui::vbOK);
  control.Refresh(QStringLiteral("mnuGzSetJg"), 0);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, QStringLiteral("套帐数据库连接失败，请检查套帐文件或数据库服务器后重试。"));
}

TEST_F(Refresh, ConnectionServesTheNextCallOfTheSameAccountSetOnly) {
  control.Refresh(QStringLiteral("mnuGzSetJg"), 0);
  const db::Connection* first = &gzConn();
  control.Refresh(QStringLiteral("mnuGzSetJg"), 0);
  EXPECT_EQ(&gzConn(), first);

  testing::AccountSetFixture other;
  control.setProp(QStringLiteral("UserPath"), other.path());
  control.Refresh(QStringLiteral("mnuGzSetJg"), 0);
  EXPECT_NE(&gzConn(), first);
  EXPECT_TRUE(gzConnOpen());
}

TEST_F(Refresh, DepartmentLimitAndSettings) {
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES ('001', '张三', '0102', 1)"));
  conn().execute(QStringLiteral("DELETE FROM SystemSets"));
  conn().execute(QStringLiteral("INSERT INTO SystemSets (fID, moneyCode, fgx) VALUES (1, 'RMB', '32')"));
  control.Refresh(QStringLiteral("x"), 0);
  EXPECT_EQ(gz().deptLimit, QString());
  EXPECT_EQ(gz().baseMoneyCode, QStringLiteral("RMB"));
  EXPECT_EQ(gz().procCodeLevels, QStringLiteral("32"));

  // Without a settings row the values stay as they were.
  conn().execute(QStringLiteral("DELETE FROM SystemSets"));
  control.setProp(QStringLiteral("UserName"), QStringLiteral("张三"));
  control.Refresh(QStringLiteral("x"), 0);
  EXPECT_EQ(gz().deptLimit, QStringLiteral("0102"));
  EXPECT_EQ(gz().baseMoneyCode, QStringLiteral("RMB"));
  EXPECT_EQ(gz().procCodeLevels, QStringLiteral("32"));

  control.setProp(QStringLiteral("UserName"), QStringLiteral("无此人"));
  control.setProp(QStringLiteral("SQLData"), 0);
  control.Refresh(QStringLiteral("x"), 0);
  EXPECT_EQ(gz().deptLimit, QStringLiteral("false-false"));
}

TEST(Template, FunctionRowsOfTheTwelveModelsInThePayrollRange) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  QSet<QString> models;
  for (const QString& m : dispatchModels()) models.insert(m.toLower());
  QSet<int> taken, others;
  int payroll = 0;
  db::Recordset rs = set.conn().open(
      QStringLiteral("SELECT model_name, SerialNo, addList_, noUse_ FROM tSysFunc ORDER BY myID"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString m = rs[0].toString();
    const int serial = int(rs[1].toLong());
    const int width = rs[2].toLong() != 0 ? 5 : 1;
    if (m.startsWith(QLatin1String("mnuGz"), Qt::CaseInsensitive)) {
      ++payroll;
      EXPECT_TRUE(models.remove(m.toLower())) << m.toStdString();
      EXPECT_GE(serial, 266) << m.toStdString();
      EXPECT_LE(serial + width - 1, 285) << m.toStdString();
      // Only the grade amounts check an action.
      EXPECT_EQ(width == 5, m == QLatin1String("mnuGzSetLevel")) << m.toStdString();
    }
    if (rs[3].toLong() != 0 || serial <= 0) continue;
    // Payroll's positions clash with nobody's; other libraries' own aliases are theirs to keep.
    const bool mine = m.startsWith(QLatin1String("mnuGz"), Qt::CaseInsensitive);
    for (int p = serial; p < serial + width; ++p) {
      EXPECT_FALSE(taken.contains(p) || (mine && others.contains(p))) << m.toStdString() << " " << p;
      (mine ? taken : others).insert(p);
    }
  }
  EXPECT_EQ(payroll, 12);
  EXPECT_TRUE(models.isEmpty());
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
