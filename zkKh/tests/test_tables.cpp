// The function table as the template ships it: the declaration on both engines, and
// the seed rows that the host's rights check, the rights tree and the module libraries'
// action checks rely on.
#include "zkKh/tables.h"
#include "zk_User/mdlRights.h"

#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using testing::seedFile;

std::shared_ptr<db::Connection> newSqliteSet(const QTemporaryDir& dir) {
  return db::createDatabaseFile(dir.filePath(QStringLiteral("set.db")), QStringLiteral("pw"));
}

void createAndSeed(db::Connection& conn) {
  for (const db::TableDecl& t : zkKh::tables()) db::ensureTable(conn, t);
  db::loadSeedFile(conn, QStringLiteral("tSysFunc"), seedFile(QStringLiteral("tSysFunc")));
}

// The host's lookup: a live row by its name (letter case ignored) or by its caption.
db::Recordset lookUp(db::Connection& conn, const QString& asked, int language) {
  const QString caption = QStringLiteral("model_name_%1").arg(language);
  return conn.open(QStringLiteral("SELECT SerialNo, model_name, %1 FROM tSysFunc WHERE noUse_ = 0 AND (%2 OR %1 = ?)")
                       .arg(caption, conn.dialect().equalsNoCase(QStringLiteral("model_name"))),
                   {asked, asked});
}

// ---------------------------------------------------------------- both engines

using FunctionTableOnEngine = testing::EngineTest;

TEST_P(FunctionTableOnEngine, IsCreatedSeededAndSearchedAlike) {
  createAndSeed(conn());
  for (const db::TableDecl& t : zkKh::tables()) db::ensureTable(conn(), t);  // an existing set is left alone
  EXPECT_GT(db::getTableCount(conn(), QStringLiteral("tSysFunc")), 30);

  struct Case {
    const char* asked;
    int language;
    const char* stored;
  };
  for (const Case& c : {Case{"mnuCardLoadin", 0, "mnuCardLoadIn"}, Case{"MNUCARDDOC", 0, "mnuCardDoc"},
                        Case{"卡片文档", 0, "mnuCardDoc"}, Case{"卡片文檔", 1, "mnuCardDoc"}}) {
    db::Recordset rs = lookUp(conn(), QString::fromUtf8(c.asked), c.language);
    ASSERT_EQ(rs.RecordCount(), 1) << c.asked;
    EXPECT_EQ(rs["model_name"].toString(), QString::fromUtf8(c.stored));
  }

  // The customer library's upgrade inserts the card-documents row into older sets; on a
  // set that has it already the insert must fail rather than add it twice.
  EXPECT_FALSE(conn().executeTolerant(
      QStringLiteral("INSERT INTO tSysFunc (myID, Upper_ID, Local_ID, model_name, model_name_0, noUse_, noPower_, "
                     "SerialNo, next_, addList_, SecondPass) VALUES ('0412', 4, '0412', 'mnuCardDoc', ?, 0, 0, 41, 0, "
                     "-2, 0)"),
      {QStringLiteral("卡片文档")}));
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tSysFunc"), QStringLiteral("model_name = 'mnuCardDoc'")), 1);
}

