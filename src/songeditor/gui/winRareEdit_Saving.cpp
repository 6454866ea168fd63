// The song editor: taking the controls over into the song, saving, the menus and the toolbar. The
// window's other areas are listed in winRareEdit.h.
#include "songeditor/gui/winRareEdit_Parts.h"

#include "library/SongChanges.h"
#include "widgets/Controls.h"

// --- Saving

void winRareEdit::uebernehmen() {
    // Copies the controls into the song, replacing its lists as a whole. The strophe editor's
    // fields are not among them; saveStrEd stores those, so callers that need the open strophe run
    // it as well.
    rare->titel = RareEditParts::column0(lbTitel);
    rare->sprache = pmSprache->currentText();
    // The display order goes into the first entry of rf, which must exist by now.
    rare->rf.first()->item = RareEditParts::column0(lbRf);
    rare->notiz = efNotiz->toPlainText();
    rare->Tonart = efTonart->toPlainText();
    rare->ccli_ID = efCCLI->toPlainText();
    rare->versionsinfo = efVersion->toPlainText();
    // Emptied before refilling, as are the book references and categories below, so that repeated
    // saves don't double the entries. Column 1 of a link row holds the linked song's file name,
    // column 0 its visible text.
    rare->verknFolien.clear();
    for (int row = 0; row < lbVerkn->topLevelItemCount(); ++row)
        rare->verknFolien.append(lbVerkn->topLevelItem(row)->text(1));
    rare->Copyright = Constant::convertSaveEndOfLine(efCopyright->toPlainText());
    rare->buchhinweis.clear();
    for (int row = 0; row < lbBuch->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbBuch->topLevelItem(row);
        // The keinBuch text is there for display and is cut out, so a row showing nothing else is
        // stored with an empty book name.
        rare->buchhinweis.append(BuchhinweisRow{QString(item->text(0)).remove(cFolie::keinBuch),
                                                item->text(1),
                                                item->data(0, Qt::UserRole).toString()});
    }
    rare->kategorien.clear();
    for (int row = 0; row < lbKategorien->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbKategorien->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            rare->kategorien.append(item->text(0));
    }
}

// Returns true when saving may go on. At most one question is asked: first whether the order is
// empty although there are strophes, else whether a strophe is missing from it. With strophes 0,
// 1, 2 and the order 0, 2 the missing 1 raises the second question. A song without strophes passes
// unasked.
bool winRareEdit::orderWarningsPassed() {
    const QStringList order = RareEditParts::column0(lbRf);
    QString question, explanation;
    if (order.isEmpty() && lbStr->topLevelItemCount() > 0) {
        question = QStringLiteral(
            "Sie haben zwar Strophen eingegeben, aber keine Anzeigereihenfolge eingegeben. Wenn "
            "Sie das Lied so anzeigen, wird keine Strophe angezeigt werden.");
        explanation = QStringLiteral("Um die Strophen in eine Reihenfolge zu bringen, wählen Sie "
                                     "\"Abbrechen\" und ziehen Sie sie mit der Maus auf die Liste "
                                     "\"Reihenfolge\"");
    } else {
        for (const QString& strophe : RareEditParts::column0(lbStr))
            if (!order.contains(strophe)) {
                question = QStringLiteral(
                    "Sie haben nicht alle Strophen zur Anzeigereihenfolge hinzugefügt. Wenn Sie "
                    "das Lied so anzeigen, werden diese Strophen nicht angezeigt.");
                explanation = QStringLiteral(
                    "Um die Strophen zu der Reihenfolge hinzuzufügen, wählen Sie \"Abbrechen\" und "
                    "ziehen Sie sie mit der Maus auf die Liste \"Reihenfolge\"");
                // One missing strophe is enough, as the question speaks of them in general.
                break;
            }
    }
    if (question.isEmpty())
        return true;
    // The dialog returns 0 for its first button, OK; any other answer stops the save.
    return defaultDialog(QStringLiteral("OK"), QStringLiteral("Abbrechen"), QString(), question,
                         explanation, 1, false, 1, 1, this, QString(), QString(), QString()) == 0;
}

