// The city table: its upgrade, the refresh from the airline table, the seed rows and the
// city window.
#include "RacingDriver.h"

#include "com/Control.h"
#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "zk_Brief/frmCity.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/mdlCity.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

void ensureCityTables(db::Connection& conn) {
  for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn, t);
  conn.execute("delete from city");
  conn.execute("delete from hb_thjc");
}

// province/city: code short English, for every row.
QStringList cityCodes(db::Connection& conn) {
  db::Recordset rs = conn.open("select * from city");
  QStringList out;
  for (; !rs.EOF_(); rs.MoveNext())
    out << QString("%1/%2: %3 %4 %5")
               .arg(rs["province"].toString(), rs["cityName"].toString(), rs["cityCode"].toString(),
                    rs["shortName"].toString(), rs["cityName_Eng"].toString());
  out.sort();
  return out;
}

// ---- upgrade ----

void expectUpgradeOfOldestLayout(db::Connection& conn) {
  conn.execute("DROP TABLE IF EXISTS city");
  conn.execute("CREATE TABLE city (province VARCHAR(40) NOT NULL, cityName VARCHAR(20) NOT NULL, "
               "telecode VARCHAR(10), postcode VARCHAR(10), CONSTRAINT PrimaryKey PRIMARY KEY (province, cityName))");
  conn.execute("insert into city (province, cityName, telecode, postcode) values ('吉林', '长春', '0431', '130000')");
  conn.execute("insert into city (province, cityName, telecode) values ('广东', 'O''Hara', '020')");
  // A column and an index the declaration does not know: the upgrade keeps both.
  conn.execute("ALTER TABLE city ADD COLUMN remark VARCHAR(30) DEFAULT 'none'");
  conn.execute("update city set remark = '老客户' where cityName = '长春'");
  conn.execute("CREATE INDEX city_by_telecode ON city (telecode)");

  zk_Brief::upgradeCityTable(conn, "中国");
  const QString indexCount = conn.engine() == db::Engine::PostgreSQL
      ? "select count(*) from pg_indexes where indexname = 'city_by_telecode'"
      : "select count(*) from sqlite_master where type = 'index' and name = 'city_by_telecode'";
  EXPECT_EQ(conn.open(indexCount)[0].toLong(), 1);
  EXPECT_EQ(conn.open("select remark from city where cityName = '长春'")[0].toString(), "老客户");
  EXPECT_EQ(conn.open("select remark from city where cityName = 'O''Hara'")[0].toString(), "none");
  db::Recordset rs = conn.open("select * from city order by telecode");
  ASSERT_EQ(rs.RecordCount(), 2);
  for (const char* col : {"country", "cityCode", "shortName", "cityName_Eng", "fID"})
    EXPECT_GE(rs.fieldIndex(col), 0) << col;
  EXPECT_EQ(rs["country"].toString(), "中国");
  EXPECT_EQ(rs["cityCode"].toString(), "---");
  EXPECT_EQ(rs["shortName"].toString(), "------");
  EXPECT_EQ(rs["cityName_Eng"].toString(), "----------");
  EXPECT_EQ(rs["postcode"].toString(), "");
  rs.MoveNext();
  EXPECT_EQ(rs["cityName"].toString(), "长春");
  EXPECT_EQ(rs["postcode"].toString(), "130000");

  // The key is (province, cityName): a city name may repeat in another province only.
  EXPECT_NE(zk_Brief::insertCity(conn, {"中国", "江苏", "长春", {}, {}, {}, {}, {}, {}}), "-1");
  EXPECT_THROW(zk_Brief::insertCity(conn, {"中国", "吉林", "长春", {}, {}, {}, {}, {}, {}}), db::Error);

  // A second run finds every column and changes nothing.
  conn.execute("update city set cityCode = 'CGQ' where cityName = '长春'");
  zk_Brief::upgradeCityTable(conn, "China");
  EXPECT_EQ(cityCodes(conn), (QStringList{"吉林/长春: CGQ ------ ----------", "广东/O'Hara: --- ------ ----------",
                                          "江苏/长春: CGQ  "}));
}

TEST(CityTable, UpgradeBringsTheOldestLayoutUpToDateOnSqlite) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  expectUpgradeOfOldestLayout(set.conn());
}