// A set made before a function had a right (the currencies, the report-format import, the
// calendar, the inventory entries) gets its row at the host's login, the same as the template ships it, once however often it
// runs; a set that has it keeps it, also under another code; the rights window offers it.
TEST_P(FunctionTableOnEngine, UpgradeAddsEachLaterFunctionOnceAsTheTemplateShipsIt) {
  createAndSeed(conn());
  db::loadSeedFile(conn(), QStringLiteral("tSysFunc"), seedFile(QStringLiteral("tSysFunc.zk_Vud_Ocx")));
  const QString row = QStringLiteral(
      "SELECT myID || '|' || Upper_ID || '|' || Local_ID || '|' || model_name_0 || '|' || model_name_1 || '|' || "
      "noUse_ || '|' || noPower_ || '|' || SerialNo || '|' || addList_ || '|' || SecondPass FROM tSysFunc "
      "WHERE model_name = ?");
  QStringList names{QStringLiteral("mnuSysMoney"), QStringLiteral("mnuAccPntLoad"), QStringLiteral("mnuToolCalendar")};
  for (db::Recordset rs = conn().open(QStringLiteral("SELECT model_name FROM tSysFunc WHERE Upper_ID = 20 "
                                                     "ORDER BY myID"));
       !rs.EOF_(); rs.MoveNext())
    names << rs[0].toString();
  ASSERT_EQ(names.size(), 20);
  std::map<QString, QString> shipped;
  for (const QString& n : names) shipped[n] = db::getSqlValue(conn(), row, {n});
  EXPECT_EQ(shipped[QStringLiteral("mnuSysMoney")], QStringLiteral("0206|2|0206|货币设置|貨幣設置|0|0|301|0|0"));
  EXPECT_EQ(shipped[QStringLiteral("mnuVudDj")], QStringLiteral("2009|20|2009|单据录入|單據錄入|0|0|491|1|0"));
  EXPECT_EQ(shipped[QStringLiteral("mnuAccPntLoad")], QStringLiteral("0606|6|0606|报表格式导入|報表格式導入|0|0|306|0|0"));
  EXPECT_EQ(shipped[QStringLiteral("mnuToolCalendar")], QStringLiteral("0703|7|0703|万年通历|萬年通曆|0|0|311|0|0"));
  const int all = db::getTableCount(conn(), QStringLiteral("tSysFunc"));
  zkKh::upgradeFunctionTable(conn());
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tSysFunc")), all) << "the template has every row";

  conn().execute(QStringLiteral("DELETE FROM tSysFunc WHERE model_name IN ('mnuSysMoney', 'mnuAccPntLoad', "
                                "'mnuToolCalendar') OR Upper_ID = 20"));
  // A set whose own row of a function stands under another code keeps that row alone.
  conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, Upper_ID, Local_ID, model_name, model_name_0, "
                                "model_name_1, noUse_, noPower_, SerialNo, next_, addList_, SecondPass) VALUES "
                                "('2099', 20, '2099', 'MNUVUDJZ', '结转', '結轉', 0, 0, 481, 0, 0, 0)"));
  zkKh::upgradeFunctionTable(conn());
  zkKh::upgradeFunctionTable(conn());
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tSysFunc")), all) << "its own 结转 row stands for mnuVudJz";
  for (const QString& n : names) {
    if (n == QLatin1String("mnuVudJz")) continue;
    EXPECT_EQ(db::getSqlValue(conn(), row, {n}), shipped[n]) << qPrintable(n);
  }
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT COUNT(*) FROM tSysFunc WHERE ") +
                                        conn().dialect().equalsNoCase(QStringLiteral("model_name")),
                            {QStringLiteral("mnuVudJz")})
                .toInt(),
            1);

  // The rights window's tree: each inventory function at its position, the bill entry
  // with its four actions, so that the owner can grant them.
  std::vector<zk_User::FuncRow> rows = zk_User::readRightsRows(conn(), 0);
  QHash<QString, int> serials;
  for (const zk_User::FuncRow& r : rows)
    if (!serials.contains(r.localId)) serials.insert(r.localId, r.serialNo);
  const zk_User::RightsTree tree = zk_User::RightsTree::build(rows, QStringLiteral("套帐"),
                                                              {"新增", "修改", "删除", "审核"}, serials);
  const std::pair<const char*, int> nodes[] = {{"A2005", 471}, {"A2008", 486},   {"A2009", 491}, {"A2009-3", 494},
                                               {"A2009-4", 495}, {"A2018", 536}, {"A0206", 301},
                                               {"A0606", 306},   {"A0703", 311}};
  for (const auto& [key, position] : nodes) {
    const zk_User::RightsNode* n = tree.node(QString::fromLatin1(key));
    ASSERT_NE(n, nullptr) << key;
    EXPECT_EQ(n->position, position) << key;
  }
  EXPECT_EQ(tree.node(QStringLiteral("A2008"))->text, QStringLiteral("反结转"));
  EXPECT_EQ(tree.node(QStringLiteral("A2009-3"))->text, QStringLiteral("删除"));
}

ZK_ON_BOTH_ENGINES(FunctionTableOnEngine);

// ---------------------------------------------------------------- the seed rows

struct Function {
  QString localId, name, caption0, caption1;
  int noPower = 0, serialNo = 0, addList = 0;
};

class FunctionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = newSqliteSet(dir_);
    createAndSeed(*conn_);
    db::Recordset rs = conn_->open(QStringLiteral("SELECT * FROM tSysFunc WHERE noUse_ = 0 ORDER BY Local_ID"));
    for (; !rs.EOF_(); rs.MoveNext())
      live_.push_back({rs["Local_ID"].toString(), rs["model_name"].toString(), rs["model_name_0"].toString(),
                       rs["model_name_1"].toString(), int(rs["noPower_"].toLong()), int(rs["SerialNo"].toLong()),
                       int(rs["addList_"].toLong())});
  }

  const Function* find(const QString& name) const {
    for (const Function& f : live_)
      if (f.name == name) return &f;
    return nullptr;
  }

  QTemporaryDir dir_;
  std::shared_ptr<db::Connection> conn_;
  std::vector<Function> live_;
};

