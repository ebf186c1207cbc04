#include "db/IdleRelease.h"

#include <QMap>
#include <cstdio>
#include <exception>

namespace db {

namespace {

QMap<QString, std::function<void()>>& releases() {
  static QMap<QString, std::function<void()>> r;
  return r;
}

}  // namespace

void setIdleRelease(const QString& owner, std::function<void()> release) {
  if (release) releases().insert(owner, std::move(release));
  else releases().remove(owner);
}

void releaseIdleConnections() {
  // A copy: a release may register or remove others.
  const QMap<QString, std::function<void()>> all = releases();
  for (auto it = all.cbegin(); it != all.cend(); ++it) {
    try {
      it.value()();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "db: releasing the idle connection of %s: %s\n", qPrintable(it.key()), e.what());
    }
  }
}

}  // namespace db
