#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/operator_dialogs.h"

namespace qtx::launcher {

// Starts a program file as a process of its own. The window layer starts it
// for real; the tests record what would have been started.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Starts the file with no arguments and does not wait for it. On failure
  // returns false and puts the reason into *error when error is given.
  virtual bool StartDetached(const std::string& path, std::string* error) = 0;
};

// The six buttons of a start form, in the order the form lays them out.
enum class LauncherButton { Random, Sine, Shock, Product, Help, Exit };
inline constexpr int kButtonCount = 6;

struct ButtonRow {
  LauncherButton button;
  std::string_view controlName;
  std::string_view caption;
  int column;  // 0 left, 1 right
  int row;     // 0 top
};

inline constexpr std::array<ButtonRow, kButtonCount> kButtons{{
    {LauncherButton::Random, "cmdJVQ", "QTX-4 RANDOM CONTROL", 0, 0},
    {LauncherButton::Sine, "cmdJWQ", "QTX-4 SINE CONTROL", 1, 0},
    {LauncherButton::Shock, "cmdJKQ", "QTX-4 CLASSICAL SHOCK", 0, 1},
    // The fourth product slot: kept on the form, blank and inert.
    {LauncherButton::Product, "cmdJZQ", "", 1, 1},
    {LauncherButton::Help, "cmdHELP", "HELP", 0, 2},
    {LauncherButton::Exit, "cmdEXIT", "EXIT", 1, 2},
}};

const ButtonRow& ButtonOf(LauncherButton button);

// Where the forms were drawn, in twips; the window scales these with its size.
struct DesignGrid {
  static constexpr int kFormWidth = 9600;
  static constexpr int kFormHeight = 6500;
  static constexpr int kButtonWidth = 3975;
  static constexpr int kButtonHeight = 615;
  static constexpr std::array<int, 2> kColumnX{600, 5040};
};

// One dealer edition of the start form. The program files are the Windows
// names without their ".Exe": the Linux builds carry no extension.
struct Edition {
  std::string_view formName;
  bool startup;
  std::array<std::string_view, 3> programFiles;  // random, sine, shock
  std::string_view helpFirstLine;
  std::array<int, 3> buttonRowY;  // design-grid twips
};

inline constexpr std::string_view kDemoHelpLine =
    "QTX-4 VIBRATION CONTROLLER 32 bit DEMO VERSION 2.0, 11/1/2005";
inline constexpr std::string_view kFullHelpLine =
    "QTX-4 VIBRATION CONTROLLER 32 bit VERSION 2.0, 11/23/2001";
inline constexpr std::array<std::string_view, 3> kDemoPrograms{"QTXDMJVQ", "QTXDMJWQ", "QTXDMJKQ"};
inline constexpr std::array<std::string_view, 3> kFullPrograms{"QTX32JVQ", "QTX32JWQ", "QTX32JKQ"};

// Only the start-up edition is ever shown; the others ride along so that a
// dealer build is a matter of choosing its row.
inline constexpr std::array<Edition, 5> kEditions{{
    {"QTX32Kb", true, kDemoPrograms, kDemoHelpLine, {3720, 4560, 5400}},
    {"QTX32Ruv", false, kDemoPrograms, kDemoHelpLine, {3720, 4560, 5400}},
    {"QTX32Tmx", false, kFullPrograms, kFullHelpLine, {3840, 4800, 5760}},
    {"QTX32Oq", false, kFullPrograms, kFullHelpLine, {3720, 4560, 5400}},
    {"QTX32Sol", false, kFullPrograms, kFullHelpLine, {3720, 4560, 5400}},
}};

const Edition& StartupEdition();

// The shown form's window caption and title label.
inline constexpr std::string_view kWindowCaption = "lt";
inline constexpr std::string_view kTitleLabel = " QTX-4 Vibration Controller Demo ";
// Message boxes without a title of their own carry this.
inline constexpr std::string_view kApplicationTitle = "QTX32Demo";

// The help box's text for an edition, lines broken the platform's way.
std::string HelpText(const Edition& edition);

enum class ClickResult { Stay, Exit };

// The control names of the buttons that have a command (all but the blank
// product button), for the tests that hold buttons and commands together.
std::vector<std::string_view> CommandNames();

// The start form's behaviour: which program each button starts and what the
// operator is told. Programs are started only from the launcher's own folder,
// by full path, so that no other file of the same name is picked up.
class StartForm {
 public:
  StartForm(const Edition& edition, std::string programDir, ProgramStarter& starter,
            OperatorDialogs& dialogs);

  ClickResult Click(LauncherButton button);

  // The full path a program button starts; empty for the other buttons.
  std::string ProgramPath(LauncherButton button) const;
  const Edition& edition() const { return edition_; }

 private:
  void StartProgram(LauncherButton button);

  const Edition& edition_;
  std::string programDir_;
  ProgramStarter& starter_;
  OperatorDialogs& dialogs_;
};

}  // namespace qtx::launcher
