#include "widgets/PrinterDialog.h"

#include <QLoggingCategory>
#include <QPrintDialog>
#include <QPrinter>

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

bool QtPrinterDialog::exec(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
