#pragma once
#include <dlfcn.h>

namespace tvx::platform {

// Looks up the functions of a library opened with dlopen one by one and
// remembers the first one missing, so that a library is taken whole or not
// at all.
class LibrarySymbols {
 public:
  explicit LibrarySymbols(void* handle) : handle_(handle) {}

  template <typename Function>
  void operator()(const char* name, Function& function) {
    if (missing_) return;
    function = reinterpret_cast<Function>(::dlsym(handle_, name));
    if (!function) missing_ = name;
  }

  const char* missing() const { return missing_; }

 private:
  void* handle_;
  const char* missing_ = nullptr;
};

}  // namespace tvx::platform
