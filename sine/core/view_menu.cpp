// The View menu of frmJWQ and the three spin buttons: direction, frequency
// and level.
#include <algorithm>
#include <cmath>
#include <string>

#include "shared/core/menu_marks.h"
#include "shared/plot/plot_background.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

// The frequency spin buttons step by 1 Hz from 10 Hz up, by 0.1 Hz below.
constexpr float kCoarseFromHz = 10;
constexpr float kCoarseStep = 1;
constexpr float kFineStep = 0.1f;
constexpr float kDefaultManualStep = 0.1f;

const char* Item(const names::ChannelNames& items, int n) { return items[static_cast<std::size_t>(n - 1)]; }

// Turns a view choice over and shows it on its item.
void Toggle(SineProgram& p, bool& shown, const char* item) {
  shown = !shown;
  p.window.Check(item, shown);
}

// Ch#n Response (its slot 2 or 1) and Average Response Ch#n (its bit of the
// mask, set when checked and cleared when not), as the marks table keeps them.
void MarkClicked(SineProgram& p, const char* item) {
  ClickMark(SineCoreDescription().marks(), item, p.setup.TestSetup, p.window);
  RedrawPlot(p);
}

// The click turns over what the item shows; from then on its setting alone
// says, in demo mode too.
void ResponseClicked(SineProgram& p, int n) {
  p.signals.DemoShowsResponse[static_cast<std::size_t>(n - 1)] = false;
  MarkClicked(p, Item(names::kViewResponse, n));
}

// A click on the item of the channel shown takes the ratio off.
void TransferClicked(SineProgram& p, int n) {
  const auto channel = static_cast<float>(n);
  p.setup[TransferChannel] = p.setup[TransferChannel] == channel ? 0.0f : channel;
  ShowTransferItems(p);
  RedrawPlot(p);
}

void BackgroundClicked(SineProgram& p, const char* item) {
  ClickMark(SineCoreDescription().marks(), item, p.setup.TestSetup, p.window);
  if (p.io.plot != nullptr) {
    if (const auto color = plot::PlotBackgroundColor(p.setup[PlotBackground])) p.io.plot->SetBackColor(*color);
  }
  RedrawPlot(p);
}

// Display Mode items: the status panel follows at its next update.
void DisplayModeClicked(SineProgram& p, const char* item) {
  ClickMark(SineCoreDescription().marks(), item, p.setup.TestSetup, p.window);
}

// The pass judges a frequency the spin moved from where the servo last held
// the level: beyond what the servo follows, it goes on there as after a
// jump.
constexpr auto kSpunFrequency = ReadAsItGoes(kAdjusts<SweepMoved>);

void SpinFrequency(SineProgram& p, float direction) {
  float& f = p.run.DriveFrequency;
  const float next = f + direction * (f >= kCoarseFromHz ? kCoarseStep : kFineStep);
  // The drive stops at the sweep's limits, where a remote frequency is
  // refused: below the lower limit (the profile's first point) the profile
  // has no level to drive, above the upper the range's top may lie. A
  // frequency already beyond them is not moved against the click.
  const float lower = p.setup[LowerFreqLimit];
  const float upper = p.setup[UpperFreqLimit];
  f = direction < 0 ? std::max(next, std::min(f, lower)) : std::min(next, std::max(f, upper));
  // The plot's logarithms and the level conversions need a frequency above
  // 0 Hz: the lowest the run loop drives.
  if (!(f >= kMinDriveFrequency)) f = kMinDriveFrequency;
}

