#pragma once
// "Lied Exportieren": the plain text of the song in one song editor (as the editor shows it,
// unsaved changes included) to the clipboard or into a text file (UTF-8, LF line ends). One
// instance at a time; closing it destroys it, so the next use starts with both options on.
// It holds its editor guarded and exports nothing from one that has closed.

#include <QDialog>
#include <QPointer>

#include "songeditor/RareTextExport.h"

class QCheckBox;
class QPushButton;
class winRareEdit;

class rareExportWin : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static rareExportWin* instance();
    static rareExportWin* existing();
    // Shows the dialog for the editor.
    static rareExportWin* open(winRareEdit* editor);

    // What the editor shows of its song.
    static RareTextView viewOf(const winRareEdit& editor);
    // The export text of `fw` with the two options; empty without an editor.
    QString getText() const;

    void pbClipboard_Action();
    void pbDatei_Action();
    void PushButton3_Action();

    QPointer<winRareEdit> fw;
    QCheckBox* chkAblauf = nullptr;
    QCheckBox* chkTitel = nullptr;
    QPushButton* pbClipboard = nullptr;
    QPushButton* pbDatei = nullptr;
    QPushButton* PushButton3 = nullptr;

protected:
    // Escape is "Abbrechen".
    void reject() override;

private:
    rareExportWin();
    void finish();
};
