// The View menu of frmJVQ and the level spin button spnDirection.
#include <string>

#include "random/core/live_plot.h"
#include "random/core/menu_commands.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/core/numbers.h"

namespace qtx::random {
namespace {

constexpr const char* kChannel34Warning =
    "Channel #3 or #4 must be selected before a test is started or the plot will be in error; "
    "please restart the test";

// Turns a view choice over and shows it on its item.
void Toggle(RandomProgram& p, bool& shown, const char* item) {
  shown = !shown;
  p.window.Check(item, shown);
}

// Channel n's item, n 1 to 4.
const char* Item(const names::ChannelNames& items, int n) {
  return items[static_cast<std::size_t>(n - 1)];
}

void ResponseClicked(RandomProgram& p, int n) {
  // The click turns over what the item shows; from then on its setting alone
  // says, in demo mode too.
  ClickMenuMark(p, Item(names::kViewResponse, n));
  p.plot.DemoShowsResponse[static_cast<std::size_t>(n - 1)] = false;
  // Channels 3 and 4 are only taken into the sums when chosen before the
  // start (the card then reads four channels), whichever way the mark goes.
  if (n >= 3 && TestUnderWay(p) && p.io.dialogs != nullptr)
    p.io.dialogs->MessageBox(kChannel34Warning, MsgButtons::Ok, MsgIcon::Warning);
  RedrawPlot(p);
}

void AverageClicked(RandomProgram& p, int n) {
  // The channel's own bit, so that the mask (which a saved profile records)
  // always names exactly the checked channels.
  ClickMenuMark(p, Item(names::kViewAverage, n));
  RedrawPlot(p);
}

void TransferClicked(RandomProgram& p, int n) {
  int& item = p.plot.TransferItem;
  item = item == n ? 0 : n;
  for (int c = 1; c <= 4; ++c) p.window.Check(Item(names::kViewTransferOut, c), c == item);
  p.setup[TransferChannel] = static_cast<float>(item);
  RedrawPlot(p);
}

void BackgroundClicked(RandomProgram& p, bool white) {
  if (p.io.plot != nullptr) p.io.plot->SetBackColor(PaletteColor(white ? 15 : 0));
  ClickMenuMark(p, white ? names::kViewPlotWhite : names::kViewPlotBlack);
  RedrawPlot(p);
}

}  // namespace

// The views, the zoom and the background are drawn only; the spin button
// steps the level of a test under way.
void RegisterViewCommands(CommandTable& table) {
  for (int n = 1; n <= 4; ++n) {
    table.Add(Item(names::kViewResponse, n), [n](RandomProgram& p) { ResponseClicked(p, n); }, kNeedsNothing);
    table.Add(Item(names::kViewAverage, n), [n](RandomProgram& p) { AverageClicked(p, n); }, kNeedsNothing);
    table.Add(Item(names::kViewTransferOut, n), [n](RandomProgram& p) { TransferClicked(p, n); }, kNeedsNothing);
    table.Add(
        Item(names::kViewWaveform, n),
        [n](RandomProgram& p) {
          Toggle(p, p.plot.WaveformShown[static_cast<std::size_t>(n - 1)], Item(names::kViewWaveform, n));
          // Channel 1's item only marks; the others put grid and legends back
          // over the current picture.
          if (n > 1) DrawPlotGrid(p);
        },
        kNeedsNothing);
  }
  table.Add(names::kViewAbort, [](RandomProgram& p) { Toggle(p, p.plot.AbortBandsShown, names::kViewAbort); }, kNeedsNothing);
  table.Add(names::kViewDrive, [](RandomProgram& p) { Toggle(p, p.plot.DriveShown, names::kViewDrive); }, kNeedsNothing);
  // Only shows that the transfer function is taken against the drive.
  table.Add(names::kViewTransferInDrive, [](RandomProgram&) {}, kNeedsNothing);
  table.Add(names::kViewRefresh, [](RandomProgram& p) { RedrawPlot(p); }, kNeedsNothing);
  table.Add(names::kViewPlotBlack, [](RandomProgram& p) { BackgroundClicked(p, false); }, kNeedsNothing);
  table.Add(names::kViewPlotWhite, [](RandomProgram& p) { BackgroundClicked(p, true); }, kNeedsNothing);
  table.Add(names::kViewXaxisIn, ZoomXAxisIn, kNeedsNothing);
  table.Add(names::kViewXaxisOut, ZoomXAxisOut, kNeedsNothing);
  table.Add(names::kViewYaxisIn, ZoomYAxisIn, kNeedsNothing);
  table.Add(names::kViewYaxisOut, ZoomYAxisOut, kNeedsNothing);
  table.Add(names::kSpinUp, [](RandomProgram& p) { HandBack(p, LevelStep{true}); }, kAdjusts<LevelStep>);
  table.Add(names::kSpinDown, [](RandomProgram& p) { HandBack(p, LevelStep{false}); }, kAdjusts<LevelStep>);
}

}  // namespace qtx::random
