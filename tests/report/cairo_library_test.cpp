#include "report/cairo_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace tvx::report {
namespace {

TEST(CairoLibrary, TheSystemsLibraryHasEveryFunctionTheDocumentsUse) {
  const CairoLibrary& cairo = cairoLibrary();
  EXPECT_EQ(&cairoLibrary(), &cairo);  // loaded once
  // Every member is a function pointer; one left out of the look-up stays null.
  static_assert(sizeof(CairoLibrary) % sizeof(void*) == 0);
  std::uintptr_t slots[sizeof(CairoLibrary) / sizeof(void*)];
  std::memcpy(slots, &cairo, sizeof slots);
  for (std::size_t i = 0; i < std::size(slots); ++i) EXPECT_NE(slots[i], 0u) << "member " << i;
  // The functions are the library's own: they answer as it does.
  EXPECT_STREQ(cairo.status_to_string(CAIRO_STATUS_NO_MEMORY), "out of memory");
  EXPECT_EQ(loadCairoLibrary("libcairo.so.2").problem, "");
}

TEST(CairoLibrary, AMissingOrForeignLibraryIsNoLibraryAndSaysWhy) {
  const struct {
    const char* soname;
    const char* problem;
  } cases[] = {
      {"libcairo-not-installed.so.2",
       "the drawing library libcairo-not-installed.so.2 cannot be loaded (install libcairo2)"},
      // There, but not the drawing library: the first function it lacks.
      {"libz.so.1",
       "the drawing library libz.so.1 has no cairo_pdf_surface_create_for_stream"
       " (install libcairo2 1.16 or later)"},
  };
  for (const auto& c : cases) {
    const CairoLoad load = loadCairoLibrary(c.soname);
    EXPECT_EQ(load.library, nullptr) << c.soname;
    EXPECT_EQ(load.problem, c.problem);
  }
}

}  // namespace
}  // namespace tvx::report
