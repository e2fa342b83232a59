/*
 * Judges a command's words before CLI11 parses them, so that a mistake is answered in the
 * program's own wording. checkArguments walks the words from left to right: asOption tells options
 * from plain words, checkOption takes an option together with its value, and takeWord fills the
 * positionals in order. The set `given` joins these steps: a repeat is noticed through it and,
 * after the last word, a required option left out. checkRecordArguments does this job for record
 * without a CLI::App, keeping two flags instead of the set. The first mistake met is thrown and
 * ends the check.
 */
#include "cli/argument_check.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/failure.h"
#include "platform/shown_name.h"

namespace tvx::cli {

namespace {

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// An option as the library tells it from a value: "--name[=value]", or "-x"
// followed by the rest of the word ("-ofile"); a minus sign before a digit
// is a number unless the command has such a short option.
struct OptionWord {
  std::string name;  // as typed, with its dashes
  std::string attached;
  bool hasAttached = false;
  const CLI::Option* option = nullptr;
};

// Splits with CLI11's own helpers, so that both sides agree on where a name ends. Nothing comes
// back for a plain word, a lone "-" or a negative number; an option the command lacks does come
// back, with a null `option`, so that the caller can name it in the refusal.
std::optional<OptionWord> asOption(const CLI::App& command, const std::string& word) {
  std::string name;
  std::string rest;
  if (CLI::detail::split_long(word, name, rest)) {
    // The split leaves `rest` empty for "--step=" and "--step" alike; only the "=" tells an empty
    // value from one still to come.
    OptionWord o{"--" + name, rest, word.find('=') != std::string::npos};
    o.option = command.get_option_no_throw("--" + name);
    return o;
  }
  if (CLI::detail::split_short(word, name, rest)) {
    const CLI::Option* option = command.get_option_no_throw("-" + name);
    const bool digit = name[0] >= '0' && name[0] <= '9';
    if (digit && option == nullptr) return std::nullopt;
    OptionWord o{"-" + name, rest, !rest.empty()};
    o.option = option;
    return o;
  }
  return std::nullopt;
}

std::string commandLine(const CLI::App& command) {
  return "tvxtest " + command.get_name() + " --help";
}

// The option's own help text says what it takes.
std::string whatItTakes(const CLI::Option& option) { return "give " + option.get_description(); }

std::string shownName(const CLI::Option& option) {
  if (!option.get_lnames().empty()) return "--" + option.get_lnames().front();
  if (!option.get_snames().empty()) return "-" + option.get_snames().front();
  return "the " + option.get_name(true);
}

// The parent lists this command too, so "table table" is caught as well; only commands already
// added to the parent can be found.
bool isSiblingCommand(const CLI::App& command, const std::string& word) {
  const CLI::App* program = command.get_parent();
  if (program == nullptr) return false;
  return !program->get_subcommands([&](const CLI::App* c) { return c->check_name(word); }).empty();
}

// The option at `arguments[i]`: given once unless it collects every value
// given (--previous), with a value that is not blank unless it is a flag.
// Returns where its words end: at its value when that is the next word.
std::size_t checkOption(const OptionWord& o, const std::vector<std::string>& arguments,
                        std::size_t i, std::set<const CLI::Option*>& given) {
  const bool collects = o.option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
  // Keyed by the option, not by its spelling: "-o a.txt --output b.txt" reaches the same pointer
  // and counts as twice.
  if (!given.insert(o.option).second && !collects) {
    throw core::Failure{core::ExitStatus::Refused,
                        o.name + " is given twice: give each option once"};
  }
  if (o.option->get_expected_min() == 0) return i;  // a flag
  // Has to come before `arguments[i + 1]` is read below, as the last word has no next one.
  if (!o.hasAttached && i + 1 == arguments.size()) {
    throw core::Failure{core::ExitStatus::Refused,
                        o.name + " has no value: " + whatItTakes(*o.option)};
  }
  // The next word is the value whatever it starts with: "--offset -1" yields "-1", which is not
  // looked up as an option.
  const std::string& value = o.hasAttached ? o.attached : arguments[i + 1];
  if (isBlank(value)) {
    throw core::Failure{core::ExitStatus::Refused, o.name + " " + platform::shownQuoted(value) +
                                                       " is empty: " + whatItTakes(*o.option)};
  }
  return o.hasAttached ? i : i + 1;
}

void refuseMissingOptions(const CLI::App& command, const std::set<const CLI::Option*>& given) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_required() && given.count(option) == 0) {
      throw core::Failure{core::ExitStatus::Refused,
                          shownName(*option) + " is missing: " + whatItTakes(*option)};
    }
  }
}

}  // namespace

