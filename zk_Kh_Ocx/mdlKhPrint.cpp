#include "zk_Kh_Ocx/mdlKhPrint.h"

#include "db/Error.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QComboBox>
#include <QObject>
#include <QVariant>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

// The print control of the hidden form with the login context put in; nullptr (and the
// QObject side null) when the print library is not installed.
com::Control* printControl(QObject*& object) {
  com::Control* p = khControl(QStringLiteral("zkPrint1"));
  object = dynamic_cast<QObject*>(p);
  if (!p || !object) {
    showMsgBox(getResText(901) + QStringLiteral(" !"), ui::vbInformation);
    return nullptr;
  }
  const KhRecord& r = kh();
  p->setProp(QStringLiteral("Language"), int(r.Language));
  p->setProp(QStringLiteral("userpath"), r.UserPath);
  p->setProp(QStringLiteral("Password"), r.Password);
  p->setProp(QStringLiteral("SqlData"), int(r.SQLData));
  p->setProp(QStringLiteral("UserID"), r.UserID);
  p->setProp(QStringLiteral("Default"), r.Default);
  p->setProp(QStringLiteral("FullName"), r.CompName);
  p->setProp(QStringLiteral("AcctName"), r.AccName);
  p->setProp(QStringLiteral("UserName"), r.UserName);
  return p;
}

void refresh(com::Control& p, const char* who) {
  try {
    p.call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: %s: %s\n", who, e.what());
  }
}

}  // namespace

QStringList loadCompanyInfo(db::Connection& conn) {
  QStringList pairs;
  try {
    db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM myCompany") + conn.dialect().limit(1));
    if (rs.EOF_()) return pairs;
    auto v = [&rs](const char* c) { return rs[QString::fromLatin1(c)].toString(); };
    pairs << QStringLiteral("公司编号") << v("CompCode") << QStringLiteral("公司名称") << v("fullname")
          << QStringLiteral("地址") << v("compadd") << QStringLiteral("省市地址")
          << v("province") + v("cityname") + v("compadd") << QStringLiteral("电话") << v("telphone")
          << QStringLiteral("传真") << v("fax") << QStringLiteral("邮编") << v("postcode") << QStringLiteral("网址")
          << v("http") << QStringLiteral("电邮") << v("e_mail") << QStringLiteral("税号") << v("CompTax")
          << QStringLiteral("银行帐号") << v("CompAcnt");
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: loadCompanyInfo: %s\n", e.what());
  }
  return pairs;
}

QStringList cardPrintFields(db::Connection& conn) {
  QStringList pairs;
  const QString caption = QStringLiteral("FieldName_%1").arg(int(kh().Language));
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT * FROM RptListDetail WHERE fTable='cards' AND FieldType>-1 ORDER BY FieldID"));
  for (; !rs.EOF_(); rs.MoveNext()) pairs << rs[caption].toString() << rs[QStringLiteral("FieldName")].toString();
  pairs << getResText(161) << QStringLiteral("NewAdd");
  for (int i = 1; i <= 6; ++i) pairs << getResText(170) + QString::number(i) << QStringLiteral("Postcode%1").arg(i);
  return pairs;
}

std::shared_ptr<db::Recordset> openPrintCards(db::Connection& conn, const QString& condition, const db::Params& params,
                                              const QString& orderBy) {
  QString sql = QStringLiteral("SELECT cards.*,");
  for (int i = 1; i <= 6; ++i) sql += QStringLiteral("SUBSTR(postcode,%1,1) AS postcode%1,").arg(i);
  sql += QStringLiteral("province || cityname || compadd AS NewAdd FROM cards ");
  // The condition is the card window's own selection text; its values come as parameters.
  sql += condition.isEmpty() ? QStringLiteral("WHERE toPrint=1 ") : QStringLiteral("WHERE ") + condition + u' ';
  if (!orderBy.isEmpty()) sql += QStringLiteral("ORDER BY ") + orderBy;
  return std::make_shared<db::Recordset>(conn.open(sql, condition.isEmpty() ? db::Params{} : params));
}

void gotoPrintCards(int16_t mode, const QString& category, const QString& formatName, const QString& condition,
                    const db::Params& params, const QString& orderBy) {
  const bool wasOpen = khConnectionOpen();
  if (!wasOpen && openKhConnection() == 0) {
    ui::MsgBox(db::connectionFailedText(), ui::vbOKOnly);
    return;
  }
  struct CloseAfter {
    bool close;
    ~CloseAfter() {
      if (close) closeKhConnection();
    }
  } closeAfter{!wasOpen};
  db::Connection& conn = khConn();
  std::shared_ptr<db::Recordset> rows;
  QStringList fields;
  try {
    fields = cardPrintFields(conn);
    rows = openPrintCards(conn, condition, params, orderBy);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: gotoPrintCards: %s\n", e.what());
    showMsgBox(getResText(148), ui::vbExclamation);
    return;
  }
  if (rows->EOF_()) {
    showMsgBox(getResText(148), ui::vbExclamation);
    return;
  }
  QObject* object = nullptr;
  com::Control* p = printControl(object);
  if (!p) return;
  p->setProp(QStringLiteral("showmode"), 1);
  p->setProp(QStringLiteral("myName"), formatName);
  p->setProp(QStringLiteral("TableType"), category);
  p->setProp(QStringLiteral("myType"), 1);
  p->setProp(QStringLiteral("myPower1"), int(mode));
  object->setProperty("PFunt", loadCompanyInfo(conn));
  object->setProperty("RecSource", QVariant::fromValue(rows));
  object->setProperty("PField", fields);
  refresh(*p, "gotoPrintCards");
}

void getPntDesList(QComboBox& combo, const QString& category) {
  combo.clear();
  try {
    db::Connection& conn = khConn();
    db::Recordset rs = conn.open(QStringLiteral("SELECT fName FROM tPntDes WHERE ") +
                                     conn.dialect().equalsNoCase(QStringLiteral("fTabType")) +
                                     QStringLiteral(" ORDER BY ") + conn.dialect().pinyin(QStringLiteral("fName")),
                                 {category});
    for (; !rs.EOF_(); rs.MoveNext()) combo.addItem(rs[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: getPntDesList: %s\n", e.what());
  }
  if (combo.count() == 0) combo.addItem(category);
  combo.setCurrentIndex(0);
}

void printGrid(grid::Grid* grid, const QString& title, const QString& text1, const QString& text2,
               const QString& text3) {
  if (!grid) return;
  QObject* object = nullptr;
  com::Control* p = printControl(object);
  if (!p) return;
  p->setProp(QStringLiteral("PowerPath"), QString());
  object->setProperty("PFunt", khConnectionOpen() ? loadCompanyInfo(khConn()) : QStringList());
  object->setProperty("Pgrid", QVariant::fromValue<QObject*>(grid));
  p->setProp(QStringLiteral("myType"), 0);
  p->setProp(QStringLiteral("myName"), title);
  p->setProp(QStringLiteral("graphics"), 1);
  p->setProp(QStringLiteral("myPower1"), 1);
  p->setProp(QStringLiteral("showmode"), 1);
  p->setProp(QStringLiteral("intVar1"), 0);
  p->setProp(QStringLiteral("intVar2"), 0);
  p->setProp(QStringLiteral("cTitle"), text1);
  p->setProp(QStringLiteral("cNumber"), text2);
  p->setProp(QStringLiteral("eNumber"), text3);
  refresh(*p, "printGrid");
}

}  // namespace zk_Kh_Ocx
