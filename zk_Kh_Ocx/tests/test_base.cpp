// The customer library's base: tables and their dictionary rows, the rights check, the
// schema upgrade on both engines, pinyin codes, helpers, the recycle bin, the document
// folder and the control's dispatch.
#include "KhTest.h"

#include "com/Registry.h"
#include "vb/Variant.h"
#include "db/Connect.h"
#include "db/Probes.h"
#include "settings/Settings.h"
#include "testing/EngineFixture.h"
#include "ui/Clipboard.h"
#include "ui/MsgBox.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlDispatch.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tables.h"
#include "zk_Brief/tables.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlPasschk.h"
#include "zk_Kh_Ocx/tables.h"
#include "zk_Kh_Ocx/zkkh.h"
#include "zk_User/PasswordHash.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

namespace zk_Kh_Ocx::test {
namespace {

// ---- tables and the template -------------------------------------------------------

TEST(KhTables, CardsAndTheBinHaveTheSameColumnsAndSeedsNameDeclaredOnes) {
  const auto all = tables();
  ASSERT_GE(all.size(), 2u);
  QStringList a, b;
  for (const auto& c : all[0].columns) a << c.name;
  for (const auto& c : all[1].columns) b << c.name;
  EXPECT_EQ(all[0].name, "cards");
  EXPECT_EQ(all[1].name, "cards_del");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), 46);
  // The 33 base columns lead, in the order the copies name them.
  EXPECT_EQ(a.mid(0, 33).join(u','), getCardFields());
  auto withDictionary = all;
  for (auto& t : zk_Brief::tables()) withDictionary.push_back(t);
  testing::expectSeedColumnsDeclared(withDictionary);
}

class KhTemplate : public KhTest {};

TEST_F(KhTemplate, ShipsEveryCardColumnInTheDictionaryWithItsDataType) {
  db::Recordset rs = conn().open("SELECT FieldName, FieldDataType FROM RptListDetail WHERE fTable = 'cards'");
  QHash<QString, int> types;
  for (; !rs.EOF_(); rs.MoveNext()) types.insert(rs[0].toString().toLower(), int(rs[1].toLong()));
  for (const auto& c : cardColumns()) EXPECT_TRUE(types.contains(c.name.toLower())) << c.name.toStdString();
  EXPECT_EQ(types.value("fmoneya"), 2);
  EXPECT_EQ(types.value("ftype0"), 2);   // a whole number is a number to the dictionary check
  EXPECT_EQ(types.value("name_e"), 1);
  EXPECT_EQ(types.value("birthday"), 0);
  // The template is current: the upgrade finds nothing to do.
  EXPECT_FALSE(checkCardsTable());
  EXPECT_GT(count("SELECT COUNT(*) FROM hzPy"), 20000);
}

// ---- rights ---------------------------------------------------------------------------

class KhRights : public KhTest {};

TEST_F(KhRights, CheckPowerAnswersPositionsAndRefusals) {
  conn().execute("INSERT INTO tSysFunc (myID, Upper_ID, Local_ID, model_name, model_name_0, model_name_1, noUse_, "
                 "SerialNo, SecondPass) VALUES ('9901', 4, '9901', 'mnuOff', '停用', '停用', 1, 60, 0), "
                 "('9902', 4, '9902', 'mnuFree', '无位', '無位', 0, -1, 0)");
  QString power(350, u'0');
  power[40] = u'1';  // position 41: the card documents
  power[42] = u'1';  // 43: their change
  kh().myPower = power;
  struct Row { QString name; int action; int expected; };
  const Row rows[] = {
      {"", 0, 1},          {"mnuCardDoc", 0, 41}, {"卡片文档", 2, 43}, {"MNUCARDDOC", 1, -42},
      {"mnuOff", 0, -1000}, {"停用", 0, -1000},    {"mnuFree", 0, -1000}, {"mnuNothing", 0, -1000},
  };
  for (const Row& r : rows) EXPECT_EQ(checkPower(r.name, r.action, 0), r.expected) << r.name.toStdString();
  kh().myPower = "1";
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), -41);  // beyond the end of the string
  EXPECT_TRUE(ui_.shown().empty());
}

