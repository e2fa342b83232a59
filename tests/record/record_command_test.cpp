/*
 * Feeds pairs of plan path and results path to refuseStandardStreams and checks that a bare "-" is
 * refused in either place, while "./-" is taken as an ordinary path.
 */
#include "record/record_command.h"

#include <gtest/gtest.h>

#include "core/failure.h"

namespace tvx::record {
namespace {

TEST(RecordArguments, TakeNeitherStandardInputNorStandardOutput) {
  const struct {
    RecordOptions arguments;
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
      // Reached when nothing was thrown, so a case that names a refusal fails here.
      EXPECT_STREQ(c.says, "") << c.arguments.planPath << " " << c.arguments.resultsPath;
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      EXPECT_NE(std::string(c.says), "") << e.message;
      EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
    }
  }
}

}  // namespace
}  // namespace tvx::record
