/*
 * Checks three mappings from a failure condition to the program's error number, each against a
 * table of pairs. The same errno can map differently by target: ENOENT is 53 for a file but 68 for
 * a printer device. The loops use EXPECT, so one wrong pair does not hide the next.
 */
#include "platform/devices/device_error_numbers.h"

#include <cups/ipp.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace tvx::platform {
namespace {

struct Case {
  int condition;
  int number;
};

TEST(FileErrorNumber, MapsSystemErrorsOntoTheProgramsNumbers) {
  // The last entries follow 1000 plus the errno: on Linux EXDEV is 18, hence 1018.
  const Case cases[] = {
      {ENOENT, 53},   {ENOTDIR, 76},  {ELOOP, 76},   {ENAMETOOLONG, 64}, {EINVAL, 64},
      {EILSEQ, 64},   {EISDIR, 75},   {EACCES, 70},  {EPERM, 70},        {EROFS, 70},
      {ETXTBSY, 70},  {ENOSPC, 61},   {EDQUOT, 61},  {EFBIG, 61},        {EMFILE, 67},
      {ENFILE, 67},   {EIO, 57},      {EXDEV, 1018}, {ENXIO, 1006},      {EBUSY, 1016},
      {EAGAIN, 1011}, {ENOTTY, 1025},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fileErrorNumber(c.condition), c.number) << "errno " << c.condition;
}

TEST(PrinterDeviceErrorNumber, PutsTheDevicesOwnConditionsFirst) {
  const Case cases[] = {
      {ENOENT, 68}, {ENXIO, 68},     {ENODEV, 68}, {ENOTDIR, 68}, {EIO, 25},     {EBUSY, 25},
      {ENOSPC, 27}, {ETIMEDOUT, 24}, {EACCES, 70}, {EISDIR, 75},  {EPIPE, 1032},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printerDeviceErrorNumber(c.condition), c.number) << "errno " << c.condition;
}

TEST(PrintServiceErrorNumber, MissingQueuesAreUnavailableAndRefusingOnesNotReady) {
  // The last three follow 10000 plus the IPP status: forbidden is 0x0401, which is 1025, hence
  // 11025.
  const Case cases[] = {
      {IPP_STATUS_ERROR_NOT_FOUND, 68},
      {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, 68},
      {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, 25},
      {IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED, 25},
      {IPP_STATUS_ERROR_FORBIDDEN, 11025},
      {IPP_STATUS_ERROR_INTERNAL, 11280},
      {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, 14096},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printServiceErrorNumber(c.condition), c.number) << "status " << c.condition;
}

}  // namespace
}  // namespace tvx::platform
