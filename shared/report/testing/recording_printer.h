#pragma once
// A report printer for tests: the page is a RecordingSurface, and the
// driver's own calls are recorded in order. Failures are injected by the
// test, so the error box policy can be exercised without a real printer.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/report/report_printer.h"
#include "shared/testing/recording_surface.h"

namespace qtx::report {

class RecordingPrinter : public ReportPrinter {
 public:
  // A landscape page in twips, the size of a sideways A4 printable area.
  RecordingPrinter();

  RecordingSurface page;
  // The driver's calls in order: "landscape", "window image", "end doc",
  // "kill doc" (failed attempts included).
  std::vector<std::string> calls;

  // Each returns the error of its call (nothing = success); empty = success.
  std::function<std::optional<FileError>()> landscapeFault;
  std::function<std::optional<FileError>()> windowImageFault;
  std::function<std::optional<FileError>()> endDocFault;
  // Asked after every drawing call on the page; a failed call's records are
  // taken back, as a printer that refused them would not have drawn them.
  std::function<std::optional<FileError>()> drawFault;

  int Count(const std::string& call) const;

  DrawingSurface& Page() override { return page; }
  std::optional<FileError> SetLandscape() override;
  std::optional<FileError> PrintWindowImage() override;
  std::optional<FileError> EndDoc() override;
  void KillDoc() override;
  std::optional<FileError> TakeDrawError() override;

 private:
  std::optional<FileError> Call(const char* name, const std::function<std::optional<FileError>()>& fault);
  std::size_t kept_ = 0;
};

}  // namespace qtx::report
