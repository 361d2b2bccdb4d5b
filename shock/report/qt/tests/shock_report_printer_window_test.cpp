// The report in the running shock program where no printer is installed:
// File > Print Report writes a PDF file and names it, Auto Print at the end
// of a test writes one without a word, and a stored report picture prints
// the window's image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include "card/testing/recording_card.h"
#include "shock/core/qt/shock_app.h"
#include "shock/core/shock_core.h"
#include "shock/report/shock_report.h"
#include "shared/report/qt/report_printer_setup.h"
#include "shared/core/clock.h"
#include "shared/qt/testing/box_answerer.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/testing/report_window_fixture.h"

namespace qtx::shock {
namespace {

class ShockReportWindow : public report::ReportWindowFixture<ShockApplication> {
 protected:
  void SetUp() override { StartApplication(ShockApplicationDescription(), kProgramReport, 50); }
};

TEST_F(ShockReportWindow, PrintReportNamesItsFileAutoPrintIsSilent) {
  QString said;
  AnswerNextBox(QMessageBox::Ok, [&] { said = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text(); });
  app->Window().Dispatcher().Dispatch(names::kFilePrint);
  const QString pdf = QString::fromStdString(surface->LastPdfFile());
  ASSERT_TRUE(pdf.startsWith(dir.path() + "/reports/JKQ-report-")) << pdf.toStdString();
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(said.contains(pdf)) << said.toStdString();
  EXPECT_EQ(surface->OrientationCode(), 2);

  surface->ForgetLastPdfFile();
  ShockProgram& p = app->Program();
  p.setup[AutoPrint] = 1;
  FinishTest(p);
  EXPECT_FALSE(surface->LastPdfFile().empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ShockReportWindow, StoredReportPicturePrintsTheWindowImage) {
  app->Program().run.ReportShown = true;
  AnswerNextBox(QMessageBox::Ok);
  app->Window().Dispatcher().Dispatch(names::kFilePrint);
  const QString pdf = QString::fromStdString(surface->LastPdfFile());
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
}  // namespace qtx::shock
