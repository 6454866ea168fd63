// The show window: the show's items: the list, inserting, deleting, moving and editing them. The
// window's other areas are listed in winSVorb.h.
#include "showeditor/gui/winSVorb_Parts.h"

// --- The show's items.

void winSVorb::aktuaListe(qint32 row) {
    if (!sd)
        return;
    QList<int> before;
    for (QTreeWidgetItem* item : lbShowItem->selectedItems())
        before << lbShowItem->indexOfTopLevelItem(item);
    const int previous = before.isEmpty() ? -1 : *std::min_element(before.begin(), before.end());
    {
        const bool wasRebuilding = std::exchange(rebuilding_, true);
        lbShowItem->clear();
        for (qint32 i = 0; i <= sd->items_ubound(); ++i) {
            auto* r = new QTreeWidgetItem(
                {QString::number(i), QString::number(i + 1), sd->items(i)->gibName()});
            lbShowItem->addTopLevelItem(r);
        }
        rebuilding_ = wasRebuilding;
    }
    const int select = row >= 0 ? row : previous;
    if (select >= 0 && select < lbShowItem->topLevelItemCount())
        lbShowItem->setCurrentItem(lbShowItem->topLevelItem(select));
    else if (!before.isEmpty())
        lbShowItem_Change();
}

void winSVorb::aktuaSINames() {
    if (!sd)
        return;
    const int last = std::min(sd->items_ubound(), lbShowItem->topLevelItemCount() - 1);
    for (int i = 0; i <= last; ++i)
        lbShowItem->topLevelItem(i)->setText(2, sd->items(i)->gibName());
}

void winSVorb::objectUpdated(csAktuaNotifier*) {
    ti_ObjectUpdated->stop();
    ti_ObjectUpdated->start();
}

void winSVorb::lbShowItem_Change() {
    if (!sd)
        return;
    const QList<QTreeWidgetItem*> selected = lbShowItem->selectedItems();
    if (!selected.isEmpty()) {
        editSi = lbShowItem->indexOfTopLevelItem(lbShowItem->currentItem());
        if (editSi < 0 || !selected.contains(lbShowItem->currentItem()))
            editSi = lbShowItem->indexOfTopLevelItem(selected.first());
        loadEdit();
        enableEdit();
    } else {
        editSi = -1;
        loadEdit();
        disableEdit();
    }
}

void winSVorb::loadEdit() {
    if (!sd)
        return;
    const bool wasSaved = saved();
    int step = 0;
    try {
        step = 1;
        editPrefs->selectitem(nullptr);
        step = 2;
        const bool one =
            editSi >= 0 && editSi <= sd->items_ubound() && lbShowItem->selectedItems().size() == 1;
        if (one) {
            const cShowItemPtr item = sd->items(editSi);
            step = 3;
            efhinweis->setText(item->hinweis);
            step = 4;
            // The same item selected again (the list rebuilt after an edit) keeps the step it
            // previews while the item still has it; another item starts at its first step.
            const bool sameItem =
                cvPreview->data() == std::static_pointer_cast<cSEditableContainer>(item);
            cvPreview->schritt = sameItem ? std::clamp(cvPreview->schritt, 0,
                                                       std::max(0, item->gibAnzahlFolien() - 1))
                                          : 0;
            step = 5;
            cvPreview->vorlage = sd->vorl;
            cvPreview->setData(item);
            step = 6;
            editPrefs->selectShowItem(item);
            step = 7;
        } else {
            step = 8;
            efhinweis->clear();
            step = 9;
            cvPreview->schritt = 0;
            step = 10;
            cvPreview->vorlage = sd->vorl;
            cvPreview->setData(sd->vorl);
            step = 11;
            editPrefs->selectShowItem(nullptr);
            step = 12;
        }
        step = 13;
        setSaved(wasSaved);
        step = 14;
    } catch (const std::exception& e) {
        const auto* runtime = dynamic_cast<const RuntimeException*>(&e);
        Constant::myMsgBox(
            QStringLiteral("Beim laden der Daten ist ein interner Fehler aufgetreten.\n\nBitte "
                           "melden Sie dieses an den Programmierer: svorb:Load:%1 Typ:%2 "
                           "Nummer: %3")
                .arg(step)
                .arg(Constant::getExceptionTypeName(e))
                .arg(runtime ? runtime->ErrorNumber : 0));
    }
}

