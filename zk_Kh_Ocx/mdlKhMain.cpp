#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/frmKh.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/mdlKhBin.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <algorithm>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

QStringList columnsOf(db::Connection& conn, const QString& table) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(db::checkName(table)));
  QStringList names;
  for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name;
  return names;
}

// Every column of cards that cards_del has too: the base columns and whatever newer
// ones both tables carry, so nothing of a card is lost in the bin.
QString sharedCardColumns(db::Connection& conn) {
  QSet<QString> del;
  for (const QString& c : columnsOf(conn, QStringLiteral("cards_del"))) del.insert(c.toLower());
  QStringList both;
  for (const QString& c : columnsOf(conn, QStringLiteral("cards")))
    if (del.contains(c.toLower())) both << c;
  return both.join(u',');
}

void fillCombo(QComboBox& combo, db::Recordset rs, bool keepEmptyText, bool pinyinOrder = false) {
  const QString text = combo.currentText();
  combo.clear();
  QStringList items;
  for (; !rs.EOF_(); rs.MoveNext()) items << rs[0].toString();
  if (pinyinOrder) {
    // Chinese names in pinyin order, whichever engine holds them.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    std::stable_sort(items.begin(), items.end(), collator);
  }
  combo.addItems(items);
  if (keepEmptyText || !text.isEmpty()) combo.setEditText(text);
}

bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

bool moveToRecycle(const QString& condition) { return moveToRecycle(khConn(), condition); }

bool moveToRecycle(db::Connection& conn, const QString& condition) {
  try {
    db::Transaction tx = conn.begin();
    alignBinColumns(conn);  // columns only cards had come along too
    const QString columns = sharedCardColumns(conn);
    conn.execute(QStringLiteral("INSERT INTO cards_del (%1) SELECT %1 FROM cards %2").arg(columns, condition));
    conn.execute(QStringLiteral("DELETE FROM cards ") + condition);
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    // The bin keeps what it holds: a card whose key is in the bin already stays where it was.
    std::fprintf(stderr, "zk_Kh_Ocx: moveToRecycle: %s\n", e.what());
    ui::MsgBox(QStringLiteral("删除操作取消！"), ui::vbExclamation, kh().appTitle);
    return false;
  }
}

QString getCardFields() {
  return QStringLiteral("fID,BoxID,CompCode,CompDate,name,compname,") +
         QStringLiteral("province,cityname,compadd,comptype,position,") +
         QStringLiteral("telphone,homephone,handphone,fax,postcode,") +
         QStringLiteral("others,detail,E_mail,http,toprint,Calling,type") +
         QStringLiteral(",Department,HomeProv,HomeCity,HomeAdd,HomeTel,HomeFax,HomePost,HomeEmail,HomeHttp,Birthday");
}

QString getDefaultBoxSql() {
  return QStringLiteral("Insert Into cardBox (BoxID,CardName,CardSet,CardCode,CardSelected)"
                        "Values (1,'CardBox No.1',0,'',0)");
}

void cleanCardPhotos() { cleanCardPhotos(khConn()); }

void cleanCardPhotos(db::Connection& conn) {
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("Update Cards_Photo Set fSelected=0"));
  conn.execute(QStringLiteral("Update Cards_Photo Set fSelected=1 Where fKhID in (Select fID From Cards)"));
  conn.execute(QStringLiteral("Update Cards_Photo Set fSelected=1 Where fKhID in (Select fID From Cards_del)"));
  conn.execute(QStringLiteral("DELETE FROM Cards_Photo Where fSelected=0"));
  tx.commit();
}

QString getOrderBy(int16_t index) {
  static const char* const orders[] = {"name,compname", "CompCode",   "compname", "province,cityname",
                                       "comptype,compname", "postcode", "CompDate"};
  if (index < 0 || index > 6) return {};
  return QString::fromLatin1(orders[index]);
}

bool checkNoQuote(const QString& text) {
  if (!text.contains(u'\'')) return true;
  ui::MsgBox(getResText(183), ui::vbExclamation, kh().appTitle);
  return false;
}

bool openFileByShell(const QString& text) {
  const QString t = text.trimmed();
  const QUrl url(t);
  const QString scheme = url.scheme().toLower();
  if (t.size() > 2 && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                       scheme == QLatin1String("mailto")))
    return url.isValid() && shell::openDocument(t);
  QString path = t;
  if (scheme == QLatin1String("file")) path = url.toLocalFile();
  path = shell::localPath(path);
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  return shell::openDocument(path);
}

