// The song editor: the titles, the book entries and the new-song sequence. The window's other areas
// are listed in winRareEdit.h.
#include "songeditor/gui/winRareEdit_Parts.h"

// --- Titles

bool winRareEdit::listDropFilter(myListbox* list, QEvent* event) {
    const auto type = event->type();
    // Returning false leaves an event to the list, returning true keeps it from the list. The
    // three types handled here are QDropEvent or derive from it, which makes the cast below valid.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    // A row moved within the list is the list's own business; it only marks the song.
    if (drop->source() == list) {
        if (type == QEvent::Drop)
            Saved(false);
        return false;
    }
    if (!drop->mimeData() || !drop->mimeData()->hasText()) {
        drop->ignore();
        return true;
    }
    if (type == QEvent::Drop) {
        if (list == lbTitel)
            lbTitel_DropObject(*drop->mimeData());
        else
            lbBuch_DropObject(*drop->mimeData());
    }
    // Needed for DragEnter and DragMove as well: Qt delivers no Drop to a target that has not
    // accepted the drag.
    drop->acceptProposedAction();
    return true;
}

void winRareEdit::openTitleDialog(const QString& prompt, const QString& title,
                                  const QString& proposal, bool neu, int row, bool neueFolie) {
    // forCaller may hand back a dialog still open from an earlier request, so its fields are set
    // anew here. The row counts only for an edit; titleAccepted ignores it for a new title.
    winRareTitle* dialog = winRareTitle::forCaller(this, this);
    dialog->prepare(prompt, title, proposal);
    dialog->neu = neu;
    if (!neu)
        dialog->li = row;
    // Must precede showFor, which picks the modality from this flag.
    dialog->neueFolie = neueFolie;
    dialog->showFor();
}

void winRareEdit::bbTitelAdd_action() {
    RareEditParts::guarded("bbTitelAdd:Action", [&] {
        openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                        QStringLiteral("Neuer Titel"), true, 0, false);
        // The dialog does not block, so this line runs before the user has answered; titleAccepted
        // marks the song again on OK.
        Saved(false);
    });
}

void winRareEdit::lbTitel_DropObject(const QMimeData& item) {
    if (!item.hasText())
        return;
    openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                    item.text(), true, 0, false);
    Saved(false);
}

void winRareEdit::lbTitel_DoubleClick() {
    RareEditParts::guarded("lbTitel:DoubleClick", [&] {
        // The row is -1 when there is no current item. Current and selected item can differ, hence
        // the extra demand for exactly one selected row.
        const int row = lbTitel->indexOfTopLevelItem(lbTitel->currentItem());
        if (lbTitel->topLevelItemCount() == 0 || row < 0 || lbTitel->selectedItems().size() != 1)
            return;
        openTitleDialog(QStringLiteral("Titel bearbeiten:"), QStringLiteral("Titel bearbeiten"),
                        lbTitel->topLevelItem(row)->text(0), false, row, false);
    });
}

void winRareEdit::titleAccepted(const QString& text, bool neu, int row, bool neueFolie) {
    // A new item adds itself to the list given as its parent, which then owns it. An edit looks
    // its row up again, and if the list has no such row any more, the text is dropped.
    if (neu)
        new QTreeWidgetItem(lbTitel, {text});
    else if (QTreeWidgetItem* item = lbTitel->topLevelItem(row))
        item->setText(0, text);
    if (importer) {
        importer->setNextFileEnabled(true);
        // During an import, a non-empty buchhinweis ends the sequence here: no book dialog
        // follows, even with an empty book list.
        if (!rare->buchhinweis.isEmpty())
            neueFolie = false;
    }
    Saved(false);
    // Example: a new song without book entries arrives with neueFolie true and goes on to
    // openBookDialog(true); after an ordinary edit the flag is false and tiStart runs instead.
    if (neueFolie && lbBuch->topLevelItemCount() == 0)
        openBookDialog(true);
    else
        tiStart->start();
}

