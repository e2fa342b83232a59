// Any bytes as a plan: it is read or refused with a one-line message naming
// the file and a line of it, and no check of the TOML library's own stops
// the program. What is read keeps the plan's promises: named units, at most
// as many as a plan may have, each name different.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "formats/plan_reading.h"
#include "fuzz_invariants.h"
#include "platform/shown_name.h"

using tvx::fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tvx::core::TestPlan plan = tvx::formats::readPlan(text, "p.toml", "2026-12-23");
    check(!plan.units.empty() && plan.units.size() <= 64, "a plan has 1 to 64 units", text);
    std::set<std::string> names;
    for (const tvx::core::PlanUnit& unit : plan.units) {
      check(!unit.name.empty() && !tvx::platform::needsEscaping(unit.name),
            "a unit name is plain text", unit.name);
      check(names.insert(unit.name).second, "unit names differ", unit.name);
    }
  } catch (const tvx::core::Failure& refused) {
    check(refused.status == tvx::core::ExitStatus::Refused, "a file that cannot be read is refused",
          refused.message);
    const std::string& m = refused.message;
    check(m.rfind("p.toml:", 0) == 0, "the message names the file", m);
    check(std::atoi(m.c_str() + 7) >= 1, "the message names a line", m);
    check(m.find('\n') == std::string::npos, "the message is one line", m);
    check(!tvx::platform::needsEscaping(m), "the message holds nothing a terminal acts on", m);
  }
  return 0;
}
