/*
 * Runs the as-found search on the readings of each unit, of each of its loops and of the units
 * before adjustment, and passes what it finds to the formatter with the plan and the result.
 */
#include "report/report_json.h"

#include "formats/report_json.h"
#include "plan/as_found.h"

namespace tvx::report {

namespace {

core::AsFoundResult foundFrom(const core::UnitResult& unit) {
  return plan::findAsFound(unit.unit->checked.settings, plan::readingsOf(unit));
}

// Entries keep the order of the units and loops they come from. A unit without loops gets an empty
// list.
formats::ReportFits fitsOf(const core::PlanResult& result, const formats::ReportSources& sources) {
  formats::ReportFits fits;
  for (const core::UnitResult& u : result.units) {
    formats::UnitFits unit{foundFrom(u), {}};
    for (const std::string& loop : u.unit->loops)
      unit.loops.push_back(plan::findAsFound(u.unit->checked.settings, plan::readingsOf(u, loop)));
    fits.units.push_back(std::move(unit));
  }
  if (sources.beforeAdjustment)
    for (const core::UnitResult& before : sources.beforeAdjustment->units)
      fits.beforeAdjustment.push_back(foundFrom(before));
  return fits;
}

}  // namespace

std::string reportJson(const core::TestPlan& plan, const core::PlanResult& result,
                       const formats::ReportSources& sources) {
  return formats::reportJson(plan, result, sources, fitsOf(result, sources));
}

}  // namespace tvx::report
