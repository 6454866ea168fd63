// The song editor: the display order and merging strophes. The window's other areas are listed in
// winRareEdit.h.
#include "songeditor/gui/winRareEdit_Parts.h"

// --- Display order

void winRareEdit::appendOrderRow(int index) {
    new QTreeWidgetItem(lbRf, {QString::number(index)});
}

// Refreshes the order once after the last row and leaves the saved state alone, so a caller that
// changes the song has to call Saved(false) itself.
void winRareEdit::appendOrderRows(const QStringList& rows) {
    for (const QString& row : rows)
        new QTreeWidgetItem(lbRf, {row});
    aktuaRF();
}

void winRareEdit::bbRfAdd_action() {
    bool added = false;
    // Walks the list from top to bottom instead of taking selectedItems(), so the strophes join
    // the order as they stand in the list, whatever order they were clicked in.
    for (int row = 0; row < lbStr->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbStr->topLevelItem(row);
        if (item->isSelected()) {
            appendOrderRow(SongEditorRules::leadingNumber(item->text(0)));
            added = true;
        }
    }
    // Without a selection nothing was added, so the song must not be marked as changed.
    if (!added)
        return;
    Saved(false);
    aktuaRF();
}

void winRareEdit::lbRf_DropObject(const QMimeData& item) {
    RareEditParts::guarded("lbRf:DropObject", [&] {
        const StropheDrag::Strophe strophe = StropheDrag::read(item);
        if (strophe.index >= 0) {
            appendOrderRow(strophe.index);
            Saved(false);
        }
        aktuaRF();
    });
}

void winRareEdit::removeSelectedOrderRow() {
    // Needs a selected row, since first() must not be called on an empty list; both callers check
    // for exactly one. Deleting the item also takes it out of the list.
    delete lbRf->selectedItems().first();
    Saved(false);
}

void winRareEdit::lbRf_KeyDown(int keyCode) {
    RareEditParts::guarded("lbrf:KeyDown", [&] {
        if (handleGlobalKeys(keyCode))
            return;
        // 8 and 127 are the codes keyCodeOf gives for Backspace and Delete.
        if ((keyCode == 8 || keyCode == 127) && lbRf->selectedItems().size() == 1)
            removeSelectedOrderRow();
    });
}

void winRareEdit::bbRfRem_action() {
    RareEditParts::guarded("bbRfRem:Action", [&] {
        if (lbRf->selectedItems().size() != 1) {
            QApplication::beep();
            return;
        }
        removeSelectedOrderRow();
    });
}

void winRareEdit::lbRf_Change() {
    RareEditParts::guarded("lbRf:Change", [&] {
        const QList<QTreeWidgetItem*> selected = lbRf->selectedItems();
        bbRfRem->setEnabled(selected.size() == 1);
        if (selected.size() != 1)
            return;
        const QString index = selected.first()->text(0);
        // Rows are matched by the index in column 0, not by position. A strophe shown twice, as in
        // the order 0, 1, 0, leads to the same row from both places.
        for (int row = 0; row < lbStr->topLevelItemCount(); ++row)
            if (lbStr->topLevelItem(row)->text(0) == index) {
                lbStr->setCurrentItem(lbStr->topLevelItem(row));
                return;
            }
    });
}

void winRareEdit::cvRfMultiAdd_action() {
    // The modifier is read as the button acts: Alt keeps the rows there are. Window managers
    // take Alt+click for moving the window, so Shift+click does the same.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    cvRfMultiAdd_action(held.testAnyFlags(Qt::AltModifier | Qt::ShiftModifier));
}

void winRareEdit::cvRfMultiAdd_action(bool append) {
    if (lbStr->topLevelItemCount() == 0)
        return;
    // Stores the open strophe first: saveStrEd writes a changed key into column 1, which the
    // automatic order is built from below.
    if (strEd)
        saveStrEd();
    if (!append)
        lbRf->clear();
    for (const QString& key : SongEditorRules::automaticOrder(RareEditParts::column(lbStr, 1)))
        new QTreeWidgetItem(lbRf, {getIDfromKey(key)});
    Saved(false);
    aktuaRF();
}

// --- Merging strophes

void winRareEdit::_BearbeitenZusammenfassen_Action() {
    if (QApplication::focusWidget() != lbStr || lbStr->selectedItems().size() < 2)
        return;
    int target = -1;
    QList<int> merged;
    // The topmost selected row becomes the target and the rows below it are merged into it in list
    // order. With rows 2, 0, 1 selected, target is 2 and merged is 0, 1.
    for (int row = 0; row < lbStr->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbStr->topLevelItem(row);
        if (!item->isSelected())
            continue;
        const int index = SongEditorRules::leadingNumber(item->text(0));
        if (target < 0)
            target = index;
        else
            merged.append(index);
    }
    // On an empty selection lbStr_Change stores the open strophe and lets go of it. That has to
    // come before the texts are joined and the indexes shift.
    lbStr->clearSelection();
    const auto inSong = [this](int k) { return k >= 0 && k < rare->strophen.size(); };
    if (inSong(target)) {
        const QString blankLine = Constant::platformEndOfLine + Constant::platformEndOfLine;
        for (int k : merged)
            if (inSong(k))
                rare->strophen[target]->text += blankLine + rare->strophen[k]->text;
        // The texts are joined by now, so list order no longer matters. Removal runs from the
        // highest index down: for 1 and 3, taking out 1 first would turn 3 into 2. removeFromOrder
        // follows each removal, so order and strophes keep the same numbering.
        std::sort(merged.begin(), merged.end());
        for (auto k = merged.crbegin(); k != merged.crend(); ++k)
            if (inSong(*k)) {
                rare->strophen.removeAt(*k);
                removeFromOrder(*k);
            }
    }
    Saved(false);
    aktuaStr();
    aktuaRF();
}
