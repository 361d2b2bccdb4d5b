/*
 * Maps the launcher's buttons to what they do: start one of the edition's three programs, show
 * help, or exit. StartForm keeps a reference to the edition and to the two collaborators, so all
 * three must outlive it. A click is looked up in kActions. A program button builds a full path
 * under the launcher's folder, asks the ProgramStarter whether the file exists and then starts it,
 * and any failure is reported through OperatorDialogs.
 */
#include "launcher/core/start_form.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace qtx::launcher {

// Dereferences the result without a check, which works because kButtons has a row for each of the
// six LauncherButton values.
const ButtonRow& ButtonOf(LauncherButton button) {
  return *std::find_if(kButtons.begin(), kButtons.end(),
                       [button](const ButtonRow& b) { return b.button == button; });
}

// Returns the first edition flagged as start-up; in kEditions that is the QTX32Kb row.
const Edition& StartupEdition() {
  return *std::find_if(kEditions.begin(), kEditions.end(), [](const Edition& e) { return e.startup; });
}

std::string HelpText(const Edition& edition) {
  std::string text(edition.helpFirstLine);
  text += "\nSELECT THE PROGRAM TO BE RUN\n\n";
  text +=
      "Make sure that all files are located In the same directory and that the address matches "
      "that of the PCI interface card. See the individual Help files for each function for "
      "detailed instructions.";
  return text;
}

StartForm::StartForm(const Edition& edition, std::string programDir, ProgramStarter& starter,
                     OperatorDialogs& dialogs)
    : edition_(edition), programDir_(std::move(programDir)), starter_(starter), dialogs_(dialogs) {}

namespace {

enum class Action { StartProgram, ShowHelp, Exit };
struct ButtonAction {
  LauncherButton button;
  Action action;
};
// What each button does; the blank product button does nothing.
constexpr ButtonAction kActions[] = {
    {LauncherButton::Random, Action::StartProgram}, {LauncherButton::Sine, Action::StartProgram},
    {LauncherButton::Shock, Action::StartProgram},  {LauncherButton::Help, Action::ShowHelp},
    {LauncherButton::Exit, Action::Exit},
};

// The index follows the order of Edition::programFiles: random, sine, shock.
int ProgramIndex(LauncherButton button) {
  switch (button) {
    case LauncherButton::Random: return 0;
    case LauncherButton::Sine: return 1;
    case LauncherButton::Shock: return 2;
    default: return -1;
  }
}
}  // namespace

std::string StartForm::ProgramPath(LauncherButton button) const {
  const int i = ProgramIndex(button);
  if (i < 0) return {};
  // For example, a programDir of "/opt/qtx" and Random on the start-up edition give
  // "/opt/qtx/QTXDMJVQ".
  return (std::filesystem::path(programDir_) / std::string(edition_.programFiles[i])).string();
}

std::vector<std::string_view> CommandNames() {
  std::vector<std::string_view> names;
  // Follows the order of kActions, giving cmdJVQ, cmdJWQ, cmdJKQ, cmdHELP, cmdEXIT; the Product
  // button has no action, so it is left out.
  for (const ButtonAction& a : kActions) names.push_back(ButtonOf(a.button).controlName);
  return names;
}

ClickResult StartForm::Click(LauncherButton button) {
  const auto* a = std::find_if(std::begin(kActions), std::end(kActions),
                               [button](const ButtonAction& x) { return x.button == button; });
  // The Product button has no entry in kActions, so clicking it does nothing.
  if (a == std::end(kActions)) return ClickResult::Stay;
  switch (a->action) {
    case Action::StartProgram:
      StartProgram(button);
      break;
    case Action::ShowHelp:
      dialogs_.MessageBox(HelpText(edition_), MsgButtons::Ok);
      break;
    case Action::Exit:
      return ClickResult::Exit;
  }
  return ClickResult::Stay;
}

void StartForm::StartProgram(LauncherButton button) {
  // Click calls this only for Random, Sine and Shock, so the index is never -1 here.
  const std::string name(edition_.programFiles[ProgramIndex(button)]);
  const std::string path = ProgramPath(button);
  // A missing file produces a warning, and no start is attempted.
  if (!starter_.Exists(path)) {
    dialogs_.MessageBox(name + " was not found in " + programDir_ +
                            ".\n\nAll the QTX-4 programs must be in the same folder as this launcher.",
                        MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  std::string error;
  if (!starter_.StartDetached(path, &error)) {
    std::string text = name + " could not be started from " + path + ".";
    // The starter may leave error empty; the reason is added only when it gave one.
    if (!error.empty()) text += "\n\n" + error;
    dialogs_.MessageBox(text, MsgButtons::Ok, MsgIcon::Warning);
  }
}

}  // namespace qtx::launcher
