#include "zk_Pnt/mdlPnt.h"
#include "db/Error.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "ui/ByteLimit.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Pnt/PntState.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>

namespace zk_Pnt {

QString getResText(int id) { return res::getResText(strings(), id, state().Language); }

QString printerSetTitle() { return getResText(490) + getResText(528); }

int pntMsgBox(const QString& prompt, int style, const QString& title) {
  QString t = title;
  if (t.isEmpty()) t = state().appTitle.isEmpty() ? getResText(501) : state().appTitle;
  return ui::MsgBox(prompt, style, t);
}

bool mayReplace(const QString& file, const QString& title) {
  return !QFileInfo::exists(file) ||
         pntMsgBox(QStringLiteral("该文件已经存在，是否覆盖？"), ui::vbQuestion + ui::vbOKCancel, title) == ui::vbOK;
}

namespace {

bool numericText(const QString& s) {
  double d;
  return !s.trimmed().isEmpty() && vb::parseNumber(s, d);
}

}  // namespace

bool keyFits(const QString& text, int selStart, int selLength, int16_t key, const QString& clip,
             int16_t maxBytes, bool numeric, bool* pasteRefused) {
  if (pasteRefused) *pasteRefused = false;
  if (maxBytes == 0) return true;
  if (key >= 1 && key <= 31 && key != 22) return true;
  const int room = vb::getByteLen(text) - selLength;
  if (key == 22) {
    if (vb::getByteLen(clip) + room > maxBytes) {
      if (pasteRefused) *pasteRefused = true;
      return false;
    }
  } else {
    const bool lengthOk = ((key >= 0 && key <= 31) || room < maxBytes) && (key >= 0 || room != maxBytes - 1);
    if (!lengthOk) return false;
  }
  if (!numeric) return true;
  QString inserted = key == 22 ? clip : QString(QChar(char16_t(key < 0 ? -key : key)));
  if (key < 0) inserted.clear();   // a double-byte character is never a digit
  const QString after = text.left(selStart) + inserted + text.mid(selStart + selLength);
  return key >= 0 && numericText(after);
}

void checkKeyLen(QLineEdit* box, int16_t& key, int16_t maxBytes, bool numeric) {
  const QString clip = key == 22 ? QApplication::clipboard()->text() : QString();
  bool refusedPaste = false;
  const int selLen = box->selectedText().size();
  const int selStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
  if (!keyFits(box->text(), selStart, selLen, key, clip, maxBytes, numeric, &refusedPaste)) {
    if (refusedPaste) pntMsgBox(getResText(621), ui::vbInformation, printerSetTitle());
    key = 0;
  }
}

void limitKeys(QLineEdit* box, int16_t maxBytes, bool numeric) {
  // checkKeyLen's rules on the window layer's filter: a selection makes room by its
  // characters and a paste that does not fit gets text 621.
  ui::ByteLimitRules r;
  r.maxBytes = maxBytes;
  r.numeric = numeric;
  r.selectionByChars = true;
  r.isNumber = numericText;
  r.pasteTooLong = [] { pntMsgBox(getResText(621), ui::vbInformation, printerSetTitle()); };
  ui::limitBytes(box, r);
}

QString chooseFile(const QString& fileName, const QString& title, const QString& filter) {
  ui::FileRequest r;
  r.fileName = fileName;
  r.title = title;
  r.filter = filter;
  r.filterIndex = 1;
  std::optional<QString> chosen = ui::getOpenFileName(r);
  return chosen ? *chosen : QString();
}

namespace {

QString keyColumnOf(const QString& table) {
  return table.toLower() == QStringLiteral("tpntset") ? QStringLiteral("fPrintTask") : QStringLiteral("fName");
}

// Only the two task and format tables are ever named here.
bool knownTable(const QString& table) {
  const QString t = table.toLower();
  return t == QStringLiteral("tpntset") || t == QStringLiteral("tpntdes");
}

long countRows(const QString& sql, const db::Params& params) {
  try {
    db::Recordset rs = state().conn->open(sql, params);
    return rs.EOF_() ? 0 : long(rs[0].toLong());
  } catch (const db::Error&) {
    return 0;   // a failing count counts as no rows
  }
}

}  // namespace

bool checkFormatName(const QString& table, const QString& newCategory, const QString& newName, bool renaming) {
  const PntState& s = state();
  if ((newName == s.myName && newCategory == s.TableType) || newName.isEmpty()) return false;
  if (!knownTable(table)) return false;
  const QString key = keyColumnOf(table);
  // A name with rows, or only its main row (a task without page rows, a format emptied of
  // its items), is taken: copying or renaming onto it would break the table's key.
  const bool ownName = renaming && newName == s.myName;
  if ((!ownName &&
       countRows(QStringLiteral("SELECT COUNT(*) FROM %1Detail WHERE %2 = ?").arg(table, key), {newName}) > 0) ||
      (newName != s.myName &&
       countRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {newName}) > 0)) {
    ui::MsgBox(getResText(623), ui::vbInformation, QStringLiteral("报表打印"));
    return false;
  }
  if (newCategory == s.TableType) return true;
  if (newCategory.isEmpty()) return false;
  if (countRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fTabType = ?").arg(table), {newCategory}) > 0)
    return true;
  ui::MsgBox(newCategory + QStringLiteral(": 该[表类]未有存在!"), ui::vbInformation, QStringLiteral("报表打印"));
  return false;
}

QString fieldNameList(const QString& table, const QString& skip) {
  db::Recordset rs = state().conn->open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(db::checkName(table)));
  QStringList names;
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const QString n = rs.field(i).name.toLower();
    if (skip.isEmpty() || n != skip.toLower()) names << n;
  }
  return names.join(QLatin1Char(','));
}

bool saveFormatAs(const QString& table, const QString& oldName, const QString& newName, const QString& newCategory) {
  // Copied straight from the rows in one transaction: no work tables, which every station of
  // a shared account set would otherwise write at once.
  db::Connection& c = *state().conn;
  try {
    if (!knownTable(table)) throw db::Error(QStringLiteral("unknown table %1").arg(table));
    const QString key = keyColumnOf(table);
    const QString detail = table + QStringLiteral("Detail");
    db::Transaction tx = c.begin();
    const QStringList mainCols = fieldNameList(table, QString()).split(QLatin1Char(','));
    QStringList sel;
    for (const QString& col : mainCols)
      sel << (col == key.toLower() ? QStringLiteral("?") : col == QStringLiteral("ftabtype") ? QStringLiteral("?") : col);
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = ?")
                  .arg(table, mainCols.join(QLatin1Char(',')), sel.join(QLatin1Char(',')), key),
              [&] {
                db::Params p;
                for (const QString& col : mainCols) {
                  if (col == key.toLower()) p.push_back(newName);
                  else if (col == QStringLiteral("ftabtype")) p.push_back(newCategory);
                }
                p.push_back(oldName);
                return p;
              }());
    const bool isDes = table.toLower() == QStringLiteral("tpntdes");
    const QStringList detCols = fieldNameList(detail, isDes ? QStringLiteral("fID") : QString()).split(QLatin1Char(','));
    QStringList detSel;
    for (const QString& col : detCols) detSel << (col == key.toLower() ? QStringLiteral("?") : col);
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = ?")
                  .arg(detail, detCols.join(QLatin1Char(',')), detSel.join(QLatin1Char(',')), key),
              {newName, oldName});
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: saveFormatAs: %s\n", e.what());
    ui::MsgBox(QStringLiteral("存盘错误：") + db::userText(e), ui::vbExclamation, QStringLiteral("报表另存"));
    return false;
  }
}

}  // namespace zk_Pnt
