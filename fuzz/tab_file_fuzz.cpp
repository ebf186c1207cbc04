// Feeds arbitrary bytes to the tab-separated file reader of the grid.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "grid/Sheet.h"
#include "grid/SheetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "tab_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  grid::Sheet s;
  s.setSize(2, 2);
  s.setStyle(grid::CellRange::block(1, -1, 1, -1), [] {
    grid::Style st;
    st.mask = grid::Style::FType;
    st.type = grid::CellType::Float;
    return st;
  }());
  s.setText(2, 2, QStringLiteral("旧"));
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QString error;
  if (grid::SheetFile::loadTabBytes(s, bytes, &error)) {
    for (int r = 1; r <= std::min(s.maxRows(), 50); ++r)
      for (int c = 1; c <= std::min(s.maxCols(), 50); ++c) (void)s.text(c, r);
  } else if (error.isEmpty() || s.maxCols() != 2 || s.maxRows() != 2 || s.text(2, 2) != QStringLiteral("旧")) {
    std::abort();
  }
  return 0;
}
