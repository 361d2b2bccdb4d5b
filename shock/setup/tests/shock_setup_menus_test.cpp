// The radio, toggle and text items of the shock setup menus, the custom
// waveshape, units, calibration file and the Help boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shared/testing/about_rows.h"
#include "shock/core/window_names.h"
#include "shock/setup/tests/setup_fixture.h"

namespace qtx::shock {
namespace {

constexpr const char* kShapeItems[] = {
    names::kShockShapeHalfsine, names::kShockShapeTPSaw, names::kShockShapeIPSaw,     names::kShockShapeTriangle,
    names::kShockShapeTrap,     names::kShockShapeQuarter, names::kShockShapeCusp, names::kShockShapeSineBurst,
    names::kShockShapeCustom};

std::vector<std::string> TickedShapes(const CoreProgram& s) {
  std::vector<std::string> ticked;
  for (const char* item : kShapeItems) {
    if (s.Ticked(item)) ticked.emplace_back(item);
  }
  return ticked;
}

TEST(ShapeMenu, EachShapeStoresItsCodeMarksOnlyItselfAndReinitialisesTheTest) {
  SetupProgram s;
  for (int code = 1; code <= 8; ++code) {
    const char* item = kShapeItems[code - 1];
    s.p.run.Equalized = true;
    s.Click(item);
    EXPECT_EQ(s.p.setup[PulseShape], code);
    EXPECT_EQ(TickedShapes(s), std::vector<std::string>{item});
    EXPECT_FALSE(s.p.run.Equalized);
  }
}

// A file of the waveshape: sample i is f(i).
std::string WaveText(int count, const char* separator, double (*f)(int)) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? separator : "") + std::to_string(f(i));
  return text + "\r\n";
}
double Ramp(int i) { return (i % 100) / 100.0; }

struct CustomShape : ::testing::Test {
  SetupProgram s;
  void Load(const std::string& bytes) {
    s.Write("QTXWaveC.001", bytes);
    s.Choose("QTXWaveC.001");
    s.Click(names::kShockShapeCustom);
  }
};

TEST_F(CustomShape, AFileOfOneLineOrOfLinesDrivesThePulseWithItsSamples) {
  Load(WaveText(1024, ",", Ramp));
  const FileDialogRequest& request = s.dialogs.shown[0].request;
  EXPECT_EQ(request.title, "QTX-4 Open Custom Waveshape");
  EXPECT_EQ(request.filter,
            "All Waveshapes (QTXWaveC.*)|QTXWaveC.*|All WaveFiles (*.dat)|*.dat|All Files (*.*)|*.*");
  EXPECT_EQ(request.fileName, "QTXWaveC.*");
  EXPECT_EQ(s.p.setup[PulseShape], 9);
  EXPECT_EQ(TickedShapes(s), std::vector<std::string>{names::kShockShapeCustom});
  for (int i : {0, 1, 50, 99, 1023}) {
    EXPECT_DOUBLE_EQ(s.p.signals.ReferencePulse[static_cast<std::size_t>(i)], Ramp(i) * 80) << i;
  }
  const auto oneLine = s.p.signals.ReferencePulse;

  Load(WaveText(1024, "\r\n", Ramp));
  EXPECT_EQ(s.p.signals.ReferencePulse, oneLine);
  Load(WaveText(2000, ",", [](int i) { return i < 1024 ? Ramp(i) : 7.0; }));
  EXPECT_EQ(s.p.signals.ReferencePulse, oneLine);

  // Another sampling frequency replays the same samples.
  s.Click(names::kShockSample128);
  EXPECT_EQ(s.p.signals.ReferencePulse, oneLine);
  EXPECT_EQ(s.p.run.SampleRateFactor, 1);
}

