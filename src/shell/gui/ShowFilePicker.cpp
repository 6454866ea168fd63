#include "shell/gui/ShowFilePicker.h"

#include <QFileDialog>

#include "shell/FileTypes.h"

QString pickShowFile(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title, folder, FileTypes::ChorallumiantShow().filter());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
