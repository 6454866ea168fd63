// The show window: the note field, the preview and the settings pane's reports. The window's other
// areas are listed in winSVorb.h.
#include "showeditor/gui/winSVorb_Parts.h"

// --- The note field and the preview.

void winSVorb::efhinweis_TextChange(bool typed) {
    if (typed) {
        // The user's note: the show has a change to save.
        if (sd && lbShowItem->selectedItems().size() == 1 && editSi >= 0 &&
            editSi <= sd->items_ubound())
            setSaved(false);
        return;
    }
    if (sd && lbShowItem->selectedItems().size() == 1 && editSi >= 0 &&
        editSi <= sd->items_ubound())
        sd->items(editSi)->hinweis = efhinweis->text();
    QPalette palette = efhinweis->palette();
    palette.setColor(QPalette::Base, efhinweis->text().isEmpty() ? QColor(0xFF, 0xFF, 0xFF)
                                                                 : QColor(0xFF, 0xCA, 0x00));
    efhinweis->setPalette(palette);
}

void winSVorb::cvPreview_DoubleClick() {
    if (!sd)
        return;
    if (editSi < 0 || editSi > sd->items_ubound()) {
        editPrefs->editShowLayout();
        return;
    }
    const cShowItemPtr item = sd->items(editSi);
    if (!item->Layout) {
        if (defaultDialog(QStringLiteral(" "), QStringLiteral(" "), QString(),
                          QStringLiteral("Wollen Sie die Darstellung der Folie bearbeiten?"),
                          QStringLiteral(
                              "Danach werden die Einstellungen der Vorlage nicht mehr übernommen!"),
                          1, false, 0, 1) != 0)
            return;
        item->Layout = sd->vorl->copy();
        // The item now has a layout of its own: a change to save.
        setSaved(false);
    }
    // Kept by the pane, so that the window's close request closes it too.
    editPrefs->openLayoutEditor(item, QStringLiteral("Foliendarstellung bearbeiten"));
}

qint32 winSVorb::selectedItemRow() const {
    int first = -1;
    for (QTreeWidgetItem* row : lbShowItem->selectedItems()) {
        const int r = lbShowItem->indexOfTopLevelItem(row);
        first = first < 0 ? r : std::min(first, r);
    }
    return first;
}

std::optional<qint32> winSVorb::runningRareNr() const {
    if (isPresenting && cpres)
        return cpres->rareNr();
    return std::nullopt;
}

void winSVorb::playMovie() {
    moviePlayer->play();
}

void winSVorb::stopMovie() {
    moviePlayer->stop();
}

MoviePlayerID* winSVorb::theMoviePlayer() {
    return moviePlayer;
}

QPoint winSVorb::cvPreviewOrigin() const {
    return cvPreview->pos();
}

// --- The settings pane's reports.

void winSVorb::editPrefs_valueChanged(bool redraw, bool objectOnly, bool allItems) {
    setSaved(false);
    if (redraw) {
        if (cpres && (allItems || cpres->siNr() == editSi)) {
            cpres->aktuaScreen();
            cpres->aktuaControlWindow();
        }
        if (objectOnly)
            cvPreview->repaintSelectedObject(cvPreview->selObj != nullptr);
        else
            cvPreview->repaint();
    }
    aktuaSINames();
}

void winSVorb::editPrefs_setDisplaySchritt(qint32 step) {
    cvPreview->schritt = step;
    cvPreview->repaint();
}

void winSVorb::editPrefs_aktuaVorlageReset() {
    if (!sd)
        return;
    cvPreview->vorlage = sd->vorl;
    if (editSi < 0)
        cvPreview->setData(sd->vorl);
    else
        cvPreview->repaint();
    if (cpres) {
        cpres->aktuaScreen();
        cpres->aktuaControlWindow();
    }
}

void winSVorb::editPrefs_siRFChanged(qint32 from, qint32 to) {
    if (!cpres || cpres->siNr() != editSi)
        return;
    if (const auto moved = ShowEditing::afterMove(cpres->rareNr(), from, to); moved && from != to)
        cpres->setRareNr(*moved);
    cpres->aktuaControlRares();
}
