#pragma once
// "Einfügen": a movie file as a new item at the end of the show of the window that opened it.
// The file chooser "Film auswählen" opens by itself 10 ms after the dialog shows; cancelling
// it closes the dialog. OK builds the item, over the whole output or in the show template's
// content area.
//
// One dialog at a time, reached through instance(); it deletes itself when it closes, so the
// next one starts fresh. It is application-modal; the window's close button cancels. The
// window is held by QPointer: a dialog whose window is gone closes without inserting.

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class QPushButton;
class QRadioButton;
class winSVorb;

class winObjectInsert : public QDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one, shown, with "Auf maximale Größe skalieren" chosen.
    static winObjectInsert* instance();

    // Movie mode for the window; the file chooser opens 10 ms later.
    void filmEinfuegen(winSVorb* w);

    QPointer<winSVorb> win;
    // 1 movie; 0 before an entry chose a mode.
    qint32 modus = 0;
    QString file;
    // 0 "Auf maximale Größe skalieren", 1 "Im Inhaltsbereich anzeigen".
    QRadioButton* rbVorlage[2] = {};
    QLabel* stTitel = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCancel = nullptr;
    QTimer insertTimer;
    // How often OK found no file to insert (it beeps).
    int beeps = 0;

    void pbOK_Action();
    void pbCancel_Action();
    void insertTimer_Action();

private:
    explicit winObjectInsert(QWidget* parent = nullptr);
};
