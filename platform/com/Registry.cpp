#include "com/Registry.h"

namespace com {

namespace {
QString keyOf(const QString& progId) { return progId.trimmed().toCaseFolded(); }
}  // namespace

bool Registry::add(const QString& progId, Factory factory) {
  const QString key = keyOf(progId);
  if (key.isEmpty() || !factory || factories_.contains(key)) return false;
  factories_.insert(key, std::move(factory));
  return true;
}

Registry::Factory Registry::replace(const QString& progId, Factory factory) {
  const QString key = keyOf(progId);
  Factory previous = factories_.take(key);
  if (!key.isEmpty() && factory) factories_.insert(key, std::move(factory));
  return previous;
}

bool Registry::contains(const QString& progId) const { return factories_.contains(keyOf(progId)); }

std::unique_ptr<Control> Registry::create(const QString& progId) const {
  const auto it = factories_.constFind(keyOf(progId));
  if (it == factories_.constEnd()) return nullptr;
  return (*it)();
}

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace com
