#pragma once
#include <cups/cups.h>

#include <memory>

namespace tvx::platform {

// The functions of the print service's client library that printing uses.
// The library is opened with dlopen the first time a printer is opened, so a
// run that never prints never loads it (nor the dozens of libraries it
// brings along), and a system without it still runs everything else.
struct CupsLibrary {
  decltype(&::cupsServer) server;
  decltype(&::ippPort) port;
  decltype(&::cupsEncryption) encryption;
  decltype(&::cupsLastError) lastError;
  decltype(&::httpConnect2) connect;
  decltype(&::httpSetTimeout) setTimeout;
  decltype(&::httpError) error;
  decltype(&::httpClose) close;
  decltype(&::cupsGetNamedDest) getNamedDest;
  decltype(&::cupsFreeDests) freeDests;
  decltype(&::cupsGetOption) getOption;
  decltype(&::cupsCreateJob) createJob;
  decltype(&::cupsStartDocument) startDocument;
  decltype(&::cupsWriteRequestData) writeRequestData;
  decltype(&::cupsFinishDocument) finishDocument;
  decltype(&::cupsCancelJob2) cancelJob;
  decltype(&::ippNewRequest) newRequest;
  decltype(&::cupsDoRequest) doRequest;
  decltype(&::ippDelete) deleteMessage;
};

// The system's libcups.so.2, loaded once and kept for the rest of the run;
// nullptr when it is missing or lacks one of the functions.
const CupsLibrary* cupsLibrary();

// Loads the library by `soname`; nullptr (and nothing left loaded) when it
// cannot be opened or one of the functions is not in it.
std::unique_ptr<CupsLibrary> loadCupsLibrary(const char* soname);

}  // namespace tvx::platform
