# cmake -DIN=<tsv> -DOUT=<cpp> -DNS=<namespace> -P EmbedStrings.cmake
# Writes a source file that holds the table's bytes and defines
# const res::StringTable& <NS>::strings(). Run by zk_add_strings() at build time.
file(READ "${IN}" hex HEX)
string(REPEAT "." 48 row)  # 24 bytes a line
string(REGEX REPLACE "(${row})" "\\1\n  " hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp" "// Generated from ${IN}; do not edit.
#include \"res/StringTable.h\"

namespace ${NS} {
namespace {
const unsigned char kStrings[] = {
  ${bytes}0x00};
}  // namespace

const res::StringTable& strings() {
  static const res::StringTable table = res::StringTable::parse(
      QByteArray::fromRawData(reinterpret_cast<const char*>(kStrings), sizeof kStrings - 1));
  return table;
}
}  // namespace ${NS}
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
