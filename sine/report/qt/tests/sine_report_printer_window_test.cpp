// File > Print Report in the running sine window, no printer installed: the
// page goes to a PDF file in the reports folder and a box names the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "card/testing/recording_card.h"
#include "shared/core/clock.h"
#include "shared/qt/testing/box_answerer.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/report_printer_setup.h"
#include "sine/core/qt/sine_app.h"
#include "sine/core/window_names.h"
#include "sine/report/sine_report.h"
#include "shared/report/qt/report_printer_setup.h"

namespace qtx::sine {
namespace {

TEST(SineReportPrinterWindow, PrintReportWritesThePdfAndSaysWhere) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
  QTemporaryDir dir;
  SystemPaths paths;
  paths.reportDir = (dir.path() + "/reports").toStdString();
  // A calibration-factor file of 64 ones, so that start-up asks nothing.
  paths.calibrationFile = (dir.path() + "/QTX16Cal.Dat").toStdString();
  std::ofstream(paths.calibrationFile, std::ios::binary) << [] {
    std::string ones;
    for (int k = 0; k < 64; ++k) ones += "1\r\n";
    return ones;
  }();
  RecordingCard card;
  SystemClock clock;
  SineApplication app(SineApplicationDescription(), card, clock, paths, 10);
  const auto surface = InstallReportPrinter(app, report::WindowPrinter(app.Window()), kProgramReport);
  app.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.Started(); }, 15000));

  const double fontBefore = surface->FontSize();
  QString said;
  AnswerNextBox(QMessageBox::Ok, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) said = box->text();
  });
  app.Window().Dispatcher().Dispatch(names::kFilePrint);
  ASSERT_FALSE(surface->LastPdfFile().empty());
  const QString pdf = QString::fromStdString(surface->LastPdfFile());
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(pdf.startsWith(dir.path() + "/reports/JWQ-report-")) << pdf.toStdString();
  EXPECT_TRUE(said.contains(pdf)) << said.toStdString();
  // The report keeps the printer's font size for Exit and prints at 10.
  EXPECT_EQ(app.Program().run.SavedPrinterFontSize, static_cast<float>(fontBefore));
  EXPECT_EQ(surface->FontSize(), 10);
}

}  // namespace
}  // namespace qtx::sine