void dialPhone(const QString& number) {
  com::Control* user = khControl(QStringLiteral("zkUser1"));
  if (!user) return;
  user->setProp(QStringLiteral("myPower"), number);
  user->setProp(QStringLiteral("myType"), 22);
  try {
    user->call(QStringLiteral("Refresh"), {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: dialPhone: %s\n", e.what());
  }
}

void getBriefList(QComboBox& combo, const QString& briefType) {
  fillCombo(combo,
            khConn().open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY BriefCode"),
                          {briefType}),
            false);
}

void getProvinceList(QComboBox& combo, const QString& country) {
  fillCombo(combo,
            khConn().open(QStringLiteral("SELECT DISTINCT province FROM city WHERE ") +
                              khConn().dialect().equalsNoCase(QStringLiteral("country")),
                          {country}),
            true, true);
}

void getCityList(QComboBox& combo, const QString& province) {
  fillCombo(combo,
            khConn().open(QStringLiteral("SELECT cityName FROM city WHERE ") +
                              khConn().dialect().equalsNoCase(QStringLiteral("province")),
                          {province}),
            true, true);
}

QString getCityCode(const QString& cityName, QString& postcode) {
  // City keys compare without regard to letter case, the same on both engines.
  db::Recordset rs = khConn().open(
      QStringLiteral("SELECT telecode, postcode FROM city WHERE ") + khConn().dialect().equalsNoCase(QStringLiteral("cityName")),
      {cityName});
  if (rs.EOF_()) {
    postcode.clear();
    return {};
  }
  postcode = rs[QStringLiteral("postcode")].toString();
  return rs[QStringLiteral("telecode")].toString();
}

QString nextBriefCode(db::Connection& conn, const QString& briefType) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT BriefCode FROM BriefDetail WHERE BriefType = ?"), {briefType});
  QSet<QString> used;
  QString greatest;       // its text, the width the new code keeps
  qulonglong top = 0;     // its value
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString code = rs[0].toString();
    used.insert(code);
    if (!allDigits(code)) continue;
    const qulonglong v = code.toULongLong();
    if (greatest.isEmpty() || v > top || (v == top && code.size() > greatest.size())) {
      greatest = code;
      top = v;
    }
  }
  const int width = greatest.isEmpty() ? 3 : int(greatest.size());
  for (qulonglong n = greatest.isEmpty() ? 1 : top + 1;; ++n) {
    const QString code = QString::number(n).rightJustified(width, u'0');
    if (code.size() > 8) return {};
    if (!used.contains(code)) return code;
  }
}

void addBriefItem(QComboBox& combo, const QString& briefType) {
  const QString text = combo.currentText();
  if (text.isEmpty() || combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
  if (showMsgBox(QStringLiteral("[") + text + QStringLiteral("]: ") + getResText(151), ui::vbYesNo + ui::vbQuestion) !=
      ui::vbYes)
    return;
  db::Connection& conn = khConn();
  // The read and the insert in one transaction; the key refuses a code taken meanwhile.
  for (int attempt = 0;; ++attempt) {
    try {
      db::Transaction tx = conn.begin();
      const QString code = nextBriefCode(conn, briefType);
      if (code.isEmpty()) throw db::Error(QStringLiteral("no free code left in brief type ") + briefType);
      conn.execute(QStringLiteral("INSERT INTO BriefDetail (BriefType,BriefCode,BriefName,BriefTag) VALUES (?,?,?,0)"),
                   {briefType, code, text});
      tx.commit();
      break;
    } catch (const db::Error&) {
      if (attempt == 2) throw;
    }
  }
  combo.addItem(text);
  combo.setEditText(text);
}

void addCityItem(QComboBox& combo, const QString& province) {
  const QString text = combo.currentText();
  if (province.isEmpty() || text.isEmpty() || combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
    return;
  const db::Dialect& d = khConn().dialect();
  if (db::getTableCount(khConn(), QStringLiteral("city"),
                        d.equalsNoCase(QStringLiteral("province")) + QStringLiteral(" AND ") +
                            d.equalsNoCase(QStringLiteral("cityname")),
                        {province, text}) != 0)
    return;
  if (showMsgBox(QStringLiteral("[") + province + QStringLiteral("] - [") + text + QStringLiteral("]: ") +
                     getResText(152),
                 ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
    return;
  khConn().execute(
      QStringLiteral("INSERT INTO city (Country,province,cityname,postcode,telecode) VALUES (?,?,?,'','')"),
      {kh().country, province, text});
  combo.addItem(text);
  combo.setEditText(text);
}

QString gotoBrief(const QString& text, const QString& briefType, int request) {
  if (request < 1 || request > 5) return {};
  if ((request == 1 || request == 2) && briefType.isEmpty()) return {};
  com::Control* brief = khControl(QStringLiteral("zkBrief1"));
  if (!brief) return {};
  const KhRecord& r = kh();
  brief->setProp(QStringLiteral("UserName"), r.UserName);
  brief->setProp(QStringLiteral("FullName"), r.CompName);
  brief->setProp(QStringLiteral("Language"), int(r.Language));
  brief->setProp(QStringLiteral("myDataPath"), r.UserPath);
  brief->setProp(QStringLiteral("Password"), r.Password);
  brief->setProp(QStringLiteral("SqlData"), int(r.SQLData));
  brief->setProp(QStringLiteral("UserID"), r.UserID);
  brief->setProp(QStringLiteral("Default"), r.Default);
  switch (request) {
    case 1:
    case 2:
      brief->setProp(QStringLiteral("myBriefType"), briefType);
      brief->setProp(QStringLiteral("BriefName"), QString());
      brief->setProp(QStringLiteral("Action"), request);
      return brief->getProp(request == 1 ? QStringLiteral("BriefCode") : QStringLiteral("BriefName")).toString();
    case 3:
      brief->setProp(QStringLiteral("myTable"), text);
      brief->setProp(QStringLiteral("Action"), 3);
      return brief->getProp(QStringLiteral("SqlSeekString")).toString();
    case 4:
      brief->setProp(QStringLiteral("myBriefType"), QStringLiteral("1001"));
      brief->setProp(QStringLiteral("BriefCode"), text);
      brief->setProp(QStringLiteral("Action"), 4);
      return {};
    default:
      brief->setProp(QStringLiteral("myTable"), text);
      brief->setProp(QStringLiteral("Action"), 5);
      return brief->getProp(QStringLiteral("BriefName")).toString();
  }
}

void showNotProvided() { ui::MsgBox(getResText(901) + QStringLiteral(" !"), ui::vbInformation, kh().appTitle); }

void openCardWindow(int boxID, int cardState) { frmKh::openWindow(boxID, cardState); }

}  // namespace zk_Kh_Ocx