// Action nodes the rights tree shows under a function, by |addList_|.
int actionsOffered(int addList) {
  switch (std::abs(addList)) {
    case 1: return 4;
    case 2: return 3;
    case 4: return 1;
    default: return 0;
  }
}

TEST_F(FunctionTable, EveryGuardedHostMenuHasExactlyOneLiveRow) {
  // The names the host's guarded menu handlers hand to the rights check. The import
  // handler passes "mnuCardLoadin"; the dispatcher compares the stored "mnuCardLoadIn".
  const char* menus[] = {
      "mnuAccNew",     "mnuAccPack",     "mnuAccBackup", "mnuAccLoad",      "mnuSysUserSet", "mnuSysPowerSet",
      "mnuSysPwd",     "mnuSysBriefSet", "mnuSysItemSet", "mnuSetType",     "mnuSetDept",    "mnuSetPosi",
      "mnuSetCall",    "mnuDesGrid",     "mnuDesFiler",  "mnuDesLabel",     "mnuDesEnvelop", "mnuCardAdd",
      "mnuCardRecycled", "mnuCardBox",   "mnuCardPlan",  "mnuZjComp",       "mnuZjAcnt",     "mnuNetLog",
      "mnuNetCHK",     "mnuNetADD",      "mnuNetDel",    "mnuCardLoadin",   "mnuCardLoadOut", "mnuToolCity",
      "mnuToolTask",   "mnuSysMoney",    "mnuAccPntLoad", "mnuToolCalendar"};
  for (const char* menu : menus) {
    db::Recordset rs = lookUp(*conn_, QString::fromLatin1(menu), 0);
    ASSERT_EQ(rs.RecordCount(), 1) << menu;
    // 0 would be refused without a message; only -1 (no position) is below 1.
    const int serial = int(rs["SerialNo"].toLong());
    EXPECT_TRUE(serial > 0 || serial == -1) << menu;
    EXPECT_FALSE(rs["model_name_0"].toString().isEmpty()) << menu;
  }
  EXPECT_EQ(lookUp(*conn_, QStringLiteral("mnuCardLoadin"), 0)["model_name"].toString(), QStringLiteral("mnuCardLoadIn"));
}

TEST_F(FunctionTable, PositionsLeaveRoomForEveryActionWithinTheRightsString) {
  // The current-accounts window reads its print right at +5.
  const QSet<QString> printAtFive = {QStringLiteral("mnuZjComp"), QStringLiteral("mnuZjAcnt")};
  std::map<int, QString> owner;  // position -> function holding it
  for (const Function& f : live_) {
    if (f.serialNo == -1) continue;
    ASSERT_GE(f.serialNo, 2) << qPrintable(f.name) << ": position 1 is the root of the rights tree";
    const int last = f.serialNo + (printAtFive.contains(f.name) ? 5 : 4);
    EXPECT_LE(last, 600) << qPrintable(f.name);
    for (int p = f.serialNo; p <= last; ++p) {
      const auto [it, fresh] = owner.emplace(p, f.name);
      EXPECT_TRUE(fresh) << "position " << p << " of " << qPrintable(f.name) << " is taken by "
                         << qPrintable(it->second);
    }
  }
}

// The inventory functions, and the host's functions added to older sets at login, take
// positions that no function of any module's seed file holds, each with room for its four
// actions.
TEST(FunctionSeeds, InventoryPositionsCollideWithNoFunctionOfAnySeedFile) {
  QTemporaryDir dir;
  auto conn = newSqliteSet(dir);
  for (const db::TableDecl& t : zkKh::tables()) db::ensureTable(*conn, t);
  const QDir seeds = QFileInfo(seedFile(QStringLiteral("tSysFunc"))).dir();
  const QStringList files = seeds.entryList({QStringLiteral("tSysFunc*.tsv")}, QDir::Files);
  ASSERT_GE(files.size(), 5);
  for (const QString& f : files)
    db::loadSeedFile(*conn, QStringLiteral("tSysFunc"), seeds.filePath(f));
  std::vector<std::pair<QString, int>> all, inventory;
  for (db::Recordset rs = conn->open(QStringLiteral("SELECT model_name, SerialNo, Upper_ID FROM tSysFunc "
                                                    "WHERE noUse_ = 0 AND SerialNo > 0"));
       !rs.EOF_(); rs.MoveNext()) {
    all.emplace_back(rs[0].toString(), int(rs[1].toLong()));
    const QString name = rs[0].toString();
    if (rs[2].toLong() == 20 || name == "mnuSysMoney" || name == "mnuAccPntLoad" || name == "mnuToolCalendar")
      inventory.emplace_back(name, int(rs[1].toLong()));
  }
  ASSERT_EQ(inventory.size(), 20u);
  for (const auto& [name, serial] : inventory) {
    EXPECT_LE(serial + 4, 600) << qPrintable(name);
    for (const auto& [other, at] : all)
      if (other != name)
        EXPECT_GE(std::abs(at - serial), 5) << qPrintable(name) << " and " << qPrintable(other);
  }
}

