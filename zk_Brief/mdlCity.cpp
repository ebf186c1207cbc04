#include "zk_Brief/mdlCity.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "vb/Collate.h"
#include "zk_Brief/tables.h"

#include <QRegularExpression>
#include <algorithm>

namespace zk_Brief {

namespace {

const QString kCity = QStringLiteral("city");

db::TableDecl cityDecl() {
  for (db::TableDecl& t : cityTables())
    if (t.name == kCity) return t;
  throw db::Error(QStringLiteral("city table not declared"));
}

QString text(const db::Recordset& rs, const char* field) { return rs[QString::fromLatin1(field)].toString(); }

// Null first, then pinyin order, the same on both engines.
bool lessNullFirst(const vb::Variant& a, const vb::Variant& b) {
  if (a.isNull() != b.isNull()) return a.isNull();
  return vb::comparePinyin(a.toString(), b.toString()) < 0;
}

bool hasColumns(db::Connection& conn, const QStringList& columns) {
  return std::all_of(columns.begin(), columns.end(),
                     [&](const QString& c) { return conn.dialect().columnExists(conn, kCity, c); });
}

// The primary key becomes (province, cityName) and the row number appears. SQLite cannot
// change a key in place: the table is made anew from its declaration, keeping every
// column, value and index it had.
void addRowNumberAndKey(db::Connection& conn) {
  if (conn.engine() == db::Engine::PostgreSQL) {
    db::Recordset pk = conn.open(QStringLiteral(
        "SELECT conname FROM pg_constraint WHERE conrelid = 'city'::regclass AND contype = 'p'"));
    conn.execute(QStringLiteral("ALTER TABLE city ADD COLUMN fID SERIAL"));
    if (!pk.EOF_())
      conn.execute(QStringLiteral("ALTER TABLE city DROP CONSTRAINT \"%1\"")
                       .arg(db::checkName(pk[0].toString())));
    conn.execute(QStringLiteral("ALTER TABLE city ADD CONSTRAINT f___ID PRIMARY KEY (province, cityName)"));
    conn.execute(QStringLiteral("ALTER TABLE city ADD UNIQUE (fID)"));
    return;
  }
  db::rebuildTable(conn, cityDecl());
}

}  // namespace

void upgradeCityTable(db::Connection& conn, const QString& defaultCountry) {
  if (!conn.dialect().tableExists(conn, kCity)) {
    db::ensureTable(conn, cityDecl());
    return;
  }
  if (!hasColumns(conn, {QStringLiteral("country")})) {
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("ALTER TABLE city ADD COLUMN country VARCHAR(30)"));
    conn.execute(QStringLiteral("UPDATE city SET country = ? WHERE country IS NULL"), {defaultCountry});
    tx.commit();
  }
  if (!hasColumns(conn, {QStringLiteral("cityCode"), QStringLiteral("shortName")})) {
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("ALTER TABLE city ADD COLUMN cityName_Eng VARCHAR(50)"));
    conn.execute(QStringLiteral("ALTER TABLE city ADD COLUMN cityCode VARCHAR(6)"));
    conn.execute(QStringLiteral("ALTER TABLE city ADD COLUMN shortName VARCHAR(10)"));
    conn.execute(QStringLiteral("UPDATE city SET cityCode='---', shortName='------', cityName_Eng='----------'"));
    tx.commit();
  }
  if (!hasColumns(conn, {QStringLiteral("fID")})) {
    db::Transaction tx = conn.begin();
    addRowNumberAndKey(conn);
    tx.commit();
  }
}

void refreshCitiesFromAirline(db::Connection& conn) {
  // Names compare without regard to letter case, as city keys do everywhere.
  const QString set = QStringLiteral(
      "UPDATE city SET cityCode = b.th_sanzdm, shortName = b.th_zwcjc, cityName_Eng = b.th_ywmc "
      "FROM hb_thjc b WHERE ");
  const QString prefix = QStringLiteral("lower(substr(%1, 1, length(b.th_zwqc))) = lower(b.th_zwqc)");
  db::Transaction tx = conn.begin();
  conn.execute(set + prefix.arg(QStringLiteral("city.cityName")));
  conn.execute(set + QStringLiteral("lower(city.cityName) = lower(b.th_zwqc)"));
  conn.execute(QStringLiteral("INSERT INTO city (province, cityName, cityName_Eng, cityCode, shortName) "
                              "SELECT '---', b.th_zwqc, b.th_ywmc, b.th_sanzdm, b.th_zwcjc FROM hb_thjc b "
                              "LEFT JOIN city a ON ") +
               prefix.arg(QStringLiteral("a.cityName")) + QStringLiteral(" WHERE a.cityName IS NULL"));
  tx.commit();
}