// The result is inverted: true means the song was not saved, whether by the user's choice or by an
// error. rare->save() reports in the same way.
bool winRareEdit::save() {
    try {
        // Runs before the question, so after \"Abbrechen\" the song in memory already holds the
        // controls' values although nothing was written.
        uebernehmen();
        if (!orderWarningsPassed())
            return true;
        // Read before saving, because the save can give a new song its file.
        const bool hadFile = !rare->file.isEmpty();
        // A song still without a file was not saved: its name dialog was left without a name.
        if (rare->save() || rare->file.isEmpty())
            return true;
        Saved(true);
        if (!hadFile) {
            const QString fileName = QFileInfo(rare->file).fileName();
            QPointer<QObject>* entry = Constant::fensterRareEdit().find(fileName);
            // A song that just got its name is entered in the list of open editors. An entry whose
            // window is gone counts as free, since a QPointer turns null when its object is
            // destroyed; a living window keeps its entry.
            if (!entry || entry->isNull()) {
                Constant::fensterRareEdit().insert(fileName, QPointer<QObject>(this));
                registeredName_ = fileName;
            }
        }
        // Has to follow the save, because the links carry this song's file name. The library is
        // read again after that, when linked songs may have been written too.
        offerBackLinks();
        Library::readFoils();
        return false;
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:save"));
        Saved(false);
        return true;
    }
}

// For each link row marked \"1\" in column 2, offers to set the link in the other direction. Rows
// are skipped if the linked song is not found, is this song itself or already links back.
void winRareEdit::offerBackLinks() {
    const QString ownName = QFileInfo(rare->file).fileName();
    for (int row = 0; row < lbVerkn->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lbVerkn->topLevelItem(row);
        if (item->text(2) != QStringLiteral("1"))
            continue;
        const QString linked = item->text(1);
        const cRareNodePtr entry = App().gibFolie(linked);
        if (!entry)
            continue;
        // Another editor of the linked song holds what will be saved of it; the link goes there.
        QPointer<QObject>* open = Constant::fensterRareEdit().find(linked);
        // Gives null both when no editor is listed and when the listed one has been closed; the
        // linked song is then taken from the library.
        auto* other = open ? qobject_cast<winRareEdit*>(open->data()) : nullptr;
        if (other == this)
            continue;
        // The existing links are read from the place the new one would go to: the rows of the
        // other window, which may hold unsaved changes, or else the song itself.
        QStringList links;
        if (other) {
            for (int r = 0; r < other->lbVerkn->topLevelItemCount(); ++r)
                links.append(other->lbVerkn->topLevelItem(r)->text(1));
        } else {
            const cFoliePtr song = entry->rare();
            if (!song)
                continue;
            links = song->verknFolien;
        }
        if (links.contains(ownName))
            continue;
        const QString name = item->text(0);
        const int answer =
            defaultDialog(QStringLiteral("OK"), QStringLiteral("Abbrechen"), QString(),
                          QStringLiteral("Sie haben eine Verknüpfung mit dem Lied \"") + name +
                              QStringLiteral("\" angelegt. Wollen Sie umgekehrt auch das Lied \"") +
                              name + QStringLiteral("\" mit diesem aktuellen Lied verknüpfen?"),
                          QString(), 2, false, 0, 1);
        if (answer != 0)
            continue;
        if (other) {
            // The row's text comes from the library's information on this song; if that gives
            // nothing, the titles are joined, so \"A\" and \"B\" become \"A/B\".
            QString text = SongEditorRules::linkTextOnDrop(getRareInfoFromName(ownName));
            if (text.isEmpty())
                text = rare->titel.join(QLatin1Char('/'));
            other->appendLinkRow(text, ownName, QString());
            // The other window is marked as changed and its song is not saved from here; that is
            // left to its own editor.
            other->Saved(false);
            continue;
        }
        const cFoliePtr song = entry->rare();
        song->verknFolien.append(ownName);
        // True means the save failed, hence the message.
        if (song->save())
            Constant::myMsgBox(QStringLiteral("Die Verknüpfung konnte nicht gesetzt werden."));
    }
}

