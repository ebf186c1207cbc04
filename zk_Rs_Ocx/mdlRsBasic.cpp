/*
 * Reads, checks and saves an employee's tRsBasic row, and lets the user rename the captions of its
 * fields and of the detail grids. Cells are known by position throughout: basicCells gives the
 * column for each of the 52, and the list, date and save code rely on fixed numbers such as 0 for
 * the code, 7 for the ID number and 26 for the department. For a change, the page's values go to
 * saveBasicRecord together with the row readBasicRow returned earlier, so that only real changes
 * are written and another station's edits are noticed. Caption editing runs on rsConn, whereas the
 * record functions take their connection as an argument.
 */
#include "zk_Rs_Ocx/mdlRsBasic.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/frmRs_RptSet.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// The order is the label index of the spouse page. basicFieldColumn checks against a literal 10,
// so the list and that bound have to change together.
const char* const kSpouseColumns[] = {"fpname", "fpbirthday", "fpzz", "fpmz", "fpjg",
                                      "fpphone", "fpxl", "fphj", "fprz", "fpdw"};

// columns[0] belongs to grid column 1, since column 0 has no caption to edit. A nullptr marks a
// grid column that cannot be renamed.
struct GridColumns {
  const char* table;
  std::array<const char*, 5> columns;
};
// Table names are in lower case because editColumnCaption compares them with a lowered name.
// Example: column 2 of trsfamily gives fName.
const GridColumns kGridColumns[] = {
    {"trsfamily", {"fCh", "fName", "fNy", "fDw", "fZz"}},
    {"trsresult", {"fYear", "fyj", nullptr, nullptr, nullptr}},
    {"trstech", {"fJs", "fJn", "fBz", "fSm", nullptr}},
    {"trswork", {"fYear", "fbm", "fRz", "fWk", "newbm"}},
    {"trsmeed", {"fYear", "Fyy", "fjc", nullptr, nullptr}},
    {"trs_workstate", {"Fyear", "YTotal", "Ydays", "ADay", nullptr}},
    {"trsstudy", {"fYear", "fXx", "fZy", nullptr, nullptr}},
};

// Held inside a function so that the list exists at its first use, even when another library
// registers a table during start-up.
QStringList& codeTables() {
  static QStringList tables{QStringLiteral("trsWork"),      QStringLiteral("trsPersonMove"), QStringLiteral("trsLoanGoods"),
                            QStringLiteral("trsLoanTools"), QStringLiteral("trsStudy"),      QStringLiteral("trsTech"),
                            QStringLiteral("trsFamily"),    QStringLiteral("trsRemark"),     QStringLiteral("trsMeed"),
                            QStringLiteral("trsResult"),    QStringLiteral("trs_WorkState"), QStringLiteral("trsCard"),
                            QStringLiteral("tKq_Data_day"), QStringLiteral("tRsBasic_P"),    QStringLiteral("tRsDetail")};
  return tables;
}

}  // namespace

