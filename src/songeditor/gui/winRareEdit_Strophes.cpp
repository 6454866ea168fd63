// The song editor: the strophe list and editor, and filling the editor from an import. The window's
// other areas are listed in winRareEdit.h.
#include "songeditor/gui/winRareEdit_Parts.h"

// --- Strophe editor

QString winRareEdit::getIDfromKey(const QString& key) const {
    // Compares without regard to case, so \"v1\" finds \"V1\", and the first match wins. The
    // result is the strophe's position in the song as text, the form used in column 0 of both
    // lists; an unknown key gives an empty string.
    for (int i = 0; i < rare->strophen.size(); ++i)
        if (QString::compare(rare->strophen[i]->key, key, Qt::CaseInsensitive) == 0)
            return QString::number(i);
    return {};
}

void winRareEdit::saveStrEd() {
    RareEditParts::guarded("saveStrEd", [&] {
        if (strEdStrophe < 0 || !strEd)
            return;
        const QString typed = efStrophe->toPlainText();
        // While typing, efStrophe_TextChange stores the text as it comes from the field; here it
        // gets the platform's line ends.
        strEd->text = RareEditParts::normalisedLineEnds(typed);
        const QString key = efKey->text();
        // True means another strophe has this key already. The strophe then keeps its old key, as
        // it does when the field is empty; the text is stored in either case.
        if (Constant::checkRareStrophenKey(rare.get(), strEdStrophe, key))
            Constant::myMsgBox(QStringLiteral("Das Feld \"Key\" kann nicht übernommen werden, da "
                                              "schon bei einer anderen Strophe dieser Wert "
                                              "vorhanden ist."));
        else if (!key.isEmpty())
            strEd->key = key;
        aktuaRF();
        const QString index = QString::number(strEdStrophe);
        for (int row = 0; row < lbStr->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = lbStr->topLevelItem(row);
            // The row is looked up by its index, because the list is sorted by sort number and a
            // row's position can differ from the strophe's.
            if (item->text(0) == index) {
                item->setText(2, RareEditParts::rowText(typed));
                // Shows the strophe's key, not the field's, so a refused key doesn't appear in the
                // list.
                item->setText(1, strEd->key);
            }
        }
    });
}

void winRareEdit::loadStrEd() {
    RareEditParts::guarded("loadStrEd", [&] {
        // Filling the fields runs the same handlers as typing and would mark the song as changed;
        // the state is kept here and put back at the end.
        const bool wasSaved = saved();
        loadingStrEd = true;
        const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
        if (selected.size() == 1) {
            const int index = SongEditorRules::leadingNumber(selected.first()->text(0));
            if (index >= 0 && index < rare->strophen.size()) {
                // Filling the text field starts the preview timer through efStrophe_TextChange.
                // This flag makes preTimer_Action skip that one run, which would otherwise mark
                // the song as changed.
                firstUpdateRunAfterLoad = true;
                strEdStrophe = index;
                // Must be set before the field is filled: efStrophe_TextChange writes the field
                // into strEd, so the new text would otherwise overwrite the strophe that was open
                // before.
                strEd = rare->strophen[index];
                efStrophe->setPlainText(strEd->text);
                efKey->setText(strEd->key);
            }
        }
        loadingStrEd = false;
        if (selected.size() == 1)
            showPreview();
        Saved(wasSaved);
    });
}

void winRareEdit::enableStrEd() {
    RareEditParts::guarded("AktuaEnableStrEd", [&] {
        const bool single = lbStr->selectedItems().size() < 2;
        efStrophe->setEnabled(single);
        efKey->setEnabled(single);
        bbStrRem->setEnabled(single);
        // appendStrophen sets addedStr so that the user can type into the new strophe at once. It
        // is reset here, so that later selections leave the focus where it is.
        if (addedStr) {
            efStrophe->setFocus();
            addedStr = false;
        }
    });
}

void winRareEdit::disableStrEd() {
    RareEditParts::guarded("AktuaDisableStrEdF", [&] {
        const bool wasSaved = saved();
        // strEd must be empty by now, or clearing the field would, through efStrophe_TextChange,
        // erase the text of the open strophe. Both callers run closeStrEd first.
        efStrophe->clear();
        efKey->clear();
        // Emptying the field started the preview timer as typing does; its run would mark
        // the song modified though nothing was edited.
        preTimer->stop();
        efStrophe->setEnabled(false);
        efKey->setEnabled(false);
        Saved(wasSaved);
    });
}

void winRareEdit::closeStrEd() {
    // Saving comes first, as saveStrEd needs both strEd and strEdStrophe, which are reset below.
    if (strEd)
        saveStrEd();
    strEd.reset();
    strEdStrophe = -1;
}

