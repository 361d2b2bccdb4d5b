#pragma once
// What the shared templates need of a controller program: its ProgramBase
// (program_base.h), which holds every member they read and reaches the
// eight procedures they call through the program's core description. Each
// program's description checks it beside the procedures it names,
// `static_assert(ControllerProgram<MyProgram>)`. A member cannot go
// missing from a program, and a procedure the description does not name, or
// names under a name the program lacks, fails there, in one message.
//
// What a program declares beside its base is required by the templates
// that use it: its run (ProgramWithRun, test_run.h: the run types and
// procedures of its run header), which every program has; and two parts
// only some programs have: card words kept by the program (random, shock)
// and a profile table editor (random, sine: a program whose services derive
// from ProfileEditorHooks). Each core description checks those it has.
#include <concepts>
#include <cstdint>
#include <string_view>

#include "shared/core/operator_dialogs.h"
#include "shared/core/program_base.h"
#include "shared/core/program_services.h"
#include "shared/core/test_run.h"

namespace qtx {

// The program of a ProgramBase, found by deduction from the base it derives
// from; only ever named in a concept.
template <class Program, class Run, class Services, auto describe>
Program ProgramOfBase(const ProgramBase<Program, Run, Services, describe>&);

// A controller program as the shared glue reads it: derived from its
// ProgramBase, and with the eight procedures named in its description (which
// the base's `Procedures()` gives). Its application holds one made at
// power-on.
template <class P>
concept ControllerProgram = std::default_initializable<P> && requires(const P& p) {
  { ProgramOfBase(p) } -> std::same_as<P>;
};

// A program that keeps the card's base address, drive level and digital
// input word (DriveCodeDemoCard, PollRemoteLinesOnCard).
template <class P>
concept ProgramWithCardWords = ControllerProgram<P> && requires(P& p) {
  { p.card.CardBaseAddress } -> std::same_as<std::int32_t&>;
  { p.card.DriveLevelCode } -> std::same_as<std::int16_t&>;
  { p.card.DigitalInputWord } -> std::same_as<std::int16_t&>;
};

// A program with a profile table editor (OpenProfileEditor,
// RefreshProfileEditor, the abort band): its services derive from the
// editor's hooks.
template <class P>
concept ProgramWithProfileEditor = ControllerProgram<P> && std::derived_from<decltype(P::io), ProfileEditorHooks>;

// The click of a control in any of the programs: its handler by name, run
// under its road (RunUnderRoad); an unknown name does nothing.
template <ControllerProgram Program>
void HandleCommand(Program& p, std::string_view controlName) {
  p.commands.Run(p, controlName, p.setupCommands,
                 [](Program& q, std::string_view control, const TableCommand<Program>& command) {
                   RunUnderRoad(q, command.road, control, command.run);
                 });
}

// A program's dialogs, the form every setup command asks through: its
// window's, or without a window dialogs that answer as if cancelled.
template <ControllerProgram Program>
OperatorDialogs& Dialogs(Program& p) {
  return DialogsOrNone(p.io.dialogs);
}

// File > Print Report: the program's printed report; nothing where no
// printer layer is wired.
template <ControllerProgram Program>
void PrintReportCommand(Program& p) {
  if (p.io.printReport) p.io.printReport();
}

}  // namespace qtx