// The position is the key, so inserting or moving an entry shifts the numbers used in
// isBasicListCell, isBasicDateCell and saveBasicRecord, and the cells of every BasicRecord.
const std::array<BasicCell, kBasicCells>& basicCells() {
  static const std::array<BasicCell, kBasicCells> cells{{
      {"fCode", "员工编号", 10, true},        {"fName", "姓名", 10, true},
      {"fSex", "性别", 0, true},              {"fBirthDay", "出生日期", 10, true},
      {"fMz", "民族", 16, false},             {"fHy", "婚否", 0, true},
      {"fHj", "户籍所在地", 20, false},       {"fSfz", "身份证号码", 20, true},
      {"fJg", "籍    贯", 20, false},         {"fZz", "政治面貌", 28, false},
      {"fXzz", "现 住 址", 40, false},        {"fygxz", "职员类别", 0, true},
      {"fPhone", "家庭电话", 20, false},      {"fXl", "文化程度", 20, false},
      {"fZy", "专 业", 20, false},            {"fXx", "毕业学校", 45, false},
      {"fWy", "外    语", 20, false},         {"fWySp", "外语水平", 20, false},
      {"fZc", "职    称", 20, false},         {"fZcDay", "职称评定时间", 20, false},
      {"fRz", "现任职务", 30, true},          {"fTc", "特    长", 45, false},
      {"fother1", "银行帐号", 30, true},      {"fother2", "班  组", 0, true},
      {"fGzName", "工资级别", 0, true},       {"fSpday", "受聘时间", 20, true},
      {"fBmName", "现属部门", 0, true},       {"idlimt", "身份证有效期", 10, false},
      {"bodycondition", "身体状况", 20, false}, {"staycode", "暂住证号码", 20, false},
      {"staytime", "暂住证有效期", 10, false}, {"contracttime", "合同签定时间", 20, false},
      {"contractlimt", "合同有效期", 30, false}, {"fBp", "BP机号码", 20, false},
      {"mobilephone", "手机号码", 30, false}, {"grudtime", "毕业时间", 30, false},
      {"worktime", "参加工作时间", 30, false}, {"funit", "分公司", 30, false},
      {"leavetime", "辞退时间", 30, false},   {"leavereason", "辞退原因", 30, false},
      {"worklimt", "聘  期", 30, false},      {"roadmny", "来费发放时间", 20, false},
      {"seepnt", "探费发放时间", 20, false},  {"safeedu", "经过安全教育", 30, false},
      {"lyunit", "联营单位", 40, false},      {"trustman", "担 保 人", 30, false},
      {"bodyhigh", "住宿条件", 10, false},    {"bodytype", "住宿", 0, false},
      {"neckline", "房号", 20, false},        {"waistline", "体型", 20, false},
      {"shoecode", "其他", 20, false},        {"unit", "单  位", 40, false},
  }};
  return cells;
}

// maxBytes cannot replace this test: positions 20 and 37 are lists although their limit is 30.
bool isBasicListCell(int pos) {
  switch (pos) {
    case 2: case 5: case 11: case 20: case 23: case 24: case 26: case 37: case 47: return true;
    default: return false;
  }
}

std::array<bool, kBasicCells> basicDateCells(db::Connection& conn) {
  std::array<bool, kBasicCells> out{};
  // The two fixed date cells are set first; the dictionary can add cells but never clears one.
  // Without the table RptListDetail these two are the whole answer.
  for (int i = 0; i < kBasicCells; ++i) out[size_t(i)] = isBasicDateCell(i);
  const db::Dialect& d = conn.dialect();
  if (!d.tableExists(conn, QStringLiteral("RptListDetail"))) return out;
  db::Recordset r = conn.open(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE ") + d.equalsNoCase(QStringLiteral("fTable")) +
                                  QStringLiteral(" AND FieldDataType = 0"),
                              {QStringLiteral("tRsBasic")});
  const auto& cells = basicCells();
  for (; !r.EOF_(); r.MoveNext()) {
    // Names are trimmed and compared without letter case. A row for contracttime, for example,
    // marks cell 31, while a row naming a list cell's column is passed over.
    const QString name = r[0].toString().trimmed();
    for (int i = 0; i < kBasicCells; ++i)
      if (!isBasicListCell(i) && name.compare(QLatin1String(cells[size_t(i)].column), Qt::CaseInsensitive) == 0)
        out[size_t(i)] = true;
  }
  return out;
}

// For example, index 26 of tRsBasic gives fBmName and index 0 of tRsBasic_P gives fpname.
QString basicFieldColumn(int index, const QString& table) {
  const QString t = table.toLower();
  if (t == QLatin1String("trsbasic") && index >= 0 && index < kBasicCells)
    return QString::fromLatin1(basicCells()[size_t(index)].column);
  if (t == QLatin1String("trsbasic_p") && index >= 0 && index < 10) return QString::fromLatin1(kSpouseColumns[index]);
  return {};
}

