/*
 * Tests the operator error helpers. ErrorBoxTitle puts the error number in a title, and
 * ErrorRetryBox shows a FileError's description as a warning. RunWithRetry repeats a failing step
 * while the operator answers Retry, and offers OK alone when the error is marked not retryable.
 * FileErrorFromErrno and MakeFileError map errno values and numbers to the operator's numbered
 * errors. AnsweringDialogs replays a script of answers and records every message box it is asked
 * to show.
 */
#include "shared/core/error_box.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

namespace qtx {
namespace {

// Answers message boxes from a script and records what they showed.
class AnsweringDialogs : public OperatorDialogs {
 public:
  // One recorded message box, with every argument it was shown with.
  struct Box {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
  };

  explicit AnsweringDialogs(std::deque<MsgAnswer> answers) : answers_(std::move(answers)) {}

  // Records the box first, then hands out the next scripted answer; once the script runs out it
  // answers Cancel, so a retry loop always ends.
  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
    boxes.push_back({text, buttons, icon, title});
    if (answers_.empty()) return MsgAnswer::Cancel;
    const MsgAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // The remaining dialogs are never used by these tests; each declines or does nothing.
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  bool PrinterSetup() override { return false; }
  void SetClipboardText(const std::string&) override {}
  void ShowHelp(const std::string&) override {}

  std::vector<Box> boxes;

 private:
  std::deque<MsgAnswer> answers_;
};

TEST(ErrorBox, TitleCarriesTheNumberInTheStrForm) {
  // A number that is not negative gets a leading blank where a sign would stand, so 53 shows two
  // blanks after the # and -1 shows one.
  EXPECT_EQ(ErrorBoxTitle(53), "Error #  53 Occured");
  EXPECT_EQ(ErrorBoxTitle(-1), "Error # -1 Occured");
  // The optional prefix is placed before the "Error #" part, unchanged.
  EXPECT_EQ(ErrorBoxTitle(62, "Error Loading Calibration Factors File (Qtx16Cal.Dat)\r\n "),
            "Error Loading Calibration Factors File (Qtx16Cal.Dat)\r\n Error #  62 Occured");
}

TEST(ErrorBox, ShowsTheDescriptionAsAWarningWithRetryAndCancel) {
  AnsweringDialogs dialogs({MsgAnswer::Retry});
  EXPECT_EQ(ErrorRetryBox(dialogs, FileError{53, "File not found"}), MsgAnswer::Retry);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, "File not found");
  EXPECT_EQ(dialogs.boxes[0].buttons, MsgButtons::RetryCancel);
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Warning);
  EXPECT_EQ(dialogs.boxes[0].title, "Error #  53 Occured");

  // A step that gave no description still tells the operator something.
  AnsweringDialogs other({MsgAnswer::Ok});
  // An empty description is replaced by the standard text for the number (61 gives "Disk full"),
  // and an Ok answer comes back as Cancel.
  EXPECT_EQ(ErrorRetryBox(other, FileError{61, ""}), MsgAnswer::Cancel);
  EXPECT_EQ(other.boxes[0].text, "Disk full");
}

TEST(ErrorBox, RetryRepeatsTheStepAndCancelGivesUp) {
  struct Case {
    std::deque<MsgAnswer> answers;
    int failures;  // how often the step fails before it succeeds
    bool expected;
    int runs;
  };
  const Case cases[] = {
      {{}, 0, true, 1},
      {{MsgAnswer::Retry, MsgAnswer::Retry}, 2, true, 3},
      {{MsgAnswer::Cancel}, 5, false, 1},
      {{MsgAnswer::Retry, MsgAnswer::Cancel}, 5, false, 2},
  };
  for (const Case& c : cases) {
    AnsweringDialogs dialogs(c.answers);
    int runs = 0;
    const bool done = RunWithRetry(
        dialogs,
        [&]() -> std::optional<FileError> {
          ++runs;
          // The step fails with kErrInputPastEnd on each of its first failures runs, then
          // succeeds; the titles below show that error as number 62.
          if (runs <= c.failures) return MakeFileError(kErrInputPastEnd);
          return std::nullopt;
        },
        "Prefix\r\n ");
    EXPECT_EQ(done, c.expected);
    EXPECT_EQ(runs, c.runs);
    // One box per failed run; a final run that succeeds shows none. Two Retries and then success,
    // for example, make 3 runs and 2 boxes.
    EXPECT_EQ(dialogs.boxes.size(), static_cast<std::size_t>(c.runs - (c.expected ? 1 : 0)));
    for (const auto& box : dialogs.boxes) EXPECT_EQ(box.title, "Prefix\r\n Error #  62 Occured");
  }
}

// A file over the size limit stays over it: the box offers OK alone, and
// the step is not run again whatever a dialog layer answers.
TEST(ErrorBox, ErrorThatRetryCannotMendOffersOkAlone) {
  AnsweringDialogs dialogs({MsgAnswer::Retry, MsgAnswer::Retry});
  int runs = 0;
  EXPECT_FALSE(RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    ++runs;
    // The third field, false, marks the error as one that Retry cannot mend.
    return FileError{kErrPathFileAccess, "File too large to read (over 4 MB)", false};
  }));
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(dialogs.boxes[0].icon, MsgIcon::Warning);
  // The title shows kErrPathFileAccess as number 75.
  EXPECT_EQ(dialogs.boxes[0].title, "Error #  75 Occured");
}

// A folder, a loop of links or an overlong name stays so whatever is
// repeated: those come without Retry.
TEST(ErrorBox, ErrnoValuesMapToTheOperatorsErrors) {
  struct Case {
    int errnoValue;
    int number;
    const char* text;
    // Most errors can be retried; only the cases that set this to false cannot.
    bool retryable = true;
  };
  const Case cases[] = {
      {ENOENT, 53, "File not found"},
      {EACCES, 70, "Permission denied"},
      {EROFS, 70, "Permission denied"},
      {ENOSPC, 61, "Disk full"},
      {EFBIG, 61, "Disk full"},
      {ENOTDIR, 75, "Path/File access error"},
      {EISDIR, 75, "Path/File access error", false},
      {ELOOP, 75, "Path/File access error", false},
      {ENAMETOOLONG, 75, "Path/File access error", false},
      {EIO, 57, "Device I/O error"},
      {EMFILE, 67, "Too many files"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileErrorFromErrno(c.errnoValue), (FileError{c.number, c.text, c.retryable})) << c.errnoValue;
  }
  // MakeFileError fills in the standard description for a number.
  EXPECT_EQ(MakeFileError(6).description, "Overflow");
  EXPECT_EQ(MakeFileError(481).description, "Invalid picture");
}

}  // namespace
}  // namespace qtx
