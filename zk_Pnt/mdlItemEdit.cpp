#include "zk_Pnt/mdlItemEdit.h"

#include "print/Color.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlPnt.h"

#include <cmath>

namespace zk_Pnt {

namespace {

double num(const db::Recordset& rs, const char* c) {
  const vb::Variant& v = rs[QLatin1String(c)];
  return v.isNull() ? 0 : vb::Val(v.toString());
}
QString text(const db::Recordset& rs, const char* c) {
  const vb::Variant& v = rs[QLatin1String(c)];
  return v.isNull() ? QString() : v.toString();
}

bool findItem(db::Recordset& rs, int32_t id) {
  if (rs.RecordCount() == 0) return false;
  rs.MoveFirst();
  return rs.Find(QStringLiteral("fID = %1").arg(id)) && !rs.EOF_();
}

bool hasBodyFrame(db::Recordset& rs) {
  if (rs.RecordCount() == 0) return false;
  rs.MoveFirst();
  return rs.Find(QStringLiteral("fDataFrame = 1")) && !rs.EOF_();
}

void store(db::Recordset& rs, ItemFields& f) {
  if (f.fX2 < f.fX1) std::swap(f.fX1, f.fX2);
  if (f.fY2 < f.fY1) std::swap(f.fY1, f.fY2);
  // Only a line is straightened: a narrow text or box keeps its size.
  if (f.fType == 2) {
    if (std::fabs(f.fX2 - f.fX1) <= 0.4) f.fX2 = f.fX1;
    else if (std::fabs(f.fY2 - f.fY1) <= 0.4) f.fY2 = f.fY1;
  }
  rs.setValue(QStringLiteral("fType"), f.fType);
  rs.setValue(QStringLiteral("fTabType"), f.fTabType);
  rs.setValue(QStringLiteral("ftabed"), f.ftabed);
  rs.setValue(QStringLiteral("FViewMode"), f.notPrinted ? 1 : 0);
  rs.setValue(QStringLiteral("fRecord"), f.fRecord);
  rs.setValue(QStringLiteral("fDataFrame"), f.fDataFrame);
  rs.setValue(QStringLiteral("fSource"), f.fSource);
  rs.setValue(QStringLiteral("FAutoSize"), f.FAutoSize);
  rs.setValue(QStringLiteral("fX1"), f.fX1);
  rs.setValue(QStringLiteral("fX2"), f.fX2);
  rs.setValue(QStringLiteral("fY1"), f.fY1);
  rs.setValue(QStringLiteral("fY2"), f.fY2);
  if (f.fType == 1 || f.fType == 4) {
    rs.setValue(QStringLiteral("falign"), f.falign);
    if (f.fSource == 1) {
      QString key, caption, value;
      if (systemVariableValue(f.ftext, key, caption, value) > 0) {
        f.ftext = key;
        f.ftextName = caption;
      }
      rs.setValue(QStringLiteral("ftextName"), vb::getLeftByte(f.ftextName, 20));
    }
    rs.setValue(QStringLiteral("ftext"), f.ftext);
  } else {
    rs.setValue(QStringLiteral("ftext"), f.ftext);
    rs.setValue(QStringLiteral("flinewidth"), f.flinewidth);
    rs.setValue(QStringLiteral("flinestyle"), f.flinestyle);
  }
  if (f.fType == 1) {
    rs.setValue(QStringLiteral("fFormat"), f.fFormat);
    rs.setValue(QStringLiteral("fFontName"), f.font.name);
    rs.setValue(QStringLiteral("fFontSize"), f.font.size);
    rs.setValue(QStringLiteral("fFontBold"), f.font.bold ? -1 : 0);
    rs.setValue(QStringLiteral("fFontItalic"), f.font.italic ? -1 : 0);
    rs.setValue(QStringLiteral("fFontUnderline"), f.font.underline ? -1 : 0);
    rs.setValue(QStringLiteral("fFontStrikethru"), f.font.strikethru ? -1 : 0);
  } else {
    rs.setValue(QStringLiteral("fFormat"), QString());
  }
  // The item keeps its own colour; FViewMode alone marks it as not printed.
  rs.setValue(QStringLiteral("FColor"), int64_t(int32_t(f.colour)));
  rs.setValue(QStringLiteral("fTabSum"), f.fTabSum);
}

}  // namespace

QStringList fillItemList() {
  QStringList entries{getResText(555)};
  if (!formatItemsOpen()) return entries;
  db::Recordset& rs = formatItems();
  if (rs.RecordCount() == 0) return entries;
  int n = 0;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    QString caption = text(rs, "ftextName");
    if (caption.isEmpty()) caption = text(rs, "ftext");
    const long sum = long(num(rs, "fTabSum"));
    if (sum > 0) caption += QStringLiteral(" (") + getResText(sum == 1 ? 713 : 711) + QStringLiteral(")");
    const QString head = (QString::number(++n).leftJustified(4) + caption).leftJustified(40, QLatin1Char(' '), true);
    entries << head + QString::number(long(num(rs, "fID")));
  }
  rs.MoveFirst();
  return entries;
}

