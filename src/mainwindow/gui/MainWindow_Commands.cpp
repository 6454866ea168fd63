// The main window: the toolbar and the context menus. The window's other areas are listed in
// MainWindow.h.
#include "mainwindow/gui/MainWindow_Parts.h"
#include "widgets/Controls.h"

// ---- toolbar ----

void MainWindow::Toolbar_Open() {
    // The kept field points to the member that holds the finished item, for buttons that are
    // switched on and off later. It is null where nothing outside this function needs the item.
    struct Button {
        const char* caption;
        QImage& (*icon)();
        int tag;
        ZRToolBarItemPtr* kept;
    };
    // Each tag is a case label in Toolbar_Action: 1 to 4 act on songs, 11 and 12 on show windows.
    // A new button needs its case there as well.
    const Button buttons[] = {
        {"Neues Lied", &p_tb_rare_add, 1, nullptr},
        {"Löschen", &p_tb_rare_remove, 2, &tbDelete},
        {"Bearbeiten", &p_tb_rare_edit, 3, &tbEdit},
        {"Anzeigen", &p_tb_rare_present, 4, &tbRarePresent},
        {"Neue Präsentation", &p_tb_show_new, 11, nullptr},
        {"Präsentation öffnen", &p_tb_show_open, 12, nullptr},
    };
    for (const Button& b : buttons) {
        auto item = Controls::toolbarButton(Toolbar, QString::fromUtf8(b.caption), b.icon, b.tag);
        if (b.kept)
            *b.kept = item;
    }
    Toolbar->setMode(0);
    Toolbar->Customizable = true;
    Toolbar->SetWindowBarSkin();
    Toolbar->setIsVisible(true);
    // The selection may have come before the items.
    const bool one = selectedRow() >= 0;
    // This has to follow the loop above, which fills the three pointers that are dereferenced
    // here.
    for (const ZRToolBarItemPtr& b : {tbDelete, tbEdit, tbRarePresent})
        b->setEnabled(one);
}

void MainWindow::Toolbar_Action(ZRToolBarItem* item) {
    if (!item)
        return;
    // Read once for the cases below; -1 means no selected song, and the cases that use it then
    // pass no file name on.
    const int row = selectedRow();
    switch (item->Tag.toInt()) {
    case 1:
        SongEditorHost::current().newSongEditor();
        break;
    case 2:
        // The window comes to the front before the question is asked, and does so even without a
        // selected row.
        show();
        raise();
        activateWindow();
        if (row >= 0)
            askAndRemove(list_.model().fileName(row));
        break;
    case 3:
        if (row >= 0)
            Constant::FolieEdit(list_.model().fileName(row));
        break;
    case 4:
        presentSelected();
        break;
    case 11:
        newShowWindow(false);
        break;
    case 12:
        newShowWindow(true);
        break;
    default:
        break;
    }
}

// The keyboard focus decides which list supplies the song. While the linked songs have it, the
// song list's selection is no fallback: with no linked song selected, the file name stays empty
// and no show starts.
void MainWindow::presentSelected() {
    QString file;
    if (lbverknhasFocus) {
        file = selectedText(*lbVerknFolien);
    } else if (const int row = selectedRow(); row >= 0) {
        file = list_.model().fileName(row);
    }
    // Without a selected row in the list it reads there is nothing to present.
    if (!file.isEmpty())
        SongShowActions::newShowWithSong(file, true);
}

void MainWindow::newShowWindow(bool openFile) {
    // Both calls may throw. The exception ends here in a message, because Qt does not support
    // exceptions passing through its event handling.
    try {
        if (openFile)
            ShowWindows::current().open();
        else
            ShowWindows::current().neu();
    } catch (const std::exception&) {
        Constant::myMsgBox(
            QStringLiteral("Beim öffnen des Präsentation-vorbereiten-Fensters ist ein Fehler "
                           "aufgetreten, der nicht so leicht behoben werden kann.\n\nSie können "
                           "versuchen, QuickTime zu installieren (oder zu deinstallieren) oder "
                           "probieren mal eine Spezialversion von chorallumiant: ") +
            AppInfo::webAddress + QStringLiteral("/download/windows-ohne-filme/"));
    }
}

// ---- context menus ----

int MainWindow::contextRow(QTreeView& list, QPoint at, bool keyboard) const {
    // The menu key has no click position, so at counts only for the mouse and is in the viewport's
    // coordinates, as indexAt expects. A click below the last row gives an invalid index and so
    // -1.
    const QModelIndex index = keyboard ? list.currentIndex() : list.indexAt(at);
    return index.isValid() ? index.row() : -1;
}

void MainWindow::contextClick(QTreeView& list, QPoint at, bool keyboard) {
    const int row = contextRow(list, at, keyboard);
    // Stored in screen coordinates before the list's own handler runs, since the menu opens only
    // after that handler's timer. For the menu key it is the middle of the current row.
    menuAt_ =
        list.viewport()->mapToGlobal(keyboard ? list.visualRect(list.currentIndex()).center() : at);
    // The list is recognised by its address. A row of -1 is passed on as it is, and the handlers
    // turn it away themselves. The titles list gets no row, because its menu is about the song
    // selected in the song list.
    if (&list == lbFolien)
        lbFolien_CellClick(row);
    else if (&list == lbTitel)
        lbTitel_CellClick();
    else if (&list == lbVerknFolien)
        lbVerknFolien_CellClick(row);
    else if (&list == lbBuch)
        lbBuch_CellClick(row);
}

