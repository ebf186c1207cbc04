#include "zk_Kh_Ocx/mdlKhBasic.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "settings/Settings.h"
#include "shared/AutoNo.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/tables.h"

#include <QComboBox>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

struct DictRow {
  int fieldID;
  const char* name;
  const char* caption0;
  const char* caption1;
  const char* caption2;
  int dataType, length, deci, width, hAlign;
};

// Data types as the grids read them: 1 text, 2 number with decimals, 3 whole number.
const DictRow kDictRows[] = {
    {33, "fMoneyA", "金额", "金額", "Total", 2, 10, 2, 10, 1},
    {34, "Name_E", "英文名", "英文名", "Nick Name", 1, 30, 0, 10, 0},
    {35, "Compname_E", "英文单位", "英文單位", "Compname(Eng.)", 1, 80, 0, 15, 0},
    {36, "DocFile1", "客户简历", "客戶簡歷", "Customer Report", 1, 50, 0, 10, 0},
    {37, "DocFile2", "评估报告", "評估報告", "Estimate Report", 1, 50, 0, 10, 0},
    {38, "DocFile3", "推荐报告", "推荐報告", "recommended Report", 1, 50, 0, 10, 0},
    {39, "HZPYCode", "拼音码", "拼音碼", "PinYin Code", 1, 10, 0, 10, 0},
    {40, "fBank", "开户行", "開戶行", "Bank", 1, 50, 0, 10, 0},
    {41, "fAcntID", "帐号", "帳號", "Acount No", 1, 30, 0, 10, 0},
    {42, "fType0", "客户类", "客戶類", "customer Type", 2, 6, 0, 7, 1},
    {43, "fKhJbr", "经办人", "經辦人", "Employee", 1, 20, 0, 8, 0},
    {44, "fKhOther1", "自选项", "自選項", "Other Item", 1, 20, 0, 8, 0},
};

struct Step {
  const char* probe;  // the column whose absence makes the step run
  int firstRow, lastRow;
};

const Step kSteps[] = {{"fMoneyA", 33, 33}, {"DocFile3", 34, 38}, {"HzPYCode", 39, 42}, {"fKhJbr", 43, 44}};

// Inserts a dictionary row unless the table has one for the column already.
void addDictRow(db::Connection& conn, const DictRow& r) {
  const db::Dialect& d = conn.dialect();
  const QString exists = QStringLiteral("SELECT COUNT(*) FROM RptListDetail WHERE %1 AND %2")
                             .arg(d.equalsNoCase(QStringLiteral("fTable")), d.equalsNoCase(QStringLiteral("FieldName")));
  if (db::getSqlValue(conn, exists, {QStringLiteral("cards"), QString::fromLatin1(r.name)}).toInt() > 0) return;
  conn.execute(QStringLiteral("INSERT INTO RptListDetail (fTable,OrderID,FieldID,FieldName,FieldName_0,FieldName_1,"
                              "FieldName_2,FieldType,FieldSelected,FieldBriefType,FieldSeek,FieldDataType,"
                              "FieldDataLength,FieldDataDeci,FieldGridWidth,FieldHAlign,FieldFormula) "
                              "VALUES ('cards',?,?,?,?,?,?,0,0,'',0,?,?,?,?,?,'')"),
               {r.fieldID, r.fieldID, QString::fromLatin1(r.name), QString::fromUtf8(r.caption0),
                QString::fromUtf8(r.caption1), QString::fromUtf8(r.caption2), r.dataType, r.length, r.deci, r.width,
                r.hAlign});
}

void addCardDocFunction(db::Connection& conn) {
  if (db::getSqlValue(conn, QStringLiteral("SELECT COUNT(*) FROM tSysFunc WHERE myID = '0412' OR ") +
                                conn.dialect().equalsNoCase(QStringLiteral("model_name")),
                      {QStringLiteral("mnuCardDoc")})
          .toInt() > 0)
    return;
  conn.execute(QStringLiteral("INSERT INTO tSysFunc (myID,Upper_ID,Local_ID,model_name,model_name_0,model_name_1,"
                              "model_name_2,noUse_,noPower_,SerialNo,next_,addList_,model_memo,SecondPass,Password) "
                              "VALUES ('0412',4,'0412','mnuCardDoc',?,?,'',0,0,41,0,-2,'',0,'')"),
               {QStringLiteral("卡片文档"), QStringLiteral("卡片文檔")});
}

void addCustomItemType(db::Connection& conn) {
  if (db::getSqlValue(conn, QStringLiteral("SELECT COUNT(*) FROM Brief WHERE BriefType = '1007'")).toInt() > 0) return;
  conn.execute(QStringLiteral("INSERT INTO Brief (BriefType,BriefTypeName,BriefEnabled) VALUES ('1007',?,0)"),
               {QStringLiteral("自选项")});
}