// Saves and then announces the result to the rest of the program. Returns true if the song was not
// saved, as save() does. The open strophe is not stored here, so callers with one open run
// saveStrEd first.
bool winRareEdit::sichern() {
    const bool notSaved = save();
    if (notSaved || rare->file.isEmpty())
        return notSaved;
    const QString fileName = QFileInfo(rare->file).fileName();
    // Announces a copy, so that the receivers don't work on the song this editor goes on changing.
    SongChanges::saved(fileName, SongEditorRules::songCopy(*rare));
    setTitle(fileName);
    // The file holds all the editor holds, whatever ran while the save was announced (the
    // windows and a running presentation redraw, and may let the editor's pending preview
    // run, which marks the song changed as typing does).
    if (preTimer->isActive()) {
        // The preview that was still due is drawn now. Left running, the timer would reach
        // preTimer_Action after the save and mark the song as changed again.
        preTimer->stop();
        showPreview();
    }
    // Must stay the last step, since the announcement and the preview above can reset the saved
    // state.
    Saved(true);
    return false;
}

bool winRareEdit::schliessenUndSichern(bool closing) {
    const bool notSaved = sichern();
    // close() is called only after a successful save and only if the caller is not closing the
    // window already, which would enter the close a second time.
    if (!closing && !notSaved)
        close();
    return notSaved;
}

void winRareEdit::_AblageSichern_Action() {
    // Typed text and key go into the strophe and its list row first, as the save itself doesn't
    // read the strophe editor.
    if (strEd)
        saveStrEd();
    sichern();
}

void winRareEdit::_BearbeitenAllesAuswaehlen_Action() {
    // The command goes to whatever has the focus: a text field or the strophe list. With the focus
    // elsewhere nothing happens.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focus))
        text->selectAll();
    else if (focus == lbStr)
        lbStr->selectAll();
}

void winRareEdit::EnableMenuItems(QSet<QString>& enabled) const {
    RareEditParts::guarded("enableMenuItems", [&] {
        QWidget* focus = QApplication::focusWidget();
        enabled.insert(MenuNames::AblageExportieren);
        // The bar asks while the window is being built as well.
        if (!lbStr)
            return;
        if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
            focus == lbStr)
            enabled.insert(MenuNames::BearbeitenAllesAuswaehlen);
        // The same condition that _BearbeitenZusammenfassen_Action checks; keep the two alike, or
        // the menu offers a command that does nothing.
        if (focus == lbStr && lbStr->selectedItems().size() > 1)
            enabled.insert(MenuNames::BearbeitenZusammenfassen);
        enabled.insert(MenuNames::ExportierenTextexportieren);
        enabled.insert(MenuNames::ExportierenChorallumiant2);
        enabled.insert(MenuNames::ExportierenChorallumiantXMLDatei);
        enabled.insert(MenuNames::AblageSichern);
    });
}

void winRareEdit::bindMenus() {
    // Wraps a method without parameters as a menu handler that returns true. The method pointer is
    // captured by value because the handler outlives this function.
    auto bind = [this](const QString& name, auto action) {
        _AddMenuHandler(name, [this, action] {
            (this->*action)();
            return true;
        });
    };
    bind(MenuNames::AblageSichern, &winRareEdit::_AblageSichern_Action);
    bind(MenuNames::BearbeitenAllesAuswaehlen, &winRareEdit::_BearbeitenAllesAuswaehlen_Action);
    bind(MenuNames::BearbeitenZusammenfassen, &winRareEdit::_BearbeitenZusammenfassen_Action);
    // Every export shows what the window shows: the controls and the open strophe go into the
    // song first.
    auto takeOver = [this] {
        uebernehmen();
        if (strEd)
            saveStrEd();
    };
    // Captures takeOver by value, as the two exports below do: the handlers run long after
    // bindMenus has returned.
    _AddMenuHandler(MenuNames::ExportierenTextexportieren, [this, takeOver] {
        RareEditParts::guarded("AblageExportierenTextexport", [&] {
            takeOver();
            rareExportWin::open(this);
        });
        return true;
    });
    _AddMenuHandler(MenuNames::ExportierenChorallumiant2, [this, takeOver] {
        takeOver();
        rare->saveold(this);
        return true;
    });
    _AddMenuHandler(MenuNames::ExportierenChorallumiantXMLDatei, [this, takeOver] {
        takeOver();
        rare->export_(this);
        return true;
    });
    _AddMenuHandler(MenuNames::AblageDrucken, [] { return true; });
}

