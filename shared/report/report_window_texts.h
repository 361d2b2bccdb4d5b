#pragma once
// What a report page repeats of its main window: the label captions and the
// checked menu items, taken when the report is asked for so that printing
// reads nothing of the live program; the captions placed on the page, and
// the legends that a checked view prints in its curve's colour.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "shared/core/drawing_surface.h"
#include "shared/core/window_model.h"
#include "shared/report/report_page.h"

namespace qtx::report {

struct WindowTexts {
  std::map<std::string, std::string, std::less<>> captions;
  std::set<std::string, std::less<>> checkedMenus;

  // Empty for a label that was not taken or that the window does not have.
  std::string Caption(std::string_view label) const;
  bool Checked(std::string_view menu) const;
};

// The captions of `labels` as the window shows them, and which of `menus`
// are checked, added to `texts`.
void TakeWindowTexts(WindowTexts& texts, const WindowModel& window, std::span<const char* const> labels,
                     std::span<const char* const> menus);

// The status boxes as every page fills them: " ACC.MODEL# " and
// " ACC.SERIAL# " with the accelerometer's texts in the first two, where the
// window shows levels of its own, then the captions of `labels`, column by
// column (PrintStatusTexts).
void PrintStatusCaptions(DrawingSurface& page, const PageGeometry& g, const WindowTexts& texts,
                         std::string_view accelModel, std::string_view accelSerial,
                         const std::array<const char*, 14>& labels);

// A window label whose caption the page repeats at (x W, y H): the
// level-axis numbers and unit beside the plot.
struct PlacedCaption {
  const char* label = "";
  double x = 0;
  double y = 0;
};
void PrintCaptionsAt(DrawingSurface& page, const PageGeometry& g, const WindowTexts& texts,
                     std::span<const PlacedCaption> placed);

// A legend beside the plot at (x W, y H), in palette colour `color` when
// printing in colour.
struct Legend {
  double x = 0;
  double y = 0;
  int color = 0;
  const char* text = "";
};
// Sets the legend's colour and prints it when `shown`. The colour is set
// either way, so a page leaves the last legend's colour on the printer.
void PrintLegend(DrawingSurface& page, const PageGeometry& g, PrintColor printColorMode, const Legend& legend,
                 bool shown);

}  // namespace qtx::report