void MainWindow::lbFolien_CellClick(int row) {
    if (row < 0 || row >= list_.model().rowCount())
        return;
    // The clicked row becomes the selected one before the menu opens, so the information area
    // and the toolbar follow it.
    if (selectedRow() != row)
        lbFolien->selectionModel()->setCurrentIndex(list_.model().index(row, SongListModel::Name),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    // The row is kept as text only for identification, such as in fillSongMenu's error message.
    // The menu's actions work with the file name, so they do not depend on the row staying where
    // it is.
    cmFolien->stringval = QString::number(row);
    fillSongMenu(*cmFolien, QStringLiteral("cmFolien"), list_.model().fileName(row), true);
    // Restarting makes a second click within the timer's period replace the first, so the menu
    // opens once.
    MainWindowParts::restart(tiCMFolien);
}

void MainWindow::lbTitel_CellClick() {
    // The song comes from the song list's selection, not from the title clicked, which is why menu
    // and timer are the song list's own.
    const int row = selectedRow();
    if (row < 0)
        return;
    cmFolien->stringval = QString::number(row);
    fillSongMenu(*cmFolien, QStringLiteral("cmFolien"), list_.model().fileName(row), true);
    MainWindowParts::restart(tiCMFolien);
}

void MainWindow::lbVerknFolien_CellClick(int row) {
    if (row < 0 || row >= lbVerknFolien->topLevelItemCount())
        return;
    // The clicked row becomes the current one, so the selection shows which song the menu is
    // about.
    lbVerknFolien->setCurrentItem(lbVerknFolien->topLevelItem(row));
    cmverknFolien->stringval = QString::number(row);
    // Column 0 holds the song's file name. The false leaves out "Lied löschen", so a linked song
    // cannot be deleted from here.
    fillSongMenu(*cmverknFolien, QStringLiteral("cmverknFolien"),
                 lbVerknFolien->topLevelItem(row)->text(0), false);
    MainWindowParts::restart(tiCMVerknFolien);
}

void MainWindow::lbBuch_CellClick(int row) {
    if (row < 0 || row >= lbBuch->topLevelItemCount())
        return;
    lbBuch->setCurrentItem(lbBuch->topLevelItem(row));
    cmBuch->stringval = QString::number(row);
    cmBuch->clear();
    // The action keeps its own copy of the name, so it searches for the book the menu was opened
    // on even if the list is refilled meanwhile. For "** Kein Buch **" the search field stays as
    // it is.
    const QString book = lbBuch->topLevelItem(row)->text(0);
    const QString caption = QStringLiteral("Alle Lieder dieses Buches zeigen");
    connect(cmBuch->addAction(caption), &QAction::triggered, this, [this, book, caption] {
        try {
            // Setting the text starts the search as typing does.
            if (book != QStringLiteral("** Kein Buch **"))
                efSuche->setText(book);
        } catch (const std::exception&) {
            Constant::myMsgBox(QStringLiteral("Fehler in main:cmBuch:Action - ") + caption +
                               QStringLiteral(", ") + cmBuch->stringval);
        }
    });
    MainWindowParts::restart(tiCMBuch);
}

void MainWindow::fillSongMenu(myCM& menu, const QString& handler, const QString& fileName,
                              bool withDelete) {
    // The same menu object serves one click after another, so the items for the previous song go
    // first.
    menu.clear();
    // Each item carries the song taken when the menu opened and, for a show, its window: a
    // rebuild of the list or a renamed window while the menu is open changes neither.
    auto add = [&](const QString& caption, int windowIndex, std::function<void()> act) {
        // The action copies everything it needs except the menu, which it holds by reference: the
        // menu has to outlive its actions. handler serves only to name the menu in the error
        // message.
        connect(menu.addAction(caption), &QAction::triggered, this,
                [this, &menu, handler, caption, windowIndex, act = std::move(act)] {
                    try {
                        act();
                    } catch (const std::exception&) {
                        // If deleting fails for row 4 of the song list, the text is "Fehler in
                        // main:cmFolien:Action - 0, Lied löschen, 4": window index, caption, then
                        // the row kept in stringval.
                        Constant::myMsgBox(QStringLiteral("Fehler in main:") + handler +
                                           QStringLiteral(":Action - ") +
                                           QString::number(windowIndex) + QStringLiteral(", ") +
                                           caption + QStringLiteral(", ") + menu.stringval);
                    }
                });
    };
    // The index 0 here and in the next items is a mere filler for the message, as they belong to
    // no show window.
    add(QStringLiteral("Lied bearbeiten"), 0, [fileName] { Constant::FolieEdit(fileName); });
    if (withDelete)
        add(QStringLiteral("Lied löschen"), 0, [this, fileName] { askAndRemove(fileName); });
    menu.addSeparator();
    add(QStringLiteral("Lied präsentieren"), 0,
        [fileName] { SongShowActions::newShowWithSong(fileName, true); });
    add(QStringLiteral("Neue Präsentation mit diesem Lied anlegen"), 0,
        [fileName] { SongShowActions::newShowWithSong(fileName, false); });
    // The show windows are asked for anew each time the menu is filled. Without one, the second
    // separator is left out too, so the menu does not end in a line.
    const QList<SongShowActions::ShowTarget> targets = SongShowActions::showTargets();
    if (!targets.isEmpty())
        menu.addSeparator();
    // The index i goes only into the error message. The action itself holds the window, so a
    // changed order of windows does not redirect the song.
    for (int i = 0; i < targets.size(); ++i)
        add(targets[i].caption, i, [window = targets[i].window, fileName] {
            SongShowActions::appendToWindow(window, fileName);
        });
}
