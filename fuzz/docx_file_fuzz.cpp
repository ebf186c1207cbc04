// Feeds arbitrary bytes to the document pages' zip reader as the archive of a .docx: the
// member word/document.xml, and one named by the input's last bytes. A member is never
// longer than the reader's bound.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "shared/DocText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray zip = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  constexpr qsizetype kBound = 64 << 20;
  if (shared::readZipMember(zip, QStringLiteral("word/document.xml")).size() > kBound) std::abort();
  const QString other = QString::fromLatin1(zip.right(8));
  if (shared::readZipMember(zip, other).size() > kBound) std::abort();
  return 0;
}
