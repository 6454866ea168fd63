#include "shell/gui/ShowFilePicker.h"

#include <QFileDialog>

#include "shell/FileTypes.h"

QString pickShowFile(QWidget* parent, const QString& title, const QString& folder) {
    QFileDialog dialog(parent, title, folder, FileTypes::ChorallumiantShow().filter());
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Every other window waits for it: the window it opens for is often still hidden (a show
    // window made for the file), and keys typed while the chooser comes up would otherwise go
    // to the window in front, the main window's search field among them.
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
