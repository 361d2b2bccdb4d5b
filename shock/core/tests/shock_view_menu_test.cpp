// The View menu and the spin buttons through the command table: the view
// sets the items leave, the trace items and their slots, the background,
// the zoom steps from the menu, the spin buttons and the keys, and the
// manual level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>
#include <set>
#include <string>

#include "shock/core/live_plot.h"
#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"
#include "shared/core/menu_tree.h"
#include "shared/testing/handler_coverage.h"

namespace qtx::shock {
namespace {

// The six view items. Show and Shown read and write only these, so trace and background items stay
// out of the sets compared.
constexpr const char* kViews[] = {names::kViewTest, names::kViewCh1, names::kViewCh2, names::kViewDrive,
                                  names::kViewSrs, names::kViewAbort};
using ViewSet = std::set<std::string>;

class ShockViewMenu : public ::testing::Test {
 protected:
  void SetUp() override { prog.Start(); }
  // Sets every view item through ShowView, so any view left out of the set is turned off.
  void Show(const ViewSet& views) {
    for (const char* v : kViews) ShowView(p, v, views.count(v) > 0);
  }
  // Reads back which of the six view items are checked.
  ViewSet Shown() const {
    ViewSet shown;
    for (const char* v : kViews)
      if (p.window.Checked(v)) shown.insert(v);
    return shown;
  }
  CoreProgram prog;
  // Alias into the fixture's program. It is declared after prog, so it binds to an already
  // constructed member.
  ShockProgram& p = prog.p;
};

// Collects the View menu's entries and the up and down names of the three spin buttons. The View
// command table must hold a handler for each of them and none beyond them.
TEST(ShockViewMenuHandlers, EveryViewItemAndSpinButtonHasAHandlerAndNoMore) {
  MenuTree view;
  bool inView = false;
  for (const MenuEntry& e : MainMenuTree()) {
    // Each top-level entry starts a new menu, so inView stays true only while the walk is inside
    // View.
    if (e.level == 0) inView = e.name == names::kView;
    if (inView) view.push_back(e);
  }
  std::vector<std::string> controls = ActingMenuItems(view);
  for (const char* spin : {names::kSpnXaxis, names::kSpnYaxis, names::kSpnLevel}) {
    controls.push_back(std::string(spin) + "_SpinUp");
    controls.push_back(std::string(spin) + "_SpinDown");
  }
  CommandTable table;
  RegisterViewCommands(table);
  std::vector<std::string> handlers;
  for (const auto& [name, run] : table) handlers.push_back(name);
  const HandlerCoverage coverage = CheckHandlers(controls, handlers, {});
  EXPECT_TRUE(coverage.Complete()) << coverage.Describe();
}

// The first level of each menu, "-" for a separator line.
TEST(ShockMenuTree, MenusAreGroupedByTheirSeparators) {
  // Expected first-level items for each menu. View is not listed here; its items are covered by
  // the handler test above.
  const std::map<std::string, std::vector<std::string>> menus = {
      {"&File",
       {"&Open Profile", "Open &Report", "&Save Profile", "Save Report", "Export Test Data", "-", "Printer Setup",
        "Print Color", "&Print Report", "-", "E&xit"}},
      {"&System",
       {"AutoDetect Address", "&Base Address", "&Units", "Manual Mode Steps", "-", "Max. &Displacement",
        "Max. &Velocity", "Max. &Acceleration", "-", "Low Gain Trip Point", "Open Loop Trip Point",
        "Calibration Factors"}},
      {"&Inputs",
       {"Ch#1 Sensitivity", "Ch#2 Sensitivity", "-", "Ch#1 Current", "Ch#2 Current", "-", "&Accelerometer",
        "&Remote Controls", "Software Remote Control"}},
      {"&Shock Setup",
       {"&Pulse Shape", "Pulse &Amplitude", "Pulse &Duration", "-", "Polarity", "&Repetition Mode",
        "&Sampling Frequency", "-", "Compensation Mode", "Compensation Levels"}},
      {"&Test Setup",
       {"Control Mode", "Shaker Load Compensation", "&Equalization Level", "&Pretest Level", "&Abort Limits",
        "# Pulses", "&Repetition Rate", "&Max. Drive Level", "&Title", "-", "Auto Print", "Auto Save Report",
        "&Demo Routine"}},
  };
  std::map<std::string, std::vector<std::string>> built;
  std::string menu;
  for (const MenuEntry& e : MainMenuTree()) {
    // Level-0 entries name the current menu, and its level-1 entries are collected with separators
    // written as "-". Deeper levels are skipped.
    if (e.level == 0) menu = e.caption;
    if (e.level == 1) built[menu].push_back(e.separator ? "-" : e.caption);
  }
  for (const auto& [name, items] : menus) EXPECT_EQ(built[name], items) << name;
}

// Each case shows a starting set, clicks one item and compares the checked views afterwards.
// Clicking a shown Test Profile clears every view, and Abort toggles on top of the others.
TEST_F(ShockViewMenu, ViewItemsLeaveTheseSets) {
  const std::string test = names::kViewTest, ch1 = names::kViewCh1, ch2 = names::kViewCh2,
                    drive = names::kViewDrive, srs = names::kViewSrs, abort = names::kViewAbort;
  const struct {
    ViewSet before;
    std::string click;
    ViewSet after;
  } cases[] = {
      {{test}, ch2, {ch2}},
      {{ch2}, drive, {ch2, drive}},
      {{ch2}, srs, {ch2, srs}},
      {{ch2, drive}, ch1, {ch1}},
      {{ch2, srs}, drive, {ch2, drive}},
      {{drive}, ch2, {ch2}},
      {{srs}, test, {test}},
      // Test Profile clears Ch#2 only when the plot is redrawn, which it is at once.
      {{ch2, drive, abort}, test, {test, abort}},
      {{test}, test, {}},
      {{ch1}, abort, {ch1, abort}},
      {{ch1, abort}, abort, {ch1}},
  };
  for (const auto& c : cases) {
    Show(c.before);
    // Records are cleared after Show so that only the click's drawing is counted, which must be
    // exactly one Clear.
    prog.surface.ClearRecords();
    HandleCommand(p, c.click);
    EXPECT_EQ(Shown(), c.after) << c.click;
    EXPECT_EQ(prog.surface.Count(DrawRecord::Kind::Clear), 1u) << c.click;
  }
}

// A trace item toggles its mark. The click stores 1 when the item was checked and 2 when it was
// not, and a second click stores the other value.
TEST_F(ShockViewMenu, TraceItemsStoreTheirSlotAndWaitForTheNextRedraw) {
  const struct {
    const char* item;
    Slot slot;
  } items[] = {{names::kViewAcc, ShowAcceleration}, {names::kViewVel, ShowVelocity}, {names::kViewDisp, ShowDisplacement}};
  for (const auto& i : items) {
    const bool was = p.window.Checked(i.item);
    prog.surface.ClearRecords();
    HandleCommand(p, i.item);
    EXPECT_EQ(p.window.Checked(i.item), !was) << i.item;
    EXPECT_EQ(p.setup[i.slot], was ? 1 : 2) << i.item;
    // No drawing records: the trace change waits for the next redraw.
    EXPECT_TRUE(prog.surface.records.empty()) << i.item;
    HandleCommand(p, i.item);
    EXPECT_EQ(p.setup[i.slot], was ? 2 : 1) << i.item;
  }
}

// White sets the back colour, slot value 1 and the marks, and the redrawn Test Profile title turns
// black. Black then restores slot value 0.
TEST_F(ShockViewMenu, WhiteBackgroundTurnsTheTitlesBlack) {
  prog.surface.ClearRecords();
  HandleCommand(p, names::kViewPlotWhite);
  EXPECT_EQ(prog.surface.BackColor(), (Rgb{255, 255, 255}));
  EXPECT_EQ(p.setup[PlotBackground], 1);
  EXPECT_TRUE(p.window.Checked(names::kViewPlotWhite));
  EXPECT_FALSE(p.window.Checked(names::kViewPlotBlack));
  EXPECT_EQ(prog.surface.FindText(" TEST PROFILE ")->color, (Rgb{0, 0, 0}));
  HandleCommand(p, names::kViewPlotBlack);
  EXPECT_EQ(prog.surface.BackColor(), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.setup[PlotBackground], 0);
  EXPECT_TRUE(p.window.Checked(names::kViewPlotBlack));
}

// A setup that names a background (an opened profile) gets that background
// at once, with titles, envelope and drive in a colour that shows on it.
TEST_F(ShockViewMenu, TheBackgroundTheSetupNamesWithEveryTitleAndLineShowingOnIt) {
  const struct {
    float background;
    Rgb plot, lines;
  } cases[] = {{1, {255, 255, 255}, {0, 0, 0}}, {0, {0, 0, 0}, {255, 255, 255}}, {1, {255, 255, 255}, {0, 0, 0}}};
  for (const auto& c : cases) {
    p.setup[PlotBackground] = c.background;
    prog.surface.ClearRecords();
    ApplyTestSetup(p);
    EXPECT_TRUE(p.window.Checked(c.background == 1 ? names::kViewPlotWhite : names::kViewPlotBlack));
    EXPECT_EQ(prog.surface.BackColor(), c.plot) << c.background;
    EXPECT_EQ(prog.surface.FindText(" TEST PROFILE ")->color, c.lines) << c.background;

    Show({names::kViewTest, names::kViewAbort});
    prog.surface.ClearRecords();
    RedrawPlot(p);
    // Line segments in the line colour are counted for the abort envelope and then for the drive
    // waveform, under both backgrounds.
    EXPECT_EQ(prog.surface.LinesIn(c.lines).size(), 2u * 52) << "abort envelope " << c.background;
    Show({names::kViewDrive});
    prog.surface.ClearRecords();
    RedrawPlot(p);
    EXPECT_EQ(prog.surface.FindText(" DRIVE WAVEFORM ")->color, c.lines) << c.background;
    EXPECT_EQ(prog.surface.LinesIn(c.lines).size(), 1023u) << "drive " << c.background;
  }
}

// WCAG contrast of a colour against white: below 3 a thin line or a small
// legend does not stand out (light yellow 1.07, light cyan 1.25).
double ContrastOnWhite(Rgb c) {
  // sRGB channel linearisation: values at or below 0.03928 are divided by 12.92, and the rest
  // follow the 2.4 power curve.
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  // Ratio against white, whose luminance is 1: (1 + 0.05) / (L + 0.05). Black gives 21 and white
  // gives 1.
  return 1.05 / (luminance + 0.05);
}

// On a white background every trace, envelope, bar, legend and title of
// every view stands out from the white; the velocity, light yellow on
// black, is drawn dark yellow. On black the traces keep their colours.
TEST_F(ShockViewMenu, EveryTraceAndLegendShowsOnAWhiteBackground) {
  // An equalisation and a full pulse come first so the channel views have measured data to draw.
  // The assert stops the test if no peak was measured.
  EqualizeSystem(p);
  RunFullLevelPulse(p);
  ASSERT_GT(p.analysis.ch1.peakAccel, 1);
  const std::vector<ViewSet> views = {{names::kViewTest, names::kViewAbort},
                                      {names::kViewCh1},
                                      {names::kViewCh2, names::kViewDrive},
                                      {names::kViewSrs}};
  HandleCommand(p, names::kViewPlotWhite);
  // Each view set is redrawn on white, and every line and text record must reach a contrast of 3.
  // Requiring more than 400 records keeps a view that drew almost nothing from passing.
  for (const ViewSet& shown : views) {
    Show(shown);
    prog.surface.ClearRecords();
    RedrawPlot(p);
    std::size_t drawn = 0;
    for (const DrawRecord& r : prog.surface.records) {
      if (r.kind != DrawRecord::Kind::Line && r.kind != DrawRecord::Kind::Text) continue;
      ++drawn;
      EXPECT_GE(ContrastOnWhite(r.color), 3) << *shown.begin() << " " << int(r.color.r) << "," << int(r.color.g)
                                             << "," << int(r.color.b) << " " << r.text;
    }
    EXPECT_GT(drawn, 400u) << *shown.begin();
  }
  Show({names::kViewTest});
  prog.surface.ClearRecords();
  RedrawPlot(p);
  // Palette entry 6 is taken as given for the dark yellow that the Test Profile velocity trace and
  // its legend must use on white.
  const Rgb darkYellow = PaletteColor(6);
  EXPECT_EQ(prog.surface.LinesIn(darkYellow).size(), 1023u);
  EXPECT_EQ(prog.surface.FindText("VELOCITY- IPS-Peak")->color, darkYellow);

  prog.surface.ClearRecords();
  // Switching to black redraws at once, with no RedrawPlot call; velocity returns to kYellow.
  HandleCommand(p, names::kViewPlotBlack);
  EXPECT_EQ(prog.surface.LinesIn(kYellow).size(), 1023u);
  EXPECT_EQ(prog.surface.FindText("VELOCITY- IPS-Peak")->color, kYellow);
}

// Each case resets to time 1 and amplitude 0.25, repeats one command and compares both zooms. A
// repeat past a bound stays at the bound: three X spin-up steps stop at 0.1, and nine Y-out steps
// stop at 4. Lower-case x and y zoom out, upper-case zoom in.
TEST_F(ShockViewMenu, ZoomStepsFromMenuSpinButtonsAndKeysStopAtTheirBounds) {
  // Each step from power-on (time 1, amplitude 0.25).
  const struct {
    std::string command;  // a control name, or one key
    int repeat;
    float timeZoom, amplitudeZoom;
  } cases[] = {
      {names::kViewXaxisIn, 1, 0.5f, 0.25f},    {names::kSpnXaxisUp, 3, 0.1f, 0.25f},
      {names::kSpnXaxisDown, 1, 2, 0.25f},    {names::kViewXaxisOut, 5, 8, 0.25f},
      {"x", 1, 2, 0.25f},                    {"X", 2, 0.25f, 0.25f},
      {names::kViewYaxisIn, 2, 1, 0.05f},       {names::kSpnYaxisUp, 9, 1, 0.01f},
      {names::kSpnYaxisDown, 2, 1, 1},        {names::kViewYaxisOut, 9, 1, 4},
      {"y", 2, 1, 1},                        {"Y", 3, 1, 0.02f},
  };
  for (const auto& c : cases) {
    p.run.TimeZoom = 1;
    p.run.AmplitudeZoom = 0.25f;
    for (int i = 0; i < c.repeat; ++i) {
      // One-character commands go through HandleKeyCommand; longer ones are control names for
      // HandleCommand.
      if (c.command.size() == 1) HandleKeyCommand(p, c.command[0]);
      else HandleCommand(p, c.command);
    }
    EXPECT_EQ(p.run.TimeZoom, c.timeZoom) << c.command;
    EXPECT_EQ(p.run.AmplitudeZoom, c.amplitudeZoom) << c.command;
  }
  EXPECT_EQ(prog.Caption(names::kLblY[0]), " 2");  // redrawn at the last zoom
}

// The spectrum view hides the time spin button, yet the menu item still changes TimeZoom. At zoom
// 2 the axis label reads 2000 in the spectrum and 200 back in the time view.
TEST_F(ShockViewMenu, SpectrumHidesTheTimeSpinButtonButTheMenuStillZooms) {
  HandleCommand(p, names::kViewSrs);
  EXPECT_FALSE(p.window.images[names::kSpnXaxis]);
  HandleCommand(p, names::kViewXaxisOut);
  EXPECT_EQ(p.run.TimeZoom, 2);
  EXPECT_EQ(prog.Caption(names::kLblX[4]), " 2000");
  HandleCommand(p, names::kViewSrs);
  EXPECT_TRUE(p.window.images[names::kSpnXaxis]);
  EXPECT_EQ(prog.Caption(names::kLblX[4]), " 200");
}

TEST_F(ShockViewMenu, LevelSpinButtonStepsTheManualLevel) {
  // Each up click multiplies by 1.1: five clicks from 1 give 1.1^5 = 1.61051. One down click
  // divides back to 1.1^4 = 1.4641.
  for (int i = 0; i < 5; ++i) HandleCommand(p, "SpnLevel_SpinUp");
  EXPECT_NEAR(p.run.ManualLevel, 1.61051, 1e-5);
  HandleCommand(p, "SpnLevel_SpinDown");
  EXPECT_NEAR(p.run.ManualLevel, 1.4641, 1e-5);
  // A step of 0 (only a profile can bring it) becomes 0.1 on the first click.
  p.setup[ManualStep] = 0;
  p.run.ManualLevel = 1;
  prog.surface.ClearRecords();
  HandleCommand(p, "SpnLevel_SpinDown");
  EXPECT_FLOAT_EQ(p.setup[ManualStep], 0.1f);
  EXPECT_NEAR(p.run.ManualLevel, 1 / 1.1, 1e-6);
  EXPECT_TRUE(prog.surface.records.empty());
  EXPECT_TRUE(prog.card.Calls().empty());

  // Negative and NaN steps also give 1/1.1 on one down click, the same result as a step of 0.
  for (float step : {-1.0f, -3.0f, std::nanf("")}) {
    p.setup[ManualStep] = step;
    p.run.ManualLevel = 1;
    HandleCommand(p, "SpnLevel_SpinDown");
    EXPECT_NEAR(p.run.ManualLevel, 1 / 1.1, 1e-6) << step;
  }
}

}  // namespace
}  // namespace qtx::shock
