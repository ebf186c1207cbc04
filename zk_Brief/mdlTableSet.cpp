#include "zk_Brief/mdlTableSet.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "db/Field.h"
#include "vb/Conv.h"
#include "zk_Brief/mdlBrief.h"

#include <cstdio>

namespace zk_Brief {

namespace {

// Long text: lengths are neither compared nor copied from here up.
constexpr int kLongText = 255;

QString rowWhere(const db::Dialect& d) {
  return QStringLiteral(" where ") + d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" and ") +
         d.equalsNoCase(QStringLiteral("FieldName"));
}

int number(const vb::Variant& v) { return int(vb::Val(v.toString())); }

}  // namespace

QString captionColumnOf(int language) {
  return language == 1 ? QStringLiteral("FieldName_1") : QStringLiteral("FieldName_0");
}

std::optional<FieldSettings> readFieldSettings(db::Connection& conn, const QString& table, const QString& field,
                                               int language) {
  db::Recordset rs = conn.open(QStringLiteral("select * from RptListDetail") + rowWhere(conn.dialect()),
                               {table, field});
  if (rs.EOF_()) return std::nullopt;
  FieldSettings s;
  s.caption = rs[captionColumnOf(language)].toString();
  if (s.caption.isEmpty()) s.caption = rs[QStringLiteral("FieldName")].toString();
  s.caption2 = rs[QStringLiteral("FieldName_2")].toString();
  s.fieldID = number(rs[QStringLiteral("FieldID")]);
  s.gridWidth = number(rs[QStringLiteral("FieldGridWidth")]);
  s.dataType = number(rs[QStringLiteral("FieldDataType")]);
  if (s.dataType == kTypeCheckBox) s.dataType = kTypeText;
  s.hAlign = number(rs[QStringLiteral("FieldHAlign")]);
  s.decimals = number(rs[QStringLiteral("FieldDataDeci")]);
  s.formula = rs[QStringLiteral("FieldFormula")].toString();
  s.briefType = rs[QStringLiteral("FieldBriefType")].toString();
  s.seek = number(rs[QStringLiteral("FieldSeek")]);
  s.fieldType = number(rs[QStringLiteral("FieldType")]);
  return s;
}

bool writeFieldSettings(db::Connection& conn, const QString& table, const QString& field, int language,
                        const FieldSettings& s) {
  const QString sql =
      QStringLiteral("update RptListDetail set FieldType=?, FieldID=?, %1=?, FieldName_2=?, FieldGridWidth=?, "
                     "FieldDataType=?, FieldHAlign=?, FieldDataDeci=?, FieldFormula=?, FieldBriefType=?, "
                     "FieldSeek=?")
          .arg(captionColumnOf(language)) +
      rowWhere(conn.dialect());
  const QString briefType = s.dataType == kTypeMenu ? s.briefType : QString();
  return conn.execute(sql, {s.fieldType, s.fieldID, s.caption, s.caption2, s.gridWidth, s.dataType, s.hAlign,
                            s.decimals, s.formula, briefType, s.seek, table, field}) > 0;
}

int adoTypeOf(const db::Field& field) {
  switch (field.type) {
    case db::ColKind::Byte: return 17;        // unsigned tiny integer
    case db::ColKind::Integer: return 2;      // small integer
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: return 3;   // integer
    case db::ColKind::Double: return 5;
    case db::ColKind::Currency: return 6;
    case db::ColKind::Date: return 7;
    case db::ColKind::Boolean: return 11;
    case db::ColKind::Text: return 202;       // variable text
    case db::ColKind::Memo: return 203;       // long text
    case db::ColKind::Blob: return 205;       // long binary
  }
  return 202;
}

int getColumnDataType(int adoType) {
  switch (adoType) {
    case 2:
    case 16: case 17: case 18: case 19: case 20: case 21:
      return kTypeInteger;
    case 3: case 4: case 5: case 6: case 14: case 15:
      return kTypeNumber;
    case 7: case 133: case 135:
      return kTypeDate;
    default:  // 131 numeric and 134 time included
      return kTypeText;
  }
}

