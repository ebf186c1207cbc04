#include "grid/SheetFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

#include "grid/FormulaEngine.h"
#include "grid/Sheet.h"
#include "vb/Conv.h"

namespace grid {

namespace {

const char* const kFormat = "zk-grid";

QJsonObject styleToJson(const Style& s) {
  QJsonObject o;
  const uint32_t m = s.mask;
  if (m & Style::FType) o["type"] = int(s.type);
  if (m & Style::FHAlign) o["hAlign"] = int(s.hAlign);
  if (m & Style::FDecimals) o["decimals"] = int(s.decimals);
  if (m & Style::FMin) o["min"] = s.min;
  if (m & Style::FMax) o["max"] = s.max;
  if (m & Style::FMaxLen) o["maxLen"] = s.maxLen;
  if (m & Style::FComboList) o["combo"] = QJsonArray::fromStringList(s.comboList);
  if (m & Style::FCheckText) o["checkText"] = s.checkText;
  if (m & Style::FButtonText) o["buttonText"] = s.buttonText;
  if (m & Style::FLocked) o["locked"] = s.locked;
  if (m & Style::FBackColor) o["back"] = double(s.backColor);
  if (m & Style::FForeColor) o["fore"] = double(s.foreColor);
  if (m & Style::FBold) o["bold"] = s.bold;
  if (m & Style::FItalic) o["italic"] = s.italic;
  if (m & Style::FUnderline) o["underline"] = s.underline;
  if (m & Style::FStrike) o["strike"] = s.strike;
  if (m & Style::FFontSize) o["fontSize"] = double(s.fontSize);
  if (m & Style::FFontName) o["fontName"] = s.fontName;
  if (m & Style::FWrap) o["wrap"] = s.wrap;
  return o;
}

Style styleFromJson(const QJsonObject& o) {
  Style s;
  auto set = [&](const char* k, Style::Field f) {
    if (!o.contains(QLatin1String(k))) return false;
    s.mask |= f;
    return true;
  };
  if (set("type", Style::FType)) s.type = cellTypeFromCode(o["type"].toInt());
  if (set("hAlign", Style::FHAlign)) s.hAlign = int8_t(o["hAlign"].toInt());
  if (set("decimals", Style::FDecimals)) s.decimals = int8_t(o["decimals"].toInt());
  if (set("min", Style::FMin)) s.min = o["min"].toDouble();
  if (set("max", Style::FMax)) s.max = o["max"].toDouble();
  if (set("maxLen", Style::FMaxLen)) s.maxLen = o["maxLen"].toInt();
  if (set("combo", Style::FComboList))
    for (const auto& v : o["combo"].toArray()) s.comboList << v.toString();
  if (set("checkText", Style::FCheckText)) s.checkText = o["checkText"].toString();
  if (set("buttonText", Style::FButtonText)) s.buttonText = o["buttonText"].toString();
  if (set("locked", Style::FLocked)) s.locked = o["locked"].toBool();
  if (set("back", Style::FBackColor)) s.backColor = QRgb(o["back"].toDouble());
  if (set("fore", Style::FForeColor)) s.foreColor = QRgb(o["fore"].toDouble());
  if (set("bold", Style::FBold)) s.bold = o["bold"].toBool();
  if (set("italic", Style::FItalic)) s.italic = o["italic"].toBool();
  if (set("underline", Style::FUnderline)) s.underline = o["underline"].toBool();
  if (set("strike", Style::FStrike)) s.strike = o["strike"].toBool();
  if (set("fontSize", Style::FFontSize)) s.fontSize = float(o["fontSize"].toDouble());
  if (set("fontName", Style::FFontName)) s.fontName = o["fontName"].toString();
  if (set("wrap", Style::FWrap)) s.wrap = o["wrap"].toBool();
  return s;
}

QJsonArray valueToJson(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::String:
      return {"s", std::get<QString>(v.raw())};
    case vb::VarType::Double:
      return {"n", std::get<double>(v.raw())};
    case vb::VarType::Long:
      return {"l", QString::number(std::get<int64_t>(v.raw()))};
    case vb::VarType::Currency:
      return {"c", QString::number(std::get<vb::Currency>(v.raw()).tenThousandths)};
    case vb::VarType::Boolean:
      return {"b", std::get<bool>(v.raw())};
    case vb::VarType::Date:
      return {"d", std::get<QDateTime>(v.raw()).toString(Qt::ISODateWithMs)};
    default:
      return {};
  }
}

vb::Variant valueFromJson(const QString& kind, const QJsonValue& v) {
  if (kind == QLatin1String("s")) return vb::Variant(v.toString());
  if (kind == QLatin1String("n")) return vb::Variant(v.toDouble());
  if (kind == QLatin1String("l")) return vb::Variant(static_cast<long long>(v.toString().toLongLong()));
  if (kind == QLatin1String("c")) return vb::Variant(vb::Currency::fromRaw(v.toString().toLongLong()));
  if (kind == QLatin1String("b")) return vb::Variant(v.toBool());
  if (kind == QLatin1String("d")) return vb::Variant(QDateTime::fromString(v.toString(), Qt::ISODateWithMs));
  return vb::Variant();
}

bool writeFile(const QString& path, const QByteArray& bytes, bool append = false) {
  if (append) {
    QFile f(path);
    if (!f.open(QIODevice::Append)) return false;
    return f.write(bytes) == bytes.size();
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) return false;
  return f.commit();
}

}  // namespace

