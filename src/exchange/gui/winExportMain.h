#pragma once
// "Exportieren": the song-list export dialog over the main window. The user picks the format
// and the optional columns; "OK" asks for the file (the save-as seam), writes the main
// window's current rows and closes, "Abbrechen" closes. One instance at a time; a closed one
// is gone, so the next opens with the initial settings.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SongListRowSource;
class lxPopUpMenu;

class winExportMain : public QDialog {
    Q_OBJECT
public:
    // The open dialog over that window, or a new one reading its rows from `rows`, which
    // outlives the dialog (the dialog is the window's child).
    static winExportMain* instance(QWidget* parent, const SongListRowSource& rows);
    // The open dialog, none when closed.
    static winExportMain* existing();

    void pbOK_Action();
    void pbCancel_Action();

    QLabel* StaticText1 = nullptr;
    lxPopUpMenu* pmtype = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* chkSprache = nullptr;
    QCheckBox* chkBuecher = nullptr;
    QCheckBox* chkVerkn = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;

private:
    winExportMain(QWidget* parent, const SongListRowSource& rows);
    const SongListRowSource& rows_;
};
