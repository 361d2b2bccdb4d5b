#pragma once
// A save cut short: a save written in place (whole_file.h) that was killed
// or lost its power half-way leaves the file part new, part old, with the
// complete new content in the recovery file beside it (`name.recovery`).
// Every open and every save of a file the programs write asks here first,
// so that no mixed file is ever opened or overwritten without a word.
//
// A recovery file that holds what the file holds is the trace of a save cut
// short after its last write: it is removed without a question. Any other
// is put to the operator in a Yes/No box of the program's title:
//
// - open: Yes opens the complete content of the cut-short save and puts it
//   back into the file (finishing that save; the recovery file goes); No
//   opens the file as it stands and keeps the recovery file, so the next
//   open asks again.
// - save: Yes saves, and the whole new file makes the recovery file
//   obsolete (it goes); No saves nothing and leaves both as they are.
#include <string>

#include "shared/core/operator_dialogs.h"

namespace qtx {

// The path an open of `path` reads: `path` itself, or its recovery file
// when the operator chose the complete content and putting it back into the
// file was given up in the error box.
std::string FileToOpen(OperatorDialogs& dialogs, const std::string& path);

// False when a save of `path` is to be left (the operator answered No).
bool MaySaveOver(OperatorDialogs& dialogs, const std::string& path);

// The box's texts, for the tests.
std::string CutShortOpenQuestion(const std::string& path);
std::string CutShortSaveQuestion(const std::string& path);

}  // namespace qtx
