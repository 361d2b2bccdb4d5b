#pragma once
// The sine controller's whole state: the setting vector, the profile, the
// calibration factors, the run state, the live readings, the response
// history and the card words. Everything lives as long as the program;
// SetDefaultSetup fills it at start-up.
#include <array>
#include <cstdint>
#include <string>

#include "shared/core/clock.h"
#include "shared/core/controller_run_state.h"
#include "shared/core/profile_table.h"
#include "shared/core/program_codes.h"
#include "shared/core/test_clock.h"
#include "sine/core/test_run.h"
#include "shared/core/units.h"
#include "shared/plot/log_grid.h"

namespace qtx::sine {

// Slots of TestSetup in the sine layout. Slots 1 to 64 travel in the
// profile file; the spares are only carried by it.
enum Slot : int {
  ControlMode = 0,        // 1 Manual, 2 Average, 3 Extremal
  LowerFreqLimit = 1,     // Hz
  UpperFreqLimit = 2,     // Hz
  SweepType = 3,          // 1 Logarithmic, 2 Linear, 3 Mil-167
  SweepRate = 4,          // oct/min, Hz/s or Hz per Mil-167 step
  NumberOfSweeps = 5,
  ServoRate = 6,          // 1 Slow, 2 Medium, 3 Fast
  Mil167DwellTime = 7,    // minutes between Mil-167 steps
  AbortLimitDb = 8,
  Ch1Sensitivity = 9,     // mV/g
  Ch2Sensitivity = 10,
  Ch1Current = 11,        // 2 on, 1 off
  Ch2Current = 12,
  Spare13 = 13,
  Spare14 = 14,
  BaseAddress = 15,
  UpdateRate = 16,        // passes per second
  DisplayMode = 17,       // 1 Acceleration Only, 2 Controlled Response
  MaxDisplacement = 18,   // mils pk-pk (mm metric)
  MaxVelocity = 19,       // in/s peak (cm/s metric)
  RemoteControls = 20,    // digital remote lines: 2 on, 1 off
  MaxAcceleration = 21,   // g peak (m/s^2 metric)
  Units = 22,             // 0 English, 1 Metric
  FrequencyRange = 23,    // 0 = 6250 Hz, 1 = 10000 Hz, 2 = 1250 Hz
  EditionCodeCopy = 28,
  ManualStep = 29,
  SoftwareRemote = 30,    // 1 on, 0 off
  DwellFreq1 = 31,
  DwellTime1 = 32,        // s
  AutoPrint = 33,
  AutoSave = 34,
  DwellFreq2 = 35,
  DwellTime2 = 36,
  LowGainTrip = 37,       // dB of compression
  OpenLoopTrip = 38,      // dB of compression
  Ch3Sensitivity = 39,
  Ch4Sensitivity = 40,
  Ch3Current = 41,
  Ch4Current = 42,
  Ch1Control = 43,        // 2 control channel, 1 monitor
  Ch2Control = 44,
  Ch3Control = 45,
  Ch4Control = 46,
  Ch1View = 47,           // 2 shown, 1 hidden
  Ch2View = 48,
  Ch3View = 49,
  Ch4View = 50,
  XZoom = 51,
  YZoom = 52,
  PlotBackground = 53,    // 0 black, 1 white
  AverageMask = 55,       // bits 1, 2, 4, 8 = Ch#1 to Ch#4
  TransferChannel = 56,   // 0 none, 1 to 4
};

// Codes of the setting slots that are the sine program's own (ControlMode,
// the channel roles, SoftwareRemote, Units and PlotBackground have the shared ones).
inline constexpr float kLogarithmicSweep = 1;    // SweepType
inline constexpr float kLinearSweep = 2;
inline constexpr float kMil167Sweep = 3;
inline constexpr float kSlowServo = 1;           // ServoRate
inline constexpr float kMediumServo = 2;
inline constexpr float kFastServo = 3;
inline constexpr float kAccelerationOnly = 1;    // DisplayMode
inline constexpr float kControlledResponse = 2;
inline constexpr float kSineRemoteLinesOn = 2;   // RemoteControls
inline constexpr float k100HzZoom = 1;           // XZoom: the frequency axis ends at 100 Hz,
inline constexpr float k1kHzZoom = 2;            // at 1 kHz,
inline constexpr float k10kHzZoom = 3;           // at 10 kHz

// The way the sweep heads (the run state's SweepDirection).
enum class Direction : int { kDown = 1, kUp = 2 };

// The reason an abort left in AbortCode (0 none): the sine program's own
// numbering, which its texts and the remote readings follow. Scoped, as the
// other programs number their aborts otherwise.
enum class SineAbortCode : int {
  kOpenLoop = 1,
  kDispLimit = 2,
  kVelLimit = 3,
  kUnderTest = 4,
  kOverTest = 5,
  kLowGain = 6,
  kAccelLimit = 7,
};
// The code as AbortCode holds it.
constexpr int AbortCodeValue(SineAbortCode code) { return static_cast<int>(code); }

// The profile rows searched for the segment of the drive frequency, for its
// reference level and its abort band; beyond them the profile has ended.
inline constexpr int kSearchedRows = 31;
// The reference level (g) while the servo is off.
inline constexpr float kServoOffReference = 0.01f;

// What a profile row's level holds, by its Mode.
inline constexpr float kDisplacement = 1;    // mils pk-pk (mm pk-pk metric)
inline constexpr float kVelocity = 2;        // in/s peak (cm/s metric)
inline constexpr float kAcceleration = 3;    // g peak (m/s^2 metric)
inline constexpr float kLevelPerRadian = 4;  // a level per 2 pi f
// The velocity (in/s peak) of 1 g peak at 1 Hz, between a row's velocity and
// its reference level, and from the measured level to its velocity readout.
inline constexpr float kInchesPerSecondPerG = 61.45f;
// The displacement (mils pk-pk) of 1 in/s peak at 1 Hz, from the velocity
// readout to the displacement readout.
inline constexpr float kMilsPerInchPerSecond = 318;

inline constexpr int kChannels = 4;
// The sweep steps over which the typical pass is measured: long enough that
// a long pass the machine gives every 25th or so comes back within them.
inline constexpr int kPacedSteps = 50;

struct RunState : ControllerRunState {
  TestRun<RunPhase, RunEnd> Run;
  bool ServoOn() const { return Run.phase == RunPhase::ServoHeld || Run.phase == RunPhase::Sweeping; }
  bool SweepRunning() const {
    return Run.phase == RunPhase::SweepOnly || Run.phase == RunPhase::Sweeping ||
           Run.phase == RunPhase::PausedSweeping;
  }
  // The test the sweep finished last, as the export and the page carry it
  // until the sweep or a new test starts: its half sweeps, less the one that
  // ended it, and its sweep seconds.
  bool FinishedTestHeld() const { return Run.phase == RunPhase::Idle && Run.lastEnd == RunEnd::SweepsDone; }
  Direction SweepDirection = Direction::kUp;
  // Half sweeps completed, the start at the lower limit the first: the
  // records and # of Sweeps read it as a count of sweeps (SweepCountOf).
  int HalfSweeps = 0;
  float DriveFrequency = 0;  // Hz
  float PreviousFrequency = 0;
  // The frequency the servo last held the level at (carried along by the
  // sweep's steps), or the one it last started at: a frequency moved by a
  // command is judged from it.
  float ServoFrequency = 0;
  // A started servo has not yet brought the level within 1 dB, nor had its
  // settling time: its ramp is no measured response, and the traces and
  // history wait for it.
  bool RecordingWithheld = false;
  // The servo started (Servo On, a start again in a test), or a command
  // moved the frequency it drives, and no pass has read the shaker there
  // yet: that reading sets the drive (servo.cpp).
  bool ReadingSetsDrive = false;
  // The drive frequency the last pass found its reference at: a step of the
  // profile between it and the next is a step of the reference.
  float ReferenceFrequency = 0;
  float ProfileEndFreq = 0;
  float DriveLevel = 0;      // fraction of the drive converter's full scale
  float ReferenceLevel = 0;  // g peak after LevelFactor
  // The reference the servo drove at in the last pass (0 with the servo
  // off), and whether a remote level set it.
  float ServoReference = 0;
  bool ServoReferenceRemote = false;
  float LevelFactor = 0;
  float ServoSpeed = 0;
  float CurrentSegmentMode = 0;  // the Mode of the profile row, as the file holds it
  int LoopTick = 0;          // 1 to 25
  double SweepSteppedAt = 0;  // monotonic time of the last sweep step, or of Sweep Run
  double SweepSecondsOwed = 0;  // sweep time a late pass left to the next ones
  // The seconds between the latest sweep steps, as far as the sweep kept
  // them, oldest overwritten first: the long pass the machine gives again
  // and again, which a stall or two do not move.
  std::array<float, kPacedSteps> StepSeconds{};
  int StepsPaced = 0;  // steps timed; modulo kPacedSteps, the slot of the next
  CalendarDate StartDate{};
  float StartTimer = 0;  // time of day of the last servo or sweep start (shown only)
  // Sweep time: counts while the sweep runs; its segment begins at the last
  // Servo On or Sweep Run (the under-test grace counts from there).
  TestClock SweepClock;
  float AccumulatedSeconds = 0;  // sweep seconds banked before the last hold
  float ElapsedSeconds = 0;
  float ElapsedAsTime = 0;    // fraction of a day
  std::string ElapsedDaysText;
  double Mil167StepAt = 0;    // monotonic time of the last Mil-167 step
  bool Dwelling = false;
  float DwellStartSeconds = 0;
  float DwellDuration = 0;
  std::array<float, 4> DwellPoints{};  // frequency 1, time 1, frequency 2, time 2
  int DisplayChannel = 0;  // 1 to 4
  bool RemoteLevelOn = false;
  float RemoteLevel = 0;
  bool RemoteFreqOn = false;
  float RemoteFreq = 0;
  // The words of the last request refused, and when (monotonic seconds).
  std::string RefusalText;
  double RefusedAt = 0;
  std::int16_t HistoryIndex = 0;
  float LastRecordedFreq = 0;
  bool SweepJumped = false;  // the next history row begins a new trace (kJumpColumn)
  float DllVersion = 0;
  // Servo On's auto-save dialog is open (the passes go on behind it), and
  // whether an abort came while it was.
  bool AskingReportName = false;
  bool ServoStartWithdrawn = false;
  // The finished test's records (FinishedTestHeld).
  int FinishedHalfSweeps = 0;
  double FinishedSeconds = 0;
  // The history rows of the test that finished last, which the plot draws
  // again after a resize until the next Servo On (the history itself starts
  // again at row 1); 0 once a new row is recorded over them.
  std::int16_t FinishedHistoryRows = 0;
};

// Per-channel levels in g peak, index 1 to 4. Raw is the level predicted a
// pass ahead from the last two readings, PrevRaw the reading of the pass
// before.
struct ChannelLevel {
  float Raw = 0, PrevRaw = 0, Filtered = 0, PrevFiltered = 0;
  float Reading = 0;  // this pass's, before the prediction
};

struct LiveReadings {
  float MeasuredAccel = 0;  // g peak of DisplayChannel, at least 0.01
  float MeasuredVel = 0;    // in/s peak, at most 999
  float MeasuredDisp = 0;   // mils pk-pk, at most 9999
  float CompDb = 0;         // drive attenuation, at most 70
  float ControlValue = 0;
  float ControlRaw = 0;
  std::int16_t ControlChannelCount = 0;
  std::array<ChannelLevel, kChannels + 1> ChannelLevels{};  // 1..4
  float ProfileAccel = 0;
};

struct CardWords {
  std::int32_t CardHandle = 0;  // BaseAddress + 1
  std::int16_t SampleClockCode = 0;
  std::int16_t CurrentSourceBits = 0;
  std::array<float, kChannels + 1> InputGainWord{};       // Ch#1 to Ch#4 at 1..4
  float FrequencyWord = 0;
  std::array<std::int16_t, kChannels + 1> InputReadings{};  // Ch#1 to Ch#4 at 1..4, counts above 2047
  std::int16_t DigitalInputWord = 0;
  std::int16_t ConfigWord = 0;    // CONFIGIN: the card's configuration word
  std::int16_t SerialNumber = 0;  // and serial number
};

// The response history the plot, the report and the export read: rows 1 to
// 900; column 1 the frequency, 2 to 5 the filtered levels of Ch#1 to Ch#4,
// 6 the drive.
inline constexpr int kHistoryRows = 900;
inline constexpr int kHistoryColumns = 8;
inline constexpr int kFrequencyColumn = 1;
inline constexpr int kLevelColumn = 2;  // Ch#1; Ch#2 to Ch#4 follow
inline constexpr int kDriveColumn = 6;
// 1 on a row the sweep reached by a jump (a limit moved past it): no trace
// joins it to the row before. Not exported.
inline constexpr int kJumpColumn = 7;
using ResponseHistoryTable = std::array<std::array<float, kHistoryColumns>, kHistoryRows + 1>;

// Where each trace of the live plot was last drawn, in twips: the next
// segment of a trace starts there.
struct PlotPens {
  float x = 0;                              // the frequency last drawn
  std::array<float, kChannels + 1> ch{};    // Ch#1 to Ch#4 at 1..4
  float average = 0;
  float drive = 0;
  float transfer = 0;
  // The sweep jumped since the pens were placed: the next drawing pass only
  // places them, so that no stroke joins the frequency left to the new one.
  bool lifted = false;
};

// Where a window label naming a grid line belongs (the shared anchors), in
// the twips of the picture's drawing area: the level numbers beside the plot
// and the words of Label14 under it, refreshed by every grid.
inline constexpr int kMaxAxisLabelAnchors = 12;

struct SineSignals {
  ResponseHistoryTable ResponseHistory{};
  float XAxisScale = 0;
  float YAxisScale = 0;
  std::int16_t YDecades = 0;
  float TransferRatio = 0;
  PlotPens Pens;
  std::array<plot::AxisLabelAnchor, kMaxAxisLabelAnchors> AxisLabelAnchors{};
  int AxisLabelAnchorCount = 0;
  // What the View menu shows that no setting slot keeps: the drawing reads
  // these, the marks only show them. The starting values are the window's
  // designed marks.
  bool DriveShown = false;
  bool AbortBandsShown = true;
  // Demo mode shows all four responses whatever the Ch#n View slots hold,
  // each until its item is clicked (Ch#1 to Ch#4 at 0..3).
  std::array<bool, kChannels> DemoShowsResponse{};
};

using SineSetup = ProgramSetup;

}  // namespace qtx::sine
