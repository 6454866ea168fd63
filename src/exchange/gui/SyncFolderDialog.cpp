#include "exchange/gui/SyncFolderDialog.h"

#include <QDir>
#include <QFileInfo>

#include "exchange/gui/winSync.h"
#include "shell/AppState.h"
#include "shell/FileTypes.h"
#include "shell/gui/ConstantWindowsGui.h"

QString SyncFolderDialog::startFolder() {
    // The folder beside the library (the songs folder's grandparent), where a copy of another
    // computer's library is usually put; else where the other choosers start.
    const QString songs = App().foFolien;
    if (songs.isEmpty())
        return FileTypes::chooserFolder(QString());
    QDir library(QFileInfo(songs).absolutePath());
    library.cdUp();
    return FileTypes::chooserFolder(library.absolutePath());
}

void SyncFolderDialog::setUp(QFileDialog& dialog, const QString& actionCaption,
                             const QString& title) {
    dialog.setWindowTitle(title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, actionCaption);
    dialog.setDirectory(startFolder());
}

QString SyncFolderDialog::chooseFolder(const QString& actionCaption, const QString& title) {
    // Over the wizard that asks, which is not yet the window in front when the run starts.
    QFileDialog dialog(Constant::dialogOwner(winSync::existing()));
    setUp(dialog, actionCaption, title);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
