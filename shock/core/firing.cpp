#include <algorithm>
#include <cmath>

#include "card/card_registers.h"
#include "shock/core/test_run.h"
#include "shock/core/shock_core.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

// Drive level converter: 0 to 4000 steps, 400 per volt of drive in the
// coarse range, 4000 per volt in the fine range.
constexpr auto kMaxDriveCode = static_cast<double>(kDriveFullScale);
constexpr auto kCodesPerVolt = static_cast<float>(kDriveCodesPerVolt);
// Below 10 units of level x gain (a quarter volt) the converter's fine range
// (x 10) is used.
constexpr float kCoarseRangeFrom = 10;
// A pulse that answered a third of its aim or less lets the next drive grow
// to three times its own at most: as far as a linear shaker needs to reach
// the aim from a third of it.
constexpr double kMostDriveGrowth = 3;
constexpr double kManualCodesPerUnit = 100;

// Ch#2's gain code per mV/g and G of the pulse: full scale at 1 V of
// expected signal, as Ch#1's.
constexpr double kCh2GainPerMillivoltG = 4.095;

// The demo table: 0.1 G of pulse peak per drive level code at the coarse
// drive range, as the stand-in card's nominal shaker gives it (40 G per
// volt of drive, 400 codes per volt): equalisation finds a drive gain near
// 1 and Manual's 2.5 % drive reads about 10 G, as on the card.
constexpr double kDemoGPerDriveCode = 0.1;
// The converter's noise in counts, uniform with mean 0.
constexpr double kDemoNoise = 10;

constexpr const char* kNoAmplitude = " NO PULSE: THE PULSE AMPLITUDE MUST BE ABOVE 0";
constexpr const char* kNoSensitivity = " NO PULSE: THE CH#1 SENSITIVITY MUST BE ABOVE 0";
constexpr const char* kNoPulse = " NO PULSE:";
constexpr const char* kNoPulseSpace = " NO PULSE: ";
constexpr const char* kDriveLimitedText = " - DRIVE LIMITED BY MAX. DRIVE LEVEL";
constexpr const char* kDriveHeldText = " - DRIVE HELD TO 3 X THE LAST: IT ANSWERED FAR UNDER ITS LEVEL";

float NextDemoRandom(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);  // [0, 1)
}

std::int16_t GainCode(double value) { return RoundToInt16(std::clamp(value, 0.0, kGainFullScale)); }

std::int16_t DemoSample(double value) { return RoundToInt16(std::clamp(value, 0.0, kInputFullScale)); }

// The peak the demo table reaches with the drive level loaded for this
// pulse: the pretest level, the maximum drive and Manual's level all show.
double DemoTablePeakG(const ShockProgram& p) {
  const int range = std::max<int>(p.card.DriveRange, 1);
  return kDemoGPerDriveCode * p.card.DriveLevelCode / range;
}

// Converter counts per G of a sensor of `sensitivity` mV/g behind gain code
// `gainCode`: full scale at the signal the code was set for, as on the card.
double CountsPerG(double sensitivity, std::int16_t gainCode) {
  return sensitivity / GainLevelFraction(gainCode) / kGPerCountTimesSensitivity;
}

double DemoNoise(ShockProgram& p) { return kDemoNoise * NextDemoRandom(p.signals.DemoRandomState) - kDemoNoise / 2; }

// Both channels, every element a capture returns (Ch#1 1..1024, Ch#2
// 1025..2048); element 0 too, as the card would overwrite it. The table
// moves as the reference pulse at the drive level's peak, down when the
// drive is built for a negative pulse. Ch#2 is a second
// sensor on the same table behind its own gain converter: its counts follow
// its own sensitivity and gain code, so that its trace, which scales by both,
// reads what Ch#1 reads.
void SimulateResponse(ShockProgram& p) {
  ShockSignals& s = p.signals;
  const double direction = p.setup[PulsePolarity] == kNegativePolarity ? -1 : 1;
  const double g = direction * DemoTablePeakG(p) * kGPerReferenceUnit;
  const double ch1 = g * CountsPerG(p.setup[Ch1Sensitivity], p.card.InputGainWord[1]);
  const double ch2 = p.setup[Ch2Sensitivity] > 0 ? g * CountsPerG(p.setup[Ch2Sensitivity], p.card.InputGainWord[2]) : 0;
  for (int k = 0; k <= kRecordPoints; ++k) {
    const double pulse = s.ReferencePulse[static_cast<std::size_t>(k)];
    s.IoBuffer[static_cast<std::size_t>(k)] = DemoSample(kInputMidScale + pulse * ch1 + DemoNoise(p));
    if (k > 0) s.IoBuffer[static_cast<std::size_t>(kRecordPoints + k)] = DemoSample(kInputMidScale + pulse * ch2 + DemoNoise(p));
  }
}

}  // namespace

std::string PulseRefusal(const ShockProgram& p) {
  const float amplitude = PulseAmplitudeInG(p);
  if (!(amplitude > 0)) return kNoAmplitude;
  if (!(p.setup[Ch1Sensitivity] > 0)) return kNoSensitivity;
  // A stored profile may hold a pulse too long for its record at the rate in
  // force; its drive would end away from rest. A custom shape has its own
  // length, whatever the duration slot holds.
  if (p.setup[PulseShape] != static_cast<float>(kCustomShape)) {
    if (const auto problem = PulseFitInShort(p.setup[PulseDuration], p.setup[SampleRate])) return kNoPulseSpace + *problem;
  }
  // Judged at the amplitude in force whatever the screen last drew: a limit
  // just lowered, or a remote level, holds for this pulse.
  const PulseTrace reference = TraceReference(p.signals.ReferencePulse, amplitude, p.run.SampleRateFactor);
  LiveReadings peaks;
  peaks.ReferenceAccel = reference.peakAccel;
  peaks.ReferenceVel = reference.peakVel;
  peaks.ReferenceDisp = reference.peakDisp;
  const std::string beyond = ProfileLimitRefusal(p, peaks);
  if (beyond.empty()) return {};
  return kNoPulse + beyond;
}

