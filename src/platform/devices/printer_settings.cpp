/*
 * Builds the settings of both printer ports from environment variables, where an encoding comes
 * from the port's own variable, then from the common one, then is UTF-8.
 */
#include "platform/devices/printer_settings.h"

#include <strings.h>

#include <cstdlib>

namespace tvx::platform {

namespace {

std::optional<std::string> setting(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return value;
}

PrintEncoding encodingFor(const char* portSetting, PrintEncoding fallback) {
  std::optional<std::string> value = setting(portSetting);
  if (!value) return fallback;
  if (::strcasecmp(value->c_str(), "cp437") == 0) return PrintEncoding::Cp437;
  if (::strcasecmp(value->c_str(), "utf-8") == 0 || ::strcasecmp(value->c_str(), "utf8") == 0)
    return PrintEncoding::Utf8;
  // An unknown name is no error but counts as unset: with the common setting at cp437, a port set
  // to "latin1" still prints in cp437.
  return fallback;
}

}  // namespace

PrinterSettings PrinterSettings::fromEnvironment() {
  PrintEncoding common = encodingFor("TVXTEST_PRINTER_ENCODING", PrintEncoding::Utf8);
  PrinterSettings settings;
  settings.lpt1 = {setting("TVXTEST_LPT1").value_or(""),
                   encodingFor("TVXTEST_LPT1_ENCODING", common)};
  if (std::optional<std::string> lpt2 = setting("TVXTEST_LPT2"))
    settings.lpt2 = PrinterPort{*lpt2, encodingFor("TVXTEST_LPT2_ENCODING", common)};
  return settings;
}

}  // namespace tvx::platform
