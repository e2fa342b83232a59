/*
 * Checks how printJobTitle joins a table's title and a date into the name of a print job: the
 * first test passes it unitTitle's text for each listed unit, the second literal titles with
 * stars, without them, and with an empty date.
 */
#include "tables/print_job_title.h"

#include <gtest/gtest.h>

#include "core/measuring_unit.h"

namespace tvx {
namespace {

TEST(PrintJobTitle, NamesTheUnitAsTheTableDoesAndTheDate) {
  const struct {
    MeasuringUnit unit;
    const char* title;
  } cases[] = {
      {MeasuringUnit::M1, "TVX M1 phase units 12-23-2026"},
      {MeasuringUnit::MT_M3, "TVX MT/M3 phase units 12-23-2026"},
      {MeasuringUnit::M4, "TVX M4 phase units 12-23-2026"},
      {MeasuringUnit::MOB, "TVX MOB phase unit 12-23-2026"},
      {MeasuringUnit::M1G, "TVX M1G ground units 12-23-2026"},
      {MeasuringUnit::MTG_M3G, "TVX MTG/M3G ground units 12-23-2026"},
      {MeasuringUnit::M4G, "TVX M4G ground units 12-23-2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(printJobTitle(unitTitle(c.unit), "12-23-2026"), c.title);
}

TEST(PrintJobTitle, TitlesWithoutStarsOrDateStayWhole) {
  EXPECT_EQ(printJobTitle("TVX M1 phase units", "01-02-2027"), "TVX M1 phase units 01-02-2027");
  EXPECT_EQ(printJobTitle("**  TVX M1 phase units  **", ""), "TVX M1 phase units");
  // Nothing is left between the stars, so the date stands alone with no blank before it.
  EXPECT_EQ(printJobTitle("****", "01-02-2027"), "01-02-2027");
}

}  // namespace
}  // namespace tvx