void winSVorb::enableEdit() {
    if (!sd)
        return;
    const bool wasSaved = saved();
    const int rows = lbShowItem->selectedItems().size();
    if (efhinweis->isEnabled() && rows > 1)
        disableEdit();
    refreshDeleteButton();
    if (rows == 1) {
        tbShowContinue->setEnabled(true);
        if (editSi >= 0 && editSi <= sd->items_ubound()) {
            tbEdit->setEnabled(ShowEditing::opensForEditing(sd->items(editSi)->getType()));
        }
        efhinweis->setEnabled(true);
        stHinweis->setEnabled(true);
    }
    Toolbar->update();
    setSaved(wasSaved);
}

bool winSVorb::itemListHoldsFocus() const {
    // While another window is in front the list stays this window's focus: a click on the
    // toolbar brings the window forward and the focus back to the list.
    return lbShowItem->hasfocus || focusWidget() == lbShowItem;
}

void winSVorb::refreshDeleteButton() {
    if (!tbDelete)
        return;
    // "Folie löschen" deletes only from the item list while it holds the keyboard focus (the
    // note field keeps Delete for its text), so the button is enabled exactly then.
    const bool enabled = itemListHoldsFocus() && !lbShowItem->selectedItems().isEmpty();
    if (tbDelete->Enabled() == enabled)
        return;
    tbDelete->setEnabled(enabled);
    Toolbar->update();
}

void winSVorb::disableEdit() {
    const bool wasSaved = saved();
    tbDelete->setEnabled(false);
    tbEdit->setEnabled(false);
    tbShowContinue->setEnabled(false);
    efhinweis->setEnabled(false);
    stHinweis->setEnabled(false);
    editPrefs->selectitem(nullptr);
    editPrefs->selectShowItem(nullptr);
    if (sd && sd->vorl)
        cvPreview->setData(sd->vorl);
    Toolbar->update();
    setSaved(wasSaved);
}

void winSVorb::appendRare(const cRareNodePtr& node) {
    if (sd)
        insertRare(node, sd->items_ubound() + 1);
}

void winSVorb::insertRare(const cRareNodePtr& node, qint32 index) {
    if (sd)
        insertShowItem(InsertItems::song(node), index);
}

void winSVorb::appendShowItem(const std::shared_ptr<cShowItem>& item) {
    if (sd)
        insertShowItem(item, sd->items_ubound() + 1);
}

ShowEditing winSVorb::editing() {
    return ShowEditing(*sd, cpres.get());
}

void winSVorb::insertShowItem(const std::shared_ptr<cShowItem>& item, qint32 index,
                              bool selectNew) {
    if (!sd || !item)
        return;
    index = editing().insert(item, index);
    aktuaListe(selectNew ? index : -1);
    setSaved(false);
}

namespace {

int askDelete(const QString& message) {
    return defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Löschen"), QString(), message,
                         QStringLiteral("Dieses kann nicht wiederrufen werden!"), 2, false, 0, 0);
}

QString deleteOne(const QString& name) {
    return QStringLiteral("Wollen Sie die Folie \"") + name +
           QStringLiteral("\" wirklich löschen?");
}

} // namespace

bool winSVorb::deleteRare(qint32 index, bool confirm) {
    if (!confirm || !sd)
        return false;
    if (index < 0 || index >= lbShowItem->topLevelItemCount() || index > sd->items_ubound())
        return false;
    if (prefs::dialogShowItemDelete &&
        askDelete(deleteOne(lbShowItem->topLevelItem(index)->text(2))) != 1)
        return true;
    editing().remove({index});
    aktuaListe(-1);
    setSaved(false);
    return true;
}

void winSVorb::deleteSelectedShowItems() {
    if (!itemListHoldsFocus())
        return;
    // The rows and the message are taken before the question: while it is up, the deferred
    // refresh may rebuild the list and change its selection.
    QList<int> rows;
    for (QTreeWidgetItem* item : lbShowItem->selectedItems())
        rows << lbShowItem->indexOfTopLevelItem(item);
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    const QString message =
        rows.size() == 1 ? deleteOne(lbShowItem->topLevelItem(rows.first())->text(2))
                         : QStringLiteral("Wollen Sie die ausgewählten Folien wirklich löschen?");
    const bool wasHolding = std::exchange(holdRefresh_, true);
    const bool go = !prefs::dialogShowItemDelete || askDelete(message) == 1;
    holdRefresh_ = wasHolding;
    if (!go || !sd)
        return;
    editing().remove(rows);
    aktuaListe(-1);
    setSaved(false);
}

