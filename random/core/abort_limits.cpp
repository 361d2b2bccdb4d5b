#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"
#include "shared/core/units.h"

namespace qtx::random {

namespace {

// Status texts, blanks as the status panel lays them out.
constexpr const char* kAbortTexts[] = {
    nullptr,          " OPEN LOOP", " >A LIMIT  ",   " >D LIMIT  ", " >V LIMIT    ",
    " OVER-TEST ",    " UNDER-TEST  ", " LOW GAIN ", "SPECTRAL LIMITS EXCEEDED",
};
static_assert(std::size(kAbortTexts) == static_cast<std::size_t>(RandomAbortCode::kSpectralLimits) + 1,
              "a text for each code");

// 40 drive codes per percent point of the drive range.
constexpr float kCodesPerTripUnit = 40.0f;
constexpr float kDefaultLowGainTrip = 20.0f;
constexpr float kLowGainResponse = 0.25f;  // g
constexpr float kBandTestsOffAbove = 20.0f;  // dB
constexpr float kUnderTestGrace = 60.0f;     // s
constexpr float kSpectralWarnAfter = 60.0f;  // s
constexpr float kSpectralAbortAfter = 120.0f;
// Close to 20 / ln 10, as the band has always been drawn and tested.
constexpr float kSpectralDbPerNeper = 8.7f;
constexpr float kSteepStep = 4.0f;

void Abort(RandomProgram& p, RandomAbortCode code) {
  p.run.AbortCode = AbortCodeValue(code);
  AbortWithMessage(p);
}

// A level of a test at full level as the limit checks read it, against the
// limit, in the units in force.
struct LevelAgainstLimit {
  RandomAbortCode code;
  const char* limit;                // the words of the limit
  std::string References::*readout;  // the panel's readout of the level
  double level;
  double bound;
  const char* unit;
};

std::vector<LevelAgainstLimit> LevelsAgainstLimits(const RandomProgram& p, float levelFactor) {
  const RandomSetup& s = p.setup;
  const LiveReadings& l = p.live;
  const UnitFactors* factors = ReadingFactors(s[Units]);
  if (!factors) return {};
  const bool metric = s[Units] == kMetricUnits;
  return {
      {RandomAbortCode::kAccelLimit, "the system acceleration limit", &References::acc,
       Scaled(levelFactor * l.ProfileRms, factors->acceleration), s[MaxAcceleration], metric ? " M/S^2" : " G-RMS"},
      {RandomAbortCode::kVelLimit, "the system velocity limit", &References::vel,
       Scaled(levelFactor * l.ReferenceVel, factors->velocity), s[MaxVelocity], metric ? " CM/SEC" : " IPS-PK"},
      {RandomAbortCode::kDispLimit, "the system displacement limit", &References::disp,
       Scaled(levelFactor * l.ReferenceDisp, factors->displacement), s[MaxDisplacement], metric ? " MM" : " MILS"},
  };
}

std::string NumberWords(double value) { return ReadableNumber(std::round(value * 100) / 100); }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Any other code reads as the last one.
std::string AbortTextFor(int abortCode) {
  return AbortTextOfCode(kAbortTexts, abortCode).value_or(kAbortTexts[std::size(kAbortTexts) - 1]);
}

void AbortWithMessage(RandomProgram& p) {
  p.run.AbortText = AbortTextFor(p.run.AbortCode);
  AbortTest(p);
  if (p.io.dialogs) p.io.dialogs->MessageBox(p.run.AbortText, MsgButtons::Ok);
}

double OpenLoopTripDrive(const RandomSetup& s) {
  return static_cast<double>(static_cast<float>(kDriveFullScale) - kCodesPerTripUnit * s[OpenLoopTrip]);
}

double LevelFactorReach(const RandomSetup& s) {
  const double band = std::clamp(static_cast<double>(s[AbortLimitDb]), 0.0, double{kBandTestsOffAbove});
  if (std::isnan(band)) return 1;
  return std::pow(10.0, std::max(band - kLevelMarginDb, 0.0) / 20);
}

std::optional<RandomAbortCode> LimitPassedAtLevel(const RandomProgram& p, float levelFactor,
                                                  std::optional<double> drive) {
  const double margin = std::pow(10.0, kLevelMarginDb / 20);
  // The over- and under-test checks judge each block against the band.
  const float band = p.setup[AbortLimitDb];
  if (!(band > kBandTestsOffAbove)) {
    const double room = band - std::fabs(20 * std::log10(static_cast<double>(levelFactor)));
    if (!(room >= kLevelMarginDb)) return levelFactor < 1 ? RandomAbortCode::kUnderTest : RandomAbortCode::kOverTest;
  }
  for (const LevelAgainstLimit& l : LevelsAgainstLimits(p, levelFactor)) {
    if (!(l.level * margin <= l.bound)) return l.code;
  }
  const double trip = OpenLoopTripDrive(p.setup);
  if (!(std::max(FirstPassDrive(p), kDriveFloor) < trip) || !(drive.value_or(levelFactor * DrivePerLevelFactor(p)) * margin <= trip)) {
    return RandomAbortCode::kOpenLoop;
  }
  return std::nullopt;
}

bool RefuseStartBeyondLimits(RandomProgram& p) {
  float factor = p.run.LevelFactor;
  std::optional<double> drive;
  // Manual control climbs to the drive its level asks, not to a level: by
  // what the shaker last gave for its drive, that drive would take the level
  // there. A drive under the level asked is judged as that level: the climb
  // passes no limit on its way up. Nothing known yet, the limits watch.
  if (p.setup[ControlMode] == kManualControl && p.run.HeldDrivePerLevel > 0) {
    drive = ManualDrive(p);
    factor = std::max(factor, static_cast<float>(*drive / p.run.HeldDrivePerLevel));
  }
  const std::optional<RandomAbortCode> passed = LimitPassedAtLevel(p, factor, drive);
  if (!passed) return false;
  // The level as the panel shows it.
  const std::optional<References> shown = ReferenceReadouts(p, factor);
  const std::string gref = shown ? Trimmed(shown->acc) : "Gref";
  std::string words = "The level asked (" + gref + ") needs a drive past the open-loop trip point (" +
                      NumberWords(p.setup[OpenLoopTrip]) + ")";
  if (*passed == RandomAbortCode::kOverTest || *passed == RandomAbortCode::kUnderTest) {
    words = "The level asked (" + gref + ") lies less than " + NumberWords(kLevelMarginDb) +
            " dB inside the abort limits (" + NumberWords(p.setup[AbortLimitDb]) + " dB)";
  }
  for (const LevelAgainstLimit& l : LevelsAgainstLimits(p, factor)) {
    if (l.code != *passed || !shown) continue;
    words = "The level asked (" + Trimmed((*shown).*l.readout) + ") would pass " + l.limit + " (" +
            NumberWords(l.bound) + l.unit + ")";
  }
  // A remote line held for the start gives it no more in this activation.
  RemoteRunsEnded(p);
  if (p.io.dialogs) p.io.dialogs->MessageBox(words + ": the test was not started.", MsgButtons::Ok, MsgIcon::Warning);
  return true;
}

// Each test that fires aborts at once; the later tests still look at the
// state the abort left, as they always have.
void CheckAbortLimits(RandomProgram& p) {
  if (p.run.AbortCode > 0) return;
  RandomSetup& s = p.setup;
  const LiveReadings& live = p.live;

  if (static_cast<float>(p.card.DriveLevelCode) > static_cast<float>(OpenLoopTripDrive(s))) {
    Abort(p, RandomAbortCode::kOpenLoop);
  }

  if (const UnitFactors* factors = ReadingFactors(s[Units])) {
    if (Scaled(live.MeasuredAccel, factors->acceleration) > s[MaxAcceleration]) Abort(p, RandomAbortCode::kAccelLimit);
    if (Scaled(live.MeasuredDisp, factors->displacement) > s[MaxDisplacement]) Abort(p, RandomAbortCode::kDispLimit);
    if (Scaled(live.MeasuredVel, factors->velocity) > s[MaxVelocity]) Abort(p, RandomAbortCode::kVelLimit);
  }

  if (s[AbortLimitDb] > kBandTestsOffAbove) return;
  const float band = std::pow(10.0f, s[AbortLimitDb] / 20.0f);
  const float reference = live.ProfileRms + 0.01f;
  if (live.ControlValue > band * reference) Abort(p, RandomAbortCode::kOverTest);
  // Judged on the clock itself, not on the status panel's last reading, and
  // from the latest start or restart: a paused test resumes from drive 0.
  if (TestUnderWay(p) && reference / band > live.ControlValue &&
      SecondsSinceResume(p) > kUnderTestGrace) {
    Abort(p, RandomAbortCode::kUnderTest);
  }

  if (s[LowGainTrip] < 1) s[LowGainTrip] = kDefaultLowGainTrip;
  if (static_cast<float>(p.card.DriveLevelCode) > kCodesPerTripUnit * s[LowGainTrip] &&
      live.MeasuredAccel < kLowGainResponse) {
    Abort(p, RandomAbortCode::kLowGain);
  }
}

std::string TitleForFiles(const RandomProgram& p) {
  const auto it = p.window.labels.find(names::kLblTestTitle);
  const std::string label = it == p.window.labels.end() ? std::string() : it->second.caption;
  return label == kSpectralWarningTitle ? p.run.TestTitle : label;
}

void CheckSpectralLimits(RandomProgram& p) {
  p.window.SetCaption(names::kLblTestTitle, p.run.TestTitle);
  if (p.live.MeasuredAccel == 0) return;
  const float upper = std::exp(p.setup[AbortLimitDb] / kSpectralDbPerNeper);
  const float lower = 1.0f / upper;
  const auto& reference = p.signals.ReferenceSpectrum;
  const auto& control = p.signals.ControlSpectrum;
  for (int i = 2; i <= 199; ++i) {
    const float ref = reference[static_cast<std::size_t>(i)];
    if (ref == 0) break;
    // The check ends at the first steep step of the reference, such as the
    // edge of the profile.
    const float step = reference[static_cast<std::size_t>(i + 1)] / ref;
    if (step > kSteepStep || step < 1.0f / kSteepStep) break;
    const float ctl = control[static_cast<std::size_t>(i)];
    const float ratio = (ctl > 1 && ref > 1) ? ctl / ref : 1.0f;
    if (ratio >= lower && ratio <= upper) continue;
    if (p.run.ElapsedSeconds > kSpectralWarnAfter) p.window.SetCaption(names::kLblTestTitle, kSpectralWarningTitle);
    if (p.run.ElapsedSeconds > kSpectralAbortAfter) {
      Abort(p, RandomAbortCode::kSpectralLimits);
      break;
    }
  }
}

}  // namespace qtx::random
