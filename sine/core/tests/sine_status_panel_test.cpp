/*
 * Checks what UpdateStatusPanel writes onto the main window (captions, lamp colours, the gauge and
 * the window title) from the program's setup, run and live state. Most tests start from a program
 * at power-on, change one field, call Update and compare the result. The BigReadout suite builds a
 * fresh program for each case. The edition test sets the built edition before Start, since Start
 * copies it into the run state and the setup.
 */
#include <gtest/gtest.h>

#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

// Start runs in SetUp, so each test begins from power-on setup, which is in demo mode, as the DEMO
// MODE text below shows.
class SineStatusPanel : public ::testing::Test {
 protected:
  void SetUp() override { c.Start(); }
  void Update() { UpdateStatusPanel(c.p); }
  CoreProgram c;
};

TEST_F(SineStatusPanel, PowerOnTexts) {
  // Nothing is changed before this first update, so every expected text is a power-on default.
  Update();
  const std::pair<const char*, const char*> texts[] = {
      {names::kLblLL, " L.LIMIT = 5. Hz."},         {names::kLblUL, " U.LIMIT = 5000. Hz."},
      {names::kLblRate, " RATE = 3. OCT/M."},        {names::kLblSweepType, " LOGARITHMIC"},
      {names::kLblSweepNumber, " SWEEP# 0 OF 1"},    {names::kLblProfileName, " DEFAULT PROFILE"},
      {names::kLblServoRate, " RATE = MEDIUM"},      {names::kLblServoSpeed, " DIRECTION = UP"},
      {names::kLblComp, " COMP. = 70.0 Db."},        {names::kLblControlMode, " DEMO MODE  "},
      {names::kLblControl, " CONTROL"},              {names::kLblFreq, " 5.0"},
      {names::kLblFreqBottom, " FREQ. = 5.0 HZ."},   {names::kLblChannel, "CH#1"},
      {names::kLblSweep, "  SWEEP- UP "},            {names::kLblAxisUnit, "G-PEAK"},
      {names::kLblDisp, " DISP. = .1 MILS "},        {names::kLblAccBottom, " ACC. = .1 G-PK "},
      {names::kLblLevelCaption, "ACCELERATION "},          {names::kLblLevel, "   0.10"},
      {names::kYAxisNumber29, " 100."},                    {names::kYAxisNumber34, "     "},
      {names::kYAxisNumber32, "  0.1"},                    {names::kLblTime, " 12:00:00"},
      {names::kLblDate, " 2000-01-01"},
  };
  // The label is streamed with each failure, so a mismatch names the caption it came from.
  for (const auto& [label, text] : texts) EXPECT_EQ(c.Caption(label), text) << label;
  EXPECT_EQ(c.p.window.caption,
            "QTX-4 DIGITAL SINE CONTROLLER DEMO     KELBROOK DYNAMICS              MAPLE RIDGE, USA");
  EXPECT_FALSE(c.p.window.labels[names::kLblCursor].visible);
  // The gauge shows the same 70 as the COMP. text above.
  EXPECT_EQ(c.p.window.gauges[names::kGauge], 70);
}

TEST_F(SineStatusPanel, LampsFollowTheSegmentMode) {
  const Rgb red{255, 0, 0}, black{0, 0, 0};
  struct Case {
    float mode;
    Rgb d, v, a;
  };
  // Segment modes 1, 2 and 3 light the D, V and A lamps in turn, and the other two stay black.
  const Case cases[] = {{1, red, black, black}, {2, black, red, black}, {3, black, black, red}};
  for (const Case& k : cases) {
    c.p.run.CurrentSegmentMode = k.mode;
    Update();
    EXPECT_EQ(c.p.window.Label(names::kLblDMode).backColor, k.d) << k.mode;
    EXPECT_EQ(c.p.window.Label(names::kLblVMode).backColor, k.v) << k.mode;
    EXPECT_EQ(c.p.window.Label(names::kLblAMode).backColor, k.a) << k.mode;
  }
  // Mode 4 runs straight after mode 3 lit A, so A still being red shows that mode 4 recolours no
  // lamp.
  c.p.run.CurrentSegmentMode = 4;
  Update();
  EXPECT_EQ(c.p.window.Label(names::kLblAMode).backColor, red) << "a J segment leaves the lamps";
}