TEST(CityTable, UpgradeBringsTheOldestLayoutUpToDateOnPostgres) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  expectUpgradeOfOldestLayout(pg.conn());
}

// ---- refresh from the airline table ----

void addAirline(db::Connection& conn, const QString& name, const QString& code, const QString& shortName,
                const QString& english) {
  conn.execute("insert into hb_thjc (th_zwqc, th_sanzdm, th_zwcjc, th_ywmc) values (?, ?, ?, ?)",
               {name, code, shortName, english});
}

void expectRefresh(db::Connection& conn) {
  ensureCityTables(conn);
  for (const auto& [prov, city] : {std::pair{"吉林省", "长春市"}, {"北京市", "北京市"}, {"广东省", "广州市"}})
    zk_Brief::insertCity(conn, {"中国", prov, city, {}, {}, {}, {}, {}, {}});
  addAirline(conn, "长春", "CGQ", "长春", "Changchun");
  addAirline(conn, "北京市", "BJS", "京", "Beijing City");
  addAirline(conn, "北京", "PEK", "北京", "Beijing");
  addAirline(conn, "深圳", "SZX", "深圳", "Shenzhen");

  zk_Brief::refreshCitiesFromAirline(conn);
  EXPECT_EQ(cityCodes(conn), (QStringList{"---/深圳: SZX 深圳 Shenzhen", "北京市/北京市: BJS 京 Beijing City",
                                          "吉林省/长春市: CGQ 长春 Changchun", "广东省/广州市:   "}));
  EXPECT_TRUE(conn.open("select country from city where cityName = '深圳'")[0].isNull());

  // Two airline rows of a name that no city begins with break the key: nothing stays.
  conn.execute("delete from hb_thjc");
  addAirline(conn, "长春", "XXX", "x", "x");
  addAirline(conn, "厦门", "XMN", "厦门", "Xiamen");
  addAirline(conn, "厦门", "XMN", "厦门", "Xiamen");
  const QStringList before = cityCodes(conn);
  EXPECT_THROW(zk_Brief::refreshCitiesFromAirline(conn), db::Error);
  EXPECT_EQ(cityCodes(conn), before);

  // An empty airline name begins every city name: it fills them all and never comes in.
  conn.execute("delete from hb_thjc");
  addAirline(conn, "", "ZZZ", "z", "Z");
  zk_Brief::refreshCitiesFromAirline(conn);
  EXPECT_EQ(cityCodes(conn), (QStringList{"---/深圳: ZZZ z Z", "北京市/北京市: ZZZ z Z", "吉林省/长春市: ZZZ z Z",
                                          "广东省/广州市: ZZZ z Z"}));
}

TEST(CityTable, RefreshFromAirlineOnSqlite) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  expectRefresh(set.conn());
}

TEST(CityTable, RefreshFromAirlineOnPostgres) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  expectRefresh(pg.conn());
}

// The seed's provinces as ORDER BY gives them on the engine.
QStringList provincesInSqlOrder(db::Connection& conn) {
  ensureCityTables(conn);
  const QString seed = testing::seedFile("city");
  db::loadSeedFile(conn, "city", seed);
  db::Recordset rs = conn.open("select province from city group by province order by " +
                               conn.dialect().pinyin("province"));
  QStringList out;
  for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString();
  return out;
}

TEST(CityTable, ProvincesSortInPinyinOrderOnBothEnginesAndInTheTree) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  const QStringList sqlite = provincesInSqlOrder(set.conn());
  ASSERT_GE(sqlite.size(), 3);
  EXPECT_EQ(sqlite.mid(0, 3), (QStringList{"安徽省", "澳门特别行政区", "北京市"}));
  QStringList tree;
  for (const auto& [country, province] : zk_Brief::cityRegions(set.conn())) tree << province;
  EXPECT_EQ(tree, sqlite);
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  EXPECT_EQ(provincesInSqlOrder(pg.conn()), sqlite);
}

