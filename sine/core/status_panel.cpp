#include <algorithm>
#include <cmath>

#include "shared/core/clock.h"
#include "shared/core/edition_table.h"
#include "shared/core/latin1_text.h"
#include "shared/core/numbers.h"
#include "shared/core/status_panel.h"
#include "shared/core/palette.h"
#include "shared/core/units.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

constexpr CodeText kSweepTypeTexts[] = {{kLogarithmicSweep, " LOGARITHMIC"}, {kLinearSweep, " LINEAR      "}};
constexpr const char* kSweepTypeOther = " MIL-167     ";
constexpr CodeText kServoRateTexts[] = {{kSlowServo, " RATE = SLOW  "}, {kMediumServo, " RATE = MEDIUM"}, {kFastServo, " RATE = FAST  "}};

constexpr Rgb kLampOn{255, 0, 0};
constexpr Rgb kLampOff{0, 0, 0};
// The lamp of each segment mode.
constexpr CodeText kLamps[] = {{kDisplacement, names::kLblDMode}, {kVelocity, names::kLblVMode}, {kAcceleration, names::kLblAMode}};


std::string Pattern(double value, const char* pattern) { return FormatPattern(value, pattern); }


// What the big readout can show, with its caption and the unit of the
// quantity in each unit system.
struct LevelReadout {
  const char* englishCaption;
  const char* metricCaption;
  const char* englishUnit;
  const char* metricUnit;
  const char* metricPattern;
};
constexpr LevelReadout kDisplacementReadout{"DISPLACEMENT ", "DISPLACEMENT ", "MILS P-P", "MM P-P", "###.##"};
constexpr LevelReadout kVelocityReadout{"  VELOCITY   ", "  VELOCITY ", "IPS-PEAK", "CM/S-PEAK", "###.0"};
constexpr LevelReadout kAccelerationReadout{"ACCELERATION ", "ACCELERATION ", "G-PEAK", " M/S^2", "  ###0.0"};

void ShowReadouts(SineProgram& p) {
  WindowModel& w = p.window;
  const LiveReadings& l = p.live;
  const float units = p.setup[Units];
  if (units != kEnglishUnits && units != kMetricUnits) return;
  const bool english = units == kEnglishUnits;
  if (english) {
    w.SetCaption(names::kLblDisp, " DISP. = " + Pattern(l.MeasuredDisp, "###.0") + " MILS ");
    w.SetCaption(names::kLblVel, " VEL.  = " + Pattern(l.MeasuredVel, "###.0#") + " IPS-PK  ");
    w.SetCaption(names::kLblAccBottom, " ACC. = " + Pattern(l.MeasuredAccel, "###.0#") + " G-PK ");
  } else {
    w.SetCaption(names::kLblDisp, " DISP. = " + Pattern(Scaled(l.MeasuredDisp, kToMetric.displacement), "###.##") + " MM   ");
    w.SetCaption(names::kLblVel, " VEL.  = " + Pattern(Scaled(l.MeasuredVel, kToMetric.velocity), "###.0") + " CM/SEC  ");
    // A decimal, so that a reading below 0.05 g (0.5 m/s^2) is not blank.
    w.SetCaption(names::kLblAccBottom, " ACC. = " + Pattern(Scaled(l.MeasuredAccel, kToMetric.acceleration), "###0.0") + " M/S^2 ");
  }

  // The big readout follows the profile segment under Controlled Response.
  const float mode = p.run.CurrentSegmentMode;
  const bool controlled = p.setup[DisplayMode] == kControlledResponse;
  const LevelReadout* shown = nullptr;
  float value = 0;
  if (controlled && mode == kDisplacement) {
    shown = &kDisplacementReadout;
    value = english ? l.MeasuredDisp : Scaled(l.MeasuredDisp, kToMetric.displacement);
  } else if (controlled && mode == kVelocity) {
    shown = &kVelocityReadout;
    value = english ? l.MeasuredVel : Scaled(l.MeasuredVel, kToMetric.velocity);
  } else if (mode == kAcceleration || p.setup[DisplayMode] == kAccelerationOnly) {
    shown = &kAccelerationReadout;
    value = english ? l.MeasuredAccel : Scaled(l.MeasuredAccel, kToMetric.acceleration);
  }
  // A J segment or no mode under Controlled Response keeps the last readout.
  if (!shown) return;
  w.SetCaption(names::kLblLevelCaption, english ? shown->englishCaption : shown->metricCaption);
  w.SetCaption(names::kLblLevelUnit, english ? shown->englishUnit : shown->metricUnit);
  if (english) {
    const char* pattern = value > 999.9f ? "   ##0." : value > 99.9f ? "   ##0.0" : "   ##0.00";
    w.SetCaption(names::kLblLevel, Pattern(value, pattern));
  } else {
    w.SetCaption(names::kLblLevel, Pattern(value, shown->metricPattern));
  }
}

