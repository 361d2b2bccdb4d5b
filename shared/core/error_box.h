#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/core/file_error.h"
#include "shared/core/operator_dialogs.h"

namespace qtx {

// The error numbers the programs raise, with the descriptions of ErrorText().
inline constexpr int kErrOverflow = 6;             // "Overflow"
inline constexpr int kErrTypeMismatch = 13;        // "Type mismatch"
inline constexpr int kErrFileNotFound = 53;        // "File not found"
inline constexpr int kErrFileAlreadyOpen = 55;     // "File already open"
inline constexpr int kErrDiskFull = 61;            // "Disk full"
inline constexpr int kErrInputPastEnd = 62;        // "Input past end of file"
inline constexpr int kErrPermissionDenied = 70;    // "Permission denied"
inline constexpr int kErrPathFileAccess = 75;      // "Path/File access error"
inline constexpr int kErrInvalidPicture = 481;     // "Invalid picture"
inline constexpr int kErrDeviceIo = 57;            // "Device I/O error"
inline constexpr int kErrTooManyFiles = 67;        // "Too many files"
inline constexpr int kErrPathNotFound = 76;        // "Path not found"

// A folder, a pipe or a device where a file was to be read or written:
// Path/File access error with this description. A save refuses it for good
// (NotAFileError(), no Retry).
inline constexpr const char* kNotAFileText =
    "Path/File access error: this is a folder, a pipe or a device, not a file";
FileError NotAFileError();

// The standard description of an error number ("Application-defined or
// object-defined error" for numbers it does not know).
std::string ErrorText(int number);
// The error with its standard description.
FileError MakeFileError(int number);
// Maps an errno value of a failed open/read/write/rename to the error the
// operator is shown (ENOENT 53, EACCES/EPERM/EROFS 70, ENOSPC/EDQUOT/EFBIG 61,
// ENOTDIR/EISDIR/ENAMETOOLONG/ELOOP and the rest 75, EIO 57, EMFILE 67). A
// folder, a loop of links or a name too long for the system stays so
// whatever is repeated: those come without Retry.
FileError FileErrorFromErrno(int errnoValue);

// "Error # " + the number in the Str form + " Occured", after titlePrefix.
// The number carries its own leading blank, so 53 gives "Error #  53 Occured".
// Callers with a title of their own pass it as the prefix, including their
// line break and blank ("Title\r\n ").
std::string ErrorBoxTitle(int number, std::string_view titlePrefix = {});

// The program-wide error box: the description as text, warning icon, Retry
// and Cancel (OK alone for an error that is not retryable). Returns
// MsgAnswer::Retry or MsgAnswer::Cancel (any other answer of a dialog layer,
// and every answer to the OK box, counts as Cancel).
MsgAnswer ErrorRetryBox(OperatorDialogs& dialogs, const FileError& error,
                        std::string_view titlePrefix = {});

// Runs one step under the error box: a failing step shows the box, Retry runs
// it again, Cancel gives up. True once the step succeeded, false on Cancel.
using RetryStep = std::function<std::optional<FileError>()>;
bool RunWithRetry(OperatorDialogs& dialogs, const RetryStep& step,
                  std::string_view titlePrefix = {});

}  // namespace qtx
