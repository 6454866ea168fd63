#pragma once
// Prints to a PDF file instead of showing the print dialog, for the test's lifetime; with
// `cancel` it answers as the user who cancels the dialog.

#include <QPageLayout>
#include <QPrinter>

#include "widgets/PrinterDialog.h"

class PrintToPdf final : public PrinterDialog {
public:
    explicit PrintToPdf(QString file, bool cancel = false)
        : file_(std::move(file)), cancel_(cancel) {}
    bool exec(QPrinter& printer, QWidget* over) override {
        ++asked;
        parent = over;
        if (cancel_)
            return false;
        // Switching the output format resets the page; the dialog keeps what it was given.
        const QPageLayout layout = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file_);
        printer.setPageLayout(layout);
        return true;
    }
    int asked = 0;
    // The window the dialog was asked to stand over, the last time.
    QWidget* parent = nullptr;

private:
    QString file_;
    bool cancel_;
    Scope installed_{*this};
};