void winRareEdit::titleCancelled(bool neueFolie) {
    if (importer)
        importer->setNextFileEnabled(true);
    if (!neueFolie)
        return;
    // Has to come before the check below, which reads the stanzas from rare->strophen.
    if (strEd)
        saveStrEd();
    // A stanza of nothing but spaces or line breaks counts as empty. One with real text keeps the
    // window open although the title was cancelled.
    const bool holdsText =
        std::any_of(rare->strophen.cbegin(), rare->strophen.cend(),
                    [](const cStrophePtr& s) { return !s->text.trimmed().isEmpty(); });
    if (holdsText)
        return;
    Saved(true);
    close();
}

bool winRareEdit::askRemoval(const QString& question, int icon, bool withinWindow) {
    // The leading :: is essential. Without it the name would find this member, the pointer would
    // convert to bool, and the call would recurse without end.
    return ::askRemoval(question, icon, withinWindow ? this : nullptr);
}

void winRareEdit::bbTitelRem_action() {
    RareEditParts::guarded("bbTitelRem.action", [&] {
        const int row = lbTitel->indexOfTopLevelItem(lbTitel->currentItem());
        // The last title cannot be removed, so at least one row stays; without a current item the
        // row is -1.
        if (lbTitel->topLevelItemCount() <= 1 || row < 0) {
            QApplication::beep();
            return;
        }
        if (!askRemoval(QStringLiteral("Wollen Sie den Titel wirklich löschen?"), 1, false))
            return;
        delete lbTitel->topLevelItem(row);
        Saved(false);
    });
}

void winRareEdit::lbTitel_KeyDown(int keyCode) {
    RareEditParts::guarded("lbtitel:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        // Without a selected row there is nothing the user could mean to remove.
        if (lbTitel->topLevelItemCount() <= 1 || (keyCode != 8 && keyCode != 127) ||
            lbTitel->selectedItems().isEmpty())
            return;
        const int row = lbTitel->indexOfTopLevelItem(lbTitel->selectedItems().first());
        if (!askRemoval(QStringLiteral("Wollen Sie den Titel wirklich löschen?"), 2, false))
            return;
        delete lbTitel->topLevelItem(row);
        Saved(false);
    });
}

void winRareEdit::lbTitel_Change() {
    RareEditParts::guarded("lbTitel:Change", [&] {
        const auto selected = lbTitel->selectedItems().size();
        const int rows = lbTitel->topLevelItemCount();
        // With the only title selected the button keeps its state; bbTitelRem_action refuses to
        // remove the last title in any case.
        if (selected == 1 && rows > 1)
            bbTitelRem->setEnabled(true);
        else if (selected != 1)
            bbTitelRem->setEnabled(false);
    });
}

// --- Book entries

winBucheintrag* winRareEdit::openBookDialog(bool neueFolie) {
    auto* dialog = new winBucheintrag(this);
    // A list holding just the placeholder has that row edited, so the placeholder does not stay
    // behind next to a real entry.
    if (lbBuch->topLevelItemCount() == 1 && lbBuch->topLevelItem(0)->text(0) == cFolie::keinBuch)
        dialog->bearbeiten(this, 0);
    else
        dialog->neu(this);
    dialog->neueFolie = neueFolie;
    // open() returns at once, so callers can still fill the fields of the returned dialog.
    dialog->open();
    return dialog;
}

void winRareEdit::bbBuchAdd_action() {
    RareEditParts::guarded("bbBuchAdd:Action", [&] { openBookDialog(false); });
}

void winRareEdit::lbBuch_DropObject(const QMimeData& item) {
    RareEditParts::guarded("lbbuch:DropObj", [&] {
        if (!item.hasText())
            return;
        // The first part goes to efBuch, the second to efNr. value() gives an empty string for a
        // missing part, so a text of one line leaves efNr empty.
        const QStringList parts =
            Constant::BucheintragSplitFromString(item.text()).split(Constant::platformEndOfLine);
        winBucheintrag* dialog = openBookDialog(false);
        dialog->efBuch->setText(parts.value(0));
        dialog->efNr->setText(parts.value(1));
    });
}

