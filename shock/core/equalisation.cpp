#include <algorithm>
#include <cmath>

#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

constexpr int kEqualizePasses = 25;

// The settling delays of the EqualizeDelay codes.
constexpr int kShortDelayMs = 2000;
constexpr int kLongDelayMs = 5000;

// The gain moves a quarter of the way (0.33 / 1.33) to the exact gain.
constexpr float kGainStep = 0.33f;
constexpr float kGainNorm = 1.33f;

// Open loop while equalising: drive above 25 codes per trip unit with less
// than half a G measured.
constexpr float kCodesPerLowGainUnit = 25;
constexpr float kOpenLoopPeakG = 0.5f;

// The pass band of the last pulse's demanded over measured peak.
constexpr float kPassLow = 0.75f;
constexpr float kPassHigh = 1.25f;
// G per volt of drive at drive gain 1.
constexpr float kSystemGainAtUnity = 33;

constexpr const char* kWaitText = "EQUALIZING SYSTEM- PLEASE WAIT ";
constexpr const char* kSettlingText = "EQUALIZING SYSTEM- ACCELEROMETER SETTLING DELAY";
constexpr const char* kPassText = "EQUALIZING SYSTEM- PASS # ";
// A run that found the system not equalized fires nothing: it equalises and
// the operator presses its button again.
constexpr const char* kFirstText = "NOT EQUALIZED: EQUALIZING FIRST, THEN PRESS ";
constexpr const char* kAgainText = " AGAIN";
// An equalisation that ended a run says so while it waits, and with its verdict.
constexpr const char* kThenText = ": ";
constexpr const char* kManualText = " MANUAL CONTROL: NOTHING TO EQUALIZE, DRIVE GAIN SET TO 1";

}  // namespace

void UpdateDriveGain(ShockProgram& p) {
  // A Manual pulse is fired at the operator's level, not at the target the
  // gain aims for: learning from it would move the automatic drive by the
  // whole gap between the two.
  if (p.setup[ControlMode] == kManualControl) return;
  // A drive held down by Max. Drive Level fell short of the gain's aim for
  // want of drive, not of gain: learning from it raised the gain by the
  // whole shortfall, and the first pulse after the limit was raised fired
  // that much over its level.
  if (p.run.DriveLimited) return;
  const float target = p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
  const float gain = p.setup[DriveGain] * (kGainStep * target / p.live.MeasuredPeakG + 1) / kGainNorm;
  if (std::isnan(gain)) return;
  p.setup[DriveGain] = std::clamp(gain, kLowestDriveGain, kHighestDriveGain);
}

void ForgetEqualization(ShockProgram& p) { p.run.Equalized = false; }

namespace {

void ArmEqualize(ShockProgram& p, const std::string& endedRun = {}) {
  if (RefusePulse(p)) return;
  const float delay = p.setup[EqualizeDelay];
  BeginRun(p, ShockRun::Equalizing, delay == kShortSettling ? kShortDelayMs : kLongDelayMs, endedRun);
  // Every delay but the short one waits 5 s, and says so.
  SetStatus(p, delay == kShortSettling ? kWaitText : kSettlingText);
}

}  // namespace

void StartEqualizeEndingRun(ShockProgram& p, RunEnd reason, const char* why) {
  // The pulses of a run were levelled with the gain this equalisation
  // replaces: the run ends, and the line that gave it must be raised again.
  const ShockRun ended = p.run.Run.phase;
  const bool pulseRun = ended == ShockRun::Pretest || ended == ShockRun::FullLevel;
  const std::string endedRun = pulseRun ? RunEndedText(ended, why) : std::string();
  if (pulseRun) EndRun(p, reason, endedRun);
  ArmEqualize(p, endedRun);
  if (pulseRun && p.run.Run.phase == ShockRun::Equalizing) {
    SetStatus(p, endedRun + kThenText + p.window.Caption(names::kLblStatus));
  }
}

void StartEqualize(ShockProgram& p) { StartEqualizeEndingRun(p, RunEnd::EqualizeAsked, nullptr); }

void EqualizeBeforeRun(ShockProgram& p, const char* runButton) {
  ArmEqualize(p);
  if (p.run.Run.phase == ShockRun::Equalizing) SetStatus(p, std::string(kFirstText) + runButton + kAgainText);
}

namespace {

// The verdict of an equalisation that ended a run goes on saying that the
// run ended: the operator may not have been there to see it end.
std::string AfterEndedRun(const std::string& endedRun, const std::string& verdict) {
  return endedRun.empty() ? verdict : endedRun + kThenText + verdict;
}

}  // namespace

void EqualizeSystem(ShockProgram& p) {
  // The equalisation runs within this call: its settling timer must not
  // fire again inside it.
  BeginRun(p, ShockRun::Equalizing, kNoRunTimer);
  const std::string endedRun = p.run.Run.endedRun;
  if (RefusePulse(p)) return;
  ForgetEqualization(p);
  p.run.AbortCode = 0;
  // The equalisation level is a share of the amplitude the pulses are built at now.
  TakePulseAmplitude(p);
  p.run.PulseLevelFactor = p.setup[EqualizeLevel] / p.run.ReferenceAmplitude;
  p.setup[DriveGain] = 1;
  if (p.setup[ControlMode] == kManualControl) {
    // A run in manual control needs no equalisation: it goes on.
    EndRun(p, RunEnd::EqualizationDone, AfterEndedRun(endedRun, kManualText));
    return;
  }

  for (int pass = 1; pass <= kEqualizePasses; ++pass) {
    SetStatus(p, kPassText + StrNumber(pass));
    if (p.io.refreshWindow) p.io.refreshWindow();
    FireShockAndSample(p);
    UpdateDriveGain(p);
    if (p.card.DriveLevelCode > p.setup[LowGainTrip] * kCodesPerLowGainUnit && p.live.MeasuredPeakG < kOpenLoopPeakG) {
      p.run.AbortCode = AbortCodeValue(ShockAbortCode::kOpenLoop);
      AbortWithMessage(p);
      return;
    }
  }

  const float ratio = p.run.PulseLevelFactor * p.run.ReferenceAmplitude / p.live.MeasuredPeakG;
  const std::string gain = FormatPattern(kSystemGainAtUnity / p.setup[DriveGain], "##.##");
  const bool equalized = ratio >= kPassLow && ratio <= kPassHigh;
  if (equalized) p.run.Equalized = true;
  p.run.PulseCount = 0;
  if (equalized) {
    EndRun(p, RunEnd::EqualizationDone,
           AfterEndedRun(endedRun, "EQUALIZATION COMPLETE ,SYSTEM GAIN = " + gain + " G/V-Drive"));
  } else {
    EndRun(p, RunEnd::EqualizationFailed,
           AfterEndedRun(endedRun, " SYSTEM NOT EQUALIZED ,SYSTEM GAIN = " + gain + " G/V-Drive" +
                                       " - Try A Higher Equalization Level."));
  }
  SayIfDriveLimited(p);
  UpdateStatusPanel(p);
}

}  // namespace qtx::shock
