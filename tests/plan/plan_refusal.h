#pragma once
#include <string>

#include "formats/plan_reading.h"

namespace tvx::testing {

// A plan's text read as the file plan.toml on 2026-12-24.
inline core::TestPlan readTestPlan(const std::string& text) {
  return formats::readPlan(text, "plan.toml", "2026-12-24");
}

// What the reader says of a plan it refuses; "(accepted)" when it takes it.
inline std::string planRefusal(const std::string& text) {
  try {
    readTestPlan(text);
  } catch (const core::Failure& e) {
    EXPECT_EQ(e.status, core::ExitStatus::Refused);
    return e.message;
  }
  return "(accepted)";
}

}  // namespace tvx::testing
