#pragma once
// The controls a library keeps on its hidden form: each made from the registry the first
// time it is asked for by its instance name ("zkPrint1"), and kept until the form is released.
#include "com/Control.h"

#include <QString>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace com {

class HiddenForm {
 public:
  // Instance names with the identifiers they are made from.
  HiddenForm(std::initializer_list<std::pair<const char*, const char*>> ids);

  // The control of the instance; nullptr for a name the form does not carry or an
  // identifier that nobody registered. Owned by the form.
  Control* control(const QString& instance);
  // Drops every control made so far.
  void release() { made_.clear(); }
  bool loaded() const { return !made_.empty(); }

 private:
  std::vector<std::pair<QString, QString>> ids_;
  std::map<QString, std::unique_ptr<Control>> made_;
};

}  // namespace com
