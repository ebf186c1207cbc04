// Feeds arbitrary bytes to the import/export library's CSV readers (the whole file and
// the header alone) and its value reader.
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
  // The header alone is the first record of the whole file.
  std::vector<zk_Load::CsvItem> head;
  bool headRead = false;
  try {
    head = zk_Load::readCsvHead(bytes);
    headRead = true;
  } catch (const zk_Load::CsvError& e) {
    if (e.line() < 1) std::abort();
  }
  try {
    const std::vector<zk_Load::CsvRecord> recs = zk_Load::readCsv(bytes);
    if (!headRead || head.size() != (recs.empty() ? 0 : recs.front().items.size())) std::abort();
    for (size_t k = 0; k < head.size(); ++k)
      if (head[k].text != recs.front().items[k].text || head[k].quoted != recs.front().items[k].quoted) std::abort();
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
