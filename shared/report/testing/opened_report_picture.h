#pragma once
// File > Open Report shows a saved report picture in the plot; Print Report
// prints that picture until the plot is drawn again over it, and the page
// from then on. Each program's test lists the commands that do and do not
// draw over it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shared/core/command_table.h"
#include "shared/report/testing/recording_printer.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::report {

struct PictureEraseCase {
  std::string command;  // a control name, or one key
  bool erases;
};

// For each case: a fresh `Fixture` (a program's core fixture) started by
// `start`, the picture opened, the command given, and Print Report.
template <typename Fixture>
void ExpectPrintReportPrintsThePageOnceErased(void (Fixture::*start)(), std::initializer_list<PictureEraseCase> cases) {
  for (const auto& c : cases) {
    Fixture prog;
    (prog.*start)();
    prog.p.run.ReportShown = true;  // File > Open Report
    if (c.command.size() == 1) {
      prog.p.Procedures().HandleKeyCommand(prog.p, c.command[0]);
    } else {
      HandleCommand(prog.p, c.command);
    }
    RecordingPrinter printer;
    PrintReport(prog.p, printer);
    EXPECT_EQ(printer.calls.back(), c.erases ? "end doc" : "window image") << c.command;
  }
}

// A page whose snapshot `s` shows the opened picture prints the window's
// image and draws nothing; the printer is returned for a program's own checks.
template <typename Snapshot>
RecordingPrinter ExpectOpenedPicturePrintsTheWindowOnly(Snapshot s) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  s.reportShown = true;
  PrintReport(printer, dialogs, s);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "window image"}));
  EXPECT_TRUE(printer.page.records.empty());
  return printer;
}

}  // namespace qtx::report
