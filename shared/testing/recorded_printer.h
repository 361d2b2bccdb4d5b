#pragma once
// The printer's settings as a program's services reach them: the
// orientation and font size it reports, and what the program gives back.
#include <cstdint>
#include <vector>

namespace qtx {

struct RecordedPrinter {
  float orientation = 2;  // sideways
  float fontSize = 12;
  std::vector<std::int16_t> orientationsSet;
  std::vector<float> fontSizesSet;

  // Connects the printer hooks of `io` (ControllerServices).
  template <class Services>
  void Connect(Services& io) {
    io.printerOrientation = [this] { return orientation; };
    io.setPrinterOrientation = [this](std::int16_t o) { orientationsSet.push_back(o); };
    io.printerFontSize = [this] { return fontSize; };
    io.setPrinterFontSize = [this](float f) { fontSizesSet.push_back(f); };
  }
};

}  // namespace qtx