// The big readout names the quantity it shows and that quantity's unit; the
// level axis's unit stays that of the axis.
struct ReadoutCase {
  const char* name;
  float units, displayMode, segmentMode;
  float disp, vel, accel;
  const char* caption;
  const char* value;
  const char* unit;
  const char* axisUnit;
};

// Lets gtest name a failing case by its name field instead of printing the struct's bytes.
void PrintTo(const ReadoutCase& k, std::ostream* os) { *os << k.name; }

class BigReadout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(BigReadout, NamesTheQuantityAndItsUnit) {
  const ReadoutCase& k = GetParam();
  CoreProgram c;
  c.Start();
  c.p.setup[Units] = k.units;
  c.p.setup[DisplayMode] = k.displayMode;
  c.p.run.CurrentSegmentMode = k.segmentMode;
  c.p.live.MeasuredDisp = k.disp;
  c.p.live.MeasuredVel = k.vel;
  c.p.live.MeasuredAccel = k.accel;
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kLblLevelCaption), k.caption);
  EXPECT_EQ(c.Caption(names::kLblLevel), k.value);
  EXPECT_EQ(c.Caption(names::kLblLevelUnit), k.unit);
  EXPECT_EQ(c.Caption(names::kLblAxisUnit), k.axisUnit);
}

// Display mode 2 follows the segment mode, while display mode 1 shows acceleration even on a
// displacement segment. Metric cases convert the same readings: 15.748 mils shows as .4 mm, 10
// in/s as 25.4 cm/s, and 1.5 g as 14.7 m/s^2, which is also the axis unit.
INSTANTIATE_TEST_SUITE_P(
    Sine, BigReadout,
    ::testing::Values(
        ReadoutCase{"EnglishDisplacement", 0, 2, 1, 101.8f, 5, 3, "DISPLACEMENT ", "   101.8", "MILS P-P", "G-PEAK"},
        ReadoutCase{"EnglishVelocity", 0, 2, 2, 50, 123.456f, 3, "  VELOCITY   ", "   123.5", "IPS-PEAK", "G-PEAK"},
        ReadoutCase{"EnglishAcceleration", 0, 2, 3, 50, 5, 0.5f, "ACCELERATION ", "   0.50", "G-PEAK", "G-PEAK"},
        ReadoutCase{"AccelerationOnlyOnADSegment", 0, 1, 1, 50, 5, 12, "ACCELERATION ", "   12.00", "G-PEAK", "G-PEAK"},
        ReadoutCase{"MetricDisplacement", 1, 2, 1, 15.748f, 5, 3, "DISPLACEMENT ", ".4", "MM P-P", " M/S^2"},
        ReadoutCase{"MetricVelocity", 1, 2, 2, 50, 10, 3, "  VELOCITY ", "25.4", "CM/S-PEAK", " M/S^2"},
        ReadoutCase{"MetricAcceleration", 1, 1, 1, 50, 5, 1.5f, "ACCELERATION ", "  14.7", " M/S^2", " M/S^2"}));

// The bottom line's readouts, small acceleration readings among them; each
// reading is given to all three quantities, so a factor of another quantity
// shows.
TEST_F(SineStatusPanel, BottomReadoutsShowEachQuantityInItsUnits) {
  struct Case {
    const char* label;
    float units;
    float reading;
    const char* text;
  };
  const Case cases[] = {{names::kLblAccBottom, 0, 0.04f, " ACC. = .04 G-PK "},
                        {names::kLblAccBottom, 1, 0.01f, " ACC. = 0.1 M/S^2 "},
                        {names::kLblAccBottom, 1, 0.04f, " ACC. = 0.4 M/S^2 "},
                        {names::kLblAccBottom, 1, 1.5f, " ACC. = 14.7 M/S^2 "},
                        {names::kLblDisp, 0, 15.748f, " DISP. = 15.7 MILS "},
                        {names::kLblDisp, 1, 15.748f, " DISP. = .4 MM   "},
                        {names::kLblVel, 0, 10, " VEL.  = 10.0 IPS-PK  "},
                        {names::kLblVel, 1, 10, " VEL.  = 25.4 CM/SEC  "}};
  for (const Case& k : cases) {
    c.p.setup[Units] = k.units;
    // All three quantities get the same reading, so each label shows its own factor. For example,
    // 0.04 g in metric reads 0.4 m/s^2, and 10 in/s reads 25.4 cm/sec.
    c.p.live.MeasuredDisp = c.p.live.MeasuredVel = c.p.live.MeasuredAccel = k.reading;
    Update();
    EXPECT_EQ(c.Caption(k.label), k.text) << k.label << " " << k.units;
  }
  // Units is still 1 from the last case, so the level axis numbers checked here are the metric
  // ones.
  EXPECT_EQ(c.Caption(names::kYAxisNumber29), " 1000") << "metric level numbers";
}

