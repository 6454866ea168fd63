// The show window: the toolbar and the insert commands. The window's other areas are listed in
// winSVorb.h.
#include "showeditor/gui/winSVorb_Parts.h"
#include "widgets/Controls.h"

// --- Toolbar.

namespace {

// The row texts serve twice: as menu captions here and as the keys insertObject looks up in its
// own table. A text changed in one place must be changed in the other, or the row does nothing. An
// empty entry becomes a separator.
const QStringList insertRows = {
    QStringLiteral("Bildfolie einfügen"),
    QStringLiteral("Diaschau einfügen"),
    QStringLiteral("Textfolie einfügen"),
    QStringLiteral("Film einfügen"),
    QString(),
    QStringLiteral("Dateiverknüpfung einfügen"),
    QStringLiteral("PowerPoint-Präsentation"),
    QString(),
    QStringLiteral("Countdown-Timer einfügen"),
    QString(),
    QStringLiteral("Leere Folie einfügen"),
};

} // namespace

// The number given with each button is the tag that runToolbarCommand switches on, so a new button
// needs a tag and a case there. The pointers kept in members let other code reach single buttons
// later.
void winSVorb::Toolbar_Open() {
    Controls::toolbarButton(Toolbar, QStringLiteral("Speichern"), p_tb_save, 1);
    Controls::toolbarButton(Toolbar, QStringLiteral("Lied einfügen"), p_tb_si_add, 10);
    auto insert = std::make_shared<ZRToolBarButtonWithMenu>(QStringLiteral("Objekt einfügen"),
                                                            Controls::maskedIcon(p_tb_si_special));
    // One tag stands for the whole menu; which row was picked is told by the item's caption alone.
    insert->Tag = 11;
    for (const QString& row : insertRows) {
        if (row.isEmpty())
            insert->AddSeparator();
        else
            insert->AddRow(row);
    }
    Toolbar->AddItem(insert);
    tbEdit =
        Controls::toolbarButton(Toolbar, QStringLiteral("Folie bearbeiten"), p_tb_rare_edit, 20);
    tbDelete =
        Controls::toolbarButton(Toolbar, QStringLiteral("Folie löschen"), p_tb_rare_remove, 21);
    auto separator = std::make_shared<ZRToolBarSeparator>();
    // No command has this tag, so it ends in the default case.
    separator->Tag = -1;
    Toolbar->AddItem(separator);
    tbShowStart = Controls::toolbarButton(Toolbar, QStringLiteral("Start"), p_tb_show_start, 100);
    tbShowContinue =
        Controls::toolbarButton(Toolbar, QStringLiteral("Einsteigen"), p_tb_show_continue, 101);
    tbShowRunning =
        Controls::toolbarButton(Toolbar, QStringLiteral("Fortsetzen"), p_tb_show_continue, 102);

    Toolbar->Customizable = true;
    Toolbar->DragReorder = false;
    Toolbar->SetWindowBarSkin();
    Toolbar->show();
}

// Keeps at least 220 pixels of content below the top edge of the list, wherever the toolbar's new
// size puts that edge.
void winSVorb::Toolbar_Resized() {
    content_->setMinimumHeight(listTop() + 220);
}

void winSVorb::tiTBHideItems_Action() {
    // "Fortsetzen" shows exactly while the window presents, also when it presented at once.
    if (!isPresenting)
        showPresentingButtons(false);
}

bool winSVorb::toolbarVisible() const {
    return Toolbar && Toolbar->IsVisible();
}

void winSVorb::toggleToolbar() {
    if (Toolbar)
        Toolbar->Toggle();
}

// Entry point for the toolbar's commands. It guarantees a show and an item to runToolbarCommand,
// which uses both unchecked. The tag is read before the try block so that the error message can
// name it, and an exception from a command ends here instead of travelling on into the event loop.
void winSVorb::Toolbar_Action(ZRToolBarItem* item) {
    if (!sd || !item)
        return;
    const int tag = item->Tag.toInt();
    try {
        runToolbarCommand(tag, item);
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winSVorb:toolbar:Action - %1").arg(tag));
    }
}

void winSVorb::runToolbarCommand(int tag, ZRToolBarItem* item) {
    switch (tag) {
    case 1:
        if (editSi >= 0)
            lbShowItem->clearSelection();
        // The result of saving becomes the saved state directly: a save that answers false leaves
        // the show marked as changed.
        setSaved(sd->save(true, this));
        break;
    case 10:
        winRareInsert::openForShow(this);
        break;
    case 11: {
        // The chosen row is the second field of the caption: "Objekt einfügen: Film einfügen"
        // gives "Film einfügen" after trimming. A caption without a colon inserts nothing, and a
        // row text containing a colon would be cut off there.
        const QStringList fields = item->Caption().split(QLatin1Char(':'));
        if (fields.size() >= 2)
            insertObject(fields[1].trimmed());
        break;
    }
    case 20:
        editShowItemClick();
        break;
    case 21:
        deleteSelectedShowItems();
        break;
    case 100:
        // The show is started first, so the selection survives when startShow answers false.
        if (startShow(0) && editSi >= 0)
            lbShowItem->clearSelection();
        break;
    case 101: {
        const QList<QTreeWidgetItem*> selected = lbShowItem->selectedItems();
        // Finds the topmost selected row, as the selection need not come in list order: rows 4, 2,
        // 7 give 4, 2, 2. With nothing selected it stays -1, and startShow gets that value.
        int first = -1;
        for (QTreeWidgetItem* row : selected) {
            const int r = lbShowItem->indexOfTopLevelItem(row);
            first = first < 0 ? r : std::min(first, r);
        }
        // Must follow the search above, which reads the selection that is cleared here.
        if (editSi >= 0)
            lbShowItem->clearSelection();
        startShow(first);
        break;
    }
    case 102:
        if (isPresenting && cpres) {
            cpres->bringToFront();
            if (prefs::showHideVorbWinWhilePresenting)
                hide();
        }
        break;
    default:
        break;
    }
}

