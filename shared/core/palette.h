#pragma once
#include <cstdint>

namespace qtx {

// A colour as the screens and printed pages use it.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The 16-colour basic palette that every plot, label and printed page names
// its colours by (index 0 to 15).
constexpr Rgb kPalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
    {128, 0, 0},   {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};

// Palette colour n; an index outside 0 to 15 is taken modulo 16, as the old
// colour function did, so a stray code never reads outside the table.
constexpr Rgb PaletteColor(int n) { return kPalette[((n % 16) + 16) % 16]; }

// Text colours of the run buttons: the active one of a pair is red.
constexpr Rgb kActiveButtonText{255, 0, 0};
constexpr Rgb kInactiveButtonText{0, 0, 0};

}  // namespace qtx