TEST_F(CustomShape, CancelledOrFailedLoadKeepsTheShapeItsMarksAndTheSamples) {
  s.Click(names::kShockShapeCusp);
  const auto pulse = s.p.signals.ReferencePulse;
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // part of the error box's text
  };
  const Case cases[] = {
      {"cancelled", "", ""},
      {"short", WaveText(1000, ",", Ramp), "Sample 1001 of 1024"},
      {"not a number", "0.5,abc," + WaveText(1022, ",", Ramp), "Sample 2 of 1024"},
      {"not finite", "1e999," + WaveText(1023, ",", Ramp), "Sample 1 of 1024"},
      // A sample this large once froze the program in the drive's scale
      // ladder; the load refuses it and returns.
      {"huge", "0.5,0.5,1E39," + WaveText(1021, ",", Ramp), "Sample 3 of 1024. It holds 1E+39"},
      {"beyond 100 times", WaveText(1023, ",", Ramp) + ",-100.5", "Sample 1024 of 1024"},
      {"101 times", "101," + WaveText(1023, ",", Ramp), "Sample 1 of 1024"},
  };
  for (const Case& c : cases) {
    s.dialogs.shown.clear();
    if (c.bytes.empty()) {
      s.Click(names::kShockShapeCustom);
    } else {
      Load(c.bytes);
      ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u) << c.what;
      EXPECT_TRUE(s.dialogs.ShowedMessage(c.message)) << c.what;
      EXPECT_TRUE(s.dialogs.ShowedMessage(s.File("QTXWaveC.001"))) << c.what;
    }
    EXPECT_EQ(s.p.setup[PulseShape], 7) << c.what;
    EXPECT_EQ(TickedShapes(s), std::vector<std::string>{names::kShockShapeCusp}) << c.what;
    EXPECT_EQ(s.p.signals.ReferencePulse, pulse) << c.what;
    EXPECT_EQ(s.p.signals.CustomWaveshape[0], 0) << c.what;
  }
}

TEST_F(CustomShape, SamplesUpToAHundredTimesTheAmplitudeBuildADriveThatFits) {
  // System limits this pulse stays within, so that only the load speaks.
  for (int slot : {MaxDisplacement, MaxVelocity, MaxAcceleration}) s.p.setup[slot] = 1e9f;
  Load(WaveText(1024, ",", [](int i) { return i % 2 ? 100.0 : -100.0; }));
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);
  EXPECT_EQ(s.p.signals.ReferencePulse[1], 8000);
  for (std::int16_t code : s.p.signals.DriveWaveform) ASSERT_TRUE(code >= 1 && code <= 255);
}

TEST(PulseMenus, PolaritySamplingAndCompensation) {
  SetupProgram s;
  s.Click(names::kShockPolarityPos);
  EXPECT_TRUE(s.Ticked(names::kRunEqual)) << "the same polarity still equalises";
  const auto positive = s.p.signals.DriveWaveform;
  s.Click(names::kShockPolarityNeg);
  EXPECT_EQ(s.p.setup[PulsePolarity], 2);
  EXPECT_FALSE(s.Ticked(names::kShockPolarityPos));
  for (std::size_t i : {100u, 500u}) EXPECT_EQ(s.p.signals.DriveWaveform[i] - 128, 128 - positive[i]);

  s.Click(names::kShockSample1024);
  EXPECT_EQ(s.p.setup[SampleRate], 4);
  EXPECT_EQ(s.p.run.SampleRateFactor, 8);
  EXPECT_FLOAT_EQ(s.p.run.PulseWidthSamples, 10 * 1.28f * 8);

  s.p.setup[PrePulseComp] = 0;
  s.p.setup[PostPulseComp] = 5;
  s.Click(names::kShockCompManual);
  EXPECT_EQ(s.p.setup[CompensationMode], 1);
  EXPECT_EQ(s.p.setup[PrePulseComp], 13);
  EXPECT_EQ(s.p.setup[PostPulseComp], 5);
  s.Click(names::kShockCompAuto);
  EXPECT_EQ(s.p.setup[CompensationMode], 0);
  EXPECT_TRUE(s.Ticked(names::kShockCompAuto));

  s.Click(names::kShockRepRep);
  EXPECT_EQ(s.p.setup[RepetitionMode], 2);
  EXPECT_FALSE(s.Ticked(names::kShockRepSingle));
}

