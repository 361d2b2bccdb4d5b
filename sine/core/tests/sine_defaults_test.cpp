/*
 * Checks what the sine program holds right after power-on, and how its start-up read of the
 * calibration file behaves. Each test builds a CoreProgram from the fixture and queues the answers
 * to the message boxes it expects in dialogs.messageAnswers. It then calls StartController,
 * directly or through Start, and inspects setup, run, card and the boxes shown. The calibration
 * tests point the file path into a temporary folder and write the file line by line, so each case
 * controls exactly the numbers the read meets.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "shared/core/cut_short_save.h"
#include "shared/core/numbers.h"
#include "shared/core/recovery_store.h"
#include "shared/testing/cut_short_saves.h"
#include "shared/testing/temp_folder.h"
#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

// Pairs a setup slot with the value expected there. Slots without a named constant, such as 24, 54
// and 64, are given as bare numbers.
struct SlotValue {
  int slot;
  float value;
};

// Start answers the calibration box with Cancel, so the table shows the plain power-on setup.
// EXPECT_EQ compares floats exactly, so 0.1f must be the very float the program stores.
TEST(SineDefaults, PowerOnSetupTable) {
  CoreProgram c;
  c.Start();
  const SlotValue expected[] = {
      {ControlMode, 2},     {LowerFreqLimit, 5},    {UpperFreqLimit, 5000}, {SweepType, 1},      {SweepRate, 3},
      {NumberOfSweeps, 1},  {ServoRate, 2},         {Mil167DwellTime, 2},   {AbortLimitDb, 6},   {Ch1Sensitivity, 10},
      {Ch2Sensitivity, 10}, {Ch1Current, 1},        {Ch2Current, 1},        {Spare13, 2},        {Spare14, 1},
      {BaseAddress, 25088}, {UpdateRate, 50},       {DisplayMode, 1},       {MaxDisplacement, 1000},
      {MaxVelocity, 100},   {RemoteControls, 1},    {MaxAcceleration, 200}, {Units, 0},          {FrequencyRange, 0},
      {24, 0},              {EditionCodeCopy, 10},  {ManualStep, 0.1f},     {SoftwareRemote, 0}, {DwellFreq1, 200},
      {DwellTime1, 0.1f},   {AutoPrint, 0},         {AutoSave, 0},          {DwellFreq2, 400},   {DwellTime2, 0.1f},
      {LowGainTrip, 20},    {OpenLoopTrip, 0.5f},   {Ch3Sensitivity, 10},   {Ch4Sensitivity, 10},
      {Ch3Current, 1},      {Ch4Current, 1},        {Ch1Control, 2},        {Ch2Control, 1},     {Ch3Control, 1},
      {Ch4Control, 1},      {Ch1View, 2},           {Ch2View, 1},           {Ch3View, 1},        {Ch4View, 1},
      {XZoom, 3},           {YZoom, 3},             {PlotBackground, 0},    {54, 0},             {AverageMask, 0},
      {TransferChannel, 0}, {64, 0},
  };
  // Only the slots listed above are checked, and the streamed slot number names the entry that
  // failed.
  for (const SlotValue& e : expected) EXPECT_EQ(c.p.setup[e.slot], e.value) << "slot " << e.slot;

  struct Row {
    float frequency, mode, level;
  };
  // Profile rows 1 to 6 in order. The sixth row is expected to be all zeros.
  const Row rows[] = {{5, 1, 500}, {20, 3, 10}, {44.3f, 1, 100}, {144, 3, 100}, {5000, 3, 100}, {0, 0, 0}};
  for (int i = 0; i < 6; ++i) {
    // The profile is read from row 1 here, so rows[i] is compared with Profile[i + 1].
    EXPECT_EQ(c.p.setup.Profile[i + 1].Frequency, rows[i].frequency) << "row " << i + 1;
    EXPECT_EQ(c.p.setup.Profile[i + 1].Mode, rows[i].mode) << "row " << i + 1;
    EXPECT_EQ(c.p.setup.Profile[i + 1].Level, rows[i].level) << "row " << i + 1;
  }
  // Every row from 0 to kRows - 1 carries an abort limit of 6, including rows past the six above
  // and row 0. That equals the setup's AbortLimitDb.
  for (int i = 0; i < ProfileTable::kRows; ++i) EXPECT_EQ(c.p.setup.Profile[i].AbortDb, 6) << i;
}

TEST(SineDefaults, PowerOnRunStateStandsAtTheLowerLimitInDemoMode) {
  CoreProgram c;
  c.Start();
  const RunState& r = c.p.run;
  // The drive starts at 5, the setup's LowerFreqLimit; ProfileEndFreq below equals UpperFreqLimit
  // and the last row's frequency.
  EXPECT_EQ(r.DriveFrequency, 5);
  EXPECT_FALSE(r.ServoOn());
  EXPECT_FALSE(r.SweepRunning());
  EXPECT_TRUE(r.DemoMode);
  EXPECT_EQ(r.SweepDirection, Direction::kUp);
  EXPECT_EQ(r.HalfSweeps, 0);
  EXPECT_EQ(r.DriveLevel, 0.0001f);
  EXPECT_EQ(r.ProfileEndFreq, 5000);
  EXPECT_EQ(r.ProfileName, " DEFAULT PROFILE");
  EXPECT_EQ(r.HistoryIndex, 1);
  // The four dwell points repeat the setup's DwellFreq1, DwellTime1, DwellFreq2 and DwellTime2
  // slots in that order.
  EXPECT_EQ(r.DwellPoints, (std::array<float, 4>{200, 0.1f, 400, 0.1f}));
  EXPECT_EQ(c.p.card.CardHandle, 25089);
  EXPECT_EQ(c.p.card.SampleClockCode, 171);
  EXPECT_EQ(c.p.live.CompDb, 70);
  EXPECT_EQ(c.p.live.MeasuredAccel, 0.1f);
  EXPECT_TRUE(c.Ticked(names::kRunDemo));
  EXPECT_TRUE(c.Ticked(names::kRunServoOff));
  EXPECT_TRUE(c.Ticked(names::kRunHold));
  // With UpdateRate at 50 in the setup, the update timer is expected at 20 ms and already running.
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 20);
  EXPECT_TRUE(c.p.window.timers[names::kTmrUpdate].enabled);
}

// Calls StartController without Start, so the card's record is not cleared. Start-up must make
// exactly one card call, a PORTOUT, even though the program is in demo mode.
TEST(SineDefaults, StartUpWritesTheSampleClockEvenInDemoMode) {
  CoreProgram c;
  // The fixture's calibration path does not exist, so one Cancel ends the start-up box.
  c.dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
  StartController(c.p);
  ASSERT_EQ(c.card.Count("PORTOUT"), 1u);
  EXPECT_EQ(c.card.Calls("PORTOUT")[0].args, (std::vector<std::int32_t>{25089, 6, 171}));
  // The total of one call shows that nothing but the PORTOUT reached the card.
  EXPECT_EQ(c.card.Calls().size(), 1u);
}

// The calibration file as another program may have left it.
class SineCalibrationFile : public ::testing::Test {
 protected:
  // c is built before SetUp runs, so the nonexistent path set by the fixture is replaced here. The
  // process id keeps the folders of test processes running at once apart.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("sine_cal_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    c.p.io.paths.calibrationFile = (dir / "QTX16Cal.Dat").string();
  }
  // Removes the folder together with every file a test wrote into it.
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Writes value(1) to value(count), one per line with "\r\n" endings. Binary mode keeps those
  // endings untranslated, and each call truncates what was there before.
  void Write(int count, float (*value)(int)) {
    std::ofstream out(c.p.io.paths.calibrationFile, std::ios::binary);
    for (int k = 1; k <= count; ++k) out << value(k) << "\r\n";
  }
  std::filesystem::path dir;
  CoreProgram c;
};

TEST_F(SineCalibrationFile, ZerosOfTheOtherBlocksReadAsOne) {
  Write(64, [](int k) { return k == 2 ? 0.0f : k <= 16 ? 1.0f + k / 100.0f : 0.0f; });
  StartController(c.p);
  EXPECT_TRUE(c.dialogs.shown.empty());
  EXPECT_FLOAT_EQ(c.p.setup.Calibration[1], 1.01f);
  EXPECT_EQ(c.p.setup.Calibration[2], 1.0f);
  EXPECT_FLOAT_EQ(c.p.setup.Calibration[16], 1.16f);
  for (int k = 17; k <= 64; ++k) EXPECT_EQ(c.p.setup.Calibration[k], 1.0f) << k;
}

// A save of the file cut short by another program: the start-up read says
// so, and Yes reads the complete factors (put back into the file).
TEST_F(SineCalibrationFile, SaveCutShortIsToldAndItsCompleteFactorsRead) {
  Write(64, [](int k) { return k <= 16 ? 1.0f + k / 100.0f : 1.0f; });
  const std::string complete = testing_support::TempFolder::Read(c.p.io.paths.calibrationFile);
  Write(64, [](int k) { return k <= 8 ? 1.0f + k / 100.0f : 1.0f; });
  ASSERT_FALSE(testing_support::LeaveSaveCutShort(c.p.io.paths.calibrationFile, complete).empty());
  // The expected question is built before start-up, and the test requires that it is the only box
  // shown.
  const std::string question = CutShortOpenQuestion(c.p.io.paths.calibrationFile);
  c.dialogs.messageAnswers = {MsgAnswer::Yes};
  StartController(c.p);
  ASSERT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{question});
  EXPECT_FLOAT_EQ(c.p.setup.Calibration[16], 1.16f);
  EXPECT_FALSE(KeptContentOf(c.p.io.paths.calibrationFile));
}

// Each Retry reads the missing file again and fails again, so three answers give three boxes, the
// last offering Retry and Cancel.
TEST_F(SineCalibrationFile, MissingFileAsksUntilCancelledAndKeepsGainOne) {
  c.dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Retry, MsgAnswer::Cancel};
  StartController(c.p);
  ASSERT_EQ(c.dialogs.MessageTexts().size(), 3u);
  EXPECT_EQ(c.dialogs.LastMessage()->title,
            "Error Loading Calibration Factors File (Qtx16Cal.Dat)\r\n Error #  53 Occured");
  EXPECT_EQ(c.dialogs.LastMessage()->buttons, MsgButtons::RetryCancel);
  // After Cancel, the factors checked from 1 to 4 are 1.0, while slot 17 is left at 0.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(c.p.setup.Calibration[k], 1.0f);
  EXPECT_EQ(c.p.setup.Calibration[17], 0.0f);
}

// The first box a new user sees names the file and the folder it was
// looked for in, also for a name relative to the current folder.
TEST_F(SineCalibrationFile, ErrorsNameTheFileAndItsFolder) {
  // This phrase is used only for the short-file case at the end.
  const std::string inFolder = "QTX16Cal.Dat in the folder " + dir.string();
  c.dialogs.messageAnswers = {MsgAnswer::Cancel};
  StartController(c.p);
  ASSERT_EQ(c.dialogs.MessageTexts().size(), 1u);
  // A missing file names the bare file name and the absolute folder it was looked for in.
  EXPECT_EQ(c.dialogs.LastMessage()->text, "File not found\r\nQTX16Cal.Dat, looked for in the folder " + dir.string());

  // A second program looks the file up by a path relative to the current folder; its box must
  // still name the absolute folder.
  CoreProgram relative;
  relative.p.io.paths.calibrationFile =
      std::filesystem::relative(dir / "QTX16Cal.Dat", std::filesystem::current_path()).string();
  relative.dialogs.messageAnswers = {MsgAnswer::Cancel};
  StartController(relative.p);
  EXPECT_EQ(relative.dialogs.LastMessage()->text,
            "File not found\r\nQTX16Cal.Dat, looked for in the folder " + dir.string());

  // A 10-line file gives a different first line, and "in the folder" instead of "looked for in the
  // folder".
  Write(10, [](int) { return 0.9f; });
  CoreProgram shortFile;
  shortFile.p.io.paths.calibrationFile = c.p.io.paths.calibrationFile;
  shortFile.dialogs.messageAnswers = {MsgAnswer::Cancel};
  StartController(shortFile.p);
  EXPECT_EQ(shortFile.dialogs.LastMessage()->text, "Input past end of file\r\n" + inFolder);
}

// A channel's factor beyond what its box accepts gets the start-up box, and
// after Cancel the channel uses gain 1.0, as for a missing file.
TEST_F(SineCalibrationFile, AFactorOutsideTheBoxsRangeIsRefusedWithGainOne) {
  for (const float bad : {3.4e38f, -1.2f, 1.26f, 0.74f}) {
    SCOPED_TRACE(bad);
    // A fresh program for each value keeps the boxes and the setup of one value from carrying into
    // the next.
    CoreProgram fresh;
    fresh.p.io.paths.calibrationFile = c.p.io.paths.calibrationFile;
    // ListNumber(bad, 7) writes the value into the file with the same text the expected box
    // message uses.
    std::string text = "1.1\r\n" + ListNumber(bad, 7) + "\r\n";
    for (int k = 3; k <= 64; ++k) text += "1\r\n";
    std::ofstream(c.p.io.paths.calibrationFile, std::ios::binary) << text;
    // Retry rereads the unchanged file and is refused again, so two boxes appear. After Cancel
    // only channel 2 falls back to 1.0, while channel 1 keeps its 1.1.
    fresh.dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Cancel};
    StartController(fresh.p);
    ASSERT_EQ(fresh.dialogs.MessageTexts().size(), 2u);
    EXPECT_EQ(fresh.dialogs.LastMessage()->buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(fresh.dialogs.ShowedMessage("The Ch#2 calibration factor " + ListNumber(bad, 7) +
                                            " is outside 0.75 to 1.25"));
    EXPECT_FLOAT_EQ(fresh.p.setup.Calibration[1], 1.1f);
    EXPECT_EQ(fresh.p.setup.Calibration[2], 1.0f);
  }
  // The bounds themselves are factors.
  Write(64, [](int k) { return k == 1 ? 0.75f : k == 2 ? 1.25f : 1.0f; });
  StartController(c.p);
  EXPECT_TRUE(c.dialogs.shown.empty());
  EXPECT_EQ(c.p.setup.Calibration[2], 1.25f);
}

// One bad factor costs only itself: after Cancel it falls back to gain 1.0,
// every factor after it is still read, and each bad channel gets its box.
TEST_F(SineCalibrationFile, OneBadFactorLeavesTheOthersInUse) {
  struct BadCase {
    const char* lines;  // lines 1 to 4; the rest 0
    std::vector<int> named;
    std::array<float, 4> factors;
  };
  // 5 lies outside the range on channel 1; .1 adds channel 3; 1e39 overflows a float; abc is no
  // number. A quoted "1.05" is still accepted while a quoted "abc" is refused.
  const BadCase cases[] = {
      {"5\r\n.95\r\n1.1\r\n.9\r\n", {1}, {1, 0.95f, 1.1f, 0.9f}},
      {"5\r\n.95\r\n.1\r\n.9\r\n", {1, 3}, {1, 0.95f, 1, 0.9f}},
      {".8\r\n1e39\r\n1.1\r\n.9\r\n", {2}, {0.8f, 1, 1.1f, 0.9f}},  // no single-precision number
      {".8\r\nabc\r\n1.1\r\n.9\r\n", {2}, {0.8f, 1, 1.1f, 0.9f}},   // no number at all
      {".8\r\n\"abc\"\r\n1.1\r\n\"1.05\"\r\n", {2}, {0.8f, 1, 1.1f, 1.05f}},  // quoted
  };
  for (const BadCase& k : cases) {
    SCOPED_TRACE(k.lines);
    std::string text = k.lines;
    for (int line = 5; line <= 64; ++line) text += (line == 40 ? "1.2" : "0") + std::string("\r\n");
    std::ofstream(c.p.io.paths.calibrationFile, std::ios::binary) << text;
    CoreProgram fresh;
    fresh.p.io.paths.calibrationFile = c.p.io.paths.calibrationFile;
    // One Cancel is queued for each box the case expects.
    fresh.dialogs.messageAnswers.assign(k.named.size(), MsgAnswer::Cancel);
    StartController(fresh.p);
    const auto texts = fresh.dialogs.MessageTexts();
    ASSERT_EQ(texts.size(), k.named.size());
    // The boxes come in channel order, each naming its own channel.
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_NE(texts[i].find("Ch#" + std::to_string(k.named[i]) + " calibration factor"), std::string::npos)
          << texts[i];
    }
    for (int ch = 1; ch <= 4; ++ch) EXPECT_FLOAT_EQ(fresh.p.setup.Calibration[ch], k.factors[ch - 1]) << ch;
    EXPECT_FLOAT_EQ(fresh.p.setup.Calibration[40], 1.2f) << "read to the end";
  }
}

// Retry reads the file again: one mended while the box was up is taken.
TEST_F(SineCalibrationFile, RetryReadsTheMendedFile) {
  Write(64, [](int k) { return k == 1 ? 5.0f : 1.0f; });
  c.dialogs.messageAnswers = {MsgAnswer::Retry};
  c.dialogs.whileOpen = [this](const ShownBox&) { Write(64, [](int k) { return k == 1 ? 1.2f : 1.0f; }); };
  StartController(c.p);
  EXPECT_EQ(c.dialogs.MessageTexts().size(), 1u);
  EXPECT_FLOAT_EQ(c.p.setup.Calibration[1], 1.2f);
}

// Ten lines of 0.9 give one box. Slots 1 to 10 keep 0.9, slot 11 gets 1.0 and slot 17 stays 0.
TEST_F(SineCalibrationFile, ShortFileKeepsWhatItRead) {
  Write(10, [](int) { return 0.9f; });
  c.dialogs.messageAnswers = {MsgAnswer::Cancel};
  StartController(c.p);
  ASSERT_EQ(c.dialogs.MessageTexts().size(), 1u);
  EXPECT_EQ(c.p.setup.Calibration[10], 0.9f);
  EXPECT_EQ(c.p.setup.Calibration[11], 1.0f);
  EXPECT_EQ(c.p.setup.Calibration[17], 0.0f);
}

}  // namespace
}  // namespace qtx::sine
