/*
 * Tries the environment's LC_CTYPE, then C.UTF-8; a failed setlocale changes nothing, so the
 * codeset check alone decides the result.
 */
#include "platform/terminal/utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace tvx::platform {
namespace {

bool charactersAreUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

}  // namespace

bool useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (!charactersAreUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  return charactersAreUtf8();
}

}  // namespace tvx::platform
