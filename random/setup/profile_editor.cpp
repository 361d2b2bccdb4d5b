// The logic of the profile table editor frmProfile.
#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/setup/random_setup.h"

namespace qtx::random {

// The first group lists the grid's columns. The two pairs after it are the captions for English
// and metric units; the test shows them in row 1 of column 4.
setup::ProfileGridLayout RandomGridLayout() {
  using setup::GridColumnKind;
  return setup::ProfileGridLayout{{{GridColumnKind::PointNumber, "  POINT #", 1},
                                   {GridColumnKind::Frequency, "  FREQ.-Hz.", 1},
                                   {GridColumnKind::Level, "  ASD LEVEL", 1},
                                   {GridColumnKind::AbortDb, "  ABORT-DB.", 1},
                                   {GridColumnKind::Comment, "  COMMENTS", 2}},
                                  {" English units ", " ( G^2/Hz. )"},
                                  {" Metric Units ) ", "( M^2/S^3 )"}};
}

const setup::LevelUnits& RandomLevelUnits() {
  // Built once on first use and shared by every refresh.
  static const setup::LevelUnits units{setup::AsdLevelFactor};
  return units;
}

// The editor keeps a reference to the program, so the program must outlive it.
ProfileEditor::ProfileEditor(RandomProgram& program) : grid(RandomGridLayout()), p_(program) {}

void ProfileEditor::Load() { grid.Load(p_.setup.Profile, p_.setup[Units]); }

void ProfileEditor::Refresh() { grid.Refresh(p_.setup.Profile, p_.setup[Units], &RandomLevelUnits()); }

void ProfileEditor::Update() {
  // RunEditorUpdate runs the store under the description's profileEditorUpdate road.
  RunEditorUpdate(p_, RandomSetupDescription(), [this](RandomProgram&) { UpdateUnderRoad(); });
}

void ProfileEditor::UpdateUnderRoad() {
  // Works on a copy, so a grid that cannot be stored leaves the profile unchanged.
  ProfileTable stored = p_.setup.Profile;
  if (!setup::StoreGridOrSay(grid, stored, p_.io.dialogs, kEditorWarningTitle)) return;
  // Every table stored is a change: the setup is applied afresh.
  AnswerChanges(p_);
  p_.setup.Profile = std::move(stored);
  const ProfileTable& t = p_.setup.Profile;
  // Warns when the first point's level is above half of the second's; with a second level of 0.1,
  // a first level of 0.06 warns. The warning needs a dialogs service.
  if (t[1].Level > static_cast<float>(0.5f * t[2].Level) && p_.io.dialogs) {
    p_.io.dialogs->MessageBox(kFirstPointWarning, MsgButtons::Ok, MsgIcon::Warning,
                              kEditorWarningTitle);
  }
  // The setup is applied before the limits are checked, and the plot is redrawn last, so it shows
  // the checked profile.
  ApplyTestSetup(p_);
  CheckProfileLimits(p_);
  RedrawPlot(p_);
}

}  // namespace qtx::random
