#pragma once
// The part of a controller's run state that every program keeps alike: the
// shared glue (demo mode, the remote-command file, the report and the
// export, the plot cursor) reads it by these names. A program's RunState
// adds its own fields.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "shared/core/program_codes.h"
#include "shared/core/remote_lines.h"

namespace qtx {

// The adjustments the shared glue has sent for the roads it carried out
// (test_run.h): how many, and the RunChange index of the last.
struct RoadChangeRecord {
  int sent = 0;
  int lastKind = -1;
};

struct ControllerRunState {
  std::int16_t EditionCode = 0;
  bool DemoMode = false;  // no card, inputs simulated
  int AbortCode = 0;  // the program's own abort codes, 0 none
  std::string AbortText;
  std::string ProfileName;
  std::string AccelModel;
  std::string AccelSerial;
  std::string ReportFileName;
  bool ReportShown = false;
  PrintColor PrintColorMode = PrintColor::kNotChosen;
  float SavedPrinterOrientation = 0;
  float SavedPrinterFontSize = 0;
  float CursorX = 0, CursorY = 0;
  double CursorShownAt = 0;  // monotonic
  std::int32_t RemoteCommand = 0;  // the command word of the last request taken
  std::string RemoteKey;
  RemoteLineActivations RemoteLines;
  // Written only by the shared glue, as it sends a road's adjustment.
  RoadChangeRecord roadChanges;
};

// The text of an AbortCode in a program's table of abort texts, row n for
// code n (row 0, no abort, is never read): the text of a code from 1 to the
// last row, and nothing for any other value, which each program reads in its
// own way.
inline std::optional<std::string> AbortTextOfCode(std::span<const char* const> texts, int abortCode) {
  if (abortCode < 1 || static_cast<std::size_t>(abortCode) >= texts.size()) return std::nullopt;
  return texts[static_cast<std::size_t>(abortCode)];
}

}  // namespace qtx
