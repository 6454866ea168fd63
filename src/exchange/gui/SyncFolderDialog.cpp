#include "exchange/gui/SyncFolderDialog.h"

#include <QApplication>

void SyncFolderDialog::setUp(QFileDialog& dialog, const QString& actionCaption,
                             const QString& title) {
    dialog.setWindowTitle(title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, actionCaption);
}

QString SyncFolderDialog::chooseFolder(const QString& actionCaption, const QString& title) {
    QFileDialog dialog(QApplication::activeWindow());
    setUp(dialog, actionCaption, title);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