// The users control as the rights check drives it: a login that answers a user, and
// the operation texts it is asked to append.
class FakeUsers : public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& v) override {
    props[name.toLower()] = v;
    return Control::setProp(name, v) || true;
  }
  vb::Variant getProp(const QString& name) const override {
    if (name.compare("UserName", Qt::CaseInsensitive) == 0) return loginAs;
    if (name.compare("myPower", Qt::CaseInsensitive) == 0) return QString(350, u'1');
    if (name.compare("ZgName", Qt::CaseInsensitive) == 0) return QStringLiteral("老板");
    return Control::getProp(name);
  }
  void Refresh() override {
    const int type = int(props.value("mytype").toLong());
    log() << QStringLiteral("%1:%2").arg(type).arg(type == 9 ? props.value("compname").toString()
                                                              : props.value("powerpath").toString());
  }
  static QStringList& log() {
    static QStringList l;
    return l;
  }
  inline static QString loginAs;
  QHash<QString, vb::Variant> props;
};

TEST_F(KhRights, LogsInFirstAndWritesTheOperationText) {
  com::ScopedFactory users("zkUser_ADO.zkUser", [] { return std::make_unique<FakeUsers>(); });
  FakeUsers::log().clear();
  kh().UserName.clear();
  kh().PowerPath = "C:\\zk\\";
  FakeUsers::loginAs.clear();
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), -1000);  // the login was given up
  FakeUsers::loginAs = "王五";
  EXPECT_EQ(checkPower("mnuCardDoc", 2, 1), 43);
  EXPECT_EQ(kh().UserName, "王五");
  EXPECT_EQ(kh().ZgName, "老板");
  EXPECT_EQ(FakeUsers::log(), (QStringList{"4:C:\\zk\\zkSet.mdb", "4:C:\\zk\\zkSet.mdb", "9:卡片文档-修改"}));
}

TEST_F(KhRights, LinksAndDiallingGoThroughTheUsersControl) {
  com::ScopedFactory users("zkUser_ADO.zkUser", [] { return std::make_unique<FakeUsers>(); });
  FakeUsers::log().clear();
  openWebMail(31, "www.example.com");
  openWebMail(32, "a@b.cn");
  dialPhone("010-12345678");
  auto* user = dynamic_cast<FakeUsers*>(khControl("zkUser1"));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->props.value("mypower").toString(), "010-12345678");
  EXPECT_EQ(user->props.value("mytype").toLong(), 22);
  EXPECT_EQ(FakeUsers::log().size(), 3);
}

TEST_F(KhRights, NobodyLoggedInAndNoUsersControlGivesMinusThousand) {
  kh().UserName.clear();
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), -1000);
  EXPECT_EQ(checkPower("", 0, 0), -1000);
}

TEST_F(KhRights, FunctionPasswordIsAskedOnlyWhenTheRightHolds) {
  conn().execute("UPDATE tSysFunc SET SecondPass = 1, Password = ? WHERE model_name = 'mnuCardDoc'",
                 {zk_User::hashPassword("Secret")});
  ui_.answerInput("wrong");
  ui_.answer(ui::vbOK);
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), -41);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"拒绝进入: 功能密码不正确!"});
  ui_.answerInput("  Secret ");
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), 41);
  // No right: nothing asked.
  kh().myPower[40] = u'0';
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), -41);
  // An older account set's plain password still works.
  kh().myPower[40] = u'1';
  conn().execute("UPDATE tSysFunc SET Password = 'old' WHERE model_name = 'mnuCardDoc'");
  ui_.answerInput("old");
  EXPECT_EQ(checkPower("mnuCardDoc", 0, 0), 41);
  EXPECT_EQ(ui_.shown().size(), 1u);
}

// ---- schema upgrade on both engines -----------------------------------------------------

