#pragma once
// Files written whole or not at all: the one safe way every file of the
// programs is saved (profiles, calibration, exports, report pictures, the
// remote-command file).
//
// Two files may stand beside a target `name` for a while, and only these:
//
// - `name.tmp-XXXXXX` (six letters or digits): the new content being
//   written, renamed over the target once synced. The writer holds a lock on
//   it while it lives, so a temporary nobody holds is one a killed save left
//   behind: the next save of the same target removes those of its pattern,
//   beside its target, and nothing else.
// - `name.recovery`: a copy of the whole new content of a save written in
//   place, made (through a temporary, synced and renamed) before the file
//   is touched and removed once the file is synced, where the operator
//   finds it. What is offered after a save cut short is the same content
//   kept under the file's identity (recovery_store.h), never this copy alone.
//
// Only a file with several names (hard links), or whose owner this process
// cannot give, is written in place, and only where the recovery store takes
// the complete content first; two saves in place of one file, through any
// of its names and from any programs, hold an flock on the file and so
// follow one another.
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/error_box.h"

namespace qtx {

// What a written file is for. Durable files (profiles, calibration, exports,
// pictures) are synced to the disk, and a symbolic link in the target's
// place has the file it names replaced. A mailbox (the remote-command file,
// rewritten while a test runs) is not synced - a power cut loses at most one
// acknowledgement - and a link in its place is replaced itself, never
// written through.
enum class WriteKind { Durable, Mailbox };

inline constexpr const char* kRecoverySuffix = ".recovery";
inline constexpr const char* kTemporaryInfix = ".tmp-";

// The file a save of `path` writes: the end of its symbolic links (named
// even when it does not exist yet), or nothing for a loop of links.
std::optional<std::string> SavedFileOf(const std::string& path);
// Where a save of `path` in place keeps a copy of the complete new content
// until the file is synced: beside the file its links end at.
std::string RecoveryPathOf(const std::string& path);

// Removes the temporaries of `target` that no living writer holds: a live
// writer keeps its temporary locked, and a killed one's lock went with it.
// Only regular files of the target's own pattern, in the target's folder.
void RemoveStaleTemporaries(const std::string& target);

// True for the names of the files a save leaves beside its target for a
// while (a temporary or a recovery file), which no one opens by choice.
bool IsSaveLeftover(std::string_view fileName);

// How long a save in place waits for another save of the same file, and an
// open or a read of a file for a save of it under way: long enough for
// another program's save of the largest file, short enough for the window
// thread that waits.
std::chrono::milliseconds SaveLockWait();
// Shortens the wait for the tests (nothing: the real one).
void SetSaveLockWaitForTesting(std::optional<std::chrono::milliseconds> wait);
// Takes the flock `operation` (LOCK_SH or LOCK_EX) on `fd`, trying again
// until `wait` has passed: true once held; false with errno EWOULDBLOCK
// where it was held all along, or with the flock's own error.
bool LockWithin(int fd, int operation, std::chrono::milliseconds wait);

// Steps of a commit at which a test stops the save as a kill would: nothing
// after the step is done and nothing is cleaned up.
enum class SaveStep {
  TemporaryWritten,  // all lines in the temporary, before the rename
  RecoveryHalfWritten,  // the store's copy of the content, half written
  RecoveryWritten,      // the store's copy synced, before its rename
  RecoveryPlaced,       // in the store and beside the file, not touched yet
  FileHalfWritten,      // the pieces that end by half the content
  FileWritten,          // whole and cut to length, not synced
  FileSynced,           // before the copies are removed
};

// Writes a file whole or not at all: the content goes to a temporary file
// beside the target, and Commit() syncs it and renames it over the target,
// which keeps the replaced file's mode, owner and group. A writer dropped
// without Commit() removes its temporary file and leaves the old target
// untouched. Every step returns the error to show, or nothing. A failed step
// can be repeated (Retry): a failed Write is taken back before the error is
// returned, so a repeated Write writes its bytes once.
//
// A durable file that a rename would take from its other names (hard links)
// or from its owner or group (a file shared by several users, which this
// process may write but not give away), or whose folder takes no new file,
// is written in place instead: the content is kept in memory, and Commit()
// locks the file (waiting a few seconds at most for another save of it,
// else refusing with "File already open"), reserves the room, keeps the
// complete content in the recovery store and beside the file, writes the
// content over the file piece by piece, cuts it to length, syncs it and
// removes both copies; a write that still fails puts the old content back.
// Where the store cannot take the content (a folder that is not writable,
// full, or under a regular file), or the file cannot be read for its note,
// the save is refused with the file untouched. A folder that takes no new
// file gets no copy beside the file.
//
// A folder, a pipe, a device or a loop of links in the target's place is
// refused for good (no Retry): repeating cannot help. A write past the
// process's file-size limit fails as on a full disk: Open() has SIGXFSZ
// ignored where it would end the program.
class WholeFileWriter {
 public:
  WholeFileWriter() = default;
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Creates the temporary file, after removing the temporaries that killed
  // saves of the same target left. A target that exists but may not be
  // written (or is a folder) is refused here, as opening it for output would
  // be, and so is a pipe or a device that a save would replace.
  std::optional<FileError> Open(const std::string& path, WriteKind kind = WriteKind::Durable);
  std::optional<FileError> Write(std::string_view bytes);
  // Makes the written bytes the target file.
  std::optional<FileError> Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  // The next Commit() stops after `step` as if the process were killed.
  void StopAfterForTesting(SaveStep step) { stopAfter_ = step; }
  // The target's folder refuses every new file (EACCES), as one the process
  // may not write does; the tests run as a user no permission stops.
  void RefuseNewFilesBesideTargetForTesting() { refuseNewFiles_ = true; }
  // The next Commit() calls `call` after `step` and goes on (another save
  // of the file may run meanwhile).
  void CallAfterForTesting(SaveStep step, std::function<void()> call) {
    callAt_ = step;
    callAfter_ = std::move(call);
  }
  // How long Commit() waits for another save of the file to end, in place
  // of SaveLockWait().
  void LockWaitForTesting(std::chrono::milliseconds wait) { lockWait_ = wait; }

