// The logic of the sine profile table editor frmProfile: its grid with the
// D/V/A/J mode column, the breakpoint calculator, Update Profile and the
// profile check against the sweep and system limits.
#include <cmath>

#include "shared/core/numbers.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

setup::ProfileGridLayout SineGridLayout() {
  using setup::GridColumnKind;
  setup::GridColumn mode{GridColumnKind::Code, " MODE (DVA)", 1};
  mode.codes = {"D", "V", "A", "J"};
  // Any other text, a blank cell included, is an acceleration segment.
  mode.otherCode = kAcceleration;
  return setup::ProfileGridLayout{{{GridColumnKind::PointNumber, " POINT #", 1},
                                   {GridColumnKind::Frequency, " FREQ.-Hz. ", 1},
                                   mode,
                                   {GridColumnKind::Level, "   LEVEL", 1},
                                   {GridColumnKind::AbortDb, " ABORT-Db.", 1},
                                   {GridColumnKind::Comment, " COMMENTS ", 2}},
                                  {" English units ", " ( G-pk, IPS, MILS p-p )"},
                                  {" Metric Units ) ", " ( M/S^2, CM/S, MM p-p ) "},
                                  // No point beyond the highest upper limit; the modes D, V, A, J;
                                  // the band beyond the profile in row 32.
                                  setup::PointLimits{kHighestUpperLimit, 1e6, setup::kHighestAbortDb,
                                                     {kDisplacement, kVelocity, kAcceleration, kLevelPerRadian},
                                                     32}};
}

namespace {

// Where two segments meet, F = factor x ratio or factor x sqrt(ratio), the
// ratio being Lc / Lp or its inverse. English: D mils pk-pk, V in/s, A g
// (V = pi f D / 1000, A = f^2 D / 19560, A = 2 pi f V / 386.1); metric: D mm
// pk-pk, V cm/s, A m/s^2. A J level is 2 pi f times the acceleration in
// either system, so A and J meet at 1 / (2 pi) of their ratio in both.
struct MeetingRow {
  float previous;
  float current;
  double english;
  double metric;
  bool squareRoot;
  bool currentOverPrevious;  // the ratio is Lc / Lp
};

constexpr float D = kDisplacement, V = kVelocity, A = kAcceleration, J = kLevelPerRadian;

constexpr MeetingRow kMeetings[] = {
    {D, V, 318.3, 3.183, false, true},  {V, D, 318.3, 3.183, false, false},
    {D, A, 139.9, 7.117, true, true},   {A, D, 139.9, 7.117, true, false},
    {V, A, 61.45, 15.92, false, true},  {A, V, 61.45, 15.92, false, false},
    {A, J, 0.159, 0.159, false, true},  {J, A, 0.159, 0.159, false, false},
};

constexpr float kLowestLevel = 0.001f;

// The leading number of a cell, 0 when it begins with none.
double CellValue(const std::string& text) { return setup::CellNumber(text).value_or(0.0); }

// A J level is 2 pi f times an acceleration, so it converts as one.
double SegmentLevelFactor(const ProfilePoint& row, const UnitFactors& f) {
  if (row.Mode == kDisplacement) return f.displacement;
  if (row.Mode == kVelocity) return f.velocity;
  if (row.Mode == kAcceleration || row.Mode == kLevelPerRadian) return f.acceleration;
  return 1;
}

}  // namespace

std::optional<double> BreakpointFrequency(float previous, float current, double lp, double lc, float units) {
  if (units != kEnglishUnits && units != kMetricUnits) return std::nullopt;
  for (const MeetingRow& row : kMeetings) {
    if (row.previous != previous || row.current != current) continue;
    // A level of 0 before, or levels of opposite signs, give no meeting point.
    if (lp == 0 || (lp < 0) != (lc < 0)) return std::nullopt;
    const double ratio = row.currentOverPrevious ? lc / lp : lp / lc;
    const double f = (units == kEnglishUnits ? row.english : row.metric) * (row.squareRoot ? std::sqrt(ratio) : ratio);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
  }
  return std::nullopt;
}

void ResetProfileRows(SineProgram& p) {
  ProfileTable& t = p.setup.Profile;
  for (int i = 1; i <= 32; ++i) {
    t[i].Frequency = i == 1 ? p.setup[LowerFreqLimit] : i == 2 ? p.setup[UpperFreqLimit] : 0;
    t[i].Mode = kAcceleration;
    t[i].Level = 1.0f;
  }
}

