/*
 * Builds the print options dialog with fixed positions and carries three check box values between
 * the dialog and the show window's printPrefs. The constructor makes and shows the controls, init
 * then fills them from the window, and only pbOK_Action writes them back. The window is held
 * weakly, so if it disappears while the dialog is open, nothing is stored or printed.
 */
#include "showeditor/gui/winShowPrint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "showeditor/gui/winSVorb.h"
#include "widgets/Controls.h"

namespace {

// A check box's place, given by its position in the dialog, inside its group box.
QRect inGroup(const QGroupBox* group, int left, int top) {
    // Children are placed relative to their group box, so its corner is subtracted: dialog
    // position (35, 44) in the group at (20, 14) becomes (15, 30).
    return QRect(left - group->x(), top - group->y(), 315, 20);
}

} // namespace

winShowPrint::winShowPrint() {
    setObjectName(QStringLiteral("winShowPrint"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Präsentation drucken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(385, 236);

    pbOK = new QPushButton(QStringLiteral("Drucken"), this);
    pbOK->setGeometry(265, 196, 100, 20);
    pbOK->setDefault(true);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(153, 196, 100, 20);
    // Without this the button would become the default one on getting the focus, and Return would
    // press it.
    pbCancel->setAutoDefault(false);
    GroupBox1 = new QGroupBox(QStringLiteral("Bilder / Diaschau"), this);
    GroupBox1->setGeometry(20, 14, 345, 89);
    chkPictName = Controls::checkBox(GroupBox1, QStringLiteral("Namen der Dateien drucken"),
                                     inGroup(GroupBox1, 35, 44));
    chkPictPath =
        Controls::checkBox(GroupBox1, QStringLiteral("Pfade drucken"), inGroup(GroupBox1, 35, 69));
    // Being disabled, the box hands the stored value back unchanged when the options are written.
    chkPictPath->setEnabled(false);
    GroupBox2 = new QGroupBox(QStringLiteral("Textfolien"), this);
    GroupBox2->setGeometry(20, 115, 345, 61);
    chkTextPrint =
        Controls::checkBox(GroupBox2, QStringLiteral("Texte drucken"), inGroup(GroupBox2, 35, 144));

    connect(pbOK, &QPushButton::clicked, this, &winShowPrint::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winShowPrint::pbCancel_Action);
    show();
}

void winShowPrint::init(winSVorb* window) {
    wsv = window;
    if (!window)
        return;
    chkPictName->setChecked(window->printPrefs.imagePrintNames);
    chkPictPath->setChecked(window->printPrefs.imagePrintPaths);
    chkTextPrint->setChecked(window->printPrefs.textContent);
}

void winShowPrint::pbOK_Action() {
    // A local copy, because closing lets the dialog be deleted; after close() no member may be
    // needed any more.
    const QPointer<winSVorb> window = wsv;
    if (window) {
        window->printPrefs.imagePrintNames = chkPictName->isChecked();
        window->printPrefs.imagePrintPaths = chkPictPath->isChecked();
        window->printPrefs.textContent = chkTextPrint->isChecked();
    }
    close();
    // The print dialog comes after this dialog is gone.
    if (window)
        window->drucken();
}

void winShowPrint::pbCancel_Action() {
    close();
}

// QDialog itself would reject the dialog on Escape, so the plain key is consumed before it gets
// there.
void winShowPrint::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
