/*
 * Tests the start form's click handling without Qt. Each test builds a StartForm over the startup
 * edition and the recording fakes, clicks a LauncherButton, then checks the ClickResult, the paths
 * asked and started, and the boxes shown. A parameterised suite runs three checks for each program
 * button. Single tests cover Help, the blank Product button, Exit, the edition table, and that
 * every control but one has a command.
 */
#include "launcher/core/start_form.h"

#include <gtest/gtest.h>

#include "launcher/tests/fakes.h"
#include "shared/testing/handler_coverage.h"

namespace qtx::launcher {
namespace {

using testing::RecordingDialogs;
using testing::RecordingStarter;

// Each expected path below is this folder, one slash and the program's name.
constexpr const char* kDir = "/opt/qtx/bin";

class StartFormTest : public ::testing::Test {
 protected:
  RecordingStarter starter;
  RecordingDialogs dialogs;
  // Members are built in declaration order, so both fakes exist before form keeps references to
  // them; every test gets fresh ones.
  StartForm form{StartupEdition(), kDir, starter, dialogs};
};

struct ProgramCase {
  LauncherButton button;
  const char* path;
  const char* name;
};
// Makes gtest print a failing case by its program name instead of raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class ProgramButtonTest : public StartFormTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramButtonTest, StartsItsProgramByFullPathFromTheLauncherFolder) {
  const ProgramCase& c = GetParam();
  starter.present.insert(c.path);

  EXPECT_EQ(form.Click(c.button), ClickResult::Stay);
  EXPECT_EQ(form.Click(c.button), ClickResult::Stay);

  // Two clicks start two copies, and nothing is said when all goes well.
  EXPECT_EQ(starter.started, (std::vector<std::string>{c.path, c.path}));
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_P(ProgramButtonTest, MissingProgramIsNamedInAWarningAndTheLauncherStays) {
  const ProgramCase& c = GetParam();

  EXPECT_EQ(form.Click(c.button), ClickResult::Stay);

  EXPECT_EQ(starter.asked, std::vector<std::string>{c.path});
  EXPECT_TRUE(starter.started.empty());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Warning);
  EXPECT_EQ(dialogs.boxes[0].buttons, MsgButtons::Ok);
  // rfind from position 0 is a starts-with test: it returns 0 only when the text begins with the
  // name and folder, whatever follows.
  EXPECT_EQ(dialogs.boxes[0].text.rfind(std::string(c.name) + " was not found in " + kDir, 0), 0u)
      << dialogs.boxes[0].text;
}

TEST_P(ProgramButtonTest, ProgramThatCannotStartIsNamedWithTheReason) {
  const ProgramCase& c = GetParam();
  starter.present.insert(c.path);
  starter.failing.insert(c.path);

  EXPECT_EQ(form.Click(c.button), ClickResult::Stay);

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Warning);
  const std::string& text = dialogs.boxes[0].text;
  // Here find is used instead, so the phrase and the starter's reason may appear anywhere in the
  // text.
  EXPECT_NE(text.find(std::string(c.name) + " could not be started from " + c.path), std::string::npos) << text;
  EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;
}

// The name generator labels each instance with its program name, so a failure names the button's
// program.
INSTANTIATE_TEST_SUITE_P(StartupForm, ProgramButtonTest,
                         ::testing::Values(ProgramCase{LauncherButton::Random, "/opt/qtx/bin/QTXDMJVQ", "QTXDMJVQ"},
                                           ProgramCase{LauncherButton::Sine, "/opt/qtx/bin/QTXDMJWQ", "QTXDMJWQ"},
                                           ProgramCase{LauncherButton::Shock, "/opt/qtx/bin/QTXDMJKQ", "QTXDMJKQ"}),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST_F(StartFormTest, HelpShowsTheHelpTextWithOnlyAnOkButtonAndTheProgramTitle) {
  EXPECT_EQ(form.Click(LauncherButton::Help), ClickResult::Stay);

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text,
            "QTX-4 VIBRATION CONTROLLER 32 bit DEMO VERSION 2.0, 11/1/2005\n"
            "SELECT THE PROGRAM TO BE RUN\n\n"
            "Make sure that all files are located In the same directory and that the address "
            "matches that of the PCI interface card. See the individual Help files for each "
            "function for detailed instructions.");
  EXPECT_EQ(dialogs.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::None);
  // The empty title is checked explicitly rather than left to whatever the dialog would default
  // to.
  EXPECT_EQ(dialogs.boxes[0].title, "");
  EXPECT_TRUE(starter.started.empty());
}

TEST_F(StartFormTest, ProductButtonNeitherStartsNorShowsAnything) {
  // All three programs are present, so a start would succeed if Product were wired to one; an
  // empty asked list shows it did not even look.
  starter.present = {"/opt/qtx/bin/QTXDMJVQ", "/opt/qtx/bin/QTXDMJWQ", "/opt/qtx/bin/QTXDMJKQ"};

  EXPECT_EQ(form.Click(LauncherButton::Product), ClickResult::Stay);

  EXPECT_TRUE(starter.asked.empty());
  EXPECT_TRUE(starter.started.empty());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(dialogs.otherDialogs, 0);
  EXPECT_EQ(ButtonOf(LauncherButton::Product).caption, "");
}

TEST_F(StartFormTest, ExitEndsWithoutAQuestion) {
  EXPECT_EQ(form.Click(LauncherButton::Exit), ClickResult::Exit);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST(Editions, OnlyTheMakersDemoFormIsShownAndADealerFormStartsItsOwnFiles) {
  int shown = 0;
  // Exactly one edition in the table may be flagged startup.
  for (const Edition& e : kEditions) shown += e.startup ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(StartupEdition().formName, "QTX32Kb");

  RecordingStarter starter;
  RecordingDialogs dialogs;
  // The dealer edition is built over another folder: the Shock path carries that edition's own
  // program name and folder. Help starts no program, so its path is empty.
  StartForm dealer(kEditions[2], "/srv/qtx", starter, dialogs);
  EXPECT_EQ(dealer.ProgramPath(LauncherButton::Shock), "/srv/qtx/QTX32JKQ");
  EXPECT_EQ(dealer.ProgramPath(LauncherButton::Help), "");
}

}  // namespace
}  // namespace qtx::launcher

namespace qtx::launcher {
namespace {

TEST(StartFormCommands, EveryButtonButTheBlankOneHasACommand) {
  std::vector<std::string> controls;
  for (const ButtonRow& row : kButtons) controls.emplace_back(row.controlName);
  std::vector<std::string> handlers;
  for (std::string_view name : CommandNames()) handlers.emplace_back(name);
  // Control names from kButtons are matched against the command names, with the Product control
  // exempt; Describe supplies the failure text.
  const HandlerCoverage coverage =
      CheckHandlers(controls, handlers, {std::string(ButtonOf(LauncherButton::Product).controlName)});
  EXPECT_TRUE(coverage.Complete()) << coverage.Describe();
}

}  // namespace
}  // namespace qtx::launcher
