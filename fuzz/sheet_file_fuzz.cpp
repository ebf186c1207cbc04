// Feeds arbitrary bytes to the grid's own file reader: it must refuse what it cannot take,
// leave the sheet as it was, and never crash or allocate without bound.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "grid/Sheet.h"
#include "grid/SheetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "sheet_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  grid::Sheet s;
  s.setSize(3, 4);
  s.setText(1, 1, QStringLiteral("甲"));
  s.setFormula(2, 1, QStringLiteral("A1&\"乙\""));
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QString error;
  if (grid::SheetFile::loadBytes(s, bytes, nullptr, &error)) {
    // Whatever was taken must compute and read back.
    for (int r = 0; r <= std::min(s.maxRows(), 50); ++r)
      for (int c = 0; c <= std::min(s.maxCols(), 50); ++c) (void)s.text(c, r);
  } else if (error.isEmpty() || s.maxCols() != 3 || s.maxRows() != 4 || s.text(1, 1) != QStringLiteral("甲") ||
             s.text(2, 1) != QStringLiteral("甲乙")) {
    std::abort();  // refused, yet no reason given or the sheet changed
  }
  return 0;
}
