#include "grid/SheetFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>
#include <cmath>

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
  if (m & Style::FNumberText) o["numberText"] = s.numberText;
  return o;
}

// Thrown while a file is checked; the text is the message for the user.
struct BadFile {
  QString why;
};

[[noreturn]] void damaged(const char* what) {
  throw BadFile{QStringLiteral("表格文件已损坏：%1").arg(QString::fromUtf8(what))};
}

// Checked readers: anything of the wrong kind or out of range rejects the file.
int intIn(const QJsonValue& v, int lo, int hi, const char* what) {
  if (!v.isDouble()) damaged(what);
  const double d = v.toDouble();
  if (!(d >= lo && d <= hi) || d != std::floor(d)) damaged(what);
  return int(d);
}
double numberIn(const QJsonValue& v, double lo, double hi, const char* what) {
  if (!v.isDouble()) damaged(what);
  const double d = v.toDouble();
  if (!(d >= lo && d <= hi)) damaged(what);  // NaN fails too
  return d;
}
bool boolOf(const QJsonValue& v, const char* what) {
  if (!v.isBool()) damaged(what);
  return v.toBool();
}
QString textOf(const QJsonValue& v, const char* what) {
  if (!v.isString()) damaged(what);
  return v.toString();
}
QJsonArray arrayOf(const QJsonValue& v, const char* what) {
  if (v.isUndefined()) return {};
  if (!v.isArray()) damaged(what);
  return v.toArray();
}
QJsonObject objectOf(const QJsonValue& v, const char* what) {
  if (v.isUndefined()) return {};
  if (!v.isObject()) damaged(what);
  return v.toObject();
}
QRgb colourOf(const QJsonValue& v) {
  const double d = numberIn(v, 0, 4294967295.0, "颜色值超出范围");
  if (d != std::floor(d)) damaged("颜色值超出范围");
  return QRgb(uint32_t(d));
}

