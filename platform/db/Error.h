#pragma once
// The one exception type of the database layer. The message names the statement or
// procedure and carries the engine's text; it never holds a password or a
// connection string.
#include <QString>
#include <stdexcept>

namespace db {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

}  // namespace db