// The elapsed time the records carry: the finished test's while it is
// held, else the sweep's so far.
double RecordedSeconds(const RunState& r) { return r.FinishedTestHeld() ? r.FinishedSeconds : r.ElapsedSeconds; }

void ShowElapsed(SineProgram& p) {
  RunState& r = p.run;
  // Measured on the monotonic clock, the interval already spans any midnight.
  r.ElapsedSeconds = static_cast<float>(SweepSecondsSoFar(p));
  r.ElapsedAsTime = static_cast<float>(ElapsedAsTime(RecordedSeconds(r)));
  r.ElapsedDaysText = ElapsedDayPrefix(r.ElapsedSeconds);
  if (r.SweepRunning()) ShowElapsedTime(p, r.ElapsedSeconds);
}

void ShowSweepNumber(SineProgram& p) {
  const float total = p.setup[NumberOfSweeps];
  // A count lowered below the sweeps done ends the test with more done than
  // it now asks for: it reads as done, never as a sweep beyond the total.
  const float count = std::min(RecordedSweepCount(p), total);
  p.window.SetCaption(names::kLblSweepNumber, " SWEEP# " + PlainNumber(IntFloor(count)) + " OF " + PlainNumber(total));
}

}  // namespace

// An abort's code, and the change that ended a test, stay until the next
// Servo On; a test the sweep finished says so until the sweep or a new test
// starts.
void ShowControlState(SineProgram& p) {
  const RunState& r = p.run;
  // A finished test's words stand only while it is held.
  const bool endShown = !TestUnderWay(p) && (r.Run.lastEnd != RunEnd::SweepsDone || r.FinishedTestHeld());
  const char* ended = endShown ? RunEndText(r.Run.lastEnd) : nullptr;
  const bool endSays = r.AbortCode > 0 || ended;
  std::string state = r.AbortCode > 0 ? " ABORTED" : ended ? ended : " CONTROL";
  // A refusal is read for a while over " CONTROL", which it did not change;
  // an end's words say more (why the shaker stopped) and stand until the
  // next Servo On, whether the refusal came before the end or after it.
  if (!endSays && !r.RefusalText.empty() && Now(p) - r.RefusedAt < kRefusalShownSeconds) state = r.RefusalText;
  p.window.SetCaption(names::kLblControl, state);
}

void ShowRefusal(SineProgram& p, const char* text) {
  p.run.RefusalText = text;
  p.run.RefusedAt = Now(p);
  ShowControlState(p);
}

void ShowElapsedTime(SineProgram& p, double seconds) {
  p.window.SetCaption(names::kLblElapsedTime, " E.T. = " + ElapsedDayPrefix(seconds) + ClockText(seconds, true));
}

float RecordedSweepCount(const SineProgram& p) {
  return SweepCountOf(p.run.FinishedTestHeld() ? p.run.FinishedHalfSweeps : p.run.HalfSweeps);
}

