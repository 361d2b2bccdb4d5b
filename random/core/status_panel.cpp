#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/core/edition_table.h"
#include "shared/core/latin1_text.h"
#include "shared/core/numbers.h"
#include "shared/core/status_panel.h"

namespace qtx::random {

namespace {

// ---- fixed label tables

constexpr CodeText kFilterTexts[] = {
    {kHammingWindow, " FILTER = HAMMING"}, {kHanningWindow, " FILTER = HANNING"}, {kRectangularWindow, " FILTER = NONE   "}};
constexpr const char* kFilterOther = " FILTER= BLACKMAN";

constexpr CodeText kXAxisNumbers[] = {
    {k4000HzZoom, "1                                    10                                 100                           1000           4000"},
    {k2000HzZoom, "1                                      10                                   100                                 1000Hz."},
    {2, "1                                          10                                        100                                   1000"},
    {k500HzZoom, "1                                               10                                            100                           500"},
};

// The y-axis numbers, labels from top to bottom, columns YZoom 4, 3, 2, 1,
// 0, -1. nullptr is a label left blank (six blanks).
constexpr float kYZoomColumns[6] = {4, 3, 2, 1, 0, -1};
using YTable = std::array<std::array<const char*, 6>, 10>;

constexpr YTable kYNumbersEnglish = {{
    {"  100 ", "  10. ", "  1.0 ", "  0.1 ", "   1.0 ", "   0.1 "},
    {"  10 ", "  1.0 ", nullptr, nullptr, "  0.1 ", " 10-2 "},
    {nullptr, nullptr, "  0.1 ", nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, " 10-2 ", nullptr, nullptr},
    {"  1.0 ", "  0.1 ", nullptr, nullptr, " 10-2 ", " 10-3 "},
    {" 10-1 ", " 10-2 ", nullptr, nullptr, " 10-3 ", " 10-4 "},
    {nullptr, nullptr, nullptr, " 10-3 ", nullptr, nullptr},
    {nullptr, nullptr, " 10-3 ", nullptr, nullptr, nullptr},
    {" 10-2 ", " 10-3 ", nullptr, nullptr, " 10-4 ", " 10-5 "},
    {" 10-3 ", " 10-4 ", " 10-4 ", " 10-4 ", " 10-5 ", " 10-6 "},
}};

constexpr YTable kYNumbersMetric = {{
    {"10000 ", " 1000 ", "  100 ", "   10 ", "   100", "   10."},
    {" 1000 ", "  100 ", nullptr, nullptr, "   10 ", "  1.0 "},
    {nullptr, nullptr, "  10. ", nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, "  1.0 ", nullptr, nullptr},
    {"  100 ", "   10 ", nullptr, nullptr, " 1.0 ", " 10-1 "},
    {"   10 ", "    1 ", nullptr, nullptr, " 10-1 ", " 10-2 "},
    {nullptr, nullptr, nullptr, "  0.1 ", nullptr, nullptr},
    {nullptr, nullptr, "  0.1 ", nullptr, nullptr, nullptr},
    {"  1.0 ", "  0.1 ", nullptr, nullptr, " 10-2 ", " 10-3 "},
    {"  0.1 ", "  .01 ", "  .01 ", "  .01 ", " 10-3 ", " 10-4 "},
}};

constexpr const char* kBlankYNumber = "      ";

// A click of the level spin button refused at the level's bound.
constexpr const char* kLevelRefusedText = " LEVEL AT LIMIT";

void SetYNumbers(WindowModel& w, const YTable& table, float yZoom) {
  for (int col = 0; col < 6; ++col) {
    if (yZoom != kYZoomColumns[col]) continue;
    for (int row = 0; row < 10; ++row) {
      const char* text = table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      w.SetCaption(names::kYAxisNumbers[static_cast<std::size_t>(row)], text ? text : kBlankYNumber);
    }
  }
}

std::string Pattern(double value, const char* pattern) { return FormatPattern(value, pattern); }

// The three readouts of the level asked, Dref, Vref and Gref, at the level
// factor `lf`, in the units in force (none in units of no table).
struct References {
  std::string disp, vel, acc;
};
std::optional<References> ReferenceReadouts(const RandomProgram& p, float lf) {
  const LiveReadings& l = p.live;
  const float units = p.setup[Units];
  if (units == kEnglishUnits) {
    return References{" Dref = " + Pattern(lf * l.ReferenceDisp, "####.#") + " MILS ",
                      " Vref = " + Pattern(lf * l.ReferenceVel, "###.##") + " IPS-PK",
                      " Gref = " + Pattern(lf * l.ProfileRms, "###.##") + " G-RMS "};
  }
  if (units == kMetricUnits) {
    const float g = kMetresPerSecondSquaredPerG<float>;
    return References{" Dref = " + Pattern(lf * 0.0254f * l.ReferenceDisp, "###.##") + " MM    ",
                      " Vref = " + Pattern(lf * 2.54f * l.ReferenceVel, "###.##") + " CM/SEC",
                      " Gref = " + Pattern(lf * g * l.ProfileRms, "####.#") + " M/S^2 "};
  }
  return std::nullopt;
}

void ShowReferences(WindowModel& w, const std::optional<References>& r) {
  if (!r) return;
  w.SetCaption(names::kLblDref, r->disp);
  w.SetCaption(names::kLblVref, r->vel);
  w.SetCaption(names::kLblAref, r->acc);
}

// A number a pattern shows of a level: a digit other than 0 (a level too
// small for the pattern reads "." or ".00").
bool ReadsAsNumber(const std::string& text) { return text.find_first_of("123456789") != std::string::npos; }

void ShowEnglish(RandomProgram& p) {
  WindowModel& w = p.window;
  const RunState& r = p.run;
  const LiveReadings& l = p.live;
  ShowReferences(w, ReferenceReadouts(p, r.LevelFactor));
  w.SetCaption(names::kLblProfile, PathTail(r.ProfileName, 16));
  w.SetCaption(names::kLblDisp, " DISP. = " + Pattern(l.MeasuredDisp, "###.0") + " MILS ");
  w.SetCaption(names::kLblVel, " VEL. = " + Pattern(l.MeasuredVel, "###.00") + " IPS-PK");
  w.SetCaption(names::kLblAccBottom, " ACC. = " + Pattern(l.MeasuredAccel, "###.00") + " G-RMS ");
  w.SetCaption(names::kLblComp, " RmsCur = " + Pattern(l.ControlValue, "###.00") + " Grms");
  w.SetCaption(names::kLblAcc, Pattern(l.MeasuredAccel, "  ##0.00"));
  w.SetCaption(names::kYAxisUnit, " G^2/Hz");
  w.SetCaption(names::kYAxisUnitSpare, "       ");
  SetYNumbers(w, kYNumbersEnglish, p.setup[YZoom]);
}

void ShowMetric(RandomProgram& p) {
  WindowModel& w = p.window;
  const RunState& r = p.run;
  const LiveReadings& l = p.live;
  const float g = kMetresPerSecondSquaredPerG<float>;
  ShowReferences(w, ReferenceReadouts(p, r.LevelFactor));
  w.SetCaption(names::kLblProfile, PathTail(r.ProfileName, 20));
  // A leading zero: a small displacement must not read as a lone point.
  w.SetCaption(names::kLblDisp, " DISP. = " + Pattern(l.MeasuredDisp * 0.0254f, "##0.00") + " MM   ");
  w.SetCaption(names::kLblVel, " VEL. = " + Pattern(l.MeasuredVel * 2.54f, "###.00") + " CM/SEC");
  w.SetCaption(names::kLblAccBottom, " ACC. = " + Pattern(l.MeasuredAccel * g, "####.##") + " M/S^2 ");
  w.SetCaption(names::kLblComp, " RmsCur = " + Pattern(l.ControlValue * g, "####.00") + " M/S^2");
  w.SetCaption(names::kLblAcc, Pattern(l.MeasuredAccel * g, "  ###0.00"));
  w.SetCaption(names::kYAxisUnitSpare, "       ");
  w.SetCaption(names::kYAxisUnit, "M^2/S^3");
  SetYNumbers(w, kYNumbersMetric, p.setup[YZoom]);
}

}  // namespace

bool ReferenceReadoutsReadAsNumbers(const RandomProgram& p, float levelFactor) {
  const std::optional<References> r = ReferenceReadouts(p, levelFactor);
  return !r || (ReadsAsNumber(r->disp) && ReadsAsNumber(r->vel) && ReadsAsNumber(r->acc));
}

void SetDealerWindowTitle(RandomProgram& p) {
  const std::string title = EditionStartTitle(p.run.EditionCode, RandomCoreDescription().product);
  if (!title.empty()) p.window.caption = title;
}

void UpdateStatusPanel(RandomProgram& p) {
  WindowModel& w = p.window;
  RunState& r = p.run;
  const RandomSetup& s = p.setup;

  w.SetCaption(names::kLblAbort, " ABORT = " + Pattern(s[AbortLimitDb], "##.#") + " DB.");
  w.SetCaption(names::kLblPreTest, " PRETEST = " + Pattern(s[PretestLevelDb], "-##.#") + " DB.");
  w.SetCaption(names::kLblFilter, TextOfCode(kFilterTexts, s[WindowType], kFilterOther));
  w.SetCaption(names::kLblLoop, " LOOP # = " + PlainNumber(r.LoopCount));
  w.SetCaption(names::kLblTest, " Test = " + StrNumber(IntFloor(s[TestDuration] / kSecondsPerDay)) + ":" +
                              ClockText(s[TestDuration], true));

  // Measured on the monotonic clock, the interval already spans any midnight.
  r.ElapsedSeconds = static_cast<float>(TestSecondsSoFar(p));
  // The shown time stops with the test, and the export writes the time
  // shown: after a stop, a pause or an abort it stays as the label has it.
  if (TestUnderWay(p)) {
    r.ElapsedDaysText = ElapsedDayPrefix(r.ElapsedSeconds);
    r.ElapsedAsTime = static_cast<float>(ElapsedAsTime(r.ElapsedSeconds));
    w.SetCaption(names::kLblElapsedTime, " E.T. = " + r.ElapsedDaysText + ClockText(r.ElapsedSeconds, true));
  }

  if (const char* numbers = TextOfCode(kXAxisNumbers, s[XZoom], nullptr)) w.SetCaption(names::kXAxisNumbers, numbers);

  if (s[Units] == kEnglishUnits) {
    ShowEnglish(p);
  } else if (s[Units] == kMetricUnits) {
    ShowMetric(p);
  }

  std::string controlMode = s[ControlMode] == kManualControl ? "    MANUAL " : "   AUTOMATIC";
  // A test ended says how until the next start: stopped, paused or aborted,
  // and why when a change of setup, profile or card ended it, unless an
  // abort limit has its own word to say.
  const bool ended = !TestUnderWay(p);
  const char* word = ended ? RunEndWord(r.Run.lastEnd) : nullptr;
  const char* why = ended ? RunEndText(r.Run.lastEnd) : nullptr;
  w.SetCaption(names::kLblMode, r.AbortCode > 0 ? "ABORTED" : word ? word : "  MODE ");
  if (why) controlMode = why;
  if (r.AbortCode > 0) controlMode = "  " + r.AbortText;
  if (r.DemoMode) controlMode = " DEMO MODE  ";
  // Said over the control mode, which it did not change: the operator's
  // click just now had no effect. An end's words say more (why the shaker
  // stopped) and stand until the next start, whether the click came before
  // the end or after it.
  if (r.LevelRefused && !why && r.AbortCode <= 0 && !r.DemoMode) controlMode = kLevelRefusedText;
  w.SetCaption(names::kLblControlMode, controlMode);

  if (TestUnderWay(p)) w.SetCaption(names::kLblFreq, ClockText(r.ElapsedSeconds, false));
  w.gauges[names::kGauge] = RoundToInt32(p.live.CompDb);
  ShowCommonStatus(w, r, p.io.clock, RandomCoreDescription().product);
}

}  // namespace qtx::random
