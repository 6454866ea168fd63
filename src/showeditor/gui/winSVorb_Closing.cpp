// The show window: saving and closing. The window's other areas are listed in winSVorb.h.
#include "showeditor/gui/winSVorb_Parts.h"

// --- Saving and closing.

bool winSVorb::_AblageSichern_Action() {
    if (!sd) {
        QApplication::beep();
        return false;
    }
    // The result itself becomes the saved mark: a save that returns false leaves the show marked
    // unsaved, while _AblageSichernals_Action leaves the mark alone in that case.
    setSaved(sd->save(true, this));
    return false;
}

bool winSVorb::_AblageSichernals_Action() {
    if (!sd) {
        QApplication::beep();
        return false;
    }
    if (sd->saveas(this, QString()))
        setSaved(true);
    return false;
}

bool winSVorb::_AblageAlsVorlagesichern_Action() {
    saveDialog::saveAsTemplate(this, sd.get(), this);
    // Written as a template, the show is saved: the mark follows the flag.
    Constant::setWindowModified(this, !saved());
    return false;
}

bool winSVorb::_AblageDrucken_Action() {
    (new winShowPrint)->init(this);
    return false;
}

void winSVorb::drucken() {
    // The print callback dereferences sd, so a window without a show must stop here.
    if (!sd || !prefs::pagesetup.isValid())
        return;
    printWithDialog(
        this, [this](QPrinter& printer) { return printShow(printer, *sd, Title(), printPrefs); },
        QStringLiteral("Die Präsentation konnte nicht gedruckt werden."));
}

bool winSVorb::_BearbeitenDuplizieren_Action() {
    const QList<QTreeWidgetItem*> selected = lbShowItem->selectedItems();
    if (!sd || selected.size() != 1)
        return false;
    try {
        const int row = lbShowItem->indexOfTopLevelItem(selected.first());
        // items_ubound() is the last valid index, not a count: with three items it is 2 and rows 0
        // to 2 pass; an empty show rejects every row.
        if (row < 0 || row > sd->items_ubound())
            return false;
        editing().duplicate(row);
        // With -1 the rebuilt list selects the previously selected row number again: row 2 before
        // is row 2 after. If duplicate() throws, neither the rebuild nor the unsaved mark happens.
        aktuaListe(-1);
        setSaved(false);
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler beim Duplizieren."));
    }
    return false;
}

bool winSVorb::_EditClear_Action() {
    if (lbShowItem->hasfocus && !lbShowItem->selectedItems().isEmpty())
        deleteSelectedShowItems();
    return false;
}

void winSVorb::EnableMenuItems(QSet<QString>& enabled) const {
    // These entries don't depend on sd; without a show, saving only beeps.
    enabled.insert(MenuNames::AblageDrucken);
    enabled.insert(MenuNames::AblageSichern);
    enabled.insert(MenuNames::AblageAlsVorlagesichern);
    // The menu bar asks once while the window is being built.
    if (lbShowItem && lbShowItem->hasfocus && !lbShowItem->selectedItems().isEmpty()) {
        enabled.insert(MenuNames::BearbeitenDuplizieren);
        enabled.insert(MenuNames::EditClear);
    }
}

void winSVorb::keyPressEvent(QKeyEvent* event) {
    KeyDown(event->key(), event->modifiers());
    // KeyDown's result is ignored, so the base class gets every key, F5 included.
    QMainWindow::keyPressEvent(event);
}

bool winSVorb::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_F5 || !sd)
        return false;
    // A running presentation is brought forward, because startPresentation would replace the one
    // held in cpres.
    if (isPresenting && cpres) {
        cpres->bringToFront();
        if (prefs::showHideVorbWinWhilePresenting)
            hide();
        return false;
    }
    if ((modifiers & Qt::ShiftModifier) && !lbShowItem->selectedItems().isEmpty()) {
        // Read before clearSelection(), which would leave no row to start from. startShow takes a
        // negative index as the last item.
        const int first = selectedItemRow();
        if (editSi >= 0)
            lbShowItem->clearSelection();
        startShow(first);
        editPrefs->aktuaPMShowScreen();
        return false;
    }
    // Plain F5, or Shift+F5 with nothing selected, starts at the first item.
    if (startShow(0)) {
        if (editSi >= 0)
            lbShowItem->clearSelection();
        editPrefs->aktuaPMShowScreen();
    }
    return false;
}
