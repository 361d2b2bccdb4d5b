#include "shared/setup/main_window_commands.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

// The Servo Off button also holds a running sweep; the menu item does not.
void ServoOffButton(SineProgram& p) {
  if (p.run.SweepRunning()) HoldSweep(p);
  StopServo(p);
}

// The Test Run menu's limits move the frequency without ending the test;
// a test under way goes on from there as after a jump.
void MoveSweepTo(SineProgram& p, float hz) {
  const float from = p.run.DriveFrequency;
  p.run.DriveFrequency = hz;
  AdjustRun(p, SweepMoved{from});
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
constexpr NamedCommand<SineProgram> kCoreCommands[] = {
    {names::kCmdServoOn, StartServo},
    {names::kRunServoOn, StartServo},
    {names::kCmdServoOff, ServoOffButton},
    {names::kRunServoOff, StopServo},
    {names::kCmdRun, RunSweep},
    {names::kRunRun, RunSweep},
    {names::kCmdHold, HoldSweep},
    {names::kRunHold, HoldSweep},
    {names::kRunLL, MoveToLowerLimit},
    {names::kRunUL, MoveToUpperLimit},
    {names::kRunDirUp, DirectionUp},
    {names::kRunDirDown, DirectionDown},
    {names::kRunToggle, CycleDisplayChannel},
    {names::kLblChannel, CycleDisplayChannel},
    {names::kRunDemo, DemoRoutine},
    {names::kInputsDllControl, SoftwareRemoteControl},
};

}  // namespace

void RegisterCoreCommands(CommandTable& table) {
  AddCommands<SineProgram>(table, kCoreCommands);
  AddCommands<SineProgram>(table, setup::CommonWindowCommands<SineProgram>(
                                      {.colors = names::kFileColorColors, .monochrome = names::kFileColorMono}));
}

}  // namespace qtx::sine
