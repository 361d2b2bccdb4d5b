/*
 * Records the driver's calls and the page's drawing for tests, returning whatever failures the
 * test has set. A drawing failure rolls the page back to the records kept at the last success.
 */
#include "shared/report/testing/recording_printer.h"

#include <algorithm>

namespace qtx::report {

RecordingPrinter::RecordingPrinter() : page(16000, 11000) {}

int RecordingPrinter::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::optional<FileError> RecordingPrinter::Call(const char* name,
                                                const std::function<std::optional<FileError>()>& fault) {
  // The name is recorded before the fault is asked, so a failing attempt is listed too.
  calls.emplace_back(name);
  return fault ? fault() : std::nullopt;
}

std::optional<FileError> RecordingPrinter::SetLandscape() { return Call("landscape", landscapeFault); }
std::optional<FileError> RecordingPrinter::PrintWindowImage() { return Call("window image", windowImageFault); }

std::optional<FileError> RecordingPrinter::EndDoc() {
  std::optional<FileError> error = Call("end doc", endDocFault);
  if (!error) kept_ = page.records.size();
  return error;
}

void RecordingPrinter::KillDoc() { calls.emplace_back("kill doc"); }

// kept_ marks the records as of the last successful call; a failure cuts the page back to that
// mark, so a retried call is not recorded twice.
std::optional<FileError> RecordingPrinter::TakeDrawError() {
  std::optional<FileError> error = drawFault ? drawFault() : std::nullopt;
  if (error) {
    page.records.resize(std::min(page.records.size(), kept_));
  } else {
    kept_ = page.records.size();
  }
  return error;
}

}  // namespace qtx::report