TEST(CityTable, SeedRowsLoadWithTheirCodes) {
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  ensureCityTables(set.conn());
  const QString seed = testing::seedFile(QStringLiteral("city"));
  const int rows = db::loadSeedFile(set.conn(), "city", seed);
  EXPECT_GT(rows, 340);
  db::Recordset rs = set.conn().open("select * from city where cityName = '长春市'");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs["province"].toString(), "吉林省");
  EXPECT_EQ(rs["telecode"].toString(), "0431");
  EXPECT_EQ(rs["postcode"].toString(), "130000");
  EXPECT_EQ(rs["country"].toString(), "中国");
  // Every row fits the boxes that edit it: the city 20 bytes, the province 20 characters.
  rs = set.conn().open("select province, cityName from city");
  for (; !rs.EOF_(); rs.MoveNext()) {
    EXPECT_LE(vb::getByteLen(rs[1].toString()), 20) << rs[1].toString().toStdString();
    EXPECT_LE(rs[0].toString().size(), 20) << rs[0].toString().toStdString();
  }
  // Codes are digits only, as the window's numeric boxes take them.
  rs = set.conn().open("select telecode, postcode from city");
  for (; !rs.EOF_(); rs.MoveNext())
    for (int i = 0; i < 2; ++i)
      for (QChar c : rs[i].toString()) EXPECT_TRUE(c.isDigit()) << rs[i].toString().toStdString();
}

// ---- the window ----

class CityWindow : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    ensureCityTables(conn());
    const vb::Variant null = vb::Variant::null();
    const std::vector<db::Params> rows{
        {"中国", "广东", "广州", "020", "510000"}, {"中国", "广东", "Foshan", "0757", "528000"},
        {"中国", "吉林", "长春", "0431", "130000"}, {"日本", "东京都", "东京", null, null},
        {null, "---", "成田", null, null},
    };
    for (const db::Params& p : rows)
      conn().execute("insert into city (country, province, cityName, telecode, postcode) values (?, ?, ?, ?, ?)", p);
    zk_Brief::record() = zk_Brief::BriefRecord{};
    zk_Brief::BriefRecord& r = zk_Brief::record();
    r.myDataPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.UserName = "张三";
  }
  void TearDown() override {
    zk_Brief::record() = zk_Brief::BriefRecord{};
    zk_Brief::setGridPrinter({});
  }

  static QStringList gridCities(const zk_Brief::frmCity& f) {
    QStringList out;
    for (int r = 1; r <= f.vaSpread1->MaxRows(); ++r) out << f.vaSpread1->GetText(3, r);
    return out;
  }

  QString cityValue(const char* column, const QString& city) {
    db::Recordset rs = conn().open(QString("select %1 from city where cityName = ?").arg(column), {city});
    return rs.EOF_() ? "<none>" : rs[0].toString();
  }

  testing::UiDriver ui_;
};

TEST_F(CityWindow, OpensOnTheOwnCountryWithItsCities) {
  zk_Brief::frmCity f;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "城市信息管理");
  EXPECT_EQ(zk_Brief::record().FullName, "Zorvik软件有限公司");
  // Countries with Null first; provinces "---" get no node.
  const ui::KeyedTree& t = *f.tvwBrief;
  // In pinyin order: 日本 (ri) before 中国 (zhong), 广东 (guang) before 吉林 (ji).
  EXPECT_EQ(t.keys(), (QStringList{"B1", "B2", "C1", "B3", "C2", "C3"}));
  EXPECT_EQ(t.nodeText("B1"), "");
  EXPECT_EQ(t.nodeText("B2"), "日本");
  EXPECT_EQ(t.nodeText("B3"), "中国");
  EXPECT_EQ(t.nodeText("C2"), "广东");
  EXPECT_EQ(t.nodeText("C3"), "吉林");
  EXPECT_EQ(t.selectedKey(), "B3");
  // Han before Latin in the zh collation, as PostgreSQL's zh-x-icu has it.
  EXPECT_EQ(gridCities(f), (QStringList{"广州", "Foshan", "长春"}));
  EXPECT_TRUE(f.vaSpread1->ColHidden(9));
  EXPECT_EQ(f.vaSpread1->GetText(2, 0), "地区");
  EXPECT_EQ(f.vaSpread1->GetText(4, 0), "电话区号");
  EXPECT_EQ(f.vaSpread1->GetText(6, 0), "城市编码");
  EXPECT_EQ(f.txtCity->text(), "广州");
  EXPECT_EQ(zk_Brief::record().BriefCode, "广东");
  EXPECT_EQ(zk_Brief::record().BriefName, "广州");
  EXPECT_FALSE(f.picTitle->isVisible());
  EXPECT_EQ(f.cboCountry2->currentText(), "中国");
  EXPECT_EQ(f.Panels[1]->text(), "操作: 张三");
  EXPECT_TRUE(testing::grabPng(f, QDir::currentPath() + "/screenshots/frmCity.png"));

  // Sorting by a heading twice turns its arrow round; the table keeps its order.
  f.vaSpread1_Click(3, 0);
  EXPECT_EQ(f.vaSpread1->GetText(3, 0), "城市↓");
  f.vaSpread1_Click(3, 0);
  EXPECT_EQ(f.vaSpread1->GetText(3, 0), "城市↑");
  EXPECT_EQ(gridCities(f), (QStringList{"广州", "长春", "Foshan"}));  // the Chinese collation: Han first, 长 read zhǎng
  f.vaSpread1_Click(2, 0);
  EXPECT_EQ(f.vaSpread1->GetText(3, 0), "城市");
  EXPECT_EQ(f.vaSpread1->GetText(2, 0), "地区↑");
}

