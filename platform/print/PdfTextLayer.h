#pragma once
#include <QByteArray>
#include <vector>

#include "print/Page.h"

namespace print {

// Qt names each embedded glyph by the lowest code point that the font maps to it, so in the CJK
// fonts a radical (U+2F08, U+2EDA) stands for the character that shares its glyph (人, 页).
// Rewrites the ToUnicode maps of `pdf`, drawn from `pages`, so that each glyph names a character
// that was printed with it. Entries that are right, and maps it cannot read, stay as they are.
void restorePrintedCharacters(QByteArray& pdf, const std::vector<Page>& pages);

}  // namespace print
