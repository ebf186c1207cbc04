#pragma once
// A bound statement parameter: a vb::Variant value, or the raw bytes of a picture or
// file. Anything a Variant is made from converts implicitly, so callers write
// conn.execute(sql, {name, 12, vb::Variant::null()}).
#include "vb/Variant.h"
#include <QByteArray>
#include <type_traits>
#include <utility>
#include <vector>

namespace db {

class Param {
 public:
  Param() = default;  // Empty: binds as NULL
  template <class T>
    requires(std::is_constructible_v<vb::Variant, T &&> &&
             !std::is_same_v<std::decay_t<T>, QByteArray> && !std::is_same_v<std::decay_t<T>, Param>)
  Param(T&& v) : value_(std::forward<T>(v)) {}
  Param(const QByteArray& bytes) : bytes_(bytes), isBlob_(true) {}  // a null QByteArray binds as NULL

  bool isBlob() const { return isBlob_; }
  const vb::Variant& value() const { return value_; }
  const QByteArray& bytes() const { return bytes_; }

 private:
  vb::Variant value_;
  QByteArray bytes_;
  bool isBlob_ = false;
};

using Params = std::vector<Param>;

}  // namespace db
