// The song editor: the language popup, the category, book and linked-song lists, and the change of
// tab. The window's other areas are listed in winRareEdit.h.
#include "songeditor/gui/winRareEdit_Parts.h"

// --- Language popup and category list

void winRareEdit::spracheaktua(const QString& name) {
    SongEditorRules::LanguageRows rows = SongEditorRules::languageRows(App().sprachen.keys(), name);
    // A language the library does not know (a newer version's number, "7") gets a row of its
    // own: selecting another row in its place would change the song's language on saving.
    if (!name.isEmpty() && rows.rows.value(rows.selected).compare(name, Qt::CaseInsensitive)) {
        rows.selected = int(rows.rows.size()) - 1;
        rows.rows.insert(rows.selected, name);
    }
    // Emptying and refilling the popup moves its index through -1 and 0; none of that is a
    // choice of the user, so it must not open the language dialog.
    rebuildingSprache_ = true;
    pmSprache->clear();
    pmSprache->addItems(rows.rows);
    pmSprache->setCurrentIndex(rows.selected);
    rebuildingSprache_ = false;
    // Selecting the row from code counts as a change.
    pmSprache_Change();
}

QString winRareEdit::rareSprache() const {
    return rare ? rare->sprache : QString();
}

void winRareEdit::lbKategorienAktua(bool force) {
    if (!force && !App().kategorieaktua)
        return;
    QList<SongEditorRules::CategoryRow> current;
    for (int row = 0; row < lbKategorien->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbKategorien->topLevelItem(row);
        current.append({item->text(0), item->checkState(0) == Qt::Checked});
    }
    const auto rows =
        SongEditorRules::categoryRows(App().kategorien.keys(), rare.get(), current, force);
    const QSignalBlocker block(lbKategorien);
    lbKategorien->clear();
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(lbKategorien, {row.name});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void winRareEdit::pmSprache_Change() {
    if (pmSprache->count() > 0 && pmSprache->currentIndex() == pmSprache->count() - 1) {
        winSpracheAndere* dialog = winSpracheAndere::instance(this);
        dialog->fwin = this;
        return;
    }
    Saved(false);
}

void winRareEdit::pbKategorie_Action() {
    winKategorie* w = winKategorie::instance();
    w->show();
    w->raise();
    w->activateWindow();
}

void winRareEdit::bbCPSignInsert_action() {
    efCopyright->insertPlainText(QStringLiteral("©"));
}

// --- Book list (for the book-entry dialog)

int winRareEdit::lbBuchRowCount() const {
    return lbBuch->topLevelItemCount();
}

QString winRareEdit::lbBuchCell(int row, int column) const {
    const QTreeWidgetItem* item = lbBuch->topLevelItem(row);
    return item && column >= 0 && column < 2 ? item->text(column) : QString();
}

void winRareEdit::lbBuchSetRow(int row, const QString& book, const QString& number) {
    if (QTreeWidgetItem* item = lbBuch->topLevelItem(row)) {
        item->setText(0, book);
        item->setText(1, number);
    }
}

void winRareEdit::lbBuchAppendRow(const QString& book, const QString& number) {
    new QTreeWidgetItem(lbBuch, {book, number});
}

void winRareEdit::startTiStart() {
    tiStart->start();
}

// --- Linked songs

void winRareEdit::appendLinkRow(const QString& text, const QString& fileName, const QString& mark) {
    new QTreeWidgetItem(lbVerkn, {text, fileName, mark});
}

void winRareEdit::lbVerkn_DropObject(const QMimeData& item) {
    RareEditParts::guarded("lbVerkn:DropObj", [&] {
        if (!SongDrag::has(item))
            return;
        const QString fileName = getDropObj(item);
        const QString info = getRareInfoFromName(fileName);
        if (info.isEmpty()) {
            Constant::myMsgBox(QStringLiteral("Die verknüpfte Datei wurde nicht gefunden."));
            appendLinkRow(fileName, fileName, QStringLiteral("1"));
        } else {
            appendLinkRow(SongEditorRules::linkTextOnDrop(info), fileName, QStringLiteral("1"));
        }
        Saved(false);
    });
}

void winRareEdit::lbVerkn_Change() {
    RareEditParts::guarded("lbVerkn:Change",
                           [&] { bbVerknRem->setEnabled(lbVerkn->selectedItems().size() == 1); });
}

void winRareEdit::bbVerknAdd_action() {
    RareEditParts::guarded("bbVerknAdd:Action", [&] {
        wVerknRareBuecher = App().auswahlbuecher;
        QStringList books;
        for (int row = 0; row < lbBuch->topLevelItemCount(); ++row)
            books.append(lbBuch->topLevelItem(row)->text(0));
        App().auswahlbuecher = SongEditorRules::chooserBooks(books);
        SongChooser::current().openForLink(*this);
    });
}

void winRareEdit::addChosenLink(const QString& displayText, const QString& fileName) {
    appendLinkRow(displayText, fileName, QStringLiteral("1"));
    Saved(false);
    restoreBuechernachVerknRareSel();
}

void winRareEdit::bbVerknRem_action() {
    RareEditParts::guarded("bbVerknRem:Action", [&] {
        const QList<QTreeWidgetItem*> selected = lbVerkn->selectedItems();
        if (selected.size() != 1)
            return;
        delete selected.first();
        Saved(false);
    });
}

bool winRareEdit::lbVerkn_KeyDown(int keyCode) {
    RareEditParts::guarded("lbVerkn:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        if (lbVerkn->selectedItems().size() == 1 && (keyCode == 8 || keyCode == 127)) {
            delete lbVerkn->selectedItems().first();
            Saved(false);
        }
    });
    return false;
}

// --- Tab change

void winRareEdit::plFolie_Change() {
    if (plFolie->currentIndex() != RareEditParts::Strophen)
        return;
    if (lbStr->topLevelItemCount() > 0) {
        lbStr->clearSelection();
        lbStr->setCurrentItem(lbStr->topLevelItem(0));
        efStrophe->setFocus();
    } else {
        appendStrophe();
    }
}