class KhUpgrade : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const auto& t : zkKh::tables()) db::ensureTable(conn(), t);
    for (const auto& t : zk_Brief::tables()) db::ensureTable(conn(), t);
  }
  // cards and cards_del as an old version made them: the columns up to PersonID.
  void makeOldCards(int columns) {
    const auto cols = cardColumns();
    for (const char* name : {"cards", "cards_del"}) {
      db::TableDecl t{name, {cols.begin(), cols.begin() + columns}, {"fID"}, {}};
      db::ensureTable(conn(), t);
    }
  }
  int rows(const QString& sql) { return db::getSqlValue(conn(), sql).toInt(); }
  QStringList columns(const QString& table) {
    db::Recordset rs = conn().open("SELECT * FROM " + table + " WHERE 1 = 0");
    QStringList n;
    for (int i = 0; i < rs.fieldCount(); ++i) n << rs.field(i).name.toLower();
    return n;
  }
};

TEST_P(KhUpgrade, OlderSetIsUpgradedOnceAndKeepsItsCards) {
  makeOldCards(34);
  conn().execute("INSERT INTO cards (fID, BoxID, name, PersonID) VALUES (1, 1, '张三', 'X1')");
  EXPECT_TRUE(checkCardsTable(conn()));
  EXPECT_EQ(columns("cards"), columns("cards_del"));
  EXPECT_TRUE(columns("cards").contains("fkhother1"));
  EXPECT_TRUE(conn().dialect().tableExists(conn(), "cards_Photo"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM RptListDetail WHERE fTable = 'cards'"), 12);
  EXPECT_EQ(rows("SELECT FieldDataType FROM RptListDetail WHERE FieldName = 'fMoneyA'"), 2);
  EXPECT_EQ(rows("SELECT FieldDataType FROM RptListDetail WHERE FieldName = 'fBank'"), 1);
  EXPECT_EQ(rows("SELECT SerialNo FROM tSysFunc WHERE model_name = 'mnuCardDoc'"), 41);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Brief WHERE BriefType = '1007'"), 1);
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT PersonID FROM cards WHERE fID = 1"), "X1");

  // A second opening changes nothing and adds no row.
  EXPECT_FALSE(checkCardsTable(conn()));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM RptListDetail"), 12);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tSysFunc"), 1);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Brief"), 1);
}

TEST_P(KhUpgrade, OnlyTheMissingStepRuns) {
  makeOldCards(44);  // up to fType0: only the salesperson step is missing
  db::ensureTable(conn(), db::TableDecl{"cards_Photo", {db::decl::number("fKhID")}, {}, {}});
  EXPECT_TRUE(checkCardsTable(conn()));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM RptListDetail"), 2);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM tSysFunc"), 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Brief WHERE BriefType = '1007'"), 1);
  EXPECT_TRUE(columns("cards_photo").contains("fselected"));
}

TEST_P(KhUpgrade, PhotoColumnAloneDoesNotCount) {
  makeOldCards(46);
  db::ensureTable(conn(), db::TableDecl{"cards_Photo", {db::decl::number("fKhID")}, {}, {}});
  EXPECT_FALSE(checkCardsTable(conn()));
  EXPECT_TRUE(columns("cards_photo").contains("fselected"));
}

// Cards move to the bin and back with every column, in one transaction.
TEST_P(KhUpgrade, RecycleMovesEveryColumnOrNothing) {
  for (const auto& t : tables()) db::ensureTable(conn(), t);
  conn().execute("INSERT INTO cards (fID, BoxID, name, toprint, fMoneyA, fKhJbr, DocFile2) VALUES "
                 "(1, 3, 'a', 1, 12.5, '李四', 'cv.doc'), (2, 3, 'b', 0, 0, '', ''), (3, 4, 'c', 1, 0, '', '')");
  testing::ensureApplication();
  testing::UiDriver ui;
  EXPECT_TRUE(moveToRecycle(conn(), " Where BoxID=3 And toprint=1"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards"), 2);
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT fKhJbr || DocFile2 FROM cards_del WHERE fID = 1"), "李四cv.doc");
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT fMoneyA FROM cards_del WHERE fID = 1").toDouble(), 12.5);

  // A key already in the bin: nothing moves, the bin is kept, the user is told.
  conn().execute("INSERT INTO cards (fID, BoxID, name) VALUES (1, 5, 'again')");
  ui.answer(ui::vbOK);
  EXPECT_FALSE(moveToRecycle(conn(), ""));
  EXPECT_EQ(ui.shownTexts(), QStringList{"删除操作取消！"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards"), 3);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards_del"), 1);
  EXPECT_EQ(conn().transactionLevel(), 0);

  conn().execute("DELETE FROM cards WHERE fID = 1");
  EXPECT_TRUE(moveToRecycle(conn(), ""));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards"), 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards_del"), 3);
}

