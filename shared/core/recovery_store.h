#pragma once
// The recovery store: the complete content of every save written in place
// (whole_file.h), kept under the file's own identity so that every name of
// a hard-linked file finds it.
//
// In RecoveryFolder() (system_paths.h) the entry `DEV-INODE` holds the
// complete new content, and `DEV-INODE.saved` beside it notes:
//
//   OLD-SIZE OLD-SECONDS OLD-NANOSECONDS NEW-SIZE
//   the recovery file made beside the saved name (empty when none)
//   the saved name
//   a digest of each piece of the old content (SavePieceEnds)
//   NEW-DIGEST [EARLIER-SIZE EARLIER-DIGEST]
//
// The last line marks the copies: the new content's digest, and the size
// and digest of the content an earlier cut of the file kept in the entry
// when this save began. A copy (in the store, or where that one was
// damaged the one beside the saved name) that neither marks is never
// offered. A size past the largest content kept marks the note damaged.
//
// A save in place writes the new content piece by piece over the old and
// cuts the file to length last, so a save killed or cut off by a power
// failure leaves each piece either new or old, and the file no older than
// before the save. An entry is offered only where the note proves the file
// is such a cut of that save: every piece equal to the new content or to
// the digest of the old one, a length a cut leaves, a time no earlier than
// the noted one. Any later write, by rename or in place, of any size and
// time, fails the proof, and the entry goes with the recovery file it notes.
// A save killed after its note but before its content was kept leaves the
// content of the earlier save it went over, which still holds while the
// file is as that save found it.
// A note of the earliest form (the first two lines alone) proves nothing;
// one without the last line vouches for no copy by itself (see
// recovery_store.cpp: VouchedCopy).
//
// Only entries that still hold are kept: each new entry first drops those
// whose saved name leads to their file and which that file no longer fits,
// and those whose note is damaged. An entry whose saved name no longer
// leads to its file (removed, renamed, or another file there) stays: the
// file may have other names, and only through one of them can it be
// judged: when it is next opened or saved through any name. An entry of a file a save holds (an
// flock on the file itself) is left alone: that save is not cut short.
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qtx {

// The pieces a save in place writes one at a time, in order: blocks of
// kSavePieceBytes, split also where the old content ends and where the new
// one does. Their ends, ascending, up to the longer of the two.
inline constexpr std::size_t kSavePieceBytes = 4096;
std::vector<std::size_t> SavePieceEnds(std::size_t oldSize, std::size_t newSize);

// The entry of the file `file` describes, and its note.
std::string RecoveryEntryOf(const struct stat& file);
std::string RecoveryNoteOf(const struct stat& file);

// The note of a save in place of `content` over the file open as `fd`
// (read from offset 0, locked by its save) through `savedName`; nothing,
// with errno set, where the old content cannot be read whole, a content is
// larger than the store keeps, or a name cannot be noted. An earlier entry
// of the file that no longer holds goes here, so that the content found
// with the new note is either its own or that of the cut the new save goes
// over, which the note marks.
std::optional<std::string> RecoveryNoteText(int fd, const struct stat& file, std::string_view content,
                                            const std::string& savedName, const std::string& recoveryBeside);
// The recovery file beside a saved name that the entry of `file` notes.
std::optional<std::string> RecoveryBesideNotedFor(const struct stat& file);

// Removes a recovery file beside a saved name, and the temporaries a save
// killed while it made that file left there.
void ForgetRecoveryBeside(const std::string& recovery);
// Removes the entry of `file`, its note, the recovery file the note names
// and the one beside `savedFile` (when not empty).
void ForgetRecoveryEntry(const struct stat& file, const std::string& savedFile);
// Drops the entries that no longer hold (see above).
void PruneRecoveryStore();

// The complete content of a save of the file `path` names that was written
// in place and cut short, through whichever name it was saved: its copy the
// note vouches for, where the note proves the file a cut of that save;
// nothing otherwise, and nothing while a save holds the file. An
// entry that no longer holds is removed here, with the recovery file it
// notes.
std::optional<std::string> KeptContentOf(const std::string& path);
// Removes all that a cut-short save of the file `path` names kept: its entry
// and the recovery file beside `path` and beside the name the entry notes.
void ForgetKeptContent(const std::string& path);

}  // namespace qtx
