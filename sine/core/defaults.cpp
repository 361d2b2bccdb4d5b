#include <filesystem>
#include <system_error>

#include "card/card_registers.h"
#include "shared/core/cut_short_save.h"
#include "shared/core/error_box.h"
#include "shared/core/list_text.h"
#include "shared/core/numbers.h"
#include "shared/plot/plot_background.h"
#include "shared/setup/calibration_file.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// The power-on test setup; slots not listed start at 0.
constexpr SlotDefault kPowerOnSetup[] = {
    {ControlMode, kAverageControl}, {LowerFreqLimit, 5},      {UpperFreqLimit, 5000},  {SweepType, kLogarithmicSweep},
    {SweepRate, 3},        {NumberOfSweeps, 1},      {ServoRate, kMediumServo},          {Mil167DwellTime, 2},
    {AbortLimitDb, 6},     {Ch1Sensitivity, 10},     {Ch2Sensitivity, 10},    {Ch1Current, 1},
    {Ch2Current, 1},       {Spare13, 2},             {Spare14, 1},            {BaseAddress, 25088},
    {UpdateRate, 50},      {DisplayMode, kAccelerationOnly},         {MaxDisplacement, 1000}, {MaxVelocity, 100},
    {RemoteControls, 1},   {MaxAcceleration, 200},   {Units, kEnglishUnits},              {FrequencyRange, 0},
    {ManualStep, 0.1f},    {SoftwareRemote, 0},      {DwellFreq1, 200},       {DwellTime1, 0.1f},
    {AutoPrint, 0},        {AutoSave, 0},            {DwellFreq2, 400},       {DwellTime2, 0.1f},
    {LowGainTrip, 20},     {OpenLoopTrip, 0.5f},     {Ch3Sensitivity, 10},    {Ch4Sensitivity, 10},
    {Ch3Current, 1},       {Ch4Current, 1},          {Ch1Control, kControlChannel},         {Ch2Control, kMonitorChannel},
    {Ch3Control, kMonitorChannel},       {Ch4Control, kMonitorChannel},          {Ch1View, 2},            {Ch2View, 1},
    {Ch3View, 1},          {Ch4View, 1},             {XZoom, k10kHzZoom},              {YZoom, 3},
    {PlotBackground, plot::kBlackBackground},   {AverageMask, 0},         {TransferChannel, 0},
};

// Displacement-limited at the bottom, then 10 g, a second displacement
// segment and 100 g to the top of the default 5-5000 Hz sweep.
constexpr ProfileDefault kDefaultProfile[] = {{1, 5, kDisplacement, 500},
                                              {2, 20, kAcceleration, 10},
                                              {3, 44.3f, kDisplacement, 100},
                                              {4, 144, kAcceleration, 100},
                                              {5, 5000, kAcceleration, 100}};

constexpr const char* kDefaultProfileName = " DEFAULT PROFILE";
constexpr const char* kCalibrationErrorTitle = "Error Loading Calibration Factors File (Qtx16Cal.Dat)\r\n ";
constexpr int kCalibrationElements = 64;

// The calibration box is often the first thing a new user sees: it says
// which file was looked for, and in which folder.
std::optional<FileError> NameCalibrationFile(std::optional<FileError> error, const std::string& path) {
  if (!error) return error;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) full = path;
  const std::string folder = full.parent_path().string();
  const std::string name = full.filename().string();
  error->description += "\r\n" + name + (error->number == kErrFileNotFound ? ", looked for in the folder " : " in the folder ") + folder;
  return error;
}

}  // namespace

