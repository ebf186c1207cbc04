#pragma once
// Column metadata of a recordset and the rows an engine hands back for it.
#include "db/Schema.h"
#include "vb/Variant.h"
#include <QByteArray>
#include <QString>
#include <new>
#include <unordered_map>
#include <vector>

namespace db {

struct Field {
  QString name;                 // as the engine returns it (lower case on PostgreSQL)
  ColKind type = ColKind::Text; // from the column's declaration, else from its values
  int definedSize = 0;          // declared size of a Text column, else 0
  QString baseTable;            // the table the column comes straight from, else empty
  QString baseColumn;
  bool declared = false;        // type comes from a declaration, not guessed from values
};

// The cells of a result, in fixed-size chunks: a long result grows without moving the
// cells already read (a growing vector copies them all at each doubling and touches
// twice the memory). The chunks of a finished result go back to a bounded pool that
// the next result takes them from: memory the process has already touched is several
// times cheaper to fill than fresh pages, which is most of the cost of reading many rows.
class Cells {
 public:
  static constexpr size_t ChunkBits = 11;
  static constexpr size_t ChunkSize = size_t(1) << ChunkBits;

  Cells() = default;
  Cells(const Cells& o) { append(o); }
  Cells(Cells&& o) noexcept : chunks_(std::move(o.chunks_)), size_(o.size_) { o.size_ = 0; }
  Cells& operator=(const Cells& o) {
    if (this != &o) {
      clear();
      append(o);
    }
    return *this;
  }
  Cells& operator=(Cells&& o) noexcept {
    if (this != &o) {
      clear();
      chunks_ = std::move(o.chunks_);
      size_ = o.size_;
      o.chunks_.clear();
      o.size_ = 0;
    }
    return *this;
  }
  ~Cells() { clear(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  vb::Variant& operator[](size_t i) { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
  const vb::Variant& operator[](size_t i) const { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
  template <class... Args>
  void emplace_back(Args&&... args) {
    if ((size_ & (ChunkSize - 1)) == 0 && (size_ >> ChunkBits) == chunks_.size()) chunks_.push_back(takeChunk());
    new (&chunks_[size_ >> ChunkBits][size_ & (ChunkSize - 1)]) vb::Variant(std::forward<Args>(args)...);
    ++size_;
  }
  void push_back(vb::Variant&& v) { emplace_back(std::move(v)); }
  void push_back(const vb::Variant& v) { emplace_back(v); }
  void resize(size_t n, const vb::Variant& value) {
    while (size_ < n) emplace_back(value);
  }
  void reserve(size_t n) { chunks_.reserve((n >> ChunkBits) + 1); }
  void clear();

 private:
  void append(const Cells& o) {
    reserve(o.size_);
    for (size_t i = 0; i < o.size_; ++i) emplace_back(o[i]);
  }
  static vb::Variant* takeChunk();
  static void giveChunk(vb::Variant* chunk);

  std::vector<vb::Variant*> chunks_;  // raw storage; the first size_ cells are constructed
  size_t size_ = 0;
};

// All rows of a query, row-major. A non-null Blob cell holds an Empty Variant and its
// bytes live in blobs, keyed by cell index.
struct ResultSet {
  std::vector<Field> fields;
  Cells cells;
  std::unordered_map<size_t, QByteArray> blobs;
  int rowCount() const { return fields.empty() ? 0 : int(cells.size() / fields.size()); }
};

}  // namespace db
