#pragma once
#include <dlfcn.h>

#include <memory>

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

// A library's functions, or none: when `library` is empty, `missing` names
// the function it lacks, or is null when the library could not be opened.
template <typename Library>
struct OpenedLibrary {
  std::unique_ptr<Library> library;
  const char* missing = nullptr;
};

// Opens SONAME and has fill(get, library) look up each function. Nothing is
// left loaded when the library cannot be opened or lacks one of them.
template <typename Library, typename Fill>
OpenedLibrary<Library> openLibrary(const char* soname, Fill fill) {
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {};
  auto library = std::make_unique<Library>();
  LibrarySymbols get(handle);
  fill(get, *library);
  if (get.missing()) {
    ::dlclose(handle);
    return {nullptr, get.missing()};
  }
  // The handle stays open for as long as the functions may be called: for
  // the library of the run that is until the process ends.
  return {std::move(library), nullptr};
}

}  // namespace tvx::platform