void winRareEdit::lbStr_Change() {
    RareEditParts::guarded("lbStr:Change", [&] {
        const int top = RareEditParts::topmostSelectedRow(lbStr);
        if (top < 0) {
            // -1 means the editor is closed already and there is nothing to store or disable.
            if (strEdStrophe != -1) {
                closeStrEd();
                disableStrEd();
                bbStrRem->setEnabled(false);
            }
            return;
        }
        // Compares the topmost selected row with the open strophe. Selecting more rows below it
        // thus doesn't reload the editor; enableStrEd just locks the fields while several are
        // selected.
        if (SongEditorRules::leadingNumber(lbStr->topLevelItem(top)->text(0)) != strEdStrophe) {
            if (strEd)
                saveStrEd();
            loadStrEd();
        }
        enableStrEd();
    });
}

bool winRareEdit::lbStr_DragRow(int) {
    bool allow = false;
    RareEditParts::guarded("lbStr:DragRow", [&] {
        // Typed text is stored before the rows move; with a single row selected the strophe is
        // then loaded afresh.
        closeStrEd();
        const int selected = int(lbStr->selectedItems().size());
        const bool removable = lbStr->topLevelItemCount() > 1 && selected == 1;
        bbStrRem->setEnabled(removable);
        bbRfAdd->setEnabled(removable);
        if (selected == 1) {
            loadStrEd();
            enableStrEd();
        } else {
            disableStrEd();
        }
        // Set last, so the drag is allowed only if all steps before it ran through.
        allow = true;
    });
    return allow;
}

// A move changes the sort numbers alone. The strophes keep their places in the song, so the
// indexes in the display order stay valid.
void winRareEdit::lbStr_DragReorderRows(int newPosition) {
    const int src = RareEditParts::topmostSelectedRow(lbStr);
    const QList<int> numbers =
        SongEditorRules::sortNumbersAfterMove(lbStr->topLevelItemCount(), src, newPosition);
    if (numbers.isEmpty())
        return;
    // numbers[row] belongs to the row at its old position, so sorting waits until all are
    // assigned. If the numbers for A, B, C were 3, 1, 2, the list would end up as B, C, A.
    for (int row = 0; row < numbers.size(); ++row) {
        QTreeWidgetItem* item = lbStr->topLevelItem(row);
        const int index = SongEditorRules::leadingNumber(item->text(0));
        if (index >= 0 && index < rare->strophen.size())
            rare->strophen[index]->sortnr = numbers[row];
        item->setData(0, Qt::UserRole, numbers[row]);
    }
    // StropheRow compares the sort numbers in the item data, not the texts, so the column passed
    // here doesn't matter for such rows.
    lbStr->sortItems(0, Qt::AscendingOrder);
    Saved(false);
}

void winRareEdit::lbStr_DropObject(const QMimeData& item) {
    if (item.hasText())
        appendStrophe(item.text(), QString());
}

void winRareEdit::removeFromOrder(int index) {
    // The new order is worked out from the rows before they are cleared. The strophe itself, the
    // refresh and the saved state are left to the caller.
    const QStringList order =
        SongEditorRules::orderAfterRemoval(RareEditParts::column0(lbRf), index);
    lbRf->clear();
    for (const QString& row : order)
        new QTreeWidgetItem(lbRf, {row});
}

void winRareEdit::removeSelectedStrophe(int icon) {
    const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
    // Needs a selected row; both callers make sure there is exactly one, and that the list has
    // more than one strophe.
    const int k = SongEditorRules::leadingNumber(selected.first()->text(0));
    const int answer =
        defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Löschen"), QString(),
                      QStringLiteral("Wollen Sie die Strophe wirklich löschen?"),
                      QStringLiteral("Dieses kann nicht wiederrufen werden!"), icon, false, 0, 0);
    // 1 is the second button, \"Löschen\"; any other answer keeps the strophe.
    if (answer != 1)
        return;
    removeFromOrder(k);
    // Lets lbStr_Change store and close the open strophe while its index is still right. After the
    // removal the index would point to the following strophe.
    lbStr->clearSelection();
    if (k >= 0 && k < rare->strophen.size())
        rare->strophen.removeAt(k);
    aktuaStr();
    aktuaRF();
    showPreview();
    Saved(false);
}

void winRareEdit::bbStrRem_action() {
    RareEditParts::guarded("bbStrRem:Action", [&] {
        const QList<QTreeWidgetItem*> selected = lbStr->selectedItems();
        // -1 stands for no single selection and is turned away by the range check below.
        const int k =
            selected.size() == 1 ? SongEditorRules::leadingNumber(selected.first()->text(0)) : -1;
        if (lbStr->topLevelItemCount() <= 1 || selected.size() != 1 || k < 0 ||
            k >= rare->strophen.size()) {
            QApplication::beep();
            return;
        }
        removeSelectedStrophe(1);
    });
}

