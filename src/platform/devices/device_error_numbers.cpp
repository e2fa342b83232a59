/*
 * Translates errno values and IPP statuses into the numbers the program shows. The printer mapping
 * settles its own cases first and leaves the rest to the file mapping, while print-service
 * statuses have a separate table and base.
 */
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
      return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kBadFileName;
    case EISDIR:
      return kPathFileAccessError;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EIO:
      return kDeviceIoError;
    default:
      // Zero is not treated as success: it would come out as 1000, so call this only with a real
      // error.
      return kSystemErrorBase + error;
  }
}

// The same errno can differ from the file mapping: ENOENT is 68 here but 53 for a file, and ENOSPC
// is 27 rather than 61.
int printerDeviceErrorNumber(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
      return kDeviceUnavailable;
    // The line-printer drivers report a printer that is off line or in an
    // error state as EIO, and one that is busy with another program as EBUSY.
    case EIO:
    case EBUSY:
      return kDeviceFault;
    case ENOSPC:
      return kOutOfPaper;
    case ETIMEDOUT:
      return kDeviceTimeout;
    default:
      // EACCES, for example, has no case above and becomes 70 through the file mapping.
      return fileErrorNumber(error);
  }
}

int printServiceErrorNumber(int ippStatus) {
  switch (ippStatus) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return kDeviceUnavailable;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
      return kDeviceFault;
    default:
      return kPrintServiceErrorBase + ippStatus;
  }
}

}  // namespace tvx::platform
