#pragma once
// The classical-shock controller's whole state: the setting vector, the
// calibration factors, the run state, the card words and the live readings.
// Everything lives as long as the program; SetDefaultSetup fills it at start-up.
#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "shared/core/controller_run_state.h"
#include "shared/core/profile_table.h"
#include "shared/core/program_codes.h"
#include "shock/core/test_run.h"
#include "shared/core/units.h"

namespace qtx::shock {

// Slots of TestSetup in the shock layout. Slots 1 to 64 travel in the
// profile file; the spare slots are kept for the file's sake.
enum Slot : int {
  ControlMode = 0,         // 0 Automatic, 1 Manual
  PulseShape = 1,          // 1 Half-Sine ... 9 Custom Shape
  PulseAmplitude = 2,      // G peak (m/s^2 metric)
  PulseDuration = 3,       // ms
  PulsePolarity = 4,       // 1 Positive, 2 Negative
  RepetitionMode = 5,      // 1 Single Pulse, 2 Repetitive
  RepetitionInterval = 6,  // s
  NumberOfPulses = 7,
  AbortLimitDb = 8,        // tolerance tests only while 20 or less
  Ch1Sensitivity = 9,      // mV/g
  Ch2Sensitivity = 10,
  Ch1Current = 11,         // 2 on, 1 off
  Ch2Current = 12,
  SampleRate = 13,         // 1 = 1.28 kHz ... 4 = 10.24 kHz
  EqualizeDelay = 14,      // 1 = 2 s, else 5 s
  BaseAddress = 15,
  PretestLevelDb = 16,     // dB below full level
  EqualizeLevel = 17,      // G in both unit systems
  Spare18 = 18,
  MaxDisplacement = 19,    // mils (mm metric)
  MaxVelocity = 20,        // in/s (cm/s metric)
  MaxAcceleration = 21,    // G (m/s^2 metric)
  Units = 22,              // 0 English, 1 Metric
  RemoteControls = 23,     // digital remote inputs: 1 on
  ShowDisplacement = 24,   // 2 shown, 1 hidden
  ShowVelocity = 25,
  ShowAcceleration = 26,
  MaxDriveVolts = 27,
  EditionCodeCopy = 28,
  ManualStep = 29,
  SoftwareRemote = 30,     // remote-command file: 1 on
  DriveGain = 31,
  CompensationMode = 32,   // 0 Automatic, 1 Manual
  AutoPrint = 33,
  AutoSave = 34,
  PrePulseComp = 35,       // percent of the pulse peak
  PostPulseComp = 36,
  LowGainTrip = 37,        // equalisation open loop: 25 drive codes per unit
  OpenLoopTrip = 38,       // full level open loop: 40 codes below full scale per unit
  Ch3Sensitivity = 39,
  Ch4Sensitivity = 40,
  Ch3Current = 41,
  Ch4Current = 42,
  XZoom = 51,
  YZoom = 52,
  PlotBackground = 53,     // 0 black, 1 white
  LoadCompensation = 54,   // 0 Minimum ... 4 Maximum Load
};

// Codes of the setting slots that are the shock program's own (Manual control,
// SoftwareRemote, Units and PlotBackground have the shared ones).
inline constexpr float kAutomaticControl = 0;       // ControlMode, beside kManualControl
inline constexpr float kPositivePolarity = 1;       // PulsePolarity
inline constexpr float kNegativePolarity = 2;
inline constexpr float kSinglePulse = 1;            // RepetitionMode
inline constexpr float kRepetitivePulses = 2;
inline constexpr float kAutomaticCompensation = 0;  // CompensationMode
inline constexpr float kManualCompensation = 1;
inline constexpr float kShockRemoteLinesOn = 1;     // RemoteControls
inline constexpr float kShortSettling = 1;          // EqualizeDelay: 2 s; any other code 5 s

// Codes of PulseShape. Whole numbers, so that the pulse builder can switch
// on them.
enum PulseShapeCode : int {
  kHalfSine = 1,
  kTerminalPeakSawtooth = 2,
  kInitialPeakSawtooth = 3,
  kTriangle = 4,
  kTrapezoid = 5,
  kQuarterSine = 6,
  kParabolicCusp = 7,
  kSineBurst = 8,
  kCustomShape = 9,
};

// The reason an abort left in AbortCode (0 none). Scoped, as the other
// programs number their aborts otherwise.
enum class ShockAbortCode : int {
  kOpenLoop = 1,
  kAccelLimit = 2,
  kDispLimit = 3,
  kVelLimit = 4,
  kOverTest = 5,
  kUnderTest = 6,
  kLowGain = 7,
};
// The code as AbortCode holds it.
constexpr int AbortCodeValue(ShockAbortCode code) { return static_cast<int>(code); }

// The views the plot draws, which the View menu's view items only show.
struct ShownViews {
  bool TestProfile = true;  // as the window was designed
  bool Ch1 = false;
  bool Ch2 = false;
  bool Drive = false;
  bool Spectrum = false;
  bool AbortLimits = false;
};

// What held one pulse's drive below what its level and gain asked for.
enum class DriveHold {
  None,
  // Max. Drive Level, or the converter's full scale.
  MaxDriveLevel,
  // The growth bound over a pulse that answered far under its aim
  // (PulseAnswer).
  Growth,
};

// How an automatic pulse answered its drive. One that answered a third or
// less of the peak it aimed at (an accelerometer off the table, an open
// loop, a shaker far weaker than the gain assumed) lets the next pulse's
// drive grow to three times its own at most, so that an open loop is met
// near the level that first found nothing, never at full swing.
struct PulseAnswer {
  double driveVolts = 0;  // of full swing; 0 for no pulse
  float peakG = 0;
  bool farUnder = false;
};

struct RunState : ControllerRunState {
  bool Equalized = false;
  float PulseLevelFactor = 0;
  float ReferenceAmplitude = 0;  // G peak of the pulse built last (TakePulseAmplitude)
  float InputLevelFraction = 0;
  float ManualLevel = 0;
  int PulseCount = 0;
  // What held the last pulse's drive below its level: it measured less than
  // the gain would give.
  DriveHold DriveHeld = DriveHold::None;
  // The last automatic pulse's answer and the one's before it, since the
  // equalisation began; a Manual pulse leaves both.
  PulseAnswer Answered, AnsweredBefore;
  float PulseWidthSamples = 0;
  float SampleRateFactor = 0;
  std::int16_t LoadCompTerm = 0;
  float TimeZoom = 0;
  float AmplitudeZoom = 0;
  std::string TestTitle;
  bool RemoteLevelOn = false;
  float RemoteLevel = 0;
  std::string CustomShapePath;
  TestRun<RunPhase, RunEnd> Run;
  // The run the last end ended (Idle when none was in effect): an
  // equalisation that a road's end made way for names it.
  RunPhase EndedPhase;
  // The run whose press (or pulse) the last refusal refused (RefusePulse),
  // Idle once a run begins: a refused press ends no test when none is under
  // way, so the run's last end does not say it.
  ShockRun RefusedRun = ShockRun::Idle;
  ShownViews Views;
};

struct CardWords {
  std::int32_t CardBaseAddress = 0;
  std::int16_t SampleClockCode = 0;
  std::int16_t CurrentSourceBits = 0;
  std::array<std::int16_t, 5> InputGainWord{};  // Ch#1 to Ch#4 at 1..4
  std::int16_t DriveLevelCode = 0;              // 0 to 4000
  std::int16_t DriveRange = 0;                  // 1 or 10
  std::int16_t ChannelCount = 0;
  std::int16_t DigitalInputWord = 0;
  float DllVersion = 0;
};

// Always in English units (G, in/s, mils) whatever Units says; the
// displacements are one-sided peaks. Written only by the pulse's analysis
// (pulse_analysis.h): the reference peaks, and the last capture's Ch#1 peaks.
struct LiveReadings {
  float ReferenceAccel = 0, ReferenceVel = 0, ReferenceDisp = 0;
  float MeasuredAccel = 0, MeasuredVel = 0, MeasuredDisp = 0;
  float MeasuredPeakG = 0;  // calibrated peak of the last capture, at least 0.05
};

using ShockSetup = ProgramSetup;

}  // namespace qtx::shock
