/*
 * Asks for a movie file and appends it to a show as a new item. filmEinfuegen sets the mode and
 * the window and starts a short timer; when it fires, the file chooser runs, and its answer waits
 * in file until OK. Until filmEinfuegen is called, modus is 0 and the timer and OK handlers do
 * nothing. OK hands the finished item to the window through appendShowItem and closes the dialog.
 */
#include "showeditor/gui/winObjectInsert.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "prefs/prefs.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "show/InsertItems.h"
#include "showeditor/gui/winSVorb.h"
#include "widgets/SingleWindow.h"

winObjectInsert* winObjectInsert::instance() {
    return SingleWindow<winObjectInsert>::instance([] { return new winObjectInsert; });
}

winObjectInsert::winObjectInsert(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winObjectInsert"));
    setWindowTitle(QStringLiteral("Einfügen"));
    setWindowModality(Qt::ApplicationModal);
    // CustomizeWindowHint turns the default decorations off, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(373, 147);

    rbVorlage[0] = new QRadioButton(QStringLiteral("Auf maximale Größe skalieren"), this);
    rbVorlage[0]->setGeometry(35, 40, 279, 20);
    // Both radio buttons have the dialog as parent, so checking one clears the other and one of
    // them is chosen at any time.
    rbVorlage[0]->setChecked(true);
    rbVorlage[1] = new QRadioButton(QStringLiteral("Im Inhaltsbereich anzeigen"), this);
    rbVorlage[1]->setGeometry(35, 64, 279, 20);
    stTitel = new QLabel(QStringLiteral("Objekt einfügen:"), this);
    stTitel->setGeometry(20, 14, 340, 20);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(263, 107, 90, 20);
    pbOK->setDefault(true);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(161, 107, 90, 20);
    connect(pbOK, &QPushButton::clicked, this, &winObjectInsert::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winObjectInsert::pbCancel_Action);

    insertTimer.setInterval(10);
    insertTimer.setSingleShot(true);
    connect(&insertTimer, &QTimer::timeout, this, &winObjectInsert::insertTimer_Action);
    // show(), not open(): open() would make the dialog modal to its parent only.
    show();
}

void winObjectInsert::filmEinfuegen(winSVorb* w) {
    modus = 1;
    win = w;
    // The timer lets this call return to the event loop before the modal chooser starts.
    insertTimer.start();
}

void winObjectInsert::insertTimer_Action() {
    if (modus != 1)
        return;
    file = FileChooser::current().openFile({.title = QStringLiteral("Film auswählen"),
                                            .folder = prefs::open_Media_FolderItem,
                                            .filter = FileTypes::movieFilter(),
                                            .parent = this});
    if (file.isEmpty()) {
        close();
        return;
    }
    stTitel->setText(QStringLiteral("Objekt einfügen: ") + QFileInfo(file).fileName());
}

void winObjectInsert::pbOK_Action() {
    if (modus != 1)
        return;
    // OK can be pressed before the chooser has opened, while file is still empty.
    if (file.isEmpty()) {
        ++beeps;
        QApplication::beep();
        return;
    }
    // The window closed meanwhile: there is no show to insert into.
    if (!win) {
        close();
        return;
    }
    // With button 0 checked the last argument is true; with button 1 it is false.
    win->appendShowItem(
        InsertItems::movie(file, QFileInfo(file).fileName(), rbVorlage[0]->isChecked()));
    close();
}

void winObjectInsert::pbCancel_Action() {
    close();
}