// --- Toolbar

void winRareEdit::ZRToolbar1_Open() {
    // The tags tie the buttons to ZRToolbar1_Action: 1 is saving, 20 the import menu. The row
    // texts below are compared there as well, so a change to either has to be made in both places.
    Controls::toolbarButton(ZRToolbar1, QStringLiteral("Speichern"), p_tb_save, 1);
    auto import = std::make_shared<ZRToolBarButtonWithMenu>(QStringLiteral("Importieren"),
                                                            Controls::maskedIcon(p_tb_import_clip));
    tbImport = import.get();
    import->Tag = 20;
    import->AddRow(QStringLiteral("Aus der Zwischenablage"));
    import->AddRow(QStringLiteral("PowerPoint-Datei"));
    ZRToolbar1->AddItem(import);
    ZRToolbar1->setMode(0);
    ZRToolbar1->Customizable = true;
    ZRToolbar1->DragReorder = false;
    ZRToolbar1->SetWindowBarSkin();
    ZRToolbar1->show();
}

void winRareEdit::openPasteImport() {
    // Only the first strophe decides whether the song counts as empty. If it is missing or has no
    // text, the import goes into this editor without a question.
    if (rare->strophen.isEmpty() || !rare->strophen.first() ||
        rare->strophen.first()->text.isEmpty()) {
        auto* w = new winImportSingle;
        w->winedit = this;
        return;
    }
    const int answer = defaultDialog(
        QStringLiteral("Ja"), QStringLiteral("Nein"), QString(),
        QStringLiteral("Das aktuelle Lied enthält schon Text. Wollen Sie statt dessen ein neues "
                       "Lied erstellen?"),
        QString(), 1, false, 0, 1, this, QString(), QString(), QString());
    auto* w = new winImportSingle;
    // 1 is the second button, \"Nein\": the import then goes into this editor. With \"Ja\" winedit
    // is not set, as a new song is wanted.
    if (answer == 1)
        w->winedit = this;
    w->getClipText();
}

void winRareEdit::ZRToolbar1_Action(ZRToolBarItem* item) {
    // Without an item the tag is 0, which matches no branch.
    const int tag = item ? item->Tag.toInt() : 0;
    try {
        if (tag == 1) {
            _AblageSichern_Action();
        } else if (tag == 20) {
            // The chosen row is taken from the caption, after the first colon: \"Importieren:
            // PowerPoint-Datei\" gives \"PowerPoint-Datei\". A caption without a colon names no
            // row and is ignored.
            const QStringList fields = item->Caption().split(QLatin1Char(':'));
            if (fields.size() < 2)
                return;
            const QString row = fields[1].trimmed();
            if (row.compare(QStringLiteral("Aus der Zwischenablage"), Qt::CaseInsensitive) == 0) {
                // Stores the open strophe first, because openPasteImport looks at the strophes'
                // texts. Without an open strophe the call does nothing.
                saveStrEd();
                openPasteImport();
            } else if (row.compare(QStringLiteral("PowerPoint-Datei"), Qt::CaseInsensitive) == 0) {
                Constant::myMsgBox(QStringLiteral(
                    "Der Import von PowerPoint - Dateien wird leider nur unter Windows "
                    "unterstützt."));
            }
        }
    } catch (...) {
        Constant::myMsgBox(QStringLiteral("Fehler in winRareEdit:toolbar:Action - ") +
                           QString::number(tag));
    }
}
