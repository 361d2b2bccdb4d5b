#pragma once
// Writing a whole list text file under the program-wide error box: every
// step (open, each line, the final rename) can be retried, and Cancel or a
// failure leaves the old file as it was. A save cut short before is put to
// the operator first (cut_short_save.h).
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/error_box.h"
#include "shared/core/list_text.h"

namespace qtx::setup {

using ListLine = std::vector<ListItem>;
using ListLines = std::vector<ListLine>;

// True once the file holds exactly `lines`; false when the operator gave up.
// Every error names the file.
bool WriteListFile(OperatorDialogs& dialogs, const std::string& path, const ListLines& lines,
                   std::string_view errorTitlePrefix = {});

// The file's name, and where in it the step stopped when that is known,
// joined to an error, so the box says which file it was.
FileError NameTheFile(FileError error, const std::string& path, std::string_view where = {});

}  // namespace qtx::setup