std::optional<QString> runCaptionEditor(const QString& table, const QString& column, bool hideCodeList) {
  // Without a column the window would find a row by an empty caption: some other column's.
  if (column.isEmpty()) return std::nullopt;
  const int16_t language = rs().Language;
  shared::frmRs_RptSet::Env env;
  // The window works on rsConn as it stands; nothing here opens it, so the caller must have done
  // so.
  env.conn = &rsConn();
  env.language = language;
  env.limitKeys = [](QLineEdit* box, int16_t maxBytes) { checkKeyLen(box, maxBytes); };
  env.pickBriefType = [] { return gotoBrief({}, QStringLiteral("99999999"), 1); };
  env.enterMovesOn = true;
  shared::frmRs_RptSet window(env);
  window.TabelName = table;
  window.Field = column;
  window.ItemEnable = hideCodeList;
  // Blocks until the window closes; its results are read only afterwards.
  ui::showModal(window);
  // No row, or closed by the title bar: nothing comes back and the caller keeps its caption.
  if (!window.rowFound() || window.pickedName.isNull()) return std::nullopt;
  // Set only when a caption came back, so after a cancelled edit the record still holds the
  // earlier pickedName.
  rs().pickedName = window.pickedName;
  return window.pickedName;
}

QString basicLabelField(int index, QLabel* label, const QString& table, int mode) {
  const QString column = basicFieldColumn(index, table);
  switch (mode) {
    case 0: return column.isEmpty() ? QString() : pickBasicFieldItem(column);
    case 1: {
      const std::optional<QString> caption = runCaptionEditor(table, column, false);
      // Without a label the answer is "0" too, but the editor has already run by then and may have
      // set pickedName.
      if (!caption || !label || label->text() == *caption) return QStringLiteral("0");
      label->setText(*caption);
      return QStringLiteral("1");
    }
    case 3: return column;
    default: return {};
  }
}

bool editColumnCaption(int editState, int col, int row, grid::Grid& grid, const QString& table) {
  if (editState == 0) return false;
  const QString t = table.toLower();
  QString column;
  if (t == QLatin1String("trsdetail")) {
    if (col != 1 || row == 0) return false;
    // Row 3 gives fRsDetail3. A row above 4 leaves the column empty, and runCaptionEditor then
    // returns without opening its window.
    if (row >= 1 && row <= 4) column = QStringLiteral("fRsDetail%1").arg(row);
  } else {
    // Only the header row counts here, and not its column 0. An unlisted table or a nullptr entry
    // also leaves the column empty and so changes nothing.
    if (row != 0 || col == 0) return false;
    for (const GridColumns& g : kGridColumns)
      if (t == QLatin1String(g.table) && col >= 1 && col <= 5 && g.columns[size_t(col - 1)])
        column = QString::fromLatin1(g.columns[size_t(col - 1)]);
  }
  const std::optional<QString> caption = runCaptionEditor(table, column, true);
  if (!caption || grid.GetText(col, row) == *caption) return false;
  grid.SetText(col, row, *caption);
  return true;
}

// This is the live list, not a copy: tables registered later show up in it, so do not register one
// while looping over it.
const QStringList& staffCodeTables() { return codeTables(); }

// A name already present in any letter case is ignored, so the cascade updates each table once.
void registerStaffCodeTable(const QString& table) {
  for (const QString& t : codeTables())
    if (t.compare(table, Qt::CaseInsensitive) == 0) return;
  codeTables() << table;
}

