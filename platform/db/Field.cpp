#include "db/Field.h"
#include <mutex>

namespace db {

namespace {

// Up to 32 MB of cells kept for the next result: enough for a list of a million values.
constexpr size_t PoolChunks = 512;

struct Pool {
  std::mutex lock;
  std::vector<void*> free;
};

// Never destroyed: a result held in a static or thread-local object may end after it.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

}  // namespace

vb::Variant* Cells::takeChunk() {
  {
    Pool& p = pool();
    const std::lock_guard<std::mutex> g(p.lock);
    if (!p.free.empty()) {
      void* c = p.free.back();
      p.free.pop_back();
      return static_cast<vb::Variant*>(c);
    }
  }
  return static_cast<vb::Variant*>(
      ::operator new(ChunkSize * sizeof(vb::Variant), std::align_val_t(alignof(vb::Variant))));
}

void Cells::giveChunk(vb::Variant* chunk) {
  {
    Pool& p = pool();
    const std::lock_guard<std::mutex> g(p.lock);
    if (p.free.size() < PoolChunks) {
      p.free.push_back(chunk);
      return;
    }
  }
  ::operator delete(chunk, std::align_val_t(alignof(vb::Variant)));
}

void Cells::clear() {
  for (size_t i = 0; i < size_; ++i) (*this)[i].~Variant();
  for (vb::Variant* c : chunks_) giveChunk(c);
  chunks_.clear();
  size_ = 0;
}

}  // namespace db
