/*
 * Encodes indexed pictures as sixel and as kitty PNG commands, decodes the bytes again and
 * compares the result with the source pixel by pixel. Pictures come from a Framebuffer through
 * IndexedImage::of or are filled in by hand, and a StringSink collects the output. Base64 and the
 * scaling to 4:3 are checked directly on small, known values.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sixel.h>

#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>

#include "platform/framebuffer.h"
#include "platform/picture/base64.h"
#include "platform/picture/kitty_encoder.h"
#include "platform/picture/picture_scaling.h"
#include "platform/picture/sixel_encoder.h"
#include "support/kitty_stream.h"

namespace tvx::platform {
namespace {

using testing::DecodedPng;
using testing::decodePng;
using testing::kittyCommands;
using testing::kittyPictures;
using testing::wrongPixels;

// Every palette entry of the mode in use, lines, a circle and text, with a
// palette changed from the defaults.
IndexedImage samplePicture(int mode) {
  Framebuffer fb;
  fb.reset(mode);
  // Colours other than the defaults show that the encoders use the picture's own palette rather
  // than a fixed one.
  if (mode == 9) fb.setBackground(1);
  if (mode == 11 || mode == 12) fb.setPaletteEntry(0, 0, 30, 40);
  if (mode == 11) fb.setPaletteEntry(1, 60, 60, 0);
  // One bar per palette entry, 40 pixels wide and 20 rows high; sixteen of them span 640 pixels
  // exactly.
  for (int i = 0; i < fb.colours(); ++i)
    for (int y = 0; y < 20; ++y) fb.line(i * 40, y, i * 40 + 39, y, i);
  fb.line(0, fb.height() - 1, fb.width() - 1, 25, fb.colours() - 1);
  // Entry 14 exists only with sixteen colours, so the other modes draw the circle with entry 1.
  fb.circle(320, fb.height() / 2, 60, fb.colours() == 16 ? 14 : 1);
  fb.text(fb.textRows(), 2, "Characteristic Angle =  90");
  return IndexedImage::of(fb);
}

// libsixel's own decoder, so the test does not share a parser with the code.
struct Decoded {
  int width = 0, height = 0;
  // One palette index per pixel, row after row without padding.
  std::vector<std::uint8_t> pixels;
  std::vector<Rgb> palette;
};

Decoded decodeSixel(const std::string& bytes) {
  Decoded d;
  sixel_allocator_t* allocator = nullptr;
  EXPECT_TRUE(SIXEL_SUCCEEDED(sixel_allocator_new(&allocator, nullptr, nullptr, nullptr, nullptr)));
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colours = 0;
  // The decoder takes a pointer to non-const bytes, so it gets a copy of its own.
  std::string copy = bytes;
  SIXELSTATUS status =
      sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                       &pixels, &d.width, &d.height, &palette, &colours, allocator);
  EXPECT_TRUE(SIXEL_SUCCEEDED(status));
  if (SIXEL_SUCCEEDED(status)) {
    // Copied out before the buffers are freed below; they came from the allocator and go back to
    // it.
    d.pixels.assign(pixels, pixels + static_cast<std::size_t>(d.width) * d.height);
    for (int i = 0; i < colours; ++i)
      d.palette.push_back(Rgb{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]});
    sixel_allocator_free(allocator, pixels);
    sixel_allocator_free(allocator, palette);
  }
  // Stands outside the success branch so that the allocator is released after a failed decode too.
  sixel_allocator_unref(allocator);
  return d;
}

// Sixel colours are percentages: 255 / 100 per step, rounded both ways.
bool closeColour(Rgb a, Rgb b) {
  // A channel of 30 is 11.8 percent: sent as 12 it returns as about 31, sent as 11 as about 28,
  // both within 3.
  auto near = [](int x, int y) { return std::abs(x - y) <= 3; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

TEST(SixelEncoder, DecodesBackToThePictureInEveryMode) {
  for (int mode : {12, 11, 9, 2}) {
    SCOPED_TRACE(mode);
    const IndexedImage picture = samplePicture(mode);
    StringSink sink;
    ASSERT_TRUE(SixelEncoder(sink).encode(picture));
    EXPECT_EQ(sink.bytes.substr(0, 2), "\x1bP");
    EXPECT_EQ(sink.bytes.substr(sink.bytes.size() - 2), "\x1b\\");

    Decoded d = decodeSixel(sink.bytes);
    // The sizes must agree before the loops, which use the decoded size to address the source
    // picture.
    ASSERT_EQ(d.width, picture.width);
    ASSERT_EQ(d.height, picture.height);
    // Counted, so a broken encoder gives one number instead of a message per pixel.
    int wrong = 0;
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) {
        const std::uint8_t i = d.pixels[static_cast<std::size_t>(y) * d.width + x];
        ASSERT_LT(i, d.palette.size());
        // Colours are compared, not indices, because the encoder may number its registers
        // differently from the palette.
        if (!closeColour(d.palette[i], picture.colourAt(x, y))) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SixelEncoder, DefinesOnlyTheColoursThePictureShows) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> indices;
    long registers;
  };
  Framebuffer fb;
  fb.reset(12);
  const auto& palette = fb.palette();
  const Case cases[] = {
      {"one colour", {9, 9, 9, 9}, 1},
      {"three of sixteen", {0, 15, 4, 15}, 3},
      {"the top entry beside the bottom one", {15, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndexedImage picture{12, 12, std::vector<std::uint8_t>(144), palette};
    // The pattern repeats every four pixels and 12 is a multiple of 4, so all rows are alike. {0,
    // 15, 4, 15} thus shows three distinct colours and needs three registers.
    for (std::size_t k = 0; k < picture.indices.size(); ++k)
      picture.indices[k] = c.indices[k % c.indices.size()];
    StringSink sink;
    ASSERT_TRUE(SixelEncoder(sink).encode(picture));
    // A register definition: "#" register ";2;" red ";" green ";" blue.
    const std::regex definition("#[0-9]+;2;[0-9]+;[0-9]+;[0-9]+");
    const auto defined =
        std::distance(std::sregex_iterator(sink.bytes.begin(), sink.bytes.end(), definition),
                      std::sregex_iterator());
    EXPECT_EQ(defined, c.registers);
    // The count alone would pass with wrong colours, so the picture is decoded and compared as
    // well.
    Decoded d = decodeSixel(sink.bytes);
    ASSERT_EQ(d.width, 12);
    ASSERT_EQ(d.height, 12);
    for (std::size_t k = 0; k < picture.indices.size(); ++k) {
      ASSERT_LT(d.pixels[k], d.palette.size());
      EXPECT_TRUE(closeColour(d.palette[d.pixels[k]], palette[picture.indices[k]])) << k;
    }
  }
}

TEST(KittyEncoder, PalettePngDecodesBackToThePictureInEveryMode) {
  for (int mode : {12, 11, 9, 2}) {
    SCOPED_TRACE(mode);
    const IndexedImage picture = samplePicture(mode);
    StringSink sink;
    ASSERT_TRUE(KittyEncoder(sink, 7).show(picture));
    const auto pictures = kittyPictures(kittyCommands(sink.bytes));
    ASSERT_EQ(pictures.size(), 1u);
    const auto& keys = pictures[0].keys;
    EXPECT_EQ(keys.at("a"), "T");
    EXPECT_EQ(keys.at("f"), "100");
    EXPECT_EQ(keys.count("o"), 0u) << "PNG carries its own compression";
    EXPECT_EQ(keys.at("i"), "7");
    EXPECT_EQ(keys.at("p"), std::to_string(KittyEncoder::kPlacementId));
    // Keeps the terminal from moving the cursor after it draws the picture.
    EXPECT_EQ(keys.at("C"), "1");
    // Silences the terminal's replies, which would otherwise arrive among the keys typed.
    EXPECT_EQ(keys.at("q"), "2");

    const DecodedPng png = decodePng(pictures[0].png);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    // Four bits hold sixteen indices; modes with fewer colours use the same depth.
    EXPECT_EQ(png.bitDepth, 4);
    EXPECT_EQ(wrongPixels(png, picture), 0);
  }
}

TEST(KittyEncoder, LargePictureSplitsIntoChunks) {
  // Noise does not compress: the PNG is far larger than one chunk.
  IndexedImage picture{1280, 960, std::vector<std::uint8_t>(1280 * 960), {}};
  // A fixed seed gives the same noise on each run. The multiplication wraps at 32 bits, and the
  // top four bits give an index from 0 to 15.
  std::uint32_t seed = 12345;
  for (auto& i : picture.indices) {
    seed = seed * 1103515245u + 12345u;
    i = static_cast<std::uint8_t>(seed >> 28);
  }
  // The sixteen entries all differ, so a wrong index shows up as a wrong colour.
  for (int i = 0; i < 16; ++i)
    picture.palette[i] =
        Rgb{static_cast<std::uint8_t>(i * 16), 0, static_cast<std::uint8_t>(255 - i)};
  StringSink sink;
  ASSERT_TRUE(KittyEncoder(sink, 9).show(picture));
  const auto pictures = kittyPictures(kittyCommands(sink.bytes));
  ASSERT_EQ(pictures.size(), 1u);
  // At four bits a pixel the data is about 614,400 bytes, or 819,200 characters in base64. With at
  // most 4096 characters a chunk that makes some 200, well above this bound.
  EXPECT_GT(pictures[0].chunks, 100u);
  EXPECT_EQ(wrongPixels(decodePng(pictures[0].png), picture), 0);
}

TEST(KittyEncoder, RefusesAnEmptyPicture) {
  StringSink sink;
  EXPECT_FALSE(KittyEncoder(sink, 1).show(IndexedImage{}));
  // A refusal must come before the first byte, or the terminal would be left with half a command.
  EXPECT_EQ(sink.bytes, "");
}

TEST(KittyEncoder, RemovesItsImageById) {
  StringSink sink;
  KittyEncoder(sink, 42).remove();
  EXPECT_EQ(sink.bytes, "\x1b_Ga=d,d=I,i=42,q=2\x1b\\");
}

TEST(Base64, PadsTheLastGroup) {
  EXPECT_EQ(base64("Man"), "TWFu");
  EXPECT_EQ(base64("Ma"), "TWE=");
  EXPECT_EQ(base64("M"), "TQ==");
  // The length is given because the data contains a zero byte, at which a plain literal would end.
  EXPECT_EQ(base64(std::string("\xFF\x00\x80", 3)), "/wCA");
  EXPECT_EQ(base64(""), "");
}

TEST(PictureScaling, FitsTheLargestFourByThreePicture) {
  EXPECT_EQ(fitFourByThree(1000, 600), (PictureSize{800, 600}));
  EXPECT_EQ(fitFourByThree(640, 600), (PictureSize{640, 480}));
  // Height decides: 385 * 4 / 3 gives 513, and 513 * 3 / 4 is 384.75, cut to 384.
  EXPECT_EQ(fitFourByThree(641, 385), (PictureSize{513, 384}));
  EXPECT_EQ(fitFourByThree(0, 600), (PictureSize{}));
}

TEST(PictureScaling, StretchesTheShortModesToFourByThree) {
  Framebuffer fb;
  fb.reset(9);
  fb.line(0, 0, 639, 0, 14);     // top row
  fb.line(0, 349, 639, 349, 4);  // bottom row
  IndexedImage shown = scalePicture(IndexedImage::of(fb), PictureSize{640, 480});
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);
  EXPECT_EQ(shown.at(10, 0), 14);
  EXPECT_EQ(shown.at(10, 479), 4);
  int topRows = 0;
  while (shown.at(10, topRows) == 14) ++topRows;
  EXPECT_EQ(topRows, 2);  // rows 0 and 1 both show source row 0 (350 / 480 a row)
  // 2 * 350 / 480 is 1.46, so this row shows source row 1, which is blank.
  EXPECT_EQ(shown.at(10, 2), 0);
  fb.line(0, 175, 639, 175, 2);
  shown = scalePicture(IndexedImage::of(fb), PictureSize{640, 480});
  EXPECT_EQ(shown.at(10, 240), 2);  // 240 * 350 / 480 = 175
}

TEST(PictureScaling, ThinLinesSurviveShrinking) {
  Framebuffer fb;
  fb.reset(12);
  for (int x = 3; x < 640; x += 7) fb.line(x, 0, x, 479, 14);
  fb.line(0, 101, 639, 101, 15);
  // Shrinks by 1.6, so picking one source column per target column would skip some of the
  // one-pixel lines.
  IndexedImage shown = scalePicture(IndexedImage::of(fb), PictureSize{400, 300});
  for (int x = 3; x < 640; x += 7) {
    const int d = x * 400 / 640;
    // One column of leeway either way. It stays inside the picture, as d runs from 1 to 395 of 400
    // columns.
    EXPECT_TRUE(shown.at(d, 50) == 14 || shown.at(d + 1, 50) == 14 || shown.at(d - 1, 50) == 14)
        << x;
  }
  bool rowSeen = false;
  // Source row 101 falls at 101 * 300 / 480 = 63, in the middle of the rows searched.
  for (int y = 60; y < 66; ++y) rowSeen |= shown.at(1, y) == 15;
  EXPECT_TRUE(rowSeen);
}

}  // namespace
}  // namespace tvx::platform
