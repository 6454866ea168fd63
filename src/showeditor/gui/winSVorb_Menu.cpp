// The show window: the item list's context menu. The window's other areas are listed in winSVorb.h.
#include "showeditor/gui/winSVorb_Parts.h"

#include <utility>

// --- The item list's context menu.

namespace {

QAction* addRow(QMenu& menu, const QString& caption, int tag) {
    QAction* row = menu.addAction(caption);
    row->setProperty("tag", tag);
    return row;
}

} // namespace

int winSVorb::contextTag(const QAction* item) {
    return item ? item->property("tag").toInt() : 0;
}

void winSVorb::lbShowItem_ConstructContextualMenu(QMenu& base) {
    if (!sd)
        return;
    const bool one = lbShowItem->selectedItems().size() == 1;
    // A second presentation is not started over the window's own.
    const bool canStart = !(isPresenting && cpres);
    if (one) {
        addRow(base, QStringLiteral("Folie löschen"), 1);
        if (editSi >= 0 && editSi <= sd->items_ubound()) {
            if (ShowEditing::opensForEditing(sd->items(editSi)->getType()))
                addRow(base, QStringLiteral("Folie bearbeiten"), 2);
        }
        base.addSeparator();
    }
    addRow(base, QStringLiteral("Präsentation beginnen..."), 10)->setEnabled(canStart);
    if (!one)
        return;
    addRow(base, QStringLiteral("Präsentation mit diesem Item beginnen ..."), 11)
        ->setEnabled(canStart);
    const int row = selectedItemRow();
    if (row < 0 || row > sd->items_ubound() || sd->items(row)->getType() != 0)
        return;
    auto rare = std::dynamic_pointer_cast<cSLiedFolie>(sd->items(row)->objects.value(0));
    // A song item whose songs were all missing when the show was read offers no links.
    if (!rare || rare->folien.isEmpty() || !rare->folien.first())
        return;
    const QStringList linked = rare->folien.first()->verknFolien;
    if (linked.isEmpty())
        return;
    base.addSeparator();
    for (const QString& name : linked) {
        QAction* link = addRow(
            base, QStringLiteral("'") + name + QStringLiteral("' als neue Folie einfügen"), 20);
        // The file name itself: a caption split at the apostrophes breaks on "Gläub'ge.rare".
        link->setData(name);
    }
}

void winSVorb::lbShowItem_ContextualMenuAction(QAction* item) {
    if (!item)
        return;
    const bool one = lbShowItem->selectedItems().size() == 1;
    switch (contextTag(item)) {
    case 1:
        if (one && sd && !deleteRare(selectedItemRow(), true))
            Constant::myMsgBox(QStringLiteral("Die Folie konnte nicht gelöscht werden."));
        break;
    case 2:
        if (one && sd)
            editShowItemClick();
        break;
    case 10:
    case 11: {
        const int row = contextTag(item) == 11 ? selectedItemRow() : 0;
        if (!sd || (isPresenting && cpres))
            break;
        if (editSi >= 0)
            lbShowItem->clearSelection();
        // Held by the window like a start from the toolbar, on the show's own screen choice.
        startPresentation(row, sd->preferedMonitor, false);
        break;
    }
    case 20:
        if (const cRareNodePtr node = App().gibFolie(item->data().toString()))
            appendRare(node);
        break;
    default:
        break;
    }
}

bool winSVorb::CancelClose() {
    if (!init || !sd)
        return false;
    // Asked all first: an "Abbrechen" at the second layout editor or at the show's changes
    // closes no editor and ends no presentation. A close agreed to before asks nothing again.
    if (!takeAgreement()) {
        // The questions bring their windows to the front; a close called off puts them back.
        WindowClosing::Desk desk;
        if (!WindowClosing::agreeAll({this})) {
            desk.giveBack();
            return true;
        }
        takeAgreement();
    }
    // Every editor has agreed, so none asks again as it closes.
    if (editPrefs->CancelClose())
        return true;
    if (isPresenting && cpres) {
        // Ending it calls returnFromShow, which lets the presentation go.
        const std::shared_ptr<ShowPresentation> running = cpres;
        if (!running->canClose())
            running->askClose(0);
        if (cpres && !cpres->canClose())
            return true;
    }
    if (editSi >= 0)
        lbShowItem->clearSelection();
    return false;
}

bool winSVorb::askBeforeClose() {
    if (!init || !sd)
        return true;
    if (isPresenting && cpres) {
        const std::shared_ptr<ShowPresentation> running = cpres;
        if (!running->agreeToEnd())
            return false;
    }
    return !keepForChanges();
}

void winSVorb::agreementWithdrawn() {
    if (isPresenting && cpres)
        cpres->forgetAgreedEnd();
}

QList<QObject*> winSVorb::askedBefore() const {
    QList<QObject*> editors;
    if (editPrefs)
        for (LayoutEditorWindow* editor : editPrefs->openLayoutEditors())
            if (QWidget* window = editor->window())
                editors << window;
    return editors;
}

bool winSVorb::openWhileHidden() const {
    return isPresenting && cpres;
}

bool winSVorb::keepForChanges() {
    if (saved())
        return false;
    // A show read from an older format goes by the name of the file it was read from.
    const QString name = sd->filename().isEmpty() ? sd->gibTitel() : sd->filename();
    QString question;
    if (name.isEmpty()) {
        question = QStringLiteral("Wollen Sie die Änderungen an der neuen Präsentation sichern?");
    } else {
        question = QStringLiteral("Wollen Sie die Änderungen an der Präsentation \"") +
                   QFileInfo(name).fileName() + QStringLiteral("\" sichern?");
    }
    switch (defaultDialog(QStringLiteral("OK"), QStringLiteral("Abbrechen"),
                          QStringLiteral("Nicht sichern"), question, QString(), 1, false, 0, 1,
                          this, QStringLiteral("S"), QStringLiteral("."), QStringLiteral("D"))) {
    case 0:
        return !sd->save(true, this);
    case 2:
        return false;
    default:
        return true;
    }
}

void winSVorb::closeEvent(QCloseEvent* event) {
    if (CancelClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    if (sd)
        sd->aktuaNotificationRemove(this);
    event->accept();
}
