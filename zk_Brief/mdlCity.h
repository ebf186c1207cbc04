#pragma once
// The city table: its rows, the lists the city window fills from it, its schema upgrade
// and the refresh from the airline city table. Province and city are bound values
// everywhere, so any character in them is matched literally.
#include "db/Param.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace zk_Brief {

// One row of city; Null columns read as "".
struct CityRow {
  QString country;
  QString province;
  QString cityName;
  QString telecode;
  QString postcode;
  QString cityCode;
  QString shortName;
  QString cityName_Eng;
  QString fID;  // "" when the database gave none
};

// Rows of a WHERE text with its bound values; an empty where lists every row.
struct CityFilter {
  QString where;
  db::Params params;
};

// All functions throw db::Error when a statement fails.

// Brings an older city table up to the current layout, one step at a time, each in its
// own transaction: the country (existing rows get defaultCountry), the codes and names
// (existing rows get dash placeholders), the row number and the key on province and city.
// A step whose columns exist is skipped; a missing table is made.
void upgradeCityTable(db::Connection& conn, const QString& defaultCountry);

// In one transaction: every city whose name begins with an airline name takes that
// airline row's code, short name and English name; then the same for exact names, which
// win; then each airline row that begins no city name comes in with the province "---".
// A failure leaves the table as it was.
void refreshCitiesFromAirline(db::Connection& conn);

// The city rows that meet the filter, ordered by country (Null first), province and city,
// in pinyin order.
std::vector<CityRow> loadCities(db::Connection& conn, const CityFilter& filter = {});
CityFilter countryFilter(const QString& country);
CityFilter provinceFilter(const QString& country, const QString& province);

// The distinct countries (Null as ""), and the distinct (country, province) pairs, in
// pinyin order with Null first; a Null country or province reads "" but sorts first.
QStringList cityCountries(db::Connection& conn);
std::vector<std::pair<QString, QString>> cityRegions(db::Connection& conn);

// Whether a row with this province and city exists; letter case is ignored.
bool cityExists(db::Connection& conn, const QString& province, const QString& city);
// Inserts the row (fID is the database's); answers the new fID: "-1" when the row cannot
// be read back, "" when it has no fID.
QString insertCity(db::Connection& conn, const CityRow& row);
// Overwrites the row keyed (oldProvince, oldCity) exactly; answers the rows changed.
int updateCity(db::Connection& conn, const QString& oldProvince, const QString& oldCity, const CityRow& row);
int deleteCity(db::Connection& conn, const QString& province, const QString& city);

// True for a province that gets no tree node: empty, or one to nine dashes.
bool isPlaceholderProvince(const QString& province);

}  // namespace zk_Brief
