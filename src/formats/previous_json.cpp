/*
 * Adds what earlier visits found to a unit's JSON that is already built. One pass over the visits
 * writes their entries, then a pass over the unit's rows adds the last measured values, so the
 * rows must be in place before the call.
 */
#include "formats/previous_json.h"

namespace tvx::formats {

namespace {

using formats::Json;

Json optional(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

void addPreviousJson(Json& unit, const core::PlanUnit& planUnit,
                     const std::vector<formats::PreviousVisit>& visits) {
  unit["previous"] = Json::array();
  for (const formats::PreviousVisit& v : visits) {
    Json entry = {{"file", v.file}, {"date", v.date}};
    const auto found = v.units.find(planUnit.name);
    if (found == v.units.end()) {
      entry["verdict"] = nullptr;
      entry["asFound"] = nullptr;
    } else {
      const formats::PreviousUnit& u = found->second;
      entry["verdict"] = u.verdict;
      entry["asFound"] = {{"reach", optional(u.reach)},
                          {"offsetReach", optional(u.offsetReach)},
                          {"thetaZ1", optional(u.thetaZ1)},
                          {"tau", optional(u.tau)}};
    }
    entry["changedSettings"] = formats::changedSettings(planUnit, v);
    unit["previous"].push_back(entry);
  }
  // Needs at least one visit, since back() on an empty vector is undefined.
  const formats::PreviousVisit& last = visits.back();
  const auto found = last.units.find(planUnit.name);
  for (Json& row : unit["rows"]) {
    row["previousMeasured"] = nullptr;
    if (found == last.units.end()) continue;
    // Rows are paired by alpha as printed text, not as a number, so both reports must write it
    // alike.
    for (const auto& [alpha, measured] : found->second.measured)
      if (alpha == row["alpha"]) row["previousMeasured"] = measured;
  }
}

}  // namespace tvx::formats
