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

// The palette index that shows on white in place of index n: the light
// colours that hardly stand out from white (contrast below 3 to 1: light
// grey, light green, light cyan, light yellow and white itself) take their
// darker partner of the palette; the others show as they are.
constexpr int ReadableOnWhite(int n) {
  constexpr int kPartners[][2] = {{7, 8}, {10, 2}, {11, 3}, {14, 6}, {15, 0}};
  const int index = ((n % 16) + 16) % 16;
  for (const auto& pair : kPartners) {
    if (pair[0] == index) return pair[1];
  }
  return index;
}

// Text colours of the run buttons: the active one of a pair is red.
constexpr Rgb kActiveButtonText{255, 0, 0};
constexpr Rgb kInactiveButtonText{0, 0, 0};

}  // namespace qtx
