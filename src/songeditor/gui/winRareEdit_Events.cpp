// The song editor: the events of the window and its controls. The window's other areas are listed
// in winRareEdit.h.
#include "songeditor/gui/winRareEdit_Parts.h"

#include <utility>

// --- Events

bool winRareEdit::eventFilter(QObject* watched, QEvent* event) {
    if (lbVerkn && watched == lbVerkn->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData() && SongDrag::has(*drag->mimeData())) {
                drag->acceptProposedAction();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData())
                lbVerkn_DropObject(*drop->mimeData());
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
    if (lbTitel && watched == lbTitel->viewport())
        return listDropFilter(lbTitel, event);
    if (lbBuch && watched == lbBuch->viewport())
        return listDropFilter(lbBuch, event);
    if (lbRf && watched == lbRf->viewport()) {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        // A row moved within the list is the list's own business; it only marks the song.
        if (drop->source() == lbRf) {
            if (type == QEvent::Drop)
                Saved(false);
            return false;
        }
        if (!drop->mimeData() || !StropheDrag::has(*drop->mimeData()))
            return false;
        if (type == QEvent::Drop)
            lbRf_DropObject(*drop->mimeData());
        drop->acceptProposedAction();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = RareEditParts::keyCodeOf(*key);
    if (forwardingKey_)
        return false;
    if (watched == lbVerkn) {
        lbVerkn_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (watched == lbTitel || watched == lbBuch) {
        if (watched == lbTitel)
            lbTitel_KeyDown(code);
        else
            lbBuch_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (watched == lbRf) {
        lbRf_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (watched == lbStr) {
        lbStr_KeyDown(code);
        passOn(watched, event);
        return true;
    }
    if (handleGlobalKeys(code)) {
        // The lists hear the page keys as well; the fields take them as the editor's alone.
        if (qobject_cast<QTreeWidget*>(watched) || watched == pmSprache)
            passOn(watched, event);
        return true;
    }
    // Alt+Return in the strophe fields starts the next strophe instead of a new line.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers().testFlag(Qt::AltModifier) && (watched == efKey || watched == efStrophe)) {
        appendStrophe();
        return true;
    }
    // A one-line field takes no line break.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (watched == efVersion || watched == efNotiz || watched == efTonart || watched == efCCLI))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void winRareEdit::passOn(QObject* control, QEvent* event) {
    // Delivered past this filter; what the control leaves unused goes on to the window, which
    // must not act on it a second time.
    const QScopedValueRollback forwarding(forwardingKey_, true);
    QCoreApplication::sendEvent(control, event);
    event->accept();
}

void winRareEdit::keyPressEvent(QKeyEvent* event) {
    if (!forwardingKey_ && handleGlobalKeys(RareEditParts::keyCodeOf(*event)))
        return;
    QMainWindow::keyPressEvent(event);
}

void winRareEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && rare)
        lbKategorienAktua(false);
    QMainWindow::changeEvent(event);
}

bool winRareEdit::mayCloseAfterAsking() {
    bool mayClose = true;
    try {
        if (strEd)
            saveStrEd();
        // An editor whose song could not be read has nothing to save.
        if (rare && !saved()) {
            const int answer = defaultDialog(
                QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Nicht sichern"),
                QStringLiteral("Wollen Sie die Änderungen an dem Lied \"") +
                    windowTitle().remove(QStringLiteral("[*]")) + QStringLiteral("\" sichern?"),
                QString(), 1, false, 0, 1, this, QStringLiteral("s"), QStringLiteral("."),
                QStringLiteral("d"));
            if (answer == 0)
                mayClose = !schliessenUndSichern(true);
            else if (answer == 1)
                mayClose = false;
        }
    } catch (...) {
        // Closing now could lose the changes; the window stays for another try.
        Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:CancelClose"));
        mayClose = false;
    }
    return mayClose;
}

bool winRareEdit::askBeforeClose() {
    return mayCloseAfterAsking();
}

void winRareEdit::closeEvent(QCloseEvent* event) {
    if (!takeAgreement() && !mayCloseAfterAsking()) {
        event->ignore();
        return;
    }
    if (rare && !rare->file.isEmpty()) {
        const QString fileName = QFileInfo(rare->file).fileName();
        QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
        if (entry && entry->data() == this)
            Constant::fensterRareEdit().remove(fileName);
    }
    if (importer)
        importer->editWinClosed(this);
    SongChooser::current().closeForLink(*this);
    event->accept();
}

void winRareEdit::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    bounds_.storeShown(false);
}

void winRareEdit::placeWindow() {
    if (prefs::fensterpositionenMerken)
        bounds_.restore(false);
}