TEST_P(KhUpgrade, PhotosOfNoCardAreCleanedAway) {
  for (const auto& t : tables()) db::ensureTable(conn(), t);
  conn().execute("INSERT INTO cards (fID) VALUES (1)");
  conn().execute("INSERT INTO cards_del (fID) VALUES (2)");
  conn().execute("INSERT INTO cards_Photo (fKhID, fSelected) VALUES (1, 0), (2, 0), (3, 1)");
  cleanCardPhotos(conn());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards_Photo"), 2);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards_Photo WHERE fSelected = 1"), 2);
}

TEST_P(KhUpgrade, RenumberedBoxTakesItsCardsAndBinAlong) {
  for (const auto& t : tables()) db::ensureTable(conn(), t);
  conn().execute("INSERT INTO cardBox (BoxID, CardName) VALUES (3, 'three'), (4, 'four')");
  conn().execute("INSERT INTO cards (fID, BoxID) VALUES (1, 3), (2, 4)");
  conn().execute("INSERT INTO cards_del (fID, BoxID) VALUES (3, 3)");
  renumberBox(conn(), 3, 7);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards WHERE BoxID = 7"), 1);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards_del WHERE BoxID = 7"), 1);
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT CardName FROM cardBox WHERE BoxID = 7"), "three");
  // A number in use: refused whole, nothing moved.
  EXPECT_THROW(renumberBox(conn(), 7, 4), db::Error);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM cards WHERE BoxID = 7"), 1);
  EXPECT_EQ(conn().transactionLevel(), 0);
}

ZK_ON_BOTH_ENGINES(KhUpgrade);

// ---- pinyin ---------------------------------------------------------------------------------

class KhPinyin : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const auto& t : tables())
      if (t.name == "hzPy") db::ensureTable(conn(), t);
  }
  void reading(const QString& hz, const QString& py) {
    conn().execute("INSERT INTO hzPy (hz, py1) VALUES (?, ?)", {hz, py});
  }
};

TEST_P(KhPinyin, CodesCombineEveryReading) {
  reading("银", "yin");
  reading("行", "xing");
  reading("行", "hang");
  reading("号", "1hao");  // a reading that starts with no letter counts for nothing
  EXPECT_EQ(getPyCodes(conn(), "a银行"), (QStringList{"AYX", "AYH"}));
  EXPECT_EQ(getPyCodes(conn(), "ibm"), QStringList{"IBM"});
  EXPECT_EQ(getPyCodes(conn(), "银?行"), (QStringList{"YX", "YH"}));
  EXPECT_EQ(getPyCodes(conn(), "号 '"), QStringList{});
  EXPECT_EQ(getPyCodes(conn(), "abcdefghij"), QStringList{"ABCDEFGH"});
}

TEST_P(KhPinyin, MoreThan256CodesGiveNone) {
  for (const char* py : {"a", "b"}) reading("甲", py);
  EXPECT_EQ(getPyCodes(conn(), "甲甲甲甲甲甲甲甲甲").size(), 256);
  reading("乙", "a");
  reading("乙", "b");
  reading("乙", "c");
  EXPECT_TRUE(getPyCodes(conn(), "乙乙乙乙乙乙").isEmpty());  // 729
  EXPECT_EQ(getPyCodes(conn(), "乙乙乙乙乙").size(), 243);
}

ZK_ON_BOTH_ENGINES(KhPinyin);

class KhPinyinTemplate : public KhTest {};

TEST_F(KhPinyinTemplate, ShippedReadingsGiveTheCompanyInitials) {
  QComboBox combo;
  EXPECT_EQ(getPyCode(combo, "北京电脑"), "BJDN");
  EXPECT_EQ(combo.itemText(0), "BJDN");
}

// ---- helpers ----------------------------------------------------------------------------------

