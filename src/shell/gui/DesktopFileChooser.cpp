#include "shell/gui/DesktopFileChooser.h"

#include <QFileDialog>

#include "shell/FileTypes.h"
#include "shell/gui/ConstantWindowsGui.h"

namespace {

QString ask(const FileChoice& choice, bool folder) {
    // Qt centres a dialog over its parent: the window that asked, or the one in front.
    QFileDialog dialog(Constant::dialogOwner(choice.parent));
    DesktopFileChooser::setUp(dialog, choice, folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void DesktopFileChooser::setUp(QFileDialog& dialog, const FileChoice& choice, bool folder) {
    dialog.setWindowTitle(choice.title);
    dialog.setDirectory(FileTypes::chooserFolder(choice.folder));
    if (folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!choice.filter.isEmpty())
            dialog.setNameFilter(choice.filter);
    }
    if (!choice.acceptCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, choice.acceptCaption);
    if (!choice.prompt.isEmpty())
        dialog.setToolTip(choice.prompt);
    // Every other window waits for it: the window it chooses for is often still hidden (a show
    // window made for the file), and keys typed while the chooser comes up would otherwise go
    // to the window in front, the main window's search field among them.
    dialog.setWindowModality(Qt::ApplicationModal);
}

QString DesktopFileChooser::openFile(const FileChoice& choice) {
    return ask(choice, false);
}

QString DesktopFileChooser::openFolder(const FileChoice& choice) {
    return ask(choice, true);
}
