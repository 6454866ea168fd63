/*
 * Creates a parentless editor for each song opened or begun, gives it its song and only then
 * brings it to the front.
 */
#include "songeditor/gui/SongEditorWindows.h"

#include <QPointer>

#include "mainwindow/gui/MainWindow.h"
#include "songeditor/gui/winRareEdit.h"
#include "widgets/BringUp.h"

void SongEditorWindows::showEditor(QObject* editor) {
    if (auto* w = qobject_cast<QWidget*>(editor))
        bringUp(w);
}

void SongEditorWindows::openSongEditor(const QString& songFileName) {
    // The QPointer becomes null if the editor is deleted during openRare, so the test below
    // touches no dead object.
    QPointer<winRareEdit> editor = new winRareEdit;
    editor->openRare(MainWindow::existing(), songFileName);
    // A song that could not be read has closed its editor already.
    if (editor && editor->rare)
        bringUp(editor);
}

void SongEditorWindows::newSongEditor() {
    auto* editor = new winRareEdit;
    editor->newRare(MainWindow::existing());
    bringUp(editor);
}
