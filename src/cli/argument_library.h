#pragma once
// The argument library (CLI11), a large header: the command line's own files
// include it through this one alone, and no header the rest of the program
// includes brings it along.
#include <CLI/CLI.hpp>
