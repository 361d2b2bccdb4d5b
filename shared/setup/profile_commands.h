#pragma once
// File > Open Profile and Save Profile, alike in the three programs: the
// dialog on the program's profile files, the file read and checked whole or
// written whole under the error box, the profile's name and its title on
// the title label. What follows an opened profile is the program's.
#include <string>

#include "shared/core/common_window_names.h"
#include "shared/core/controller_program.h"
#include "shared/core/operator_dialogs.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/profile_file.h"

namespace qtx::setup {

// What a program adds to Open and Save Profile.
template <class Program>
struct ProfileFileHooks {
  // The title its profile files carry (while a warning may cover the title
  // label, the title under it).
  std::string (*fileTitle)(Program&);
  // Where it keeps that title beside the label, or none (the label alone
  // holds it).
  void (*keepTitle)(Program&, const std::string& title);
  // What it does once an opened profile and its title are in place.
  void (*opened)(Program&);
  // What File > Open Profile does to a test under way, taken by the glue
  // once a profile that passes the checks is chosen and before it replaces
  // anything.
  RoadOf<Program> openRoad;
};

// The title label's text: the title of a program's files as the label holds it.
template <ControllerProgram Program>
std::string TitleOnLabel(Program& p) {
  return p.window.Caption(common_names::kLblTestTitle);
}

// The run's test title: where a program may keep its files' title beside
// the label.
template <ControllerProgram Program>
void KeepTitleInRun(Program& p, const std::string& title) {
  p.run.TestTitle = title;
}

// Nothing changes until the whole file has been read and checked, so that a
// short, damaged, foreign or out-of-bounds file leaves the setup, the
// profile and their names as they were.
template <ControllerProgram Program>
void OpenProfile(Program& p, const ProgramFiles& files, const ProfileChecks& checks,
                 const ProfileFileHooks<Program>& hooks) {
  const auto path = AskProfileToOpen(Dialogs(p), files);
  if (!path) return;
  const auto content = OpenProfileFile(Dialogs(p), *path, checks);
  if (!content) return;
  AnswerChanges(p);
  p.run.ProfileName = *path;
  std::string title = hooks.fileTitle(p);
  ApplyProfileContent(*content, p.setup.TestSetup, p.setup.Profile, title, p.run.AccelModel, p.run.AccelSerial);
  if (hooks.keepTitle) hooks.keepTitle(p, title);
  p.window.SetCaption(common_names::kLblTestTitle, title);
  hooks.opened(p);
}

// The profile keeps its name only once its file has been written whole.
template <ControllerProgram Program>
void SaveProfile(Program& p, const ProgramFiles& files, const ProfileFileHooks<Program>& hooks) {
  const auto path = AskProfileToSave(Dialogs(p), files);
  if (!path) return;
  const std::string title = hooks.fileTitle(p);
  if (hooks.keepTitle) hooks.keepTitle(p, title);
  if (!WriteProfileFile(Dialogs(p), *path, p.setup.TestSetup, p.setup.Profile, title, p.run.AccelModel,
                        p.run.AccelSerial)) {
    return;
  }
  p.run.ProfileName = *path;
}

}  // namespace qtx::setup
