/*
 * Pins how typed names map to MeasuringUnit: parseUnitName ignores case and lets the slash of a
 * two-part name be left out, and it turns each menuName in kMenuOrder back into the unit it came
 * from.
 */
#include <gtest/gtest.h>

#include "core/measuring_unit.h"

namespace tvx::cli {
namespace {

using U = MeasuringUnit;

TEST(UnitName, MenuNamesInAnyCaseWithOrWithoutTheSlash) {
  struct Case {
    const char* typed;
    U unit;
  };
  const Case cases[] = {
      {"M1", U::M1},          {"m1", U::M1},      {"MT/M3", U::MT_M3}, {"mt/m3", U::MT_M3},
      {"MTM3", U::MT_M3},     {"mtM3", U::MT_M3}, {"M4", U::M4},       {"mob", U::MOB},
      {"MoB", U::MOB},        {"M1G", U::M1G},    {"m1g", U::M1G},     {"MTG/M3G", U::MTG_M3G},
      {"mtgm3g", U::MTG_M3G}, {"M4G", U::M4G},
  };
  for (const auto& c : cases) {
    const auto unit = parseUnitName(c.typed);
    ASSERT_TRUE(unit.has_value()) << c.typed;
    EXPECT_EQ(*unit, c.unit) << c.typed;
  }
}

TEST(UnitName, OtherNamesAreNotUnits) {
  // A slash may be dropped but not added or doubled, blanks are not trimmed, and half of a
  // two-part name is no abbreviation for the whole.
  for (const char* typed :
       {"", "M2", "MT", "M3", "M/1", "MT//M3", "M1 ", "/M1", "MTG", "M3G", "M4GG", "MTM3G"}) {
    EXPECT_FALSE(parseUnitName(typed).has_value()) << '"' << typed << '"';
  }
}

TEST(UnitName, EveryMenuNameReadsBackAsItsUnit) {
  for (U unit : kMenuOrder) EXPECT_EQ(parseUnitName(menuName(unit)), unit);
}

}  // namespace
}  // namespace tvx::cli
