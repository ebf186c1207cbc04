// Feeds arbitrary bytes to the DBF reader: the first half as the table, the rest as its
// memo file, in both memo layouts.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "zk_Load/Dbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "dbf_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qsizetype split = size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0;
  for (bool fpt : {false, true}) {
    try {
      const zk_Load::DbfTable t = zk_Load::readDbf(bytes.mid(1), bytes.mid(split), fpt);
      for (const auto& row : t.rows)
        if (row.size() != t.fields.size()) std::abort();
    } catch (const zk_Load::DbfError&) {
    }
  }
  return 0;
}
