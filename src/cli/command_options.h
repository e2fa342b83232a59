#pragma once
#include <optional>
#include <string>

#include "cli/argument_library.h"
#include "core/setting_checks.h"

namespace tvx::cli {

// A text option that remembers whether it was given.
struct TextOption {
  std::string text;
  CLI::Option* option = nullptr;

  bool given() const { return option != nullptr && option->count() > 0; }
  std::optional<std::string> value() const {
    return given() ? std::optional<std::string>(text) : std::nullopt;
  }
};

// Everything one command takes from the command line. The settings are kept
// as typed: they are checked afterwards, by the dialog's rules, so that a
// refusal can say what the unit allows.
struct Invocation {
  explicit Invocation(Command which) : command(which) {}

  Command command;
  CLI::App* app = nullptr;
  std::string unit;
  TextOption rated, direction, reach, offset, thetaZ1, thetaZ0, k0, tau, current, step, reference;
  TextOption output;
  // Read from their texts by readOutputOptions.
  std::string format = "text";
  TextOption encoding;
  int mode = 12;
  TextOption formatText, modeText;

  SettingTexts settingTexts() const;
};

// Reads table's --format, --encoding and --mode after parsing: words in any
// letter case, the mode as a number by the dialog's rule.
// Throws core::Failure (Refused) naming the option, the value and what is allowed.
void readOutputOptions(Invocation& invocation);

// Whether the command was built (a command line builds only the one it
// names) and parsed.
inline bool parsed(const CLI::App* command) { return command != nullptr && command->parsed(); }

// Adds the command `table`, `range` or `plot` with its options to the
// program's command line; `invocation` receives what is parsed and must
// outlive the parse.
void addCommand(CLI::App& program, Invocation& invocation);

}  // namespace tvx::cli
