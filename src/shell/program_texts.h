#pragma once
#include <array>
#include <string_view>

namespace tvx::program_texts {

// The texts that belong to the maker rather than to the relay: who made the
// program, where to write, and the terms it is given under. They are kept
// here together so that a change of address or wording touches one file.

// Rows 5 to 20 of the disclaimer page, written from column 1. Each line is at
// most 79 characters and starts with two blanks; the page adds an empty 17th
// line of its own.
inline constexpr std::array<std::string_view, 16> kDisclaimer = {
    "  This program was designed to approximate the expected test values of",
    "  certain TVX measuring units by means of the logic built into it.  It",
    "  does not cover every detail or variation of every measuring unit, nor",
    "  does it provide for every contingency that may be met in testing.  Any",
    "  such detail, variation or contingency should be referred to Veltrix.",
    "  THIS SOFTWARE IS PROVIDED ON AN 'AS IS' BASIS, WITHOUT WARRANTY OR",
    "  REPRESENTATION OF ANY KIND, EXPRESS OR IMPLIED, AND IN PARTICULAR",
    "  WITHOUT ANY IMPLIED OR STATUTORY WARRANTY OF MERCHANTABILITY OR OF",
    "  FITNESS FOR A PARTICULAR PURPOSE.",
    "  Veltrix shall have no liability of any kind for any claim made against",
    "  the user by any other party, nor for any loss or damage of any kind",
    "  suffered by the user or by any other party, whether in contract, in",
    "  tort or otherwise, including without limitation any special,",
    "  incidental or indirect damages and any direct or con-",
    "  sequential damages arising from the use of this soft-",
    "  ware or from its failure to work.",
};

// The maker's postal address on the bottom row of the graphics title: one
// line in capitals, at most 38 characters, so that it ends by column 59.
inline constexpr std::string_view kMakerAddress = "1450 HARBOR WAY, LAKEPORT, OH 44870";

// Where the program description asks for comments to be sent. Each line
// starts with 20 blanks; written from column 5 the text starts in column 25.
// The attention line names a group, so it stays right when people move on.
inline constexpr std::array<std::string_view, 4> kContactBlock = {
    "                    Veltrix Protection & Control",
    "                    1450 Harbor Way",
    "                    Lakeport, OH  44870",
    "                    Attn: Relay Test Software Support Group",
};

// The language named on the program description page.
inline constexpr std::string_view kImplementationLanguage = "C++";

namespace detail {
constexpr bool fitsTheDisclaimerLayout() {
  for (std::string_view line : kDisclaimer)
    if (line.size() > 79 || !line.starts_with("  ") || line.size() < 3 || line[2] == ' ')
      return false;
  return true;
}
constexpr bool contactLinesStartInColumn25() {
  for (std::string_view line : kContactBlock)
    if (line.find_first_not_of(' ') != 20 || line.size() > 76) return false;
  return true;
}
}  // namespace detail

static_assert(detail::fitsTheDisclaimerLayout());
static_assert(kMakerAddress.size() <= 38);
static_assert(detail::contactLinesStartInColumn25());

}  // namespace tvx::program_texts