// The panel's polarity, which the printed report copies, is the one chosen
// from the click on: it waited for the equalisation's panel, which Manual
// control and a refused or abandoned equalisation never reach.
TEST(PulseMenus, ThePolarityLabelShowsTheChosenPolarityAtOnce) {
  for (const char* control : {names::kTestControlAuto, names::kTestControlManual}) {
    SetupProgram s;
    s.Click(control);
    s.Click(names::kShockPolarityNeg);
    EXPECT_EQ(s.Caption(names::kLblElapsedTime), " NEGATIVE POLARITY") << control;
    s.RunTimers(6);
    EXPECT_EQ(s.Caption(names::kLblElapsedTime), " NEGATIVE POLARITY") << control;
    s.Click(names::kShockPolarityPos);
    EXPECT_EQ(s.Caption(names::kLblElapsedTime), " POSITIVE POLARITY") << control;
  }
}

// So is the MODE the panel names: the repetition mode and control mode
// chosen, not the ones of the last redraw.
TEST(PulseMenus, TheModeLabelShowsTheChosenModeAtOnce) {
  SetupProgram s;
  s.p.run.DemoMode = false;  // which the panel would name first
  const struct {
    const char* control;
    const char* mode;
  } clicks[] = {{names::kShockRepRep, "  REPETITIVE "},
                {names::kTestControlManual, "MANUAL MODE"},
                {names::kTestControlAuto, "  REPETITIVE "},
                {names::kShockRepSingle, " SINGLE PULSE"}};
  for (const auto& click : clicks) {
    s.Click(click.control);
    EXPECT_EQ(s.Caption(names::kLblControlMode), click.mode) << click.control;
  }
}

// The largest compensation lobe in ReferencePulse units (80 = the peak):
// the pre-pulse before 4T, the post-pulse after 5T (T = 51.2 at 5.12 kHz).
double PrePulseTop(const SetupProgram& s) {
  double top = 0;
  for (int i = 1; i < 204; ++i) top = std::max(top, std::fabs(s.p.signals.ReferencePulse[static_cast<std::size_t>(i)]));
  return top;
}
double PostPulseTop(const SetupProgram& s) {
  double top = 0;
  for (int i = 257; i < 461; ++i) top = std::max(top, std::fabs(s.p.signals.ReferencePulse[static_cast<std::size_t>(i)]));
  return top;
}

// Every compensation item rebuilds the pulse, and the reference readouts
// follow the pulse now built.
TEST(PulseMenus, CompensationItemsRebuildThePulse) {
  struct Step {
    const char* item;
    const char* answer;
    double pre, post;  // lobe tops, 80 = the peak
  };
  const Step steps[] = {
      {names::kShockCompManual, nullptr, 13 * 0.8, 5 * 0.8},
      {names::kShockCompLevelsPre, "25", 20, 5 * 0.8},
      {names::kShockCompLevelsPost, "10", 20, 8},
      {names::kShockCompAuto, nullptr, 0.167 * 80, 0.167 * 80},
  };
  SetupProgram s;
  s.p.setup[PostPulseComp] = 5;
  for (const Step& step : steps) {
    if (step.answer) s.dialogs.inputAnswers.push_back(step.answer);
    s.Click(step.item);
    EXPECT_NEAR(PrePulseTop(s), step.pre, 1e-3) << step.item;
    EXPECT_NEAR(PostPulseTop(s), step.post, 1e-3) << step.item;
    for (std::size_t i : {100u, 300u}) {
      EXPECT_EQ(s.p.analysis.reference.accel[i], static_cast<float>(s.p.signals.ReferencePulse[i] * 15 * 0.0125f))
          << step.item;
    }
    EXPECT_EQ(s.p.live.ReferenceVel, s.p.analysis.reference.peakVel) << step.item;
  }
}

// A compensation mode chosen shows the pulse it builds at once: the Test
// Profile drawn again, Dref and Vref its own, and the status line saying
// whether it can be fired (Manual's 13 % lobes take it past the System
// menu's 1000 mils). The panel kept the other mode's pulse until START.
TEST(PulseMenus, ACompensationModeShowsItsPulseAtOnce) {
  SetupProgram s;
  ShowView(s.p, names::kViewCh1, true);
  const struct {
    const char* item;
    const char* dref;
    const char* vref;
    const char* status;
  } steps[] = {
      {names::kShockCompManual, " Dref = 2060.7 MILS ", " Vref = 23.8 IPS-PK", " NO PULSE: Test D 2061 MILS > System D Limit 1000 MILS"},
      {names::kShockCompAuto, " Dref = 249.3 MILS ", " Vref = 19.67 IPS-PK", ""},
  };
  for (const auto& step : steps) {
    s.surface.ClearRecords();
    s.Click(step.item);
    EXPECT_TRUE(s.Ticked(names::kViewTest)) << step.item;
    EXPECT_FALSE(s.surface.SinceLastErase().empty()) << step.item;
    EXPECT_EQ(s.Caption(names::kLblDref), step.dref) << step.item;
    EXPECT_EQ(s.Caption(names::kLblVref), step.vref) << step.item;
    EXPECT_EQ(s.Caption(names::kLblStatus), step.status) << step.item;
  }
}

