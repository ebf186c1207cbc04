/*
 * Turns one row of myCompany into a flat list in which captions sit at even positions, each
 * followed by its value.
 */
#include "shared/CompanyFields.h"

#include "db/Connection.h"
#include "db/Recordset.h"

namespace shared {

QStringList companyPrintFields(db::Connection& conn, const std::function<QString(int)>& label, bool withCode) {
  QStringList pairs;
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM myCompany") + conn.dialect().limit(1));
  if (rs.EOF_()) return pairs;
  auto v = [&rs](const char* c) { return rs[QString::fromLatin1(c)].toString(); };
  auto add = [&](int id, const QString& value) { pairs << label(id) << value; };
  const QString full = v("FullName");
  if (withCode) add(50, v("CompCode"));
  // A FullName of blanks only counts as missing, so CompName stands in; a filled one is passed on
  // untrimmed.
  add(160, full.trimmed().isEmpty() ? v("CompName") : full);
  add(162, v("compadd"));
  add(161, v("Province") + v("cityname") + v("compadd"));
  add(163, v("Telphone"));
  add(164, v("fax"));
  add(165, v("PostCode"));
  add(167, v("http"));
  add(166, v("E_Mail"));
  add(168, v("CompTax"));
  add(169, v("CompAcnt"));
  return pairs;
}

}  // namespace shared
