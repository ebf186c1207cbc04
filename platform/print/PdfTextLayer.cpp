#include "print/PdfTextLayer.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

#include "print/TextMetrics.h"

namespace print {

namespace {

using Replacements = QHash<char16_t, char16_t>;

// The glyph of every code point of a font, and the lowest code point naming each glyph.
struct GlyphNames {
  QList<quint32> glyphs;
  QHash<quint32, char16_t> lowest;
};

// The same for every job in a font: worked out once a font, under its family and style.
const GlyphNames& glyphNames(const QString& key, const QRawFont& raw) {
  thread_local QHash<QString, GlyphNames> known;
  const auto it = known.constFind(key);
  if (it != known.constEnd()) return *it;
  static const QString allCodes = [] {
    QString s(0x10000, Qt::Uninitialized);
    for (int i = 0; i < 0x10000; ++i) s[i] = QChar(char16_t(i));
    for (int i = 0xD800; i < 0xE000; ++i) s[i] = QChar(u' ');   // no lone surrogates
    return s;
  }();
  GlyphNames names;
  names.glyphs = raw.glyphIndexesForString(allCodes);
  if (names.glyphs.size() == allCodes.size())
    for (int i = int(names.glyphs.size()) - 1; i >= 0; --i)
      if (names.glyphs[i] != 0) names.lowest.insert(names.glyphs[i], char16_t(i));
  return *known.insert(key, std::move(names));
}

// For every font the text is drawn in (fallbacks included): a code point that was not printed
// but is the lowest one naming the glyph of a printed character becomes that character.
Replacements replacementsFor(const std::vector<Page>& pages) {
  // Code points printed, in all and per font; a page holds few fonts and many ops.
  std::vector<bool> printed(0x10000);
  std::vector<std::pair<Font, std::vector<bool>>> byFont;
  for (const Page& page : pages)
    for (const Op& op : page.ops) {
      if (op.kind != Op::Kind::Text || op.text.isEmpty()) continue;
      auto it = std::find_if(byFont.begin(), byFont.end(), [&](const auto& f) { return f.first == op.font; });
      if (it == byFont.end()) it = byFont.insert(byFont.end(), {op.font, std::vector<bool>(0x10000)});
      for (const QChar c : op.text) {
        it->second[c.unicode()] = true;
        printed[c.unicode()] = true;
      }
    }

  QHash<QString, QRawFont> engines;
  for (const auto& [font, chars] : byFont) {
    QString text;
    for (int c = 0; c < 0x10000; ++c)
      if (chars[c]) text.append(QChar(char16_t(c)));
    QTextLayout layout(text, qtFont(font));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      engines.insert(raw.familyName() + QLatin1Char('/') + raw.styleName(), raw);
    }
  }

  Replacements out;
  for (auto engine = engines.cbegin(); engine != engines.cend(); ++engine) {
    const GlyphNames& names = glyphNames(engine.key(), engine.value());
    const QList<quint32>& glyphs = names.glyphs;
    const QHash<quint32, char16_t>& lowest = names.lowest;
    if (glyphs.size() != 0x10000) continue;
    for (int c = 0; c < 0x10000; ++c) {
      if (!printed[c] || glyphs[c] == 0) continue;
      const auto first = lowest.constFind(glyphs[c]);
      if (first == lowest.constEnd() || *first == c || printed[*first]) continue;
      if (!out.contains(*first)) out.insert(*first, char16_t(c));
    }
  }
  return out;
}

int hexValue(const QByteArray& pdf, qsizetype at) {
  bool ok = false;
  const int v = pdf.mid(at, 4).toInt(&ok, 16);
  return ok ? v : -1;
}

void writeHex(QByteArray& pdf, qsizetype at, char16_t value) {
  const QByteArray hex = QByteArray::number(uint(value), 16).toUpper().rightJustified(4, '0');
  for (int i = 0; i < 4; ++i) pdf[at + i] = hex[i];
}

// One bfrange line: "<first> <last> <code>" or "<first> <last> [<code> <code> ...]". Codes are
// written over in place with as many digits, so no offset in the file moves. A range that counts
// up from one code is left alone.
void patchLine(QByteArray& pdf, qsizetype begin, qsizetype end, const Replacements& map) {
  std::vector<qsizetype> tokens;   // offsets of 4-digit hex values
  for (qsizetype i = pdf.indexOf('<', begin); i >= 0 && i < end; i = pdf.indexOf('<', i + 1))
    if (i + 5 < end + 1 && pdf[i + 5] == '>') tokens.push_back(i + 1);
  if (tokens.size() < 3) return;
  const bool array = pdf.indexOf('[', begin) >= 0 && pdf.indexOf('[', begin) < end;
  const int first = hexValue(pdf, tokens[0]), last = hexValue(pdf, tokens[1]);
  if (!array && first != last) return;
  for (size_t k = 2; k < tokens.size(); ++k) {
    const int code = hexValue(pdf, tokens[k]);
    if (code < 0) continue;
    const auto it = map.constFind(char16_t(code));
    if (it != map.constEnd()) writeHex(pdf, tokens[k], *it);
  }
}

}  // namespace

void restorePrintedCharacters(QByteArray& pdf, const std::vector<Page>& pages) {
  const Replacements map = replacementsFor(pages);
  if (map.isEmpty()) return;
  static const QByteArray kBegin("beginbfrange\n"), kEnd("endbfrange");
  for (qsizetype at = pdf.indexOf("/CMapName /Adobe-Identity-UCS def"); at >= 0;
       at = pdf.indexOf("/CMapName /Adobe-Identity-UCS def", at + 1)) {
    const qsizetype cmapEnd = pdf.indexOf("endcmap", at);
    if (cmapEnd < 0) return;
    for (qsizetype block = pdf.indexOf(kBegin, at); block >= 0 && block < cmapEnd;
         block = pdf.indexOf(kBegin, block + 1)) {
      const qsizetype blockEnd = pdf.indexOf(kEnd, block + kBegin.size());
      if (blockEnd < 0 || blockEnd > cmapEnd) break;
      for (qsizetype line = block + kBegin.size(); line < blockEnd;) {
        qsizetype next = pdf.indexOf('\n', line);
        if (next < 0 || next > blockEnd) next = blockEnd;
        patchLine(pdf, line, next, map);
        line = next + 1;
      }
    }
  }
}

}  // namespace print
