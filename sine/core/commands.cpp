#include "shared/setup/main_window_commands.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

// The Servo Off button also holds a running sweep (ServoOffAndHold); the
// menu item does not.
void ServoOffItem(SineProgram& p) { HandBack(p, Paused{.sweepHeld = false}); }

// The Test Run menu's limits move the frequency without ending the test;
// a test under way goes on from there as after a jump.
void MoveSweepTo(SineProgram& p, float hz) {
  const float from = p.run.DriveFrequency;
  p.run.DriveFrequency = hz;
  HandBack(p, SweepMoved{from});
}
void MoveToLowerLimit(SineProgram& p) { MoveSweepTo(p, p.setup[LowerFreqLimit]); }
void MoveToUpperLimit(SineProgram& p) { MoveSweepTo(p, p.setup[UpperFreqLimit]); }

void DirectionUp(SineProgram& p) {
  p.window.Check(names::kRunDirDown, false);
  p.window.Check(names::kRunDirUp, true);
  p.run.SweepDirection = Direction::kUp;
}

void DirectionDown(SineProgram& p) {
  p.window.Check(names::kRunDirUp, false);
  p.window.Check(names::kRunDirDown, true);
  p.run.SweepDirection = Direction::kDown;
}

// Inputs > Software Remote Control: the mark and its slot; turned off, the
// level and frequency that the file imposed are given up with it, so the
// sweep and the profile take over again.
void SoftwareRemoteControl(SineProgram& p) {
  ClickMark(SineCoreDescription().marks(), names::kInputsDllControl, p.setup.TestSetup, p.window);
  if (p.setup[SoftwareRemote] == kRemoteFileOn) return;
  p.run.RemoteLevelOn = false;
  p.run.RemoteFreqOn = false;
}

// The run buttons and the Test Run items, the channel label and Software
// Remote Control; beside them the items every window has
// (CommonWindowCommands).
// Beside each, what it does to a test under way: Servo On with the servo
// driving is in effect already and keeps the drive; Run and the direction
// choose where the servo goes next, at the level it holds, and Hold keeps
// it where it is.
constexpr NamedCommand<SineProgram> kCoreCommands[] = {
    {names::kCmdServoOn, StartServo, kNeedsNothing},
    {names::kRunServoOn, StartServo, kNeedsNothing},
    // The test waits, its sweep time kept, for the next Servo On.
    {names::kCmdServoOff, ServoOffAndHold, kAdjusts<Paused>},
    {names::kRunServoOff, ServoOffItem, kAdjusts<Paused>},
    {names::kCmdRun, RunSweep, kNeedsNothing},
    {names::kRunRun, RunSweep, kNeedsNothing},
    {names::kCmdHold, HoldSweep, kAdjusts<SweepHeld>},
    {names::kRunHold, HoldSweep, kAdjusts<SweepHeld>},
    {names::kRunLL, MoveToLowerLimit, kAdjusts<SweepMoved>},
    {names::kRunUL, MoveToUpperLimit, kAdjusts<SweepMoved>},
    {names::kRunDirUp, DirectionUp, kNeedsNothing},
    {names::kRunDirDown, DirectionDown, kNeedsNothing},
    {names::kRunToggle, CycleDisplayChannel, kNeedsNothing},
    {names::kLblChannel, CycleDisplayChannel, kNeedsNothing},
    // The drive and the levels of a test belong to the card it ran on.
    {names::kRunDemo, DemoRoutine, EndsRun(RunEnd::CardChanged)},
    // Turned off, a level that the file imposed is given up and the
    // profile's taken again at the next pass, as a remote level let go.
    {names::kInputsDllControl, SoftwareRemoteControl, ReadAsItGoes(kAdjusts<RemoteLevel>)},
};
}  // namespace

void RegisterCoreCommands(CommandTable& table) {
  AddCommands<SineProgram>(table, kCoreCommands);
  AddCommands<SineProgram>(table, setup::CommonWindowCommands<SineProgram>(
                                      {.colors = names::kFileColorColors, .monochrome = names::kFileColorMono},
                                      EndsRun(RunEnd::Operator)));
}

}  // namespace qtx::sine
