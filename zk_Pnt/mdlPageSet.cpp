#include "zk_Pnt/mdlPageSet.h"
#include "db/Error.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlPnt.h"

#include <cstdio>

namespace zk_Pnt {

namespace {

QString numberText(const vb::Variant& v) {
  return QString::number(v.isNull() ? 0.0 : vb::Val(v.toString()));
}

void reportDbError(const char* where, const std::exception& e, const QString& title) {
  std::fprintf(stderr, "zk_Pnt: %s: %s\n", where, e.what());
  ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, title);
}

}  // namespace

double boxNumber(const QString& text) { return vb::Val(text.trimmed()); }

long roundedBox(const QString& text) { return long(vb::roundHalfEven(boxNumber(text))); }

int16_t printModeOf(bool noPage, bool label) { return noPage ? 1 : label ? 2 : 0; }

bool readPageFields(PageFields& f) {
  const PntState& s = state();
  db::Recordset rs = s.conn->open(QStringLiteral("SELECT * FROM tPntDes WHERE fName = ?"), {s.myName});
  if (rs.EOF_()) return false;
  auto v = [&](const char* c) -> const vb::Variant& { return rs[QLatin1String(c)]; };
  auto atLeastOne = [](long n) { return QString::number(n == 0 ? 1 : n); };
  f.name = v("fName").isNull() ? QString() : v("fName").toString();
  f.tabType = v("fTabType").isNull() ? QString() : v("fTabType").toString();
  f.top = numberText(v("ftop"));
  f.left = numberText(v("fLeft"));
  f.right = numberText(v("fRight"));
  f.bottom = numberText(v("fbottom"));
  f.height = numberText(v("fheight"));
  f.width = numberText(v("fwidth"));
  f.maxRow = atLeastOne(long(vb::Val(numberText(v("fOriginY")))));
  f.maxCol = atLeastOne(roundedBox(numberText(v("fOriginX"))));
  f.pageRow = atLeastOne(long(vb::Val(numberText(v("fEntries")))));
  f.entryHeight = numberText(v("fEntryHeight"));
  const long mode = roundedBox(numberText(v("fnopage")));
  f.noPage = mode == 1;
  f.label = mode == 2;
  long feed = roundedBox(numberText(v("fratio")));
  if (feed >= 100 || feed < 0) feed = 0;
  f.sendLine = QString::number(feed);
  f.sendLineOn = feed != 0;
  return true;
}

QString zeroRoundedField(const PageFields& f) {
  // A value above 0 that rounds to 0 would make a page hold no records.
  const std::pair<const QString*, int> boxes[] = {{&f.maxCol, 706}, {&f.maxRow, 707}, {&f.pageRow, 548}};
  for (const auto& [text, caption] : boxes)
    if (boxNumber(*text) > 0 && roundedBox(*text) == 0) return getResText(caption);
  return {};
}

bool writePageFields(const PageFields& f, const QString& title) {
  const QString zero = zeroRoundedField(f);
  if (!zero.isEmpty()) {
    ui::MsgBox(zero + QStringLiteral(": ") + getResText(727), ui::vbExclamation, title);
    return false;
  }
  PntState& s = state();
  db::Recordset rs = s.conn->open(QStringLiteral("SELECT * FROM tPntDes WHERE fName = ?"), {s.myName});
  if (rs.EOF_()) {
    ui::MsgBox(getResText(624), ui::vbInformation, title);
    rs.AddNew();
    rs.setValue(QStringLiteral("fTabType"), s.TableType);
    rs.setValue(QStringLiteral("fName"), s.myName);
  }
  auto orOne = [](double n, double one) { return n == 0 ? one : n; };
  rs.setValue(QStringLiteral("fheight"), boxNumber(f.height));
  rs.setValue(QStringLiteral("fwidth"), boxNumber(f.width));
  rs.setValue(QStringLiteral("ftop"), boxNumber(f.top));
  rs.setValue(QStringLiteral("fLeft"), boxNumber(f.left));
  rs.setValue(QStringLiteral("fRight"), boxNumber(f.right));
  rs.setValue(QStringLiteral("fbottom"), boxNumber(f.bottom));
  // Whole columns: the rounded number, as every reader of the format takes it.
  rs.setValue(QStringLiteral("fOriginX"), int64_t(orOne(double(roundedBox(f.maxCol)), 1)));
  rs.setValue(QStringLiteral("fOriginY"), int64_t(orOne(double(roundedBox(f.maxRow)), 1)));
  rs.setValue(QStringLiteral("fEntries"), int64_t(orOne(double(roundedBox(f.pageRow)), 1)));
  rs.setValue(QStringLiteral("fEntryHeight"), orOne(boxNumber(f.entryHeight), 4));
  rs.setValue(QStringLiteral("fnopage"), printModeOf(f.noPage, f.label));
  rs.setValue(QStringLiteral("fratio"), boxNumber(f.sendLine));
  rs.Update();
  return true;
}

bool renameFormat(const QString& newName, const QString& newCategory, const QString& title) {
  PntState& s = state();
  try {
    db::Transaction tx = s.conn->begin();
    s.conn->execute(QStringLiteral("UPDATE tPntDes SET fName = ?, fTabType = ? WHERE fName = ?"),
                    {newName, newCategory, s.myName});
    s.conn->execute(QStringLiteral("UPDATE tPntDesDetail SET fName = ? WHERE fName = ?"), {newName, s.myName});
    tx.commit();
  } catch (const std::exception& e) {
    reportDbError("renameFormat", e, title);
    return false;
  }
  return true;
}

bool deleteFormat(const QString& name, const QString& title) {
  PntState& s = state();
  try {
    db::Transaction tx = s.conn->begin();
    s.conn->execute(QStringLiteral("DELETE FROM tPntDes WHERE fName = ?"), {name});
    s.conn->execute(QStringLiteral("DELETE FROM tPntDesDetail WHERE fName = ?"), {name});
    tx.commit();
  } catch (const std::exception& e) {
    reportDbError("deleteFormat", e, title);
    return false;
  }
  return true;
}

}  // namespace zk_Pnt
