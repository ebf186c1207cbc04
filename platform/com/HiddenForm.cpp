#include "com/HiddenForm.h"

#include "com/Registry.h"

namespace com {

HiddenForm::HiddenForm(std::initializer_list<std::pair<const char*, const char*>> ids) {
  for (const auto& [name, id] : ids) ids_.emplace_back(QLatin1String(name), QLatin1String(id));
}

Control* HiddenForm::control(const QString& instance) {
  if (auto it = made_.find(instance); it != made_.end()) return it->second.get();
  for (const auto& [name, id] : ids_) {
    if (name != instance) continue;
    std::unique_ptr<Control> c = registry().create(id);
    if (!c) return nullptr;
    return made_.emplace(instance, std::move(c)).first->second.get();
  }
  return nullptr;
}

}  // namespace com
