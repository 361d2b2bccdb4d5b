// Where the report goes when no printer is installed, as the operator sees
// it in the running program: Printer Setup names the folder and how the
// files are named, File > Print Report names the file, Auto Print is silent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "card/testing/recording_card.h"
#include "random/core/qt/random_app.h"
#include "random/core/random_core.h"
#include "random/report/random_report.h"
#include "shared/report/qt/report_printer_setup.h"
#include "shared/core/clock.h"
#include "shared/qt/testing/fire_timer.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/testing/report_window_fixture.h"

namespace qtx::random {
namespace {

// Acts on the next modal window once it is open.
void OnNextModal(std::function<void(QWidget*)> act) {
  // A zero-delay timer runs the act from the event loop once the modal call that follows has
  // opened its window. If no modal widget is active yet, it queues itself again and checks on each
  // pass until one appears.
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
      OnNextModal(act);
      return;
    }
    act(w);
  });
}

class ReportPrinterWindow : public report::ReportWindowFixture<RandomApplication> {
 protected:
  // Runs before every test. It starts the application with the program report and then sends the
  // startup timer event, so each test begins after the program's startup.
  void SetUp() override {
    StartApplication(RandomApplicationDescription(), kProgramReport, 10);
    // A skipped or failed start leaves no program to send the startup event to.
    if (IsSkipped() || HasFatalFailure()) return;
    HandleCommand(app->Program(), names::kTimerStartupEvent);
  }
};

TEST_F(ReportPrinterWindow, PrinterSetupShowsTheFolderAndNamingOfThePdfReports) {
  const QString chosen = dir.path() + "/chosen";
  QString naming, folderShown;
  // The act is queued before PrinterSetup because PrinterSetup blocks in the dialog until it
  // closes. The act reads the naming label and the folder shown, types the new folder and presses
  // Ok. A dialog without a button box is rejected instead, so the test never hangs.
  OnNextModal([&](QWidget* w) {
    if (auto* label = w->findChild<QLabel*>("lblPdfNaming")) naming = label->text();
    auto* folder = w->findChild<QLineEdit*>("txtPdfFolder");
    if (folder) {
      folderShown = folder->text();
      folder->setText(chosen);
    }
    if (auto* buttons = w->findChild<QDialogButtonBox*>()) {
      buttons->button(QDialogButtonBox::Ok)->click();
    } else {
      static_cast<QDialog*>(w)->reject();
    }
  });
  EXPECT_TRUE(app->Dialogs().PrinterSetup());
  EXPECT_TRUE(naming.contains("JVQ-report-<yyyymmdd>-<hhmmss>.pdf")) << naming.toStdString();
  EXPECT_EQ(folderShown, dir.path() + "/reports");
  EXPECT_EQ(surface->PdfFolder().string(), chosen.toStdString());
}

TEST_F(ReportPrinterWindow, PrintReportSaysWhereTheFileWentAndAutoPrintDoesNot) {
  QString said;
  OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    said = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  // With no printer installed, File > Print writes a PDF and names it in a message box, which the
  // queued act reads and closes.
  app->Window().Dispatcher().Dispatch(names::kFilePrint);
  ASSERT_FALSE(surface->LastPdfFile().empty());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(surface->LastPdfFile())));
  EXPECT_TRUE(said.contains(QString::fromStdString(surface->LastPdfFile()))) << said.toStdString();

  // The end of a test prints unattended: no box is left waiting.
  RandomProgram& p = app->Program();
  // With AutoPrint on and a test duration of zero, the next update tick ends the test and prints
  // without the operator.
  p.setup[AutoPrint] = 1;
  p.setup[TestDuration] = 0;
  app->Window().Dispatcher().Dispatch(names::kCmdStart);
  // Forgetting the last file makes the later check show that the automatic print wrote a new PDF.
  surface->ForgetLastPdfFile();
  bool boxShown = false;
  // Every 20 ms the closer closes any modal window and records that one appeared, so a stray box
  // neither blocks the test nor goes unnoticed.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      boxShown = true;
      w->close();
    }
  });
  closer.start(20);
  QTest::qWait(50);
  // Firing the update timer by hand runs the tick that ends the test; the waits around it let the
  // closer and queued events run.
  ASSERT_TRUE(FireTimer(app->Window(), names::kTmrUpdate));
  QTest::qWait(50);
  EXPECT_FALSE(TestUnderWay(p));
  EXPECT_FALSE(surface->LastPdfFile().empty());
  EXPECT_FALSE(boxShown);
}

}  // namespace
}  // namespace qtx::random
