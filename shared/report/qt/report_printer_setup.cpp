/*
 * Connects the report printer to a running program. RunPrinterSetup picks the system print dialog
 * or, when no printer is installed at all, a dialog for the PDF report folder. FillPrinterHooks
 * fills only the orientation and font-size hooks that are still empty, each acting on the surface.
 * AttachReportPrinter gives the operator dialogs the printer and the setup callback, and wraps the
 * print menu command so that PrintAndSayWhere runs around it. PrintAndSayWhere clears the
 * surface's last PDF name before printing, so the operator is told only about a file written by
 * that print.
 */
#include "shared/report/qt/report_printer_setup.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/core/operator_dialogs.h"
#include "shared/qt/controller_window.h"
#include "shared/qt/qt_operator_dialogs.h"
#include "shared/qt/qt_text.h"
#include "shared/report/qt/printer_surface.h"

namespace qtx::report {

namespace {

// Where reports go while no printer is installed: the folder, which the
// operator may change, and the naming, which keeps every report.
bool RunPdfFolderDialog(PrinterSurface& surface, QWidget* parent, const QString& title) {
  QDialog dialog(parent);
  dialog.setObjectName("dlgPdfReports");
  dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Printer Setup") : title);
  // The layout and each widget are parented to the stack dialog, directly or through addWidget and
  // addLayout, so they are deleted with it when the function returns.
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QLabel(QStringLiteral("No printer is installed. Each report is written as a PDF file into "
                                         "the folder below, under a name of its own:\n%1")
                              .arg(QString::fromStdString(surface.PdfNamePattern())));
  text->setObjectName("lblPdfNaming");
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  auto* folder = new QLineEdit(PathToQt(surface.PdfFolder().string()));
  folder->setObjectName("txtPdfFolder");
  folder->setMinimumWidth(360);
  auto* browse = new QPushButton(QStringLiteral("Browse..."));
  // The dialog is the connection's context, so the connection ends with the dialog. The lambda
  // captures the dialog by reference and the line edit by pointer, and both live until exec
  // returns.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, folder] {
    const QString chosen = QFileDialog::getExistingDirectory(&dialog, QStringLiteral("Report Folder"), folder->text(),
                                                             QFileDialog::DontUseNativeDialog);
    // A cancelled browse returns an empty string, which leaves the typed folder as it was.
    if (!chosen.isEmpty()) folder->setText(chosen);
  });
  row->addWidget(folder, 1);
  row->addWidget(browse);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // On Cancel the surface's folder is left unchanged.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QString chosen = folder->text().trimmed();
  // Accepting with the field blanked keeps the previous folder instead of setting an empty path,
  // and still returns true.
  if (!chosen.isEmpty()) surface.SetPdfFolder(PathFromQt(chosen));
  return true;
}

}  // namespace

void FillPrinterHooks(PrinterSurface& surface, std::function<float()>& orientation,
                      std::function<void(std::int16_t)>& setOrientation, std::function<float()>& fontSize,
                      std::function<void(float)>& setFontSize) {
  // Only empty hooks are replaced, so a hook the program set itself stays. Each lambda holds the
  // surface by reference, hence the rule that the surface outlives the hooks.
  if (!orientation) orientation = [&surface] { return static_cast<float>(surface.OrientationCode()); };
  if (!setOrientation) setOrientation = [&surface](std::int16_t code) { surface.SetOrientationCode(code); };
  if (!fontSize) fontSize = [&surface] { return static_cast<float>(surface.FontSize()); };
  if (!setFontSize) {
    setFontSize = [&surface](float points) {
      surface.SetFontSize(points);
      // The error is taken and dropped here. A stored size such as 0 would otherwise stay pending
      // and fail the next report statement, while the font keeps its previous size.
      surface.TakeDrawError();  // a stored size the font cannot take is left as it is
    };
  }
}

bool RunPrinterSetup(QPrinter& printer, PrinterSurface& surface, QWidget* parent, const QString& title) {
  // Only the list of installed printers decides this. An installed PDF printer still gets the
  // system dialog.
  if (QPrinterInfo::availablePrinters().isEmpty()) return RunPdfFolderDialog(surface, parent, title);
  QPrintDialog dialog(&printer, parent);
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  return dialog.exec() == QDialog::Accepted;
}

void PrintAndSayWhere(PrinterSurface& surface, OperatorDialogs& dialogs, const std::function<void()>& print) {
  // Cleared first so that a file name left by an earlier print, such as an Auto Print that
  // bypasses this function, is not announced again. A print that went to a real printer leaves the
  // name empty and shows nothing.
  surface.ForgetLastPdfFile();
  print();
  if (surface.LastPdfFile().empty()) return;
  dialogs.MessageBox(ReportWrittenText(surface.LastPdfFile()), MsgButtons::Ok, MsgIcon::Information);
}

namespace {

// Owns a printer for as long as its parent widget lives.
class PrinterKeeper : public QObject {
 public:
  explicit PrinterKeeper(QObject* parent) : QObject(parent) {}
  QPrinter printer{QPrinter::HighResolution};
};

}  // namespace

// The keeper is a child of the main window, so Qt deletes it and its printer with the window. Each
// call makes a new printer, so a program must call this once.
QPrinter& WindowPrinter(QWidget& mainWindow) { return (new PrinterKeeper(&mainWindow))->printer; }

void AttachReportPrinter(QPrinter& printer, const std::shared_ptr<PrinterSurface>& surface,
                         QtOperatorDialogs& dialogs, ControllerWindow& window, const std::string& printItem) {
  dialogs.SetPrinter(&printer);
  // The lambda copies the shared pointer, so the surface lives as long as the dialogs keep the
  // callback. The printer is captured by reference.
  dialogs.SetPrinterSetup([&printer, surface](QWidget* parent, const QString& title) {
    return RunPrinterSetup(printer, *surface, parent, title);
  });
  // The wrapper receives the menu command's action as `run` and runs it inside PrintAndSayWhere.
  // The dialogs are captured by reference and must outlive the window's dispatcher.
  window.Dispatcher().WrapCommand(printItem, [surface, &dialogs](const std::function<void()>& run) {
    PrintAndSayWhere(*surface, dialogs, run);
  });
}

std::string ReportWrittenText(const std::string& pdfFile) {
  // "\r\n" separates the two lines, in the same form as the surface's error descriptions.
  return "The report was written to the file\r\n" + pdfFile;
}

}  // namespace qtx::report
