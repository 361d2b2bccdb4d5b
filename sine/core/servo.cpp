#include <algorithm>
#include <cmath>
#include <utility>

#include "shared/core/card_bus.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

constexpr int kSensitivitySlot[kChannels + 1] = {0, Ch1Sensitivity, Ch2Sensitivity, Ch3Sensitivity, Ch4Sensitivity};
constexpr int kControlSlot[kChannels + 1] = {0, Ch1Control, Ch2Control, Ch3Control, Ch4Control};

constexpr float kMinReference = 0.02f;     // g: the smallest level the input ranges are set for
constexpr float kMonitorRangeFactor = 5;   // monitor channels get five times the range
constexpr float kManualRangeG = 40;        // Manual control ranges every input for 40 g
constexpr float kMinGainWord = 50;
constexpr float kMaxGainWord = 4000;
// A channel at the level its gain word was set for reads about 535 counts.
constexpr float kCountsAtRange = 535;
constexpr float kHeldServoFactor = 0.33f;

// A first reading of at least a twentieth of the level is 27 counts or
// more of the range set for the level (kCountsAtRange): within 4 %.
constexpr float kMeasuredStartShare = 0.05f;
constexpr float kStartShortOfLevel = 1.122f;  // 1 dB

constexpr float kMinLevel = 0.01f;            // g
constexpr float kMinDriveLevel = 0.0001f;
constexpr float kServoGain = 0.033f;

struct Smoothing {
  float previous;
  float fresh;
};

float Sensitivity(const SineProgram& p, int c) { return p.setup[kSensitivitySlot[c]]; }
bool IsControlChannel(const SineProgram& p, int c) { return p.setup[kControlSlot[c]] == kControlChannel; }
bool IsMonitorChannel(const SineProgram& p, int c) { return p.setup[kControlSlot[c]] == kMonitorChannel; }

Smoothing SmoothingAt(float f, bool sweeping) {
  if (f <= 20) return {0.9f, 0.1f};
  if (f <= 50) return {0.8f, 0.2f};
  return sweeping ? Smoothing{0.67f, 0.33f} : Smoothing{0.97f, 0.03f};
}

// The card's reading in g peak; a channel without a usable sensitivity
// reads nothing rather than dividing by zero.
float ReadingInG(const SineProgram& p, int c) {
  const float s = Sensitivity(p, c);
  if (!(s > 0)) return 0;
  return p.setup.Calibration[c] * static_cast<float>(p.card.InputReadings[static_cast<std::size_t>(c)]) *
         p.card.InputGainWord[static_cast<std::size_t>(c)] / (s * kCountsAtRange);
}

}  // namespace

void SetInputRangesAndServoSpeed(SineProgram& p) {
  RunState& run = p.run;
  if (!(run.ReferenceLevel > kMinReference)) run.ReferenceLevel = kMinReference;
  for (int c = 1; c <= kChannels; ++c) {
    const float s = Sensitivity(p, c);
    float word = s * run.ReferenceLevel;
    if (IsMonitorChannel(p, c)) word *= kMonitorRangeFactor;
    if (p.setup[ControlMode] == kManualControl) word = s * kManualRangeG;
    // A sensitivity that is no number (from a damaged profile) gets the
    // smallest range rather than a word no converter can take.
    if (!(word >= kMinGainWord)) word = kMinGainWord;
    p.card.InputGainWord[static_cast<std::size_t>(c)] = std::min(word, kMaxGainWord);
  }
  const float rate = p.setup[ServoRate];
  run.ServoSpeed = rate == kSlowServo ? 10.0f : rate == kMediumServo ? 20.0f : 25.0f;
  // Below 100 Hz (at the medium rate) a correction per pass must stay slow
  // against the period of the drive.
  if (5 * run.ServoSpeed > run.DriveFrequency) run.ServoSpeed = 0.2f * run.DriveFrequency;
  if (!run.SweepRunning()) run.ServoSpeed *= kHeldServoFactor;
}

