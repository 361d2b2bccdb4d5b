/*
 * Gives the shock program its printed report. It declares a constant descriptor that the printer
 * layer installs (the tag, the print procedure, the File menu item, and the header's product and
 * placements), the window labels and view items a report copies, and the two PrintReport entries.
 * TakeReportSnapshot copies the run state, two setup values, the last pulse's analysis, drive and
 * spectrum, and the listed window texts into one value. PrintReport hands that value to the shared
 * page printer, with the frame, text and curve procedures in that order. The program overload
 * prints nothing when the program has no dialogs to answer through.
 */
#include "shock/core/shock_program.h"
#include "shock/core/window_names.h"
#include "shock/report/shock_report.h"

namespace qtx::shock {

// Constant-initialized, so the descriptor exists before any dynamic initializer runs. The tests
// show the header's placement by edition code: code 1 prints at x 0.2, codes 10 and 12 at 0.12,
// all at y 0.039, and codes 0 and 13 print no header line.
constinit const report::ProgramReport<ShockProgram> kProgramReport{
    .tag = "JKQ",
    .print = PrintReport,
    .printItem = names::kFilePrint,
    // The header names the product otherwise than the window titles do.
    .header =
        {
            .product = "QTX-4 DIGITAL SHOCK CONTROLLER",
            // By edition pair: codes 1-2, 3-4, ... 11-12.
            .places = {{
                {{2, 2}, 0.2, 0.039},
                {{4, 4}, 0.2, 0.039},
                {{3, 3}, 0.12, 0.039},
                {{3, 3}, 0.12, 0.039},
                {{4, 10}, 0.12, 0.039},
                {{2, 2}, 0.12, 0.039},
            }},
        },
};

// Holds fourteen status labels, the nine amplitude and five time axis labels, and the title. The
// page's texts look up their captions in the snapshot under these names.
const std::array<const char*, 29> kReportLabels = {
    names::kLblTestLevel, names::kLblDuration, names::kLblShockNo, names::kLblElapsedTime, names::kLblTime, names::kLblDate, names::kLblDref,
    names::kLblVref, names::kLblAref, names::kLblProfile, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblComp,
    names::kLblY[0], names::kLblY[1], names::kLblY[2], names::kLblY[3], names::kLblY[4],
    names::kLblY[5], names::kLblY[6], names::kLblY[7], names::kLblY[8],
    names::kLblX[0], names::kLblX[1], names::kLblX[2], names::kLblX[3], names::kLblX[4],
    names::kLblTestTitle,
};

// These are the nine view items whose check marks the curve and legend procedures test through
// Checked on the snapshot.
const std::array<const char*, 9> kReportMenus = {
    names::kViewTest, names::kViewCh1, names::kViewCh2, names::kViewDrive, names::kViewSrs,
    names::kViewAcc,  names::kViewVel, names::kViewDisp, names::kViewAbort,
};

// Builds a value rather than a reference to the program, so a page drawn from it stays the same
// when later pulses change the program; the std::array members are copied element by element.
ShockReportSnapshot TakeReportSnapshot(const ShockProgram& p) {
  ShockReportSnapshot s;
  const RunState& run = p.run;
  report::TakeRunState(s, run);
  s.referenceAmplitude = run.ReferenceAmplitude;
  s.timeZoom = run.TimeZoom;
  s.sampleRateFactor = run.SampleRateFactor;
  s.amplitudeZoom = run.AmplitudeZoom;

  // A units code of 0 prints the English legends and 1 the metric ones; any other code prints
  // neither legends nor velocity and displacement curves.
  s.units = p.setup[Units];
  s.abortLimitDb = p.setup[AbortLimitDb];

  const ShockSignals& sig = p.signals;
  s.analysis = p.analysis;
  s.driveWaveform = sig.DriveWaveform;
  s.fftReal = sig.FftReal;
  s.fftImag = sig.FftImag;

  report::TakeWindowTexts(s, p.window, kReportLabels, kReportMenus);
  return s;
}

// ReportJobOf pairs the snapshot with the three page procedures, which run in the order listed.
// PrintReportPage turns the page sideways, runs them and ends the document; if the end fails and
// the box is answered with Cancel, the document is discarded instead.
void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const ShockReportSnapshot& s) {
  const report::ReportJob job = report::ReportJobOf(s, {PrintReportFrame, PrintReportText, PrintSelectedViews});
  report::PrintReportPage(printer, dialogs, job);
}

void PrintReport(ShockProgram& p, report::ReportPrinter& printer) {
  // Without dialogs a print failure has nowhere to be answered, so nothing is printed.
  if (!p.io.dialogs) return;
  const ShockReportSnapshot snapshot = TakeReportSnapshot(p);
  PrintReport(printer, *p.io.dialogs, snapshot);
}

}  // namespace qtx::shock
