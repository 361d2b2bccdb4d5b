/*
 * Tests main-window commands that the programs share: the Auto-Save Report name dialog, the pair
 * of print-colour menu items, and the automatic report save. ScriptedDialogs supplies the answers
 * in order and records each box it shows, so a test can check both the results and what the
 * operator was asked.
 */
#include "shared/setup/main_window_commands.h"

#include <gtest/gtest.h>

#include "shared/testing/scripted_dialogs.h"

namespace qtx::setup {
namespace {

TEST(AutoSaveReportName, AsksWithTheProgramsMaskAndFilterName) {
  ScriptedDialogs dialogs;
  // The answers are a real name, the mask itself and a cancel, and the test expects nothing back
  // from the mask answer as well as from the cancel.
  dialogs.fileAnswers = {"/data/sweep1.rpt", "/data/QTXTestS.*", std::nullopt};
  EXPECT_EQ(AskAutoSaveReportName(dialogs, ProgramFiles{'S'}, "All QTXTestS"), "/data/sweep1.rpt");
  EXPECT_EQ(AskAutoSaveReportName(dialogs, ProgramFiles{'S'}, "All QTXTestS"), std::nullopt);
  EXPECT_EQ(AskAutoSaveReportName(dialogs, ProgramFiles{'S'}, "All QTXTestS"), std::nullopt);
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[0].kind, ShownBox::Kind::SaveFile);
  const FileDialogRequest& asked = dialogs.shown[0].request;
  EXPECT_EQ(asked.title, " QTX-4 Auto-Save Report");
  // The filter is built from the given filter name and the mask QTXTestS.*, and the same mask is
  // offered as the file name.
  EXPECT_EQ(asked.filter, " All QTXTestS (QTXTestS.*)| QTXTestS.*| All Files (*.*)| *.* ");
  EXPECT_EQ(asked.fileName, "QTXTestS.*");
}

TEST(PrintColor, EitherItemOfTheProgramsPairSwitchesTheMode) {
  constexpr PrintColorItems items{"mnuFileColorColors", "mnuFileColorMono"};
  WindowModel w;
  w.Check(items.monochrome, true);
  // A click switches away from the mode passed in, and the two menu checks follow the mode that is
  // returned.
  EXPECT_EQ(ClickPrintColor(PrintColor::kMonochrome, w, items), PrintColor::kColors);
  EXPECT_TRUE(w.Checked(items.colors));
  EXPECT_FALSE(w.Checked(items.monochrome));
  EXPECT_EQ(ClickPrintColor(PrintColor::kColors, w, items), PrintColor::kMonochrome);
  EXPECT_TRUE(w.Checked(items.monochrome));
  EXPECT_FALSE(w.Checked(items.colors));
  // The power-on 0 prints monochrome too.
  EXPECT_EQ(ClickPrintColor(PrintColor::kNotChosen, w, items), PrintColor::kColors);
  // Not chosen counts as monochrome, so the click gives colours.
  EXPECT_TRUE(w.Checked(items.colors));
}

TEST(AutomaticSave, EmptyNameSavesNothingAndSaysSo) {
  ScriptedDialogs dialogs;
  FakePlotPicture picture;
  // An empty name saves nothing, returns false and shows one message under the Auto-Save title.
  EXPECT_FALSE(SaveReportAutomatically(dialogs, picture, ""));
  EXPECT_TRUE(picture.saved.empty());
  ASSERT_EQ(dialogs.MessageTexts(), std::vector<std::string>{kNoReportNameText});
  EXPECT_EQ(dialogs.LastMessage()->title, " QTX-4 Auto-Save Report");

  // The record is cleared so the next call can be shown to open no box at all.
  dialogs.shown.clear();
  EXPECT_TRUE(SaveReportAutomatically(dialogs, picture, "/data/run.rpt"));
  EXPECT_EQ(picture.saved, std::vector<std::string>{"/data/run.rpt"});
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace qtx::setup
