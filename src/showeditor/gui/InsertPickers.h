#pragma once
// The file and folder choosers of the show window's insert commands and the movie dialog.
// Both are modal; tests install their own answers so that nothing modal is reached.

#include <QString>
#include <functional>

class QWidget;

namespace InsertPickers {

// Parent, title (also the prompt), initial folder (one that does not exist, or "", opens the
// user's documents folder) -> the chosen path, "" when cancelled.
using Picker = std::function<QString(QWidget* parent, const QString& title, const QString& folder)>;
// The same with the file dialog's filter (FileTypes::movieFilter() ...).
using FilePicker = std::function<QString(QWidget* parent, const QString& title,
                                         const QString& folder, const QString& filter)>;

QString pickFile(QWidget* parent, const QString& title, const QString& folder,
                 const QString& filter);
QString pickFolder(QWidget* parent, const QString& title, const QString& folder);

// An empty function restores the system dialog.
void setFilePicker(FilePicker picker);
void setFolderPicker(Picker picker);

} // namespace InsertPickers
