/*
 * Holds the rows of one query in memory and lets a caller walk, edit, sort, filter and search
 * them, writing changes back one row at a time. Cells lie in one flat run, blob bytes in a side
 * map under the same cell number; live_ lists the rows still present and view_ the sorted,
 * filtered selection that pos_ walks. A first setValue() or an AddNew() opens an edit, and
 * Update(), called directly or by a move, turns it into SQL. Writing needs an open connection;
 * reading and moving without a pending edit do not.
 */
#include "db/Recordset.h"
#include "db/Connection.h"
#include "db/Criteria.h"
#include "db/Values.h"
#include <algorithm>

namespace db {

// Takes over a fresh result and drops any edit state, sort order and filtering of the view. The
// sort keys and the filter themselves stay, so Requery() has to apply them again afterwards.
void Recordset::reset(ResultSet&& data) {
  data_ = std::move(data);
  index_.clear();
  for (int i = 0; i < int(data_.fields.size()); ++i) {
    const QString key = data_.fields[size_t(i)].name.toLower();
    // The first of several fields with one name wins: after SELECT a.id, b.id the name "id" means
    // column 0, and the second is reached by number.
    if (!index_.contains(key)) index_.insert(key, i);
  }
  live_.resize(size_t(data_.rowCount()));
  for (int i = 0; i < int(live_.size()); ++i) live_[size_t(i)] = i;
  view_ = live_;
  pos_ = 0;
  edit_ = Edit::None;
}

// The recordset does not keep its connection alive, so each use locks it anew. The returned
// pointer holds it for as long as the caller's work lasts.
std::shared_ptr<Connection> Recordset::connection() const {
  auto c = conn_.lock();
  if (!c || !c->isOpen()) throw Error(QStringLiteral("the recordset's connection is closed"));
  return c;
}

// Turns the position in the view into a row number of data_. While a filter predicate runs,
// evalRow_ overrides the position, so the predicate can read fields by name from the row being
// tested.
int Recordset::currentRow() const {
  if (evalRow_ >= 0) return evalRow_;
  if (BOF() || EOF_()) throw Error(QStringLiteral("no current record: BOF or EOF is true"));
  return view_[size_t(pos_)];
}

int Recordset::fieldIndex(const QString& name) const {
  // Asked for every field of every record a report prints: a short ASCII name is lowered on the
  // stack, as toLower() lowers it, and no string is built.
  constexpr qsizetype kShort = 64;
  if (name.size() <= kShort) {
    QChar lowered[kShort];
    bool ascii = true;
    for (qsizetype i = 0; ascii && i < name.size(); ++i) {
      const char16_t c = name.at(i).unicode();
      ascii = c < 0x80;
      lowered[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c);
    }
    // The raw-data string only points at the stack buffer, which is enough for a lookup but must
    // not be kept. Lowering has to match the toLower() keys that reset() stores; a name with any
    // other character takes the slow path below.
    if (ascii) return index_.value(QString::fromRawData(lowered, name.size()), -1);
  }
  return index_.value(name.toLower(), -1);
}

int Recordset::requireField(const QString& name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw Error(QStringLiteral("no field named ") + name);
  return i;
}

const Field& Recordset::field(int index) const {
  if (index < 0 || index >= fieldCount()) throw Error(QStringLiteral("no field number %1").arg(index));
  return data_.fields[size_t(index)];
}

const Field& Recordset::field(const QString& name) const { return data_.fields[size_t(requireField(name))]; }

// The reference points into the cell storage: AddNew() and Requery() can move or replace that
// storage, so copy the value before calling them.
const vb::Variant& Recordset::operator[](const QString& name) const {
  return cell(currentRow(), requireField(name));
}

const vb::Variant& Recordset::operator[](int index) const {
  // Called only for its range check, which throws on a bad number.
  field(index);
  return cell(currentRow(), index);
}

QByteArray Recordset::bytes(const QString& name) const {
  const int col = requireField(name);
  // Blobs are keyed by flat cell number, row times width plus column: with 5 fields, row 2, column
  // 3 is cell 13.
  const size_t k = size_t(currentRow()) * data_.fields.size() + size_t(col);
  auto it = data_.blobs.find(k);
  // A null array means the field holds no bytes, which differs from an empty blob that is present
  // in the map.
  return it == data_.blobs.end() ? QByteArray() : it->second;
}

long Recordset::AbsolutePosition() const {
  if (BOF()) return PosBOF;
  if (EOF_()) return PosEOF;
  return pos_ + 1;
}

void Recordset::setAbsolutePosition(long position) {
  if (position < 1 || position > RecordCount())
    throw Error(QStringLiteral("AbsolutePosition %1 is out of range").arg(position));
  // The range is checked first, so a bad position neither saves the pending edit nor moves.
  leaveRow();
  pos_ = position - 1;
}

// Moving off an edited row saves it. When Update() throws, the callers have not yet touched pos_,
// so the row stays current with its edit still pending.
void Recordset::leaveRow() {
  if (edit_ != Edit::None) Update();
}

void Recordset::MoveFirst() { leaveRow(); pos_ = 0; }
void Recordset::MoveLast() { leaveRow(); pos_ = view_.empty() ? 0 : long(view_.size()) - 1; }
void Recordset::MoveNext() {
  leaveRow();
  // Stops at one past the last row, the EOF position; MovePrevious() likewise stops at -1, before
  // the first.
  if (!EOF_()) ++pos_;
}
void Recordset::MovePrevious() {
  leaveRow();
  if (pos_ >= 0) --pos_;
}

// ---- editing ----

void Recordset::setValue(const QString& name, const vb::Variant& value) {
  const int col = requireField(name);
  const int row = currentRow();
  // The first change to a stored row keeps a copy of the whole row, which Update() compares
  // against, requireKeys() takes the old key from and CancelUpdate() restores. A row from AddNew()
  // is already in edit and has no such copy.
  if (edit_ == Edit::None) {
    original_.clear();
    for (int i = 0; i < fieldCount(); ++i) original_.push_back(cell(row, i));
    originalBlobs_.clear();
    for (int i = 0; i < fieldCount(); ++i) {
      auto it = data_.blobs.find(size_t(row) * data_.fields.size() + size_t(i));
      if (it != data_.blobs.end()) originalBlobs_.emplace(i, it->second);
    }
    dirty_.assign(data_.fields.size(), false);
    edit_ = Edit::Change;
  }
  data_.blobs.erase(size_t(row) * data_.fields.size() + size_t(col));
  // Empty is stored as Null because an Empty cell marks a field whose bytes are in the blob map.
  cell(row, col) = value.isEmpty() ? vb::Variant::null() : value;
  dirty_[size_t(col)] = true;
}

void Recordset::setBytes(const QString& name, const QByteArray& bytes) {
  // Goes through setValue() first so that the copy of the row is taken, the old blob removed and
  // the field marked dirty. Null bytes leave the field at that, as Null.
  setValue(name, vb::Variant::null());
  if (!bytes.isNull()) {
    const int row = currentRow(), col = requireField(name);
    cell(row, col) = vb::Variant();
    data_.blobs[size_t(row) * data_.fields.size() + size_t(col)] = bytes;
  }
}

void Recordset::AddNew() {
  leaveRow();
  if (data_.fields.empty()) throw Error(QStringLiteral("AddNew: the recordset has no fields"));
  // Remembered so that CancelUpdate() can return to the row that was current before.
  addFrom_ = pos_;
  const int row = data_.rowCount();
  // The new row goes at the end of the cells, so the numbers of the existing rows and the blob
  // keys built from them stay valid. It also stands last in the view, whatever the sort or filter,
  // until the view is rebuilt.
  data_.cells.resize(data_.cells.size() + data_.fields.size(), vb::Variant::null());
  live_.push_back(row);
  view_.push_back(row);
  pos_ = long(view_.size()) - 1;
  dirty_.assign(data_.fields.size(), false);
  edit_ = Edit::Add;
}

// Finds the one table behind the fields; computed fields, which have no base table, are passed
// over. Only with needKey are the keys looked up and written to keys, so a table without a unique
// index can still take new rows.
QString Recordset::editTable(bool needKey, QStringList* keys) const {
  QString table;
  for (const Field& f : data_.fields) {
    if (f.baseTable.isEmpty()) continue;
    if (table.isEmpty()) table = f.baseTable;
    else if (table.compare(f.baseTable, Qt::CaseInsensitive) != 0)
      throw Error(QStringLiteral("the recordset joins several tables and cannot be changed"));
  }
  if (table.isEmpty()) throw Error(QStringLiteral("the recordset has no table to change"));
  checkName(table);
  if (needKey) {
    *keys = connection()->keyColumns(table);
    if (keys->isEmpty())
      throw Error(QStringLiteral("table %1 has no primary key or unique index: rows cannot be changed "
                                 "through a recordset").arg(table));
  }
  return table;
}

Param Recordset::paramOf(int row, int col) const {
  auto it = data_.blobs.find(size_t(row) * data_.fields.size() + size_t(col));
  if (it != data_.blobs.end()) return Param(it->second);
  return Param(cell(row, col));
}

// Appends one condition and one parameter per key column, in the same order, so that the row can
// be found in the table again.
void Recordset::requireKeys(const QString& table, QStringList& where, Params& params) const {
  QStringList keys;
  editTable(true, &keys);
  // Two fields from one column that disagree come from two rows of the table (it is
  // joined with itself): which row is meant cannot be told.
  const int row = currentRow();
  // During a change the values as read count, not the edited ones: the table still holds the old
  // key. Changing key 7 to 9 must give SET id = 9 WHERE id = 7.
  const auto valueOf = [&](int i) -> const vb::Variant& {
    return edit_ == Edit::Change ? original_[size_t(i)] : cell(row, i);
  };
  for (int i = 0; i < fieldCount(); ++i) {
    const Field& a = data_.fields[size_t(i)];
    if (a.baseColumn.isEmpty()) continue;
    for (int j = i + 1; j < fieldCount(); ++j) {
      const Field& b = data_.fields[size_t(j)];
      if (b.baseColumn.compare(a.baseColumn, Qt::CaseInsensitive) == 0 &&
          values::compare(valueOf(i), valueOf(j)) != 0)
        throw Error(QStringLiteral("fields %1 and %2 come from different rows of table %3: the row cannot be "
                                   "changed through this recordset").arg(a.name, b.name, table));
    }
  }
  for (const QString& k : keys) {
    int col = -1;
    for (int i = 0; i < fieldCount() && col < 0; ++i)
      if (data_.fields[size_t(i)].baseColumn.compare(k, Qt::CaseInsensitive) == 0) col = i;
    if (col < 0)
      throw Error(QStringLiteral("the recordset lacks key column %1 of table %2").arg(k, table));
    const vb::Variant& v = edit_ == Edit::Change ? original_[size_t(col)] : cell(currentRow(), col);
    // A condition "= ?" is not met by Null, so such a row could not be found. Blob cells hold
    // Empty and are refused here too.
    if (v.isNull() || v.isEmpty())
      throw Error(QStringLiteral("key column %1 of table %2 is Null").arg(k, table));
    where << connection()->dialect().quote(data_.fields[size_t(col)].baseColumn) + QStringLiteral(" = ?");
    params.push_back(Param(v));
  }
}

// Copies one row read back from the table into the given row. The result must list the fields that
// have a base column, in field order, as Update() and Resync() ask for them; j counts those while
// i counts all fields. With a computed field at 1, field 2 is filled from returned cell 1.
void Recordset::storeReturned(int row, const ResultSet& back) {
  int j = 0;
  for (int i = 0; i < fieldCount(); ++i) {
    const Field& f = data_.fields[size_t(i)];
    if (f.baseColumn.isEmpty()) continue;
    const size_t from = size_t(j);
    const size_t to = size_t(row) * data_.fields.size() + size_t(i);
    auto blob = back.blobs.find(from);
    // The old bytes go first: emplace does not replace an existing entry, and a field that is now
    // Null must not keep its blob.
    data_.blobs.erase(to);
    if (blob != back.blobs.end()) {
      data_.blobs.emplace(to, blob->second);
      data_.cells[to] = vb::Variant();
    } else if (f.type == ColKind::Blob && !back.cells[from].isNull()) {
      // A blob column read back as text (no type information): keep its bytes.
      data_.blobs.emplace(to, back.cells[from].toString().toUtf8());
      data_.cells[to] = vb::Variant();
    } else {
      // Brought to the field's kind, so that a row read back holds values of the same sort as one
      // from the first query.
      data_.cells[to] = values::coerce(back.cells[from], f.type);
    }
    ++j;
  }
}

namespace {

// One stored value as a recordset holds it: a cell, or the bytes of a blob.
struct Stored {
  vb::Variant value;
  const QByteArray* blob = nullptr;
};

// A blob equals only a blob with the same bytes, and Null equals only Null. For other values the
// text must agree as well, so two values that compare as equal but are spelled differently count
// as a change.
bool sameStored(const Stored& a, const Stored& b) {
  if (a.blob || b.blob) return a.blob && b.blob && *a.blob == *b.blob;
  if (a.value.isNull() || b.value.isNull()) return a.value.isNull() == b.value.isNull();
  return values::compare(a.value, b.value) == 0 && a.value.toString() == b.value.toString();
}

}  // namespace

// Stores the pending edit, as an INSERT after AddNew() or an UPDATE after setValue(). The edit is
// closed only at the end, so after a throw it is still pending and the caller can correct it and
// try again or call CancelUpdate().
void Recordset::Update() {
  if (edit_ == Edit::None) return;
  auto conn = connection();
  const Dialect& d = conn->dialect();
  const int row = currentRow();
  const size_t width = data_.fields.size();
  // The blob pointers lead into the maps themselves, so they are compared before storeReturned()
  // changes data_.blobs.
  const auto storedAt = [&](int i) {
    auto it = data_.blobs.find(size_t(row) * width + size_t(i));
    return Stored{cell(row, i), it == data_.blobs.end() ? nullptr : &it->second};
  };
  const auto originalAt = [&](int i) {
    auto it = originalBlobs_.find(i);
    return Stored{original_[size_t(i)], it == originalBlobs_.end() ? nullptr : &it->second};
  };
  // Names come from the table: quoted, so that a column named like an SQL word is the column.
  QStringList returning;
  for (const Field& f : data_.fields)
    if (!f.baseColumn.isEmpty()) returning << d.quote(f.baseColumn);

  // A changed row writes only the fields whose value differs from what was read, so
  // that another workstation's change to other fields of the row stays.
  std::vector<int> written;
  for (int i = 0; i < fieldCount(); ++i) {
    if (!dirty_[size_t(i)]) continue;
    const Field& f = data_.fields[size_t(i)];
    if (f.baseColumn.isEmpty()) throw Error(QStringLiteral("field %1 is computed and cannot be set").arg(f.name));
    // The test for Change comes first because a new row has no original to compare with. In a new
    // row every field that was set is written, even one set to Null; fields left alone stay out,
    // so the table's defaults apply.
    if (edit_ == Edit::Change && sameStored(storedAt(i), originalAt(i))) continue;
    written.push_back(i);
  }
  QStringList cols;
  Params params;
  for (int i : written) {
    cols << d.quote(data_.fields[size_t(i)].baseColumn);
    params.push_back(paramOf(row, i));
  }

  if (edit_ == Edit::Add) {
    const QString table = editTable(false, nullptr);
    QString sql = QStringLiteral("INSERT INTO ") + d.quote(table);
    if (cols.isEmpty()) {
      sql += QStringLiteral(" DEFAULT VALUES");
    } else {
      QStringList marks;
      for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
      sql += QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    // Reading the row back brings in what the table supplied itself, such as defaults and
    // generated keys.
    sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
    const ResultSet back = conn->queryImpl(sql, params);
    if (back.rowCount() != 1) throw Error(sql + QStringLiteral(": the new row was not stored"));
    storeReturned(row, back);
  } else if (!cols.isEmpty()) {
    QStringList where;
    Params keyParams;
    const QString table = editTable(false, nullptr);
    requireKeys(table, where, keyParams);
    const QString conflict = QStringLiteral("UPDATE %1: the row was changed or deleted by someone else").arg(table);
    Transaction tx = conn->begin();
    // The fields to be written must still hold what was read: a row deleted meanwhile, or
    // a field another workstation changed too, is a conflict. The row stays locked until
    // the write.
    const ResultSet now = conn->queryImpl(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
            .arg(cols.join(QStringLiteral(", ")), d.quote(table), where.join(QStringLiteral(" AND ")),
                 d.engine() == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString()),
        keyParams);
    // No row under the old key means that it was deleted or its key changed since it was read.
    if (now.rowCount() != 1) throw Error(ErrorKind::Conflict, conflict);
    // The result has one row, so cell j belongs to written[j]. It is coerced to the field's kind
    // before the comparison, as a mere difference of type would otherwise look like a conflict.
    for (size_t j = 0; j < written.size(); ++j) {
      const int i = written[j];
      const Field& f = data_.fields[size_t(i)];
      auto blob = now.blobs.find(j);
      // Declared outside the condition because current keeps a pointer to it until the comparison
      // below.
      QByteArray textBlob;
      Stored current{values::coerce(now.cells[j], f.type), blob == now.blobs.end() ? nullptr : &blob->second};
      if (!current.blob && f.type == ColKind::Blob && !now.cells[j].isNull()) {
        textBlob = now.cells[j].toString().toUtf8();
        current = Stored{vb::Variant(), &textBlob};
      }
      if (!sameStored(current, originalAt(i))) throw Error(ErrorKind::Conflict, conflict);
    }
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                            .arg(d.quote(table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")),
                                 returning.join(QStringLiteral(", ")));
    // Placeholders are filled by position, and SET stands before WHERE: two written fields and one
    // key give first value, second value, key.
    params.insert(params.end(), keyParams.begin(), keyParams.end());
    const ResultSet back = conn->queryImpl(sql, params);
    if (back.rowCount() != 1) throw Error(ErrorKind::Conflict, conflict);
    // Committed before the row in memory is refreshed, so a failed commit leaves the edit as it
    // was.
    tx.commit();
    storeReturned(row, back);
  } else {
    // Nothing differs: the row keeps the values as they were read.
    for (int i = 0; i < fieldCount(); ++i) {
      if (!dirty_[size_t(i)]) continue;
      const size_t k = size_t(row) * width + size_t(i);
      data_.cells[k] = original_[size_t(i)];
      data_.blobs.erase(k);
      if (auto it = originalBlobs_.find(i); it != originalBlobs_.end()) data_.blobs.emplace(k, it->second);
    }
  }
  edit_ = Edit::None;
  original_.clear();
  originalBlobs_.clear();
}

// Only the lists lose the row; its cells stay in data_. Closing the gap would shift the other
// rows' numbers and the blob keys built from them.
void Recordset::removeFromView(int row) {
  live_.erase(std::remove(live_.begin(), live_.end(), row), live_.end());
  auto it = std::find(view_.begin(), view_.end(), row);
  if (it != view_.end()) view_.erase(it);
}

void Recordset::CancelUpdate() {
  if (edit_ == Edit::Add) {
    removeFromView(currentRow());
    // The view is one shorter again, so the saved position fits: from EOF of 3 rows it returns to
    // 3, which is EOF once more.
    pos_ = std::min<long>(addFrom_, long(view_.size()));
  } else if (edit_ == Edit::Change) {
    const int row = currentRow();
    for (int i = 0; i < fieldCount(); ++i) {
      const size_t k = size_t(row) * data_.fields.size() + size_t(i);
      data_.cells[k] = original_[size_t(i)];
      data_.blobs.erase(k);
      if (auto it = originalBlobs_.find(i); it != originalBlobs_.end()) data_.blobs.emplace(k, it->second);
    }
  }
  edit_ = Edit::None;
  original_.clear();
  originalBlobs_.clear();
}

// The position does not change, so the next row moves up into it: deleting the second of three
// rows makes the third current, and deleting the last leaves EOF. A row not yet stored is just
// dropped, without any SQL.
void Recordset::Delete() {
  if (edit_ == Edit::Add) {
    CancelUpdate();
    return;
  }
  const int row = currentRow();
  auto conn = connection();
  const QString table = editTable(false, nullptr);
  QStringList where;
  Params params;
  requireKeys(table, where, params);
  const int n = conn->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(conn->dialect().quote(table), where.join(QStringLiteral(" AND "))),
                              params);
  if (n != 1)
    throw Error(ErrorKind::Conflict, QStringLiteral("DELETE FROM %1: the row was already deleted by someone else").arg(table));
  // Must come before the row leaves the view, because CancelUpdate() finds its row through the
  // current position.
  if (edit_ == Edit::Change) CancelUpdate();
  removeFromView(row);
}

// Reads the current row from the table again, giving up a pending change. False means the row can
// no longer be found under its key; the values in memory then stay as they were.
bool Recordset::Resync() {
  if (edit_ == Edit::Add) throw Error(QStringLiteral("Resync: the row is not stored yet"));
  if (edit_ == Edit::Change) CancelUpdate();
  const int row = currentRow();
  auto conn = connection();
  const Dialect& d = conn->dialect();
  const QString table = editTable(false, nullptr);
  QStringList where;
  Params params;
  requireKeys(table, where, params);
  QStringList cols;
  for (const Field& f : data_.fields)
    if (!f.baseColumn.isEmpty()) cols << d.quote(f.baseColumn);
  const ResultSet now = conn->queryImpl(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                            .arg(cols.join(QStringLiteral(", ")), d.quote(table),
                                                 where.join(QStringLiteral(" AND "))),
                                        params);
  if (now.rowCount() != 1) return false;
  storeReturned(row, now);
  return true;
}

// ---- sort, filter, find ----

Criteria Recordset::parseCriteria(const QString& text) const {
  // Names are resolved to column numbers here, so parsed criteria fit only the fields of the
  // current result.
  return Criteria::parse(text, [this](const QString& n) { return fieldIndex(n); });
}

bool Recordset::matches(int row, const Criteria& c) const {
  return c.matches([this, row](int col) -> const vb::Variant& { return cell(row, col); });
}

// Reads a list such as "[Name] DESC, City" into column numbers with a direction each; ascending is
// the default and an empty text leaves no keys.
void Recordset::applySort(const QString& order) {
  sortKeys_.clear();
  for (const QString& part : order.split(u',', Qt::SkipEmptyParts)) {
    const QStringList words = part.simplified().split(u' ');
    if (words.isEmpty() || words[0].isEmpty() || words.size() > 2) throw Error(QStringLiteral("malformed sort: ") + order);
    bool desc = false;
    if (words.size() == 2) {
      if (words[1].compare(u"DESC", Qt::CaseInsensitive) == 0) desc = true;
      else if (words[1].compare(u"ASC", Qt::CaseInsensitive) != 0) throw Error(QStringLiteral("malformed sort: ") + order);
    }
    QString name = words[0];
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    sortKeys_.emplace_back(requireField(name), desc);
  }
  // The text is kept for Requery(), which resolves the names against the new result.
  sortText_ = order;
}

void Recordset::rebuildView() {
  // Starts from all live rows rather than the old view, so rows hidden by an earlier filter can
  // return and, without a sort, the order of reading is restored.
  view_ = live_;
  if (!sortKeys_.empty()) {
    // Stable, so rows with equal keys keep the order in which they were read.
    std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) {
      for (const auto& [col, desc] : sortKeys_) {
        const int c = values::compare(cell(a, col), cell(b, col));
        // The sign is turned for a descending key instead of negating the answer: equal rows must
        // compare false both ways, or std::stable_sort has no valid order to work with.
        if (c != 0) return desc ? c > 0 : c < 0;
      }
      return false;
    });
  }
  if (criteria_) {
    view_.erase(std::remove_if(view_.begin(), view_.end(), [this](int r) { return !matches(r, *criteria_); }),
                view_.end());
  } else if (predicate_) {
    view_.erase(std::remove_if(view_.begin(), view_.end(),
                               [this](int r) {
                                 // The view is being rearranged while the predicate runs, so the
                                 // row is named through evalRow_ instead of a position.
                                 evalRow_ = r;
                                 const bool keep = predicate_(*this);
                                 evalRow_ = -1;
                                 return !keep;
                               }),
                view_.end());
  }
  pos_ = 0;
}

