#include <cmath>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"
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
static_assert(std::size(kAbortTexts) == static_cast<std::size_t>(ShockAbortCode::kLowGain) + 1,
              "a text for each code");
constexpr const char* kAbortTitle = " QTX-4 Error Message";

// The readings' displacement is a one-sided peak.
constexpr float kPeakToPeak = 2;

// 40 drive codes below the 4000-code full scale per open-loop trip unit.
constexpr auto kFullDrive = static_cast<float>(kDriveFullScale);
constexpr float kCodesPerOpenLoopUnit = 40;
constexpr float kLowGainPeakG = 0.25f;
constexpr float kLowGainDrive = 1000;
constexpr float kBandTestsOffAbove = 20;  // dB

void Abort(ShockProgram& p, ShockAbortCode code, const AbortJudgement& judgement = {}) {
  p.run.AbortCode = AbortCodeValue(code);
  AbortWithMessage(p, judgement);
}

// The values one pulse is judged by, read once: each abort redraws and
// resets the run before the later tests of the same call.
struct JudgedPulse {
  float drive;
  float accel, vel, disp;
};

// One reading as the limits judge it and the operator reads it: the factor
// from the reading (G, mils one-sided, in/s) to the units of its limit, and
// how the value is written, as the panel writes it.
struct ReadingText {
  float factor;
  const char* name;
  const char* pattern;
  const char* unit;

  std::string Value(float inLimitUnits) const { return FormatPattern(inLimitUnits, pattern); }
};

// The readings in the units of a Units code: metric readings against metric
// limits (m/s^2, mm, cm/s). The displacement limit is peak to peak, as its
// prompt, the panel and the profile check say.
struct UnitReadings {
  ReadingText accel, disp, vel;
};
constexpr UnitReadings kEnglishReadings{{1, " TRACE PEAK = ", "###.00", " G-PK"},
                                        {kPeakToPeak, " TRACE DISP. = ", "###.0", " MILS P-P"},
                                        {1, " TRACE VEL. = ", "###.00", " IPS-PK"}};
constexpr UnitReadings kMetricReadings{
    {static_cast<float>(kToMetric.acceleration), " TRACE PEAK = ", "####.##", " M/S^2"},
    {kPeakToPeak * static_cast<float>(kToMetric.displacement), " TRACE DISP. = ", "###.##", " MM P-P"},
    {static_cast<float>(kToMetric.velocity), " TRACE VEL. = ", "###.00", " CM/SEC"}};

// The aborts judge the Ch#1 trace, four samples averaged; the panel's ACC.
// reading is the largest single sample, calibrated, and reads higher. So the
// message gives the value that was judged and the bound it crossed.
AbortJudgement Judged(const ReadingText& r, float value, const std::string& bound) {
  return {r.name + r.Value(value) + r.unit, bound + r.unit};
}

void CheckSystemLimit(ShockProgram& p, ShockAbortCode code, const ReadingText& r, float reading, int limitSlot) {
  const float value = reading * r.factor;
  const float limit = p.setup[limitSlot];
  if (value > limit) Abort(p, code, Judged(r, value, " LIMIT = " + r.Value(limit)));
}

void CheckSystemLimits(ShockProgram& p, const JudgedPulse& j) {
  const float units = p.setup[Units];
  if (units != kEnglishUnits && units != kMetricUnits) return;
  const UnitReadings& u = units == kMetricUnits ? kMetricReadings : kEnglishReadings;
  CheckSystemLimit(p, ShockAbortCode::kAccelLimit, u.accel, j.accel, MaxAcceleration);
  CheckSystemLimit(p, ShockAbortCode::kDispLimit, u.disp, j.disp, MaxDisplacement);
  CheckSystemLimit(p, ShockAbortCode::kVelLimit, u.vel, j.vel, MaxVelocity);
}