Style styleFromJson(const QJsonObject& o) {
  Style s;
  auto set = [&](const char* k, Style::Field f) {
    if (!o.contains(QLatin1String(k))) return false;
    s.mask |= f;
    return true;
  };
  if (set("type", Style::FType)) {
    const int code = intIn(o["type"], 0, 13, "单元格类型超出范围");
    if (!isCellTypeCode(code)) damaged("单元格类型超出范围");
    s.type = cellTypeFromCode(code);
  }
  if (set("hAlign", Style::FHAlign)) s.hAlign = int8_t(intIn(o["hAlign"], AlignDefault, AlignCenter, "对齐方式超出范围"));
  if (set("decimals", Style::FDecimals)) s.decimals = int8_t(intIn(o["decimals"], 0, 15, "小数位数超出范围"));
  if (set("min", Style::FMin)) s.min = numberIn(o["min"], -1e300, 1e300, "最小值超出范围");
  if (set("max", Style::FMax)) s.max = numberIn(o["max"], -1e300, 1e300, "最大值超出范围");
  if (set("maxLen", Style::FMaxLen)) s.maxLen = intIn(o["maxLen"], 0, 1 << 30, "长度限制超出范围");
  if (set("combo", Style::FComboList))
    for (const auto& v : arrayOf(o["combo"], "下拉列表有误")) s.comboList << textOf(v, "下拉列表有误");
  if (set("checkText", Style::FCheckText)) s.checkText = textOf(o["checkText"], "文字有误");
  if (set("buttonText", Style::FButtonText)) s.buttonText = textOf(o["buttonText"], "文字有误");
  if (set("locked", Style::FLocked)) s.locked = boolOf(o["locked"], "锁定标志有误");
  if (set("back", Style::FBackColor)) s.backColor = colourOf(o["back"]);
  if (set("fore", Style::FForeColor)) s.foreColor = colourOf(o["fore"]);
  if (set("bold", Style::FBold)) s.bold = boolOf(o["bold"], "字体设置有误");
  if (set("italic", Style::FItalic)) s.italic = boolOf(o["italic"], "字体设置有误");
  if (set("underline", Style::FUnderline)) s.underline = boolOf(o["underline"], "字体设置有误");
  if (set("strike", Style::FStrike)) s.strike = boolOf(o["strike"], "字体设置有误");
  if (set("fontSize", Style::FFontSize)) s.fontSize = float(numberIn(o["fontSize"], 0, 1638, "字号超出范围"));
  if (set("fontName", Style::FFontName)) s.fontName = textOf(o["fontName"], "字体设置有误");
  if (set("wrap", Style::FWrap)) s.wrap = boolOf(o["wrap"], "换行标志有误");
  if (set("numberText", Style::FNumberText)) s.numberText = boolOf(o["numberText"], "数字标志有误");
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

// A cell's value as saved; `error` set for an error value.
vb::Variant valueFromJson(const QJsonValue& kindValue, const QJsonValue& v, bool& error) {
  const QString kind = textOf(kindValue, "单元格值有误");
  error = false;
  bool ok = true;
  vb::Variant out;
  if (kind == QLatin1String("s")) {
    out = vb::Variant(textOf(v, "单元格值有误"));
  } else if (kind == QLatin1String("n")) {
    out = vb::Variant(numberIn(v, -1.7976931348623157e308, 1.7976931348623157e308, "单元格值有误"));
  } else if (kind == QLatin1String("l")) {
    out = vb::Variant(static_cast<long long>(textOf(v, "单元格值有误").toLongLong(&ok)));
  } else if (kind == QLatin1String("c")) {
    out = vb::Variant(vb::Currency::fromRaw(textOf(v, "单元格值有误").toLongLong(&ok)));
  } else if (kind == QLatin1String("b")) {
    out = vb::Variant(boolOf(v, "单元格值有误"));
  } else if (kind == QLatin1String("d")) {
    const QDateTime d = QDateTime::fromString(textOf(v, "单元格值有误"), Qt::ISODateWithMs);
    ok = d.isValid();
    out = vb::Variant(d);
  } else if (kind == QLatin1String("e")) {
    error = true;
  } else if (!kind.isEmpty()) {
    ok = false;
  }
  if (!ok) damaged("单元格值有误");
  return out;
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

namespace {

QByteArray readAllOf(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("无法打开文件：%1").arg(path);
    return QByteArray();
  }
  if (f.size() > SheetFile::kMaxBytes) {
    if (error) *error = QStringLiteral("文件太大，不能读入表格：%1").arg(path);
    return QByteArray();
  }
  QByteArray bytes = f.readAll();
  if (error) error->clear();
  return bytes;
}

bool sizeFits(qint64 cols, qint64 rows) {
  return cols >= 0 && rows >= 0 && cols <= Sheet::kMaxCols && rows <= Sheet::kMaxRows &&
         (cols + 1) * (rows + 1) <= SheetFile::kMaxCells;
}

QString tooLarge() {
  return QStringLiteral("表格太大：最多 %1 列、%2 行、共 %3 个单元格")
      .arg(Sheet::kMaxCols)
      .arg(Sheet::kMaxRows)
      .arg(SheetFile::kMaxCells);
}

// Everything a sheet file holds, checked, before any of it touches the sheet.
struct Parsed {
  bool dataOnly = false;
  int cols = 0, rows = 0;
  std::vector<Style> styles;
  double defaultColWidth = 8, defaultRowHeight = 12;
  std::vector<double> widths;
  std::vector<int> colHidden, rowHidden;
  std::vector<std::pair<int, double>> heights;
  std::vector<std::pair<int, int>> colStyles, rowStyles;  // index into styles, -1 none
  Style sheetStyle;
  struct CellData {
    int c, r;
    bool error;
    vb::Variant value;
    int style;
  };
  std::vector<CellData> cells;
  struct FormulaData {
    int c, r;
    QString text;
  };
  std::vector<FormulaData> formulas;
  QJsonObject view;
};

constexpr double kMaxExtent = 100000;  // widths in characters, heights in points

Parsed parseSheet(const QJsonObject& root) {
  Parsed p;
  p.dataOnly = root.contains(QLatin1String("dataOnly")) ? boolOf(root["dataOnly"], "文件头有误") : false;
  const QJsonValue mc = root["maxCols"], mr = root["maxRows"];
  if (!mc.isDouble() || !mr.isDouble()) damaged("文件头有误");
  const double cols = mc.toDouble(), rows = mr.toDouble();
  if (!(cols >= 0 && rows >= 0 && cols <= Sheet::kMaxCols && rows <= Sheet::kMaxRows) ||
      cols != std::floor(cols) || rows != std::floor(rows) || !sizeFits(qint64(cols), qint64(rows)))
    throw BadFile{tooLarge()};
  p.cols = int(cols);
  p.rows = int(rows);

  auto styleIndex = [&](const QJsonValue& v) {
    return intIn(v, 0, int(std::max<size_t>(p.styles.size(), 1)) - 1, "样式编号超出范围");
  };
  if (!p.dataOnly) {
    for (const auto& v : arrayOf(root["styles"], "样式有误")) p.styles.push_back(styleFromJson(objectOf(v, "样式有误")));
    const QJsonObject layout = objectOf(root["layout"], "布局有误");
    if (layout.contains(QLatin1String("defaultColWidth")))
      p.defaultColWidth = numberIn(layout["defaultColWidth"], 0, kMaxExtent, "列宽超出范围");
    if (layout.contains(QLatin1String("defaultRowHeight")))
      p.defaultRowHeight = numberIn(layout["defaultRowHeight"], 0, kMaxExtent, "行高超出范围");
    const QJsonArray widths = arrayOf(layout["colWidths"], "列宽有误");
    if (widths.size() > p.cols + 1) damaged("列宽有误");
    for (const auto& v : widths) p.widths.push_back(numberIn(v, 0, kMaxExtent, "列宽超出范围"));
    for (const auto& v : arrayOf(layout["colHidden"], "隐藏列有误"))
      p.colHidden.push_back(intIn(v, 0, p.cols, "隐藏列超出范围"));
    for (const auto& v : arrayOf(layout["rowHidden"], "隐藏行有误"))
      p.rowHidden.push_back(intIn(v, 0, p.rows, "隐藏行超出范围"));
    for (const auto& v : arrayOf(layout["rowHeights"], "行高有误")) {
      const QJsonArray a = arrayOf(v, "行高有误");
      if (a.size() != 2) damaged("行高有误");
      p.heights.emplace_back(intIn(a[0], 0, p.rows, "行高超出范围"), numberIn(a[1], 0, kMaxExtent, "行高超出范围"));
    }
    for (const auto& v : arrayOf(layout["colStyles"], "列样式有误")) {
      const QJsonArray a = arrayOf(v, "列样式有误");
      if (a.size() != 2) damaged("列样式有误");
      p.colStyles.emplace_back(intIn(a[0], 0, p.cols, "列样式超出范围"), styleIndex(a[1]));
    }
    for (const auto& v : arrayOf(layout["rowStyles"], "行样式有误")) {
      const QJsonArray a = arrayOf(v, "行样式有误");
      if (a.size() != 2) damaged("行样式有误");
      p.rowStyles.emplace_back(intIn(a[0], 0, p.rows, "行样式超出范围"), styleIndex(a[1]));
    }
    p.sheetStyle = styleFromJson(objectOf(layout["sheetStyle"], "样式有误"));
  }

  for (const auto& v : arrayOf(root["cells"], "单元格有误")) {
    const QJsonArray a = arrayOf(v, "单元格有误");
    if (a.size() < 4 || a.size() > 5) damaged("单元格有误");
    Parsed::CellData d{intIn(a[0], 0, p.cols, "单元格超出范围"), intIn(a[1], 0, p.rows, "单元格超出范围"), false,
                       vb::Variant(), -1};
    d.value = valueFromJson(a[2], a[3], d.error);
    if (!p.dataOnly && a.size() > 4) d.style = styleIndex(a[4]);
    p.cells.push_back(std::move(d));
  }
  for (const auto& v : arrayOf(root["formulas"], "公式有误")) {
    const QJsonArray a = arrayOf(v, "公式有误");
    if (a.size() != 3) damaged("公式有误");
    p.formulas.push_back({intIn(a[0], 1, std::max(p.cols, 1), "公式超出范围"), intIn(a[1], 0, p.rows, "公式超出范围"),
                          textOf(a[2], "公式有误")});
    if (p.formulas.back().c > p.cols) damaged("公式超出范围");
  }
  p.view = objectOf(root["view"], "文件头有误");
  return p;
}

}  // namespace

bool SheetFile::load(Sheet& s, const QString& path, QJsonObject* extra, QString* error) {
  QString why;
  const QByteArray bytes = readAllOf(path, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  return loadBytes(s, bytes, extra, error);
}

bool SheetFile::loadBytes(Sheet& s, const QByteArray& bytes, QJsonObject* extra, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (s.computing()) return fail(QStringLiteral("表格正在计算，不能读入文件"));
  if (bytes.size() > kMaxBytes) return fail(QStringLiteral("文件太大，不能读入表格"));
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) return fail(QStringLiteral("不是表格文件，或文件不完整"));
  const QJsonObject root = doc.object();
  if (root["format"].toString() != QLatin1String(kFormat)) return fail(QStringLiteral("不是表格文件"));
  Parsed p;
  try {
    p = parseSheet(root);
  } catch (const BadFile& bad) {
    return fail(bad.why);
  }
  if (error) error->clear();
  const bool dataOnly = p.dataOnly;
  const int cols = p.cols, rows = p.rows;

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
    for (const Style& st : p.styles) styleIds.push_back(s.styles_.intern(st));
  }
  s.resize(cols, rows);
  auto styleAt = [&](int i) -> uint32_t { return i >= 0 && size_t(i) < styleIds.size() ? styleIds[i] : 0; };

  if (!dataOnly) {
    s.defaultColWidth_ = p.defaultColWidth;
    s.defaultRowHeight_ = p.defaultRowHeight;
    for (int c = 0; c <= cols; ++c) s.colWidth_[c] = size_t(c) < p.widths.size() ? p.widths[c] : s.defaultColWidth_;
    std::fill(s.colHidden_.begin(), s.colHidden_.end(), 0);
    std::fill(s.rowHidden_.begin(), s.rowHidden_.end(), 0);
    std::fill(s.rowHeight_.begin(), s.rowHeight_.end(), -1);
    for (int c : p.colHidden) s.colHidden_[c] = 1;
    for (int r : p.rowHidden) s.rowHidden_[r] = 1;
    for (const auto& [r, h] : p.heights) s.rowHeight_[r] = h;
    for (const auto& [c, i] : p.colStyles) s.colStyle_[c] = styleAt(i);
    for (const auto& [r, i] : p.rowStyles) s.rowStyle_[r] = styleAt(i);
    s.sheetStyle_ = p.sheetStyle;
  }

  for (auto& d : p.cells) {
    Sheet::Cell& cell = s.at(d.c, d.r);
    cell.error = d.error;
    cell.value = std::move(d.value);
    if (!dataOnly && d.style >= 0) cell.style = styleAt(d.style);
  }
  for (const auto& f : p.formulas) {
    if (f.r == 0)
      s.engine_->setColumnFormula(f.c, f.text);
    else
      s.engine_->setCellFormula(f.c, f.r, f.text);
  }
  s.engine_->markAllDirty();
  if (extra) *extra = p.view;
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

bool SheetFile::loadTab(Sheet& s, const QString& path, QString* error) {
  QString why;
  const QByteArray bytes = readAllOf(path, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  return loadTabBytes(s, bytes, error);
}

bool SheetFile::loadTabBytes(Sheet& s, const QByteArray& bytes, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (s.computing()) return fail(QStringLiteral("表格正在计算，不能读入文件"));
  if (bytes.size() > kMaxBytes) return fail(QStringLiteral("文件太大，不能读入表格"));
  // The size first, from the bytes: a few bytes of tabs and line ends can ask for more
  // rows times columns than any sheet holds.
  qint64 lines = 0, cols = s.maxCols(), tabs = 0;
  bool open = false;  // a line has begun that no line end closed yet
  for (const char ch : bytes) {
    if (ch == '\n') {
      ++lines;
      cols = std::max(cols, tabs + 1);
      tabs = 0;
      open = false;
    } else {
      open = true;
      if (ch == '\t') ++tabs;
    }
  }
  if (open) {
    ++lines;
    cols = std::max(cols, tabs + 1);
  }
  if (!sizeFits(cols, lines)) return fail(tooLarge());
  if (error) error->clear();

  QString text = QString::fromUtf8(bytes);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList rows = text.split(u'\n');
  if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  s.clear({-1, -1, -1, -1}, true);
  s.setSize(int(cols), int(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList fields = rows[r].split(u'\t');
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
