#include "shock/core/qt/shock_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "card/testing/recording_card.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shock/report/shock_report.h"
#include "shock/setup/shock_setup.h"
#include "shared/qt/controller_main.h"
#include "shared/core/clock.h"

namespace qtx::shock {
namespace {

// Types the file's whole path into the dialog's name box and accepts it.
void PickFile(QWidget* modal, const QString& path) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  ASSERT_NE(dialog, nullptr);
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(path);
  static_cast<QDialog*>(dialog)->accept();
}

// Runs `act` on the next modal window as soon as it is open, from inside its
// event loop.
void WhenModalOpens(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start();
}

class ShockSetupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Program().setupCommands = SetupCommandsOf(ShockSetupDescription());
    app.Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return app.Started(); }, 15000));
  }
  ShockProgram& P() { return app.Program(); }
  QAction* Item(const char* name) { return app.Window().Binder().Menu(name); }

  // The custom shape chosen in the program's own open dialog: `file` picked
  // in the folder, or the dialog cancelled when it is empty.
  void ChooseCustomShape(const QString& file) {
    WhenModalOpens([this, file](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), kCustomShapeTitle);
      if (file.isEmpty()) {
        dialog->reject();
        return;
      }
      PickFile(dialog, dir.filePath(file));
    });
    Item(names::kShockShapeCustom)->trigger();
  }

  // `count` samples: 0.5 for samples 100 to 104, -0.5 for 105 to 109, 0
  // elsewhere; a short pulse that comes back to rest inside the system limits.
  void WriteWave(const QString& name, int count) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < count; ++i) f.write(i >= 100 && i < 105 ? "0.5\r\n" : i >= 105 && i < 110 ? "-0.5\r\n" : "0\r\n");
  }

  RecordingCard card;
  SystemClock clock;
  ShockApplication app{ShockApplicationDescription(), card, clock, SystemPaths{}, 50};
  QTemporaryDir dir;
};

TEST_F(ShockSetupWindow, ACustomShapeChosenInTheDialogDrivesThePulseAndMarksItsItem) {
  WriteWave("QTXWaveC.001", 1024);
  ChooseCustomShape("QTXWaveC.001");
  EXPECT_EQ(P().setup[PulseShape], 9);
  EXPECT_DOUBLE_EQ(P().signals.ReferencePulse[102], 40);
  EXPECT_DOUBLE_EQ(P().signals.ReferencePulse[107], -40);
  EXPECT_DOUBLE_EQ(P().signals.ReferencePulse[10], 0);
  EXPECT_TRUE(Item(names::kShockShapeCustom)->isChecked());
  EXPECT_FALSE(Item(names::kShockShapeHalfsine)->isChecked());
}

TEST_F(ShockSetupWindow, ACancelledDialogKeepsTheHalfSineAndItsMark) {
  const auto pulse = P().signals.ReferencePulse;
  ChooseCustomShape({});
  EXPECT_EQ(P().setup[PulseShape], 1);
  EXPECT_EQ(P().signals.ReferencePulse, pulse);
  EXPECT_TRUE(Item(names::kShockShapeHalfsine)->isChecked());
  EXPECT_FALSE(Item(names::kShockShapeCustom)->isChecked());
}

TEST_F(ShockSetupWindow, AShortFileShowsTheErrorBoxNamingItAndCancelChangesNothing) {
  WriteWave("QTXWaveC.002", 10);
  QString text;
  WhenModalOpens([&](QWidget* first) {
    PickFile(first, dir.filePath("QTXWaveC.002"));
    WhenModalOpens([&](QWidget* second) {
      auto* box = qobject_cast<QMessageBox*>(second);
      ASSERT_NE(box, nullptr);
      text = box->text();
      box->button(QMessageBox::Cancel)->click();
    });
  });
  Item(names::kShockShapeCustom)->trigger();
  EXPECT_TRUE(text.contains("QTXWaveC.002")) << text.toStdString();
  EXPECT_TRUE(text.contains("Sample 11 of 1024")) << text.toStdString();
  EXPECT_EQ(P().setup[PulseShape], 1);
  EXPECT_TRUE(Item(names::kShockShapeHalfsine)->isChecked());
}

// File > Printer Setup, in the program as its main() wires it: the same
// title as in the random and sine programs, the item being the same command.
TEST(ShockPrinterSetup, DialogIsTitledAsInEveryProgram) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
  QTemporaryDir dir;
  SystemPaths paths;
  paths.reportDir = (dir.path() + "/reports").toStdString();
  RecordingCard card;
  SystemClock clock;
  ShockApplication app(ShockApplicationDescription(), card, clock, paths, 50);
  const ControllerDescription<ShockApplication> description{ShockApplicationDescription(), ShockSetupDescription(),
                                                           nullptr, kProgramReport};
  WireDescription(app, description);
  app.Start();
  ASSERT_TRUE(QTest::qWaitFor([&app] { return app.Started(); }, 15000));
  QString title;
  WhenModalOpens([&title](QWidget* w) {
    title = w->windowTitle();
    static_cast<QDialog*>(w)->reject();
  });
  app.Window().Dispatcher().Dispatch(names::kFilePrinterSetup);
  EXPECT_EQ(title.toStdString(), "QTX-4 Printer Setup");
}

}  // namespace
}  // namespace qtx::shock
