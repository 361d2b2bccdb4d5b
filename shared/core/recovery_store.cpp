#include "shared/core/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>

#include "shared/core/system_paths.h"
#include "shared/core/whole_file.h"

namespace qtx {
namespace {

constexpr const char* kNoteSuffix = ".saved";
// As large as the largest file the programs write (a report picture).
constexpr std::size_t kLargestKept = 64u * 1024u * 1024u;
// A note's digests of the largest file, with its names.
constexpr std::size_t kLongestNote = (kLargestKept / kSavePieceBytes + 1) * 17 + 2 * PATH_MAX + 128;

bool PlainFileAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Up to `limit` bytes of `fd` from offset 0; nothing on a read error or a
// longer file.
std::optional<std::string> ReadAllAt(int fd, std::size_t limit) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> ReadFileAt(const std::string& path, std::size_t limit) {
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd() < 0) return std::nullopt;
  return ReadAllAt(file.fd(), limit);
}

// FNV-1a with a final mix: tells a piece from any other written since, not
// from one made to match.
std::uint64_t PieceDigest(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebull;
  h ^= h >> 31;
  return h;
}

// The size and digest of a complete content.
struct ContentMark {
  std::size_t size = 0;
  std::uint64_t digest = 0;
  bool Marks(std::string_view content) const { return content.size() == size && PieceDigest(content) == digest; }
};

struct EntryNote {
  long long oldSize = 0;
  long long oldSeconds = 0;
  long long oldNanoseconds = 0;
  long long newSize = 0;
  std::string recoveryBesideName;
  std::string savedName;
  std::vector<std::uint64_t> oldDigests;
  bool provable = false;  // false for a note of the earliest form
  // The new content's, and that of the earlier cut the entry kept when the
  // save began (its content stays until the save's own is kept). A note of
  // the form before these has neither.
  std::optional<ContentMark> newContent;
  std::optional<ContentMark> earlierContent;
};

// A number past what any kept content can be: the note is damaged, and no
// size is taken from it (a size read as a petabyte would be asked of the
// allocator).
bool FitsAKeptContent(long long size) { return size >= 0 && static_cast<unsigned long long>(size) <= kLargestKept; }

std::optional<EntryNote> ReadNoteAt(const std::string& notePath) {
  const auto text = ReadFileAt(notePath, kLongestNote);
  if (!text || text->empty()) return std::nullopt;
  EntryNote note;
  const char* at = text->data();
  const char* const end = text->data() + text->size();
  for (long long* number : {&note.oldSize, &note.oldSeconds, &note.oldNanoseconds, &note.newSize}) {
    while (at < end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, *number);
    if (error != std::errc()) return std::nullopt;
    at = next;
  }
  constexpr long long kNanosecondsPerSecond = 1000000000;
  if (!FitsAKeptContent(note.oldSize) || !FitsAKeptContent(note.newSize) || note.oldNanoseconds < 0 ||
      note.oldNanoseconds >= kNanosecondsPerSecond) {
    return std::nullopt;
  }
  if (at == end || *at != '\n') return std::nullopt;
  ++at;
  const char* lineEnd = std::find(at, end, '\n');
  note.recoveryBesideName.assign(at, lineEnd);
  if (lineEnd == end) return note;  // the earliest form
  at = lineEnd + 1;
  lineEnd = std::find(at, end, '\n');
  if (lineEnd == end) return note;
  note.savedName.assign(at, lineEnd);
  at = lineEnd + 1;
  while (at < end && *at != '\n') {
    std::uint64_t digest = 0;
    const auto [next, error] = std::from_chars(at, end, digest, 16);
    if (error != std::errc()) return note;
    note.oldDigests.push_back(digest);
    at = next;
    if (at < end && *at == ' ') ++at;
  }
  const auto ends = SavePieceEnds(static_cast<std::size_t>(note.oldSize), static_cast<std::size_t>(note.newSize));
  const auto oldSize = static_cast<std::size_t>(note.oldSize);
  const auto oldPieces =
      static_cast<std::size_t>(std::count_if(ends.begin(), ends.end(), [&](std::size_t e) { return e <= oldSize; }));
  note.provable = at < end && note.oldDigests.size() == oldPieces;
  if (at == end || ++at == end) return note;  // the form before the content's digests
  // NEW-DIGEST [EARLIER-SIZE EARLIER-DIGEST]
  const auto number = [&](auto& value, int base) {
    while (at < end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, value, base);
    at = next;
    return error == std::errc();
  };
  std::uint64_t newDigest = 0;
  if (!number(newDigest, 16)) return std::nullopt;
  note.newContent = ContentMark{static_cast<std::size_t>(note.newSize), newDigest};
  if (at < end && *at == ' ') {
    long long earlierSize = 0;
    std::uint64_t earlierDigest = 0;
    if (!number(earlierSize, 10) || !FitsAKeptContent(earlierSize) || !number(earlierDigest, 16)) return std::nullopt;
    note.earlierContent = ContentMark{static_cast<std::size_t>(earlierSize), earlierDigest};
  }
  if (at == end || *at != '\n') return std::nullopt;
  return note;
}

// True where `now` (the file as it stands) is what a cut of the noted save
// leaves: each piece new or old, a length the save passes through, a time
// no earlier than before it. `complete` is the save's own content, or else
// (`ownContent` false) that of an earlier save cut short, which this one
// went to replace and was killed before its own was kept: that holds only
// while the file is still as this save found it.
bool ProvesCut(const EntryNote& note, const struct stat& file, std::string_view now, std::string_view complete,
               bool ownContent) {
  if (!note.provable) return false;
  const bool older = file.st_mtim.tv_sec < note.oldSeconds ||
                     (file.st_mtim.tv_sec == note.oldSeconds && file.st_mtim.tv_nsec < note.oldNanoseconds);
  if (older) return false;
  const auto oldSize = static_cast<std::size_t>(note.oldSize);
  const auto newSize = static_cast<std::size_t>(note.newSize);
  const std::size_t size = now.size();
  const auto ends = SavePieceEnds(oldSize, newSize);
  // The file grows a piece at a time past the old length, and is cut to
  // the new one last.
  const bool lengthOfACut =
      size == oldSize ||
      (ownContent && (size == newSize ||
                      (size > oldSize && size < newSize && std::binary_search(ends.begin(), ends.end(), size))));
  if (!lengthOfACut) return false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < ends.size() && ends[i] <= size; ++i) {
    const std::size_t length = ends[i] - start;
    const std::string_view piece = now.substr(start, length);
    const bool isNew = ownContent && ends[i] <= newSize && piece == complete.substr(start, length);
    const bool isOld = ends[i] <= oldSize && PieceDigest(piece) == note.oldDigests[i];
    if (!isNew && !isOld) return false;
    start = ends[i];
  }
  return true;
}

