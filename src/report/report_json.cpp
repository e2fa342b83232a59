#include "report/report_json.h"

#include "cli/json_number.h"
#include "cli/table_data.h"
#include "cli/unit_name.h"
#include "plan/reading_time.h"

namespace tvx::report {

namespace {

using cli::Json;

Json counts(const plan::Counts& c) {
  return {{"passed", c.passed},       {"failed", c.failed},
          {"notTested", c.notTested}, {"notTestable", c.notTestable},
          {"required", c.required},   {"requiredTested", c.requiredTested}};
}

Json file(const SourceFile& f) { return {{"name", f.name}, {"sha256", f.sha256}}; }

Json optionalText(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}

// The first and last reading's times as written; null when none has one.
Json span(const std::vector<std::string>& times) {
  const std::optional<plan::ReadingSpan> s = plan::readingSpan(times);
  if (!s) return nullptr;
  return {{"first", s->first.text}, {"last", s->last.text}};
}

std::vector<std::string> timesOf(const plan::UnitResult& u) {
  std::vector<std::string> out;
  for (const plan::RowResult& r : u.rows) out.push_back(r.measuredAt);
  return out;
}

Json row(const plan::RowResult& r) {
  const cli::RowTexts& t = r.sheet.shown;
  Json out = {{"alpha", t.alpha},
              {"beta", optionalText(t.beta)},
              {"nominal", t.nominal},
              {"low", t.low},
              {"high", t.high},
              {"pulledBackVolts", cli::jsonNumber(r.sheet.row.pulledBackVolts)},
              {"measured", r.measured.volts ? Json(*r.measured.volts) : Json(nullptr)},
              {"measuredText", r.measured.text},
              {"deviationPercent", r.deviationPercent ? Json(*r.deviationPercent) : Json(nullptr)},
              {"verdict", std::string(plan::verdictWords(r.verdict))},
              {"required", r.sheet.required},
              {"measuredAt", r.measuredAt.empty() ? Json(nullptr) : Json(r.measuredAt)}};
  if (r.resultsLine) out["resultsLine"] = r.resultsLine;
  return out;
}

Json unit(const plan::UnitResult& u) {
  const plan::PlanUnit& p = *u.unit;
  Json out = {{"name", p.name},
              {"type", std::string(cli::menuName(p.checked.settings.unitKind))},
              {"verdict", std::string(plan::outcomeWords(u.verdict))},
              {"counts", counts(u.counts)},
              {"readingTimes", span(timesOf(u))},
              {"settings", cli::settingsJson(p.checked)},
              {"derived", cli::derivedJson(p.checked)}};
  if (p.primary)
    out["reachPrimary"] = {{"primaryOhms", p.primary->primaryOhms},
                           {"secondaryOhms", p.primary->secondaryOhms}};
  if (p.ground) {
    const char* form = p.ground->form == plan::GroundForm::K0         ? "k0"
                       : p.ground->form == plan::GroundForm::KeFactor ? "ke"
                                                                      : "re-rl-xe-xl";
    out["groundCompensation"] = {
        {"form", form}, {"k0", p.ground->k0}, {"thetaZ0", p.ground->thetaZ0}};
  }
  out["rows"] = Json::array();
  for (const plan::RowResult& r : u.rows) out["rows"].push_back(row(r));
  return out;
}

}  // namespace

std::string reportJson(const plan::TestPlan& plan, const plan::PlanResult& result,
                       const ReportSources& sources) {
  const plan::RelayIdentity& r = plan.relay;
  Json out = Json::object();
  out["program"] = {{"name", sources.program}, {"version", sources.version}};
  out["files"] = {{"plan", file(sources.plan)}};
  if (sources.results) out["files"]["results"] = file(*sources.results);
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
  std::vector<std::string> times;
  for (const plan::UnitResult& u : result.units)
    for (const std::string& t : timesOf(u)) times.push_back(t);
  out["summary"] = {{"verdict", std::string(plan::outcomeWords(result.verdict))},
                    {"counts", counts(result.counts)},
                    {"readingTimes", span(times)}};
  out["units"] = Json::array();
  for (const plan::UnitResult& u : result.units) out["units"].push_back(unit(u));
  out["superseded"] = Json::array();
  for (const plan::SupersededRow& r : plan::supersededValues(result)) {
    Json steps = Json::array();
    for (const plan::SupersededStep& step : r.steps)
      steps.push_back({{"kind", step.kind},
                       {"value", step.value.empty() ? Json(nullptr) : Json(step.value)},
                       {"verdict", step.verdict.empty() ? Json(nullptr) : Json(step.verdict)},
                       {"at", step.at.empty() ? Json(nullptr) : Json(step.at)}});
    out["superseded"].push_back({{"unit", r.unit}, {"alpha", r.alpha}, {"steps", steps}});
  }
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tvx::report