// A text that parses as 5 March 2020 becomes 2020-03-05; a time of day in it is dropped.
QString basicDateText(const QString& text) {
  QDateTime when;
  if (!vb::parseDate(text, when)) return text;
  return when.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The record comes by value, so trimming does not reach the caller's copy. The steps are: ID
// number, code, choice of the columns to write, comparison with the stored row, write and cascade,
// photo, commit. Each early return before the write has only read from the database.
std::optional<BasicSaveError> saveBasicRecord(db::Connection& conn, BasicRecord record, bool adding,
                                              const QString& oldCode) {
  const auto& cells = basicCells();
  if (adding)
    for (int i = 0; i < kBasicCells; ++i)
      if (!isBasicListCell(i)) record.cells[size_t(i)] = record.cells[size_t(i)].trimmed();
  // A reference into the cells, so the trimmed code is also the one compared and stored.
  QString& code = record.cells[0];
  code = code.trimmed();
  const QString id = record.cells[7];
  const BasicSaveError codeTaken{BasicSaveError::CodeTaken, QStringLiteral("“员工编号”与他人重复，请重新输入。")};
  const BasicSaveError codeMissing{BasicSaveError::CodeMissing, QStringLiteral("此“员工编号”记录并不存在，请退出重新修改。")};

  db::Transaction tx = conn.begin();
  // Checked inside the transaction, so the rows read are the rows written against.
  if (!id.trimmed().isEmpty()) {
    db::Recordset r = conn.open(QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fSfz = ? ORDER BY fCode"), {id});
    // When changing, the employee's own row naturally holds the same ID and is skipped by its
    // code. When adding, any row found is a clash, and the message names the first by code.
    const QString self = adding ? QString() : oldCode;
    for (; !r.EOF_(); r.MoveNext())
      if (adding || r[QStringLiteral("fCode")].toString() != self)
        return BasicSaveError{BasicSaveError::IdTaken,
                              QStringLiteral("“身份证号”与他人(") + r[QStringLiteral("fName")].toString() +
                                  QStringLiteral(")重复，请重新输入。")};
  }
  if (adding) {
    if (conn.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fCode = ?"), {code}).RecordCount() > 0)
      return codeTaken;
  } else {
    // One query covers both codes. Changing A1 to B2: no row means A1 is gone, two rows mean B2 is
    // in use, and a single row must be A1 itself; if it is B2, A1 is gone as well.
    db::Recordset r = conn.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fCode = ? OR fCode = ?"), {oldCode, code});
    if (r.RecordCount() == 0) return codeMissing;
    if (r.RecordCount() > 1) return codeTaken;
    if (r[QStringLiteral("fCode")].toString() != oldCode) return codeMissing;
  }

  const db::Dialect& d = conn.dialect();
  auto column = [&](int pos) { return d.name(QString::fromLatin1(cells[size_t(pos)].column)); };
  // The positions written: all when adding or without the row as read, else those the page
  // changed since the read (the department with its code).
  std::vector<int> written;
  // A page that changed only the home telephone yields just position 12. Position 26 also counts
  // when the department name is equal but its code differs.
  for (int i = 0; i < kBasicCells; ++i)
    if (adding || !record.read || record.cells[size_t(i)] != record.read->cells[size_t(i)] ||
        (i == 26 && record.bmCode != record.read->bmCode))
      written.push_back(i);
  if (!adding && record.read && !written.empty()) {
    // Each value written must still be the one read: another station's change of the same
    // value goes back to the user. Locked until the write.
    QStringList cols;
    for (int i : written) cols << column(i);
    // Added last, so its index in the result equals written.size(), whichever columns come before
    // it.
    cols << QStringLiteral("fBmCode");
    db::Recordset now = conn.open(QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM tRsBasic WHERE fCode = ?") +
                                      (d.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString()),
                                  {oldCode});
    if (now.EOF_()) return codeMissing;
    std::vector<BasicConflict> conflicts;
    std::vector<int> kept;
    const QString nowBmCode = now[int(written.size())].toString();
    // Three values meet here: as read, as on the page, as stored now. With A read and B on the
    // page, a stored A is written over, a stored B is left out as already done, and a stored C is
    // a conflict. For position 26 the name and the code must both agree.
    for (size_t j = 0; j < written.size(); ++j) {
      const int i = written[j];
      const QString theirs = now[int(j)].toString();
      const bool same = theirs == record.read->cells[size_t(i)] && (i != 26 || nowBmCode == record.read->bmCode);
      const bool alike = theirs == record.cells[size_t(i)] && (i != 26 || nowBmCode == record.bmCode);
      if (same) kept.push_back(i);
      else if (!alike) conflicts.push_back({i, theirs, i == 26 ? nowBmCode : QString()});
      // Changed alike by both: nothing to write.
    }
    // One conflict stops the whole save, including the values that had none.
    if (!conflicts.empty())
      return BasicSaveError{BasicSaveError::ChangedMeanwhile, QStringLiteral("员工记录已被其他站点修改。"), conflicts};
    written = kept;
  }

  // Names and values grow in step, because the placeholders are matched by order alone.
  QStringList names;
  db::Params values;
  for (int i : written) {
    names << column(i);
    values.push_back(record.cells[size_t(i)]);
  }
  // The department code has no cell of its own and goes along whenever the department name is
  // written.
  if (std::find(written.begin(), written.end(), 26) != written.end()) {
    names << QStringLiteral("fBmCode");
    values.push_back(record.bmCode);
  }
  try {
    if (adding) {
      names << QStringLiteral("fzt");
      values.push_back(record.fzt);
      QStringList marks;
      for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
      conn.execute(QStringLiteral("INSERT INTO tRsBasic (") + names.join(u',') + QStringLiteral(") VALUES (") +
                       marks.join(u',') + u')',
                   values);
    } else {
      QStringList sets;
      for (const QString& n : names) sets << n + QStringLiteral(" = ?");
      // Bound last, for the question mark in the WHERE clause.
      values.push_back(oldCode);
      // No names are left when nothing changed or others stored the same values; the photo below
      // may still need writing.
      if (!names.isEmpty())
        conn.execute(QStringLiteral("UPDATE tRsBasic SET ") + sets.join(u',') + QStringLiteral(" WHERE fCode = ?"), values);
      // The dependent tables follow in the same transaction, so either all of them carry the new
      // code or none does. Tables this account set does not have are skipped.
      if (code != oldCode)
        for (const QString& table : codeTables())
          if (d.tableExists(conn, table))
            conn.execute(QStringLiteral("UPDATE ") + d.name(table) + QStringLiteral(" SET fcode = ? WHERE fcode = ?"),
                         {code, oldCode});
    }
  } catch (const db::Error& e) {
    // Another workstation stored the code after the check: its unique key refuses ours.
    tx.rollback();
    // The rollback has to come first: PostgreSQL refuses further queries in a transaction after a
    // failed statement. If the wanted code exists now, the failure is reported as a taken code;
    // otherwise the original error goes on to the caller.
    db::Recordset r = conn.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fCode = ?"), {code});
    if (!r.EOF_() && (adding || code != oldCode)) return codeTaken;
    throw;
  }
  // Looked up by the new code, since the row has already been renamed at this point. An error here
  // goes straight to the caller before the commit.
  if (record.photo == BasicRecord::Photo::Replace)
    conn.execute(QStringLiteral("UPDATE tRsBasic SET fPhoto = ? WHERE fCode = ?"), {record.photoBytes, code});
  else if (record.photo == BasicRecord::Photo::Remove)
    conn.execute(QStringLiteral("UPDATE tRsBasic SET fPhoto = NULL WHERE fCode = ?"), {code});
  tx.commit();
  return std::nullopt;
}

// Values are turned into text the same way as in the save's comparison, so a field nobody touched
// compares equal there.
std::optional<BasicRead> readBasicRow(db::Connection& conn, const QString& code) {
  db::Recordset r = conn.open(QStringLiteral("SELECT * FROM tRsBasic WHERE fCode = ?"), {code});
  if (r.EOF_()) return std::nullopt;
  BasicRead read;
  for (int i = 0; i < kBasicCells; ++i) read.cells[size_t(i)] = r[QString::fromLatin1(basicCells()[size_t(i)].column)].toString();
  read.bmCode = r[QStringLiteral("fBmCode")].toString();
  return read;
}

QByteArray readBasicPhoto(db::Connection& conn, const QString& code) {
  db::Recordset r = conn.open(QStringLiteral("SELECT fPhoto FROM tRsBasic WHERE fCode = ?"), {code});
  // An unknown employee and one without a photo both give an empty array.
  return r.EOF_() ? QByteArray() : r.bytes(QStringLiteral("fPhoto"));
}

std::optional<QByteArray> readPhotoFile(const QString& path) {
  // A folder, pipe or device is no picture; a pipe would block and a device never end.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even when reading breaks off, so a length other than the file's
  // size means an incomplete picture.
  if (bytes.isEmpty() || bytes.size() != file.size()) return std::nullopt;
  // Only what Qt reads as a picture; a metafile is none.
  if (QImage::fromData(bytes).isNull()) return std::nullopt;
  // The file's own bytes are returned, not a re-encoded image; decoding served only as the test.
  return bytes;
}

}  // namespace zk_Rs_Ocx
