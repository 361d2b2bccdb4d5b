#pragma once
// A save cut short: a save written in place (whole_file.h) that was killed
// or lost its power half-way leaves the file part new, part old, with the
// complete new content in the recovery store (recovery_store.h) and a copy
// beside it (`name.recovery`).
// Every open and every save of a file the programs write asks here first,
// so that no mixed file is ever opened or overwritten without a word.
//
// Kept content that holds what the file holds is the trace of a save cut
// short after its last write: it is removed without a question. Any other
// is put to the operator in a Yes/No box of the program's title:
//
// - open: Yes opens the complete content of the cut-short save and puts it
//   back into the file (finishing that save; the recovery file goes), when
//   that content opens; content that does not (damaged, foreign, unreadable)
//   is reported in one box and both files stay as they were. No opens the
//   file as it stands and keeps the recovery file, so the next open asks
//   again.
// - save: Yes saves, and the whole new file makes the recovery file
//   obsolete (it goes); No saves nothing and leaves both as they are.
//
// The complete content is found through whichever name of the file was
// saved, and only while the file is what a cut of that save leaves
// (recovery_store.h: KeptContentOf). The box holds nothing: Yes puts it
// back only where the file is still that cut when the box is answered.
#include <functional>
#include <optional>
#include <string>

#include "shared/core/file_error.h"
#include "shared/core/operator_dialogs.h"

namespace qtx {

// Whether the file at `source` opens as the command's content: nothing when
// it does, else why not (the text of the box). Takes nothing in.
using ContentCheck = std::function<std::optional<std::string>(const std::string& source)>;

// The check of a file any content opens from: that it can be read.
std::optional<std::string> FileReads(const std::string& source);

// The path an open of `path` reads: `path` itself, or the complete content
// when the operator chose it, it passed `opens` and putting it back into
// the file was given up in the error box. First it waits for a save of
// the file under way (SaveLockWait(), as a second save does); one that
// lasts longer is reported in the error box, and nothing is opened when
// the operator cancels it.
std::optional<std::string> FileToOpen(OperatorDialogs& dialogs, const std::string& path,
                                      const ContentCheck& opens = FileReads);

// Nothing once no save of the file `path` names is under way (waiting
// SaveLockWait() at most), else the error that says it is being saved.
std::optional<FileError> SaveUnderWay(const std::string& path);

// False when a save of `path` is to be left (the operator answered No).
bool MaySaveOver(OperatorDialogs& dialogs, const std::string& path);

// The box's texts, for the tests.
std::string CutShortOpenQuestion(const std::string& path);
std::string CutShortSaveQuestion(const std::string& path);
std::string CutShortRefusal(const std::string& path, const std::string& kept, const std::string& why);

}  // namespace qtx
