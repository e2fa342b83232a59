#include "platform/devices/cups_library.h"

#include <dlfcn.h>

#include "platform/library_symbols.h"

namespace tvx::platform {

std::unique_ptr<CupsLibrary> loadCupsLibrary(const char* soname) {
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  auto library = std::make_unique<CupsLibrary>();
  CupsLibrary& l = *library;
  LibrarySymbols get(handle);
  get("cupsServer", l.server);
  get("ippPort", l.port);
  get("cupsEncryption", l.encryption);
  get("cupsLastError", l.lastError);
  get("httpConnect2", l.connect);
  get("httpSetTimeout", l.setTimeout);
  get("httpError", l.error);
  get("httpClose", l.close);
  get("cupsGetNamedDest", l.getNamedDest);
  get("cupsFreeDests", l.freeDests);
  get("cupsGetOption", l.getOption);
  get("cupsCreateJob", l.createJob);
  get("cupsStartDocument", l.startDocument);
  get("cupsWriteRequestData", l.writeRequestData);
  get("cupsFinishDocument", l.finishDocument);
  get("cupsCancelJob2", l.cancelJob);
  get("ippNewRequest", l.newRequest);
  get("cupsDoRequest", l.doRequest);
  get("ippDelete", l.deleteMessage);
  if (get.missing()) {
    ::dlclose(handle);
    return nullptr;
  }
  // The handle stays open for as long as the functions may be called: for
  // the library of the run that is until the process ends.
  return library;
}

const CupsLibrary* cupsLibrary() {
  static const std::unique_ptr<CupsLibrary> library = loadCupsLibrary("libcups.so.2");
  return library.get();
}

}  // namespace tvx::platform
