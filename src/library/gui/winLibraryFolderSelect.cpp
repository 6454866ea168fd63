/*
 * Lets the user choose the library's root folder on two pages, a welcome and a choice of three
 * places, and stores the result in prefs::libraryrootfolder. LibraryFolderChoice supplies the
 * texts, decides whether copying is offered and turns the choice into a path; the window keeps the
 * folder picked by the user in selFldr and the wish to copy in copyfiles. Each change of the
 * choice ends in aktuaSubtext, which brings texts and check box up to date. Only pbFertig_Action
 * with a usable folder closes the window.
 */
#include "library/gui/winLibraryFolderSelect.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "library/LibraryFolderChoice.h"
#include "library/LibraryFolders.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "shell/ProjectPictures.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "shell/gui/LogoCanvas.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

namespace {

// The window's coordinates inside the page panel at 104, 3.
QRect onChooserPage(int left, int top, int width, int height) {
    // The panel's origin is subtracted and the size kept: 111, 14 in the window becomes 7, 11 on
    // the page.
    return QRect(left - 104, top - 3, width, height);
}

} // namespace

winLibraryFolderSelect* winLibraryFolderSelect::instance() {
    return SingleWindow<winLibraryFolderSelect>::instance(
        [] { return new winLibraryFolderSelect; });
}

void winLibraryFolderSelect::chooseModal() {
    winLibraryFolderSelect* window = instance();
    // exec blocks until "Fertig" has accepted a choice, because reject does nothing.
    window->exec();
    // The window has neither a parent nor Qt::WA_DeleteOnClose, so it is deleted here.
    delete window;
}

