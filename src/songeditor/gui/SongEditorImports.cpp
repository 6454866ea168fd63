/*
 * Connects the import windows with the song editor and its title dialog through the interfaces
 * those windows call. Editors travel as QObject pointers and are cast back to winRareEdit here; a
 * null pointer or an object of another class ends in a null result, false or no action. Editors
 * are created without a parent and are not deleted here. Those for the wizard are given their
 * importer first, then their song, and are brought to the front last.
 */
#include "songeditor/gui/SongEditorImports.h"

#include <QPointer>
#include <QTreeWidgetItem>

#include "mainwindow/gui/MainWindow.h"
#include "song/cFolie.h"
#include "songeditor/TitleCaller.h"
#include "songeditor/gui/winRareEdit.h"
#include "songeditor/gui/winRareTitle.h"
#include "widgets/BringUp.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

// Passes each hand-over call on to the editor's controls or methods. It holds a plain pointer, so
// it must not be used once the editor is gone.
class EditorControls final : public ImportSingleEditor {
public:
    explicit EditorControls(winRareEdit* editor) : e_(editor) {}
    // Constructing the item with the list as parent appends it as the last row and gives the list
    // ownership.
    void appendTitle(const QString& title) override { new QTreeWidgetItem(e_->lbTitel, {title}); }
    int bookRowCount() const override { return e_->lbBuch->topLevelItemCount(); }
    void appendBook(const QString& book, const QString& number) override {
        e_->lbBuchAppendRow(book, number);
    }
    void setCopyright(const QString& text) override { e_->efCopyright->setPlainText(text); }
    // An editor without a song counts as having no strophes.
    int strophenCount() const override { return e_->rare ? int(e_->rare->strophen.size()) : 0; }
    void appendStrophen(const QList<std::pair<QString, QString>>& strophes) override {
        e_->appendStrophen(strophes);
    }
    void appendOrderRow(const QString& row) override { new QTreeWidgetItem(e_->lbRf, {row}); }
    void importSingleFine() override { e_->importSingleFine(); }

private:
    winRareEdit* e_;
};

// Answers the dialog for one request; a child of the dialog, so it lives as long as the dialog
// can still answer.
class AcceptedTitle final : public QObject, public TitleCaller {
public:
    AcceptedTitle(QObject* dialog, std::function<void(const QString&)> accepted)
        : QObject(dialog), accepted_(std::move(accepted)) {}
    void titleAccepted(const QString& text, bool, int, bool) override {
        // An empty std::function would throw when called. The row and the add or replace flag are
        // ignored, because the function passed in already knows what to do with the text.
        if (accepted_)
            accepted_(text);
    }
    void titleCancelled(bool) override {}

private:
    std::function<void(const QString&)> accepted_;
};

} // namespace

void SongEditorTitleDialogs::open(QWidget* window, const Request& request,
                                  std::function<void(const QString&)> accepted) {
    // The dialog is made without a caller because the answering object needs the dialog as its
    // parent. `mw` is then set before the dialog is shown, so an answer finds it.
    winRareTitle* dialog = winRareTitle::forCaller(window, nullptr);
    dialog->mw = new AcceptedTitle(dialog, std::move(accepted));
    dialog->prepare(request.prompt, request.title, request.proposal);
    dialog->showFor();
}

QObject* SongEditorImports::startEditor() {
    auto* editor = new winRareEdit;
    editor->importSingleStart(MainWindow::main());
    return editor;
}

std::unique_ptr<ImportSingleEditor> SongEditorImports::editorFor(QObject* editor) {
    auto* e = qobject_cast<winRareEdit*>(editor);
    // Without a song there is nothing to fill, so the import window gets no hand-over object.
    if (!e || !e->rare)
        return nullptr;
    return std::make_unique<EditorControls>(e);
}

QObject* SongEditorWizardImports::newEditor(ImportWizardHooks* importer) {
    auto* editor = new winRareEdit;
    // Before the song starts: starting it disables the wizard's "Neues Lied".
    editor->importer = importer;
    editor->newRare(MainWindow::existing());
    bringUp(editor);
    return editor;
}

QObject* SongEditorWizardImports::importEditor(ImportWizardHooks* importer, const QString& title,
                                               std::shared_ptr<cFolie> song) {
    auto* editor = new winRareEdit;
    editor->importer = importer;
    // Importer and title are set before importRare, so both are in place while the song is being
    // taken in.
    editor->importtitle = title;
    editor->importRare(MainWindow::existing(), std::move(song), false);
    bringUp(editor);
    return editor;
}

bool SongEditorWizardImports::schliessenUndSichern(QObject* editor) {
    auto* e = qobject_cast<winRareEdit*>(editor);
    // The result is the editor's own; an object that is no song editor gives false.
    return e ? e->schliessenUndSichern(false) : false;
}

void SongEditorWizardImports::unlink(QObject* editor) {
    // The editor stays open but no longer refers to the wizard.
    if (auto* e = qobject_cast<winRareEdit*>(editor))
        e->importer = nullptr;
}
