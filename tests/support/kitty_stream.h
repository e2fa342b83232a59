#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/indexed_image.h"

namespace tvx::testing {

// One kitty graphics command (APC string) as the terminal reads it.
struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
  std::size_t offset = 0;  // where it starts in the stream
};

inline std::vector<KittyCommand> kittyCommands(const std::string& bytes) {
  std::vector<KittyCommand> commands;
  const std::regex apc("\x1b_G([^;\x1b]*);?([^\x1b]*)\x1b\\\\");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), apc);
       it != std::sregex_iterator(); ++it) {
    KittyCommand command;
    const std::string control = (*it)[1];
    const std::regex pair("([a-zA-Z])=([^,]*)");
    for (auto p = std::sregex_iterator(control.begin(), control.end(), pair);
         p != std::sregex_iterator(); ++p)
      command.keys[(*p)[1]] = (*p)[2];
    command.payload = (*it)[2];
    command.offset = static_cast<std::size_t>(it->position());
    commands.push_back(command);
  }
  return commands;
}

inline std::string unbase64(const std::string& text) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    const char* at = std::strchr(digits, c);
    if (c == '=' || !at) break;
    value = value << 6 | static_cast<int>(at - digits);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// A PNG read back by libpng as RGB pixels; libpng checks every chunk's CRC
// and inflates the zlib stream on the way.
struct DecodedPng {
  int width = 0, height = 0, bitDepth = 0, colourType = -1;
  std::vector<platform::Rgb> pixels;
};

inline DecodedPng decodePng(const std::string& bytes) {
  DecodedPng d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << image.message;
    return d;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return d;
  }
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
    d.pixels.push_back(platform::Rgb{rgb[at], rgb[at + 1], rgb[at + 2]});
  // IHDR follows the signature: bit depth and colour type at 24 and 25.
  if (bytes.size() > 25) {
    d.bitDepth = static_cast<std::uint8_t>(bytes[24]);
    d.colourType = static_cast<std::uint8_t>(bytes[25]);
  }
  return d;
}

// Pixels that differ between a decoded picture and the one meant.
inline int wrongPixels(const DecodedPng& png, const platform::IndexedImage& picture) {
  if (png.width != picture.width || png.height != picture.height) return -1;
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (!(png.pixels[static_cast<std::size_t>(y) * picture.width + x] == picture.colourAt(x, y)))
        ++wrong;
  return wrong;
}

// The pictures a kitty stream transmits, each put together from its chunks
// (the first names the keys, the last has m=0).
struct KittyPicture {
  std::map<std::string, std::string> keys;
  std::string png;
  std::size_t chunks = 0;
  std::size_t offset = 0;
};

inline std::vector<KittyPicture> kittyPictures(const std::vector<KittyCommand>& commands) {
  std::vector<KittyPicture> pictures;
  bool open = false;
  std::string payload;
  for (const KittyCommand& c : commands) {
    if (!open) {
      if (c.keys.count("a") && c.keys.at("a") == "d") continue;
      pictures.push_back(KittyPicture{c.keys, "", 0, c.offset});
      payload.clear();
      open = true;
    } else {
      EXPECT_EQ(c.keys.size(), 1u) << "only the first chunk names the keys";
    }
    EXPECT_LE(c.payload.size(), 4096u);
    payload += c.payload;
    ++pictures.back().chunks;
    if (c.keys.count("m") && c.keys.at("m") == "0") {
      pictures.back().png = unbase64(payload);
      open = false;
    }
  }
  EXPECT_FALSE(open) << "a picture without its last chunk";
  return pictures;
}

}  // namespace tvx::testing
