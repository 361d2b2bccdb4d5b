#pragma once
// The test data of a random test as the export file (list text, 1104 lines)
// and as the clipboard text (1103 lines, CR only). Nothing reads them back;
// spreadsheets and operators' tools do, so the factors and the layout stay
// as they have always been.
#include <array>
#include <string>

#include "random/core/random_program.h"
#include "shared/core/export_header.h"
#include "shared/setup/list_file.h"

namespace qtx::random {

struct ExportData : ExportHeader {
  std::array<std::array<float, kSpectrumLines + 1>, 5> responseSum{};  // channels 1..4
  int loopCount = 0;
  float freqScale = 1;
  std::array<float, kAnalysisLines + 1> driveSpectrum{};
  float elapsedAsTime = 0;
  LiveReadings live;
};

inline constexpr int kExportDataLines = 1024;
inline constexpr int kExportSetupLines = 64;

// The values as they stand now; the title as TitleForFiles gives it.
ExportData CollectExportData(const RandomProgram& p);

// Needs loopCount above 0 (every data line divides by it).
setup::ListLines ExportLines(const ExportData& d);
std::string ClipboardText(const ExportData& d);

}  // namespace qtx::random