void SayIfDriveLimited(ShockProgram& p) {
  std::string status = p.window.Caption(names::kLblStatus);
  for (const std::string_view said : {kDriveLimitedText, kDriveHeldText}) {
    if (status.ends_with(said)) status.resize(status.size() - said.size());
  }
  if (p.run.DriveHeld == DriveHold::MaxDriveLevel) status += kDriveLimitedText;
  if (p.run.DriveHeld == DriveHold::Growth) status += kDriveHeldText;
  SetStatus(p, status);
}

DriveHold ComputeDriveLevels(ShockProgram& p) {
  // Every pulse is built (and then judged) at the amplitude in force now,
  // the remote override included, whatever the screen last drew.
  TakePulseAmplitude(p);
  RunState& run = p.run;
  CardWords& card = p.card;
  const float level = run.ReferenceAmplitude * run.PulseLevelFactor;
  run.InputLevelFraction = std::min(p.setup[Ch1Sensitivity] * run.ReferenceAmplitude * run.PulseLevelFactor / 1000.0f, 1.0f);

  // Codes stay floating point until they are inside the converter's range:
  // a large gain or amplitude limits the drive instead of wrapping it.
  double code = card.DriveLevelCode;
  if (p.setup[ControlMode] == kAutomaticControl) {
    const float a = run.PulseLevelFactor * run.ReferenceAmplitude * p.setup[DriveGain];
    if (a >= kCoarseRangeFrom) {
      code = static_cast<double>(run.PulseLevelFactor) * 10 * run.ReferenceAmplitude * p.setup[DriveGain];
      card.DriveRange = 1;
    } else {
      code = static_cast<double>(run.PulseLevelFactor) * 100 * run.ReferenceAmplitude * p.setup[DriveGain];
      card.DriveRange = 10;
    }
  } else if (p.setup[ControlMode] == kManualControl) {
    code = run.ManualLevel * kManualCodesPerUnit;
    card.DriveRange = 1;
  }
  // Volts in either range: the fine range takes ten codes for the coarse
  // range's one.
  const float codesPerVolt = kCodesPerVolt * static_cast<float>(std::max<std::int16_t>(card.DriveRange, 1));
  const float maxDrive = p.setup[MaxDriveVolts] * codesPerVolt;
  const double demanded = code;
  DriveHold hold = DriveHold::MaxDriveLevel;
  if (maxDrive < code) code = maxDrive;
  // A Manual pulse is fired at the operator's level, whatever the last answered.
  const PulseAnswer& last = run.Answered;
  if (p.setup[ControlMode] == kAutomaticControl && last.farUnder) {
    const double bound = std::floor(kMostDriveGrowth * last.driveVolts * codesPerVolt);
    if (bound < code) {
      code = bound;
      hold = DriveHold::Growth;
    }
  }
  card.DriveLevelCode = RoundToInt16(std::clamp(code, 0.0, kMaxDriveCode));

  card.InputGainWord[1] = GainCode(run.InputLevelFraction * kGainFullScale);
  card.InputGainWord[2] = GainCode(p.setup[Ch2Sensitivity] * kCh2GainPerMillivoltG * level);
  card.InputGainWord[3] = card.InputGainWord[1];
  card.InputGainWord[4] = card.InputGainWord[1];
  return std::nearbyint(demanded) > card.DriveLevelCode ? hold : DriveHold::None;
}

bool HeldPulseAnsweredNothing(const ShockProgram& p) {
  const PulseAnswer& now = p.run.Answered;
  return p.run.DriveHeld == DriveHold::Growth && now.peakG < kOpenLoopPeakG &&
         now.peakG < kLeastAnswerGrowth * p.run.AnsweredBefore.peakG;
}

void ForgetPulseAnswers(ShockProgram& p) {
  p.run.Answered = {};
  p.run.AnsweredBefore = {};
  p.run.DriveHeld = DriveHold::None;
}

void FireShockAndSample(ShockProgram& p) {
  p.run.DriveHeld = ComputeDriveLevels(p);
  WriteCardRegisters(p, p.card.DriveLevelCode);
  ShockSignals& s = p.signals;
  std::copy(s.DriveWaveform.begin(), s.DriveWaveform.end(), s.IoBuffer.begin());
  if (p.run.DemoMode) SimulateResponse(p);
  p.card.ChannelCount = 2;
  if (!p.run.DemoMode && p.io.card) {
    std::int16_t scratch = 0;
    p.io.card->SHOCKSAMPLE(p.card.CardBaseAddress, s.IoBuffer.data(), kRecordPoints, p.card.ChannelCount, scratch);
  }
  p.run.PulseCount += 1;
  AnalyseCapture(p);
  if (p.setup[ControlMode] == kAutomaticControl) {
    const float aim = p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
    const float peak = p.live.MeasuredPeakG;
    p.run.AnsweredBefore = p.run.Answered;
    p.run.Answered = {DriveVolts(p.card.DriveLevelCode, p.card.DriveRange), peak,
                      peak * static_cast<float>(kMostDriveGrowth) < aim};
  }
}

}  // namespace qtx::shock