winLibraryFolderSelect::winLibraryFolderSelect()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("winLibraryFolderSelect"));
    setWindowTitle(QStringLiteral("chorallumiant-Bibliothek konfigurieren"));
    setModal(true);
    setFixedSize(571, 328);
    Constant::centerWindowOnMainScreen(this);

    auto* logo = new LogoCanvas(this);
    logo->setObjectName(QStringLiteral("Canvas1"));
    logo->setGeometry(20, 14, 79, 79);

    plSelect = new QStackedWidget(this);
    plSelect->setObjectName(QStringLiteral("plSelect"));
    plSelect->setGeometry(104, 3, 467, 325);

    // The texts stand at the top of their boxes and break at words.
    const Controls::Options paragraph{.align = Qt::AlignLeft | Qt::AlignTop, .wrap = true};
    // Created without a parent; addWidget below hands the page to plSelect, which then owns it.
    auto* welcome = new QWidget;
    QLabel* title = Controls::label(welcome, QStringLiteral("Herzlich Willkommen!"),
                                    onChooserPage(111, 14, 440, 30), paragraph);
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(20);
    big.setBold(true);
    big.setItalic(true);
    title->setFont(big);
    const QString eol = Constant::platformEndOfLine;
    Controls::label(
        welcome,
        QStringLiteral("Schön, dass Sie chorallumiant verwenden!") + eol + eol +
            QStringLiteral("Zu Beginn muss der Ort festgelegt werden, an dem die Bibliothek der "
                           "Lieder und anderer Medien gespeichert wird.") +
            eol + QStringLiteral("Klicken Sie \"Weiter\", um den Ordner auszuwählen."),
        onChooserPage(111, 49, 440, 144), paragraph);
    PushButton1 = new QPushButton(QStringLiteral("Weiter"), welcome);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(onChooserPage(471, 288, 80, 20));
    PushButton1->setDefault(true);
    plSelect->addWidget(welcome);

    auto* choice = new QWidget;
    Controls::label(
        choice,
        QStringLiteral("Bitte wählen Sie den Ordner, in dem sich die Bibliothek befindet.") + eol +
            QStringLiteral("Die Bibliothek enthält die Ordner \"Folien\" bzw. \"Songs\", "
                           "\"Pictures\" etc."),
        onChooserPage(111, 14, 447, 47), paragraph);
    const QString captions[3] = {QStringLiteral("~/Dokumente/chorallumiant Bibliothek"),
                                 QStringLiteral("Programmordner"),
                                 QStringLiteral("Anderen Ordner auswählen")};
    const QRect radios[3] = {onChooserPage(111, 65, 440, 20), onChooserPage(111, 124, 440, 20),
                             onChooserPage(111, 183, 440, 20)};
    const QRect subs[3] = {onChooserPage(131, 88, 420, 32), onChooserPage(131, 145, 420, 36),
                           onChooserPage(131, 208, 307, 45)};
    const QString layoutTexts[3] = {
        QStringLiteral("Dieser Ordner befindet sich in ihrem Benutzerordner."),
        QStringLiteral("Diese Option wird nicht empfohlen. Die Bibliothek befindet sich in dem "
                       "Ordner, in dem sich die chorallumiant-Programmdatei befindet."),
        QStringLiteral("Eigenen Ordner auswählen.")};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        rbFolder[i] = new QRadioButton(captions[i], choice);
        rbFolder[i]->setObjectName(QStringLiteral("rbFolder%1").arg(i));
        rbFolder[i]->setGeometry(radios[i]);
        // The id equals the index into rbFolder, and rbFolder_Action and rootForChoice rely on it:
        // 0 documents, 1 program folder, 2 own folder.
        group->addButton(rbFolder[i], i);
        stFldr[i] = Controls::label(choice, layoutTexts[i], subs[i],
                                    {.align = paragraph.align, .wrap = true, .pixelSize = 10});
        stFldr[i]->setObjectName(QStringLiteral("stFldr%1").arg(i));
    }
    // Some button is checked from the start, and the exclusive group keeps it so; the loops that
    // look for the checked one therefore find it.
    rbFolder[0]->setChecked(true);
    pbFolderSelect = new QPushButton(QStringLiteral("Auswählen"), choice);
    pbFolderSelect->setObjectName(QStringLiteral("pbFolderSelect"));
    pbFolderSelect->setGeometry(onChooserPage(461, 208, 90, 20));
    // Enabled only while the third choice is checked, see rbFolder_Action.
    pbFolderSelect->setEnabled(false);
    chkCopyFiles = new QCheckBox(
        QStringLiteral("Dateien aus der Bibliothek im Programmordner kopieren"), choice);
    chkCopyFiles->setObjectName(QStringLiteral("chkCopyFiles"));
    chkCopyFiles->setGeometry(onChooserPage(111, 260, 440, 20));
    chkCopyFiles->setChecked(true);
    // Stays disabled until aktuaSubtext finds that there is something to offer for copying.
    chkCopyFiles->setEnabled(false);
    stIsCopying =
        new QLabel(QStringLiteral("Dateien werden in die neue Bibliothek kopiert..."), choice);
    stIsCopying->setObjectName(QStringLiteral("stIsCopying"));
    stIsCopying->setGeometry(onChooserPage(111, 288, 327, 20));
    stIsCopying->hide();
    pbFertig = new QPushButton(QStringLiteral("Fertig"), choice);
    pbFertig->setObjectName(QStringLiteral("pbFertig"));
    pbFertig->setGeometry(onChooserPage(471, 288, 80, 20));
    plSelect->addWidget(choice);

    connect(PushButton1, &QPushButton::clicked, this, [this] {
        plSelect->setCurrentIndex(1);
        // The default moves along with the page, otherwise Return would still belong to "Weiter"
        // on the hidden page.
        pbFertig->setDefault(true);
    });
    // idClicked reports clicks but not setChecked, so selectUserFolder can fall back to the first
    // button without entering rbFolder_Action again.
    connect(group, &QButtonGroup::idClicked, this, &winLibraryFolderSelect::rbFolder_Action);
    connect(pbFolderSelect, &QPushButton::clicked, this, [this] {
        selectUserFolder();
        // Needed after the folder dialog, because the texts and the copy offer depend on selFldr.
        aktuaSubtext();
    });
    connect(chkCopyFiles, &QCheckBox::clicked, this, [this](bool checked) {
        if (chkCopyFiles->isEnabled())
            copyfiles = checked;
    });
    connect(pbFertig, &QPushButton::clicked, this, &winLibraryFolderSelect::pbFertig_Action);
    // Fills in the real texts; the ones given to the labels above are only placeholders for the
    // layout.
    aktuaSubtext();
}

bool winLibraryFolderSelect::event(QEvent* e) {
    // Folders may have changed while another program was in front, so the texts are worked out
    // again on return. During the copy this is left out: the events processed there could bring an
    // activation, and aktuaSubtext could enable the check box that setBusy disabled.
    if (e->type() == QEvent::WindowActivate && !copying_)
        aktuaSubtext();
    return QDialog::event(e);
}

// Escape and a close request come here too; as the dialog stays visible, QDialog ignores the
// close.
void winLibraryFolderSelect::reject() {
    // The chooser ends only through "Fertig" with a usable choice.
}