// The band and the low-gain point are in G; their message follows the units
// shown (a units code that is neither writes G).
const ReadingText& PeakIn(const ShockProgram& p) {
  return p.setup[Units] == kMetricUnits ? kMetricReadings.accel : kEnglishReadings.accel;
}

void CheckBand(ShockProgram& p, const JudgedPulse& j) {
  const float f = std::exp(static_cast<float>(kNepersPerDb) * p.setup[AbortLimitDb]);
  const float demand = p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
  const float low = demand / f, high = p.run.PulseLevelFactor * f * p.run.ReferenceAmplitude;
  const ReadingText& r = PeakIn(p);
  const std::string band = " BAND = " + r.Value(low * r.factor) + " TO " + r.Value(high * r.factor);
  if (high < j.accel) Abort(p, ShockAbortCode::kOverTest, Judged(r, j.accel * r.factor, band));
  if (low > j.accel) Abort(p, ShockAbortCode::kUnderTest, Judged(r, j.accel * r.factor, band));
  if (j.accel < kLowGainPeakG && j.drive > kLowGainDrive) {
    Abort(p, ShockAbortCode::kLowGain, Judged(r, j.accel * r.factor, " LOW GAIN BELOW " + r.Value(kLowGainPeakG * r.factor)));
  }
}

// A pulse held at the growth bound that answered no more than the pulse it
// grew from: both answers, each at its drive.
AbortJudgement NothingAnswered(const ShockProgram& p) {
  const ReadingText& r = PeakIn(p);
  const auto at = [&r](const PulseAnswer& a) {
    return r.Value(a.peakG * r.factor) + r.unit + " AT " + PlainNumber(std::round(a.driveVolts * 1000) / 1000) + " V";
  };
  return {" ACC. = " + at(p.run.Answered) + " DRIVE", " " + at(p.run.AnsweredBefore) + " BEFORE"};
}

struct ProfileLimit {
  int slot;
  float LiveReadings::*reading;
  float english, metric;  // factors on the reading
  const char* englishText;
  const char* metricText;
  // The refusal's words: the quantity's letter, and its unit in each system.
  const char* letter;
  const char* englishUnit;
  const char* metricUnit;
};

// The reference displacement is a one-sided peak: the profile check doubles
// it (peak to peak; 0.0508 = 2 x 0.0254 mm per mil).
constexpr ProfileLimit kProfileLimits[] = {
    {MaxDisplacement, &LiveReadings::ReferenceDisp, 2.0f, 0.0508f, " Test D > System D Limit ",
     " Test Displacement > System D Limit ", "D", " MILS", " MM"},
    {MaxVelocity, &LiveReadings::ReferenceVel, 1.0f, 2.54f, " Test V > System V Limit ",
     " Test Velocity > System V Limit ", "V", " IPS", " CM/SEC"},
    {MaxAcceleration, &LiveReadings::ReferenceAccel, 1.0f, kMetresPerSecondSquaredPerG<float>, " Test A > System A Limit ",
     " Test Acceleration > System A Limit ", "A", " G", " M/S^2"},
};

// A system limit the reference exceeds, by how much, in the units in force.
struct Exceeded {
  const ProfileLimit* limit;
  bool english;
  float value, bound;
};

std::vector<Exceeded> LimitsExceeded(const ShockProgram& p, const LiveReadings& reference) {
  std::vector<Exceeded> exceeded;
  const float units = p.setup[Units];
  if (units != kEnglishUnits && units != kMetricUnits) return exceeded;
  const bool english = units == kEnglishUnits;
  for (const ProfileLimit& l : kProfileLimits) {
    const float value = reference.*l.reading * (english ? l.english : l.metric);
    if (value > p.setup[l.slot]) exceeded.push_back({&l, english, value, p.setup[l.slot]});
  }
  return exceeded;
}

