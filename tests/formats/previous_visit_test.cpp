/*
 * Reads an earlier JSON report back and checks what is kept for comparison with the present visit,
 * and which reports are refused. readPreviousReport takes the text, the file name used in messages
 * and the relay of the present plan; it returns the visit with its units by name, or throws
 * core::Failure. The relay is matched by its serial.
 */
#include "formats/previous_visit.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::formats {
namespace {

// Only the serial is set, since it alone decides here whether a report is accepted.
RelayIdentity relay(const std::string& serial) {
  RelayIdentity r;
  r.serial = serial;
  return r;
}

// A member without its enclosing braces, so that each test can put its own head before it. The
// second row has a null reading, which stands for a row not tested.
const std::string kUnits =
    R"("units": [{"name": "Zone 1 phase", "type": "M1", "verdict": "PASS",
                  "settings": {"reach": 5.0, "direction": "FORWARD"},
                  "asFound": {"reach": 5.18, "thetaZ1": 77.1},
                  "rows": [{"alpha": "+75.0", "measured": 50.1, "measuredText": "50.1"},
                           {"alpha": "+90.0", "measured": null}]}])";

TEST(PreviousVisit, AnEarlierReportOfTheRelayIsReadBackUnitByUnit) {
  const PreviousVisit v = readPreviousReport(
      R"({"program": {"name": "tvxtest"}, "relay": {"serial": "S1"},
          "test": {"date": "2025-11-03"}, )" +
          kUnits + "}",
      "then.json", relay("S1"));
  EXPECT_EQ(v.file, "then.json");
  EXPECT_EQ(v.date, "2025-11-03");
  ASSERT_EQ(v.units.count("Zone 1 phase"), 1u);
  const PreviousUnit& u = v.units.at("Zone 1 phase");
  EXPECT_EQ(u.verdict, "PASS");
  // Settings are kept as text, so the number 5.0 comes back as "5", while the as-found reach stays
  // a number.
  EXPECT_EQ(u.settings.at("reach"), "5");
  EXPECT_EQ(u.settings.at("direction"), "FORWARD");
  EXPECT_EQ(u.reach, 5.18);
  // The as-found block has no such value, and that leaves the field empty, not zero.
  EXPECT_FALSE(u.offsetReach);
  // Only the tested rows.
  EXPECT_EQ(u.measured, (std::vector<std::pair<std::string, std::string>>{{"+75.0", "50.1"}}));

  // Without its test block it has no date, and is read all the same.
  const PreviousVisit undated = readPreviousReport(
      R"({"program": {"name": "tvxtest"}, "relay": {"serial": "S1"}, )" + kUnits + "}", "then.json",
      relay("S1"));
  EXPECT_EQ(undated.date, "");
  EXPECT_EQ(undated.units.size(), 1u);
}

TEST(PreviousVisit, RefusesWhatIsNoReportOfThisRelay) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"{", "--previous then.json is not a report that tvxtest report -o FILE.json wrote"},
      {R"({"program": {"name": "other"}, "relay": {}, "units": []})",
       "--previous then.json is not a report that tvxtest report -o FILE.json wrote"},
      {R"({"program": {"name": "tvxtest"}, "relay": {"serial": "S2"},
           "test": {"date": "2025-11-03"}, "units": []})",
       "--previous then.json is the report of relay serial S2 (2025-11-03), not of the relay of "
       "this plan, serial S1: give an earlier report of this relay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The call must throw: returning normally reaches ADD_FAILURE, and an exception of another
    // type leaves this handler and fails the test.
    try {
      readPreviousReport(c.text, "then.json", relay("S1"));
      ADD_FAILURE() << "accepted";
    } catch (const core::Failure& e) {
      EXPECT_EQ(e.status, core::ExitStatus::Refused);
      EXPECT_EQ(e.message, c.message);
    }
  }
}

}  // namespace
}  // namespace tvx::formats
