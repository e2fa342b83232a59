#include "platform/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::platform {
namespace {

TEST(ShownName, QuotesOnlyWhatCouldActOnATerminal) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      // Plain names, spaces and letters outside ASCII among them, as they are.
      {"plan.toml", "plan.toml"},
      {"Zone 1 phase", "Zone 1 phase"},
      {"Prüfplan Ω.toml", "Prüfplan Ω.toml"},
      {"it's", "it's"},
      // Controls as a shell's $'...' writes them.
      {"x\x1B]2;PWNED\a.toml", "$'x\\e]2;PWNED\\a.toml'"},
      {"a\tb\nc\rd\be\vf\fg", "$'a\\tb\\nc\\rd\\be\\vf\\fg'"},
      {std::string("nul\0x", 5), "$'nul\\000x'"},
      {"del\x7F", "$'del\\177'"},
      // Within the quotes, a quote and a backslash are escaped too.
      {"it's\x1B\\", "$'it\\'s\\e\\\\'"},
      // C1 controls as UTF-8 and as single bytes, a direction override,
      // bytes that are no UTF-8 (a lone continuation, a cut sequence, an
      // overlong form): each byte in octal.
      {"a\u0085b", "$'a\\302\\205b'"},
      {"csi\x9B"
       "2J",
       "$'csi\\2332J'"},
      {"evil\u202Etxt.toml", "$'evil\\342\\200\\256txt.toml'"},
      {"\u2066x\u2069", "$'\\342\\201\\246x\\342\\201\\251'"},
      {"bad\xFF", "$'bad\\377'"},
      {"cut\xE2\x82", "$'cut\\342\\202'"},
      {"over\xC0\xAF", "$'over\\300\\257'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(shownName(c.name), c.shown);
    EXPECT_EQ(needsEscaping(c.name), c.shown != c.name);
    EXPECT_EQ(shownQuoted(c.name), c.shown == c.name ? "\"" + c.name + "\"" : c.shown);
    // A message already showing the name so is left as it is; the raw
    // name in a message loses every byte that could act.
    EXPECT_EQ(safeMessage("cannot read " + c.shown), "cannot read " + c.shown);
    EXPECT_FALSE(needsEscaping(safeMessage("cannot read " + c.name)));
  }
}

}  // namespace
}  // namespace tvx::platform