// Demo Routine applies the setup in the mode it leaves: the pulse and the
// card words again, and an equalisation is needed before full level.
TEST(TestSetupMenu, DemoRoutineAppliesTheSetup) {
  SetupProgram s;
  s.p.run.Equalized = true;
  ShowView(s.p, names::kViewTest, false);
  ShowView(s.p, names::kViewCh1, true);
  s.p.signals.ReferencePulse.fill(0);
  s.Click(names::kTestDemo);
  EXPECT_FALSE(s.p.run.Equalized);
  EXPECT_TRUE(s.Ticked(names::kViewTest));
  EXPECT_NEAR(s.p.signals.ReferencePulse[230], 80, 0.1);
  EXPECT_NEAR(s.p.live.ReferenceAccel, 15, 0.01);
}

// A setup applied, a new drive built by another compensation, a profile
// opened or the card's address entered during a run ends it: no more
// pulses, the pulse timer stopped, the running image down, the Test Run
// marks cleared and the status line saying why.
TEST(SetupDuringARun, EndsTheRunAndSaysWhy) {
  struct Case {
    const char* change;
    void (*start)(ShockProgram&);
    const char* status;
    RunEnd reason = RunEnd::SetupChanged;
    const char* answer = "6200";
  };
  const Case cases[] = {
      {names::kTestComp3, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kTestComp5, StartPretest, " PRE-TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      // Manual's 13 % lobes take the table past the 1000 mils of the System
      // menu: the run's end stays said, and the next press says why it
      // fires nothing.
      {names::kShockCompManual, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kShockCompManual, StartPretest, " PRE-TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kShockCompLevelsPre, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED", RunEnd::SetupChanged, "20"},
      {names::kShockCompLevelsPost, StartPretest, " PRE-TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED", RunEnd::SetupChanged, "5"},
      {names::kShockSample256, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kShockShapeTriangle, StartPretest, " PRE-TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kInputsCh1Current, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kUnitsMetric, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kTestControlAuto, StartPretest, " PRE-TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kTestDemo, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED"},
      {names::kFileOpenProfile, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - PROFILE OPENED", RunEnd::ProfileOpened},
      {names::kSystemAddress, StartTest, " FULL TEST LEVEL SHOCK RUN ENDED - BASE ADDRESS ENTERED", RunEnd::BaseAddress},
  };
  for (const Case& c : cases) {
    SetupProgram s;
    s.p.setup[ControlMode] = kManualControl;  // pulses without equalising
    s.p.setup[RepetitionMode] = 2;
    s.p.setup[NumberOfPulses] = 10;
    s.p.setup[RepetitionInterval] = 1;
    s.Choose("QTXFileC.001");
    s.Click(names::kFileSaveProfile);
    c.start(s.p);
    s.RunTimers(0.5);
    ASSERT_EQ(s.p.run.PulseCount, 1) << c.change;
    ASSERT_TRUE(s.p.window.images[names::kImgSine]);

    s.Choose("QTXFileC.001");
    s.dialogs.inputAnswers.push_back(c.answer);
    s.Click(c.change);
    EXPECT_EQ(s.Caption(names::kLblStatus), c.status) << c.change;
    EXPECT_EQ(s.p.run.Run.lastEnd, c.reason) << c.change;
    EXPECT_FALSE(s.p.window.images[names::kImgSine]) << c.change;
    EXPECT_FALSE(s.Timer(names::kTmrPulse).enabled) << c.change;
    for (const char* run : {names::kRunEqual, names::kRunPretest, names::kRunStart}) {
      EXPECT_FALSE(s.Ticked(run)) << c.change << " " << run;
    }
    s.RunTimers(3);
    EXPECT_EQ(s.p.run.PulseCount, 1) << c.change;
  }
}

// Idle after an equalisation, a change that forgets the gain found takes
// the verdict that gave it off the status line: the next run equalises
// again. A change that keeps the gain keeps the verdict.
TEST(ForgettingTheGainFound, TakesTheVerdictOffTheStatusLine) {
  const struct {
    const char* change;
    const char* answer;
    bool forgets;
  } cases[] = {{names::kSystemAddress, "6200", true},
               {names::kShockShapeTriangle, nullptr, true},
               {names::kInputsCh1Current, nullptr, true},
               {names::kInputsCh1Sens, "20", true},
               {names::kInputsCh1Sens, "10", false},
               {names::kInputsCh2Current, nullptr, false}};
  for (const auto& c : cases) {
    SetupProgram s;
    EqualizeSystem(s.p);
    const std::string verdict = s.Caption(names::kLblStatus);
    ASSERT_TRUE(verdict.starts_with("EQUALIZATION COMPLETE ,SYSTEM GAIN = ")) << verdict;
    if (c.answer) s.dialogs.inputAnswers.push_back(c.answer);
    s.Click(c.change);
    EXPECT_EQ(s.p.run.Equalized, !c.forgets) << c.change;
    EXPECT_EQ(s.Caption(names::kLblStatus), c.forgets ? "NOT EQUALIZED: THE GAIN FOUND NO LONGER HOLDS" : verdict)
        << c.change;
  }
}

TEST(TestSetupMenu, ControlModeLoadTogglesAndTitle) {
  SetupProgram s;
  s.Click(names::kTestControlManual);
  EXPECT_EQ(s.p.setup[ControlMode], 1);
  EXPECT_TRUE(s.p.window.images[names::kSpnLevel]);
  s.Click(names::kTestControlAuto);
  s.Click(names::kTestControlAuto);
  EXPECT_EQ(s.p.setup[ControlMode], 0);
  EXPECT_TRUE(s.Ticked(names::kTestControlAuto));
  EXPECT_FALSE(s.Ticked(names::kTestControlManual));
  EXPECT_FALSE(s.p.window.images[names::kSpnLevel]);

  s.p.run.Equalized = true;
  s.Click(names::kTestComp4);
  EXPECT_EQ(s.p.setup[LoadCompensation], 3);
  EXPECT_FALSE(s.p.run.Equalized);

  s.Click(names::kTestAutoPrint);
  EXPECT_EQ(s.p.setup[AutoPrint], 1);
  s.Click(names::kTestAutoPrint);
  EXPECT_EQ(s.p.setup[AutoPrint], 0);
  EXPECT_FALSE(s.Ticked(names::kTestAutoPrint));

  const std::string before = s.Title();
  s.dialogs.inputAnswers = {"", "   "};
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), before);
  EXPECT_EQ(s.dialogs.shown[0].defaultText, before);
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), "   ");
  // Cut to the length of the window's title line.
  s.dialogs.inputAnswers = {std::string(5000, 'T')};
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), std::string(80, 'T'));
}