// A copy of the complete content that the note vouches for: where it is,
// what it holds, and whether it is the noted save's own.
struct KeptCopy {
  std::string path;
  std::string content;
  bool own = false;
};

// The store's copy, or where that one was damaged the one beside the saved
// name, whichever the note's digests mark as the new content or as the
// earlier cut's. A note of the form before those digests marks no copy:
// its store copy is taken only where the copy beside the saved name, made
// from the same content and synced on its own, holds the same bytes, for a
// copy changed since (one digit at the same size) would otherwise be
// written back into the file.
std::optional<KeptCopy> VouchedCopy(const EntryNote& note, const std::string& entry) {
  auto stored = ReadFileAt(entry, kLargestKept);
  const auto newSize = static_cast<std::size_t>(note.newSize);
  if (!note.newContent) {
    if (!stored || note.recoveryBesideName.empty()) return std::nullopt;
    const auto beside = ReadFileAt(note.recoveryBesideName, kLargestKept);
    if (!beside || *beside != *stored) return std::nullopt;
    const bool own = stored->size() == newSize;
    return KeptCopy{entry, std::move(*stored), own};
  }
  const auto vouched = [&](const std::string& path, std::optional<std::string>& content) -> std::optional<KeptCopy> {
    if (!content) return std::nullopt;
    if (note.newContent->Marks(*content)) return KeptCopy{path, std::move(*content), true};
    if (note.earlierContent && note.earlierContent->Marks(*content)) return KeptCopy{path, std::move(*content), false};
    return std::nullopt;
  };
  if (auto copy = vouched(entry, stored)) return copy;
  if (note.recoveryBesideName.empty()) return std::nullopt;
  auto beside = ReadFileAt(note.recoveryBesideName, kLargestKept);
  return vouched(note.recoveryBesideName, beside);
}

// A file born after the note was written took the number of the file it
// was about (where the file system records births).
bool BornAfter(const std::string& path, const std::string& note) {
  struct stat noted {};
  struct statx born {};
  if (::stat(note.c_str(), &noted) != 0) return false;
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &born) != 0 || !(born.stx_mask & STATX_BTIME)) return false;
  return born.stx_btime.tv_sec > noted.st_mtim.tv_sec ||
         (born.stx_btime.tv_sec == noted.st_mtim.tv_sec && born.stx_btime.tv_nsec > noted.st_mtim.tv_nsec);
}

