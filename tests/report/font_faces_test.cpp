#include "report/font_faces.h"

#include <gtest/gtest.h>

namespace tvx::report {
namespace {

TEST(FontFaces, EachFamilyAndWeightHasItsFile) {
  const struct {
    const char* family;
    bool bold;
    const char* file;
  } kCases[] = {
      {"DejaVu Sans", false, "DejaVuSans.ttf"},
      {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
      {"DejaVu Sans Mono", false, "DejaVuSansMono.ttf"},
      {"DejaVu Sans Mono", true, "DejaVuSansMono-Bold.ttf"},
  };
  for (const auto& c : kCases) EXPECT_EQ(fontFileName(c.family, c.bold), c.file) << c.family;
}

// Found once: the same face every time, a face of its own for each family
// and weight; a family the folder does not have is left to cairo's lookup.
TEST(FontFaces, FacesAreFoundOnceAndKept) {
  const CairoLibrary& cairo = cairoLibrary();
  cairo_font_face_t* sans = fontFace(cairo, "DejaVu Sans", false);
  ASSERT_NE(sans, nullptr);
  EXPECT_EQ(fontFace(cairo, "DejaVu Sans", false), sans);
  cairo_font_face_t* bold = fontFace(cairo, "DejaVu Sans", true);
  cairo_font_face_t* mono = fontFace(cairo, "DejaVu Sans Mono", false);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(mono, nullptr);
  EXPECT_NE(bold, sans);
  EXPECT_NE(mono, sans);
  EXPECT_EQ(fontFace(cairo, "No Such Family", false), nullptr);
}

}  // namespace
}  // namespace tvx::report
