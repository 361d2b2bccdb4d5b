/*
 * Turns error numbers and errno values into the FileError the operator sees, and shows it in the
 * warning box with Retry or OK. ErrorText looks a number up in a fixed table. MakeFileError and
 * FileErrorFromErrno build errors from that table, and ErrorBoxTitle names the box. ErrorRetryBox
 * reduces the operator's answer to Retry or Cancel, and RunWithRetry uses it to repeat a step
 * until the step succeeds or the answer is not Retry.
 */
#include "shared/core/error_box.h"

#include <cerrno>

#include "shared/core/numbers.h"

namespace qtx {
namespace {

struct ErrorRow {
  int number;
  const char* text;
};

// The run-time error texts the operators know from the earlier programs.
constexpr ErrorRow kErrorTexts[] = {
    {5, "Invalid procedure call or argument"},
    {kErrOverflow, "Overflow"},
    {7, "Out of memory"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {52, "Bad file name or number"},
    {kErrFileNotFound, "File not found"},
    {kErrFileAlreadyOpen, "File already open"},
    {kErrDeviceIo, "Device I/O error"},
    {kErrDiskFull, "Disk full"},
    {kErrInputPastEnd, "Input past end of file"},
    {kErrTooManyFiles, "Too many files"},
    {68, "Device unavailable"},
    {kErrPermissionDenied, "Permission denied"},
    {71, "Disk not ready"},
    {kErrPathFileAccess, "Path/File access error"},
    {kErrPathNotFound, "Path not found"},
    {kErrInvalidPicture, "Invalid picture"},
    {482, "Printer error"},
};

}  // namespace

// A linear search of the table where the first matching row wins; any number not listed, zero
// included, gets the generic text.
std::string ErrorText(int number) {
  for (const ErrorRow& row : kErrorTexts) {
    if (row.number == number) return row.text;
  }
  return "Application-defined or object-defined error";
}

FileError MakeFileError(int number) { return FileError{number, ErrorText(number)}; }

FileError NotAFileError() { return FileError{kErrPathFileAccess, kNotAFileText, /*retryable=*/false}; }

FileError FileErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    // These three stay the same however often the step is repeated, so the box offers OK alone.
    // Every errno not listed below falls to the same error 75 but stays retryable.
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG: {
      FileError error = MakeFileError(kErrPathFileAccess);
      error.retryable = false;
      return error;
    }
    case ENOENT:
      return MakeFileError(kErrFileNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return MakeFileError(kErrPermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return MakeFileError(kErrDiskFull);
    case EIO:
      return MakeFileError(kErrDeviceIo);
    case EMFILE:
    case ENFILE:
      return MakeFileError(kErrTooManyFiles);
    default:
      return MakeFileError(kErrPathFileAccess);
  }
}

std::string ErrorBoxTitle(int number, std::string_view titlePrefix) {
  return std::string(titlePrefix) + "Error # " + StrNumber(number) + " Occured";
}

MsgAnswer ErrorRetryBox(OperatorDialogs& dialogs, const FileError& error, std::string_view titlePrefix) {
  const std::string text = error.description.empty() ? ErrorText(error.number) : error.description;
  const MsgButtons buttons = error.retryable ? MsgButtons::RetryCancel : MsgButtons::Ok;
  const MsgAnswer answer =
      dialogs.MessageBox(text, buttons, MsgIcon::Warning, ErrorBoxTitle(error.number, titlePrefix));
  // Retry counts only for a retryable error, so any answer to the OK box gives up.
  return error.retryable && answer == MsgAnswer::Retry ? MsgAnswer::Retry : MsgAnswer::Cancel;
}

bool RunWithRetry(OperatorDialogs& dialogs, const RetryStep& step, std::string_view titlePrefix) {
  // Each pass calls the step anew; the loop ends only on success or when the operator declines
  // Retry.
  for (;;) {
    const std::optional<FileError> error = step();
    if (!error) return true;
    if (ErrorRetryBox(dialogs, *error, titlePrefix) != MsgAnswer::Retry) return false;
  }
}

}  // namespace qtx
