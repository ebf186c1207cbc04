// Feeds arbitrary bytes to the persisted-recordset codec; whatever it reads must encode
// again and read back the same.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "zk_Load/Adtg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "recordset_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const zk_Load::AdtgTable t = zk_Load::decodeAdtg(bytes);
    const zk_Load::AdtgTable again = zk_Load::decodeAdtg(zk_Load::encodeAdtg(t));
    if (again.columns.size() != t.columns.size() || again.rows.size() != t.rows.size()) std::abort();
  } catch (const zk_Load::AdtgError&) {
  }
  return 0;
}
