#pragma once
// The system's print dialog, as the printouts ask for it: shown for a printer that is set up
// from the page setup, it lets the user pick a printer (the machine's CUPS printers when there
// are any, printing to a PDF file always) and answers whether to print. Tests install a dialog
// that prints to a file without asking; without an installed one nothing is printed.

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
