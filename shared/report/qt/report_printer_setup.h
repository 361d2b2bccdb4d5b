#pragma once
// The report printer of a controller program: Printer Setup, the printer
// hooks of the program's services and the word on where a report went.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace qtx {
class OperatorDialogs;
}

namespace qtx::report {

class PrinterSurface;

// The printer's page orientation (1 upright, 2 sideways) and font size as the
// programs read them at start-up and put them back on Exit and close. Each
// hook still empty is set to act on `surface`, which must outlive them.
void FillPrinterHooks(PrinterSurface& surface, std::function<float()>& orientation,
                      std::function<void(std::int16_t)>& setOrientation, std::function<float()>& fontSize,
                      std::function<void(float)>& setFontSize);

// File > Printer Setup. With a printer installed, the printer dialog on
// `printer`. With none, reports go to PDF files: a dialog shows the folder
// they go to and how they are named, and lets the operator choose another
// folder. True when accepted.
bool RunPrinterSetup(QPrinter& printer, PrinterSurface& surface, QWidget* parent, const QString& title);

// Runs `print` (File > Print Report); when the report went to a PDF file,
// tells the operator which. Auto Print calls the report without this.
void PrintAndSayWhere(PrinterSurface& surface, OperatorDialogs& dialogs, const std::function<void()>& print);

// The message after a report was written to `pdfFile`.
std::string ReportWrittenText(const std::string& pdfFile);

}  // namespace qtx::report