TEST_F(CityWindow, DoubleClickReturnsTheChosenCity) {
  zk_Brief::record().myBriefType = "1001";  // the card window's city button
  zk_Brief::record().BriefCode = "东京都";
  ui_.onModal<zk_Brief::frmCity>([](zk_Brief::frmCity& f) {
    EXPECT_EQ(f.tvwBrief->selectedKey(), "C1");
    EXPECT_EQ(gridCities(f), QStringList{"东京"});
    f.vaSpread1_DblClick(1, 1);
  });
  zk_Brief::showCity();
  EXPECT_EQ(zk_Brief::record().myBriefType, "日本");
  EXPECT_EQ(zk_Brief::record().BriefCode, "东京都");
  EXPECT_EQ(zk_Brief::record().BriefName, "东京");

  // After Quit the caller reads "" for province and city.
  ui_.onModal<zk_Brief::frmCity>([](zk_Brief::frmCity& f) { f.cmdQuit_Click(); });
  zk_Brief::showCity();
  EXPECT_EQ(zk_Brief::record().BriefCode, "");
  EXPECT_EQ(zk_Brief::record().BriefName, "");
}

TEST_F(CityWindow, AddRefusesAnExistingCityAndInsertsANewOne) {
  zk_Brief::record().BriefCode = "广东";
  zk_Brief::frmCity f;
  f.ensureLoaded();
  ASSERT_EQ(f.tvwBrief->selectedKey(), "C2");
  f.cmdAction_Click(1);
  EXPECT_TRUE(f.picTitle->isVisibleTo(&f));
  EXPECT_FALSE(f.cmdQuit->isEnabled());
  EXPECT_EQ(f.txtID->text(), "-1");
  EXPECT_EQ(f.txtProv->text(), "广东");  // kept for the next city
  EXPECT_TRUE(testing::grabPng(f, QDir::currentPath() + "/screenshots/frmCity_edit.png"));
  f.cmdOk_Click();                      // no city: nothing happens
  EXPECT_TRUE(ui_.shown().empty());

  f.txtCity->setText("广州");
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"城市信息已有存在!"});
  EXPECT_EQ(ui_.shown().back().title, "城市信息管理");

  f.txtCity->setText("深圳");
  f.txtCode->setText("0755");
  f.txtCityCode->setText("SZX");
  ui_.answer(ui::vbYes);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts().back(), "[广东] - [深圳]: 是否新增(&A)城市 ?");
  EXPECT_EQ(cityValue("telecode", "深圳"), "0755");
  EXPECT_EQ(cityValue("country", "深圳"), "中国");
  EXPECT_EQ(gridCities(f), (QStringList{"广州", "Foshan", "深圳"}));
  EXPECT_NE(f.vaSpread1->GetText(9, 3), "-1");
  EXPECT_EQ(f.txtCity->text(), "");
  EXPECT_EQ(f.txtID->text(), "-1");
  EXPECT_EQ(f.mode(), 1);

  // Answering No writes nothing.
  f.txtCity->setText("珠海");
  ui_.answer(ui::vbNo);
  f.cmdOk_Click();
  EXPECT_EQ(cityValue("cityName", "珠海"), "<none>");

  f.cmdCancel_Click();
  EXPECT_EQ(f.mode(), 0);
  EXPECT_FALSE(f.picTitle->isVisibleTo(&f));
}

