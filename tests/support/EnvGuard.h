/*
 * The constructor saves the variable's value and the destructor puts it back; one that was unset
 * is unset again, not left empty.
 */
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

// Restores an environment variable when the test ends.
struct EnvGuard {
  std::string name;
  std::optional<std::string> old;
  explicit EnvGuard(std::string n) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
  }
  ~EnvGuard() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};
