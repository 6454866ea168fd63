/*
 * Sends requests for a file or a folder to a replaceable function, which at first opens the system
 * dialog. pickFile and pickFolder call whichever function is current, and the setters swap it for
 * the calls that follow. The two functions are kept in separate statics, so replacing one chooser
 * leaves the other as it was.
 */
#include "showeditor/gui/InsertPickers.h"

#include <QFileDialog>

#include "shell/FileTypes.h"

namespace InsertPickers {

namespace {

QString systemFile(QWidget* parent, const QString& title, const QString& folder,
                   const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, FileTypes::chooserFolder(folder), filter);
}

QString systemFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, FileTypes::chooserFolder(folder));
}

// Returned by reference, so setFilePicker assigns to the same object that pickFile calls.
FilePicker& filePicker() {
    static FilePicker current = systemFile;
    return current;
}

Picker& folderPicker() {
    static Picker current = systemFolder;
    return current;
}

} // namespace

QString pickFile(QWidget* parent, const QString& title, const QString& folder,
                 const QString& filter) {
    return filePicker()(parent, title, folder, filter);
}

QString pickFolder(QWidget* parent, const QString& title, const QString& folder) {
    return folderPicker()(parent, title, folder);
}

void setFilePicker(FilePicker picker) {
    filePicker() = picker ? std::move(picker) : systemFile;
}

void setFolderPicker(Picker picker) {
    folderPicker() = picker ? std::move(picker) : systemFolder;
}

} // namespace InsertPickers