// The copy of the entry of the file open as `fd` (locked by the caller, so
// that no save changes it meanwhile), where the entry holds for it.
std::optional<KeptCopy> HeldCopy(int fd, const struct stat& file, const std::string& savedPath) {
  const std::string notePath = RecoveryNoteOf(file);
  const auto note = ReadNoteAt(notePath);
  if (!note || !note->provable) return std::nullopt;
  auto copy = VouchedCopy(*note, RecoveryEntryOf(file));
  const auto now = ReadAllAt(fd, kLargestKept);
  if (!copy || !now || !ProvesCut(*note, file, *now, copy->content, copy->own) || BornAfter(savedPath, notePath)) {
    return std::nullopt;
  }
  return copy;
}

void DropEntry(const std::string& entry) {
  if (PlainFileAt(entry)) ::unlink(entry.c_str());
  ::unlink((entry + kNoteSuffix).c_str());
}

// Of an entry `DEV-INODE` in the store: whether the name is one.
std::optional<std::pair<dev_t, ino_t>> IdentityOf(std::string_view name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  const char* const end = name.data() + name.size();
  const auto [afterDevice, e1] = std::from_chars(name.data(), name.data() + dash, device);
  const auto [afterInode, e2] = std::from_chars(name.data() + dash + 1, end, inode);
  if (e1 != std::errc() || e2 != std::errc() || afterDevice != name.data() + dash || afterInode != end) {
    return std::nullopt;
  }
  return std::make_pair(static_cast<dev_t>(device), static_cast<ino_t>(inode));
}

enum class EntryState {
  Holds,
  Busy,      // a save holds the file: not to be judged now
  Unfit,     // its saved name leads to its file, which it no longer fits
  Unknown,   // its saved name no longer leads to its file (gone, or another file there)
};

EntryState StateOf(const EntryNote& note, dev_t device, ino_t inode) {
  const OpenFile file(::open(note.savedName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || st.st_dev != device || st.st_ino != inode) {
    return EntryState::Unknown;
  }
  if (::flock(file.fd(), LOCK_SH | LOCK_NB) != 0) return EntryState::Busy;
  return HeldCopy(file.fd(), st, note.savedName) ? EntryState::Holds : EntryState::Unfit;
}

}  // namespace

std::vector<std::size_t> SavePieceEnds(std::size_t oldSize, std::size_t newSize) {
  const std::size_t longest = std::max(oldSize, newSize);
  std::vector<std::size_t> ends;
  ends.reserve(longest / kSavePieceBytes + 3);
  for (std::size_t end = kSavePieceBytes; end < longest; end += kSavePieceBytes) ends.push_back(end);
  for (const std::size_t split : {oldSize, newSize, longest}) {
    if (split > 0) ends.push_back(split);
  }
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  return ends;
}

std::string RecoveryEntryOf(const struct stat& file) {
  return RecoveryFolder() + "/" + std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino);
}

std::string RecoveryNoteOf(const struct stat& file) { return RecoveryEntryOf(file) + kNoteSuffix; }

std::optional<std::string> RecoveryNoteText(int fd, const struct stat& file, std::string_view content,
                                            const std::string& savedName, const std::string& recoveryBeside) {
  if (savedName.find('\n') != std::string::npos || recoveryBeside.find('\n') != std::string::npos) {
    errno = EINVAL;
    return std::nullopt;
  }
  // Content the store could not give back whole would leave a cut nothing
  // proves.
  if (file.st_size < 0 || static_cast<std::uintmax_t>(file.st_size) > kLargestKept || content.size() > kLargestKept) {
    errno = EFBIG;
    return std::nullopt;
  }
  // An earlier entry that no longer holds goes first, so that the content
  // found with the new note is either its own or that of the cut this save
  // goes over, which the note marks too.
  std::optional<ContentMark> earlier;
  if (PlainFileAt(RecoveryEntryOf(file)) || PlainFileAt(RecoveryNoteOf(file))) {
    if (const auto copy = HeldCopy(fd, file, savedName)) {
      earlier = ContentMark{copy->content.size(), PieceDigest(copy->content)};
    } else {
      ForgetRecoveryEntry(file, std::string());
    }
  }
  const auto old = ReadAllAt(fd, kLargestKept);
  if (!old || old->size() != static_cast<std::size_t>(file.st_size)) {
    if (old) errno = EIO;
    return std::nullopt;
  }
  const auto hex = [](std::uint64_t digest) {
    char digits[17];
    const auto [last, error] = std::to_chars(digits, digits + sizeof digits, digest, 16);
    (void)error;
    return std::string(digits, last);
  };
  std::string text = std::to_string(file.st_size) + " " + std::to_string(file.st_mtim.tv_sec) + " " +
                     std::to_string(file.st_mtim.tv_nsec) + " " + std::to_string(content.size()) + "\n" +
                     recoveryBeside + "\n" + savedName + "\n";
  std::size_t start = 0;
  for (const std::size_t end : SavePieceEnds(old->size(), content.size())) {
    if (end > old->size()) break;
    if (start > 0) text += ' ';
    text += hex(PieceDigest(std::string_view(*old).substr(start, end - start)));
    start = end;
  }
  text += "\n" + hex(PieceDigest(content));
  if (earlier) text += " " + std::to_string(earlier->size) + " " + hex(earlier->digest);
  return text + "\n";
}