void CheckProfileLimits(ProfileCheck& c, const SineSetup& s, OperatorDialogs* dialogs) {
  ProfileTable& t = c.profile;
  const auto say = [dialogs](const char* text) {
    if (dialogs) dialogs->MessageBox(text, MsgButtons::Ok);
  };
  if (t[1].Frequency < c.lower) {
    say(kInitialPointBelowLowerLimit);
    t[1].Frequency = c.lower;
  }
  if (t[1].Frequency > c.lower) {
    say("The initial point is greater than the Lower Limit: the Lower Limit will be changed to agree.");
    c.lower = t[1].Frequency;
  }
  struct SystemLimit {
    float mode;
    int slot;
    const char* text;
  };
  constexpr SystemLimit kLimits[] = {{kDisplacement, MaxDisplacement, " D > System D Limit "},
                                     {kVelocity, MaxVelocity, " V > System V Limit "},
                                     {kAcceleration, MaxAcceleration, " A > System A Limit "}};
  for (int i = 1; i <= 32; ++i) {
    ProfilePoint& row = t[i];
    if (row.Frequency > 0 && row.Frequency > c.upper) {
      say("Illegal Frequency; the last point must be less than or equal to the upper limit.");
      row.Frequency = c.upper;
    }
    if (row.Frequency > t[i - 1].Frequency) c.profileEnd = row.Frequency;
    for (const SystemLimit& limit : kLimits) {
      if (row.Mode == limit.mode && row.Level > s[limit.slot]) say(limit.text);
    }
  }
  if (c.profileEnd > 0 && c.profileEnd < c.upper) {
    say("The last point is less than the Upper Limit; the Upper Limit will be changed to agree.");
    c.upper = c.profileEnd;
  }
}

void CheckProfileLimits(SineProgram& p) {
  ProfileCheck c{p.setup.Profile, p.setup[LowerFreqLimit], p.setup[UpperFreqLimit], p.run.ProfileEndFreq};
  CheckProfileLimits(c, p.setup, p.io.dialogs);
  p.setup.Profile = std::move(c.profile);
  p.setup[LowerFreqLimit] = c.lower;
  p.setup[UpperFreqLimit] = c.upper;
  p.run.ProfileEndFreq = c.profileEnd;
}

bool FirstPointPassesSecond(const ProfileTable& profile, float lowerLimit) {
  const float second = profile[2].Frequency;
  return profile[1].Frequency < lowerLimit && second > 0 && lowerLimit >= second;
}

float LastRisingPoint(const ProfileTable& profile, float upperLimit) {
  float end = 0;
  float previous = 0;
  for (int i = 1; i <= 32; ++i) {
    float f = profile[i].Frequency;
    if (f > 0 && f > upperLimit) f = upperLimit;
    if (f > previous) end = f;
    previous = f;
  }
  return end > 0 ? end : upperLimit;
}

const setup::LevelUnits& SineLevelUnits() {
  // The way back undoes the way there exactly, so switching never creeps.
  static const setup::LevelUnits units{SegmentLevelFactor, kExactToEnglish};
  return units;
}

ProfileEditor::ProfileEditor(SineProgram& program) : grid(SineGridLayout()), p_(program) {}

void ProfileEditor::Load() { grid.Load(p_.setup.Profile, p_.setup[Units]); }

void ProfileEditor::Refresh() {
  if (p_.setup[Units] == grid.ShownUnits()) return Load();
  grid.Refresh(p_.setup.Profile, p_.setup[Units], &SineLevelUnits());
}

void ProfileEditor::Breakpoints() {
  constexpr int kFrequency = 1, kMode = 2, kLevel = 3;
  const setup::GridColumn& modeColumn = grid.Layout().columns[kMode];
  const auto modeOf = [&](int row) { return setup::CodeValue(modeColumn, grid.Cell(row, kMode)); };
  for (int i = 2; i <= 31; ++i) {
    double f = CellValue(grid.Cell(i, kFrequency));
    double lc = CellValue(grid.Cell(i, kLevel));
    if (lc < kLowestLevel) lc = kLowestLevel;
    const double lp = CellValue(grid.Cell(i - 1, kLevel));
    if (const auto meeting = BreakpointFrequency(modeOf(i - 1), modeOf(i), lp, lc, p_.setup[Units])) f = *meeting;
    std::string text = FormatPattern(f, "####.##");
    // A frequency below 0.005 (the rows after the profile's end among them)
    // keeps no digit in this form; the cell must still read back as 0.
    if (text.find_first_of("0123456789") == std::string::npos) text = "0";
    grid.SetCell(i, kFrequency, " " + text);
  }
}

void ProfileEditor::Update() {
  RunEditorUpdate(p_, SineSetupDescription(), [this](SineProgram&) { UpdateUnderRoad(); });
}