TEST_F(SineStatusPanel, ControlModeTextsInTheirOrder) {
  // Demo mode is turned off first; with it on, the power-on text is DEMO MODE instead of
  // AUTOMATIC.
  c.p.run.DemoMode = false;
  Update();
  EXPECT_EQ(c.Caption(names::kLblControlMode), "   AUTOMATIC");
  c.p.setup[ControlMode] = 1;
  Update();
  EXPECT_EQ(c.Caption(names::kLblControlMode), "    MANUAL ");
  // With demo mode back on, remote frequency control still wins, so the remote text takes
  // precedence over the demo text.
  c.p.run.DemoMode = true;
  c.p.run.RemoteFreqOn = true;
  Update();
  EXPECT_EQ(c.Caption(names::kLblControlMode), " Remote Control");
  // An abort code changes the CONTROL label, not the control-mode label.
  c.p.run.AbortCode = 4;
  Update();
  EXPECT_EQ(c.Caption(names::kLblControl), " ABORTED");
}

// Rates with fractions show each type's own digits: two decimals in octaves
// per minute, one in Hz per second and per step, two in the step's minutes.
TEST_F(SineStatusPanel, RateTextsBySweepType) {
  struct RateCase {
    float type, rate, dwell;
    const char* text;
  };
  // Each rate is paired with a sweep type. 2.25 oct/min keeps two decimals, 1.26 Hz/s rounds to
  // 1.3, and Mil-167 shows both the rate and its dwell minutes, 1.25 keeping two decimals.
  const RateCase cases[] = {{1, 3, 2, " RATE = 3. OCT/M."},      {1, 2.25f, 2, " RATE = 2.25 OCT/M."},
                            {1, 0.5f, 2, " RATE = .5 OCT/M."},     {2, 3, 2, " RATE = 3. HZ/S."},
                            {2, 1.26f, 2, " RATE = 1.3 HZ/S."},  {3, 3, 2, " RATE = 3. HZ/ 2. M"},
                            {3, 2.5f, 1.25f, " RATE = 2.5 HZ/ 1.25 M"}};
  for (const RateCase& k : cases) {
    c.p.setup[SweepType] = k.type;
    c.p.setup[SweepRate] = k.rate;
    c.p.setup[Mil167DwellTime] = k.dwell;
    Update();
    EXPECT_EQ(c.Caption(names::kLblRate), k.text) << k.type << " " << k.rate;
  }
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

// The start-up title survives the main window's loading, which happens later
// in StartController, and holds until the first status update.
TEST(SineWindowTitles, StartControllerShowsTheDealerTitleOfItsEdition) {
  const std::pair<std::int16_t, std::string> editions[] = {
      {3, "QTX-4 DIGITAL SINE CONTROLLER      RUVALO INSTRUMENTS      "},
      {7, "QTX-4 DIGITAL SINE CONTROLLER   SOLMARK PRODUCTS   "},
      {11, "QTX-4 DIGITAL SINE CONTROLLER"},
  };
  // Each edition gets its own program, because builtEdition must be set before Start reads it.
  for (const auto& [edition, title] : editions) {
    CoreProgram c;
    c.p.builtEdition = edition;
    c.Start();
    EXPECT_EQ(c.p.run.EditionCode, edition);
    EXPECT_EQ(c.p.setup[EditionCodeCopy], edition);
    // rfind with a start of 0 only matches at the front, so this checks that the caption begins
    // with the edition's title.
    EXPECT_EQ(c.p.window.caption.rfind(title, 0), 0u) << edition << ": " << c.p.window.caption;
    UpdateStatusPanel(c.p);
    // The first status update replaces the start-up title with EditionWindowTitle's text for that
    // edition.
    EXPECT_EQ(c.p.window.caption, EditionWindowTitle(edition, "QTX-4 DIGITAL SINE CONTROLLER"));
  }
}

}  // namespace
}  // namespace qtx::sine