std::optional<std::string> RecoveryBesideNotedFor(const struct stat& file) {
  const auto note = ReadNoteAt(RecoveryNoteOf(file));
  if (!note) return std::nullopt;
  return note->recoveryBesideName;
}

void ForgetRecoveryBeside(const std::string& recovery) {
  const std::string_view suffix = kRecoverySuffix;
  if (!recovery.ends_with(suffix)) return;
  if (PlainFileAt(recovery)) ::unlink(recovery.c_str());
  RemoveStaleTemporaries(recovery.substr(0, recovery.size() - suffix.size()));
}

void ForgetRecoveryEntry(const struct stat& file, const std::string& savedFile) {
  const std::string besideName = savedFile + kRecoverySuffix;
  if (!savedFile.empty() && PlainFileAt(besideName)) ::unlink(besideName.c_str());
  if (const auto noted = RecoveryBesideNotedFor(file)) ForgetRecoveryBeside(*noted);
  DropEntry(RecoveryEntryOf(file));
}

void PruneRecoveryStore() {
  const std::string folder = RecoveryFolder();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  const std::string_view noteSuffix = kNoteSuffix;
  for (const std::string& name : names) {
    if (const std::size_t infix = name.rfind(kTemporaryInfix); infix != std::string::npos && infix > 0) {
      // A temporary of a killed save of an entry or a note.
      if (IsSaveLeftover(name)) RemoveStaleTemporaries(folder + "/" + name.substr(0, infix));
      continue;
    }
    const std::string_view base =
        name.ends_with(noteSuffix) ? std::string_view(name).substr(0, name.size() - noteSuffix.size()) : name;
    const auto identity = IdentityOf(base);
    if (!identity) continue;
    const std::string entry = folder + "/" + std::string(base);
    // A content with no note is the trace of a drop cut short; each entry
    // is judged once, through its note.
    if (!name.ends_with(noteSuffix)) {
      if (!PlainFileAt(entry + kNoteSuffix)) DropEntry(entry);
      continue;
    }
    // A damaged note, or one of the earliest form, proves nothing; the
    // recovery file it may name is left to its name's next save.
    const auto note = ReadNoteAt(entry + kNoteSuffix);
    if (!note || !note->provable || note->savedName.empty()) {
      DropEntry(entry);
      continue;
    }
    // Where the saved name no longer leads to the file (removed, renamed,
    // or another file put there), the file may live on under another name,
    // which is the only way to it: the entry waits for that name's next
    // open or save, which judges it.
    const EntryState state = StateOf(*note, identity->first, identity->second);
    if (state != EntryState::Unfit) continue;
    ForgetRecoveryBeside(note->recoveryBesideName);
    DropEntry(entry);
  }
}

std::optional<std::string> KeptContentOf(const std::string& path) {
  const std::string saved = SavedFileOf(path).value_or(path);
  const OpenFile file(::open(saved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // A save that holds the file is under way, not cut short.
  if (::flock(file.fd(), LOCK_SH | LOCK_NB) != 0) return std::nullopt;
  const std::string entry = RecoveryEntryOf(st);
  if (!PlainFileAt(entry)) return std::nullopt;
  if (auto copy = HeldCopy(file.fd(), st, saved)) return std::move(copy->path);
  // Of another content, or of an earlier file of that number: never to be
  // put over a newer save.
  ForgetRecoveryEntry(st, std::string());
  return std::nullopt;
}

void ForgetKeptContent(const std::string& path) {
  const std::string saved = SavedFileOf(path).value_or(path);
  struct stat file {};
  if (::stat(saved.c_str(), &file) == 0 && S_ISREG(file.st_mode)) {
    ForgetRecoveryEntry(file, saved);
  } else if (PlainFileAt(saved + kRecoverySuffix)) {
    ::unlink((saved + kRecoverySuffix).c_str());
  }
}

}  // namespace qtx
