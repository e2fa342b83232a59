/*
 * Assembles the whole JSON report from a plan, its evaluated result, the source files and the
 * fits. reportJson writes the head, then calls unit for each result, which in turn calls row for
 * each tested row and adds the optional blocks. Results and fits are matched by index, so their
 * lists must run in the same order. Keys come out in the order they are assigned, because Json
 * keeps insertion order. Most helpers return a finished value; addTestKeys instead extends a row
 * that is already begun.
 */
#include "formats/report_json.h"

#include "core/history_changes.h"
#include "core/measuring_unit.h"
#include "core/reading_time.h"
#include "core/settings_as_given.h"
#include "formats/as_found_json.h"
#include "formats/json.h"
#include "formats/previous_json.h"
#include "formats/results_history.h"
#include "formats/table_data.h"

namespace tvx::formats {

namespace {

Json file(const SourceFile& f) { return {{"name", f.name}, {"sha256", f.sha256}}; }

Json optionalText(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

// A row's loop, and what a check shot or the timing shot asked and got.
void addTestKeys(Json& out, const core::RowResult& r) {
  const core::SheetRow& s = r.sheet;
  if (!s.loop.empty()) out["loop"] = s.loop;
  // Plain readings stop here and carry none of the shot keys.
  if (s.test == core::RowTest::Reading) return;
  // An empty reason means the shot can be made; the report then gives null instead of an empty
  // text.
  const bool possible = s.shot.notPossible.empty();
  out["shot"] = std::string(core::shotColumnText(s));
  out["shotVolts"] = s.shot.volts;
  out["notPossible"] = possible ? Json(nullptr) : Json(s.shot.notPossible);
  if (s.test == core::RowTest::Shot) {
    out["mustOperate"] = s.shot.kind == core::ShotKind::Operates;
    // Null means no outcome was recorded, while false means the shot was made and the unit did not
    // operate.
    out["operated"] = r.measured.operated ? Json(*r.measured.operated) : Json(nullptr);
  } else {
    // Times are held in microseconds and written as text in seconds.
    out["band"] = {{"low", core::secondsText(s.band.lowMicros)},
                   {"high", core::secondsText(s.band.highMicros)}};
    out["tripTime"] =
        r.measured.tripMicros ? Json(core::secondsText(*r.measured.tripMicros)) : Json(nullptr);
  }
}

// The first and last reading's times as written; null when none has one.
Json span(const std::vector<std::string>& times) {
  const std::optional<core::ReadingSpan> s = core::readingSpan(times);
  if (!s) return nullptr;
  return {{"first", s->first.text}, {"last", s->last.text}};
}

// Keeps one entry per row, also the empty ones of rows without a time; readingSpan copes with a
// list in which none is set.
std::vector<std::string> timesOf(const core::UnitResult& u) {
  std::vector<std::string> out;
  for (const core::RowResult& r : u.rows) out.push_back(r.measuredAt);
  return out;
}

// The limits are the texts prepared for the sheet, so the report shows the same digits. Measured
// volts, deviation and time become null when the row has none, which keeps these keys present on
// every row.
Json row(const core::RowResult& r) {
  const core::RowTexts& t = r.sheet.shown;
  Json out = {{"alpha", t.alpha},
              {"beta", optionalText(t.beta)},
              {"nominal", t.nominal},
              {"low", t.low},
              {"high", t.high},
              {"pulledBackVolts", jsonNumber(r.sheet.row.pulledBackVolts)},
              {"measured", r.measured.volts ? Json(*r.measured.volts) : Json(nullptr)},
              {"measuredText", r.measured.text},
              {"deviationPercent", r.deviationPercent ? Json(*r.deviationPercent) : Json(nullptr)},
              {"verdict", std::string(core::verdictWords(r.verdict))},
              {"required", r.sheet.required},
              {"measuredAt", r.measuredAt.empty() ? Json(nullptr) : Json(r.measuredAt)}};
  // Left out, not null, when the row has no such line.
  if (r.resultsLine) out["resultsLine"] = r.resultsLine;
  addTestKeys(out, r);
  return out;
}

// The settings the plan gives under the dialog's keys, as given and as used.
Json settingsGiven(const core::PlanUnit& p) {
  // Starts as an array, so a plan without such settings gives [] and not null.
  Json out = Json::array();
  // The value used goes back to float so that jsonNumber can shorten it: 4.8 held as a float and
  // widened would otherwise print as 4.800000190734863.
  for (const core::GivenValue& v : core::givenValues(p))
    out.push_back({{"setting", v.key},
                   {"given", v.given},
                   {"used", jsonNumber(static_cast<float>(v.used))},
                   {"rounded", v.rounded}});
  return out;
}

// Call only when p.primary is set; unit checks that. The reach appears twice, as converted to
// secondary ohms and as used after rounding, and "rounded" tells whether the two differ.
Json reachPrimary(const core::PlanUnit& p, const core::RelayIdentity& relay) {
  const float used = p.checked.settings.reach;
  return {{"primaryOhms", p.primary->primaryOhms},
          {"ctRatio", optionalText(relay.ctRatio)},
          {"vtRatio", optionalText(relay.vtRatio)},
          {"secondaryOhms", p.primary->secondaryOhms},
          {"used", jsonNumber(used)},
          {"rounded", core::roundingChanged(p.primary->secondaryOhms, used)}};
}

// Call only when p.ground is set. Whatever form the plan chose, the report gives the converted k0
// and angle beside the values as entered.
Json groundCompensation(const core::PlanUnit& p) {
  const core::GroundConversion& g = *p.ground;
  const UnitSettings& s = p.checked.settings;
  Json given;
  // The default serves the K0 case, which therefore sets only the given values.
  const char* form = "k0";
  switch (g.form) {
    case core::GroundForm::K0:
      given = {{"k0", g.k0}, {"thetaZ0", g.thetaZ0}};
      break;
    case core::GroundForm::KeFactor:
      form = "ke";
      // The meaning of first and second depends on the form: magnitude and angle here, the two
      // ratios in the next case.
      given = {{"keMagnitude", g.first}, {"keAngle", g.second}};
      break;
    case core::GroundForm::ResistanceReactanceRatios:
      form = "re-rl-xe-xl";
      given = {{"reRl", g.first}, {"xeXl", g.second}};
      break;
  }
  // "rounded" is true as soon as either the factor or its angle was changed on the way to the
  // settings.
  return {{"form", form},
          {"k0", g.k0},
          {"thetaZ0", g.thetaZ0},
          {"given", given},
          {"used", {{"k0", jsonNumber(s.k0)}, {"thetaZ0", jsonNumber(s.thetaZ0)}}},
          {"rounded",
           core::roundingChanged(g.k0, s.k0) || core::roundingChanged(g.thetaZ0, s.thetaZ0)}};
}

// `fits` belongs to this unit alone, while `all` is needed for the fits of the readings before
// adjustment, which have their own order.
Json unit(const core::UnitResult& u, const UnitFits& fits, const core::RelayIdentity& relay,
          const ReportSources& sources, const ReportFits& all) {
  const core::PlanUnit& p = *u.unit;
  Json out = {{"name", p.name},
              {"type", std::string(core::menuName(p.checked.settings.unitKind))},
              {"verdict", std::string(core::outcomeWords(u.verdict))},
              {"counts", countsJson(u.counts)},
              {"readingTimes", span(timesOf(u))},
              {"settings", settingsJson(p.checked)},
              {"derived", derivedJson(p.checked)}};
  out["settingsGiven"] = settingsGiven(p);
  if (p.primary) out["reachPrimary"] = reachPrimary(p, relay);
  if (p.ground) out["groundCompensation"] = groundCompensation(p);
  if (!p.loops.empty()) out["loops"] = p.loops;
  if (p.checkMargin) out["check"] = {{"marginPercent", *p.checkMargin}, {"ramp", p.ramp}};
  if (p.timing)
    out["timing"] = {{"timer", core::secondsText(p.timing->timerMicros)},
                     {"tolerance", p.timing->toleranceText},
                     {"fraction", p.timing->fraction}};
  out["rows"] = Json::array();
  for (const core::RowResult& r : u.rows) out["rows"].push_back(row(r));
  out["asFound"] = asFoundJson(fits.whole);
  if (!p.loops.empty()) {
    out["asFoundLoops"] = Json::array();
    // fits.loops must hold one fit per loop, in the order of p.loops.
    for (std::size_t i = 0; i < p.loops.size(); ++i)
      out["asFoundLoops"].push_back(
          {{"loop", p.loops[i]}, {"asFound", asFoundJson(fits.loops[i])}});
  }
  // Must follow the rows, since it adds a key to each of them, and must be skipped without visits,
  // since it reads the last one.
  if (!sources.previousVisits.empty()) addPreviousJson(out, p, sources.previousVisits);
  if (sources.beforeAdjustment) {
    const std::vector<core::UnitResult>& before = sources.beforeAdjustment->units;
    // The earlier units are found by name, because their position need not match this unit's. The
    // index found also picks the fit, so all.beforeAdjustment must run parallel to them.
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i].unit->name == p.name)
        out["beforeAdjustment"] = beforeAdjustmentJson(before[i], all.beforeAdjustment[i]);
  }
  return out;
}

}  // namespace

