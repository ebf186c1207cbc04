#pragma once
// A client-side recordset: every row of a query in memory, a current row, fields by
// case-insensitive name, and editing of a single-table query (AddNew/Update/Delete).
// Filter, Sort and Find work on the rows in memory.
#include "db/Field.h"
#include "db/Param.h"
#include <QHash>
#include <functional>
#include <memory>

namespace db {

class Connection;
class Criteria;

class Recordset {
 public:
  static constexpr long PosBOF = -2;   // AbsolutePosition before the first row
  static constexpr long PosEOF = -3;   // ... after the last

  Recordset() = default;

  bool EOF_() const { return pos_ >= long(view_.size()); }
  bool BOF() const { return pos_ < 0 || view_.empty(); }
  // Moving saves a pending edit first, as an immediate-update cursor does.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  long RecordCount() const { return long(view_.size()); }
  long AbsolutePosition() const;                 // 1-based, or PosBOF/PosEOF
  void setAbsolutePosition(long position);       // 1..RecordCount; throws otherwise

  int fieldCount() const { return int(data_.fields.size()); }
  int fieldIndex(const QString& name) const;     // -1 when there is no such field
  const Field& field(int index) const;
  const Field& field(const QString& name) const;
  // Values of the current row. Throw db::Error at BOF/EOF or for an unknown field.
  const vb::Variant& operator[](const QString& name) const;
  const vb::Variant& operator[](int index) const;
  QByteArray bytes(const QString& name) const;   // a Blob field's bytes

  // Editing. setValue on an existing row starts an edit; Update writes the fields whose
  // value differs from what was read, keyed by the table's primary key or unique index
  // (refused without one), and throws when the row is gone or one of those fields no
  // longer holds what was read (another workstation changed it). AddNew starts a
  // new row at the end; Update inserts it and reads back what was stored, auto
  // numbers included. Delete removes the current row from the table and the set;
  // the row after it becomes current. All throw db::Error.
  void setValue(const QString& name, const vb::Variant& value);
  void setBytes(const QString& name, const QByteArray& bytes);
  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();
  // Reads the current row again from its table by its key, a pending edit dropped, so that
  // it holds what is stored now and later changes are checked against that. False when the
  // table no longer holds the row; the row then stays as it was read. Throws db::Error.
  bool Resync();
  bool editing() const { return edit_ != Edit::None; }

  // Criteria: "col op value [AND|OR ...]" with = <> < > <= >= LIKE, values as
  // numbers, 'text' (quote doubled), #yyyy-mm-dd# or Null; AND binds tighter.
  // An empty text clears the filter. Moves to the first row.
  void setFilter(const QString& criteria);
  void setFilter(std::function<bool(const Recordset&)> predicate);
  QString filter() const { return filterText_; }
  // "col1 [ASC|DESC], col2 ..." ; empty restores the query's order. Moves to the first row.
  void setSort(const QString& order);
  QString sort() const { return sortText_; }
  // Moves to the next row (skipRows from the current one, itself included when 0)
  // that meets criteria; EOF (or BOF searching backward) when none does.
  bool Find(const QString& criteria, long skipRows = 0, bool forward = true);

  // Runs the query again; filter and sort stay.
  void Requery();

 private:
  friend class Connection;
  enum class Edit { None, Change, Add };

  const vb::Variant& cell(int row, int col) const { return data_.cells[size_t(row) * data_.fields.size() + col]; }
  vb::Variant& cell(int row, int col) { return data_.cells[size_t(row) * data_.fields.size() + col]; }
  int currentRow() const;
  int requireField(const QString& name) const;
  void reset(ResultSet&& data);
  void rebuildView();
  void leaveRow();
  void applySort(const QString& order);
  void removeFromView(int row);
  void requireKeys(const QString& table, QStringList& where, Params& params) const;
  std::shared_ptr<Connection> connection() const;
  QString editTable(bool needKey, QStringList* keys) const;
  void storeReturned(int row, const ResultSet& back);
  Criteria parseCriteria(const QString& text) const;
  bool matches(int row, const Criteria& c) const;
  Param paramOf(int row, int col) const;

  ResultSet data_;
  QHash<QString, int> index_;       // lower-case name -> first field with it
  std::vector<int> live_;           // rows in the query's order, deleted ones gone
  std::vector<int> view_;           // live rows after sort and filter
  long pos_ = 0;
  Edit edit_ = Edit::None;
  std::vector<vb::Variant> original_;
  std::unordered_map<int, QByteArray> originalBlobs_;
  std::vector<bool> dirty_;
  QString filterText_, sortText_;
  std::vector<std::pair<int, bool>> sortKeys_;  // field, descending
  long addFrom_ = 0;                 // position before AddNew
  std::function<bool(const Recordset&)> predicate_;
  std::shared_ptr<Criteria> criteria_;
  mutable int evalRow_ = -1;        // row a filter predicate is looking at
  std::weak_ptr<Connection> conn_;
  QString sql_;
  Params params_;
};

}  // namespace db
