// The setup menus against the stand-in card and its simulated shaker: a
// custom waveshape file drives a pulse of its shape; the export keeps a
// capture beside the setup it was fired with; an abort names the peak it
// judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "card/card_driver.h"
#include "card/testing/standin_card.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/numbers.h"
#include "shared/core/system_paths.h"
#include "shared/testing/recording_surface.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::shock {
namespace {

constexpr double kPi = 3.14159265358979;
// A half-sine of 50 samples from sample 300, then a quarter-height lobe four
// times as long that brings the table back to rest.
constexpr int kPulseStart = 300;
constexpr int kPulseSamples = 50;

double Sample(int i) {
  if (i >= kPulseStart && i < kPulseStart + kPulseSamples) return std::sin((i - kPulseStart) * kPi / kPulseSamples);
  const int lobe = i - kPulseStart - kPulseSamples;
  if (lobe >= 0 && lobe < 4 * kPulseSamples) return -0.25 * std::sin(lobe * kPi / (4 * kPulseSamples));
  return 0;
}

TEST(CustomShapeOnCard, EqualisesAndFiresThePulseOfTheFileAtItsPeak) {
  unsetenv("QTX_CARD_SHAKER_GAIN");
  unsetenv("QTX_CARD_OPEN_LOOP");
  testing_support::TempFolder folder;
  std::string text;
  for (int i = 0; i < kWaveshapeSamples; ++i) text += std::to_string(Sample(i)) + "\r\n";
  folder.Write(folder.File("QTXWaveC.001"), text);

  std::unique_ptr<CardDriver> card = LoadFreshStandInCard(ProgramDirectory());
  ScriptedDialogs dialogs;
  FakeClock clock;
  ShockProgram p;
  p.io.card = card.get();
  p.io.dialogs = &dialogs;
  p.io.clock = &clock;
  p.setupCommands = SetupCommandsOf(ShockSetupDescription());
  StartController(p);
  dialogs.inputAnswers.push_back("6200");
  HandleCommand(p, names::kSystemAddress);
  ASSERT_FALSE(p.run.DemoMode);

  // The file's pulse and lobe ask about 2 inches of stroke peak to peak.
  p.setup[MaxDisplacement] = 5000;
  dialogs.fileAnswers.push_back(folder.File("QTXWaveC.001"));
  HandleCommand(p, names::kShockShapeCustom);
  ASSERT_EQ(p.setup[PulseShape], 9);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
  p.setup[RepetitionMode] = 1;
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.PulseCount, 1) << p.window.Caption(names::kLblStatus);
  EXPECT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  EXPECT_NEAR(p.live.MeasuredPeakG / 15, 1, 0.1);

  // The measured record peaks where the file's pulse does.
  const auto& io = p.signals.IoBuffer;
  const auto peak = std::max_element(io.begin() + 1, io.begin() + 1 + kRecordPoints,
                                     [](std::int16_t a, std::int16_t b) { return std::abs(a - 2048) < std::abs(b - 2048); });
  const int at = static_cast<int>(peak - io.begin()) - 1;
  EXPECT_NEAR(at, kPulseStart + kPulseSamples / 2, 10);
}

// The program at power-on with its setup menus, bound to the stand-in card
// and past System > Base Address 6200.
struct CardSetupProgram {
  testing_support::TempFolder folder;
  std::unique_ptr<CardDriver> card = LoadFreshStandInCard(ProgramDirectory());
  ScriptedDialogs dialogs;
  FakeClock clock;
  ShockProgram p;

  CardSetupProgram() {
    unsetenv("QTX_CARD_SHAKER_GAIN");
    unsetenv("QTX_CARD_OPEN_LOOP");
    p.io.card = card.get();
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
    folder.PlaceProgramFiles(p.io.paths);
    p.setupCommands = SetupCommandsOf(ShockSetupDescription());
    StartController(p);
    dialogs.inputAnswers.push_back("6200");
    HandleCommand(p, names::kSystemAddress);
  }

  // Equalised, then one full-level pulse as the pulse timer fires it.
  void EqualiseAndFire() {
    EqualizeSystem(p);
    ASSERT_TRUE(p.run.Equalized) << p.window.Caption(names::kLblStatus);
    p.setup[RepetitionMode] = 1;
    StartTest(p);
    OnPulseTimer(p);
  }

