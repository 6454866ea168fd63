/*
 * Asks the user for a file or folder through a replaceable function, by default the Qt system
 * dialog. The current function of each kind is a function-local static handed out by reference, so
 * a setter changes it for all later calls in the process.
 */
#include "showeditor/InsertPickers.h"

#include <QFileDialog>

namespace InsertPickers {

namespace {

QString systemFile(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder);
}

QString systemFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

Picker& filePicker() {
    static Picker current = systemFile;
    return current;
}

Picker& folderPicker() {
    static Picker current = systemFolder;
    return current;
}

} // namespace

QString pickFile(QWidget* parent, const QString& title, const QString& folder) {
    return filePicker()(parent, title, folder);
}

QString pickFolder(QWidget* parent, const QString& title, const QString& folder) {
    return folderPicker()(parent, title, folder);
}

// An empty picker puts the system dialog back, so pickFile can call the stored function without a
// check.
void setFilePicker(Picker picker) {
    filePicker() = picker ? std::move(picker) : systemFile;
}

void setFolderPicker(Picker picker) {
    folderPicker() = picker ? std::move(picker) : systemFolder;
}

} // namespace InsertPickers
