/*
 * Binds the CUPS client functions at run time into a table of pointers. The first cupsLibrary()
 * call runs loadCupsLibrary(), which hands findCupsFunctions to openLibrary to fill the table.
 */
#include "platform/devices/cups_library.h"

#include "platform/library_symbols.h"

namespace tvx::platform {

namespace {

// The member types come from the CUPS headers, but the names are plain strings: a name paired with
// the wrong member still compiles.
void findCupsFunctions(LibrarySymbols& get, CupsLibrary& l) {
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
}

}  // namespace

std::unique_ptr<CupsLibrary> loadCupsLibrary(const char* soname) {
  return openLibrary<CupsLibrary>(soname, findCupsFunctions).library;
}

const CupsLibrary* cupsLibrary() {
  // A null result is kept too, so a failed load is not tried again.
  static const std::unique_ptr<CupsLibrary> library = loadCupsLibrary("libcups.so.2");
  return library.get();
}

}  // namespace tvx::platform
