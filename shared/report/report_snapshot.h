#pragma once
// What every report page reads of its program beside the window's texts:
// the print mode, whether a report picture is shown, the edition and the
// accelerometer. A program's snapshot adds its own readings and settings.
#include <cstdint>
#include <string>

#include "shared/core/controller_run_state.h"
#include "shared/report/report_printer.h"
#include "shared/report/report_window_texts.h"

namespace qtx::report {

struct ReportSnapshot : WindowTexts {
  PrintColor printColorMode = PrintColor::kNotChosen;  // kColors colour, anything else monochrome
  bool reportShown = false;  // print the window image instead
  std::int16_t editionCode = 0;
  std::string accelModel;
  std::string accelSerial;
};

// The window's test title and the edition's header line, as every page
// prints them.
void PrintTitleAndHeader(DrawingSurface& page, const PageGeometry& g, const ReportSnapshot& s,
                         const ReportHeader& header);

inline void TakeRunState(ReportSnapshot& s, const ControllerRunState& run) {
  s.printColorMode = run.PrintColorMode;
  s.reportShown = run.ReportShown;
  s.editionCode = run.EditionCode;
  s.accelModel = run.AccelModel;
  s.accelSerial = run.AccelSerial;
}

}  // namespace qtx::report