// One click of the level spin button: Average and Extremal control scale the
// profile by 1 + ManualStep (Extremal recomputes its reference from the
// profile on every pass, so only the factor lasts); Manual steps the level in
// G itself.
void SpinLevel(SineProgram& p, bool up) {
  float& step = p.setup[ManualStep];
  // A step of 0 or less would freeze the level or turn it over.
  if (!(step > 0) || !std::isfinite(step)) step = kDefaultManualStep;
  RunState& run = p.run;
  // Up, the level stops a margin under the system limits at every frequency
  // the sweep will still pass (a factor raised on a 2 G row meets the 5 G
  // rows later); one beyond already is not moved against the click.
  if (p.setup[ControlMode] == kManualControl) {
    const float highest = HighestLevelAcrossSweep(p);
    run.ReferenceLevel = up ? std::min(run.ReferenceLevel + step, std::max(run.ReferenceLevel, highest))
                            : run.ReferenceLevel - step;
  } else {
    float ratio = up ? 1 + step : 1 / (1 + step);
    if (up) ratio = std::min(ratio, std::max(1.0f, HighestLevelFactor(p) / run.LevelFactor));
    run.LevelFactor *= ratio;
    // Clicks come faster than the servo climbs a step: the drive follows
    // each at once, or a few quick clicks leave the level out of its band.
    HandBack(p, Level{ratio});
  }
  if (!up && !(run.ReferenceLevel > 0)) run.ReferenceLevel = 0;
}

}  // namespace

void RegisterViewCommands(CommandTable& table) {
  // What is shown and how: nothing of the test under way.
  for (int n = 1; n <= kChannels; ++n) {
    const char* average = Item(names::kViewAverage, n);
    table.Add(Item(names::kViewResponse, n), [n](SineProgram& p) { ResponseClicked(p, n); }, kNeedsNothing);
    table.Add(average, [average](SineProgram& p) { MarkClicked(p, average); }, kNeedsNothing);
    table.Add(Item(names::kViewTransferOut, n), [n](SineProgram& p) { TransferClicked(p, n); }, kNeedsNothing);
  }
  table.Add(names::kViewAbort, [](SineProgram& p) { Toggle(p, p.signals.AbortBandsShown, names::kViewAbort); },
            kNeedsNothing);
  table.Add(
      names::kViewDrive,
      [](SineProgram& p) {
        Toggle(p, p.signals.DriveShown, names::kViewDrive);
        RedrawPlot(p);
      },
      kNeedsNothing);
  // Only names the transfer ratio's denominator.
  table.Add(names::kViewTransferInDrive, [](SineProgram&) {}, kNeedsNothing);
  table.Add(names::kViewDisplayAcc, [](SineProgram& p) { DisplayModeClicked(p, names::kViewDisplayAcc); },
            kNeedsNothing);
  table.Add(names::kViewDisplayControl, [](SineProgram& p) { DisplayModeClicked(p, names::kViewDisplayControl); },
            kNeedsNothing);
  table.Add(names::kViewRefresh, RedrawPlot, kNeedsNothing);
  table.Add(names::kViewPlotBlack, [](SineProgram& p) { BackgroundClicked(p, names::kViewPlotBlack); }, kNeedsNothing);
  table.Add(names::kViewPlotWhite, [](SineProgram& p) { BackgroundClicked(p, names::kViewPlotWhite); }, kNeedsNothing);
  table.Add(names::kViewXaxisIn, ZoomXAxisIn, kNeedsNothing);
  table.Add(names::kViewXaxisOut, ZoomXAxisOut, kNeedsNothing);
  table.Add(names::kViewYaxisIn, ZoomYAxisIn, kNeedsNothing);
  table.Add(names::kViewYaxisOut, ZoomYAxisOut, kNeedsNothing);

  // The sweep's next step takes the direction; the servo holds its level.
  table.Add(names::kSpnDirectionDown, [](SineProgram& p) { p.run.SweepDirection = Direction::kDown; }, kNeedsNothing);
  table.Add(names::kSpnDirectionUp, [](SineProgram& p) { p.run.SweepDirection = Direction::kUp; }, kNeedsNothing);
  // The servo follows a frequency moved by less than it follows; further,
  // the pass finds it moved and starts the servo again there.
  table.Add(
      names::kSpnFreqDown,
      [](SineProgram& p) {
        SpinFrequency(p, -1);
        UpdateStatusPanel(p);
      },
      kSpunFrequency);
  table.Add(names::kSpnFreqUp, [](SineProgram& p) { SpinFrequency(p, 1); }, kSpunFrequency);
  table.Add(names::kSpnLevelDown, [](SineProgram& p) { SpinLevel(p, false); }, kAdjusts<Level>);
  table.Add(names::kSpnLevelUp, [](SineProgram& p) { SpinLevel(p, true); }, kAdjusts<Level>);
}

}  // namespace qtx::sine