// Few digits, but as many as show the value above its bound (100.04 over
// 100, not 100 over 100).
std::string AboveBound(float value, float bound) {
  constexpr int kMostDecimals = 3;
  double scale = 1;
  for (int decimals = 0; decimals < kMostDecimals; ++decimals, scale *= 10) {
    if (std::round(value * scale) / scale > bound) break;
  }
  return PlainNumber(std::round(value * scale) / scale);
}

}  // namespace

std::optional<std::string> AbortTextFor(int abortCode) { return AbortTextOfCode(kAbortTexts, abortCode); }

void CheckAbortLimits(ShockProgram& p) {
  if (p.setup[ControlMode] == kManualControl) return;
  p.run.AbortCode = 0;
  const JudgedPulse j{static_cast<float>(p.card.DriveLevelCode), p.live.MeasuredAccel, p.live.MeasuredVel,
                      p.live.MeasuredDisp};

  if (j.drive > kFullDrive - kCodesPerOpenLoopUnit * p.setup[OpenLoopTrip]) {
    Abort(p, ShockAbortCode::kOpenLoop);
  } else if (HeldPulseAnsweredNothing(p)) {
    Abort(p, ShockAbortCode::kOpenLoop, NothingAnswered(p));
  }
  CheckSystemLimits(p, j);
  if (p.setup[AbortLimitDb] <= kBandTestsOffAbove) CheckBand(p, j);
  if (p.run.AbortCode > 0) ForgetEqualization(p);
}

bool AbortIfNothingAnswers(ShockProgram& p) {
  if (!HeldPulseAnsweredNothing(p)) return false;
  Abort(p, ShockAbortCode::kOpenLoop, NothingAnswered(p));
  ForgetEqualization(p);
  return true;
}

void AbortWithMessage(ShockProgram& p, const AbortJudgement& judgement) {
  if (const auto text = AbortTextFor(p.run.AbortCode)) p.run.AbortText = *text;
  AbortTest(p);
  std::string status = " ABORTED -" + p.run.AbortText;
  std::string message = p.run.AbortText;
  if (!judgement.judged.empty()) {
    status += judgement.judged + "," + judgement.bound;
    message += "\r\n\r\n" + judgement.judged + "\r\n" + judgement.bound;
  }
  SetStatus(p, status);
  if (p.io.dialogs) p.io.dialogs->MessageBox(message, MsgButtons::Ok, MsgIcon::None, kAbortTitle);
}

std::vector<std::string> ProfileLimitWarnings(const ShockProgram& p, const LiveReadings& reference) {
  std::vector<std::string> warnings;
  for (const Exceeded& e : LimitsExceeded(p, reference)) {
    warnings.emplace_back(e.english ? e.limit->englishText : e.limit->metricText);
  }
  return warnings;
}

std::string ProfileLimitRefusal(const ShockProgram& p, const LiveReadings& reference) {
  std::string words;
  for (const Exceeded& e : LimitsExceeded(p, reference)) {
    const std::string unit = e.english ? e.limit->englishUnit : e.limit->metricUnit;
    const std::string value = AboveBound(e.value, e.bound);
    const std::string bound = PlainNumber(e.bound);
    // The first in whole; any other in short, so that the line stays whole.
    if (words.empty()) {
      words = std::string(" Test ") + e.limit->letter + " " + value + unit + " > System " + e.limit->letter + " Limit " +
              bound + unit;
    } else {
      words += std::string(", ") + e.limit->letter + " " + value + " > " + bound + unit;
    }
  }
  return words;
}

void CheckProfileLimits(ShockProgram& p) {
  const float units = p.setup[Units];
  if (units != kEnglishUnits && units != kMetricUnits) return;
  // The redraw that finds them may run inside a resize, a paint or a timer's
  // tick, where no box may open; many redraws (a window being resized) find
  // them again and again. They are shown once the event has returned, and
  // not again while they wait or are shown.
  const std::vector<std::string> warnings = ProfileLimitWarnings(p, p.live);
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

}  // namespace qtx::shock
