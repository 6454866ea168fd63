#pragma once
// The system's print dialog, as the printouts ask for it: shown for a printer that is set up
// from the page setup, it lets the user pick a printer (the machine's CUPS printers when there
// are any, printing to a PDF file always) and answers whether to print. Tests install a dialog
// that prints to a file without asking; without an installed one nothing is printed.

#include <QString>
#include <functional>

#include "platform/Seam.h"

class QPrinter;
class QWidget;

class PrinterDialog : public Seam<PrinterDialog> {
public:
    virtual ~PrinterDialog();
    // Shows the dialog for the printer (modal; parent may be null); false when the user
    // cancelled, and then nothing is printed.
    virtual bool exec(QPrinter& printer, QWidget* parent) = 0;
    static PrinterDialog& fallback();
};

// Qt's print dialog; the application's wiring installs it.
class QtPrinterDialog final : public PrinterDialog {
public:
    bool exec(QPrinter& printer, QWidget* parent) override;
};

// A printout: a printer set up from the preferences' page setup, the dialog (parent may be
// null), then `paint`. Nothing when the user cancels; when `paint` answers false (the printer
// or file could not be painted on) the user is told `failure`.
void printWithDialog(QWidget* parent, const std::function<bool(QPrinter&)>& paint,
                     const QString& failure);
