#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::platform {
namespace {

using namespace keys;

struct Decoding {
  std::vector<Key> keys;
  std::string heldBack;
};

// Decodes all of `bytes` the way the console does: complete keys come out,
// an unfinished sequence is held back while more may follow.
Decoding decodeAll(std::string_view bytes, bool moreMayFollow,
                   EscapeKey escape = EscapeKey::MayStartAlt) {
  Decoding result;
  while (!bytes.empty()) {
    DecodedKey d = decodeKey(bytes, moreMayFollow, escape);
    if (d.status == DecodeStatus::NeedMore) {
      result.heldBack = std::string(bytes);
      break;
    }
    EXPECT_GT(d.length, 0u);
    if (d.status == DecodeStatus::Decoded) result.keys.push_back(d.key);
    bytes.remove_prefix(d.length);
  }
  return result;
}

// The bytes arriving one at a time, as over a slow line.
std::vector<Key> decodeByteByByte(std::string_view bytes) {
  std::string buffer;
  std::vector<Key> keys;
  for (char byte : bytes) {
    buffer += byte;
    Decoding d = decodeAll(buffer, true);
    keys.insert(keys.end(), d.keys.begin(), d.keys.end());
    buffer = d.heldBack;
  }
  Decoding rest = decodeAll(buffer, false);
  keys.insert(keys.end(), rest.keys.begin(), rest.keys.end());
  return keys;
}

std::string describe(const std::vector<Key>& keys) {
  std::string text;
  for (Key k : keys) {
    text += (k.extended ? " ext " : " ") + std::to_string(k.code);
    if (!k.extended) text += "/U+" + std::to_string(static_cast<unsigned>(k.character));
  }
  return text.empty() ? " (none)" : text;
}

struct Case {
  const char* bytes;
  std::vector<Key> keys;
};

const Case kCases[] = {
    // Cursor keys, normal and application mode, with modifiers.
    {"\x1B[A", {Key::scan(kUp)}},
    {"\x1B[B", {Key::scan(kDown)}},
    {"\x1B[C", {Key::scan(kRight)}},
    {"\x1B[D", {Key::scan(kLeft)}},
    {"\x1BOA", {Key::scan(kUp)}},
    {"\x1BOB", {Key::scan(kDown)}},
    {"\x1B[a", {Key::scan(kUp)}},  // rxvt's Shift-Up: the PC has no code of its own
    // Editing keys: xterm, VT220 and rxvt forms.
    {"\x1B[H", {Key::scan(kHome)}},
    {"\x1BOH", {Key::scan(kHome)}},
    {"\x1B[1~", {Key::scan(kHome)}},
    {"\x1B[7~", {Key::scan(kHome)}},
    {"\x1B[F", {Key::scan(kEnd)}},
    {"\x1B[4~", {Key::scan(kEnd)}},
    {"\x1B[8~", {Key::scan(kEnd)}},
    {"\x1B[5~", {Key::scan(kPageUp)}},
    {"\x1B[6~", {Key::scan(kPageDown)}},
    {"\x1B[2~", {Key::scan(kInsert)}},
    {"\x1B[3~", {Key::scan(kDelete)}},
    {"\x1B[3;2~", {Key::scan(kDelete)}},
    // Function keys.
    {"\x1BOP", {Key::scan(kF1)}},
    {"\x1B[11~", {Key::scan(kF1)}},
    {"\x1B[[A", {Key::scan(kF1)}},
    {"\x1BOQ", {Key::scan(kF2)}},
    {"\x1B[12~", {Key::scan(kF2)}},
    {"\x1BOS", {Key::scan(kF4)}},
    {"\x1B[14~", {Key::scan(kF4)}},
    {"\x1B[15~", {Key::scan(kF5)}},
    {"\x1B[[E", {Key::scan(kF5)}},
    {"\x1B[17~", {Key::scan(kF6)}},
    {"\x1B[20~", {Key::scan(kF9)}},
    {"\x1B[21~", {Key::scan(kF10)}},
    {"\x1B[23~", {Key::scan(kF11)}},
    {"\x1B[24~", {Key::scan(kF12)}},
    // Ordinary keys.
    {"a", {Key::ordinary('a')}},
    {"\r", {Key::ordinary(kReturn)}},
    {"\n", {Key::ordinary(kReturn)}},
    {"\x7F", {Key::ordinary(kBackspace)}},
    {"\b", {Key::ordinary(kBackspace)}},
    {"\t", {Key::ordinary(kTab)}},
    {"\x1BOM", {Key::ordinary(kReturn)}},
    {"\x1BOq", {Key::ordinary('1')}},
    // UTF-8 back to the code page.
    {"\xC3\xA9", {Key::ordinary(0x82)}},      // é
    {"\xCE\xB1", {Key::ordinary(0xE0)}},      // α
    {"\xC3\x9F", {Key::ordinary(0xE1)}},      // ß
    {"\xCE\x98", {Key::ordinary(0xE9)}},      // Θ
    {"\xC2\xB1", {Key::ordinary(0xF1)}},      // ±
    {"\xC2\xB0", {Key::ordinary(0xF8)}},      // °
    {"\xC2\xB2", {Key::ordinary(0xFD)}},      // ²
    {"\xE2\x94\x80", {Key::ordinary(0xC4)}},  // ─
    {"\xC2\xA0", {Key::ordinary(0xFF)}},      // no-break space
    // Runs of keys.
    {"ab\r", {Key::ordinary('a'), Key::ordinary('b'), Key::ordinary(kReturn)}},
    {"\x1B[A\x1B[B", {Key::scan(kUp), Key::scan(kDown)}},
    {"\x1B\x1B\x1B[A", {Key::ordinary(kEscape), Key::scan(152)}},
    {"5\xC2\xB0\r", {Key::ordinary('5'), Key::ordinary(0xF8), Key::ordinary(kReturn)}},
    // Not keys: dropped whole, the keys around them kept.
    // A character the code page lacks keeps what was typed behind a stand-in.
    {"\xE2\x82\xAC", {Key{false, kNoGlyph, U'\u20AC'}}},  // €
    {"\xC5\x82", {Key{false, kNoGlyph, U'\u0142'}}},      // ł
    {"\xC2\x85", {}},                                     // a C1 control
    {"\x1B[I", {}},                                       // focus in
    {"\x1B[<0;10;5M", {}},                                // mouse report
    {"\x1B[?1;2c", {}},                                   // late device attributes
    {"x\x1B[99~y", {Key::ordinary('x'), Key::ordinary('y')}},
    {"\xC3(", {Key::ordinary('(')}},  // broken UTF-8
    {"\xC0\xAF", {}},                 // overlong encoding
    {"\xFF"
     "a",
     {Key::ordinary('a')}},
};

TEST(KeyDecoder, DecodesEveryFormWhetherTheBytesComeTogetherOrOneByOne) {
  for (const Case& c : kCases) {
    Decoding whole = decodeAll(c.bytes, true);
    EXPECT_EQ(describe(whole.keys), describe(c.keys))
        << "bytes: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(whole.heldBack, "") << "bytes: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(describe(decodeByteByByte(c.bytes)), describe(c.keys))
        << "one by one: " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, NulIsDroppedAndTheRestDecoded) {
  EXPECT_EQ(describe(decodeAll(std::string("\0a", 2), true).keys), describe({Key::ordinary('a')}));
}

TEST(KeyDecoder, UnfinishedSequenceWaitsWhileMoreMayFollow) {
  for (const char* start :
       {"\x1B", "\x1B[", "\x1B[1", "\x1B[1;5", "\x1BO", "\x1B[[", "\xCE", "\xE2\x94", "\x1B\x1B",
        "\x1B\x1B[", "\x1B\x1B[2", "\x1B\x1BO", "\x1B[20"}) {
    Decoding d = decodeAll(start, true);
    EXPECT_TRUE(d.keys.empty()) << testing::PrintToString(start);
    EXPECT_EQ(d.heldBack, start);
  }
}

TEST(KeyDecoder, LoneEscapeIsTheEscapeKeyOnceTheTerminalIsQuiet) {
  EXPECT_EQ(describe(decodeAll("\x1B", false).keys), describe({Key::ordinary(kEscape)}));
  // ESC then a key that only looked like the start of a sequence: that key
  // typed with Alt (Alt-[ 26, Alt-O 24), and what followed typed on its own.
  EXPECT_EQ(describe(decodeAll("\x1B[", false).keys), describe({Key::scan(26)}));
  EXPECT_EQ(describe(decodeAll("\x1BO", false).keys), describe({Key::scan(24)}));
  EXPECT_EQ(describe(decodeAll("\x1B[1", false).keys),
            describe({Key::scan(26), Key::ordinary('1')}));
  // ESC before a control character is the ESC key and that character.
  EXPECT_EQ(describe(decodeAll("\x1B\x01"
                               "a",
                               true)
                         .keys),
            describe({Key::ordinary(kEscape), Key::ordinary(1), Key::ordinary('a')}));
  // Two ESCs with nothing after them are two ESC keys.
  EXPECT_EQ(describe(decodeAll("\x1B\x1B", false).keys),
            describe({Key::ordinary(kEscape), Key::ordinary(kEscape)}));
  // A UTF-8 character cut short is no key.
  EXPECT_TRUE(decodeAll("\xCE", false).keys.empty());
}

TEST(KeyDecoder, OverlongSequenceIsSkippedInsteadOfAwaited) {
  std::string garbage = "\x1B[" + std::string(40, '1');
  DecodedKey d = decodeKey(garbage, true);
  EXPECT_EQ(d.status, DecodeStatus::Skipped);
  EXPECT_GT(d.length, 0u);
}

// The PC's codes for each key alone and with Shift, Ctrl and Alt, as the
// PC BIOS gives them, and the xterm sequence of the key with its modifier
// parameter put in for "%".
struct PcKey {
  const char* name;
  const char* xterm;
  int plain, shift, ctrl, alt;
};

const PcKey kPcKeys[] = {
    {"F1", "\x1B[1;%P", 59, 84, 94, 104},      {"F2", "\x1B[1;%Q", 60, 85, 95, 105},
    {"F3", "\x1B[1;%R", 61, 86, 96, 106},      {"F4", "\x1B[1;%S", 62, 87, 97, 107},
    {"F5", "\x1B[15;%~", 63, 88, 98, 108},     {"F6", "\x1B[17;%~", 64, 89, 99, 109},
    {"F7", "\x1B[18;%~", 65, 90, 100, 110},    {"F8", "\x1B[19;%~", 66, 91, 101, 111},
    {"F9", "\x1B[20;%~", 67, 92, 102, 112},    {"F10", "\x1B[21;%~", 68, 93, 103, 113},
    {"F11", "\x1B[23;%~", 133, 135, 137, 139}, {"F12", "\x1B[24;%~", 134, 136, 138, 140},
    {"Home", "\x1B[1;%H", 71, 71, 119, 151},   {"Up", "\x1B[1;%A", 72, 72, 141, 152},
    {"PgUp", "\x1B[5;%~", 73, 73, 132, 153},   {"Left", "\x1B[1;%D", 75, 75, 115, 155},
    {"Right", "\x1B[1;%C", 77, 77, 116, 157},  {"End", "\x1B[1;%F", 79, 79, 117, 159},
    {"Down", "\x1B[1;%B", 80, 80, 145, 160},   {"PgDn", "\x1B[6;%~", 81, 81, 118, 161},
    {"Ins", "\x1B[2;%~", 82, 82, 146, 162},    {"Del", "\x1B[3;%~", 83, 83, 147, 163},
};

std::string withModifier(const char* pattern, int modifier) {
  const std::string_view p(pattern);
  const std::size_t at = p.find('%');
  std::string s(p.substr(0, at));
  s += std::to_string(modifier);
  s += p.substr(at + 1);
  return s;
}

// Where several modifiers are held the PC counts Alt first, then Ctrl, then
// Shift.
int expectedCode(const PcKey& key, int modifier) {
  const int bits = modifier - 1;
  if (bits & 2) return key.alt;
  if (bits & 4) return key.ctrl;
  if (bits & 1) return key.shift;
  return key.plain;
}

TEST(KeyDecoder, EveryModifierOfEveryCursorAndFunctionKeyGivesItsPcCode) {
  for (const PcKey& key : kPcKeys) {
    for (int modifier = 1; modifier <= 8; ++modifier) {
      const std::string bytes = withModifier(key.xterm, modifier);
      const std::vector<Key> expected = {
          Key::scan(static_cast<std::uint8_t>(expectedCode(key, modifier)))};
      EXPECT_EQ(describe(decodeAll(bytes, true).keys), describe(expected))
          << key.name << " with modifier " << modifier;
      EXPECT_EQ(describe(decodeByteByByte(bytes)), describe(expected))
          << key.name << " with modifier " << modifier << ", one byte at a time";
    }
  }
}

const Case kModifiedForms[] = {
    // The codes a technician's PC gives, in every form terminals send them.
    {"\x1BO2P", {Key::scan(84)}},        // Shift-F1, SS3 form
    {"\x1BO5P", {Key::scan(94)}},        // Ctrl-F1
    {"\x1BO3P", {Key::scan(104)}},       // Alt-F1
    {"\x1B[11^", {Key::scan(94)}},       // Ctrl-F1, rxvt
    {"\x1B\x1B[11~", {Key::scan(104)}},  // Alt-F1, rxvt
    {"\x1B\x1BOP", {Key::scan(104)}},    // Alt-F1, ESC before SS3
    {"\x1B[25~", {Key::scan(86)}},       // Shift-F3, rxvt and the console
    {"\x1B[34~", {Key::scan(93)}},       // Shift-F10, rxvt and the console
    {"\x1B[21^", {Key::scan(103)}},      // Ctrl-F10, rxvt
    {"\x1B[34^", {Key::scan(103)}},      // Ctrl-Shift-F10, rxvt
    {"\x1B\x1B[21~", {Key::scan(113)}},  // Alt-F10, rxvt
    {"\x1B[23$", {Key::scan(135)}},      // Shift-F11, rxvt
    {"\x1B[24$", {Key::scan(136)}},      // Shift-F12, rxvt
    {"\x1B[23^", {Key::scan(137)}},      // Ctrl-F11, rxvt
    {"\x1B[24@", {Key::scan(138)}},      // Ctrl-Shift-F12, rxvt
    {"\x1BOd", {Key::scan(115)}},        // Ctrl-Left, rxvt
    {"\x1BOc", {Key::scan(116)}},        // Ctrl-Right, rxvt
    {"\x1BOa", {Key::scan(141)}},        // Ctrl-Up, rxvt
    {"\x1BOb", {Key::scan(145)}},        // Ctrl-Down, rxvt
    {"\x1B[7^", {Key::scan(119)}},       // Ctrl-Home, rxvt
    {"\x1B[8^", {Key::scan(117)}},       // Ctrl-End, rxvt
    {"\x1B[5^", {Key::scan(132)}},       // Ctrl-PgUp, rxvt
    {"\x1B[6^", {Key::scan(118)}},       // Ctrl-PgDn, rxvt
    {"\x1B[7$", {Key::scan(71)}},        // Shift-Home, rxvt: as Home on the PC
    {"\x1B\x1B[D", {Key::scan(155)}},    // Alt-Left, rxvt
    {"\x1B\x1B[5~", {Key::scan(153)}},   // Alt-PgUp, rxvt
    {"\x1B\x1BOA", {Key::scan(152)}},    // Alt-Up, application mode
    {"\x1BO5D", {Key::scan(115)}},       // Ctrl-Left, SS3 with modifier
    {"\x1B[1;5:1D", {Key::scan(115)}},   // Ctrl-Left with an event type
    {"\x1B[Z", {Key::scan(kBackTab)}},   // Shift-Tab
    {"\x1B[1;9P", {Key::scan(104)}},     // Meta counts as Alt
    {"\x1B[1;2P\x1B[1;2P", {Key::scan(84), Key::scan(84)}},
};

TEST(KeyDecoder, ModifiedKeysInSs3RxvtAndConsoleForms) {
  for (const Case& c : kModifiedForms) {
    EXPECT_EQ(describe(decodeAll(c.bytes, true).keys), describe(c.keys))
        << "bytes: " << testing::PrintToString(c.bytes);
    EXPECT_EQ(describe(decodeByteByByte(c.bytes)), describe(c.keys))
        << "one by one: " << testing::PrintToString(c.bytes);
  }
}

// ESC and a printable key is that key with Alt: the PC's Alt code of the
// key, whichever case or shift level the character has.
TEST(KeyDecoder, EscapeAndAPrintableKeyIsTheAltKey) {
  const struct {
    const char* typed;
    int code;
  } kAlt[] = {
      {"qQ", 16},  {"wW", 17},  {"eE", 18},  {"rR", 19},  {"tT", 20},  {"yY", 21},  {"uU", 22},
      {"iI", 23},  {"oO", 24},  {"pP", 25},  {"[{", 26},  {"]}", 27},  {"aA", 30},  {"sS", 31},
      {"dD", 32},  {"fF", 33},  {"gG", 34},  {"hH", 35},  {"jJ", 36},  {"kK", 37},  {"lL", 38},
      {";:", 39},  {"'\"", 40}, {"`~", 41},  {"\\|", 43}, {"zZ", 44},  {"xX", 45},  {"cC", 46},
      {"vV", 47},  {"bB", 48},  {"nN", 49},  {"mM", 50},  {",<", 51},  {".>", 52},  {"/?", 53},
      {"1!", 120}, {"2@", 121}, {"3#", 122}, {"4$", 123}, {"5%", 124}, {"6^", 125}, {"7&", 126},
      {"8*", 127}, {"9(", 128}, {"0)", 129}, {"-_", 130}, {"=+", 131},
  };
  for (const auto& entry : kAlt) {
    for (int i = 0; i < 2; ++i) {
      // Before a string introducer or a sequence start the key stands out
      // only once the terminal is quiet; so for every key, test it that way.
      const std::string bytes = std::string("\x1B") + entry.typed[i];
      const std::vector<Key> expected = {Key::scan(static_cast<std::uint8_t>(entry.code))};
      EXPECT_EQ(describe(decodeAll(bytes, false).keys), describe(expected)) << bytes.substr(1);
      EXPECT_EQ(altCode(entry.typed[i]), entry.code) << entry.typed[i];
    }
  }
  // Keys that do not start a sequence are Alt keys at once, and the next key
  // is a key of its own.
  EXPECT_EQ(describe(decodeAll("\x1B"
                               "dx",
                               true)
                         .keys),
            describe({Key::scan(32), Key::ordinary('x')}));
  EXPECT_EQ(describe(decodeAll("\x1B\r", true).keys), describe({Key::scan(28)}));
  EXPECT_EQ(describe(decodeAll("\x1B\x7F", true).keys), describe({Key::scan(14)}));
  EXPECT_EQ(describe(decodeAll("\x1B\t", true).keys), describe({Key::scan(165)}));
  // The PC has no Alt code for the space bar: it gives the blank.
  EXPECT_EQ(describe(decodeAll("\x1B ", true).keys), describe({Key::ordinary(' ')}));
  // Alt with a letter the PC keyboard lacks is no key at all.
  EXPECT_EQ(describe(decodeAll("\x1B\xC3\xA9"
                               "a",
                               true)
                         .keys),
            describe({Key::ordinary('a')}));
}

// Where ESC is always the Esc key, what follows it is typed as it is, at
// once and once the terminal is quiet alike; the keys' own sequences and the
// terminal's reports are read as ever.
TEST(KeyDecoder, AnEscapeAlwaysAloneNeverStartsAnAltKey) {
  const Key esc = Key::ordinary(kEscape);
  const struct {
    const char* bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"\x1B"
       "10.79\r",
       {esc, Key::ordinary('1'), Key::ordinary('0'), Key::ordinary('.'), Key::ordinary('7'),
        Key::ordinary('9'), Key::ordinary(kReturn)}},
      {"\x1B"
       "d",
       {esc, Key::ordinary('d')}},
      {"\x1B\r", {esc, Key::ordinary(kReturn)}},
      {"\x1B\x7F", {esc, Key::ordinary(kBackspace)}},
      {"\x1B ", {esc, Key::ordinary(' ')}},
      {"\x1B\xC3\xA9", {esc, Key::typed(U'\u00E9')}},
      {"\x1B[A", {Key::scan(72)}},
      {"\x1BOB", {Key::scan(80)}},
      {"\x1B[5~", {Key::scan(73)}},
      {"\x1B\x1B[D", {Key::scan(155)}},  // Alt-Left, rxvt
      {"\x1B]11;rgb:0000/0000/0000\x1B\\"
       "5",
       {Key::ordinary('5')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.keys));
    EXPECT_EQ(describe(decodeAll(c.bytes, true, EscapeKey::AlwaysAlone).keys), describe(c.keys));
    EXPECT_EQ(describe(decodeAll(c.bytes, false, EscapeKey::AlwaysAlone).keys), describe(c.keys));
  }
  // A key's sequence start cut short by a quiet terminal is ESC and the
  // characters typed.
  EXPECT_EQ(describe(decodeAll("\x1B[", false, EscapeKey::AlwaysAlone).keys),
            describe({esc, Key::ordinary('[')}));
  EXPECT_EQ(describe(decodeAll("\x1BO", false, EscapeKey::AlwaysAlone).keys),
            describe({esc, Key::ordinary('O')}));
  // Two ESC may still begin rxvt's Alt form of a key; quiet, they are two Esc keys.
  EXPECT_EQ(describe(decodeAll("\x1B\x1B", false, EscapeKey::AlwaysAlone).keys),
            describe({esc, esc}));
  // A lone ESC still waits for what may follow it.
  EXPECT_EQ(decodeAll("\x1B", true, EscapeKey::AlwaysAlone).heldBack, "\x1B");
}

// Pasted text is characters only: no key sequence, control character or
// line end in it does anything.
TEST(KeyDecoder, PastedTextIsCharactersOnly) {
  auto pasted = [](std::string_view bytes) {
    std::vector<Key> keys;
    std::vector<DecodeStatus> marks;
    bool inPaste = false;
    while (!bytes.empty()) {
      DecodedKey d = inPaste ? decodePasted(bytes, false) : decodeKey(bytes, false);
      EXPECT_GT(d.length, 0u);
      if (d.length == 0) break;
      if (d.status == DecodeStatus::Decoded) keys.push_back(d.key);
      if (d.status == DecodeStatus::PasteBegins) inPaste = true;
      if (d.status == DecodeStatus::PasteEnds) inPaste = false;
      if (d.status != DecodeStatus::Decoded && d.status != DecodeStatus::Skipped)
        marks.push_back(d.status);
      bytes.remove_prefix(d.length);
    }
    EXPECT_EQ(marks,
              (std::vector<DecodeStatus>{DecodeStatus::PasteBegins, DecodeStatus::PasteEnds}));
    return describe(keys);
  };
  EXPECT_EQ(
      pasted("\x1B[200~a\xC3\xA9\r\n\t\x1B[21~\x1BOPb\x1B"
             "d\x1B[201~c"),
      describe({Key::ordinary('a'), Key::ordinary(0x82), Key::ordinary('b'), Key::ordinary('c')}));
  EXPECT_EQ(pasted("\x1B[200~~/Pr\xC3\xBC"
                   "fung\x1B[201~"),
            describe({Key::ordinary('~'), Key::ordinary('/'), Key::ordinary('P'),
                      Key::ordinary('r'), Key::ordinary(0x81), Key::ordinary('f'),
                      Key::ordinary('u'), Key::ordinary('n'), Key::ordinary('g')}));
  // The closing bracket split anywhere is waited for while more may follow.
  const std::string end = "\x1B[201~";
  for (std::size_t cut = 1; cut < end.size(); ++cut) {
    EXPECT_EQ(decodePasted(end.substr(0, cut), true).status, DecodeStatus::NeedMore) << cut;
  }
}

}  // namespace
}  // namespace tvx::platform
