/*
 * Loads the CUPS client library at run time and collects the functions to call in one table of
 * pointers. loadCupsLibrary gives either a complete table or null, and cupsLibrary keeps the
 * result of a single attempt for the whole process.
 */
#include "platform/devices/cups_library.h"

#include <dlfcn.h>

namespace tvx::platform {

namespace {

// Function is deduced from the table's member, so the cast takes its type from there; dlsym checks
// no signature.
template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::unique_ptr<CupsLibrary> loadCupsLibrary(const char* soname) {
  // RTLD_NOW binds the library's symbols at load, so an unresolved one fails here rather than at a
  // later call.
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto library = std::make_unique<CupsLibrary>();
  CupsLibrary& l = *library;
  bool complete = resolve(handle, "cupsServer", l.server) && resolve(handle, "ippPort", l.port) &&
                  resolve(handle, "cupsEncryption", l.encryption) &&
                  resolve(handle, "cupsLastError", l.lastError) &&
                  resolve(handle, "httpConnect2", l.connect) &&
                  resolve(handle, "httpSetTimeout", l.setTimeout) &&
                  resolve(handle, "httpError", l.error) && resolve(handle, "httpClose", l.close) &&
                  resolve(handle, "cupsGetNamedDest", l.getNamedDest) &&
                  resolve(handle, "cupsFreeDests", l.freeDests) &&
                  resolve(handle, "cupsGetOption", l.getOption) &&
                  resolve(handle, "cupsCreateJob", l.createJob) &&
                  resolve(handle, "cupsStartDocument", l.startDocument) &&
                  resolve(handle, "cupsWriteRequestData", l.writeRequestData) &&
                  resolve(handle, "cupsFinishDocument", l.finishDocument) &&
                  resolve(handle, "cupsCancelJob2", l.cancelJob) &&
                  resolve(handle, "ippNewRequest", l.newRequest) &&
                  resolve(handle, "cupsDoRequest", l.doRequest) &&
                  resolve(handle, "ippDelete", l.deleteMessage);
  // One missing name rejects the whole library; the partly filled table is freed on return, so its
  // pointers never reach a caller.
  if (!complete) {
    ::dlclose(handle);
    return nullptr;
  }
  // The handle stays open for as long as the functions may be called: for
  // the library of the run that is until the process ends.
  return library;
}

const CupsLibrary* cupsLibrary() {
  // Initialised at the first call; a failed load is kept as null and not retried.
  static const std::unique_ptr<CupsLibrary> library = loadCupsLibrary("libcups.so.2");
  return library.get();
}

}  // namespace tvx::platform
