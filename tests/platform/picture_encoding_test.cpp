/*
 * Checks picture output by round trip: a picture drawn in a Framebuffer is encoded as sixel or
 * kitty escape sequences, decoded by helpers that do not use the encoders, and compared pixel by
 * pixel with its source. samplePicture feeds both encoder tests. Sixel output goes through
 * decodeSixel; kitty output is split by kittyChunks, joined, then passed to unbase64 and zlib. The
 * other tests pin exact base64 and image removal bytes, and the geometry of scaling to 4:3.
 */
#include <gtest/gtest.h>
#include <sixel.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <string>

#include "platform/base64.h"
#include "platform/framebuffer.h"
#include "platform/kitty_encoder.h"
#include "platform/picture_scaling.h"
#include "platform/sixel_encoder.h"

namespace tvx::platform {
namespace {

// Every palette entry of the mode in use, lines, a circle and text, with a
// palette changed from the defaults.
IndexedImage samplePicture(int mode) {
  Framebuffer fb;
  fb.reset(mode);
  if (mode == 9) fb.setBackground(1);
  if (mode == 11 || mode == 12) fb.setPaletteEntry(0, 0, 30, 40);
  if (mode == 11) fb.setPaletteEntry(1, 60, 60, 0);
  // Each colour gets a block 40 pixels wide and 20 rows high; with 16 colours the last ends at 15
  // * 40 + 39 = 639.
  for (int i = 0; i < fb.colours(); ++i)
    for (int y = 0; y < 20; ++y) fb.line(i * 40, y, i * 40 + 39, y, i);
  fb.line(0, fb.height() - 1, fb.width() - 1, 25, fb.colours() - 1);
  fb.circle(320, fb.height() / 2, 60, fb.colours() == 16 ? 14 : 1);
  fb.text(fb.textRows(), 2, "Characteristic Angle =  90");
  return IndexedImage::of(fb);
}

// libsixel's own decoder, so the test does not share a parser with the code.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<Rgb> palette;
};

// A failed decode is recorded but does not stop the caller, since the ASSERT macros cannot be used
// in a function that returns a value. The caller's own size checks stop the test then.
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
    d.pixels.assign(pixels, pixels + static_cast<std::size_t>(d.width) * d.height);
    for (int i = 0; i < colours; ++i)
      d.palette.push_back(Rgb{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]});
    // Both buffers came from this allocator, so they go back to it before its reference is
    // dropped.
    sixel_allocator_free(allocator, pixels);
    sixel_allocator_free(allocator, palette);
  }
  sixel_allocator_unref(allocator);
  return d;
}

// Sixel colours are percentages: 255 / 100 per step, rounded both ways.
bool closeColour(Rgb a, Rgb b) {
  // A channel of 100 is 39.2 percent, sent as 39, and comes back as 99.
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
    // These stop the test on a mismatch because the loop below uses the decoded size to index the
    // source picture.
    ASSERT_EQ(d.width, picture.width);
    ASSERT_EQ(d.height, picture.height);
    int wrong = 0;
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) {
        const std::uint8_t i = d.pixels[static_cast<std::size_t>(y) * d.width + x];
        ASSERT_LT(i, d.palette.size());
        // Colours are compared, not indices, so the encoder may number its colour registers as it
        // likes.
        if (!closeColour(d.palette[i], picture.colourAt(x, y))) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

struct KittyChunk {
  std::map<std::string, std::string> keys;
  std::string payload;
};

std::vector<KittyChunk> kittyChunks(const std::string& bytes) {
  std::vector<KittyChunk> chunks;
  // Neither group can contain ESC, so a match cannot run on into the next sequence. The four
  // backslashes are one literal backslash once C++ and the regex have each unescaped them. Bytes
  // outside a match are passed over silently.
  const std::regex apc("\x1b_G([^;\x1b]*);([^\x1b]*)\x1b\\\\");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), apc);
       it != std::sregex_iterator(); ++it) {
    KittyChunk chunk;
    // The iterators below point into this string, so it needs a name and must outlive the loop.
    std::string control = (*it)[1];
    const std::regex pair("([a-zA-Z])=([^,]*)");
    for (auto p = std::sregex_iterator(control.begin(), control.end(), pair);
         p != std::sregex_iterator(); ++p)
      chunk.keys[(*p)[1]] = (*p)[2];
    chunk.payload = (*it)[2];
    chunks.push_back(chunk);
  }
  return chunks;
}