int definedSizeOf(const db::Field& field) {
  switch (field.type) {
    case db::ColKind::Text: return field.definedSize > 0 ? field.definedSize : kLongText;
    case db::ColKind::Byte: return 1;
    case db::ColKind::Integer:
    case db::ColKind::Boolean: return 2;
    case db::ColKind::Long:
    case db::ColKind::AutoNumber: return 4;
    case db::ColKind::Double:
    case db::ColKind::Currency:
    case db::ColKind::Date: return 8;
    case db::ColKind::Memo:
    case db::ColKind::Blob: return kLongText;
  }
  return kLongText;
}

QString getTypeText(int dataType) {
  switch (dataType) {
    case kTypeDate: return getResText(40);
    case kTypeText: return getResText(37);
    case kTypeNumber: return getResText(39);
    case kTypeInteger: return getResText(38);
    case kTypeMenu: return getResText(41);
    default: return QString::number(dataType);
  }
}

int checkTableColumns(db::Connection& conn, const QString& table, int language,
                      const std::function<bool(const ColumnFinding&)>& ask) {
  // The name is spliced into the statement: a plain name, quoted.
  const db::Dialect& d = conn.dialect();
  db::Recordset columns = conn.open(QStringLiteral("select * from ") + d.quote(table) + QStringLiteral(" Where 1=2"));
  const QString where = rowWhere(d);
  int inserted = 0;

  for (int i = 0; i < columns.fieldCount(); ++i) {
    const db::Field& f = columns.field(i);
    const int mapped = getColumnDataType(adoTypeOf(f));
    const int size = definedSizeOf(f);
    QString diag;
    conn.tolerant([&] {
      db::Recordset row = conn.open(
          QStringLiteral("select FieldDataType, FieldDataLength from RptListDetail") + where, {table, f.name});
      if (row.EOF_()) {
        db::Recordset last = conn.open(
            QStringLiteral("select count(*), max(FieldID) from RptListDetail where ") +
                d.equalsNoCase(QStringLiteral("fTable")),
            {table});
        const int fieldID = last[0].toLong() > 0 ? int(last[1].toLong()) + 1 : 1;
        // Long text gets a readable width rather than its full size.
        const int width = size < kLongText ? size + 2 : 40;
        conn.execute(QStringLiteral("insert into RptListDetail (fTable, FieldName, FieldID, FieldType, "
                                    "FieldDataType, %1, FieldName_2, FieldDataLength, FieldSeek, "
                                    "FieldGridWidth, FieldHAlign, FieldBriefType) "
                                    "values (?, ?, ?, 0, ?, '', '', ?, 1, ?, 0, '')")
                         .arg(captionColumnOf(language)),
                     {table, f.name, fieldID, mapped, size, width});
        ++inserted;
        return;
      }

      ColumnFinding finding;
      finding.column = f.name;
      finding.storedType = number(row[QStringLiteral("FieldDataType")]);
      finding.mappedType = mapped;
      finding.definedSize = size;
      const int storedLength = number(row[QStringLiteral("FieldDataLength")]);
      const QString head = table + getResText(79) + QStringLiteral(" [") + f.name + QStringLiteral("] ");
      if (mapped == kTypeText && storedLength != size && size < kLongText)
        finding.question = head + getResText(80) + QStringLiteral(": \r") + QString::number(storedLength) +
                           QStringLiteral("→") + QString::number(size);
      // A pick list is a text column that draws on a brief type; a date is a text column too,
      // dates being kept as ISO text, which the condition search compares as dates.
      finding.typeDiffers = finding.storedType != mapped &&
                            !((finding.storedType == kTypeMenu || finding.storedType == kTypeDate) && mapped == kTypeText);
      if (finding.typeDiffers) {
        if (finding.question.isEmpty()) finding.question = head + getResText(81) + QStringLiteral(": ");
        finding.question += QStringLiteral("\r") + getTypeText(finding.storedType) + QStringLiteral("→") +
                            getTypeText(mapped);
      }
      if (finding.question.isEmpty() || !ask(finding)) return;

      if (size < kLongText)
        conn.execute(QStringLiteral("update RptListDetail set FieldDataLength=?") + where, {size, table, f.name});
      if (finding.typeDiffers)
        conn.execute(QStringLiteral("update RptListDetail set FieldDataType=?") + where, {mapped, table, f.name});
    }, &diag);
    if (!diag.isEmpty()) std::fprintf(stderr, "zk_Brief checkTableColumns: %s.%s: %s\n", qPrintable(table),
                                      qPrintable(f.name), qPrintable(diag));
  }
  return inserted;
}

}  // namespace zk_Brief
