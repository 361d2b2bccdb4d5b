#include <string_view>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {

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

constexpr const char* kViewsOfProfile[] = {names::kViewCh1, names::kViewDrive, names::kViewCh2, names::kViewSrs};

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
}

// Draws what the last analysis holds; the amplitude, the traces and the
// peaks are the pulse's own (pulse_analysis.h), never set here.
void RedrawPlot(ShockProgram& p) {
  // The picture takes the background its slot names, also when the slot came
  // from an opened profile rather than from the View menu.
  plot::EraseLivePlot(p.io.plot, p.setup[PlotBackground], p.run.ReportShown);
  if (p.run.Views.TestProfile) {
    for (const char* view : kViewsOfProfile) ShowView(p, view, false);
  }
  DrawPlotGrid(p);
  LabelXAxis(p);
  LabelYAxisAndLegend(p);
  DrawSelectedViews(p);
  UpdateStatusPanel(p);
  if (p.io.plot) p.io.plot->EndPass();
}

}  // namespace qtx::shock
