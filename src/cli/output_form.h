#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/input_file.h"

namespace tvx::cli {

using platform::kStandardStream;

// The form the ending of a file name gives, in lower case without the dot
// ("pdf", "csv", ...; "text" for ".txt"); empty for a name with any other
// ending, and for "-".
std::string formOfName(const std::string& path);

// The form of a command's output `-o path`, from --format where it is given,
// else from the ending of the name. `forms` are those the command writes;
// `what` names its file ("sheet" for "is not a sheet file").
// Throws core::Failure (Refused) for a --format that is not one of `forms`, for one that
// disagrees with the ending of the name, and, without --format, for a name
// whose ending gives none of them (standard output among them).
std::string outputForm(const std::string& path, const std::optional<std::string>& format,
                       const std::vector<std::string>& forms, const std::string& what);

// The same check for a command with a default form (table: text): a
// --format that disagrees with the ending of the name is refused.
void refuseFormatAgainstName(const std::string& path, const std::string& format);

}  // namespace tvx::cli
