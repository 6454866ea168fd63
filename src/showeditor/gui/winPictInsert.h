#pragma once
// "Bild einfügen": one picture of the picture library (or a file) as a new item at the end of
// the show of the window that opened it. The picture chooser opens by itself 10 ms after the
// dialog shows; cancelling it closes the dialog. OK builds the item by the scaling choice.
//
// One dialog at a time, reached through instance(); it deletes itself when it closes, so the
// next one starts fresh. It is application-modal; the window's close button cancels. The
// window is held by QPointer: a dialog whose window is gone closes without inserting.

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QPushButton;
class QRadioButton;
class cvBackSelect;
class winSVorb;

class winPictInsert : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new hidden one with no picture and "Auf maximale Größe skalieren".
    static winPictInsert* instance();

    // Remembers the window, shows the dialog on its screen and arms the chooser's timer.
    void get(winSVorb* w);

    QPointer<winSVorb> ws;
    cvBackSelect* cvPictSelect = nullptr;
    // By index: 0 "Bildschirm vollständig ausfüllen", 1 "Im Inhaltsbereich anzeigen",
    // 2 "Auf maximale Größe skalieren".
    QRadioButton* rbSize[3] = {};
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;
    QTimer tiStart;
    // How often OK found no picture to insert (it beeps).
    int beeps = 0;

    void cvPictSelect_aktua();
    void pbOK_Action();
    void pbCancel_Action();
    void tiStart_Action();

private:
    explicit winPictInsert(QWidget* parent = nullptr);
};
