/*
 * Lets the user pick a picture and a scaling and appends both as an item to a show. get shows the
 * dialog and starts a timer, the timer opens the chooser of cvPictSelect, and that control reports
 * back through its aktua signal. The picture stays in the control, where OK reads it together with
 * the checked radio button. The window is only referred to, so OK tests that it still exists
 * before appending.
 */
#include "showeditor/gui/winPictInsert.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include "shell/gui/ConstantWindowsGui.h"
#include "show/InsertItems.h"
#include "show/gui/cvBackSelect.h"
#include "showeditor/gui/winSVorb.h"
#include "widgets/SingleWindow.h"

winPictInsert* winPictInsert::instance() {
    return SingleWindow<winPictInsert>::instance([] { return new winPictInsert; });
}

// The constructor leaves the dialog hidden; get shows it once it knows the window to place it
// over.
winPictInsert::winPictInsert(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winPictInsert"));
    setWindowTitle(QStringLiteral("Bild einfügen"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(319, 257);

    cvPictSelect = new cvBackSelect(this);
    cvPictSelect->setObjectName(QStringLiteral("cvPictSelect"));
    cvPictSelect->setGeometry(93, 24, 133, 100);
    cvPictSelect->pwin = this;
    connect(cvPictSelect, &cvBackSelect::aktua, this, &winPictInsert::cvPictSelect_aktua);

    const char* captions[3] = {"Bildschirm vollständig ausfüllen", "Im Inhaltsbereich anzeigen",
                               "Auf maximale Größe skalieren"};
    const int tops[3] = {184, 160, 136};
    // Going from 2 down to 0 creates the buttons from top to bottom (136, 160, 184), so the Tab
    // order, which follows creation, matches what is seen.
    for (int i = 2; i >= 0; --i) {
        rbSize[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        rbSize[i]->setGeometry(20, tops[i], 279, 20);
    }
    rbSize[2]->setChecked(true);

    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(103, 216, 90, 20);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(209, 216, 90, 20);
    pbOK->setDefault(true);
    connect(pbOK, &QPushButton::clicked, this, &winPictInsert::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winPictInsert::pbCancel_Action);

    tiStart.setInterval(10);
    tiStart.setSingleShot(true);
    connect(&tiStart, &QTimer::timeout, this, &winPictInsert::tiStart_Action);
}

void winPictInsert::get(winSVorb* w) {
    ws = w;
    // Placed before show(), so that the dialog does not appear elsewhere first and then jump.
    Constant::centerWindowOverParent(this, w);
    // show(), not open(): open() would make the dialog modal to its parent only, and the show
    // window's list would still take clicks.
    show();
    tiStart.start();
}

void winPictInsert::tiStart_Action() {
    cvPictSelect->loadSelectPicture();
}

void winPictInsert::cvPictSelect_aktua() {
    // Without a picture there is nothing to scale or insert, so a cancelled chooser ends the
    // dialog too.
    if (!cvPictSelect->getPict()) {
        close();
        return;
    }
    // The chooser stood over this dialog and closes after its report; the dialog comes to
    // the front then, or it would wait behind whatever the desktop activates next.
    QTimer::singleShot(0, this, [this] {
        // The dialog is the timer's context object, so this call is dropped if the dialog is
        // deleted first.
        raise();
        activateWindow();
    });
}

void winPictInsert::pbOK_Action() {
    const cPicturePtr p = cvPictSelect->getPict();
    if (!p) {
        ++beeps;
        QApplication::beep();
        return;
    }
    // The window closed meanwhile: there is no show to insert into.
    if (!ws) {
        close();
        return;
    }
    // Button 1 has no test of its own: when neither 0 nor 2 is checked, ContentArea stays.
    InsertItems::PictureSize size = InsertItems::PictureSize::ContentArea;
    if (rbSize[0]->isChecked())
        size = InsertItems::PictureSize::FillScreen;
    else if (rbSize[2]->isChecked())
        size = InsertItems::PictureSize::MaximumSize;
    ws->appendShowItem(InsertItems::picture(p, size));
    close();
}

void winPictInsert::pbCancel_Action() {
    close();
}
