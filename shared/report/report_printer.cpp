/*
 * Prints a report by driving the printer through turning the page, optional settings, and then
 * either the window image or the page's procedures followed by EndDoc. Each procedure draws on a
 * wrapper of the printer's page that puts every change to the page under the retry box. A
 * cancelled drawing call unwinds through a private exception to RunPrintingProcedure, which ends
 * only that procedure. A cancelled driver statement kills the document instead.
 */
#include "shared/report/report_printer.h"

namespace qtx::report {

namespace {

// Raised inside a procedure when the operator cancels one of its statements;
// caught where the procedure was started, which leaves it at once.
struct StatementCancelled {};

// The printer's page with each call made a statement under the error box.
class GuardedPage : public DrawingSurface {
 public:
  GuardedPage(ReportPrinter& printer, OperatorDialogs& dialogs)
      : printer_(printer), page_(printer.Page()), dialogs_(dialogs) {}

  // Queries pass straight through without the error box; only calls that change the page or its
  // pen go through Run, and EndPass is passed on unguarded.
  double ScaleWidth() const override { return page_.ScaleWidth(); }
  double ScaleHeight() const override { return page_.ScaleHeight(); }
  double OuterWidth() const override { return page_.OuterWidth(); }
  double OuterHeight() const override { return page_.OuterHeight(); }
  Rgb ForeColor() const override { return page_.ForeColor(); }
  Rgb BackColor() const override { return page_.BackColor(); }
  double FontSize() const override { return page_.FontSize(); }
  double CurrentX() const override { return page_.CurrentX(); }
  double CurrentY() const override { return page_.CurrentY(); }
  double TextWidth(std::string_view text) const override { return page_.TextWidth(text); }
  double TextHeight(std::string_view text) const override { return page_.TextHeight(text); }

  void SetForeColor(Rgb color) override {
    Run([&] { page_.SetForeColor(color); });
  }
  void SetBackColor(Rgb color) override {
    Run([&] { page_.SetBackColor(color); });
  }
  void SetDrawWidth(int width) override {
    Run([&] { page_.SetDrawWidth(width); });
  }
  void SetDrawStyle(DrawStyle style) override {
    Run([&] { page_.SetDrawStyle(style); });
  }
  void SetFontSize(double points) override {
    Run([&] { page_.SetFontSize(points); });
  }
  void SetCurrentX(double x) override {
    Run([&] { page_.SetCurrentX(x); });
  }
  void SetCurrentY(double y) override {
    Run([&] { page_.SetCurrentY(y); });
  }
  void Line(double x1, double y1, double x2, double y2, Rgb color) override {
    Run([&] { page_.Line(x1, y1, x2, y2, color); });
  }
  void LineTo(double x, double y, Rgb color) override {
    Run([&] { page_.LineTo(x, y, color); });
  }
  void Box(double x1, double y1, double x2, double y2, Rgb color) override {
    Run([&] { page_.Box(x1, y1, x2, y2, color); });
  }
  void Point(double x, double y, Rgb color) override {
    Run([&] { page_.Point(x, y, color); });
  }
  void Clear() override {
    Run([&] { page_.Clear(); });
  }
  void Print(std::string_view text) override {
    Run([&] { page_.Print(text); });
  }
  void EndPass() override { page_.EndPass(); }

 private:
  template <typename Call>
  void Run(const Call& call) {
    // The call and the printer's TakeDrawError form one attempt, so each retry draws again and
    // reads the error of that drawing alone.
    const bool done = RunWithRetry(dialogs_, [&]() -> std::optional<FileError> {
      call();
      return printer_.TakeDrawError();
    });
    // False means Cancel; the throw skips the rest of the procedure from however deep the call was
    // made.
    if (!done) throw StatementCancelled{};
  }

  ReportPrinter& printer_;
  DrawingSurface& page_;
  OperatorDialogs& dialogs_;
};

}  // namespace

bool RunPrintingProcedure(ReportPrinter& printer, OperatorDialogs& dialogs, const PrintingProcedure& procedure) {
  GuardedPage page(printer, dialogs);
  // Only StatementCancelled is caught; any other exception from the procedure reaches the caller.
  try {
    procedure(page);
  } catch (const StatementCancelled&) {
    return false;
  }
  return true;
}

void PrintReportPage(ReportPrinter& printer, OperatorDialogs& dialogs, const ReportJob& job) {
  // leave returns void, so return leave() discards the document and ends the print in one step.
  const auto leave = [&] { printer.KillDoc(); };

  if (!RunWithRetry(dialogs, [&] { return printer.SetLandscape(); })) return leave();
  // An empty settings function is skipped; a cancelled one kills the document, unlike a cancelled
  // page procedure.
  if (job.settings && !RunPrintingProcedure(printer, dialogs, job.settings)) return leave();

  if (job.reportShown) {
    // This branch prints no procedures and does not call EndDoc.
    if (!RunWithRetry(dialogs, [&] { return printer.PrintWindowImage(); })) leave();
    return;
  }

  for (const PrintingProcedure& procedure : job.procedures) {
    // A cancelled procedure leaves only itself; the page is still finished.
    RunPrintingProcedure(printer, dialogs, procedure);
  }
  // Only a cancelled EndDoc discards the page here; cancelled procedures were already absorbed by
  // the loop.
  if (!RunWithRetry(dialogs, [&] { return printer.EndDoc(); })) leave();
}

}  // namespace qtx::report
