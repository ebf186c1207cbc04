#include "zk_Rs_Ocx/mdlWdDoc.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/DocText.h"
#include "ui/KeyedTree.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QHash>
#include <cstdio>
#include <stdexcept>

namespace zk_Rs_Ocx {

namespace {

const QString kRoot = QStringLiteral("B");

QString checked(const QString& table) {
  if (table.compare(kWdFiler, Qt::CaseInsensitive) == 0) return kWdFiler;
  if (table.compare(kWdDict, Qt::CaseInsensitive) == 0) return kWdDict;
  throw std::invalid_argument("not a document table");
}

int whole(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return int(vb::Val(v.toString()));
}

void report(const char* where, const std::exception& e) { std::fprintf(stderr, "zk_Rs_Ocx: %s: %s\n", where, e.what()); }

}  // namespace

std::optional<WdRow> loadWdRow(db::Connection& conn, const QString& table, const QString& code) {
  const QString t = checked(table);
  const bool filer = t == kWdFiler;
  db::Recordset r = conn.open(QStringLiteral("SELECT fCode, fName, fYnxj, fDetail1") +
                                  (filer ? QStringLiteral(", fBz, fFilePath, fBmCode") : QString()) +
                                  QStringLiteral(" FROM ") + conn.dialect().name(t) + QStringLiteral(" WHERE fCode = ?"),
                              {code});
  if (r.EOF_()) return std::nullopt;
  WdRow row;
  row.code = r[QStringLiteral("fCode")].toString();
  row.name = r[QStringLiteral("fName")].toString();
  row.ynxj = whole(r[QStringLiteral("fYnxj")]);
  row.detail = r[QStringLiteral("fDetail1")].toString();
  if (filer) {
    row.bz = whole(r[QStringLiteral("fBz")]);
    row.filePath = r[QStringLiteral("fFilePath")].toString();
    row.bmCode = r[QStringLiteral("fBmCode")].toString();
  }
  return row;
}

bool wdCodeExists(db::Connection& conn, const QString& table, const QString& code) {
  return !conn.open(QStringLiteral("SELECT fCode FROM ") + conn.dialect().name(checked(table)) + QStringLiteral(" WHERE fCode = ?"),
                    {code})
              .EOF_();
}

bool wdHasSubRows(db::Connection& conn, const QString& table, const QString& code) {
  return !conn.open(QStringLiteral("SELECT fCode FROM ") + conn.dialect().name(checked(table)) + QStringLiteral(" WHERE ") +
                        codePrefixTerm(QStringLiteral("fCode")) + QStringLiteral(" AND LENGTH(fCode) > LENGTH(CAST(? AS TEXT))"),
                    {code, code, code})
              .EOF_();
}

bool saveWdNode(db::Connection& conn, const QString& table, bool adding, const QString& oldCode, const WdRow& row) {
  const QString t = checked(table);
  const bool filer = t == kWdFiler;
  const QString name = conn.dialect().name(t);
  try {
    db::Transaction tx = conn.begin();
    const bool exists = !adding && wdCodeExists(conn, t, oldCode);
    if (filer) {
      const db::Params values{row.code, row.name, row.ynxj, row.bz, row.filePath, row.bmCode};
      if (exists) {
        db::Params p = values;
        p.push_back(oldCode);
        conn.execute(QStringLiteral("UPDATE ") + name +
                         QStringLiteral(" SET fCode = ?, fName = ?, fYnxj = ?, fBz = ?, fFilePath = ?, fBmCode = ? WHERE fCode = ?"),
                     p);
      } else {
        conn.execute(QStringLiteral("INSERT INTO ") + name +
                         QStringLiteral(" (fCode, fName, fYnxj, fBz, fFilePath, fBmCode, fLimited) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                     values);
      }
    } else {
      // The system colour of a window's background, as the limit box has it.
      constexpr qint64 kWindowColour = qint64(int32_t(0x80000005u));
      const db::Params values{row.code, row.name, 0, kWindowColour, row.ynxj};
      if (exists) {
        db::Params p = values;
        p.push_back(oldCode);
        conn.execute(QStringLiteral("UPDATE ") + name +
                         QStringLiteral(" SET fCode = ?, fName = ?, fLimited = ?, fColor = ?, fYnxj = ? WHERE fCode = ?"),
                     p);
      } else {
        conn.execute(QStringLiteral("INSERT INTO ") + name +
                         QStringLiteral(" (fCode, fName, fLimited, fColor, fYnxj) VALUES (?, ?, ?, ?, ?)"),
                     values);
      }
    }
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    report("saveWdNode", e);
    return false;
  }
}

bool deleteWdNode(db::Connection& conn, const QString& table, const QString& code) {
  const QString name = conn.dialect().name(checked(table));
  try {
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE fCode = ?"), {code});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    report("deleteWdNode", e);
    return false;
  }
}

WdContentSave saveWdContent(db::Connection& conn, const QString& table, const QString& code, const QString& text) {
  const QString name = conn.dialect().name(checked(table));
  if (code.isEmpty()) return WdContentSave::NoRow;
  try {
    db::Transaction tx = conn.begin();
    if (conn.execute(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET fDetail1 = ? WHERE fCode = ?"), {text, code}) != 1)
      return WdContentSave::NoRow;
    tx.commit();
    return WdContentSave::Saved;
  } catch (const db::Error& e) {
    report("saveWdContent", e);
    return WdContentSave::Failed;
  }
}

std::vector<WdDocument> deptDocuments(db::Connection& conn, const QString& category) {
  const db::Dialect& d = conn.dialect();
  QString sql = QStringLiteral("SELECT fCode, fName, fBmCode FROM ") + d.name(kWdFiler) + QStringLiteral(" WHERE fYnxj = 1");
  db::Params params;
  if (!category.isEmpty()) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fCode"));
    params = {category, category};
  }
  sql += QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("COALESCE(fBmCode, '')")) + QStringLiteral(", ") +
         d.orderBy(QStringLiteral("fCode"));
  db::Recordset r = conn.open(sql, params);
  std::vector<WdDocument> docs;
  docs.reserve(size_t(r.RecordCount()));
  for (; !r.EOF_(); r.MoveNext())
    docs.push_back({vb::Trim(r[QStringLiteral("fCode")].toString()), r[QStringLiteral("fName")].toString(),
                    vb::Trim(r[QStringLiteral("fBmCode")].toString())});
  return docs;
}

QString missingDeptMessage(const QString& bmCode, const QString& name) {
  return u'[' + bmCode + QStringLiteral("]:部门编号已不存在，[") + name + QStringLiteral("]:该部门职员无法列示，") + QChar(13) +
         QStringLiteral("请在【部门管理】中新增该编号的部门,或者修改该职员所属部门。");
}

QStringList placeDocumentNodes(ui::KeyedTree& tree, const std::vector<WdDocument>& docs) {
  QStringList missing;
  // Documents go in front of a node's sub-departments, so the next one's place is the
  // count placed there so far: no walk over the children.
  QHash<QTreeWidgetItem*, int> placed;
  QTreeWidgetItem* rootItem = tree.node(kRoot);
  for (const WdDocument& doc : docs) {
    QTreeWidgetItem* parent = tree.node(kRoot + doc.bmCode);
    const QString key = QStringLiteral("R") + doc.code;
    if (!parent) {
      missing << missingDeptMessage(doc.bmCode, doc.name);
      (void)tree.add(kRoot, key, doc.name, QStringLiteral("5"));
      continue;
    }
    int& at = placed[parent];
    if (!tree.insert(ui::KeyedTree::keyOf(parent), at, key, doc.name, QStringLiteral("5"))) continue;
    ++at;
  }
  if (rootItem) rootItem->setExpanded(true);
  return missing;
}

QString documentText(const QString& path) { return shared::readDocumentText(path); }

QString documentCopyText(const QString& path, int limit, bool* unreadable) {
  const std::optional<QString> read = shared::tryReadDocumentText(path);
  if (unreadable) *unreadable = !read;
  QString text = read.value_or(QString());
  if (text.isEmpty()) return {};
  // A paragraph is taken whole, but a file without line ends makes one of megabytes that
  // the content box would take minutes to lay out.
  const bool cut = text.size() > kDocumentHeadChars;
  if (cut) {
    text.truncate(kDocumentHeadChars);
    if (text.back().isHighSurrogate()) text.chop(1);
  }
  // Paragraphs end in a carriage return, the last one too, as the head is cut at them;
  // a text file need not end in a line end.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  if (!text.endsWith(u'\r')) text += u'\r';
  QString head = getTextHead(text, limit);
  if (cut && !head.endsWith(QLatin1String(" ..."))) head += QStringLiteral(" ...");
  return QStringLiteral("\r\n") + head;
}

}  // namespace zk_Rs_Ocx