  std::string Export(const std::string& name) {
    dialogs.fileAnswers.push_back(folder.File(name));
    HandleCommand(p, names::kFileExport);
    return folder.Read(folder.File(name));
  }
};

std::vector<std::string> ExportLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Item `n` (from 0) of a line.
std::string ItemOf(const std::string& line, int n) {
  std::size_t from = 0;
  for (int i = 0; i < n; ++i) from = line.find(',', from) + 1;
  return line.substr(from, line.find(',', from) - from);
}

// After a setup change the export still holds the last pulse, and beside it
// the setup, reference and drive that pulse was fired with, until the next
// pulse is fired with the new setup.
TEST(ExportOnCard, KeepsTheCaptureBesideTheSetupItWasFiredWith) {
  CardSetupProgram c;
  ASSERT_FALSE(c.p.run.DemoMode);
  HandleCommand(c.p, names::kShockSample128);
  c.EqualiseAndFire();
  ASSERT_EQ(c.p.run.PulseCount, 1);
  ASSERT_EQ(c.p.run.AbortCode, 0) << c.p.run.AbortText;
  const std::string fired = c.Export("QTXDataC.001");

  HandleCommand(c.p, names::kShockShapeTriangle);
  ASSERT_EQ(c.p.setup[PulseShape], 4);
  HandleCommand(c.p, names::kShockSample512);
  const std::string afterChange = c.Export("QTXDataC.002");
  EXPECT_EQ(afterChange, fired) << "the same pulse, the same setup, reference, drive and times";
  const std::vector<std::string> lines = ExportLines(afterChange);
  ASSERT_EQ(lines.size(), 1104u);
  EXPECT_EQ(ItemOf(lines[1024 + 1], 0), "1") << "the half-sine it was fired with";
  EXPECT_EQ(ItemOf(lines[1024 + 13], 0), "1") << "at 1.28 kHz";
  EXPECT_EQ(ItemOf(lines[0], 0), ".7812");

  c.EqualiseAndFire();
  ASSERT_EQ(c.p.run.AbortCode, 0) << c.p.run.AbortText;
  const std::vector<std::string> next = ExportLines(c.Export("QTXDataC.003"));
  ASSERT_EQ(next.size(), 1104u);
  EXPECT_EQ(ItemOf(next[1024 + 1], 0), "4");
  EXPECT_EQ(ItemOf(next[1024 + 13], 0), "3");
  EXPECT_EQ(ItemOf(next[0], 0), ".1953");
  // The trailer's reference peak is the new pulse's, as the panel shows it.
  EXPECT_FLOAT_EQ(static_cast<float>(ParseNumber(next[1099]).value_or(0)), c.p.live.ReferenceAccel);
}