TEST_F(FunctionTable, ActionNodesFollowTheAddListRule) {
  for (const Function& f : live_)
    EXPECT_TRUE(QSet<int>({0, 1, 2, 4}).contains(std::abs(f.addList))) << qPrintable(f.name);

  // Functions whose windows check add/modify/delete (and audit) must offer those rights
  // in the tree, or only the system owner could ever use them.
  const std::pair<const char*, int> needs[] = {{"mnuCardAdd", 3}, {"mnuCardBox", 3}, {"mnuCardDoc", 3},
                                               {"mnuCardPlan", 4}, {"mnuToolTask", 4}, {"mnuZjComp", 4},
                                               {"mnuZjAcnt", 4}};
  for (const auto& [name, actions] : needs) {
    const Function* f = find(QString::fromLatin1(name));
    ASSERT_NE(f, nullptr) << name;
    EXPECT_GE(actionsOffered(f->addList), actions) << name;
    EXPECT_EQ(f->noPower, 0) << name << " must be in the rights tree";
  }
}

TEST_F(FunctionTable, CardDocumentsRowIsTheOneTheUpgradeAdds) {
  db::Recordset rs = conn_->open(QStringLiteral("SELECT * FROM tSysFunc WHERE model_name = 'mnuCardDoc'"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["myID"].toString(), QStringLiteral("0412"));
  EXPECT_EQ(rs["Upper_ID"].toLong(), 4);
  EXPECT_EQ(rs["Local_ID"].toString(), QStringLiteral("0412"));
  EXPECT_EQ(rs["model_name_0"].toString(), QStringLiteral("卡片文档"));
  EXPECT_EQ(rs["model_name_1"].toString(), QStringLiteral("卡片文檔"));
  EXPECT_EQ(rs["SerialNo"].toLong(), 41);
  EXPECT_EQ(rs["addList_"].toLong(), -2);
  EXPECT_EQ(rs["noPower_"].toLong(), 0);
  EXPECT_EQ(rs["SecondPass"].toLong(), 0);
}

TEST_F(FunctionTable, TreeCodesNestUnderTheirGroups) {
  QSet<QString> codes;
  for (const Function& f : live_) {
    // Two digits a level: never a trailing "-k", which would read as an action key.
    EXPECT_TRUE(f.localId.size() % 2 == 0 && !f.localId.isEmpty() &&
                std::all_of(f.localId.begin(), f.localId.end(), [](QChar c) { return c.isDigit(); }))
        << qPrintable(f.localId);
    EXPECT_FALSE(codes.contains(f.localId)) << "repeated code " << qPrintable(f.localId);
    if (f.localId.size() > 2) {
      EXPECT_TRUE(codes.contains(f.localId.left(f.localId.size() - 2)))
          << qPrintable(f.localId) << " has no group above it";
    }
    codes.insert(f.localId);
  }
}

TEST_F(FunctionTable, NamesAndCaptionsIdentifyOneFunctionEach) {
  QSet<QString> names, captions0, captions1;
  for (const Function& f : live_) {
    // An empty caption would make an empty operation text, which logs the user out.
    EXPECT_FALSE(f.caption0.trimmed().isEmpty()) << qPrintable(f.name);
    EXPECT_FALSE(f.caption1.trimmed().isEmpty()) << qPrintable(f.name);
    EXPECT_FALSE(names.contains(f.name.toLower())) << qPrintable(f.name);
    EXPECT_FALSE(captions0.contains(f.caption0)) << qPrintable(f.caption0);
    EXPECT_FALSE(captions1.contains(f.caption1)) << qPrintable(f.caption1);
    names.insert(f.name.toLower());
    captions0.insert(f.caption0);
    captions1.insert(f.caption1);
  }
}

TEST(SeedFiles, NameOnlyDeclaredColumns) { testing::expectSeedColumnsDeclared(zkKh::tables()); }

}  // namespace
