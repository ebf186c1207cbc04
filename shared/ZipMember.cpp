// One member of a zip archive held in memory, read through libzip. Kept apart from the
// document readers so that the fuzz build can take it alone.
#include "shared/DocText.h"

#include <zip.h>

namespace shared {

namespace {

// Members are bounded: a document body beyond 64 MB is not shown.
constexpr zip_uint64_t kMaxMember = 64 << 20;

struct Archive {
  zip_t* z = nullptr;
  ~Archive() {
    if (z) zip_discard(z);
  }
};

struct Member {
  zip_file_t* f = nullptr;
  ~Member() {
    if (f) zip_fclose(f);
  }
};

}  // namespace

QByteArray readZipMember(const QByteArray& zip, const QString& name) {
  if (zip.isEmpty()) return {};
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return {};
  }
  Archive a;
  a.z = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!a.z) {
    zip_source_free(source);  // still ours when the open failed
    return {};
  }
  // The name as stored, byte for byte and letter case counting.
  const QByteArray wanted = name.toUtf8();
  const zip_int64_t index = zip_name_locate(a.z, wanted.constData(), ZIP_FL_ENC_RAW);
  if (index < 0) return {};
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(a.z, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxMember) return {};
  Member m;
  m.f = zip_fopen_index(a.z, zip_uint64_t(index), 0);
  if (!m.f) return {};
  QByteArray out(qsizetype(st.size), Qt::Uninitialized);
  zip_uint64_t got = 0;
  while (got < st.size) {
    const zip_int64_t n = zip_fread(m.f, out.data() + got, st.size - got);
    if (n <= 0) return {};
    got += zip_uint64_t(n);
  }
  // Exactly the size the archive gives: the end reached (where the library checks the
  // member's checksum) and nothing beyond it.
  char more = 0;
  if (zip_fread(m.f, &more, 1) != 0) return {};
  return out;
}

}  // namespace shared