db::TableDecl declOf(const QString& name) {
  for (db::TableDecl& t : tables())
    if (t.name == name) return t;
  return {};
}

}  // namespace

bool checkCardsTable() { return checkCardsTable(khConn()); }

bool checkCardsTable(db::Connection& conn) {
  try {
    const db::Dialect& d = conn.dialect();
    std::vector<const Step*> run;
    for (const Step& s : kSteps)
      if (!d.columnExists(conn, QStringLiteral("cards"), QString::fromLatin1(s.probe))) run.push_back(&s);
    const bool photoMissing = !d.tableExists(conn, QStringLiteral("cards_Photo"));

    // One transaction: an upgrade half done would leave cards and cards_del apart.
    db::Transaction tx = conn.begin();
    // Adds whatever the declarations have and the tables lack, to both tables alike,
    // so a card moved to the bin and back keeps every value.
    for (const char* t : {"cards", "cards_del", "cards_Photo"}) db::ensureTable(conn, declOf(QString::fromLatin1(t)));
    for (const Step* s : run) {
      for (const DictRow& r : kDictRows)
        if (r.fieldID >= s->firstRow && r.fieldID <= s->lastRow) addDictRow(conn, r);
      if (QLatin1String(s->probe) == QLatin1String("DocFile3")) addCardDocFunction(conn);
      if (QLatin1String(s->probe) == QLatin1String("fKhJbr")) addCustomItemType(conn);
    }
    tx.commit();
    return !run.empty() || photoMissing;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: checkCardsTable: %s\n", e.what());
    return false;
  }
}

int16_t getTableCount(const QString& table, const QString& condition) {
  if (!khConnectionOpen() || !db::isValidName(table)) return -1;
  const int n = db::getTableCount(khConn(), table, condition);
  return n > 32767 ? int16_t(-1) : int16_t(n);
}

QString getSqlValue(const QString& sql) {
  try {
    return db::getSqlValue(khConn(), sql);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: getSqlValue: %s\n", e.what());
    return {};
  }
}

QStringList getPyCodes(db::Connection& conn, const QString& name) {
  QStringList codes;
  const QList<uint> chars = name.toUcs4();
  int taken = 0;
  for (uint code : chars) {
    if (taken++ == 8) break;
    const char32_t c32 = char32_t(code);
    const QString ch = QString::fromUcs4(&c32, 1).toUpper();
    QStringList choices;
    const QChar c0 = ch.at(0);
    if (ch.size() == 1 && ((c0 >= u'A' && c0 <= u'Z') || (c0 >= u'0' && c0 <= u'9'))) {
      choices << ch;
    } else {
      try {
        db::Recordset rs = conn.open(QStringLiteral("SELECT py1 FROM hzPy WHERE hz = ?"), {ch});
        for (; !rs.EOF_(); rs.MoveNext()) {
          const QString first = rs[QStringLiteral("py1")].toString().left(1).toUpper();
          if (!first.isEmpty() && first.at(0) >= u'A' && first.at(0) <= u'Z') choices << first;
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "zk_Kh_Ocx: getPyCode: %s\n", e.what());
        return {};
      }
    }
    if (choices.isEmpty()) continue;
    const qsizetype n = codes.isEmpty() ? 1 : codes.size();
    if (n * choices.size() > 256) return {};
    QStringList next;
    next.reserve(n * choices.size());
    for (qsizetype j = 0; j < n; ++j) {
      const QString p = codes.isEmpty() ? QString() : codes.at(j);
      for (const QString& choice : choices) next << p + choice;
    }
    codes = next;
  }
  return codes;
}

QString getPyCode(QComboBox& combo, const QString& name) {
  combo.clear();
  const QStringList codes = getPyCodes(khConn(), name);
  combo.addItems(codes);
  return codes.isEmpty() ? QString() : codes.first();
}

QString getDocPath() {
  const KhRecord& r = kh();
  const QString base = r.SQLData != 0 ? r.PowerPath : r.UserPath;
  const QString def = getPathDir(base) + QStringLiteral("\\doc\\");
  QString path = settings::GetSetting(QStringLiteral("Belmoth"), QStringLiteral("zkFileServer"), QStringLiteral("Path"), def);
  if (!path.endsWith(u'\\')) path += u'\\';
  return path;
}

QString getInvSet(int16_t setNo) {
  try {
    return shared::getInvSet(khConn(), setNo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: getInvSet: %s\n", e.what());
    return {};
  }
}

QString getAutoNo(const QDate& date, const QString& pattern, int16_t setNo) {
  return shared::getAutoNo(khConn(), date, pattern, setNo);
}

}  // namespace zk_Kh_Ocx