void ShowFinishedTest(SineProgram& p) {
  RunState& r = p.run;
  r.ElapsedAsTime = static_cast<float>(ElapsedAsTime(RecordedSeconds(r)));
  ShowElapsedTime(p, RecordedSeconds(r));
  ShowSweepNumber(p);
  ShowControlState(p);
}

void SetDealerWindowTitle(SineProgram& p) {
  const std::string title = EditionStartTitle(p.run.EditionCode, SineCoreDescription().product);
  if (!title.empty()) p.window.caption = title;
}

void UpdateStatusPanel(SineProgram& p) {
  WindowModel& w = p.window;
  const SineSetup& s = p.setup;
  RunState& r = p.run;
  const LiveReadings& l = p.live;

  w.SetCaption(names::kLblLL, " L.LIMIT = " + Pattern(s[LowerFreqLimit], "####.#") + " Hz.");
  w.SetCaption(names::kLblUL, " U.LIMIT = " + Pattern(s[UpperFreqLimit], "####.#") + " Hz.");
  if (s[SweepType] == kLogarithmicSweep) {
    w.SetCaption(names::kLblRate, " RATE = " + Pattern(s[SweepRate], "##.##") + " OCT/M.");
  } else if (s[SweepType] == kLinearSweep) {
    w.SetCaption(names::kLblRate, " RATE = " + Pattern(s[SweepRate], "###.#") + " HZ/S.");
  } else {
    w.SetCaption(names::kLblRate, " RATE = " + Pattern(s[SweepRate], "###.#") + " HZ/ " + Pattern(s[Mil167DwellTime], "##.##") + " M");
  }
  w.SetCaption(names::kLblSweepType, TextOfCode(kSweepTypeTexts, s[SweepType], kSweepTypeOther));
  ShowSweepNumber(p);

  ShowElapsed(p);
  w.SetCaption(names::kLblProfileName, PathTail(r.ProfileName, 16));
  w.SetCaption(names::kLblServoRate, TextOfCode(kServoRateTexts, s[ServoRate], ""));
  w.SetCaption(names::kLblServoSpeed, r.SweepDirection == Direction::kDown ? " DIRECTION = DN" : " DIRECTION = UP");
  w.SetCaption(names::kLblComp, " COMP. = " + Pattern(l.CompDb, "##.0") + " Db.");
  WriteAxisNumbers(p);

  ShowReadouts(p);

  w.SetCaption(names::kLblFreqBottom, " FREQ. = " + Pattern(r.DriveFrequency, "####.0") + " HZ.");
  std::string controlMode = s[ControlMode] == kManualControl ? "    MANUAL " : "   AUTOMATIC";
  if (r.DemoMode) controlMode = " DEMO MODE  ";
  if (r.RemoteLevelOn || r.RemoteFreqOn) controlMode = " Remote Control";
  w.SetCaption(names::kLblControlMode, controlMode);
  ShowControlState(p);
  w.SetCaption(names::kLblFreq, Pattern(r.DriveFrequency, " ###0.0"));
  w.gauges[names::kGauge] = RoundToInt32(std::fabs(IntFloor(l.CompDb)));

  const int channel = r.DisplayChannel;
  // The D, V and A lamps: the segment mode's lamp red, the others black.
  for (const CodeText& lamp : kLamps) {
    if (r.CurrentSegmentMode != lamp.code) continue;
    for (const CodeText& other : kLamps) w.Label(other.text).SetBackColor(other.code == lamp.code ? kLampOn : kLampOff);
  }
  w.SetCaption(names::kLblChannel, channel == 1 ? "CH#1" : channel == 2 ? "CH#2" : channel == 3 ? "CH#3" : "CH#4");
  w.SetCaption(names::kLblSweep, r.SweepDirection == Direction::kDown ? " SWEEP-DOWN" : "  SWEEP- UP ");
  ShowCommonStatus(w, r, p.io.clock, SineCoreDescription().product);
}

}  // namespace qtx::sine
