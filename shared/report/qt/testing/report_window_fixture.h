#pragma once
// For window tests: a program's application on a recording card where no
// printer is installed, its reports going as PDF files into a fresh folder.
// A program's test derives its fixture from it and starts the application in
// its SetUp; the test is skipped on a machine with a printer.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "card/testing/recording_card.h"
#include "shared/core/clock.h"
#include "shared/qt/controller_application.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/report_printer_setup.h"

namespace qtx::report {

template <typename Application>
class ReportWindowFixture : public ::testing::Test {
 protected:
  using Program = typename Application::ProgramType;

  // Makes the application, installs `report` on the printer and starts it,
  // the splash shown `splashMs`.
  void StartApplication(const ApplicationDescription<Program>& description, const ProgramReport<Program>& report,
                        int splashMs) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    paths.reportDir = (dir.path() + "/reports").toStdString();
    app = std::make_unique<Application>(description, card, clock, paths, splashMs);
    surface = InstallReportPrinter(*app, printer, report);
    app->Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->Started(); }, 15000));
  }

  QTemporaryDir dir;
  SystemPaths paths;
  RecordingCard card;
  SystemClock clock;
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<Application> app;
  std::shared_ptr<PrinterSurface> surface;
};

}  // namespace qtx::report