void winRareEdit::lbBuch_DoubleClick() {
    RareEditParts::guarded("lbbuch:DoubleClick", [&] {
        const int row = lbBuch->indexOfTopLevelItem(lbBuch->currentItem());
        if (lbBuch->topLevelItemCount() == 0 || row < 0 || lbBuch->selectedItems().size() != 1)
            return;
        auto* dialog = new winBucheintrag(this);
        dialog->bearbeiten(this, row);
        dialog->open();
    });
}

void winRareEdit::removeBookRow(int row) {
    // The list does not become empty here: the last entry turns into the placeholder, and its
    // stored data is cleared along with the texts. The row argument does not matter in that case.
    if (lbBuch->topLevelItemCount() == 1) {
        QTreeWidgetItem* only = lbBuch->topLevelItem(0);
        only->setText(0, cFolie::keinBuch);
        only->setText(1, QString());
        only->setData(0, Qt::UserRole, QVariant());
    } else {
        delete lbBuch->topLevelItem(row);
    }
    // A row that became the placeholder stays selected, but there is nothing left to remove.
    lbBuch_Change();
    Saved(false);
}

void winRareEdit::bbBuchRemove_action() {
    const int row = lbBuch->indexOfTopLevelItem(lbBuch->currentItem());
    if (lbBuch->topLevelItemCount() == 0 || row < 0) {
        QApplication::beep();
        return;
    }
    if (askRemoval(QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"), 1, false))
        removeBookRow(row);
}

void winRareEdit::lbBuch_KeyDown(int keyCode) {
    RareEditParts::guarded("lbBuch:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        // Without a selected row there is nothing the user could mean to remove.
        if (lbBuch->topLevelItemCount() == 0 || (keyCode != 8 && keyCode != 127) ||
            lbBuch->selectedItems().isEmpty())
            return;
        const int row = lbBuch->indexOfTopLevelItem(lbBuch->selectedItems().first());
        if (askRemoval(QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"), 2, true))
            removeBookRow(row);
    });
}

void winRareEdit::lbBuch_Change() {
    RareEditParts::guarded("lbbuch:Change", [&] {
        const QList<QTreeWidgetItem*> selected = lbBuch->selectedItems();
        // The size test must stand first, since first() needs a non-empty list.
        bbBuchRemove->setEnabled(selected.size() == 1 &&
                                 selected.first()->text(0) != cFolie::keinBuch);
    });
}

// --- New-song sequence

void winRareEdit::newRareTim_Action() {
    RareEditParts::guarded("newRareTim:Action", [&] {
        // Each run picks the first step still open: a title, then a book entry, then tiStart.
        if (rare->titel.isEmpty() && lbTitel->topLevelItemCount() == 0) {
            QString proposal = QStringLiteral("Neuer Titel");
            if (!importtitle.isEmpty()) {
                importtitle = SongEditorRules::titleProposal(importtitle);
                proposal = importtitle;
            }
            // The last argument makes this a step of the sequence: OK can lead on to the book
            // dialog, and Abbrechen may close the editor.
            openTitleDialog(QStringLiteral("Titel hinzufügen:"), QStringLiteral("Titel hinzufügen"),
                            proposal, true, 0, true);
            Saved(false);
        } else if (lbBuch->topLevelItemCount() == 0) {
            openBookDialog(true);
        } else {
            tiStart->start();
        }
    });
}

void winRareEdit::tiStart_Action() {
    if (prefs::InfosFolieneditShown)
        return;
    // Set first: an error while showing must not bring the text back with the next editor.
    prefs::InfosFolieneditShown = true;
    if (const InfoTopic* topic = InfoTopics::find(QStringLiteral("1"))) {
        // Owned by the editor, so the window manager keeps it in front of the editor.
        auto* info = new winInfo(this);
        info->showInfo(topic->text, topic->markup);
    }
}
