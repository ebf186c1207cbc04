#pragma once
// Numbered string tables in two language blocks: the simplified text of id n stands
// under n, the traditional one under n + 10000. Each library compiles its
// res/strings.tsv in with zk_add_strings() (cmake/zk.cmake).
#include <QHash>
#include <QString>
#include <stdexcept>

namespace res {

// An id that the table does not hold: an error that reaches the caller.
class MissingText : public std::runtime_error {
 public:
  explicit MissingText(int id);
  int id() const { return id_; }
 private:
  int id_;
};

// A table file that cannot be read: the line and what is wrong with it.
class BadTable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StringTable {
 public:
  static constexpr int BlockSize = 10000;

  // Lines "id<TAB>simplified<TAB>traditional" in UTF-8; "#" starts a comment line;
  // "\t", "\n" and "\\" are escapes, any other backslash stays as written. Ids run
  // from 0 to 9999; text 0 holds "0" and text 10000 "1" unless the file says otherwise.
  // Throws BadTable for a malformed line or a repeated id.
  static StringTable parse(const QByteArray& utf8);

  bool contains(int id) const { return texts_.contains(id); }
  // Throws MissingText when neither block holds the id.
  QString text(int id) const;
  int size() const { return int(texts_.size()); }

 private:
  QHash<int, QString> texts_;
};

// Text id of the language's block (id + 10000 × language); throws MissingText.
QString getResText(const StringTable& table, int id, int language);

}  // namespace res
