/*
 * Checks how recordOptions turns the words of a record command into a plan path and a results
 * path. The first test feeds word lists that must be accepted and compares both paths; the second
 * feeds lists that must end in a core::Failure with the status Refused. Both put "record" in front
 * of each case's words, because the function takes the command word too.
 */
#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "core/failure.h"

namespace tvx::cli {
namespace {

struct GoodArguments {
  std::vector<std::string> arguments;
  const char* plan;
  const char* results;
};

TEST(RecordArguments, NameThePlanAndTheResultsFile) {
  const GoodArguments cases[] = {
      {{"plan.toml", "--results", "r.csv"}, "plan.toml", "r.csv"},
      {{"--results", "r.csv", "plan.toml"}, "plan.toml", "r.csv"},
      {{"plan.toml", "--results=out/r.csv"}, "plan.toml", "out/r.csv"},
      {{"-", "--results", "-"}, "-", "-"},
      // Whatever follows --results is its name, and any word its plan.
      {{"plan.toml", "--results", "-x"}, "plan.toml", "-x"},
      {{"plan.toml", "--results", "--help"}, "plan.toml", "--help"},
      {{"table", "--results", "--"}, "table", "--"},
      {{"record", "--results", "record"}, "record", "record"},
      {{" ", "--results= "}, " ", " "},
  };
  for (const GoodArguments& c : cases) {
    std::vector<std::string> arguments{"record"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const std::optional<record::RecordOptions> a = recordOptions(arguments);
    // Stops the test before the optional is dereferenced below; it is empty when help is asked
    // for.
    ASSERT_TRUE(a.has_value()) << c.plan;
    EXPECT_EQ(a->planPath, c.plan);
    EXPECT_EQ(a->resultsPath, c.results);
  }
  // Where an option may stand, --help gives an empty optional, not a failure; in the table above
  // it follows --results and is taken as a file name.
  EXPECT_FALSE(recordOptions({"record", "--help"}).has_value());
}

struct BadArguments {
  std::vector<std::string> arguments;
  // A piece of the expected message, searched for anywhere in it, so the wording around it may
  // change.
  const char* says;
};

TEST(RecordArguments, RefusesWhatIsMissingOrUnknown) {
  const BadArguments cases[] = {
      {{}, "needs the plan"},
      {{"plan.toml"}, "needs --results"},
      {{"plan.toml", "--results"}, "--results needs a file name"},
      {{"plan.toml", "--results="}, "--results needs a file name"},
      {{"plan.toml", "--results", "a", "--results", "b"}, "given twice"},
      {{"plan.toml", "other.toml", "--results", "r.csv"}, "other.toml is one file too many"},
      {{"plan.toml", "--results", "r.csv", "-o", "x"}, "-o is not an option"},
  };
  for (const BadArguments& c : cases) {
    std::vector<std::string> arguments{"record"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    try {
      recordOptions(arguments);
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
    }
  }
}

}  // namespace
}  // namespace tvx::cli