void winSVorb::editShowItemClick() {
    ShowEditing::editShowItem(sd.get(), editSi);
}

QString winSVorb::getDropObject(const QMimeData& item) const {
    return SongDrag::read(item);
}

bool winSVorb::lbShowItem_DragReorderRows(qint32 from, qint32 to) {
    if (!sd)
        return true;
    if (from < 0 || from == to || from > sd->items_ubound() || to < 0 || to > sd->items_ubound())
        return false;
    editing().move(from, to);
    lbShowItem->clearSelection();
    aktuaListe(to);
    setSaved(false);
    return true;
}

void winSVorb::lbShowItem_DropObject(const QMimeData& item) {
    if (!SongDrag::has(item))
        return;
    if (const cRareNodePtr node = App().gibFolie(getDropObject(item)))
        appendRare(node);
}

bool winSVorb::lbShowItem_KeyDown(int key) {
    if (!sd)
        return false;
    if ((key == 8 || key == 127) && !lbShowItem->selectedItems().isEmpty()) {
        deleteSelectedShowItems();
        return true;
    }
    return false;
}

void winSVorb::lbShowItem_DoubleClick() {
    editShowItemClick();
}

int winSVorb::screenIndex() const {
    // The window's own screen tells separate X screens apart (each has its coordinates from
    // (0, 0)); among screens side by side on one desktop the window's centre decides. Its
    // corner would not do: a window manager's frame puts it off every screen at the top left.
    QScreen* own = windowHandle() ? windowHandle()->screen() : screen();
    if (!own)
        return -1;
    if (QScreen* under = own->virtualSiblingAt(frameGeometry().center()))
        own = under;
    return ScreenSource::indexOf(own);
}

bool winSVorb::startShow(qint32 index) {
    if (!sd)
        return false;
    return startPresentation(
        index, sd->preferedMonitor >= 0 ? sd->preferedMonitor : prefs::showStdScreen, true);
}

bool winSVorb::startPresentation(qint32 index, int screen, bool hideWindow) {
    if (!sd)
        return false;
    const std::shared_ptr<ShowPresentation> presentation = ShowPresentation::make(sd);
    // A presentation without a show never starts; the window keeps none.
    if (!presentation || !presentation->hasShow())
        return false;
    cpres = presentation;
    presentation->setWvorb(this);
    isPresenting = true;
    showPresentingButtons(true);
    if (hideWindow && prefs::showHideVorbWinWhilePresenting)
        hide();
    try {
        presentation->start(index >= 0 ? index : sd->items_ubound(), screen);
    } catch (...) {
        // Nothing is presented: the window and its unsaved work come back before the report.
        if (cpres == presentation) {
            isPresenting = false;
            cpres.reset();
            showPresentingButtons(false);
        }
        show();
        throw;
    }
    return true;
}

void winSVorb::showPresentingButtons(bool presenting) {
    // Shown items go to the end of the bar, so "Start" comes back before "Einsteigen".
    auto hideItem = [this](const std::shared_ptr<ZRToolBarButton>& item) {
        if (Toolbar->Items.contains(item))
            Toolbar->HideItem(item);
    };
    auto showItem = [this](const std::shared_ptr<ZRToolBarButton>& item) {
        Toolbar->ShowItem(item);
        item->setVisible(true);
    };
    if (presenting) {
        hideItem(tbShowStart);
        hideItem(tbShowContinue);
        showItem(tbShowRunning);
    } else {
        showItem(tbShowStart);
        showItem(tbShowContinue);
        hideItem(tbShowRunning);
    }
}

void winSVorb::changedSomeRare(const QString&) {
    if (!sd)
        return;
    // The show took the song itself. The rebuilt list selects the item again; loadEdit keeps
    // the previewed step it still has.
    aktuaListe(-1);
}
