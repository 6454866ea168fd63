/*
 * Runs a printout in a fixed order: a high-resolution printer takes the page layout from the
 * preferences, the current dialog is asked, and painting follows only when it answers true. The
 * fallback dialog logs a line and answers false, which ends the printout before painting.
 */
#include "widgets/PrinterDialog.h"

#include <QLoggingCategory>
#include <QPrintDialog>
#include <QPrinter>

#include "prefs/prefs.h"
#include "shell/Constant.h"

Q_LOGGING_CATEGORY(lcPrinterDialog, "chor.widgets.print")

namespace {

class NoPrinterDialog final : public PrinterDialog {
public:
    bool exec(QPrinter&, QWidget*) override {
        qCInfo(lcPrinterDialog) << "no print dialog, nothing printed";
        return false;
    }
};

} // namespace

PrinterDialog::~PrinterDialog() = default;

PrinterDialog& PrinterDialog::fallback() {
    static NoPrinterDialog none;
    return none;
}

void printWithDialog(QWidget* parent, const std::function<bool(QPrinter&)>& paint,
                     const QString& failure) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(prefs::pagesetup);
    // A refusal by the fallback and a cancel by the user look the same here: no painting and no
    // failure message.
    if (!PrinterDialog::current().exec(printer, parent))
        return;
    if (!paint(printer))
        Constant::myMsgBox(failure);
}

bool QtPrinterDialog::exec(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