bool SheetFile::save(const Sheet& s, const QString& path, bool dataOnly, const QJsonObject& extra) {
  s.flush();
  QJsonObject root;
  root["format"] = kFormat;
  root["version"] = 1;
  root["dataOnly"] = dataOnly;
  root["maxCols"] = s.cols_;
  root["maxRows"] = s.rows_;

  QJsonArray styles;
  QHash<uint32_t, int> styleIndex;
  auto styleRef = [&](uint32_t id) {
    auto it = styleIndex.constFind(id);
    if (it != styleIndex.constEnd()) return it.value();
    styles.append(styleToJson(s.styles_.at(id)));
    const int i = int(styles.size()) - 1;
    styleIndex.insert(id, i);
    return i;
  };

  QJsonArray cells;
  for (int r = 0; r <= s.rows_; ++r)
    for (int c = 0; c <= s.cols_; ++c) {
      const Sheet::Cell& cell = s.at(c, r);
      const bool hasStyle = !dataOnly && cell.style != 0;
      if (cell.value.isEmpty() && !cell.error && !hasStyle) continue;
      QJsonArray a{c, r};
      if (cell.error)
        a << "e" << QJsonValue();
      else if (cell.value.isEmpty())
        a << "" << QJsonValue();
      else
        for (const auto& v : valueToJson(cell.value)) a << v;
      if (hasStyle) a << styleRef(cell.style);
      cells.append(a);
    }
  root["cells"] = cells;

  QJsonArray formulas;
  s.engine_->forEachFormula([&](int c, int r, const QString& text) { formulas.append(QJsonArray{c, r, text}); });
  root["formulas"] = formulas;

  if (!dataOnly) {
    QJsonObject layout;
    layout["defaultColWidth"] = s.defaultColWidth_;
    layout["defaultRowHeight"] = s.defaultRowHeight_;
    QJsonArray widths, colHidden, colStyles;
    for (int c = 0; c <= s.cols_; ++c) {
      widths.append(s.colWidth_[c]);
      if (s.colHidden_[c]) colHidden.append(c);
      if (s.colStyle_[c]) colStyles.append(QJsonArray{c, styleRef(s.colStyle_[c])});
    }
    QJsonArray heights, rowHidden, rowStyles;
    for (int r = 0; r <= s.rows_; ++r) {
      if (s.rowHeight_[r] >= 0) heights.append(QJsonArray{r, s.rowHeight_[r]});
      if (s.rowHidden_[r]) rowHidden.append(r);
      if (s.rowStyle_[r]) rowStyles.append(QJsonArray{r, styleRef(s.rowStyle_[r])});
    }
    layout["colWidths"] = widths;
    layout["colHidden"] = colHidden;
    layout["colStyles"] = colStyles;
    layout["rowHeights"] = heights;
    layout["rowHidden"] = rowHidden;
    layout["rowStyles"] = rowStyles;
    layout["sheetStyle"] = styleToJson(s.sheetStyle_);
    root["layout"] = layout;
    root["styles"] = styles;
  }
  if (!extra.isEmpty()) root["view"] = extra;
  return writeFile(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

bool SheetFile::load(Sheet& s, const QString& path, QJsonObject* extra) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
  const QJsonObject root = doc.object();
  if (root["format"].toString() != QLatin1String(kFormat)) return false;
  const bool dataOnly = root["dataOnly"].toBool();
  const int cols = std::max(0, root["maxCols"].toInt()), rows = std::max(0, root["maxRows"].toInt());

  // Empty everything the file replaces, then take its size.
  s.engine_->clearFormulas(0, 0, s.cols_, s.rows_);
  for (int c = 1; c <= s.cols_; ++c) s.engine_->setColumnFormula(c, QString());
  for (auto& cell : s.cells_) {
    cell.value = vb::Variant();
    cell.error = false;
    if (!dataOnly) cell.style = 0;
  }
  std::vector<uint32_t> styleIds;
  if (!dataOnly) {
    s.styles_.clear();
    s.sheetStyle_ = Style();
    std::fill(s.colStyle_.begin(), s.colStyle_.end(), 0);
    std::fill(s.rowStyle_.begin(), s.rowStyle_.end(), 0);
    for (const auto& v : root["styles"].toArray()) styleIds.push_back(s.styles_.intern(styleFromJson(v.toObject())));
  }
  s.resize(cols, rows);
  auto styleAt = [&](const QJsonValue& v) -> uint32_t {
    const int i = v.toInt(-1);
    return i >= 0 && size_t(i) < styleIds.size() ? styleIds[i] : 0;
  };

  if (!dataOnly) {
    const QJsonObject layout = root["layout"].toObject();
    s.defaultColWidth_ = layout["defaultColWidth"].toDouble(8);
    s.defaultRowHeight_ = layout["defaultRowHeight"].toDouble(12);
    const QJsonArray widths = layout["colWidths"].toArray();
    for (int c = 0; c <= cols; ++c) s.colWidth_[c] = c < widths.size() ? widths[c].toDouble() : s.defaultColWidth_;
    std::fill(s.colHidden_.begin(), s.colHidden_.end(), 0);
    std::fill(s.rowHidden_.begin(), s.rowHidden_.end(), 0);
    std::fill(s.rowHeight_.begin(), s.rowHeight_.end(), -1);
    for (const auto& v : layout["colHidden"].toArray())
      if (v.toInt() >= 0 && v.toInt() <= cols) s.colHidden_[v.toInt()] = 1;
    for (const auto& v : layout["rowHidden"].toArray())
      if (v.toInt() >= 0 && v.toInt() <= rows) s.rowHidden_[v.toInt()] = 1;
    for (const auto& v : layout["rowHeights"].toArray()) {
      const QJsonArray a = v.toArray();
      const int r = a[0].toInt(-1);
      if (r >= 0 && r <= rows) s.rowHeight_[r] = a[1].toDouble();
    }
    for (const auto& v : layout["colStyles"].toArray()) {
      const QJsonArray a = v.toArray();
      const int c = a[0].toInt(-1);
      if (c >= 0 && c <= cols) s.colStyle_[c] = styleAt(a[1]);
    }
    for (const auto& v : layout["rowStyles"].toArray()) {
      const QJsonArray a = v.toArray();
      const int r = a[0].toInt(-1);
      if (r >= 0 && r <= rows) s.rowStyle_[r] = styleAt(a[1]);
    }
    s.sheetStyle_ = styleFromJson(layout["sheetStyle"].toObject());
  }

  for (const auto& v : root["cells"].toArray()) {
    const QJsonArray a = v.toArray();
    const int c = a[0].toInt(-1), r = a[1].toInt(-1);
    if (c < 0 || r < 0 || c > cols || r > rows) continue;
    Sheet::Cell& cell = s.at(c, r);
    const QString kind = a[2].toString();
    cell.error = kind == QLatin1String("e");
    cell.value = valueFromJson(kind, a[3]);
    if (!dataOnly && a.size() > 4) cell.style = styleAt(a[4]);
  }
  for (const auto& v : root["formulas"].toArray()) {
    const QJsonArray a = v.toArray();
    const int c = a[0].toInt(-1), r = a[1].toInt(-1);
    if (c < 1 || c > cols || r < 0 || r > rows) continue;
    if (r == 0)
      s.engine_->setColumnFormula(c, a[2].toString());
    else
      s.engine_->setCellFormula(c, r, a[2].toString());
  }
  s.engine_->markAllDirty();
  if (extra) *extra = root["view"].toObject();
  if (s.listener_) {
    s.listener_->sheetLayoutChanged(-1, -1);
    s.listener_->sheetDataChanged(0, 0, s.cols_, s.rows_);
    s.listener_->sheetRecalcPending();
  }
  return true;
}

bool SheetFile::saveTab(const Sheet& s, const QString& path) {
  QString out;
  for (int r = 1; r <= s.maxRows(); ++r) {
    for (int c = 1; c <= s.maxCols(); ++c) {
      if (c > 1) out += u'\t';
      out += s.text(c, r);
    }
    out += QLatin1String("\r\n");
  }
  return writeFile(path, out.toUtf8());
}

bool SheetFile::loadTab(Sheet& s, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(f.readAll());
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  int cols = s.maxCols();
  for (const QString& l : lines) cols = std::max(cols, int(l.count(u'\t')) + 1);
  s.clear({-1, -1, -1, -1}, true);
  s.setSize(cols, int(lines.size()));
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList fields = lines[r].split(u'\t');
    for (int c = 0; c < fields.size(); ++c)
      if (!fields[c].isEmpty()) s.setText(c + 1, r + 1, fields[c]);
  }
  return true;
}