void SetDefaultSetup(SineProgram& p) {
  RunState& run = p.run;
  LiveReadings& live = p.live;

  live.MeasuredAccel = live.MeasuredVel = live.MeasuredDisp = 0.1f;
  run.EditionCode = p.builtEdition;
  run.DriveLevel = 0.0001f;
  live.CompDb = kMaxCompressionDb;
  run.SweepDirection = Direction::kUp;
  run.HalfSweeps = 0;
  run.LoopTick = 1;

  if (p.io.clock) {
    run.StartDate = p.io.clock->Today();
    run.StartTimer = static_cast<float>(p.io.clock->SecondsSinceMidnight());
    run.SweepClock = TestClock{};
    run.SweepClock.CountFrom(p.io.clock->MonotonicSeconds());
    run.Mil167StepAt = p.io.clock->MonotonicSeconds();
  }
  run.ElapsedAsTime = run.AccumulatedSeconds = run.ElapsedSeconds = 0;
  run.ReferenceLevel = 0;
  run.ReportShown = false;

  run.DemoMode = true;
  run.CurrentSegmentMode = kAcceleration;
  run.DisplayChannel = 1;
  run.PrintColorMode = PrintColor::kMonochrome;
  run.LevelFactor = 1;
  run.DwellStartSeconds = 0;
  run.Dwelling = false;
  p.signals.YDecades = 3;

  SetPowerOnSetup(p.setup, kPowerOnSetup, kCalibrationBlock);
  p.setup[EditionCodeCopy] = run.EditionCode;

  SetDefaultProfile(p.setup.Profile, kDefaultProfile, p.setup[AbortLimitDb]);

  run.DriveFrequency = p.setup[LowerFreqLimit];
  run.Run.phase = RunPhase::Idle;
  // The history starts at row 1: row 0 is never a recorded point.
  run.HistoryIndex = 1;

  run.ProfileName = kDefaultProfileName;
  run.ElapsedDaysText.clear();

  if (p.io.printerOrientation) run.SavedPrinterOrientation = p.io.printerOrientation();
  p.card.CardHandle = RoundToInt32(static_cast<double>(p.setup[BaseAddress]) + kRegisterAddressOffset);
  p.card.CurrentSourceBits = 0;
  p.card.SampleClockCode = 171;
  // All remote lines idle (high) until the card is read.
  p.card.DigitalInputWord = 0xFF;
  SetDealerWindowTitle(p);
}

namespace {

// The factors of Ch#1 to Ch#4 (a 0 stands for no correction).
std::optional<FileError> FactorOutOfRange(int element, float factor) {
  if (element > kChannels || factor == 0) return std::nullopt;
  if (factor >= setup::kCalibrationLow && factor <= setup::kCalibrationHigh) return std::nullopt;
  FileError error = MakeFileError(kErrOverflow);
  error.description = "The Ch#" + std::to_string(element) + " calibration factor " + PlainNumber(factor) +
                      " is outside 0.75 to 1.25; the channel uses gain 1.0.";
  return error;
}

// A factor that is no single-precision number: which one, and what Cancel
// leaves in its place.
FileError NameDamagedFactor(FileError error, int element) {
  error.description += element <= kChannels
                           ? "\r\nThe Ch#" + std::to_string(element) +
                                 " calibration factor is no usable number; the channel uses gain 1.0."
                           : "\r\nLine " + std::to_string(element) + " of the file is no usable number.";
  return error;
}

// One read of the file from its start into `table`; false when the operator
// answered a box with Retry and the file is to be read again.
bool ReadCalibrationFromStart(SineProgram& p, const std::string& path, CalibrationTable& table) {
  // Without a dialog layer every box counts as Cancel.
  const auto retry = [&](const FileError& error) {
    return p.io.dialogs != nullptr &&
           ErrorRetryBox(*p.io.dialogs, *NameCalibrationFile(error, path), kCalibrationErrorTitle) == MsgAnswer::Retry;
  };
  ListTextReader reader;
  if (const auto error = reader.Open(path)) return !retry(*error);  // Cancel: no factors from the file
  for (int k = 1; k <= kCalibrationElements; ++k) {
    float factor = 0;
    // A factor that is no number would stand for no correction, as a 0
    // does, with nobody told.
    const std::optional<FileError> unread = reader.ReadSingle(factor, ListTextReader::NonNumber::IsAnError);
    std::optional<FileError> error = unread ? unread : FactorOutOfRange(k, factor);
    if (unread && unread->number != kErrInputPastEnd) error = NameDamagedFactor(*unread, k);
    if (error) {
      if (retry(*error)) return false;
      // Cancel: the end of the file leaves the rest at their power-on
      // values; one damaged or refused factor falls back to no correction
      // and the factors after it are still read.
      if (error->number == kErrInputPastEnd) return true;
      std::string damaged;
      if (unread && reader.ReadText(damaged)) return true;
      factor = 1.0f;
    }
    // Another program writes zeros for the blocks it does not own.
    table[k] = factor == 0 ? 1.0f : factor;
  }
  return true;
}

}  // namespace

void ReadCalibrationFile(SineProgram& p) {
  // Retry reads the file again from its start, so that a file mended while
  // the box was up is taken whole; the factors change only once a read ends.
  const CalibrationTable powerOn = p.setup.Calibration;
  const auto path = FileToOpen(Dialogs(p), p.io.paths.calibrationFile);
  // Cancelled while the file is being saved: no factors from the file.
  if (!path) return;
  for (;;) {
    CalibrationTable read = powerOn;
    if (ReadCalibrationFromStart(p, *path, read)) {
      p.setup.Calibration = read;
      return;
    }
  }
}

}  // namespace qtx::sine