 private:
  std::optional<FileError> OpenInPlace(const std::string& target);
  std::optional<FileError> CommitInPlace();
  // The complete content under the file's identity, then beside the file;
  // an error where the store did not take it (nothing was written).
  std::optional<FileError> PlaceRecovery(int fd, const struct stat& file);
  std::optional<FileError> LockForSave(int fd);
  // The pieces of the content from `written` on that end by `upTo`, each
  // whole; false with errno set.
  bool WritePieces(int fd, const std::vector<std::size_t>& ends, std::size_t upTo, std::size_t& written) const;
  // `bytes` whole at `destination` (a temporary synced and renamed), with
  // the file's owner, group and mode where this process may give them;
  // the steps of a recovery may be stopped on the way.
  std::optional<FileError> PlaceCopy(const std::string& destination, std::string_view bytes,
                                     const struct stat& file, bool stoppable);
  int CreateTemporaryBeside(const std::string& target, std::string& path) const;
  bool StopsAfter(SaveStep step);

  std::string target_;
  std::string tempPath_;
  int fd_ = -1;
  bool synced_ = false;
  WriteKind kind_ = WriteKind::Durable;
  bool inPlace_ = false;
  std::string pending_;  // the content of a file written in place
  std::optional<SaveStep> stopAfter_;
  bool stopped_ = false;
  bool refuseNewFiles_ = false;
  std::optional<SaveStep> callAt_;
  std::function<void()> callAfter_;
  std::optional<std::chrono::milliseconds> lockWait_;
  std::optional<struct stat> replaced_;  // the file a rename replaces
};

// Open, Write and Commit of `bytes` in one step (the writer's errors).
std::optional<FileError> WriteWholeFile(const std::string& path, std::string_view bytes,
                                        WriteKind kind = WriteKind::Durable);

}  // namespace qtx
