#include "platform/picture/picture_libraries.h"

#include <gtest/gtest.h>

namespace tvx::platform {
namespace {

TEST(PictureLibraries, TheSystemsLibrariesHaveEveryFunctionThePicturesUse) {
  const SixelLibrary* sixel = sixelLibrary();
  ASSERT_NE(sixel, nullptr);
  EXPECT_EQ(sixelLibrary(), sixel);  // loaded once
  const PngLibrary* png = pngLibrary();
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(pngLibrary(), png);
  // The functions are the libraries' own: they answer as they do.
  sixel_dither_t* dither = nullptr;
  EXPECT_TRUE(SIXEL_SUCCEEDED(sixel->dither_new(&dither, 16, nullptr)));
  sixel->dither_unref(dither);
  png_structp write = png->create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  ASSERT_NE(write, nullptr);
  png->destroy_write_struct(&write, nullptr);
  // A libpng of another version refuses to write.
  EXPECT_EQ(png->create_write_struct("0.1", nullptr, nullptr, nullptr), nullptr);
}

TEST(PictureLibraries, AMissingOrForeignLibraryIsNoLibrary) {
  EXPECT_EQ(loadSixelLibrary("libsixel-not-installed.so.1"), nullptr);
  EXPECT_EQ(loadPngLibrary("libpng-not-installed.so.16"), nullptr);
  // Libraries that are there but are not the ones asked for.
  EXPECT_EQ(loadSixelLibrary("libz.so.1"), nullptr);
  EXPECT_EQ(loadPngLibrary("libz.so.1"), nullptr);
}

}  // namespace
}  // namespace tvx::platform
