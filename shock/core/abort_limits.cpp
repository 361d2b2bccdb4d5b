#include <cmath>
#include <string>
#include <vector>

#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/units.h"

namespace qtx::shock {

namespace {

// Status texts, blanks as the status panel lays them out.
constexpr const char* kAbortTexts[] = {
    nullptr,
    " OPEN LOOP",
    " A > SYSTEM A LIMIT  ",
    " D > SYSTEM D LIMIT  ",
    " V > SYSTEM V LIMIT    ",
    " OVER-TEST ",
    " UNDER-TEST  ",
    " LOW GAIN ",
};
constexpr const char* kAbortTitle = " QTX-4 Error Message";

// Metric readings against metric limits: m/s^2, mm, cm/s.
constexpr float kMetricAccel = static_cast<float>(kToMetric.acceleration);
constexpr float kMetricDisp = static_cast<float>(kToMetric.displacement);
constexpr float kMetricVel = static_cast<float>(kToMetric.velocity);
// The readings' displacement is a one-sided peak.
constexpr float kPeakToPeak = 2;

// 40 drive codes below the 4000-code full scale per open-loop trip unit.
constexpr auto kFullDrive = static_cast<float>(kDriveFullScale);
constexpr float kCodesPerOpenLoopUnit = 40;
constexpr float kLowGainPeakG = 0.25f;
constexpr float kLowGainDrive = 1000;
constexpr float kBandTestsOffAbove = 20;  // dB

void Abort(ShockProgram& p, int code) {
  p.run.AbortCode = static_cast<float>(code);
  AbortWithMessage(p);
}

// The values one pulse is judged by, read once: each abort redraws and
// resets the run before the later tests of the same call.
struct JudgedPulse {
  float drive;
  float accel, vel, disp;
};

void CheckSystemLimits(ShockProgram& p, const JudgedPulse& j) {
  const float units = p.setup[Units];
  float accelFactor = 1, dispFactor = 1, velFactor = 1;
  if (units == kMetricUnits) {
    accelFactor = kMetricAccel;
    dispFactor = kMetricDisp;
    velFactor = kMetricVel;
  } else if (units != kEnglishUnits) {
    return;
  }
  if (j.accel * accelFactor > p.setup[MaxAcceleration]) Abort(p, kAccelLimit);
  // The limit is peak to peak, as its prompt, the panel and the profile check say.
  if (kPeakToPeak * j.disp * dispFactor > p.setup[MaxDisplacement]) Abort(p, kDispLimit);
  if (j.vel * velFactor > p.setup[MaxVelocity]) Abort(p, kVelLimit);
}

struct ProfileLimit {
  int slot;
  float LiveReadings::*reading;
  float english, metric;  // factors on the reading
  const char* englishText;
  const char* metricText;
};

// The reference displacement is a one-sided peak: the profile check doubles
// it (peak to peak; 0.0508 = 2 x 0.0254 mm per mil).
constexpr ProfileLimit kProfileLimits[] = {
    {MaxDisplacement, &LiveReadings::ReferenceDisp, 2.0f, 0.0508f, " Test D > System D Limit ",
     " Test Displacement > System D Limit "},
    {MaxVelocity, &LiveReadings::ReferenceVel, 1.0f, 2.54f, " Test V > System V Limit ",
     " Test Velocity > System V Limit "},
    {MaxAcceleration, &LiveReadings::ReferenceAccel, 1.0f, 9.807f, " Test A > System A Limit ",
     " Test Acceleration > System A Limit "},
};

}  // namespace

std::optional<std::string> AbortTextFor(float abortCode) {
  for (int code = kOpenLoop; code <= kLowGain; ++code) {
    if (abortCode == static_cast<float>(code)) return kAbortTexts[code];
  }
  return std::nullopt;
}

void CheckAbortLimits(ShockProgram& p) {
  if (p.setup[ControlMode] == kManualControl) return;
  p.run.AbortCode = 0;
  const JudgedPulse j{static_cast<float>(p.card.DriveLevelCode), p.live.MeasuredAccel, p.live.MeasuredVel,
                      p.live.MeasuredDisp};

  if (j.drive > kFullDrive - kCodesPerOpenLoopUnit * p.setup[OpenLoopTrip]) Abort(p, kOpenLoop);
  CheckSystemLimits(p, j);
  if (p.setup[AbortLimitDb] <= kBandTestsOffAbove) {
    const float f = std::exp(static_cast<float>(kNepersPerDb) * p.setup[AbortLimitDb]);
    const float demand = p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
    if (p.run.PulseLevelFactor * f * p.run.ReferenceAmplitude < j.accel) Abort(p, kOverTest);
    if (demand / f > j.accel) Abort(p, kUnderTest);
    if (j.accel < kLowGainPeakG && j.drive > kLowGainDrive) Abort(p, kLowGain);
  }
  if (p.run.AbortCode > 0) p.run.Equalized = kFlagOff;
}

void AbortWithMessage(ShockProgram& p) {
  if (const auto text = AbortTextFor(p.run.AbortCode)) p.run.AbortText = *text;
  AbortTest(p);
  SetStatus(p, " ABORTED -" + p.run.AbortText);
  if (p.io.dialogs) p.io.dialogs->MessageBox(p.run.AbortText, MsgButtons::Ok, MsgIcon::None, kAbortTitle);
}

void CheckProfileLimits(ShockProgram& p) {
  const float units = p.setup[Units];
  if (units != kEnglishUnits && units != kMetricUnits) return;
  // The redraw that finds them may run inside a resize, a paint or a timer's
  // tick, where no box may open; many redraws (a window being resized) find
  // them again and again. They are shown once the event has returned, and
  // not again while they wait or are shown.
  std::vector<std::string> warnings;
  for (const ProfileLimit& l : kProfileLimits) {
    const float value = p.live.*l.reading * (units == kEnglishUnits ? l.english : l.metric);
    if (value > p.setup[l.slot]) warnings.emplace_back(units == kEnglishUnits ? l.englishText : l.metricText);
  }
  auto& resize = p.resizeRedraw;
  if (resize.running) {
    if (warnings == resize.warned) return;
    resize.warned = warnings;
  } else {
    resize.warned.clear();
  }
  if (warnings.empty() || p.taken.Busy(kProfileLimitWarnings)) return;
  p.taken.Take({[warnings](ShockProgram& q) {
                  if (!q.io.dialogs) return;
                  for (const std::string& w : warnings) q.io.dialogs->MessageBox(w, MsgButtons::Ok);
                },
                false, kProfileLimitWarnings});
}

void RedrawResizedPlot(ShockProgram& p) {
  p.resizeRedraw.running = true;
  RedrawPlot(p);
  p.resizeRedraw.running = false;
}

}  // namespace qtx::shock