TEST_F(CityWindow, ACityTakenByAnotherStationBeforeTheSaveGetsTheWindowsOwnMessage) {
  zk_Brief::test::RacingDriver racing;
  zk_Brief::record().BriefCode = "广东";
  zk_Brief::frmCity f;
  f.ensureLoaded();
  auto otherStation = [this](const char* city) {
    return [this, city] {
      conn().execute("insert into city (country, province, cityName) values ('中国', '广东', ?)", {QString(city)});
    };
  };
  f.cmdAction_Click(1);
  f.txtCity->setText("深圳");
  racing.meanwhile = otherStation("深圳");
  racing.answer(ui::vbYes);
  racing.answer(ui::vbOK);
  f.cmdOk_Click();
  f.cmdCancel_Click();
  f.vaSpread1->SetActiveCell(1, 2);
  f.cmdAction_Click(2);
  f.txtCity->setText("珠海");
  racing.meanwhile = otherStation("珠海");
  racing.answer(ui::vbYes);
  racing.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(racing.shownTexts(), (QStringList{"[广东] - [深圳]: 是否新增(&A)城市 ?", "城市信息已有存在!",
                                              "[广东] - [Foshan]: 是否修改(&C)城市 ?", "城市信息已有存在!"}));
  EXPECT_EQ(cityValue("cityName", "Foshan"), "Foshan");
}

TEST_F(CityWindow, ChangeAndDeleteAddressTheRowByProvinceAndCity) {
  zk_Brief::record().BriefCode = "广东";
  zk_Brief::frmCity f;
  f.ensureLoaded();
  ASSERT_EQ(gridCities(f), (QStringList{"广州", "Foshan"}));
  f.vaSpread1->SetActiveCell(1, 2);

  // Only the letter case changes: the existence check finds the row itself.
  f.cmdAction_Click(2);
  EXPECT_EQ(f.txtCity->text(), "Foshan");
  f.txtCity->setText("FOSHAN");
  ui_.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"城市信息已有存在!"});

  // A quote is an ordinary character.
  f.txtCity->setText("O'Foshan");
  f.txtPost->setText("528001");
  ui_.answer(ui::vbYes);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts().back(), "[广东] - [Foshan]: 是否修改(&C)城市 ?");
  EXPECT_EQ(cityValue("postcode", "O'Foshan"), "528001");
  EXPECT_EQ(cityValue("cityName", "Foshan"), "<none>");
  EXPECT_EQ(gridCities(f), (QStringList{"广州", "O'Foshan"}));
  EXPECT_EQ(zk_Brief::record().BriefName, "O'Foshan");
  f.cmdCancel_Click();

  f.cmdAction_Click(3);
  EXPECT_TRUE(f.txtCity->isReadOnly());
  ui_.answer(ui::vbYes);
  f.cmdOk_Click();
  EXPECT_EQ(ui_.shownTexts().back(), "[广东] - [O'Foshan]: 是否删除(&D)城市 ?");
  EXPECT_EQ(cityValue("cityName", "O'Foshan"), "<none>");
  EXPECT_EQ(gridCities(f), QStringList{"广州"});
  EXPECT_EQ(f.txtCity->text(), "广州");  // the row now active is loaded
  ui_.answer(ui::vbYes);
  f.cmdOk_Click();
  EXPECT_EQ(gridCities(f), QStringList{});
  EXPECT_EQ(f.txtID->text(), "-1");
  EXPECT_EQ(zk_Brief::record().BriefName, "");
}

