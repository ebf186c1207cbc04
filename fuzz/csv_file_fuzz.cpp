// Feeds arbitrary bytes to the import/export library's CSV reader and value reader.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "zk_Load/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "csv_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const std::vector<zk_Load::CsvRecord> recs = zk_Load::readCsv(bytes);
    for (const zk_Load::CsvRecord& r : recs) {
      if (r.line < 1 || r.items.empty()) std::abort();
      for (const zk_Load::CsvItem& it : r.items)
        for (db::ColKind k : {db::ColKind::Long, db::ColKind::Double, db::ColKind::Currency, db::ColKind::Date,
                              db::ColKind::Boolean, db::ColKind::Text})
          try {
            (void)zk_Load::csvValue(it, k);
          } catch (const zk_Load::CsvError&) {
          }
    }
  } catch (const zk_Load::CsvError& e) {
    if (e.line() < 1) std::abort();
  }
  return 0;
}