void ProfileEditor::UpdateUnderRoad() {
  RunState& run = p_.run;
  ProfileTable stored = p_.setup.Profile;
  if (!setup::StoreGridOrSay(grid, stored, p_.io.dialogs, kEditorWarningTitle)) return;
  // The curve ends at the first 0 Hz point while the level search skips it:
  // points after it would be held by the servo where the curve shows the gap.
  if (const auto after = setup::PointAfterTheEnd(stored)) {
    SayNotUpdated("The profile holds " + *after + ".");
    Load();
    return;
  }
  // Moved up to the Lower Limit, the first point would stand on or beyond
  // the second: the curve a vertical line there, the sweep's start above a
  // point it then sweeps down to.
  if (FirstPointPassesSecond(stored, p_.setup[LowerFreqLimit])) {
    SayNotUpdated(std::string(kInitialPointBelowLowerLimit) + " Moved up to it, it would lie beyond point 2.");
    Load();
    return;
  }
  // At or above the Upper Limit, the first point would have the check move
  // the Lower Limit up to it, past the Upper Limit: a sweep between limits
  // out of order runs nowhere.
  const float upper = p_.setup[UpperFreqLimit];
  if (stored[1].Frequency >= upper) {
    SayNotUpdated("The first point, " + PlainNumber(stored[1].Frequency) +
                  " Hz., is not below the Upper Limit of " + PlainNumber(upper) + " Hz.");
    Load();
    return;
  }
  // The boxes of the check hold nothing: the test runs on behind them, on
  // the profile in force until the last is answered.
  ProfileCheck checked{stored, p_.setup[LowerFreqLimit], upper, run.ProfileEndFreq};
  CheckProfileLimits(checked, p_.setup, p_.io.dialogs);
  // A profile of one point would have the check bring the Upper Limit down
  // onto the Lower: no band left to sweep.
  if (!(checked.lower < checked.upper)) {
    SayNotUpdated("The Lower Limit of " + PlainNumber(checked.lower) + " Hz. would not lie below the Upper Limit of " +
                  PlainNumber(checked.upper) + " Hz.");
    Load();
    return;
  }
  if (const std::optional<std::string> past = LevelPastLimits(checked)) {
    SayNotUpdated(*past + ".");
    Load();
    return;
  }
  const std::optional<float> accelBefore = ProfileAccelAt(p_, run.DriveFrequency);
  ShowCorrectedFrequencies(stored, checked.profile);
  p_.setup.Profile = std::move(checked.profile);
  p_.setup[LowerFreqLimit] = checked.lower;
  p_.setup[UpperFreqLimit] = checked.upper;
  run.ProfileEndFreq = checked.profileEnd;
  // During a test the sweep goes on where it is, on the new profile from the
  // next pass, whether the servo is on or off: moved to the first point it
  // would run there at the drive the servo found for this frequency, or, with
  // the servo off, stand at the lower limit and count a sweep nobody ran. Its
  // traces so far stay.
  if (TestUnderWay(p_)) {
    HandBack(p_, Profile{accelBefore});
    RedrawResizedPlot(p_);
    return;
  }
  run.DriveFrequency = p_.setup.Profile[1].Frequency;
  RedrawPlot(p_);
}

// The check only warns of a row beyond a system limit, as it does for a
// profile file; an Update puts the profile in force under a running test,
// where such a level (or one the LEVEL factor in force carries there) would
// be driven for a pass or more before the limit's abort. Judged as the LEVEL
// spin is bounded: with the margin, at every frequency the sweep will pass.
std::optional<std::string> ProfileEditor::LevelPastLimits(const ProfileCheck& checked) {
  if (p_.setup[ControlMode] == kManualControl) return std::nullopt;
  SineSetup candidate = p_.setup;
  candidate.Profile = checked.profile;
  candidate[LowerFreqLimit] = checked.lower;
  candidate[UpperFreqLimit] = checked.upper;
  std::swap(p_.setup, candidate);
  const ProfileBound bound = ProfileLevelBound(p_);
  const std::optional<float> level = ProfileAccelAt(p_, bound.hz);
  std::optional<std::string> words;
  if (bound.factor < p_.run.LevelFactor && level) {
    words = LevelPastLimitWords(p_, p_.run.LevelFactor * *level, bound.hz);
  }
  std::swap(p_.setup, candidate);
  return words;
}

void ProfileEditor::SayNotUpdated(const std::string& why) {
  if (!p_.io.dialogs) return;
  p_.io.dialogs->MessageBox(why + " The profile was not updated.", MsgButtons::Ok, MsgIcon::Warning, kEditorWarningTitle);
}

// The grid shows the profile in force: the frequencies the check corrected
// as stored, the rest as typed.
void ProfileEditor::ShowCorrectedFrequencies(const ProfileTable& typed, const ProfileTable& checked) {
  constexpr int kFrequency = 1;
  for (int i = 1; i <= 32; ++i) {
    const float f = checked[i].Frequency;
    if (typed[i].Frequency != f) grid.SetCell(i, kFrequency, "  " + PlainNumber(f));
  }
}

}  // namespace qtx::sine
