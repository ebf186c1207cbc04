#pragma once
// The crypto library is made ready once per process before its first use.
#include <sodium.h>
#include <stdexcept>

namespace zk_User {

inline void sodiumReady() {
  // sodium_init is thread-safe and may be called again; it answers 1 when already done.
  static const int rc = sodium_init();
  if (rc < 0) throw std::runtime_error("the crypto library cannot be initialised");
}

}  // namespace zk_User