void Recordset::setFilter(const QString& criteria) {
  leaveRow();
  if (criteria.trimmed().isEmpty()) {
    criteria_.reset();
  } else {
    // Parsed before anything is changed, so text that does not parse leaves the previous filter in
    // force.
    criteria_ = std::make_shared<Criteria>(parseCriteria(criteria));
  }
  predicate_ = nullptr;
  filterText_ = criteria.trimmed();
  rebuildView();
}

void Recordset::setFilter(std::function<bool(const Recordset&)> predicate) {
  leaveRow();
  criteria_.reset();
  // A predicate has no text form. Requery() keeps it in predicate_ and runs it again on the new
  // rows.
  filterText_.clear();
  predicate_ = std::move(predicate);
  try {
    rebuildView();
  } catch (...) {
    // A throwing predicate skips the reset in rebuildView(); with evalRow_ left set, currentRow()
    // would go on answering with that row wherever the position is.
    evalRow_ = -1;
    throw;
  }
}

void Recordset::setSort(const QString& order) {
  leaveRow();
  applySort(order);
  rebuildView();
}

bool Recordset::Find(const QString& criteria, long skipRows, bool forward) {
  leaveRow();
  const Criteria c = parseCriteria(criteria);
  const long n = long(view_.size());
  long i = pos_;
  // From BOF a forward search starts at the first row, and from EOF a backward one at the last.
  // Then skipRows is applied: at position 2, a skip of 0 tests the current row too, and a skip of
  // 1 begins at 3.
  if (forward && i < 0) i = 0;
  if (!forward && i >= n) i = n - 1;
  i += forward ? skipRows : -skipRows;
  for (; i >= 0 && i < n; i += forward ? 1 : -1) {
    if (matches(view_[size_t(i)], c)) {
      pos_ = i;
      return true;
    }
  }
  // Without a match the position ends at EOF after a forward search and at BOF after a backward
  // one, so the former current row is lost.
  pos_ = forward ? n : -1;
  return false;
}

void Recordset::Requery() {
  leaveRow();
  auto conn = connection();
  const QString sort = sortText_, filter = filterText_;
  // The query runs before reset() is entered, so when it fails the old rows remain.
  reset(conn->queryImpl(sql_, params_));
  sortKeys_.clear();
  if (!sort.isEmpty()) applySort(sort);
  // Parsed anew because the columns may have other numbers now, as when SELECT * returns an added
  // one.
  if (!filter.isEmpty()) criteria_ = std::make_shared<Criteria>(parseCriteria(filter));
  rebuildView();
}

}  // namespace db
