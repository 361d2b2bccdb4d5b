// A custom waveshape file, chosen from the Shock Setup menu, drives a pulse
// of that shape through the stand-in card and its simulated shaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "card/card_driver.h"
#include "card/testing/standin_card.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/system_paths.h"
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
  p.io.registerSetupCommands = ShockSetupDescription().commands;
  StartController(p);
  dialogs.inputAnswers.push_back("6200");
  HandleCommand(p, names::kSystemAddress);
  ASSERT_EQ(p.run.DemoMode, 0);

  dialogs.fileAnswers.push_back(folder.File("QTXWaveC.001"));
  HandleCommand(p, names::kShockShapeCustom);
  ASSERT_EQ(p.setup[PulseShape], 9);
  EqualizeSystem(p);
  ASSERT_EQ(p.run.Equalized, 1) << p.window.Caption(names::kLblStatus);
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

}  // namespace
}  // namespace qtx::shock
