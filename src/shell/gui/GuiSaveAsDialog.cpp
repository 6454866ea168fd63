/*
 * Builds a save dialog from the request, runs it and returns the cleaned path, or an empty string
 * when it is cancelled or nothing is selected. Optional fields left empty keep Qt's own settings.
 */
#include "shell/gui/GuiSaveAsDialog.h"

#include <QDir>
#include <QFileDialog>

#include <QWidget>

#include "shell/FileTypes.h"
#include "shell/gui/ConstantWindowsGui.h"

QString GuiSaveAsDialog::ShowModalWithin(const SaveAsRequest& request) {
    QWidget* parent = Constant::dialogOwner(request.parent);
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Without a prompt of the program's own the field keeps the toolkit's caption.
    if (!request.PromptText.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, request.PromptText);
    dialog.setDirectory(FileTypes::chooserFolder(QString()));
    dialog.selectFile(request.SuggestedFileName);
    if (!request.Filter.isEmpty())
        dialog.setNameFilter(request.Filter);
    // Qt appends this suffix to a typed name that has none.
    if (!request.DefaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.DefaultSuffix);
    // Without a parent, exec() makes the dialog modal to the whole application instead.
    if (parent)
        dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::cleanPath(dialog.selectedFiles().first());
}