TEST(SystemMenu, UnitsConvertTheAmplitudeAndLimitsOnceAndBack) {
  SetupProgram s;
  s.Click(names::kUnitsMetric);
  EXPECT_TRUE(s.Ticked(names::kUnitsMetric));
  EXPECT_FALSE(s.Ticked(names::kUnitsEnglish));
  EXPECT_FLOAT_EQ(s.p.setup[PulseAmplitude], 147.105f);
  EXPECT_FLOAT_EQ(s.p.setup[MaxAcceleration], 980.7f);
  EXPECT_FLOAT_EQ(s.p.setup[MaxVelocity], 254);
  EXPECT_FLOAT_EQ(s.p.setup[MaxDisplacement], 25.4f);
  EXPECT_EQ(s.p.setup[EqualizeLevel], 3);
  EXPECT_EQ(s.p.run.ReferenceAmplitude, 15) << "the pulse is rebuilt at the same G";

  s.Click(names::kUnitsMetric);
  EXPECT_FLOAT_EQ(s.p.setup[PulseAmplitude], 147.105f) << "the unit in force converts nothing";

  // Exact reciprocal factors: there and back leaves every value as it was.
  s.Click(names::kUnitsEnglish);
  EXPECT_EQ(s.p.setup[PulseAmplitude], 15);
  EXPECT_EQ(s.p.setup[MaxAcceleration], 100);
  EXPECT_EQ(s.p.setup[MaxVelocity], 100);
  EXPECT_EQ(s.p.setup[MaxDisplacement], 1000);
  EXPECT_EQ(s.p.run.ReferenceAmplitude, 15);
}

