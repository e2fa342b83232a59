/*
 * Checks the command line of the record command in two stages. parseRecordArguments() sorts the
 * words into a plan path and a results path and accepts "-" for either; refuseStandardStreams()
 * then turns "-" down. A refusal arrives as a core::Failure with status Refused, and the tests
 * look for a part of its message, so the rest of the wording may change.
 */
#include <gtest/gtest.h>

#include "core/failure.h"
#include "record/record_command.h"

namespace tvx::record {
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
  };
  for (const GoodArguments& c : cases) {
    const RecordArguments a = parseRecordArguments(c.arguments);
    EXPECT_EQ(a.planPath, c.plan);
    EXPECT_EQ(a.resultsPath, c.results);
    EXPECT_FALSE(a.help);
  }
  // Help needs neither a plan nor a results file, though both are otherwise required.
  EXPECT_TRUE(parseRecordArguments({"--help"}).help);
}

// The text in says must occur somewhere in the failure's message.
struct BadArguments {
  std::vector<std::string> arguments;
  const char* says;
};

// In the last case -o has to be reported before x, which would be a second plan file.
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
    try {
      parseRecordArguments(c.arguments);
      // Reached when nothing was thrown; without it a wrongly accepted command line would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
    }
  }
}

// Just the bare "-" is refused, so a file of that name can still be given as "./-". The cases fill
// RecordArguments by position, plan path first.
TEST(RecordArguments, TakeNeitherStandardInputNorStandardOutput) {
  const struct {
    RecordArguments arguments;
    const char* says;  // empty: taken
  } cases[] = {
      {{"plan.toml", "r.csv"}, ""},
      {{"./-", "./-"}, ""},
      {{"-", "r.csv"}, "the plan cannot be - (standard input)"},
      {{"plan.toml", "-"}, "--results cannot be - (standard output)"},
  };
  for (const auto& c : cases) {
    try {
      refuseStandardStreams(c.arguments);
      EXPECT_STREQ(c.says, "") << c.arguments.planPath << " " << c.arguments.resultsPath;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      // Fails when a case meant to be taken is refused, which the message search alone would not
      // notice.
      EXPECT_NE(std::string(c.says), "") << e.message;
      EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
    }
  }
}

}  // namespace
}  // namespace tvx::record