void checkArguments(const CLI::App& command, const std::vector<std::string>& arguments) {
  // An option that also has a dashed name is left out, since nonpositional() holds for it.
  const std::vector<const CLI::Option*> positionals = command.get_options(
      [](const CLI::Option* o) { return o->get_positional() && !o->nonpositional(); });
  std::set<const CLI::Option*> given;
  std::size_t words = 0;
  bool onlyWords = false;

  auto takeWord = [&](const std::string& word) {
    if (words >= positionals.size() || isSiblingCommand(command, word)) {
      throw core::Failure{core::ExitStatus::Refused,
                          platform::shownName(word) +
                              " is not expected here: " + command.get_name() + " takes " +
                              (positionals.empty() ? std::string("only options")
                                                   : "one " + positionals.front()->get_name(true)) +
                              " and options (" + commandLine(command) + " lists them)"};
    }
    const CLI::Option* positional = positionals[words++];
    if (isBlank(word)) {
      throw core::Failure{core::ExitStatus::Refused, "the " + positional->get_name(true) +
                                                         " is empty: " + whatItTakes(*positional)};
    }
    // Positionals go into the same set as options, or refuseMissingOptions would report a unit
    // that was given as missing.
    given.insert(positional);
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (onlyWords) {
      takeWord(word);
      continue;
    }
    if (word == "--") {
      onlyWords = true;
      continue;
    }
    const std::optional<OptionWord> o = asOption(command, word);
    if (!o) {
      takeWord(word);
      continue;
    }
    if (o->option == nullptr) {
      throw core::Failure{core::ExitStatus::Refused,
                          platform::shownName(o->name) + " is not an option of " +
                              command.get_name() + ": " + commandLine(command) + " lists them"};
    }
    // Later words and missing options no longer matter, but a mistake before the help option has
    // already been thrown.
    if (o->option == command.get_help_ptr()) return;
    // Skips a value that is a word of its own. In "M1 --rated 5 --step=15", --rated at 1 returns
    // 2, so the loop goes on at 3, where --step=15 returns 3 itself.
    i = checkOption(*o, arguments, i, given);
  }
  refuseMissingOptions(command, given);
}

bool checkRecordArguments(const std::vector<std::string>& arguments) {
  const auto refuse = [](std::string message) {
    return core::Failure{core::ExitStatus::Refused, std::move(message)};
  };
  bool plan = false;
  bool results = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--help" || word == "-h") return true;
    if (word == "--results" || word.starts_with("--results=")) {
      if (results) throw refuse("--results is given twice");
      const bool attached = word != "--results";
      if (!attached && i + 1 == arguments.size()) throw refuse("--results needs a file name");
      // One arm makes a new string, so the result is a temporary that the reference keeps alive.
      // `++i` runs only in the other arm and steps over the name. "--results=a.csv" gives "a.csv".
      const std::string& name =
          attached ? word.substr(std::string_view("--results=").size()) : arguments[++i];
      if (name.empty()) throw refuse("--results needs a file name");
      results = true;
    } else if (word.starts_with("-") && word != "-") {
      throw refuse(platform::shownName(word) +
                   " is not an option of record: give PLAN.toml --results RESULTS.csv");
    } else if (plan) {
      throw refuse(platform::shownName(word) + " is one file too many: record takes one plan");
    } else {
      plan = true;
    }
  }
  if (!plan) throw refuse("record needs the plan: tvxtest record PLAN.toml --results RESULTS.csv");
  if (!results) throw refuse("record needs --results RESULTS.csv, the file the values go to");
  return false;
}

}  // namespace tvx::cli
