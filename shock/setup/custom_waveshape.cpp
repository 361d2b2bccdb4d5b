// The custom waveshape file: 1024 numbers, sample i of the custom pulse in
// units of the test amplitude, items separated by commas or line ends.
#include <cmath>

#include "shock/setup/shock_setup.h"
#include "shared/core/list_text.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

// Turns the custom waveshape text into kWaveshapeSamples numbers, each finite and at most
// kLargestWaveshapeSample in size either way, and stops at the first bad sample with an error that
// names its position. ReadWaveshapeFile reads the file up to kListTextMaxBytes, parses it, adds
// the path to any error and repeats through RunWithRetry until a read succeeds or the retry gives
// up.
std::variant<Waveshape, FileError> ParseWaveshape(std::string text) {
  ListTextReader reader;
  reader.OpenText(std::move(text));
  Waveshape shape{};
  // Exactly kWaveshapeSamples items are read; any text after them is left unread.
  for (int i = 0; i < kWaveshapeSamples; ++i) {
    // Positions are 1-based, so i = 0 reports "Sample 1 of …".
    const std::string where = "Sample " + std::to_string(i + 1) + " of " + std::to_string(kWaveshapeSamples) + ".";
    std::string item;
    if (auto error = reader.ReadText(item)) {
      error->description += "\r\n" + where;
      return *error;
    }
    const std::optional<double> value = ParseNumber(item);
    if (!value || !std::isfinite(*value)) {
      // Text that parses to infinity or NaN counts as overflow; text that is no number is a type
      // mismatch.
      FileError error = MakeFileError(value ? kErrOverflow : kErrTypeMismatch);
      error.description += "\r\n" + where;
      return error;
    }
    if (std::fabs(*value) > kLargestWaveshapeSample) {
      FileError error = MakeFileError(kErrOverflow);
      error.description += "\r\n" + where + " It holds " + PlainNumber(*value) +
                           "; a sample is at most " + PlainNumber(kLargestWaveshapeSample) +
                           " times the pulse amplitude either way.";
      return error;
    }
    shape[static_cast<std::size_t>(i)] = *value;
  }
  return shape;
}

std::optional<Waveshape> ReadWaveshapeFile(OperatorDialogs& dialogs, const std::string& path) {
  std::optional<Waveshape> result;
  const bool read = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    auto content = ReadRegularFile(path, kListTextMaxBytes);
    if (auto* error = std::get_if<FileError>(&content)) return setup::NameTheFile(*error, path);
    auto parsed = ParseWaveshape(std::move(std::get<std::string>(content)));
    if (auto* error = std::get_if<FileError>(&parsed)) return setup::NameTheFile(*error, path);
    result = std::get<Waveshape>(parsed);
    return std::nullopt;
  });
  // The retry was given up, so no shape is returned.
  if (!read) return std::nullopt;
  return result;
}

}  // namespace qtx::shock