TEST(KhHelpers, PathsBytesAndLines) {
  EXPECT_EQ(getPathDir("C:\\data\\cards.mdb"), "C:\\data");
  EXPECT_EQ(getPathDir("cards.mdb"), "cards.mdb");
  EXPECT_EQ(getPathDir("C:\\"), "C:");
  EXPECT_EQ(getPathFile("C:\\data\\"), "");
  EXPECT_EQ(getPathFile("C:\\data\\a.doc"), "a.doc");
  EXPECT_EQ(getLeftByte(QString(10, QChar(0x5B57)), 5), QString(2, QChar(0x5B57)));
  EXPECT_EQ(getLeftByte("ab字", 3), "ab");
  EXPECT_EQ(getTextCrLf("abc"), "abc");
  EXPECT_EQ(getTextCrLf("a\rb\r"), "a\r\nb\r\n");
  EXPECT_EQ(getTextCrLf("a\rb"), "a\r\nb");
  EXPECT_EQ(getOrderBy(0), "name,compname");
  EXPECT_EQ(getOrderBy(6), "CompDate");
  EXPECT_EQ(getOrderBy(7), "");
  EXPECT_EQ(getOrderBy(-1), "");
  EXPECT_TRUE(getDefaultBoxSql().endsWith("(BoxID,CardName,CardSet,CardCode,CardSelected)Values (1,'CardBox No.1',0,'',0)"));
}

class KhKeys : public KhTest {};

TEST_F(KhKeys, KeyFilterCountsBytesAndNumbers) {
  QLineEdit box;
  struct Row { QString text; int key; int limit; bool numeric; bool passes; };
  const Row rows[] = {
      {"123456789", 0x5B57, 10, false, false},  // a double-byte character needs two bytes
      {"123456789", 'a', 10, false, true},
      {"1234567890", 'a', 10, false, false},
      {"anything", 'x', 0, true, true},          // no limit: everything passes
      {"", '-', 10, true, false},                // a lone minus sign is no number
      {"12", 8, 2, true, true},                  // backspace always passes
      {"1", '.', 10, true, true},
      {"1", 'x', 10, true, false},
  };
  for (const Row& r : rows) {
    box.setText(r.text);
    box.setCursorPosition(int(r.text.size()));
    int key = r.key;
    checkKeyLen(box, key, r.limit, r.numeric);
    EXPECT_EQ(key != 0, r.passes) << r.text.toStdString() << " " << r.key;
  }
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(KhKeys, PasteMustFitAndStayANumber) {
  QLineEdit box;
  box.setText("12");
  box.setCursorPosition(2);
  ui::setClipboardText("345");
  int key = kKeyPaste;
  checkKeyLen(box, key, 10, true);
  EXPECT_EQ(key, kKeyPaste);
  ui::setClipboardText("3x");
  checkKeyLen(box, key, 10, true);
  EXPECT_EQ(key, 0);
  ui::setClipboardText("字字字字字");
  key = kKeyPaste;
  ui_.answer(ui::vbOK);
  checkKeyLen(box, key, 10, false);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"文本太小,无法容纳剪贴板数据."});
}

TEST_F(KhKeys, ForcedFontSkipsLinesImagesMenusAndHostedControls) {
  QWidget form;
  auto* txt = new QLineEdit(&form);
  auto* img = new QLineEdit(&form);
  img->setObjectName("imgPhoto");
  auto* zk = new QLineEdit(&form);
  zk->setObjectName("zkPrint1");
  const QString before = img->font().family();
  setFormFont(form, 0);
  EXPECT_NE(txt->font().family(), "宋体");
  setFormFont(form, 1);
  EXPECT_EQ(txt->font().family(), "宋体");
  EXPECT_EQ(img->font().family(), before);
  EXPECT_EQ(zk->font().family(), before);
}

TEST_F(KhKeys, QuotesAndShellTargets) {
  EXPECT_TRUE(checkNoQuote(""));
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(checkNoQuote("O'Brien"));
  EXPECT_EQ(ui_.shownTexts(), QStringList{"文本错误: 文本中不可含有<引号>或<单引号> !"});

  EXPECT_TRUE(openFileByShell("http://example.com"));
  EXPECT_TRUE(openFileByShell("mailTo:a@b.cn"));
  EXPECT_TRUE(openFileByShell(accountSet_.path()));
  EXPECT_TRUE(openFileByShell(accountSet_.dir()));
  EXPECT_FALSE(openFileByShell("javascript:alert(1)"));
  EXPECT_FALSE(openFileByShell("ftp://example.com/x"));
  EXPECT_FALSE(openFileByShell(accountSet_.dir() + "/missing.doc"));
  EXPECT_FALSE(openFileByShell(""));
  EXPECT_EQ(opened_.size(), 4);
}

