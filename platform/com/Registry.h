#pragma once
// Programmatic identifiers ("zkUser_ADO.zkUser") of the objects created by name. Static
// libraries drop unreferenced registrations, so each library registers its identifiers from
// a function the program calls at start-up, not from a static initialiser.
#include "com/Control.h"

#include <QHash>
#include <functional>
#include <memory>

namespace com {

class Registry {
 public:
  using Factory = std::function<std::unique_ptr<Control>()>;

  // Letter case of identifiers is ignored. Answers false, keeping the first, when the
  // identifier is taken already.
  bool add(const QString& progId, Factory factory);
  // Puts factory under the identifier, or removes it when factory is empty; answers the
  // factory it replaces (empty when there was none). For tests that stand a recording
  // object in for a library's.
  Factory replace(const QString& progId, Factory factory);
  bool contains(const QString& progId) const;
  // A new object, owned by the caller; nullptr for an identifier nobody registered.
  std::unique_ptr<Control> create(const QString& progId) const;
  // As create, nullptr also when the object is not a T.
  template <class T>
  std::unique_ptr<T> createAs(const QString& progId) const {
    std::unique_ptr<Control> c = create(progId);
    if (auto* t = dynamic_cast<T*>(c.get())) {
      c.release();
      return std::unique_ptr<T>(t);
    }
    return nullptr;
  }

 private:
  QHash<QString, Factory> factories_;
};

// The process's registry.
Registry& registry();

// Replaces one identifier of registry() for the length of a scope, then puts back what
// was there (or nothing).
class ScopedFactory {
 public:
  ScopedFactory(const QString& progId, Registry::Factory factory)
      : progId_(progId), previous_(registry().replace(progId, std::move(factory))) {}
  ~ScopedFactory() { registry().replace(progId_, std::move(previous_)); }
  ScopedFactory(const ScopedFactory&) = delete;
  ScopedFactory& operator=(const ScopedFactory&) = delete;

 private:
  QString progId_;
  Registry::Factory previous_;
};

}  // namespace com
