#pragma once
// "Sprache hinzufügen": a further language for the song editor's language popup. OK enters
// the name into App().sprachen when it is new and has the editor select it; Cancel has the
// editor select its song's own language again. One instance at most, a sheet of the editor
// that opened it (its parent); closing discards it.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class SongEditorLibraryHooks;

class winSpracheAndere : public QDialog {
    Q_OBJECT
public:
    // The open instance, or a new one as a child of `editor`, shown as a sheet of it.
    static winSpracheAndere* instance(QWidget* editor);

    // The editor to call back; set by the editor right after showing the sheet.
    SongEditorLibraryHooks* fwin = nullptr;

    QLineEdit* EditField1 = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;

    void reject() override;

private:
    explicit winSpracheAndere(QWidget* parent);
    void pbOK_Action();
};
