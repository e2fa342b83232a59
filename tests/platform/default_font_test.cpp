#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/wide_cells.h"
#include "platform/text_screen.h"

namespace tvx::platform {
namespace {

// Output of a command, or empty when it cannot run.
std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// The characters a font has, as fontconfig lists them ("20-7e a0-1c3 ...").
Ranges fontCharacters(const std::string& file) {
  std::istringstream in(commandOutput("fc-query --format='%{charset}' '" + file + "'"));
  Ranges ranges;
  for (std::string part; in >> part;) {
    std::size_t dash = part.find('-');
    auto first = static_cast<char32_t>(std::stoul(part.substr(0, dash), nullptr, 16));
    auto last = dash == std::string::npos
                    ? first
                    : static_cast<char32_t>(std::stoul(part.substr(dash + 1), nullptr, 16));
    ranges.emplace_back(first, last);
  }
  return ranges;
}

bool has(const Ranges& ranges, char32_t ch) {
  for (auto [first, last] : ranges) {
    if (ch >= first && ch <= last) return true;
  }
  return false;
}

// Debian's default monospace font must draw whatever the text screen can
// show: every code-page-437 glyph, in 80 columns and in the 40-column
// title's cell pairs.
TEST(DefaultFont, DejaVuSansMonoHasEveryCharacterTheScreenShows) {
  std::string file = commandOutput("fc-match -f '%{file}' 'DejaVu Sans Mono'");
  ASSERT_NE(file.find("DejaVuSansMono.ttf"), std::string::npos)
      << "DejaVu Sans Mono is not installed (fonts-dejavu-core); fc-match gave '" << file << "'";
  const Ranges font = fontCharacters(file);
  ASSERT_FALSE(font.empty()) << "fc-query listed no characters for " << file;

  TextScreen wide;
  wide.setColumns(40);
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(has(font, glyph)) << "byte 0x" << std::hex << byte << ", U+"
                                  << std::uint32_t{glyph};
    wide.locate(1, 1);
    const char text[2] = {static_cast<char>(byte), '\0'};
    if (byte != 0) wide.write(text);
    WideCell cell = wideCell(wide, 1, 1);
    for (char32_t half : {cell.first, cell.second}) {
      EXPECT_TRUE(has(font, half))
          << "40 columns, byte 0x" << std::hex << byte << ", U+" << std::uint32_t{half};
    }
  }
}

}  // namespace
}  // namespace tvx::platform
