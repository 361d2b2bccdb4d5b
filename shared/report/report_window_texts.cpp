/*
 * Copies label captions and checked menus from a window model into plain containers when a report
 * is asked for, then prints from those copies. The copies fill the status boxes, the captions
 * placed by fraction of the page, and the legends with their colours.
 */
#include "shared/report/report_window_texts.h"

namespace qtx::report {

std::string WindowTexts::Caption(std::string_view label) const {
  const auto it = captions.find(label);
  return it == captions.end() ? std::string() : it->second;
}

bool WindowTexts::Checked(std::string_view menu) const { return checkedMenus.contains(menu); }

void TakeWindowTexts(WindowTexts& texts, const WindowModel& window, std::span<const char* const> labels,
                     std::span<const char* const> menus) {
  for (const char* name : labels) {
    const auto it = window.labels.find(name);
    // A missing label adds nothing, so Caption returns empty for it later; a label taken twice
    // keeps the later caption.
    if (it != window.labels.end()) texts.captions[name] = it->second.caption;
  }
  for (const char* menu : menus) {
    if (window.Checked(menu)) texts.checkedMenus.insert(menu);
  }
}

void PrintStatusCaptions(DrawingSurface& page, const PageGeometry& g, const WindowTexts& texts,
                         std::string_view accelModel, std::string_view accelSerial,
                         const std::array<const char*, 14>& labels) {
  std::array<std::string, 16> boxes;
  boxes[0] = " ACC.MODEL# " + std::string(accelModel);
  boxes[1] = " ACC.SERIAL# " + std::string(accelSerial);
  // The 14 labels fill boxes 2 to 15; in column-first order the model and serial sit in column 0,
  // rows 0 and 1, and labels[0] in row 2.
  for (std::size_t i = 0; i < labels.size(); ++i) boxes[i + 2] = texts.Caption(labels[i]);
  PrintStatusTexts(page, g, boxes);
}

void PrintCaptionsAt(DrawingSurface& page, const PageGeometry& g, const WindowTexts& texts,
                     std::span<const PlacedCaption> placed) {
  for (const PlacedCaption& p : placed) PrintTextAt(page, g, p.x, p.y, texts.Caption(p.label));
}

void PrintLegend(DrawingSurface& page, const PageGeometry& g, PrintColor printColorMode, const Legend& legend,
                 bool shown) {
  page.SetForeColor(ModeColor(printColorMode, legend.color));
  if (shown) PrintTextAt(page, g, legend.x, legend.y, legend.text);
}

}  // namespace qtx::report
