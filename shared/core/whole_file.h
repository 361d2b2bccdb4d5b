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
// - `name.recovery`: the whole new content of a save written in place, made
//   (through a temporary, synced and renamed) before the file is touched and
//   removed once the file is synced. A save killed half-way leaves the file
//   part new, part old; the recovery file beside it then holds the complete
//   content of that save, and tells the next open or save so
//   (cut_short_save.h).
//
// Only a file with several names (hard links), or whose owner this process
// cannot give, is written in place, and `name.recovery` is found only
// through the name that was saved. So the same complete content is also kept
// under the file's own identity, where every name finds it: the entry
// `DEV-INODE` in RecoveryFolder() (system_paths.h), with `DEV-INODE.saved`
// beside it noting the file's size and time before the save, the size of
// the new content and the recovery file made beside the saved name. An entry
// is used only for a file whose size and time a cut-short save could have
// left; any other is of an older content, or of another file that took the
// number of a removed one, and goes with the recovery file it notes. A save
// through any name ends with neither.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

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
// Where a save of `path` in place keeps the complete new content until the
// file is synced: beside the file its links end at.
std::string RecoveryPathOf(const std::string& path);

// The complete content of a save of the file `path` names that was written
// in place and cut short, through whichever name it was saved: its entry
// when that still fits the file, else the recovery file beside the saved
// name; nothing without either. An entry that no longer fits the file is
// removed here, with the recovery file it notes.
std::optional<std::string> KeptContentOf(const std::string& path);
// Removes all that a cut-short save of the file `path` names kept: its entry
// and the recovery file beside `path` and beside the name the entry notes.
void ForgetKeptContent(const std::string& path);

// True for the names of the files a save leaves beside its target for a
// while (a temporary or a recovery file), which no one opens by choice.
bool IsSaveLeftover(std::string_view fileName);

// Steps of a commit at which a test stops the save as a kill would: nothing
// after the step is done and nothing is cleaned up.
enum class SaveStep {
  TemporaryWritten,  // all lines in the temporary, before the rename
  RecoveryHalfWritten,
  RecoveryWritten,  // synced, before its rename
  RecoveryPlaced,   // renamed beside the file, which is not touched yet
  FileHalfWritten,
  FileWritten,  // whole and cut to length, not synced
  FileSynced,   // before the recovery file is removed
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
// reserves the room first, writes the recovery file, writes the content over
// the file, cuts it to length, syncs it and removes the recovery file; a
// write that still fails puts the old content back. A folder that takes no
// new file takes no recovery file either: the complete content is then kept
// under the file's identity alone, and where that cannot be kept either the
// save is refused with the file untouched.
//
// A folder or a loop of links in the target's place is refused for good
// (no Retry): repeating cannot help.
class WholeFileWriter {
 public:
  WholeFileWriter() = default;
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Creates the temporary file, after removing the temporaries that killed
  // saves of the same target left. A target that exists but may not be
  // written (or is a folder) is refused here, as opening it for output would
  // be.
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

 private:
  std::optional<FileError> OpenInPlace(const std::string& target);
  std::optional<FileError> CommitInPlace();
  // The complete content beside the file and under its identity; `placed`
  // false only with an error (no place took it, and nothing was written).
  std::optional<FileError> PlaceRecovery(const struct stat& file, bool& placed);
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
  std::optional<struct stat> replaced_;  // the file a rename replaces
};

// Open, Write and Commit of `bytes` in one step (the writer's errors).
std::optional<FileError> WriteWholeFile(const std::string& path, std::string_view bytes,
                                        WriteKind kind = WriteKind::Durable);

}  // namespace qtx
