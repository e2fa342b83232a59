#include "platform/devices/device_error_numbers.h"

#include <cups/ipp.h>

#include <cerrno>

namespace tvx::platform {

namespace {

constexpr int kSystemErrorBase = 1000;
constexpr int kPrintServiceErrorBase = 10000;

}  // namespace

int fileErrorNumber(int error) {
  switch (error) {
    case ENOENT:
      return 53;
    case ENOTDIR:
    case ELOOP:
      return 76;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return 64;
    case EISDIR:
      return 75;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return 70;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 61;
    case EMFILE:
    case ENFILE:
      return 67;
    case EIO:
      return 57;
    default:
      return kSystemErrorBase + error;
  }
}

int printerDeviceErrorNumber(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
      return 68;
    // The line-printer drivers report a printer that is off line or in an
    // error state as EIO, and one that is busy with another program as EBUSY.
    case EIO:
    case EBUSY:
      return 25;
    case ENOSPC:
      return 27;
    case ETIMEDOUT:
      return 24;
    default:
      return fileErrorNumber(error);
  }
}

int printServiceErrorNumber(int ippStatus) {
  switch (ippStatus) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return 68;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
      return 25;
    default:
      return kPrintServiceErrorBase + ippStatus;
  }
}

}  // namespace tvx::platform