std::vector<CityRow> loadCities(db::Connection& conn, const CityFilter& filter) {
  QString sql = QStringLiteral("select * from city");
  if (!filter.where.isEmpty()) sql += QStringLiteral(" where ") + filter.where;
  db::Recordset rs = conn.open(sql, filter.params);

  struct Keyed {
    vb::Variant country, province, city;
    CityRow row;
  };
  std::vector<Keyed> rows;
  rows.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({rs[QStringLiteral("country")], rs[QStringLiteral("province")], rs[QStringLiteral("cityName")],
                    {text(rs, "country"), text(rs, "province"), text(rs, "cityName"), text(rs, "telecode"),
                     text(rs, "postcode"), text(rs, "cityCode"), text(rs, "shortName"), text(rs, "cityName_Eng"),
                     text(rs, "fID")}});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) {
    if (lessNullFirst(a.country, b.country)) return true;
    if (lessNullFirst(b.country, a.country)) return false;
    if (lessNullFirst(a.province, b.province)) return true;
    if (lessNullFirst(b.province, a.province)) return false;
    return lessNullFirst(a.city, b.city);
  });
  std::vector<CityRow> out;
  out.reserve(rows.size());
  for (Keyed& k : rows) out.push_back(std::move(k.row));
  return out;
}

CityFilter countryFilter(const QString& country) { return {QStringLiteral("country = ?"), {country}}; }

CityFilter provinceFilter(const QString& country, const QString& province) {
  return {QStringLiteral("country = ? and province = ?"), {country, province}};
}

QStringList cityCountries(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("select distinct country from city"));
  std::vector<vb::Variant> values;
  for (; !rs.EOF_(); rs.MoveNext()) values.push_back(rs[0]);
  std::sort(values.begin(), values.end(), lessNullFirst);
  QStringList out;
  for (const vb::Variant& v : values) out << v.toString();
  return out;
}

std::vector<std::pair<QString, QString>> cityRegions(db::Connection& conn) {
  db::Recordset rs = conn.open(QStringLiteral("select distinct country, province from city"));
  std::vector<std::pair<vb::Variant, vb::Variant>> values;
  for (; !rs.EOF_(); rs.MoveNext()) values.emplace_back(rs[0], rs[1]);
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
    if (lessNullFirst(a.first, b.first)) return true;
    if (lessNullFirst(b.first, a.first)) return false;
    return lessNullFirst(a.second, b.second);
  });
  std::vector<std::pair<QString, QString>> out;
  for (const auto& [c, p] : values) out.emplace_back(c.toString(), p.toString());
  return out;
}

bool cityExists(db::Connection& conn, const QString& province, const QString& city) {
  const db::Dialect& d = conn.dialect();
  return !conn.open(QStringLiteral("select province from city where %1 and %2")
                        .arg(d.equalsNoCase(QStringLiteral("province")), d.equalsNoCase(QStringLiteral("cityName"))),
                    {province, city})
              .EOF_();
}

QString insertCity(db::Connection& conn, const CityRow& r) {
  conn.execute(QStringLiteral("insert into city (country, province, cityName, telecode, postcode, cityCode, "
                              "shortName, cityName_Eng) values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.country, r.province, r.cityName, r.telecode, r.postcode, r.cityCode, r.shortName, r.cityName_Eng});
  db::Recordset rs =
      conn.open(QStringLiteral("select fID from city where province = ? and cityName = ?"), {r.province, r.cityName});
  if (rs.EOF_()) return QStringLiteral("-1");
  return rs[0].toString();
}

int updateCity(db::Connection& conn, const QString& oldProvince, const QString& oldCity, const CityRow& r) {
  return conn.execute(QStringLiteral("update city set country = ?, province = ?, cityName = ?, telecode = ?, "
                                     "postcode = ?, cityCode = ?, shortName = ?, cityName_Eng = ? "
                                     "where province = ? and cityName = ?"),
                      {r.country, r.province, r.cityName, r.telecode, r.postcode, r.cityCode, r.shortName,
                       r.cityName_Eng, oldProvince, oldCity});
}

int deleteCity(db::Connection& conn, const QString& province, const QString& city) {
  return conn.execute(QStringLiteral("delete from city where province = ? and cityName = ?"), {province, city});
}

bool isPlaceholderProvince(const QString& province) {
  static const QRegularExpression dashes(QStringLiteral("^-{1,9}$"));
  return province.isEmpty() || dashes.match(province).hasMatch();
}

}  // namespace zk_Brief
