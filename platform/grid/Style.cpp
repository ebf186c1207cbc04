#include "grid/Style.h"

namespace grid {

CellType cellTypeFromCode(int code) {
  switch (code) {
    case 0:
      return CellType::Date;
    case 2:
    case 12:
    case 13:
      return CellType::Float;
    case 3:
      return CellType::Integer;
    case 5:
      return CellType::StaticText;
    case 7:
      return CellType::Button;
    case 8:
      return CellType::ComboBox;
    case 10:
      return CellType::CheckBox;
    default:
      return CellType::Edit;
  }
}

bool isCellTypeCode(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
      return true;
    default:
      return false;
  }
}

void Style::merge(const Style& o) {
  const uint32_t m = o.mask;
  if (!m) return;
  if (m & FType) type = o.type;
  if (m & FHAlign) hAlign = o.hAlign;
  if (m & FDecimals) decimals = o.decimals;
  if (m & FMin) min = o.min;
  if (m & FMax) max = o.max;
  if (m & FMaxLen) maxLen = o.maxLen;
  if (m & FComboList) comboList = o.comboList;
  if (m & FCheckText) checkText = o.checkText;
  if (m & FButtonText) buttonText = o.buttonText;
  if (m & FLocked) locked = o.locked;
  if (m & FBackColor) backColor = o.backColor;
  if (m & FForeColor) foreColor = o.foreColor;
  if (m & FBold) bold = o.bold;
  if (m & FItalic) italic = o.italic;
  if (m & FUnderline) underline = o.underline;
  if (m & FStrike) strike = o.strike;
  if (m & FFontSize) fontSize = o.fontSize;
  if (m & FFontName) fontName = o.fontName;
  if (m & FWrap) wrap = o.wrap;
  if (m & FNumberText) numberText = o.numberText;
  mask |= m;
}

void Style::clearFields(uint32_t fields) {
  // Values outside the mask are never read, so dropping the bits is enough.
  mask &= ~fields;
}

HAlign Style::alignment() const {
  if (hAlign != AlignDefault) return HAlign(hAlign);
  return isNumeric(type) ? AlignRight : AlignLeft;
}

bool Style::operator==(const Style& o) const {
  if (mask != o.mask) return false;
  const uint32_t m = mask;
  return (!(m & FType) || type == o.type) && (!(m & FHAlign) || hAlign == o.hAlign) &&
         (!(m & FDecimals) || decimals == o.decimals) && (!(m & FMin) || min == o.min) &&
         (!(m & FMax) || max == o.max) && (!(m & FMaxLen) || maxLen == o.maxLen) &&
         (!(m & FComboList) || comboList == o.comboList) && (!(m & FCheckText) || checkText == o.checkText) &&
         (!(m & FButtonText) || buttonText == o.buttonText) && (!(m & FLocked) || locked == o.locked) &&
         (!(m & FBackColor) || backColor == o.backColor) && (!(m & FForeColor) || foreColor == o.foreColor) &&
         (!(m & FBold) || bold == o.bold) && (!(m & FItalic) || italic == o.italic) &&
         (!(m & FUnderline) || underline == o.underline) && (!(m & FStrike) || strike == o.strike) &&
         (!(m & FFontSize) || fontSize == o.fontSize) && (!(m & FFontName) || fontName == o.fontName) &&
         (!(m & FWrap) || wrap == o.wrap) && (!(m & FNumberText) || numberText == o.numberText);
}

size_t qHash(const Style& s, size_t seed) {
  auto hash = [](size_t h, const auto& v) { return h ^ (::qHash(v) + 0x9e3779b9 + (h << 6) + (h >> 2)); };
  seed = hash(seed, s.mask);
  const uint32_t m = s.mask;
  if (m & Style::FType) seed = hash(seed, int(s.type));
  if (m & Style::FHAlign) seed = hash(seed, int(s.hAlign));
  if (m & Style::FDecimals) seed = hash(seed, int(s.decimals));
  if (m & Style::FMin) seed = hash(seed, s.min);
  if (m & Style::FMax) seed = hash(seed, s.max);
  if (m & Style::FMaxLen) seed = hash(seed, s.maxLen);
  if (m & Style::FComboList) seed = hash(seed, s.comboList.join(QChar(9)));
  if (m & Style::FCheckText) seed = hash(seed, s.checkText);
  if (m & Style::FButtonText) seed = hash(seed, s.buttonText);
  if (m & Style::FLocked) seed = hash(seed, s.locked);
  if (m & Style::FBackColor) seed = hash(seed, s.backColor);
  if (m & Style::FForeColor) seed = hash(seed, s.foreColor);
  if (m & (Style::FBold | Style::FItalic | Style::FUnderline | Style::FStrike))
    seed = hash(seed, int(s.bold) | int(s.italic) << 1 | int(s.underline) << 2 | int(s.strike) << 3);
  if (m & Style::FFontSize) seed = hash(seed, s.fontSize);
  if (m & Style::FFontName) seed = hash(seed, s.fontName);
  if (m & Style::FWrap) seed = hash(seed, s.wrap);
  if (m & Style::FNumberText) seed = hash(seed, s.numberText);
  return seed;
}

StyleTable::StyleTable() { clear(); }

void StyleTable::clear() {
  styles_.clear();
  ids_.clear();
  styles_.push_back(Style());
  ids_.insert(Style(), 0);
}

uint32_t StyleTable::intern(const Style& s) {
  if (!s.mask) return 0;
  auto it = ids_.constFind(s);
  if (it != ids_.constEnd()) return it.value();
  styles_.push_back(s);
  const uint32_t id = uint32_t(styles_.size() - 1);
  ids_.insert(s, id);
  return id;
}

}  // namespace grid
