#pragma once
// What the shared templates need of a controller program: the members they
// read by name and the procedures they call, which each program declares
// beside its state (found by argument lookup). Each program's core
// description checks it, `static_assert(ControllerProgram<MyProgram>)`,
// so a program that lacks a member fails there with one message: clang says
// that the program does not satisfy ControllerProgram, then which part it
// misses ("because 'MyProgram' does not satisfy
// 'ProgramWindowAndCommands'"), then the member ("because 'p.taken' would be
// invalid: no member named 'taken' in ..."; for a procedure: "use of
// undeclared identifier 'RedrawPlot'"). A program need not derive its parts
// from ControllerServices, ControllerRunState and ProgramSetup; it has to
// have these names.
//
// Two parts only some programs have are concepts of their own, required by
// the templates that use them: card words kept by the program and a
// profile table editor.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "card/card_driver.h"
#include "shared/core/clock.h"
#include "shared/core/command_table.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/profile_table.h"
#include "shared/core/program_codes.h"
#include "shared/core/remote_lines.h"
#include "shared/core/system_paths.h"
#include "shared/core/taken_commands.h"
#include "shared/core/window_model.h"

namespace qtx {

// `p.io`: the services as the window or a test connects them
// (ConnectControllerServices, ProgramFakes), and the setup's registration.
template <class P>
concept ProgramServices = requires(P& p) {
  { p.io.card } -> std::same_as<CardDriver*&>;
  { p.io.dialogs } -> std::same_as<OperatorDialogs*&>;
  { p.io.clock } -> std::same_as<Clock*&>;
  { p.io.plot } -> std::same_as<DrawingSurface*&>;
  { p.io.picture } -> std::same_as<PlotPicture*&>;
  { p.io.paths } -> std::same_as<SystemPaths&>;
  { p.io.printReport } -> std::same_as<std::function<void()>&>;
  { p.io.quit } -> std::same_as<std::function<void()>&>;
  { p.io.showMainWindow } -> std::same_as<std::function<void()>&>;
  { p.io.printerOrientation } -> std::same_as<std::function<float()>&>;
  { p.io.setPrinterOrientation } -> std::same_as<std::function<void(std::int16_t)>&>;
  { p.io.printerFontSize } -> std::same_as<std::function<float()>&>;
  { p.io.setPrinterFontSize } -> std::same_as<std::function<void(float)>&>;
  { p.io.registerSetupCommands } -> std::same_as<RegisterCommands<P>&>;
};

// `p.run`: the run state that demo mode, the remote-command file, the
// report pictures, the Help and Inputs items and the printer hooks read.
template <class P>
concept ProgramRunState = requires(P& p) {
  { p.run.EditionCode } -> std::same_as<std::int16_t&>;
  { p.run.DemoMode } -> std::same_as<bool&>;
  { p.run.ProfileName } -> std::same_as<std::string&>;
  { p.run.AccelModel } -> std::same_as<std::string&>;
  { p.run.AccelSerial } -> std::same_as<std::string&>;
  { p.run.ReportFileName } -> std::same_as<std::string&>;
  { p.run.ReportShown } -> std::same_as<bool&>;
  { p.run.PrintColorMode } -> std::same_as<PrintColor&>;
  { p.run.SavedPrinterOrientation } -> std::same_as<float&>;
  { p.run.SavedPrinterFontSize } -> std::same_as<float&>;
  { p.run.RemoteCommand } -> std::same_as<std::int32_t&>;
  { p.run.RemoteKey } -> std::same_as<std::string&>;
  { p.run.RemoteLines } -> std::same_as<RemoteLineActivations&>;
};

// `p.setup`: the slots by number, the calibration and the profile (the
// number-entry items, Update Calibration File, the abort band).
template <class P>
concept ProgramSettings = requires(P& p, int slot) {
  { p.setup[slot] } -> std::same_as<float&>;
  { p.setup.Calibration } -> std::same_as<CalibrationTable&>;
  { p.setup.Profile } -> std::same_as<ProfileTable&>;
};

// The window model, the command table HandleCommand runs and what a tick
// took for later (the window's handlers, the remote control).
template <class P>
concept ProgramWindowAndCommands =
    requires(P& p, std::string_view control, RegisterCommands<P> setup) {
      { p.window } -> std::same_as<WindowModel&>;
      { p.commands.Run(p, control, setup) } -> std::same_as<bool>;
      { p.taken } -> std::same_as<TakenCommands<P>&>;
    };

// The procedures the window, the remote control and the shared commands call
// on the program.
template <class P>
concept ProgramProcedures = requires(P& p, std::int16_t key, double x, double y) {
  HandleKeyCommand(p, key);
  CloseMainWindow(p);
  ExitProgram(p);
  AbortTest(p);
  WriteCardRegisters(p);
  ShowCursorReadout(p, x, y);
  RedrawResizedPlot(p);
  RedrawPlot(p);
};

// A controller program as the shared glue reads it; its application holds
// one made at power-on.
template <class P>
concept ControllerProgram = std::default_initializable<P> && ProgramServices<P> && ProgramRunState<P> &&
                            ProgramSettings<P> && ProgramWindowAndCommands<P> && ProgramProcedures<P>;

// A program that keeps the card's base address, drive level and digital
// input word (DriveCodeDemoCard, PollRemoteLinesOnCard).
template <class P>
concept ProgramWithCardWords = requires(P& p) {
  { p.card.CardBaseAddress } -> std::same_as<std::int32_t&>;
  { p.card.DriveLevelCode } -> std::same_as<std::int16_t&>;
  { p.card.DigitalInputWord } -> std::same_as<std::int16_t&>;
};

// A program with a profile table editor (OpenProfileEditor,
// RefreshProfileEditor, the abort band).
template <class P>
concept ProgramWithProfileEditor = requires(P& p) {
  { p.io.openProfileEditor } -> std::same_as<std::function<void()>&>;
  { p.io.refreshProfileEditor } -> std::same_as<std::function<void()>&>;
};

}  // namespace qtx
