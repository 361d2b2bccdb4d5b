#pragma once
// A save cut short, made the only way one comes about: a save in place
// stopped half-way, as a kill would stop it.
#include <string>

#include "shared/core/recovery_store.h"
#include "shared/core/whole_file.h"

namespace qtx::testing_support {

// Saves `complete` over the existing file `path` in place and stops half-way
// (a file smaller than two pieces is then still as it was); returns where
// the complete content is kept, empty where the save was not cut short.
// The folder is taken as one that refuses new files, so that no copy stands
// beside the file and no second name is needed.
inline std::string LeaveSaveCutShort(const std::string& path, const std::string& complete) {
  WholeFileWriter writer;
  writer.RefuseNewFilesBesideTargetForTesting();
  writer.StopAfterForTesting(SaveStep::FileHalfWritten);
  if (writer.Open(path) || writer.Write(complete) || !writer.Commit()) return {};
  return KeptContentOf(path).value_or(std::string());
}

}  // namespace qtx::testing_support
