#include <algorithm>
#include <cmath>

#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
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

// Open loop while equalising: drive above 25 codes of the coarse range per
// trip unit (1.25 V at the default 20) with less than half a G measured
// (kOpenLoopPeakG). Judged in volts: the fine range's code is a tenth of the
// coarse range's volt share, and a weak shaker climbing through it tripped at
// a tenth of the drive.
constexpr double kCodesPerLowGainUnit = 25;

bool DrivenIntoNothing(const ShockProgram& p) {
  const double tripVolts = p.setup[LowGainTrip] * kCodesPerLowGainUnit / kDriveCodesPerVolt;
  return DriveVolts(p.card.DriveLevelCode, p.card.DriveRange) > tripVolts && p.live.MeasuredPeakG < kOpenLoopPeakG;
}

// The pass band of the last pulse's demanded over measured peak.
constexpr float kPassLow = 0.75f;
constexpr float kPassHigh = 1.25f;

constexpr const char* kWaitText = "EQUALIZING SYSTEM- PLEASE WAIT ";
constexpr const char* kSettlingText = "EQUALIZING SYSTEM- ACCELEROMETER SETTLING DELAY";
constexpr const char* kPassText = "EQUALIZING SYSTEM- PASS # ";
constexpr const char* kForgottenText = "NOT EQUALIZED: THE GAIN FOUND NO LONGER HOLDS";

}  // namespace

void UpdateDriveGain(ShockProgram& p) {
  // A Manual pulse is fired at the operator's level, not at the target the
  // gain aims for: learning from it would move the automatic drive by the
  // whole gap between the two.
  if (p.setup[ControlMode] == kManualControl) return;
  // A drive held down by Max. Drive Level (or by the growth bound) fell
  // short of the gain's aim for want of drive, not of gain: learning from it
  // raised the gain by the whole shortfall, and the first pulse after the
  // limit was raised fired that much over its level.
  if (p.run.DriveHeld != DriveHold::None) return;
  const float target = p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
  const float gain = p.setup[DriveGain] * (kGainStep * target / p.live.MeasuredPeakG + 1) / kGainNorm;
  if (std::isnan(gain)) return;
  p.setup[DriveGain] = std::clamp(gain, kLowestDriveGain, kHighestDriveGain);
}

void ForgetEqualization(ShockProgram& p) {
  const bool found = p.run.Equalized;
  p.run.Equalized = false;
  // An idle window still giving the gain found would claim it in force.
  if (found && !TestUnderWay(p) && p.run.Run.lastEnd == RunEnd::EqualizationDone) SetStatus(p, kForgottenText);
}

namespace {

void ArmEqualize(ShockProgram& p, const RunPhase& phase) {
  if (RefusePulse(p, ShockRun::Equalizing)) return;
  const float delay = p.setup[EqualizeDelay];
  BeginRun(p, {phase, delay == kShortSettling ? kShortDelayMs : kLongDelayMs});
  // Every delay but the short one waits 5 s, and says so.
  SetStatus(p, EqualizingStatus(p, delay == kShortSettling ? kWaitText : kSettlingText));
}

}  // namespace

void StartEqualize(ShockProgram& p) {
  // The pulses of a run were levelled with the gain this equalisation
  // replaces: the command's road ends the run (and the line that gave it
  // must be raised again), and the equalisation names the run it ended.
  // Asked for again while it waits, it goes on naming the run it ended.
  if (PulseRunInEffect(p)) AnswerChanges(p);
  const RunPhase now = p.run.Run.phase;
  const ShockRun ended = p.run.EndedPhase.run;
  RunPhase phase{ShockRun::Equalizing};
  if (now.run == ShockRun::Equalizing) {
    phase = now;
  } else if (RoadEndedRun(p) && (ended == ShockRun::Pretest || ended == ShockRun::FullLevel)) {
    phase = {ShockRun::Equalizing, ended, EqualizeCause::EndedRun};
  }
  ArmEqualize(p, phase);
}

void EqualizeBeforeRun(ShockProgram& p, ShockRun run) {
  ArmEqualize(p, {ShockRun::Equalizing, run, EqualizeCause::RunNotEqualized});
}

void EqualizeSystem(ShockProgram& p) {
  // The equalisation runs within this call: its settling timer must not
  // fire again inside it.
  const RunPhase& phase = p.run.Run.phase;
  BeginRun(p, {phase.run == ShockRun::Equalizing ? phase : RunPhase{ShockRun::Equalizing}, kNoRunTimer});
  if (RefusePulse(p, ShockRun::Equalizing)) return;
  ForgetEqualization(p);
  p.run.AbortCode = 0;
  // The equalisation level is a share of the amplitude the pulses are built at now.
  TakePulseAmplitude(p);
  p.run.PulseLevelFactor = p.setup[EqualizeLevel] / p.run.ReferenceAmplitude;
  p.setup[DriveGain] = 1;
  ForgetPulseAnswers(p);
  if (p.setup[ControlMode] == kManualControl) {
    // A run in manual control needs no equalisation: it goes on.
    EndRun(p, RunEnd::EqualizationDone);
    return;
  }

  for (int pass = 1; pass <= kEqualizePasses; ++pass) {
    SetStatus(p, kPassText + StrNumber(pass));
    if (p.io.refreshWindow) p.io.refreshWindow();
    FireShockAndSample(p);
    UpdateDriveGain(p);
    if (DrivenIntoNothing(p)) {
      p.run.AbortCode = AbortCodeValue(ShockAbortCode::kOpenLoop);
      AbortWithMessage(p);
      return;
    }
    if (AbortIfNothingAnswers(p)) return;
  }

  const float ratio = p.run.PulseLevelFactor * p.run.ReferenceAmplitude / p.live.MeasuredPeakG;
  const bool equalized = ratio >= kPassLow && ratio <= kPassHigh;
  if (equalized) p.run.Equalized = true;
  p.run.PulseCount = 0;
  EndRun(p, equalized ? RunEnd::EqualizationDone : RunEnd::EqualizationFailed);
  SayIfDriveLimited(p);
  UpdateStatusPanel(p);
}

}  // namespace qtx::shock