// Ch#2 on the card reads its own sensor through its own sensitivity and the
// gain code its converter was loaded with. Entered as the stand-in sensor's
// 10 mV/g it reads the stand-in's Ch#2 path, 0.9 of what Ch#1 reads; entered
// as 20 or 100 mV/g (Ch#1 left at 10) the same sensor reads 2 or 10 times
// lower. The screen's trace and the export's column read the same.
TEST(Ch2OnCard, ReadsItsSensorByItsOwnSensitivityAndGain) {
  for (const char* sensitivity : {"10", "20", "100"}) {
    CardSetupProgram c;
    ASSERT_FALSE(c.p.run.DemoMode);
    RecordingSurface screen{9000, 6000};
    c.p.io.plot = &screen;
    c.dialogs.inputAnswers.push_back(sensitivity);
    HandleCommand(c.p, names::kInputsCh2Sens);
    ASSERT_EQ(c.p.setup[Ch2Sensitivity], std::stof(sensitivity));
    c.EqualiseAndFire();
    ASSERT_EQ(c.p.run.PulseCount, 1) << sensitivity;
    ASSERT_EQ(c.p.run.AbortCode, 0) << c.p.run.AbortText;

    const double ch1 = c.p.analysis.ch1.peakAccel, ch2 = c.p.analysis.ch2.peakAccel;
    const double expected = 0.9 * 10 / std::stof(sensitivity);
    EXPECT_NEAR(ch2 / ch1, expected, 0.05 * expected) << sensitivity << " mV/g: Ch#2 " << ch2 << " G, Ch#1 " << ch1;

    // The screen: the Ch#2 view's trace at its highest, on its G scale.
    ShowView(c.p, names::kViewTest, false);
    ShowView(c.p, names::kViewCh1, false);
    ShowView(c.p, names::kViewCh2, true);
    screen.ClearRecords();
    RedrawPlot(c.p);
    const TimeAxes axes{9000, 6000, c.p.run.TimeZoom, c.p.run.SampleRateFactor, c.p.run.AmplitudeZoom};
    const double zero = axes.Y(0, 0.005f), perG = zero - axes.Y(1, 0.005f);
    double drawn = 0;
    for (const DrawRecord& line : screen.LinesIn(PaletteColor(12))) drawn = std::max(drawn, std::fabs(zero - line.y2) / perG);
    EXPECT_NEAR(drawn, ch2, 0.01 * ch2) << sensitivity;

    // The export: the trace is 0.8 x the mean of four neighbouring values of
    // the Ch#2 column.
    const std::vector<std::string> lines = ExportLines(c.Export("QTXDataC.001"));
    ASSERT_EQ(lines.size(), 1104u);
    std::vector<double> column;
    for (int i = 0; i < 1024; ++i) column.push_back(ParseNumber(ItemOf(lines[static_cast<std::size_t>(i)], 2)).value_or(0));
    double exported = 0;
    for (std::size_t k = 3; k < 1023; ++k) {
      exported = std::max(exported, 0.8 * std::fabs(column[k - 3] + column[k - 2] + column[k - 1] + column[k]) / 4);
    }
    EXPECT_NEAR(exported, ch2, 0.01 * ch2) << sensitivity;
  }
}

// ACC. (the largest sample) reads above the trace's peak (four samples
// averaged) by what the help page's table gives for a half-sine on the
// card, by the pulse width in samples T = ms x kHz: up to 10 % from T = 10 to
// 75, more with fewer samples, and 10 to 35 % again for long pulses at high
// sampling frequencies.
TEST(ReadingsOnCard, AccReadsAboveTheTraceByThePulseWidthInSamples) {
  const struct {
    const char* rateItem;
    float durationMs;
    double fewestPercent, mostPercent;
  } cases[] = {
      {names::kShockSample512, 10, 0, 10},     // T = 51
      {names::kShockSample1024, 2, 0, 10},     // T = 20
      {names::kShockSample128, 10, 0, 10},     // T = 13
      {names::kShockSample512, 1.5f, 10, 40},  // T = 7.7
      {names::kShockSample128, 1.5f, 100, 400},  // T = 1.9
      {names::kShockSample1024, 11.1f, 10, 35},  // T = 114
  };
  for (const auto& c : cases) {
    CardSetupProgram card;
    ASSERT_FALSE(card.p.run.DemoMode);
    HandleCommand(card.p, c.rateItem);
    card.p.setup[PulseDuration] = c.durationMs;
    card.p.setup[AbortLimitDb] = 21;  // the readings, not the band
    ApplyTestSetup(card.p);
    card.EqualiseAndFire();
    ASSERT_EQ(card.p.run.PulseCount, 1) << c.rateItem << " " << c.durationMs;
    const double above = (card.p.live.MeasuredPeakG / card.p.live.MeasuredAccel - 1) * 100;
    EXPECT_GE(above, c.fewestPercent) << c.rateItem << " " << c.durationMs << " ms";
    EXPECT_LE(above, c.mostPercent) << c.rateItem << " " << c.durationMs << " ms";
  }
}

// A short pulse at the highest sampling frequency with a tight band: the
// panel's ACC. reading (the largest sample) lies inside the band while the
// trace that the abort judges (four samples averaged) falls below it. The
// message and the status line give that trace's peak and the band.
TEST(AbortOnCard, AnUnderTestGivesThePeakItJudged) {
  CardSetupProgram c;
  ASSERT_FALSE(c.p.run.DemoMode);
  HandleCommand(c.p, names::kShockSample1024);
  c.p.setup[PulseDuration] = 11;
  ApplyTestSetup(c.p);
  c.p.setup[AbortLimitDb] = 1;
  c.EqualiseAndFire();
  ASSERT_EQ(c.p.run.AbortCode, 6) << c.p.run.AbortText << " ACC " << c.p.live.MeasuredPeakG << " trace "
                                  << c.p.live.MeasuredAccel;
  const std::string judged = " TRACE PEAK = " + FormatPattern(c.p.live.MeasuredAccel, "###.00") + " G-PK";
  const ShownBox* box = c.dialogs.LastMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, " UNDER-TEST  \r\n\r\n" + judged + "\r\n BAND = 13.37 TO 16.83 G-PK");
  EXPECT_EQ(c.p.window.Caption(names::kLblStatus),
            " ABORTED - UNDER-TEST  " + judged + ", BAND = 13.37 TO 16.83 G-PK");
  EXPECT_NE(c.p.window.Caption(names::kLblAccBottom).find(FormatPattern(c.p.live.MeasuredPeakG, "###.00")),
            std::string::npos);
  EXPECT_GT(c.p.live.MeasuredPeakG, c.p.live.MeasuredAccel);
}