namespace {

// Each channel's reading in g, smoothed at the weights of the drive
// frequency f, and its raw value predicted a pass ahead.
void MeasureChannelLevels(SineProgram& p, float f) {
  RunState& run = p.run;
  auto& levels = p.live.ChannelLevels;
  for (int c = 1; c <= kChannels; ++c) {
    levels[c].PrevRaw = levels[c].Reading;
    levels[c].PrevFiltered = levels[c].Filtered;
    levels[c].Reading = ReadingInG(p, c);
  }
  if (InDemo(p)) {
    constexpr float kDemoShares[kChannels + 1] = {0, 1.0f, 0.6f, 0.3f, 0.15f};
    for (int c = 1; c <= kChannels; ++c) levels[c].Reading = kDemoShares[c] * run.ReferenceLevel;
    run.DriveLevel = 0.0025f * run.ReferenceLevel;
  }

  const Smoothing w = SmoothingAt(f, run.SweepRunning());
  for (int c = 1; c <= kChannels; ++c) {
    ChannelLevel& l = levels[c];
    l.Filtered = w.previous * l.PrevFiltered + w.fresh * l.Reading;
    // The servo acts on a prediction one pass ahead, extrapolated from the
    // last two readings. Extrapolated from the last prediction instead, it
    // is a filter that quadruples what alternates from pass to pass, and
    // the loop through it swings whenever the servo runs at full speed (the
    // sweep running at the medium or fast rate) and the detector's noise
    // takes the error out of the bands that slow the servo: at low levels,
    // where the input range is the smallest and a count is a few percent.
    l.Raw = 1.6f * l.Reading - 0.6f * l.PrevRaw;
  }
}

// The shown channel's acceleration, velocity and displacement readouts.
void UpdateReadouts(SineProgram& p, float f) {
  const RunState& run = p.run;
  LiveReadings& live = p.live;
  auto& levels = live.ChannelLevels;
  const int shown = run.DisplayChannel == 2 ? 2 : run.DisplayChannel == 3 ? 3 : run.DisplayChannel == 4 ? 4 : 1;
  live.MeasuredAccel = std::max(levels[shown].Filtered, kMinLevel);
  for (int c = 1; c <= kChannels; ++c) levels[c].Filtered = std::max(levels[c].Filtered, kMinLevel);

  const float v = std::min(live.MeasuredAccel * kInchesPerSecondPerG / f, kMaxVelocityReading);
  live.MeasuredVel = 0.67f * live.MeasuredVel + 0.33f * v;
  const float d = std::min(kMilsPerInchPerSecond * live.MeasuredVel / f, kMaxDisplacementReading);
  live.MeasuredDisp = 0.8f * live.MeasuredDisp + 0.2f * d;
}

// The compression readout: how far below full scale the drive stands, in dB.
void UpdateCompression(SineProgram& p) {
  LiveReadings& live = p.live;
  if (InDemo(p)) {
    live.CompDb = 50 - 10 * std::log(live.ChannelLevels[1].Filtered);
  } else {
    live.CompDb = p.run.DriveLevel > 0 ? std::fabs(kDbPerNeper<float> * std::log(p.run.DriveLevel)) : kMaxCompressionDb;
  }
  live.CompDb = std::min(live.CompDb, kMaxCompressionDb);
}

// The level the servo holds to the reference: the average of the control
// channels (control mode 2) or the largest of them (3), raw and smoothed;
// returns the control channels' reading of this pass taken the same way.
float ComputeControlValue(SineProgram& p) {
  LiveReadings& live = p.live;
  const auto& levels = live.ChannelLevels;
  live.ControlRaw = 0;
  live.ControlValue = 0;
  live.ControlChannelCount = 0;
  float reading = 0;
  for (int c = 1; c <= kChannels; ++c) {
    if (IsControlChannel(p, c)) ++live.ControlChannelCount;
  }
  const float mode = p.setup[ControlMode];
  if (mode == kAverageControl && live.ControlChannelCount > 0) {
    for (int c = 1; c <= kChannels; ++c) {
      if (!IsControlChannel(p, c)) continue;
      live.ControlRaw += levels[c].Raw;
      live.ControlValue += levels[c].Filtered;
      reading += levels[c].Reading;
    }
    live.ControlRaw /= live.ControlChannelCount;
    live.ControlValue /= live.ControlChannelCount;
    reading /= live.ControlChannelCount;
  } else if (mode == kExtremalControl) {
    for (int c = 1; c <= kChannels; ++c) {
      if (!IsControlChannel(p, c)) continue;
      live.ControlRaw = std::max(live.ControlRaw, levels[c].Raw);
      live.ControlValue = std::max(live.ControlValue, levels[c].Filtered);
      reading = std::max(reading, levels[c].Reading);
    }
  }
  return reading;
}

// The start drive is one for every level, and the first pass after a start
// reads what it gives. The plant is linear at one frequency: the drive
// scaled by the level over that reading holds the level. Where the shaker
// gives more than the level asked (a level far under the usual, a lively
// resonance), the first pass reads already past the band, and the servo,
// slow below 100 Hz, cannot bring it down before the over-test abort: the
// drive goes straight to the level. Under it, the servo at the sweep's
// lowest frequencies, held, creeps up from the start for many seconds: the
// drive goes to 1 dB under the level and the servo climbs the rest, as long
// as the reading counts enough of the input range to be a measure; from a
// few counts it climbs all the way, as it always has. What was measured of
// the start drive scales with it. A frequency a command moved (spin clicks
// held, a remote frequency) is read the same way: the drive follows the
// profile's change between the two frequencies as if the shaker were as
// lively at both, and on the suspension's flank below 10 Hz it is not by
// a tenth and more from click to click, more than the slow servo takes
// back before a limit trips.
void FollowStartReading(SineProgram& p, float reading) {
  RunState& run = p.run;
  const float reference = run.ReferenceLevel;
  if (!(reading > 0) || !(reference > 0) || InDemo(p)) return;
  float ratio = reference / reading;
  if (ratio > 1) {
    if (reading < kMeasuredStartShare * reference) return;
    ratio /= kStartShortOfLevel;
    if (!(ratio > 1)) return;
  }
  run.DriveLevel = std::clamp(run.DriveLevel * ratio, kMinDriveLevel, kMaxDriveLevel);
  LiveReadings& live = p.live;
  // Nothing came before the first reading to extrapolate from: the
  // prediction is the reading itself.
  for (ChannelLevel& level : live.ChannelLevels) {
    level.Reading *= ratio;
    level.Raw = level.Reading;
    level.Filtered *= ratio;
  }
  live.ControlRaw = reading * ratio;
  live.ControlValue *= ratio;
}

// The servo's step: its speed eased near the reference, then the drive level
// moved toward the reference by the control value's error.
void ServoDriveLevel(SineProgram& p) {
  RunState& run = p.run;
  const LiveReadings& live = p.live;
  const float mode = p.setup[ControlMode];
  const bool automatic = mode == kAverageControl || mode == kExtremalControl;
  const float reference = run.ReferenceLevel;
  if (live.ControlRaw / reference < 0.1f) run.ServoSpeed *= 2;
  const float error = std::fabs(reference - live.ControlRaw) / reference;
  if (error < 0.06f) run.ServoSpeed *= 0.66f;
  if (error < 0.03f) run.ServoSpeed *= 0.33f;
  if (error < 0.01f) run.ServoSpeed *= 0.1f;

  if (mode == kManualControl) run.DriveLevel = reference * 0.001f;
  // With no control channel there is nothing to servo on: the drive holds
  // where it is instead of climbing until the loop opens.
  if (!(automatic && live.ControlChannelCount == 0)) {
    run.DriveLevel *= 1 + run.ServoSpeed * kServoGain * (reference - live.ControlRaw) / reference;
  }
  if (InDemo(p)) run.DriveLevel = reference * 0.001f;
  // Full scale of the drive converter: beyond it the drive code means
  // nothing, and the open-loop abort is reached there in any case.
  if (!(run.DriveLevel >= kMinDriveLevel)) run.DriveLevel = kMinDriveLevel;
  if (run.DriveLevel > kMaxDriveLevel) run.DriveLevel = kMaxDriveLevel;
}

}  // namespace

void MeasureAndServo(SineProgram& p) {
  const float f = std::max(p.run.DriveFrequency, kMinDriveFrequency);
  MeasureChannelLevels(p, f);
  UpdateReadouts(p, f);
  UpdateCompression(p);
  if (!p.run.ServoOn()) return;
  const float reading = ComputeControlValue(p);
  const bool automatic = p.setup[ControlMode] == kAverageControl || p.setup[ControlMode] == kExtremalControl;
  if (std::exchange(p.run.ReadingSetsDrive, false) && automatic && p.live.ControlChannelCount > 0) {
    FollowStartReading(p, reading);
  }
  ServoDriveLevel(p);
}

void FloorDriveLevel(SineProgram& p) {
  if (p.run.DriveLevel < kMinDriveLevel) p.run.DriveLevel = kMinDriveLevel;
}

}  // namespace qtx::sine