TEST(SystemMenu, MetricAndBackLeavesAmplitudesAsTheyWere) {
  for (const float amplitude : {0.5f, 3.0f, 15.0f, 50.0f, 100.0f, 200.0f}) {
    SetupProgram s;
    s.p.setup[PulseAmplitude] = amplitude;
    for (int round = 0; round < 3; ++round) {
      s.Click(names::kUnitsMetric);
      EXPECT_FLOAT_EQ(s.p.run.ReferenceAmplitude, amplitude) << "fired at the same G";
      s.Click(names::kUnitsEnglish);
    }
    EXPECT_EQ(s.p.setup[PulseAmplitude], amplitude);
  }
}

TEST(SystemMenu, CalibrationFileIsWrittenOnlyWhenTheOperatorAgrees) {
  SetupProgram s;
  s.Click(names::kSystemCalUpdate);
  EXPECT_EQ(s.dialogs.LastMessage()->text,
            "This will alter the JKQ calibration file; do you want to alter the file?");
  EXPECT_FALSE(std::filesystem::exists(s.File("QTX16Cal.Dat")));
  s.p.setup.Calibration[33] = 1.25f;
  s.dialogs.messageAnswers = {MsgAnswer::Yes};
  s.Click(names::kSystemCalUpdate);
  const std::string file = s.Read("QTX16Cal.Dat");
  EXPECT_EQ(file.substr(0, 6), "0\r\n0\r\n");
  EXPECT_NE(file.find("\r\n1.25\r\n1\r\n"), std::string::npos);
}

TEST(SystemMenu, AutoDetectShowsItemsNineToTwelve) {
  SetupProgram s;
  s.Write("Cb.Cfg", "1,2,3,4,5,6,7,8,6200,A,B,C\r\n");
  s.Click(names::kSystemDetect);
  const ShownBox* box = s.dialogs.LastMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "AUTODETECT BASE ADDRESS");
  EXPECT_EQ(box->text.substr(0, 24), "   6200   A   B   C\r\nEnt");
  EXPECT_NE(box->text.find("qtxfilec.000"), std::string::npos);
}

TEST(InputsMenu, CurrentsRemoteAndAccelerometerTexts) {
  SetupProgram s;
  s.UseCard();
  s.Click(names::kInputsCh1Current);
  EXPECT_EQ(s.p.setup[Ch1Current], 2);
  EXPECT_EQ(s.p.card.CurrentSourceBits, 16);
  EXPECT_FALSE(s.card.Calls("PORTOUT").empty()) << "written to the card at once";
  s.Click(names::kInputsCh2Current);
  EXPECT_EQ(s.p.card.CurrentSourceBits, 48);
  s.Click(names::kInputsCh1Current);
  EXPECT_EQ(s.p.setup[Ch1Current], 1);
  EXPECT_EQ(s.p.card.CurrentSourceBits, 32);

  s.Click(names::kInputsRemote);
  s.Click(names::kInputsDllControl);
  EXPECT_EQ(s.p.setup[RemoteControls], 1);
  EXPECT_EQ(s.p.setup[SoftwareRemote], 1);

  s.p.run.AccelModel = "356A";
  s.dialogs.inputAnswers = {"", "352C", std::string(200 * 1024, 'S')};
  s.Click(names::kInputsAccelModel);
  EXPECT_EQ(s.p.run.AccelModel, "356A");
  s.Click(names::kInputsAccelSerial);
  EXPECT_EQ(s.p.run.AccelSerial, "352C");
  // What the page's status box holds.
  s.Click(names::kInputsAccelSerial);
  EXPECT_EQ(s.p.run.AccelSerial, std::string(setup::kAccelTextLength, 'S'));
  EXPECT_EQ(s.dialogs.shown.back().title, "Accelerometer Serial #");
  EXPECT_EQ(s.dialogs.shown.front().defaultText, "") << "no default answer";
}

