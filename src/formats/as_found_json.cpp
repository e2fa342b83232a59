/*
 * Turns a unit's as-found fit and its results before adjustment into JSON. beforeAdjustmentJson is
 * the outer object and nests what countsJson and asFoundJson return.
 */
#include "formats/as_found_json.h"

namespace tvx::formats {

namespace {

// An absent fit becomes null, so its key stays in the object and readers need not tell a missing
// key from a missing value.
Json valueOf(const std::optional<core::FittedValue>& f) {
  return f ? Json(f->value) : Json(nullptr);
}
Json sigmaOf(const std::optional<core::FittedValue>& f) {
  return f ? Json(f->sigma) : Json(nullptr);
}

}  // namespace

Json countsJson(const core::Counts& c) {
  return {{"passed", c.passed},       {"failed", c.failed},
          {"notTested", c.notTested}, {"notTestable", c.notTestable},
          {"required", c.required},   {"requiredTested", c.requiredTested}};
}

Json asFoundJson(const core::AsFoundResult& result) {
  // Without a fit the object holds the reason alone, so a reader must check for it before asking
  // for "reach" or "sigma".
  if (!result.found) return {{"reason", result.reason}};
  const core::AsFound& f = *result.found;
  return {{"reach", f.reach.value},
          {"offsetReach", valueOf(f.offsetReach)},
          {"thetaZ1", f.thetaZ1.value},
          {"replicaAngle", valueOf(f.replicaAngle)},
          {"tau", valueOf(f.tau)},
          {"sigma",
           {{"reach", f.reach.sigma},
            {"offsetReach", sigmaOf(f.offsetReach)},
            {"thetaZ1", f.thetaZ1.sigma},
            {"replicaAngle", sigmaOf(f.replicaAngle)},
            {"tau", sigmaOf(f.tau)}}},
          {"rmsPercent", f.rmsPercent},
          {"points", f.points},
          {"worstAlpha", f.worstAlpha},
          {"worstPercent", f.worstPercent},
          {"oneCharacteristic", f.oneCharacteristic}};
}

Json beforeAdjustmentJson(const core::UnitResult& before, const core::AsFoundResult& asFound) {
  // "rows" starts as an empty array, so it is still an array when no row was measured.
  Json out = {{"verdict", core::outcomeWords(before.verdict)},
              {"counts", countsJson(before.counts)},
              {"asFound", asFoundJson(asFound)},
              {"rows", Json::array()}};
  for (const core::RowResult& r : before.rows) {
    // Rows without a measured voltage are left out, so positions here need not match those in
    // before.rows; the alpha text identifies the angle.
    if (!r.measured.volts) continue;
    out["rows"].push_back({{"alpha", r.sheet.shown.alpha},
                           {"measured", *r.measured.volts},
                           {"measuredText", r.measured.text},
                           {"verdict", std::string(core::verdictWords(r.verdict))}});
  }
  return out;
}

}  // namespace tvx::formats
