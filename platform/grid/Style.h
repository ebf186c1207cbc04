#pragma once
// Cell types and the per-cell settings of the grid. A Style carries only the fields named
// in its mask, so that settings made on the whole sheet, a column, a row and a cell can
// be layered: for each field the latest setting that covers a cell wins.
#include <QHash>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace grid {

// Numbered as the list windows store them in their column dictionary.
enum class CellType : int8_t {
  Date = 0,
  Edit = 1,        // text with an optional byte limit
  Float = 2,       // number with decimal places, minimum and maximum
  Integer = 3,     // number without decimals
  StaticText = 5,  // shown, never edited
  Button = 7,
  ComboBox = 8,  // a pick list
  CheckBox = 10,
};
// Any other code becomes an edit cell; 12 and 13 (currency, number) become Float.
CellType cellTypeFromCode(int code);
// True for the codes above (those a sheet file may hold).
bool isCellTypeCode(int code);
inline bool isNumeric(CellType t) { return t == CellType::Float || t == CellType::Integer; }

enum HAlign : int8_t { AlignDefault = -1, AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

struct Style {
  enum Field : uint32_t {
    FType = 1u << 0,
    FHAlign = 1u << 1,
    FDecimals = 1u << 2,
    FMin = 1u << 3,
    FMax = 1u << 4,
    FMaxLen = 1u << 5,
    FComboList = 1u << 6,
    FCheckText = 1u << 7,
    FButtonText = 1u << 8,
    FLocked = 1u << 9,
    FBackColor = 1u << 10,
    FForeColor = 1u << 11,
    FBold = 1u << 12,
    FItalic = 1u << 13,
    FUnderline = 1u << 14,
    FStrike = 1u << 15,
    FFontSize = 1u << 16,
    FFontName = 1u << 17,
    FWrap = 1u << 18,
    FNumberText = 1u << 19,
  };

  uint32_t mask = 0;
  CellType type = CellType::Edit;
  int8_t hAlign = AlignDefault;
  int8_t decimals = 2;
  bool locked = false;
  bool bold = false, italic = false, underline = false, strike = false;
  bool wrap = false;
  int maxLen = 0;  // bytes of the Chinese code page; 0 no limit
  // An edit cell that takes only a number, typed or pasted, with any decimals; kept as typed.
  bool numberText = false;
  double min = -9999999999.99;
  double max = 9999999999.99;
  QRgb backColor = 0;  // used only when the mask names it
  QRgb foreColor = 0;
  float fontSize = 0;  // points; 0 the grid's font
  QString fontName;
  QStringList comboList;
  QString checkText;
  QString buttonText;

  bool has(Field f) const { return mask & f; }
  // Copies the fields that `over` sets.
  void merge(const Style& over);
  void clearFields(uint32_t fields);
  // The effective horizontal alignment: numbers right, everything else left.
  HAlign alignment() const;

  bool operator==(const Style& o) const;
};

size_t qHash(const Style& s, size_t seed = 0);

// Interned styles: cells hold a small id, equal styles share one entry. Id 0 is the
// empty style (no field set).
class StyleTable {
 public:
  StyleTable();
  uint32_t intern(const Style& s);
  const Style& at(uint32_t id) const { return styles_[id]; }
  size_t size() const { return styles_.size(); }
  void clear();

 private:
  std::vector<Style> styles_;
  QHash<Style, uint32_t> ids_;
};

}  // namespace grid