// Changes during a repetitive full-level run on the stand-in. A new pulse
// amplitude reaches the next pulse, as the gain an equalisation finds holds
// for any amplitude. A compensation that builds another drive ends the run
// and asks for a new equalisation: left going, the next pulses land a
// quarter (13 %) to a half (1 %, an under-test) below the target on the level
// and gain found for the old drive. Choosing the compensation in force
// changes no drive and leaves the run alone.
TEST(ChangesDuringARunOnCard, AnotherDriveEndsTheRunAnotherAmplitudeReachesTheNextPulse) {
  const struct {
    const char* item;
    const char* answer;
    const char* compensation;  // both compensation levels, entered before the run
    bool ends;
    float target;
  } cases[] = {
      {names::kShockAmplitude, "30", nullptr, false, 30},
      {names::kShockAmplitude, "5", nullptr, false, 5},
      {names::kShockCompAuto, nullptr, nullptr, false, 15},
      {names::kShockCompManual, nullptr, nullptr, true, 15},
      {names::kShockCompManual, nullptr, "1", true, 15},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.item) + " " + (c.answer ? c.answer : "") + (c.compensation ? c.compensation : "");
    CardSetupProgram card;
    ShockProgram& p = card.p;
    ASSERT_FALSE(p.run.DemoMode);
    // Manual compensation leaves the demanded table moving: 2 to 9 inches
    // peak to peak by the record's end, beyond the 1 inch allowed at power-on.
    p.setup[MaxDisplacement] = 10000;
    if (c.compensation) {
      for (const char* item : {names::kShockCompLevelsPre, names::kShockCompLevelsPost}) {
        card.dialogs.inputAnswers.push_back(c.compensation);
        HandleCommand(p, item);
      }
    }
    EqualizeSystem(p);
    ASSERT_TRUE(p.run.Equalized) << name;
    p.setup[RepetitionMode] = 2;
    p.setup[NumberOfPulses] = 50;
    StartTest(p);
    for (int pulse = 0; pulse < 3; ++pulse) OnPulseTimer(p);
    ASSERT_EQ(p.run.PulseCount, 3) << name << ": " << p.window.Caption(names::kLblStatus);

    if (c.answer) card.dialogs.inputAnswers.push_back(c.answer);
    HandleCommand(p, c.item);
    if (c.ends) {
      EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle) << name;
      EXPECT_EQ(p.run.Run.lastEnd, RunEnd::SetupChanged) << name;
      EXPECT_EQ(p.window.Caption(names::kLblStatus), " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED") << name;
      StartTest(p);
      OnPulseTimer(p);
      ASSERT_EQ(p.run.Run.phase.run, ShockRun::Equalizing) << name << ": fired on the old drive's gain, "
                                                            << p.window.Caption(names::kLblStatus);
      OnEqualizeTimer(p);
      ASSERT_TRUE(p.run.Equalized) << name << ": " << p.window.Caption(names::kLblStatus);
      StartTest(p);
    } else {
      ASSERT_EQ(p.run.Run.phase.run, ShockRun::FullLevel) << name;
      EXPECT_TRUE(p.run.Equalized) << name;
    }
    OnPulseTimer(p);
    EXPECT_EQ(p.run.AbortCode, 0) << name << ": " << p.run.AbortText;
    EXPECT_NEAR(p.live.MeasuredPeakG / c.target, 1, 0.03) << name << ": " << p.live.MeasuredPeakG << " G";
  }
}

}  // namespace
}  // namespace qtx::shock