TEST_F(KhKeys, DocumentFolderFollowsTheSettingOrTheAccountSet) {
  kh().UserPath = "D:\\acc\\data.mdb";
  EXPECT_EQ(getDocPath(), "D:\\acc\\doc\\");
  kh().SQLData = 1;
  kh().PowerPath = "C:\\suite\\app";
  EXPECT_EQ(getDocPath(), "C:\\suite\\doc\\");
  settings::SaveSetting("Belmoth", "zkFileServer", "Path", "E:\\docs");
  EXPECT_EQ(getDocPath(), "E:\\docs\\");
}

// ---- the control --------------------------------------------------------------------------------

class KhControl : public KhTest {};

TEST_F(KhControl, HostCreatesItByIdentifierAndItKeepsTheContext) {
  registerControls();
  std::unique_ptr<com::Control> c = com::registry().create("zkKh_Ocx.zkkh");
  ASSERT_TRUE(c);
  EXPECT_EQ(kh().myPower, QString(350, u'0'));  // a new instance
  EXPECT_TRUE(c->setProp("UserName", "王五"));
  EXPECT_TRUE(c->setProp("PowerPath", "C:\\zk\\"));
  EXPECT_TRUE(c->setProp("SQLData", 1));
  EXPECT_EQ(kh().UserName, "王五");
  EXPECT_EQ(c->getProp("UserID"), vb::Variant(QString()));
  for (int index : {2, -1, 5}) c->call("Refresh", {index, 0});
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(kh().helpFile, "C:\\zk\\zkoffice.chm");
  EXPECT_EQ(kh().appTitle, "Zorvik客户管理系统");
}

TEST(KhDesign, OwnerDesignsInModeThree) {
  struct Row { int state; QString user; int mode; QString type; };
  const Row rows[] = {{1, "a", 3, "cardfiler"}, {2, "b", 2, "cardlabel"}, {3, "a", 3, "cardenvelop"}, {4, "b", 2, ""}};
  for (const Row& r : rows) {
    const DesignRequest d = designRequest(r.state, r.user, "a");
    EXPECT_EQ(d.printMode, r.mode);
    EXPECT_EQ(d.tableType, r.type);
  }
}

TEST_F(KhControl, RefreshZeroShowsTheCardBoxManager) {
  registerControls();
  auto c = com::registry().create("zkKh_Ocx.zkkh");
  c->setProp("UserName", kOwner);
  c->setProp("ZgName", kOwner);
  c->setProp("myPower", QString(350, u'1'));
  c->setProp("UserPath", accountSet_.path());
  c->setProp("Password", db::accountSetPassword());
  c->call("Refresh", {0, 1});
  frmCardBox* f = ui_.modeless<frmCardBox>();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->List1->count(), 1);
  f->unload();
}

// The host's card menus reach the control by its identifier and hand it the login.
TEST_F(KhControl, HostCardMenusDriveTheControl) {
  registerControls();
  zkKh::HostContext& h = zkKh::host();
  h.UserName = kOwner;
  h.ZgName = kOwner;
  h.UserPath = accountSet_.path();
  h.Password = db::accountSetPassword();
  h.myPower = QString(350, u'1');
  zkKh::openModel("mnuCardBox");
  frmCardBox* f = ui_.modeless<frmCardBox>();
  ASSERT_TRUE(f);
  EXPECT_EQ(kh().UserPath, accountSet_.path());
  EXPECT_EQ(kh().ShowMode, 1);
  f->unload();
  ui_.answer(ui::vbOK);
  // Label design runs through the print control with the marked cards: none here.
  zkKh::openModel("mnuDesLabel");
  EXPECT_EQ(ui_.shownTexts(), QStringList{"未有可供打印的数据记录！"});
  zkKh::unloadEmptyForm();
  zkKh::resetHost();
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
