#pragma once
// The random controller's whole state: the setting vector, the profile, the
// calibration factors, the run state, the live readings and the card words.
// Everything lives as long as the program; SetDefaultSetup fills it at start-up.
#include <array>
#include <cstdint>
#include <string>

#include "random/core/test_run.h"
#include "shared/core/clock.h"
#include "shared/core/controller_run_state.h"
#include "shared/core/profile_table.h"
#include "shared/core/program_codes.h"
#include "shared/core/test_clock.h"
#include "shared/core/units.h"

namespace qtx::random {

// Slots of TestSetup in the random layout. Slots 1 to 64 travel in the
// profile file; the names of the slots nothing reads are kept for the file's sake.
enum Slot : int {
  ControlMode = 0,           // 1 Manual, 2 Average, 3 Extremal
  TestDuration = 1,          // seconds
  PretestLevelDb = 2,        // dB below full level
  WindowType = 3,            // 1 Hamming, 2 Hanning, 3 Rectangular, 4 Blackman
  ClippingRatio = 4,         // 1 to 5
  AbortLimitDb = 5,          // dB
  FrequencyRange = 6,        // 0 = 1.25-250 Hz ... 4 = 20-4000 Hz
  Spare7 = 7,
  Spare8 = 8,
  Ch1Sensitivity = 9,        // mV/g
  Ch2Sensitivity = 10,
  Ch1Current = 11,           // 2 on, 1 off
  Ch2Current = 12,
  ControlRate = 13,          // 1 Slow, 2 Normal, 3 Fast
  FulltestTransitionDb = 14, // 0 = stay in pretest
  BaseAddress = 15,
  UpdateRate = 16,           // ticks per second
  MaxAcceleration = 17,      // g peak (m/s^2 metric)
  MaxDisplacement = 18,      // mils pk-pk (mm metric)
  MaxVelocity = 19,          // in/s peak (cm/s metric)
  RemoteControls = 20,       // hardware remote inputs: 0 on, 1 off
  Spare21 = 21,
  Units = 22,                // 0 English, 1 Metric
  EditionCodeCopy = 28,
  ManualStep = 29,
  SoftwareRemote = 30,       // 1 on, 0 off
  AutoPrint = 33,
  AutoSave = 34,
  SpectralCheck = 35,
  LowGainTrip = 37,          // percent
  OpenLoopTrip = 38,         // dB
  Ch3Sensitivity = 39,
  Ch4Sensitivity = 40,
  Ch3Current = 41,
  Ch4Current = 42,
  Ch1Control = 43,           // 2 control channel, 1 monitor
  Ch2Control = 44,
  Ch3Control = 45,
  Ch4Control = 46,
  Ch1View = 47,              // 2 shown, 1 not
  Ch2View = 48,
  Ch3View = 49,
  Ch4View = 50,
  XZoom = 51,                // 1 to 4
  YZoom = 52,                // -1 to 4
  PlotBackground = 53,       // 0 black, 1 white
  AverageMask = 55,          // bits 1, 2, 4, 8 = Ch#1 to Ch#4
  TransferChannel = 56,      // 0 none, 1 to 4
};

// Codes of the setting slots that are the random program's own (ControlMode,
// the channel roles, SoftwareRemote, Units and PlotBackground have the shared ones).
inline constexpr float kHammingWindow = 1;    // WindowType
inline constexpr float kHanningWindow = 2;
inline constexpr float kRectangularWindow = 3;
inline constexpr float kBlackmanWindow = 4;
inline constexpr float kSlowControl = 1;      // ControlRate
inline constexpr float kNormalControl = 2;
inline constexpr float kFastControl = 3;
inline constexpr float kRandomRemoteLinesOn = 0;  // RemoteControls
inline constexpr float k250HzRange = 0;       // FrequencyRange, the lowest: 1.25-250 Hz
inline constexpr float k500HzZoom = 1;        // XZoom: the frequency axis ends at 500 Hz,
inline constexpr float k2000HzZoom = 3;       // at 2000 Hz (also 2),
inline constexpr float k4000HzZoom = 4;       // at 4000 Hz

// The reason an abort left in AbortCode (0 none). Scoped, as the other
// programs number their aborts otherwise.
enum class RandomAbortCode : int {
  kOpenLoop = 1,
  kAccelLimit = 2,
  kDispLimit = 3,
  kVelLimit = 4,
  kOverTest = 5,
  kUnderTest = 6,
  kLowGain = 7,
  kSpectralLimits = 8,
};
// The code as AbortCode holds it.
constexpr int AbortCodeValue(RandomAbortCode code) { return static_cast<int>(code); }

struct RunState : ControllerRunState {
  // The run: its phase and why the last one ended (test_run.h).
  RandomTestRun Run;
  // Equalize (true) or Hold: a choice of the operator's that outlives the
  // runs, not a state of one.
  bool EqualizeOn = false;
  int LoopCount = 0;  // the same value as ChannelLoopCount[1]; see RandomSignals
  CalendarDate StartDate{};
  float StartTimer = 0;  // wall clock at test start (shown only)
  TestClock TestTime;    // every interval of the test counts on it
  float ElapsedSeconds = 0;
  float ElapsedAsTime = 0;
  std::string ElapsedDaysText;
  float TargetRms = 0;
  float LevelFactor = 0;
  float ManualLevel = 0;
  // The last click of the level spin button was refused at the level's
  // bound; the status panel says so until a click is taken or a test
  // begins or ends.
  bool LevelRefused = false;
  float DriveScale = 0;
  // Drive codes per unit of the level factor at full level, as the servo
  // last held the shaker under the setup in force (0: not driven yet).
  double HeldDrivePerLevel = 0;
  std::string TestTitle;
  std::int16_t DisplayChannel = 0;
};

struct CardWords {
  std::int32_t CardBaseAddress = 0;
  std::int16_t SampleClockCode = 0;
  std::int16_t CurrentSourceBits = 0;
  std::array<std::int16_t, 5> InputGainWord{};  // Ch#1 to Ch#4 at 1..4
  // The factor on the profile's level that the input gains were set for
  // (InputRangeFor), by which the blocks they take are read.
  float InputRange = 1;
  std::int16_t DriveLevelCode = 0;
  std::int16_t DriveClipCode = 0;
  std::int16_t ChannelCount = 0;
  std::int16_t DigitalInputWord = 0;
  std::int16_t AdcMidScale = 0;
  float DllVersion = 0;
};

struct LiveReadings {
  float MeasuredAccel = 0;
  float MeasuredVel = 0;
  float MeasuredDisp = 0;
  float ProfileRms = 0;
  float ReferenceVel = 0;
  float ReferenceDisp = 0;
  float CompDb = 0;
  float ControlValue = 0;
  std::array<float, 5> ChannelRms{};    // channels 1..4
  std::array<float, 5> ChannelAccel{};  // channels 1..4
};

using RandomSetup = ProgramSetup;

}  // namespace qtx::random
