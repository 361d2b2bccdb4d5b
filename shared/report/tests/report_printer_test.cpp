/*
 * These tests check how PrintReportPage answers printer errors. A RecordingPrinter logs document
 * calls and fails chosen steps through its fault hooks. ScriptedDialogs gives the error box's
 * answers in order. Each procedure's lines are counted by colour to see what was drawn. The call
 * log shows whether the document was ended or killed.
 */
#include "shared/report/report_printer.h"

#include <gtest/gtest.h>

#include "shared/report/testing/recording_printer.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::report {
namespace {

using Kind = DrawRecord::Kind;

// The code 482 appears in the error box's title and the description in its text.
const FileError kPrinterError{482, "Printer error"};

// Fails the drawing calls numbered in `failing` (1-based, counting every
// attempt), once each.
std::function<std::optional<FileError>()> FailAttempts(std::vector<int> failing) {
  // The attempt count lives in each returned function, so separate instances count separately.
  // Each listed number matches only once, so a retried step succeeds unless its next attempt
  // number is also listed.
  return [failing, attempt = 0]() mutable -> std::optional<FileError> {
    ++attempt;
    for (int f : failing) {
      if (f == attempt) return kPrinterError;
    }
    return std::nullopt;
  };
}

// Three procedures of two lines each, told apart by colour.
ReportJob ThreeProcedures() {
  ReportJob job;
  for (int i = 1; i <= 3; ++i) {
    job.procedures.push_back([i](DrawingSurface& page) {
      page.Line(0, 0, 100, 100, PaletteColor(i));
      page.Line(0, 100, 100, 0, PaletteColor(i));
    });
  }
  return job;
}

struct PolicyCase {
  const char* name;
  std::vector<int> failingDraws;       // attempts that fail
  std::deque<MsgAnswer> answers;       // error box answers in order
  std::vector<std::size_t> linesPerProcedure;
};

class ProcedurePolicy : public testing::TestWithParam<PolicyCase> {};

// In every case the document is turned landscape once and ended once. Exactly one message box is
// shown per failing attempt.
TEST_P(ProcedurePolicy, CancelLeavesOnlyTheProcedureAndThePageIsStillEnded) {
  const PolicyCase& c = GetParam();
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = c.answers;
  printer.drawFault = FailAttempts(c.failingDraws);

  PrintReportPage(printer, dialogs, ThreeProcedures());

  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(printer.page.CountLines(PaletteColor(i)), c.linesPerProcedure[static_cast<std::size_t>(i - 1)])
        << "procedure " << i;
  }
  EXPECT_EQ(dialogs.Count(ShownBox::Kind::Message), c.answers.size());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc"}));
}

// Attempts are numbered across the whole page. Procedure 1's lines are attempts 1 and 2, and
// procedure 2's first line is attempt 3. A retry uses the next number, so in "retry then cancel"
// attempt 4 is the repeated line. In "cancel twice", attempt 2 is already procedure 2's first line
// because Cancel skipped procedure 1's second.
INSTANTIATE_TEST_SUITE_P(
    Statements, ProcedurePolicy,
    testing::Values(PolicyCase{"nothing fails", {}, {}, {2, 2, 2}},
                    // The first line of procedure 2 fails once; Retry draws it.
                    PolicyCase{"retry", {3}, {MsgAnswer::Retry}, {2, 2, 2}},
                    // Cancel on procedure 1's second line: its rest is skipped.
                    PolicyCase{"cancel first", {2}, {MsgAnswer::Cancel}, {1, 2, 2}},
                    // Retry fails again, then Cancel: procedure 2 draws nothing.
                    PolicyCase{"retry then cancel", {3, 4}, {MsgAnswer::Retry, MsgAnswer::Cancel}, {2, 0, 2}},
                    // Cancel in two procedures; the last one still prints.
                    PolicyCase{"cancel twice", {1, 2}, {MsgAnswer::Cancel, MsgAnswer::Cancel}, {0, 0, 2}}),
    [](const testing::TestParamInfo<PolicyCase>& info) {
      // Test parameter names must be identifiers, so spaces become underscores.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(ReportDriverPolicy, ErrorBoxNamesTheErrorAndOffersRetryAndCancel) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Retry};
  printer.drawFault = FailAttempts({1});
  PrintReportPage(printer, dialogs, ThreeProcedures());

  const ShownBox* box = dialogs.LastMessage();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "Printer error");
  // The title puts the error number after "Error #", as the expected text shows.
  EXPECT_EQ(box->title, "Error #  482 Occured");
  EXPECT_EQ(box->buttons, MsgButtons::RetryCancel);
  EXPECT_EQ(box->icon, MsgIcon::Warning);
}

// Ending the document always fails here. Retry calls end doc again, and Cancel then kills the
// document.
TEST(ReportDriverPolicy, CancelOnEndingTheDocumentDiscardsIt) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Cancel};
  printer.endDocFault = [] { return std::optional<FileError>(kPrinterError); };
  PrintReportPage(printer, dialogs, ThreeProcedures());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc", "end doc", "kill doc"}));
}

TEST(ReportDriverPolicy, RetryOnEndingTheDocumentSendsIt) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Retry};
  int attempts = 0;
  printer.endDocFault = [&]() -> std::optional<FileError> {
    if (++attempts == 1) return kPrinterError;
    return std::nullopt;
  };
  PrintReportPage(printer, dialogs, ThreeProcedures());
  // Only the first end doc fails, so Retry's second call succeeds and no kill doc follows.
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "end doc", "end doc"}));
}

TEST(ReportDriverPolicy, CancelOnTurningThePageLeavesThePrintBeforeAnythingIsDrawn) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  // With the landscape step failing and Cancel given, the document is killed before any procedure
  // runs.
  printer.landscapeFault = [] { return std::optional<FileError>(kPrinterError); };
  PrintReportPage(printer, dialogs, ThreeProcedures());
  EXPECT_TRUE(printer.page.records.empty());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "kill doc"}));
}

TEST(ReportDriverPolicy, CancelInTheDriversOwnSettingsLeavesThePrint) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  // Attempt 1 here falls in the job's settings step. After Cancel no procedure line is recorded
  // and no end doc is sent.
  printer.drawFault = FailAttempts({1});
  ReportJob job = ThreeProcedures();
  job.settings = [](DrawingSurface& page) { page.SetFontSize(10); };
  PrintReportPage(printer, dialogs, job);
  EXPECT_TRUE(printer.page.records.empty());
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "kill doc"}));
}

TEST(ReportDriverPolicy, StoredReportPicturePrintsTheWindowImageAlone) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  ReportJob job = ThreeProcedures();
  // With reportShown set, the settings still run (font size 10). The window image is then printed
  // in place of the three procedures, and no end doc is recorded.
  job.reportShown = true;
  job.settings = [](DrawingSurface& page) { page.SetFontSize(10); };
  PrintReportPage(printer, dialogs, job);
  EXPECT_TRUE(printer.page.records.empty());
  EXPECT_EQ(printer.page.FontSize(), 10);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "window image"}));

  // Cancel after a failed window image leaves nothing open either.
  printer.calls.clear();
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  printer.windowImageFault = [] { return std::optional<FileError>(kPrinterError); };
  PrintReportPage(printer, dialogs, job);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "window image", "kill doc"}));
}

}  // namespace
}  // namespace qtx::report
