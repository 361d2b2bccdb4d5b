/*
 * Fills the main window's status panel captions from the setup, the run state, the card's drive
 * words and the live readings, turning each readout into English or metric units by the Units
 * slot. The readout table pairs each label with a LiveReadings member, so one loop writes all six.
 * While an abort code stands, the mode captions show ABORTED and the abort's text in place of the
 * control mode. SetDealerWindowTitle sets the window caption from the edition code, or to the
 * designed caption when that gives no title.
 */
#include <algorithm>
#include <string>

#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shared/core/clock.h"
#include "shared/core/edition_table.h"
#include "shared/core/latin1_text.h"
#include "shared/core/numbers.h"
#include "shared/core/status_panel.h"
#include "shared/core/units.h"

namespace qtx::shock {

namespace {

constexpr const char* kDesignedCaption = "  QTX-4 CLASSICAL SHOCK CONTROLLER";
// The length PathTail is given for the profile name label.
constexpr std::size_t kProfileNameShown = 20;


// One readout label in both unit systems: the quantity (English units), the
// factor, pattern and unit text of each.
struct Readout {
  const char* label;
  const char* prefix;
  // Member pointer into LiveReadings, whose values are always in English units; the factor of the
  // units in force turns them into the unit shown.
  float LiveReadings::*value;
  float englishFactor;
  const char* englishPattern;
  const char* englishUnit;
  float metricFactor;
  const char* metricPattern;
  const char* metricUnit;
};

// Displacements are shown peak to peak (0.0508 = 2 x 0.0254 mm per mil).
constexpr Readout kReadouts[] = {
    {names::kLblDref, " Dref = ", &LiveReadings::ReferenceDisp, 2, "####.#", " MILS ", 0.0508f, "###.##", " MM    "},
    {names::kLblVref, " Vref = ", &LiveReadings::ReferenceVel, 1, "###.##", " IPS-PK", 2.54f, "###.##", " CM/SEC"},
    {names::kLblAref, " Gref = ", &LiveReadings::ReferenceAccel, 1, "###.##", " G-PK  ", kMetresPerSecondSquaredPerG<float>, "####.#", " M/S^2 "},
    {names::kLblDisp, " DISP. = ", &LiveReadings::MeasuredDisp, 2, "###.0", " MILS ", 0.0508f, "###.##", " MM   "},
    {names::kLblVel, " VEL. = ", &LiveReadings::MeasuredVel, 1, "###.00", " IPS-PK", 2.54f, "###.00", " CM/SEC"},
    {names::kLblAccBottom, " ACC. = ", &LiveReadings::MeasuredPeakG, 1, "###.00", " G-PK  ", kMetresPerSecondSquaredPerG<float>, "####.##", " M/S^2 "},
};

std::string Fixed(double value, const char* pattern) { return FormatPattern(value, pattern); }

std::string PulseCountText(int count) {
  // The pattern narrows as the count gains digits: 5 is formatted with "   #0", 250 with " #", and
  // 1500 as a plain number.
  if (count > 999) return PlainNumber(count);
  if (count > 99) return Fixed(count, " #");
  return Fixed(count, "   #0");
}

std::string ControlModeText(const ShockProgram& p) {
  // Each later test overrides the earlier ones. A remote level beats Manual control, Manual beats
  // demo mode, and demo beats the repetition mode, so a demo run in Manual control shows MANUAL
  // MODE.
  std::string text = p.setup[RepetitionMode] == kSinglePulse ? " SINGLE PULSE" : "  REPETITIVE ";
  if (p.run.DemoMode) text = "  DEMO MODE";
  if (p.setup[ControlMode] == kManualControl) text = "MANUAL MODE";
  if (p.run.RemoteLevelOn) text = "RemoteControl";
  return text;
}

}  // namespace

void UpdateStatusPanel(ShockProgram& p) {
  WindowModel& w = p.window;
  const auto& s = p.setup;
  const float units = s[Units];
  w.SetCaption(names::kLblAbort, " ABORT = " + Fixed(s[AbortLimitDb], "##.#") + " DB.");
  w.SetCaption(names::kLblPreTest, " PRETEST = " + Fixed(s[PretestLevelDb], "-##.#") + " DB.");
  // In metric units the amplitude slot holds m/s^2, and the label says so.
  w.SetCaption(names::kLblTestLevel,
               " LEVEL = " + Fixed(s[PulseAmplitude], "##.#") + (units == kMetricUnits ? " M/S^2" : " G-PK"));
  w.SetCaption(names::kLblDuration, " WIDTH = " + Fixed(s[PulseDuration], "##.#") + " Msec.");
  w.SetCaption(names::kLblShockNo, " SHOCK # = " + PlainNumber(p.run.PulseCount));
  w.SetCaption(names::kLblElapsedTime, s[PulsePolarity] == kPositivePolarity ? " POSITIVE POLARITY" : " NEGATIVE POLARITY");

  // A Units code that is neither English nor Metric leaves the readouts, profile, drive and peak
  // captions as they were.
  if (units == kEnglishUnits || units == kMetricUnits) {
    const bool english = units == kEnglishUnits;
    for (const Readout& r : kReadouts) {
      // For example, a reference displacement of 10 mils one-sided shows as 20 MILS, or as 0.508
      // MM in metric units, both peak to peak.
      const float value = p.live.*r.value * (english ? r.englishFactor : r.metricFactor);
      w.SetCaption(r.label, r.prefix + Fixed(value, english ? r.englishPattern : r.metricPattern) +
                                (english ? r.englishUnit : r.metricUnit));
    }
    w.SetCaption(names::kLblProfile, PathTail(p.run.ProfileName, kProfileNameShown));
    // The drive code times 0.025 % per code, divided by the range (at least 1). Code 2000 in range
    // 10 gives 5.0 %, and code 4000 in range 1 gives 100.0 %.
    const std::string drive = Fixed(static_cast<float>(kDrivePercentPerCode) * p.card.DriveLevelCode / std::max<float>(p.card.DriveRange, 1), "###.0") + " %";
    w.SetCaption(names::kLblComp, (english ? " DRIVE LEVEL= " : " DRIVE = ") + drive);
    const float peak = p.live.MeasuredPeakG;
    if (english) {
      // From 100 G up the decimal is dropped, so the caption keeps its width.
      w.SetCaption(names::kLblAcc, Fixed(peak, peak >= 100 ? "  ###" : "  ##.0"));
    } else {
      w.SetCaption(names::kLblAcc, Fixed(Scaled(peak, kToMetric.acceleration), "  ###"));
    }
  }
  w.SetCaption(names::kLblFreq, PulseCountText(p.run.PulseCount));

  std::string mode = ControlModeText(p);
  // Any positive abort code replaces the mode caption with ABORTED and the control mode text with
  // the abort's own text.
  if (p.run.AbortCode > 0) {
    w.SetCaption(names::kLblMode, "ABORTED");
    mode = "  " + p.run.AbortText;
  } else {
    w.SetCaption(names::kLblMode, " MODE ");
  }
  w.SetCaption(names::kLblControlMode, mode);

  ShowCommonStatus(w, p.run, p.io.clock, ShockCoreDescription().product);
  SayWhyNoPulse(p);
}

void SetDealerWindowTitle(ShockProgram& p) {
  const std::string title = EditionStartTitle(p.run.EditionCode, ShockCoreDescription().product);
  // An empty edition title falls back to the caption the window was designed with.
  p.window.caption = title.empty() ? kDesignedCaption : title;
}

}  // namespace qtx::shock