bool SheetFile::exportHtml(const Sheet& s, const QString& path, bool append) {
  auto shown = [&](int c) { return !s.colHidden(c) && s.colWidth(c) > 0; };
  QString out;
  if (!append || !QFile::exists(path)) out += QLatin1String("<html><head><meta charset=\"utf-8\"></head><body>\r\n");
  out += QLatin1String("<table border=\"1\" cellspacing=\"0\">\r\n<tr>");
  for (int c = 1; c <= s.maxCols(); ++c)
    if (shown(c)) out += QLatin1String("<th>") + s.text(c, 0).toHtmlEscaped() + QLatin1String("</th>");
  out += QLatin1String("</tr>\r\n");
  for (int r = 1; r <= s.maxRows(); ++r) {
    if (s.rowHidden(r)) continue;
    out += QLatin1String("<tr>");
    for (int c = 1; c <= s.maxCols(); ++c) {
      if (!shown(c)) continue;
      const HAlign a = s.style(c, r).alignment();
      out += a == AlignRight    ? QLatin1String("<td align=\"right\">")
             : a == AlignCenter ? QLatin1String("<td align=\"center\">")
                                : QLatin1String("<td>");
      out += s.text(c, r).toHtmlEscaped() + QLatin1String("</td>");
    }
    out += QLatin1String("</tr>\r\n");
  }
  out += QLatin1String("</table>\r\n");
  return writeFile(path, out.toUtf8(), append && QFile::exists(path));
}

}  // namespace grid