void winRareEdit::lbStr_KeyDown(int keyCode) {
    RareEditParts::guarded("lbstr:keyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        if ((keyCode == 8 || keyCode == 127) && lbStr->topLevelItemCount() > 1 &&
            lbStr->selectedItems().size() == 1)
            removeSelectedStrophe(2);
    });
}

void winRareEdit::efStrophe_TextChange() {
    RareEditParts::guarded("efStrophe:Textchange", [&] {
        if (strEd)
            strEd->text = efStrophe->toPlainText();
        // Each change restarts the wait, so the preview is drawn once typing pauses, not at every
        // letter.
        preTimer->stop();
        preTimer->start();
        Saved(false);
    });
}

void winRareEdit::preTimer_Action() {
    if (firstUpdateRunAfterLoad) {
        firstUpdateRunAfterLoad = false;
        return;
    }
    showPreview();
    Saved(false);
}

void winRareEdit::appendStrophe(const QString& text, const QString& key) {
    appendStrophen({{text, key}});
}

// Adds several strophes with a single rebuild of the list and leaves the last of them selected.
void winRareEdit::appendStrophen(const QList<std::pair<QString, QString>>& strophes) {
    if (strophes.isEmpty())
        return;
    RareEditParts::guarded("bbStrAdd:Action", [&] {
        lbStr->clearSelection();
        QStringList keys;
        for (const cStrophePtr& s : rare->strophen)
            keys.append(s->key);
        // Starts from the keys in use, so that the new ones can be chosen with them in view.
        SongEditorRules::NewStropheKeys newKeys(keys);
        qint32 sortnr = 1;
        // New strophes go below the last row: if its sort number is 7, two new ones get 8 and 9.
        // In an empty list topLevelItem(-1) gives null and counting starts at 1.
        if (QTreeWidgetItem* last = lbStr->topLevelItem(lbStr->topLevelItemCount() - 1)) {
            const int index = SongEditorRules::leadingNumber(last->text(0));
            if (index >= 0 && index < rare->strophen.size())
                sortnr = rare->strophen[index]->sortnr + 1;
        }
        for (const auto& [text, key] : strophes) {
            auto strophe = std::make_shared<cStrophe>();
            strophe->key = newKeys.next(key);
            strophe->sortnr = sortnr++;
            strophe->text = text;
            rare->strophen.append(strophe);
        }
        // Index of the last strophe added: with three present and two added it is 4. The rebuilt
        // list is searched for it from the end, where it normally stands.
        const QString index = QString::number(rare->strophen.size() - 1);
        aktuaStr();
        // Set before the row is selected, because enableStrEd uses up the flag when it handles the
        // selection.
        addedStr = true;
        for (int row = lbStr->topLevelItemCount() - 1; row >= 0; --row)
            if (lbStr->topLevelItem(row)->text(0) == index) {
                lbStr->setCurrentItem(lbStr->topLevelItem(row));
                break;
            }
        Saved(false);
    });
    // On an error, too.
    Saved(false);
}

void winRareEdit::appendStrophe() {
    appendStrophe(QString(), QString());
}

// --- Filling the editor from an import

void winRareEdit::importRare(QWidget* main, std::shared_ptr<cFolie> song, bool dropNoBookRow) {
    RareEditParts::guarded("importRare", [&] {
        setTitle(importtitle);
        rare = std::move(song);
        rare->setid();
        openRare(main);
        // Imported strophes all get the same plain type, whatever the import brought along.
        for (const cStrophePtr& s : rare->strophen) {
            s->font = QStringLiteral("Verdana");
            s->align = 0;
            s->size = 14;
            s->bold = false;
            s->italic = false;
            s->underl = false;
        }
        if (importer)
            importer->setNeueFolieEnabled(false);
        // The placeholder row is removed only if it stands alone; real book references stay.
        if (dropNoBookRow && lbBuch->topLevelItemCount() == 1 &&
            lbBuch->topLevelItem(0)->text(0) == cFolie::keinBuch)
            delete lbBuch->topLevelItem(0);
        newRareTim->start();
        Saved(false);
        lbKategorienAktua(true);
    });
}

void winRareEdit::importSingleStart(QWidget* main) {
    // Gives the window an empty song with an id, which the import can fill; importSingleFine then
    // starts the timer, connects the preview and marks the song as changed.
    RareEditParts::guarded("importSingleStart", [&] {
        mwin = main;
        rare = std::make_shared<cFolie>();
        rare->setid();
        setTitle(QStringLiteral("Neue Folie"));
        lbKategorienAktua(true);
        spracheaktua(QStringLiteral("Deutsch"));
    });
}

void winRareEdit::importSingleFine() {
    newRareTim->start();
    bindPreview();
    aktuaRF();
    Saved(false);
}