int32_t entryItemId(const QString& entry) { return entry.size() > 40 ? int32_t(vb::Val(entry.mid(40))) : 0; }

ItemFields showItemFields() {
  const db::Recordset& rs = formatItems();
  ItemFields f;
  f.fType = int16_t(num(rs, "fType"));
  f.fTabType = int16_t(num(rs, "fTabType"));
  f.ftabed = num(rs, "ftabed") != 0;
  f.FAutoSize = int16_t(num(rs, "FAutoSize"));
  f.notPrinted = num(rs, "FViewMode") != 0;
  f.fRecord = int16_t(num(rs, "fRecord"));
  f.fDataFrame = int16_t(num(rs, "fDataFrame"));
  f.fSource = int16_t(num(rs, "fSource"));
  f.falign = int16_t(num(rs, "falign"));
  f.fX1 = num(rs, "fX1");
  f.fY1 = num(rs, "fY1");
  f.fX2 = num(rs, "fX2");
  f.fY2 = num(rs, "fY2");
  f.ftext = text(rs, "ftext");
  f.ftextName = text(rs, "ftextName");
  f.fFormat = text(rs, "fFormat");
  f.flinewidth = num(rs, "flinewidth");
  f.flinestyle = int16_t(num(rs, "flinestyle"));
  f.fTabSum = int16_t(num(rs, "fTabSum"));
  f.colour = uint32_t(int64_t(num(rs, "FColor")));
  if (f.colour == print::vbInactiveCaptionText) f.colour = 0;   // stored so by older versions
  f.font.name = text(rs, "fFontName").isEmpty() ? getResText(521) : text(rs, "fFontName");
  f.font.size = int16_t(num(rs, "fFontSize"));
  f.font.bold = num(rs, "fFontBold") != 0;
  f.font.italic = num(rs, "fFontItalic") != 0;
  f.font.underline = num(rs, "fFontUnderline") != 0;
  f.font.strikethru = num(rs, "fFontStrikethru") != 0;
  return f;
}

int32_t saveItem(int16_t mode, ItemFields fields, int32_t currentItemId, const QString& title) {
  db::Recordset& rs = formatItems();
  if (mode == 1) {
    if (fields.fDataFrame == 1 && hasBodyFrame(rs)) {
      pntMsgBox(getResText(628), ui::vbExclamation, title);
      return 0;
    }
    rs.AddNew();
    rs.setValue(QStringLiteral("fName"), state().myName);
    store(rs, fields);
    rs.Update();
    const int32_t id = int32_t(num(rs, "fID"));
    loadFormatItems();
    return id;
  }
  if (!findItem(rs, currentItemId)) {
    pntMsgBox(getResText(554) + getResText(620) + QStringLiteral("!"), ui::vbInformation, title);
    return 0;
  }
  if (num(rs, "fDataFrame") == 0 && fields.fDataFrame == 1) {
    if (hasBodyFrame(rs)) {
      pntMsgBox(getResText(628), ui::vbExclamation, title);
      return 0;
    }
    findItem(rs, currentItemId);
  }
  store(rs, fields);
  rs.Update();
  return currentItemId;
}

bool deleteItem(QStringList& entries, int index) {
  if (index <= 0 || index >= entries.size()) return false;
  db::Recordset& rs = formatItems();
  if (!findItem(rs, entryItemId(entries.at(index)))) return false;
  rs.Delete();
  entries.removeAt(index);
  return true;
}

}  // namespace zk_Pnt