TEST(ShockHelpMenu, AboutKeyboardAndOnlineHelp) {
  SetupProgram s;
  s.Click(names::kHelpAboutSoftware);
  const ShownBox* about = s.dialogs.LastMessage();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->title, "About the QTX-4 Classical Shock Controller");
  EXPECT_EQ(about->text.substr(0, about->text.find("\r\n\r\n")),
            "   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 \r\n   DLL Version 0");
  EXPECT_NE(about->text.find("Tavrin Oskel, Inc."), std::string::npos);

  for (int code = 1; code <= 12; ++code) {
    const std::string text =
        setup::AboutText(code, kShockHelp.aboutRows[static_cast<std::size_t>(code - 1)], 0, kShockHelp.aboutStyle);
    EXPECT_EQ(text.find("Software updates: ") == std::string::npos, code == 2 || code == 4) << code;
  }

  s.p.run.EditionCode = 13;
  s.dialogs.shown.clear();
  s.Click(names::kHelpAboutSoftware);
  EXPECT_TRUE(s.dialogs.shown.empty());

  s.Click(names::kHelpKeyboard);
  EXPECT_EQ(s.dialogs.LastMessage()->title, " Keyboard Access Keys");
  EXPECT_EQ(s.dialogs.LastMessage()->text,
            " Keyboard Access Keys\r\n\r\n A = Abort \r\n E = Equalize\r\n J = Refresh Screen\r\n P = PreTest "
            "\r\n S = Start Test \r\n X, x = X-axis zoom-in, out\r\n Y, y = Y-axis zoom-in, out");

  s.Click(names::kHelpHelp);
  ASSERT_EQ(s.dialogs.helpFiles.size(), 1u);
  EXPECT_EQ(s.dialogs.helpFiles[0], s.File("help") + "/QTX32JKQ.html");
}

// The help file as installed beside the programs (and these tests):
// menu items without their access-key marks, what a START before equalising
// does, the amplitude box's range, and the scale of each reading against the
// export's channel columns (ADemoPulseFillsBothChannels... holds the program
// to it).
TEST(ShockHelpFile, NamesItemsPlainlyAndTellsWhatTheReaderMustKnow) {
  const std::filesystem::path path =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "help" / "QTX32JKQ.html";
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (std::size_t at = text.find("&amp;"); at != std::string::npos; at = text.find("&amp;", at + 1)) {
    EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(text[at + 5]))) << text.substr(at, 20);
  }
  EXPECT_NE(text.find("<b>Repetition Rate</b>"), std::string::npos);
  EXPECT_NE(text.find("only equalises"), std::string::npos);
  EXPECT_NE(text.find("0.5 to 200 G (0.5 to 1961.4 m/s&sup2;"), std::string::npos);
  EXPECT_NE(text.find("0.8 &times; the mean of four neighbouring column values"), std::string::npos);
  EXPECT_NE(text.find("ACC. is\n0.8 &times; the largest column value"), std::string::npos);
  // The limits as the program holds them: the displacement limit peak to
  // peak (ShockAbortLimitTest), the duration in its record (PulseLength),
  // and how far ACC. reads above the trace (ReadingsOnCard).
  EXPECT_NE(text.find("The displacement limit is peak to peak"), std::string::npos);
  EXPECT_NE(text.find("as a time in ms (1 to 100)"), std::string::npos);
  EXPECT_NE(text.find("16 ms at 10.24 kHz"), std::string::npos);
  EXPECT_NE(text.find("<tr><td>10 to 75</td><td>up to 10 %</td></tr>"), std::string::npos);
}

// Each edition's version line and update line as the program has always
// shown them.
TEST(ShockHelpMenu, AboutRowOfEveryEdition) {
  using setup::UpdatesLine;
  testing_support::ExpectAboutRows(kShockHelp, {{
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::None},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.12, 9/1/2004 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::None},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.11, 9/1/2003 ", UpdatesLine::MakerWeb},
  }});
}

}  // namespace
}  // namespace qtx::shock