std::string unbase64(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, c);
    // Decoding ends at the first padding sign, so padding in any chunk but the last would lose the
    // rest and fail the inflate.
    if (c == '=' || !at) break;
    value = value << 6 | static_cast<int>(at - digits);
    bits += 6;
    // For "TWFu", T and W are 19 and 22: 19 * 64 + 22 = 1238 in 12 bits, and 1238 >> 4 = 77 is
    // 'M'. The 4 bits left over start the next byte.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(KittyEncoder, ChunksInflateBackToThePictureInEveryMode) {
  for (int mode : {12, 11, 9, 2}) {
    SCOPED_TRACE(mode);
    const IndexedImage picture = samplePicture(mode);
    StringSink sink;
    ASSERT_TRUE(KittyEncoder(sink, 7).show(picture));
    auto chunks = kittyChunks(sink.bytes);
    ASSERT_GE(chunks.size(), 1u);
    const auto& first = chunks.front().keys;
    EXPECT_EQ(first.at("a"), "T");
    EXPECT_EQ(first.at("f"), "24");
    EXPECT_EQ(first.at("o"), "z");
    EXPECT_EQ(first.at("i"), "7");
    EXPECT_EQ(first.at("C"), "1");
    EXPECT_EQ(first.at("s"), std::to_string(picture.width));
    EXPECT_EQ(first.at("v"), std::to_string(picture.height));
    std::string payload;
    for (std::size_t k = 0; k < chunks.size(); ++k) {
      EXPECT_LE(chunks[k].payload.size(), KittyEncoder::kChunkSize);
      // Every chunk but the last announces more: three chunks carry 1, 1, 0.
      EXPECT_EQ(chunks[k].keys.at("m"), k + 1 < chunks.size() ? "1" : "0");
      payload += chunks[k].payload;
    }
    const std::string compressed = unbase64(payload);
    std::string rgb(static_cast<std::size_t>(picture.width) * picture.height * 3, '\0');
    // Holds the room available going in and the bytes written coming out. Too much data makes
    // uncompress fail; too little is caught by the size check after it.
    uLongf size = rgb.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size,
                         reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
              Z_OK);
    ASSERT_EQ(size, rgb.size());
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
        const Rgb shown{static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
                        static_cast<std::uint8_t>(rgb[at + 2])};
        // Kitty carries full 8-bit channels, so the match must be exact, unlike sixel.
        if (!(shown == picture.colourAt(x, y))) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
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
  // The length is given because the text holds a NUL. The bits regroup as 63, 48, 2, 0, and the
  // high bytes would show up any sign extension.
  EXPECT_EQ(base64(std::string("\xFF\x00\x80", 3)), "/wCA");
  EXPECT_EQ(base64(""), "");
}

TEST(PictureScaling, FitsTheLargestFourByThreePicture) {
  EXPECT_EQ(fitFourByThree(1000, 600), (PictureSize{800, 600}));
  EXPECT_EQ(fitFourByThree(640, 600), (PictureSize{640, 480}));
  // Height is the limit here: 385 * 4 / 3 rounds down to 513, and the height is then taken from
  // that width, 513 * 3 / 4 = 384.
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
  // 479 * 350 / 480 rounds down to 349, the last source row.
  EXPECT_EQ(shown.at(10, 479), 4);
  int topRows = 0;
  while (shown.at(10, topRows) == 14) ++topRows;
  EXPECT_EQ(topRows, 2);  // rows 0 and 1 both show source row 0 (350 / 480 a row)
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
  IndexedImage shown = scalePicture(IndexedImage::of(fb), PictureSize{400, 300});
  for (int x = 3; x < 640; x += 7) {
    // Column 633, the last one drawn, lands at 395 and column 3 at 1, so the neighbours tried
    // below stay inside the picture.
    const int d = x * 400 / 640;
    EXPECT_TRUE(shown.at(d, 50) == 14 || shown.at(d + 1, 50) == 14 || shown.at(d - 1, 50) == 14)
        << x;
  }
  bool rowSeen = false;
  // Source row 101 lands near 101 * 300 / 480 = 63; the window leaves a little room on both sides.
  for (int y = 60; y < 66; ++y) rowSeen |= shown.at(1, y) == 15;
  EXPECT_TRUE(rowSeen);
}

}  // namespace
}  // namespace tvx::platform
