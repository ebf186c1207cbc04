/*
 * Adds, changes, removes and searches products, with values bound by position to one shared column
 * list. Adding picks a key and inserts in one transaction, starting afresh when the insert fails.
 * Removal is split: getCpUse() finds what still holds the product, cpUseMessage() words the
 * refusal, and deleteProduct() deletes without asking either, so the caller must check first.
 */
#include "zk_Vud_Ocx/mdlVudCp.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "shared/Helpers.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

namespace zk_Vud_Ocx {

namespace {

db::Params values(const CpRow& r) {
  return {r.code,     r.name,     r.gg,      r.unit,   r.barCode, r.price[0], r.price[1], r.price[2],
          r.price[3], r.slMin,    r.slMax,   r.ckName, r.cw,      r.zy,       r.cd,       r.khName,
          r.khId,     r.picture,  r.flag};
}

// The 19 names stand in the order of values(). A new column must be added at the same place in
// both, with one more placeholder in the INSERT.
const QString kColumns = QStringLiteral(
    "fCpCode, fCpName, fCpGG, fCpUnit, fCpBarCode, fCpPrice0, fCpPrice1, fCpPrice2, fCpPrice3, fCpSlMin, fCpSlMax, "
    "fCkName, fCpCw, fCpZy, fCpCd, fKhName, fKhID, fCpPicture, fCpFlag");

}  // namespace

int32_t addProduct(const CpRow& row) {
  db::Connection& c = vudConn();
  // At most three passes, attempts 0 to 2. Each begins its own transaction and repeats the code
  // check, so a code taken in the meantime ends with 0.
  for (int attempt = 0;; ++attempt) {
    db::Transaction t = c.begin();
    const int dup = db::getTableCount(c, QStringLiteral("tVUD_Cp"), QStringLiteral("fCpCode=?"), {row.code});
    if (dup < 0) throw db::Error(QStringLiteral("tVUD_Cp: the code count failed"));
    if (dup > 0) return 0;
    int32_t k = int32_t(db::getMaxID(c, QStringLiteral("tVUD_Cp"), QStringLiteral("fCpID")) + 1);
    // With a highest key of 41, k is 42, or 43 if 42 is already there; only one step is tried
    // before the insert.
    if (db::getTableCount(c, QStringLiteral("tVUD_Cp"), QStringLiteral("fCpID=?"), {k}) > 0) ++k;
    db::Params p{k};
    const db::Params v = values(row);
    p.insert(p.end(), v.begin(), v.end());
    try {
      c.execute(QStringLiteral("INSERT INTO tVUD_Cp (fCpID, %1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                    .arg(kColumns),
                p);
      t.commit();
      return k;
    } catch (const db::Error&) {
      // Another workstation took the key between the read and the write: read again.
      if (attempt >= 2) throw;
    }
  }
}

bool changeProduct(int32_t id, const CpRow& row) {
  QString set = kColumns;
  // Turns "fCpCode, fCpName" into "fCpCode=?, fCpName". The last column has no comma after it and
  // gets its "=?" from the statement text below.
  set.replace(QStringLiteral(","), QStringLiteral("=?,"));
  db::Params p = values(row);
  p.push_back(id);
  return vudConn().execute(QStringLiteral("UPDATE tVUD_Cp SET %1=? WHERE fCpID=?").arg(set), p) > 0;
}

int getCpUse(int32_t id) {
  struct Use {
    const char* table;
    const char* column;
    int use;
  };
  // The order decides the answer, since the first table with a hit returns: a product found in
  // both bill lines and a kit answers 0, not 2.
  static const Use uses[] = {
      {"tVUD_CkDj02", "fCpID", 0},   {"tVUD_CkDj_Bak02", "fCpID", 0}, {"tVUD_CkDj_Tmp02", "fCpID", 0},
      {"tVUD_CkJh02", "fCpID", 0},   {"tVUD_CkXjBj02", "fCpID", 0},   {"tVUD_CkTj", "fCpID", 0},
      {"tVUD_CkTj_Bak", "fCpID", 0}, {"tVUD_CkHt02", "fCpID", 1},     {"tVUD_CpTj01", "fCpID", 2},
      {"tVUD_CpTj02", "fCpPjID", 3},
  };
  db::Connection& c = vudConn();
  for (const Use& u : uses) {
    const int n = db::getTableCount(c, QString::fromLatin1(u.table), QString::fromLatin1(u.column) + QStringLiteral("=?"),
                                    {id});
    if (n < 0) return -2;
    if (n > 0) return u.use;
  }
  return -1;
}

QString cpUseMessage(int use, const QString& name) {
  static const char* const texts[] = {
      "]：该产品已经投入仓库单据的使用，不可删除。请选择“停用”！",
      "]：该产品已经投入合同订单的使用，不可删除。请选择“停用”！",
      "]：该产品已经投入套件模板的使用，暂时不可删除。请删除其套件模板！",
      "]：该配件已经投入套件模板的使用，暂时不可删除。请删除其套件模板！",
  };
  // The results -1 and -2 of getCpUse() give an empty text, so a failed count must be told apart
  // by its number.
  if (use < 0 || use > 3) return {};
  return QStringLiteral("[") + name + QString::fromUtf8(texts[use]);
}

void deleteProduct(int32_t id) { vudConn().execute(QStringLiteral("DELETE FROM tVUD_Cp WHERE fCpID=?"), {id}); }

QString getProductWhere(const CpSearch& s, db::Params& params) {
  const db::Dialect& d = vudConn().dialect();
  // Always true, so that each condition can start with " And " and the result is valid with
  // nothing ticked.
  QString w = QStringLiteral("1=1");
  auto like = [&](bool on, const char* column, const QString& text) {
    if (!on) return;
    w += QStringLiteral(" And ") + d.likeNoCase(QString::fromLatin1(column));
    params.push_back(shared::getLikePattern(text));
  };
  like(s.code, "fCpCode", s.codeText);
  if (s.name) {
    const QString p = shared::getLikePattern(s.nameText);
    // One text searches two columns, hence two parameters; the brackets keep the Or from splitting
    // the And chain.
    w += QStringLiteral(" And (%1 Or %2)").arg(d.likeNoCase(QStringLiteral("fCpName")), d.likeNoCase(QStringLiteral("fCpGG")));
    params.push_back(p);
    params.push_back(p);
  }
  like(s.barCode, "fCpBarCode", s.barCodeText);
  like(s.ck, "fCkName", s.ckText);
  like(s.cw, "fCpCw", s.cwText);
  like(s.zy, "fCpZy", s.zyText);
  like(s.cd, "fCpCd", s.cdText);
  like(s.gys, "fKhName", s.gysText);
  for (int i = 0; i < 4; ++i) {
    if (!s.price[size_t(i)]) continue;
    // The operator becomes part of the SQL text and cannot be bound, so only these fixed forms
    // pass. For i = 1, ">=" and "12.5" this adds " And fCpPrice1 >= ?" and binds 12.5.
    QString op = s.priceOp[size_t(i)].trimmed();
    if (op != QStringLiteral("<=") && op != QStringLiteral(">=") && op != QStringLiteral("<>")) op = QStringLiteral("=");
    w += QStringLiteral(" And fCpPrice%1 %2 ?").arg(i).arg(op);
    params.push_back(vb::Val(s.priceText[size_t(i)]));
  }
  return w;
}

}  // namespace zk_Vud_Ocx