// Runs the insert command for a menu row, ignoring case; a text missing from the table does
// nothing. The lambdas capture nothing, since only such lambdas convert to the plain function
// pointer in Target, and so they get the window as an argument.
void winSVorb::insertObject(const QString& row) {
    struct Target {
        const char* row;
        void (*run)(winSVorb*);
    };
    static const Target targets[] = {
        {"Bildfolie einfügen", [](winSVorb* w) { winPictInsert::instance()->get(w); }},
        {"Diaschau einfügen", [](winSVorb* w) { w->insertPictFolder(); }},
        {"Textfolie einfügen", [](winSVorb* w) { w->insertTextRare(); }},
        {"Film einfügen", [](winSVorb* w) { winObjectInsert::instance()->filmEinfuegen(w); }},
        {"Dateiverknüpfung einfügen", [](winSVorb* w) { w->insertFileItem(); }},
        {"PowerPoint-Präsentation", [](winSVorb* w) { w->insertFileItem(); }},
        {"Countdown-Timer einfügen", [](winSVorb* w) { w->insertCountdown(); }},
        {"Leere Folie einfügen", [](winSVorb* w) { w->insertEmptyRare(); }},
    };
    for (const Target& t : targets) {
        if (row.compare(QString::fromUtf8(t.row), Qt::CaseInsensitive) == 0) {
            t.run(this);
            return;
        }
    }
}

namespace {

// The remembered folder, when it still exists; "" lets the chooser open where it likes.
QString existingFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

void winSVorb::insertPictFolder() {
    if (!sd)
        return;
    const QString folder =
        FileChooser::current().openFolder({.title = QStringLiteral("Diaschau-Ordner auswählen..."),
                                           .folder = existingFolder(prefs::open_Media_FolderItem),
                                           .parent = this});
    // An empty answer means that no folder was chosen; the remembered one is then kept.
    if (folder.isEmpty())
        return;
    prefs::open_Media_FolderItem = folder;
    appendShowItem(InsertItems::pictFolder(folder));
}

// The item joins the show before its editor opens, so it is already in the list while the text is
// being written.
void winSVorb::insertTextRare() {
    if (!sd)
        return;
    const cShowItemPtr item = InsertItems::textRare(sd->vorl.get());
    appendShowItem(item);
    winTextFolie::openFor(item, 0, editPrefs, false, sd->vorl);
}

void winSVorb::insertFileItem() {
    if (!sd)
        return;
    const QString file =
        FileChooser::current().openFile({.title = QStringLiteral("Datei auswählen..."),
                                         .folder = existingFolder(prefs::open_Show_FolderItem),
                                         .filter = FileTypes::anyFilter(),
                                         .parent = this});
    // Checked again because the file may be missing even though a name came back. Unlike
    // insertPictFolder, this command leaves the remembered folder unchanged.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    appendShowItem(InsertItems::fileItem(file));
}

void winSVorb::insertCountdown() {
    if (sd)
        appendShowItem(InsertItems::countdown());
}

void winSVorb::insertEmptyRare() {
    if (!sd)
        return;
    const cShowItemPtr item = InsertItems::emptyRare(sd->vorl.get());
    appendShowItem(item);
    // Kept by the pane, so that the window's close request closes it too.
    editPrefs->openLayoutEditor(item, QStringLiteral("Folie bearbeiten"));
}

TemplateChooserPane* winSVorb::templatePane() {
    return editPrefs;
}

// Brings the window back to its editing state. isPresenting is cleared first, so whatever the
// following calls trigger already sees the presentation as over. The delayed release is tied to
// the application object, not to this window, so it still runs if the window goes first.
void winSVorb::returnFromShow() {
    isPresenting = false;
    aktuaListe(-1);
    Constant::setWindowModified(this, !saved());
    showPresentingButtons(false);
    // The presentation calls this from inside its own end: it is let go on the next turn of
    // the event loop, not in the middle of that call.
    QTimer::singleShot(0, qApp, [ended = std::move(cpres)] {});
    // From here on checks of cpres find no presentation, even though the old object may live until
    // the queued release runs.
    cpres.reset();
}
