#pragma once
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace tvx::cli {

// Refuses, in the program's own words, a command line that the argument
// library would refuse in its own or would quietly misread: an option the
// command does not have, an option without its value, an empty value (a
// script's unset variable, never taken as 0), an option given twice (but for one that collects its
// values), a word too many, a required option or word left out. What passes is parsed by the
// library without complaint. A help option ends the check: the help is shown whatever else was
// given. `arguments` are those after the command's name. Throws core::Failure (Refused).
void checkArguments(const CLI::App& command, const std::vector<std::string>& arguments);

}  // namespace tvx::cli