std::string reportJson(const core::TestPlan& plan, const core::PlanResult& result,
                       const ReportSources& sources, const ReportFits& fits) {
  const core::RelayIdentity& r = plan.relay;
  Json out = Json::object();
  // Assigned before any other key so that it comes first in the output.
  out["format"] = kJsonFormatVersion;
  out["program"] = {{"name", sources.program}, {"version", sources.version}};
  out["files"] = {{"plan", file(sources.plan)}};
  // Inputs that were not used get no key at all, unlike missing values elsewhere, which are null.
  if (sources.results) out["files"]["results"] = file(*sources.results);
  if (sources.beforeAdjustmentFile) out["files"]["asFound"] = file(*sources.beforeAdjustmentFile);
  if (!sources.previous.empty()) {
    out["files"]["previous"] = Json::array();
    for (const SourceFile& f : sources.previous) out["files"]["previous"].push_back(file(f));
  }
  if (sources.history) out["files"]["history"] = file(*sources.history);
  out["relay"] = {{"station", r.station},
                  {"bay", r.bay},
                  {"model", r.model},
                  {"serial", r.serial},
                  {"settingGroup", r.settingGroup},
                  {"ctRatio", optionalText(r.ctRatio)},
                  {"vtRatio", optionalText(r.vtRatio)}};
  out["test"] = {{"tester", plan.test.tester},
                 {"testSet", plan.test.testSet},
                 {"date", plan.test.date},
                 {"plannedDate", plan.test.dateGiven ? Json(plan.test.date) : Json(nullptr)}};
  // Times of all units are pooled, so the summary's span reaches from the first reading of the
  // whole test to the last.
  std::vector<std::string> times;
  for (const core::UnitResult& u : result.units)
    for (const std::string& t : timesOf(u)) times.push_back(t);
  out["summary"] = {{"verdict", std::string(core::outcomeWords(result.verdict))},
                    {"counts", countsJson(result.counts)},
                    {"readingTimes", span(times)}};
  out["units"] = Json::array();
  // fits.units must have an entry for every unit of the result, at the same index.
  for (std::size_t i = 0; i < result.units.size(); ++i)
    out["units"].push_back(unit(result.units[i], fits.units[i], r, sources, fits));
  // Present even when nothing was superseded, as an empty array.
  out["superseded"] = Json::array();
  for (const core::SupersededRow& row : core::supersededValues(result)) {
    // Steps keep the order supersededValues gives them; empty texts become null.
    Json steps = Json::array();
    for (const core::SupersededStep& step : row.steps)
      steps.push_back({{"kind", step.kind},
                       {"value", step.value.empty() ? Json(nullptr) : Json(step.value)},
                       {"verdict", step.verdict.empty() ? Json(nullptr) : Json(step.verdict)},
                       {"at", step.at.empty() ? Json(nullptr) : Json(step.at)}});
    Json entry = {{"unit", row.unit}, {"alpha", row.alpha}, {"steps", steps}};
    if (!row.loop.empty()) entry["loop"] = row.loop;
    if (!row.shot.empty()) entry["shot"] = row.shot;
    out["superseded"].push_back(entry);
  }
  // Indents by two spaces and leaves non-ASCII characters as UTF-8. Bytes that are not valid
  // UTF-8, which may come from names in the input, are replaced by U+FFFD; the default handler
  // would throw and lose the report.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tvx::formats
