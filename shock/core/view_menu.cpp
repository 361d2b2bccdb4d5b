// The View menu of frmJKQ and its three spin buttons: which views the plot
// draws, which traces they draw, the background and the zoom steps, and the
// manual drive level.
#include <initializer_list>
#include <string_view>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {

// Checking a view unchecks those it cannot be shown with. Ch#2 can stay
// beside the drive or the spectrum when it was checked first; Test Profile
// is shown alone (ShowView).
struct ViewItem {
  const char* item;
  std::initializer_list<const char*> unchecks;
};
const ViewItem kViewItems[] = {
    {names::kViewTest, {names::kViewCh1, names::kViewDrive, names::kViewSrs}},
    {names::kViewCh1, {names::kViewTest, names::kViewDrive, names::kViewCh2, names::kViewSrs}},
    {names::kViewCh2, {names::kViewTest, names::kViewDrive, names::kViewCh1, names::kViewSrs}},
    {names::kViewDrive, {names::kViewTest, names::kViewCh1, names::kViewSrs}},
    {names::kViewSrs, {names::kViewTest, names::kViewCh1, names::kViewDrive}},
};

// Where each view item's choice is kept.
struct ViewField {
  const char* item;
  bool ShownViews::*shown;
};
constexpr ViewField kViewFields[] = {
    {names::kViewTest, &ShownViews::TestProfile}, {names::kViewCh1, &ShownViews::Ch1},
    {names::kViewCh2, &ShownViews::Ch2},          {names::kViewDrive, &ShownViews::Drive},
    {names::kViewSrs, &ShownViews::Spectrum},     {names::kViewAbort, &ShownViews::AbortLimits},
};

const ViewField* FindView(std::string_view item) {
  for (const ViewField& view : kViewFields) {
    if (item == view.item) return &view;
  }
  return nullptr;
}

// The trace items store 2 (shown) or 1 and take effect at the next redraw.
struct TraceItem {
  const char* item;
  Slot slot;
};
constexpr TraceItem kTraceItems[] = {
    {names::kViewAcc, ShowAcceleration}, {names::kViewVel, ShowVelocity}, {names::kViewDisp, ShowDisplacement}};
constexpr float kShown = 2, kHidden = 1;

struct Background {
  const char* item;
  const char* other;
  float code;
};
constexpr Background kBlackBackgroundItems{names::kViewPlotBlack, names::kViewPlotWhite, plot::kBlackBackground};
constexpr Background kWhiteBackgroundItems{names::kViewPlotWhite, names::kViewPlotBlack, plot::kWhiteBackground};

bool Toggle(ShockProgram& p, const char* item) {
  const bool on = !ViewShown(p, item);
  ShowView(p, item, on);
  return on;
}

void ViewClicked(ShockProgram& p, const ViewItem& view) {
  if (Toggle(p, view.item)) {
    for (const char* other : view.unchecks) ShowView(p, other, false);
  }
  RedrawPlot(p);
}

// The redraw erases the picture to the background its slot names, and the
// traces take their colours on it from the same slot.
void BackgroundClicked(ShockProgram& p, const Background& b) {
  p.setup[PlotBackground] = b.code;
  RedrawPlot(p);
  p.window.Check(b.item, true);
  p.window.Check(b.other, false);
}

// One click of SpnLevel: the next manual pulse's level, also during a run.
void SpinLevel(ShockProgram& p, bool up) { HandBack(p, LevelStep{up}); }

// Up on a zoom spin button narrows the span, as Zoom In does. The views,
// zooms and background are drawn only; the level spin button steps
// Manual's level, which a run in Manual control fires at its next pulse.
constexpr NamedCommand<ShockProgram> kViewCommands[] = {
    {names::kViewRefresh, RedrawPlot, kNeedsNothing},
    {names::kViewXaxisIn, ZoomXAxisIn, kNeedsNothing},
    {names::kViewXaxisOut, ZoomXAxisOut, kNeedsNothing},
    {names::kViewYaxisIn, ZoomYAxisIn, kNeedsNothing},
    {names::kViewYaxisOut, ZoomYAxisOut, kNeedsNothing},
    {names::kSpnXaxisUp, ZoomXAxisIn, kNeedsNothing},
    {names::kSpnXaxisDown, ZoomXAxisOut, kNeedsNothing},
    {names::kSpnYaxisUp, ZoomYAxisIn, kNeedsNothing},
    {names::kSpnYaxisDown, ZoomYAxisOut, kNeedsNothing},
    {"SpnLevel_SpinUp", [](ShockProgram& p) { SpinLevel(p, true); }, kAdjusts<LevelStep>},
    {"SpnLevel_SpinDown", [](ShockProgram& p) { SpinLevel(p, false); }, kAdjusts<LevelStep>},
    {names::kViewPlotBlack, [](ShockProgram& p) { BackgroundClicked(p, kBlackBackgroundItems); }, kNeedsNothing},
    {names::kViewPlotWhite, [](ShockProgram& p) { BackgroundClicked(p, kWhiteBackgroundItems); }, kNeedsNothing},
    {names::kViewAbort,
     [](ShockProgram& p) {
       Toggle(p, names::kViewAbort);
       RedrawPlot(p);
     },
     kNeedsNothing},
};

}  // namespace

bool ViewShown(const ShockProgram& p, const char* item) {
  const ViewField* view = FindView(item);
  return view && p.run.Views.*view->shown;
}

void ShowView(ShockProgram& p, const char* item, bool on) {
  const ViewField* view = FindView(item);
  if (!view) return;
  p.run.Views.*view->shown = on;
  p.window.Check(item, on);
  // The Test Profile is drawn alone, beside the abort limits at most.
  if (on && view->shown == &ShownViews::TestProfile) {
    for (const char* other : names::kViewsBesideProfile) ShowView(p, other, false);
  }
}

void RegisterViewCommands(CommandTable& table) {
  for (const ViewItem& view : kViewItems) {
    table.Add(view.item, [&view](ShockProgram& p) { ViewClicked(p, view); }, kNeedsNothing);
  }
  // Drawn at the next redraw.
  for (const TraceItem& trace : kTraceItems) {
    table.Add(
        trace.item,
        [trace](ShockProgram& p) {
          const bool on = !MarkedBySetting(p, trace.item);
          p.setup[trace.slot] = on ? kShown : kHidden;
          p.window.Check(trace.item, on);
        },
        kNeedsNothing);
  }
  AddCommands<ShockProgram>(table, kViewCommands);
}

}  // namespace qtx::shock