void winLibraryFolderSelect::aktuaSubtext() {
    int selected = 0;
    for (int i = 0; i < 3; ++i)
        if (rbFolder[i]->isChecked())
            selected = i;
    // The subtexts depend on all three places and on the checked button, so they are worked out
    // together and set for every row.
    const LibraryFolderChoice::Subtexts texts = LibraryFolderChoice::aktuaSubtext(
        Library::programFolder(), Library::documentsLibraryFolder(), selFldr, selected);
    for (int i = 0; i < 3; ++i)
        stFldr[i]->setText(texts.text[i]);
    // Enabled before the check is set and disabled before it is cleared: the check box's
    // handler records only the user's own clicks, so the user's last choice comes back
    // whenever the offer does.
    if (texts.offerCopy) {
        chkCopyFiles->setEnabled(true);
        chkCopyFiles->setChecked(copyfiles);
    } else {
        chkCopyFiles->setEnabled(false);
        chkCopyFiles->setChecked(false);
    }
}

void winLibraryFolderSelect::selectUserFolder() {
    // A second visit starts in the folder picked before.
    const QString start = selFldr.isEmpty() ? FileTypes::chooserFolder(QString()) : selFldr;
    const QString picked = FileChooser::current().openFolder(
        {.title = QStringLiteral("Bibliotheksordner auswählen"),
         .folder = start,
         .prompt =
             QStringLiteral("Wählen Sie den Ordner, in dem die Dateien abgelegt werden sollen."),
         .acceptCaption = QStringLiteral("Auswählen"),
         .parent = this});
    // An empty path means the folder dialog was cancelled. With an earlier pick in selFldr the
    // third choice and that folder remain; without one the third choice would have no folder, so
    // the first is checked again.
    if (picked.isEmpty()) {
        if (selFldr.isEmpty()) {
            rbFolder[0]->setChecked(true);
            pbFolderSelect->setEnabled(false);
        }
        return;
    }
    // The picked folder is not taken as it is: the rules may adjust it, and their result is what
    // the texts and "Fertig" use.
    selFldr = LibraryFolderChoice::adjustPickedFolder(picked, this);
}

// Clicking the third button opens the folder dialog at once, also when that button was checked
// already.
void winLibraryFolderSelect::rbFolder_Action(int index) {
    if (index == 2) {
        selectUserFolder();
        // Asks the button again instead of assuming true, since a cancelled dialog may have moved
        // the choice back to the first one.
        pbFolderSelect->setEnabled(rbFolder[2]->isChecked());
    } else {
        pbFolderSelect->setEnabled(false);
    }
    aktuaSubtext();
}

// Sets copying_ along with the controls, because event and pbFertig_Action check the flag and not
// the buttons.
void winLibraryFolderSelect::setBusy(bool busy) {
    copying_ = busy;
    for (QWidget* w : {static_cast<QWidget*>(rbFolder[0]), static_cast<QWidget*>(rbFolder[1]),
                       static_cast<QWidget*>(rbFolder[2]), static_cast<QWidget*>(pbFolderSelect),
                       static_cast<QWidget*>(chkCopyFiles), static_cast<QWidget*>(pbFertig)})
        w->setEnabled(!busy);
}

void winLibraryFolderSelect::pbFertig_Action() {
    // A second start while the copy is processing events would run the copy inside itself.
    if (copying_)
        return;
    int choice = 0;
    for (int i = 0; i < 3; ++i)
        if (rbFolder[i]->isChecked())
            choice = i;
    // Read before setBusy, which disables the check box and would make this false. A disabled box
    // counts as no, whatever copyfiles remembers.
    const bool copy = chkCopyFiles->isEnabled() && chkCopyFiles->isChecked();
    const QString root = LibraryFolderChoice::rootForChoice(
        choice, Library::programFolder(), Library::documentsLibraryFolder(), selFldr);
    // An empty root means that the choice can't be used. The message is shown and the window stays
    // open with nothing stored.
    if (root.isEmpty()) {
        Constant::myMsgBox(LibraryFolderChoice::choiceError);
        return;
    }
    // Stored before the copy, which is handed the program folder but not the new root.
    prefs::libraryrootfolder = root;
    if (copy) {
        setBusy(true);
        stIsCopying->show();
        // Paints the notice now; show() alone would leave it to the event loop, which the copy
        // holds up.
        stIsCopying->repaint();
        LibraryFolderChoice::copySampleLibrary(Library::programFolder(), [] {
            // Lets the window repaint during the copy while clicks and keys are held back.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Only the flag is reset; the controls stay disabled, as the window closes next.
        copying_ = false;
    }
    accept();
}
