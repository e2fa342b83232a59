#pragma once
#include <string>
#include <vector>

#include "cli/argument_library.h"

namespace tvx::cli {

// Refuses, in the program's own words, a command line that the argument
// library would refuse in its own or would quietly misread: an option the
// command does not have, an option without its value, an empty value (a
// script's unset variable, never taken as 0), an option given twice (but for one that collects its
// values), a word too many, a required option or word left out. What passes is parsed by the
// library without complaint. A help option ends the check: the help is shown whatever else was
// given. `arguments` are those after the command's name. Throws core::Failure (Refused).
void checkArguments(const CLI::App& command, const std::vector<std::string>& arguments);

// The same for `record`, in the words a technician at the bench is given:
// any word that starts with a dash but "-" is an option, only --results (with
// its value after a blank or "=") and the help are known, a name may be any
// word that is not empty, and the plan comes first among what is missing.
// Returns whether the help was asked for (checkArguments then holds the
// command line to the others' rules, as the help is shown with theirs).
// Throws core::Failure (Refused).
bool checkRecordArguments(const std::vector<std::string>& arguments);

}  // namespace tvx::cli
