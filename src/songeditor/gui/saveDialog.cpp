/*
 * Asks for a file name and turns it into a full path, which goes either into a song or to a show's
 * save-as. The caller picks the mode with begin or beginShowVorlage before exec(). OK then runs
 * OKFolie or OKShowVorlage, which clean the field first and let chosenFile build and check the
 * path from it. An empty path from chosenFile leaves the dialog open for another try. The song,
 * window and show pointers are borrowed, so they must outlive the modal loop.
 */
#include "songeditor/gui/saveDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "library/LibraryFolders.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/UserDialogs.h"
#include "show/cShow.h"
#include "song/cFolie.h"
#include "songeditor/SaveNameRules.h"
#include "songeditor/gui/winRareEdit.h"

saveDialog::saveDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("saveDialog"));
    setWindowTitle(QStringLiteral("Änderungen Sichern"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(363, 125);
    if (parent)
        setWindowModality(Qt::WindowModal);
    StaticText1 =
        new QLabel(QStringLiteral("Bitte geben Sie einen Namen für die Datei ein:"), this);
    StaticText1->setGeometry(13, 13, 340, 20);
    EditField1 = new QLineEdit(this);
    EditField1->setGeometry(38, 45, 280, 22);
    EditField1->installEventFilter(this);
    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(167, 89, 84, 20);
    // Push buttons in a dialog are auto-default; with that off, Return means OK even while
    // "Abbrechen" has the focus.
    pbCancel->setAutoDefault(false);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(265, 89, 84, 20);
    pbOK->setDefault(true);
    pbOK->setEnabled(false);
    connect(EditField1, &QLineEdit::textChanged, this,
            [this](const QString& text) { pbOK->setEnabled(!text.isEmpty()); });
    connect(pbOK, &QPushButton::clicked, this, &saveDialog::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &saveDialog::pbCancel_Action);
}

void saveDialog::begin(cFolie& song) {
    rare = &song;
    // A song without titles gives an empty string here; the field then stays empty and OK disabled
    // until something is typed.
    EditField1->setText(SaveNameRules::SonderzeichenWeg(song.titel.value(0)));
}

void saveDialog::beginShowVorlage(ShowPreparationWindow* window, cShow* s) {
    isShowVorlage = true;
    showwin = window;
    show = s;
}

void saveDialog::saveAsTemplate(ShowPreparationWindow* window, cShow* s, QWidget* parent) {
    // The guarded pointer turns null if the parent is destroyed during exec() and takes the dialog
    // with it; the delete below then does nothing.
    QPointer<saveDialog> dialog = new saveDialog(parent);
    dialog->beginShowVorlage(window, s);
    dialog->exec();
    delete dialog.data();
}

bool saveDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditField1 && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // This stops typed characters only: pasted text passes and is left to SonderzeichenWeg
        // when OK is pressed. Keys without text, such as the arrows, have size 0 and go through.
        if (typed.size() == 1 && QStringLiteral("<>:/?*\\").contains(typed.at(0))) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void saveDialog::pbOK_Action() {
    // Return reaches the default button even while it is disabled.
    if (!pbOK->isEnabled())
        return;
    if (isShowVorlage)
        OKShowVorlage();
    else
        OKFolie();
}

void saveDialog::pbCancel_Action() {
    reject();
}

QString saveDialog::chosenFile(const QString& folder, const QString& extension, bool song) {
    QString name = EditField1->text() + extension;
    // A file of the same name in other letter case is the same song to the library: it is the
    // one asked about and written over, never a second file beside it.
    if (const QString existing = Library::existingSpelling(folder, name); !existing.isEmpty())
        name = existing;
    const SaveNameRules::FileErrorAnswer answer =
        SaveNameRules::answerTo(SaveNameRules::fileErrorCode(folder, name));
    if (!answer.message.isEmpty())
        Constant::myMsgBox(answer.message);
    // Message and stop are separate: an answer with a message but no stop is shown, and the saving
    // goes on.
    if (answer.stop)
        return {};
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path))
        return path;
    const QString question =
        song ? QStringLiteral("Es existiert schon ein Lied mit dem Dateinamen \"") + name +
                   QStringLiteral("\". Soll dieses Lied überschrieben werden?")
             : QStringLiteral("Es existiert schon eine Vorlage mit dem Dateinamen \"") + name +
                   QStringLiteral("\". Soll diese Vorlage überschrieben werden?");
    const int replace = defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Überschreiben"),
                                      QString(), question, QString(), 1, false, 0, 0);
    // Any answer but 1 gives an empty path, so the user is back in the dialog and can choose
    // another name.
    return replace == 1 ? path : QString();
}

void saveDialog::OKFolie() {
    // This has to come before chosenFile, which reads the field again. If cleaning leaves nothing,
    // textChanged disables OK.
    EditField1->setText(SaveNameRules::SonderzeichenWeg(EditField1->text()));
    const QString path = chosenFile(App().foFolien, QStringLiteral(".rare"), true);
    if (path.isEmpty() || !rare)
        return;
    rare->file = path;
    accept();
}

void saveDialog::OKShowVorlage() {
    EditField1->setText(SaveNameRules::SonderzeichenWeg(EditField1->text()));
    if (!showwin || !show) {
        QApplication::beep();
        Constant::myMsgBox(QStringLiteral("Die Vorlage konnte nicht gesichert werden."));
        return;
    }
    const QString path = chosenFile(App().foVorlagen, QStringLiteral(".chsw"), false);
    if (path.isEmpty())
        return;
    // accept() hides the dialog and ends its loop but destroys nothing: saveAsTemplate deletes it
    // only after exec() has returned, so showwin and show can still be read on the next line.
    accept();
    show->saveas(showwin, path);
}

namespace {

// The window the dialog opens over: the editor showing `song`, else the active window.
QWidget* ownerOf(const cFolie& song) {
    // The song is matched by address, not by name or file, so an editor holding another copy of
    // the same song does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<winRareEdit*>(w); editor && editor->rare.get() == &song)
            return editor;
    return QApplication::activeWindow();
}

} // namespace

void SongSaveDialogWindow::ShowModal() {
    if (!song_)
        return;
    // Over the song's own editor: when a closing question has just gone, no window is active
    // yet, and a dialog without a parent would open in the middle of the screen.
    QPointer<saveDialog> dialog = new saveDialog(ownerOf(*song_));
    dialog->begin(*song_);
    // Cleared before the loop runs, so a later ShowModal without a new begin returns at once.
    song_ = nullptr;
    if (const QString subject = takeSubject(); !subject.isEmpty())
        dialog->setWindowTitle(dialog->windowTitle() + QStringLiteral(": ") + subject);
    dialog->exec();
    delete dialog.data();
}