TEST_F(CityWindow, OwnCountryIsStoredOnlyAfterOk) {
  zk_Brief::frmCity f;
  f.ensureLoaded();
  const int japan = f.cboCountry2->findText("日本");
  ASSERT_GE(japan, 0);
  f.cboCountry2->setCurrentIndex(japan);
  ui_.answer(ui::vbCancel);
  f.cboCountry2_Click();
  EXPECT_EQ(ui_.shownTexts().back(), "确认：您的区域（国家/地区）是 [日本] ?");
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkCity", "Country", "<missing>"), "<missing>");
  EXPECT_EQ(f.cboCountry2->currentText(), "中国");

  f.cboCountry2->setCurrentIndex(japan);
  ui_.answer(ui::vbOK);
  f.cboCountry2_Click();
  EXPECT_EQ(settings::GetSetting("Belmoth", "zkCity", "Country", "<missing>"), "日本");
  EXPECT_EQ(f.cboCountry2->currentText(), "日本");
}

TEST_F(CityWindow, SearchRefreshAndPrint) {
  zk_Brief::frmCity f;
  f.ensureLoaded();

  // The condition search with nothing ticked lists every city; Cancel leaves the grid.
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& s) { s.cmdCancel_Click(); });
  f.cmdSeek_Click();
  EXPECT_EQ(f.vaSpread1->MaxRows(), 3);
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& s) { s.cmdOk_Click(); });
  f.cmdSeek_Click();
  EXPECT_EQ(gridCities(f), (QStringList{"成田", "东京", "广州", "Foshan", "长春"}));
  EXPECT_EQ(zk_Brief::record().myTable, "city");

  // F5 while a city is being added: the refresh runs and the panel stays.
  f.cmdAction_Click(1);
  f.txtCity->setText("深圳");
  addAirline(conn(), "长春", "CGQ", "长春", "Changchun");
  ui_.answer(ui::vbCancel);
  f.Form_KeyDown(116, 0);
  EXPECT_EQ(cityValue("cityCode", "长春"), "");
  ui_.answer(ui::vbOK);
  f.Form_KeyDown(116, 0);
  EXPECT_EQ(ui_.shownTexts().back(), "是否从航班表 (hb_thjc) 刷新城市信息?");
  EXPECT_EQ(cityValue("cityCode", "长春"), "CGQ");
  EXPECT_EQ(f.mode(), 1);
  EXPECT_EQ(f.txtCity->text(), "深圳");
  f.cmdCancel_Click();

  // A failing refresh shows the engine's message and changes nothing.
  conn().execute("drop table hb_thjc");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.Form_KeyDown(116, 0);
  EXPECT_EQ(ui_.shown().back().style, ui::vbCritical);

  QStringList printed;
  zk_Brief::setGridPrinter([&](const zk_Brief::GridPrintJob& job) { printed << job.name; });
  f.cmdPrint_Click();
  EXPECT_EQ(printed, QStringList{"城市信息表"});
  f.loadCityGrid({"1=2", {}});
  f.cmdPrint_Click();   // an empty list too: the print control says there is nothing to print
  EXPECT_EQ(printed.size(), 2);
}

// Stands in for the grid print control: what it was lent and asked.
class GridPrintRecorder : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    puts << name + u'=' + value.toString();
    return true;
  }
  void Refresh() override {
    auto* g = qobject_cast<grid::Grid*>(property("Pgrid").value<QObject*>());
    rows << (g ? g->MaxRows() : -1);
  }
  static inline QStringList puts;
  static inline QList<int> rows;
};

// With no printer set, the window's print reaches the grid print control, an empty list too,
// which the control then says has nothing to print.
TEST_F(CityWindow, PrintReachesTheGridPrintControlAnEmptyListToo) {
  com::ScopedFactory print("zkPrint_ADO.zkPrint", [] { return std::make_unique<GridPrintRecorder>(); });
  zk_Brief::frmCity f;
  f.ensureLoaded();
  f.cmdPrint_Click();
  f.loadCityGrid({"1=2", {}});
  ASSERT_EQ(f.vaSpread1->MaxRows(), 0);
  f.cmdPrint_Click();
  ASSERT_EQ(GridPrintRecorder::rows.size(), 2);
  EXPECT_GT(GridPrintRecorder::rows[0], 0);
  EXPECT_EQ(GridPrintRecorder::rows[1], 0);
  for (const char* put : {"myType=0", "myName=城市信息表", "graphics=0", "showmode=1"})
    EXPECT_TRUE(GridPrintRecorder::puts.contains(QString::fromUtf8(put))) << put;
  EXPECT_TRUE(GridPrintRecorder::puts.contains("userpath=" + accountSet_.path()));
}

}  // namespace
