/*
 * Makes the blank test sheets by adding every unit's pages, with results switched off, to one
 * document and rendering it together with the report's sources.
 */
#include "report/sheet_pdf.h"

#include "report/paged_document.h"
#include "report/unit_pages.h"

namespace tvx::report {

std::string documentTitle(const char* kind, const core::TestPlan& plan) {
  return std::string(kind) + ": " + plan.relay.station + ", " + plan.relay.bay + ", " +
         plan.relay.model + " " + plan.relay.serial + ", setting group " + plan.relay.settingGroup;
}

std::string sheetPdf(const core::TestPlan& plan, const core::PlanResult& blank,
                     const formats::ReportSources& sources) {
  PagedDocument document(documentTitle("Test sheet", plan));
  // addUnitPages opens a new page itself, so no page break is needed between units.
  for (const core::UnitResult& unit : blank.units) addUnitPages(document, plan, unit, false);
  return document.render(sources);
}

}  // namespace tvx::report
