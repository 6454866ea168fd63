// The main window: the linked songs and the song list's host. The window's other areas are listed
// in MainWindow.h.
#include "mainwindow/gui/MainWindow_Parts.h"

// ---- linked songs ----

QString MainWindow::selectedText(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> rows = list.selectedItems();
    // None and several selected rows both give an empty string, which the callers treat as nothing
    // to do.
    return rows.size() == 1 ? rows.first()->text(0) : QString();
}

void MainWindow::lbVerknFolien_Change() {
    // The item is empty until Toolbar_Open has run, and selection changes can come earlier.
    if (tbRarePresent)
        tbRarePresent->setEnabled(lbVerknFolien->selectedItems().size() == 1);
}

void MainWindow::lbVerknFolien_GotFocus() {
    // presentSelected reads this flag to choose its list. The button then follows the linked
    // songs: with none selected, "Anzeigen" goes off even if the song list has a selected row.
    lbverknhasFocus = true;
    lbVerknFolien_Change();
}

void MainWindow::lbVerknFolien_LostFocus() {
    lbverknhasFocus = false;
    // "Anzeigen" is about the song list again, so a selected row there switches it back on after
    // the linked songs had switched it off.
    if (tbRarePresent && selectedRow() >= 0)
        tbRarePresent->setEnabled(true);
}

void MainWindow::lbVerknFolien_DoubleClick() {
    try {
        const QString file = selectedText(*lbVerknFolien);
        if (!file.isEmpty())
            handleRarePressed(file);
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:lbVerknFolien:DoubleClick"));
    }
}

bool MainWindow::lbVerknFolien_KeyDown(int code) {
    try {
        // 13 is Return, 10 the line feed character. For other codes, or without a selected song,
        // false reports the key as not taken.
        if (code != 13 && code != 10)
            return false;
        const QString file = selectedText(*lbVerknFolien);
        if (file.isEmpty())
            return false;
        handleRarePressed(file);
        return true;
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:lbVerknFolien:KeyDown"));
        // After a failure the key counts as not taken, although the message has been shown.
        return false;
    }
}

int MainWindow::rowCount() const {
    return list_.model().rowCount();
}

SongListExportRow MainWindow::exportRow(int row) const {
    const SongListModel& m = list_.model();
    // The values fill SongListExportRow by position, so their order must match its fields. Rows
    // count from 0, as in rowCount().
    return {m.text(row, SongListModel::Datei), m.text(row, SongListModel::Name),
            m.text(row, SongListModel::Sprache), m.text(row, SongListModel::Buch)};
}

void MainWindow::EnableMenuItems(QSet<QString>& enabled) const {
    // Printing and exporting the list need no selection; the entries below need a selected song.
    // This function only adds names to the set and removes none.
    enabled.insert(MenuNames::AblageDrucken);
    enabled.insert(MenuNames::AblageExportieren);
    if (selectedRow() >= 0) {
        enabled.insert(MenuNames::EditClear);
        enabled.insert(MenuNames::ExportierenTextexportieren);
        enabled.insert(MenuNames::ExportierenChorallumiant2);
        enabled.insert(MenuNames::ExportierenChorallumiantXMLDatei);
    }
}

bool MainWindow::toolbarVisible() const {
    return Toolbar && Toolbar->IsVisible();
}

void MainWindow::toggleToolbar() {
    // Before the controls are made there is no toolbar; toolbarVisible then answers false and this
    // does nothing.
    if (Toolbar)
        Toolbar->Toggle();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    AppMenu::instance().setItemVisible(MenuNames::AblageHauptfensterzeigen, true);
    // The state is read here while the window is still shown, before Qt hides it on the accepted
    // event.
    prefs::main_toolbarmode = Toolbar->Mode();
    prefs::main_maximized = isMaximized();
    bounds_.store(true);
    prefs::main_sep_top = cvSep->y();
    prefs::main_info = dtInfo->isChecked();
    event->accept();
    // This window still counts as visible during its own close event, so it has to be left out of
    // the search.
    bool othersVisible = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        othersVisible =
            othersVisible || (w != this && w->isVisible() && AppMenu::isProgramWindow(w));
    // The last visible window: quit once the close has finished.
    AppShell* shell = AppShell::current();
    // The zero timer lets this handler return before the quit starts. With shell as its context,
    // the call is dropped if the shell is gone by then. A quit already running is not requested
    // again.
    if (!othersVisible && shell && !shell->isQuitting())
        QTimer::singleShot(0, shell, [shell] { shell->requestQuit(); });
}

// SongListHost

void MainWindow::buecherAktua() {
    lbBuecher->aktua();
}

void MainWindow::kategorienAktua() {
    lbKategorien->aktua();
}

bool MainWindow::buecherAuswahl() const {
    return lbBuecher->auswahl;
}

bool MainWindow::kategorienAuswahl() const {
    return FilterListRules::holdsSelection(lbKategorien->rowSnapshot());
}

bool MainWindow::folieinbuch(const cRareNode& entry) const {
    return lbBuecher->folieinbuch(entry);
}

bool MainWindow::folieinkategorie(const cRareNode& entry) const {
    return lbKategorien->folieinkategorie(entry);
}

QString MainWindow::searchText() const {
    return efSuche->text();
}

void MainWindow::selectRow(int row) {
    // The flag marks the selection changes made here as the program's own. lbFolien_Change is
    // called once after it is down, and so runs even when the selection stays the same.
    selecting_ = true;
    if (row < 0 || row >= list_.model().rowCount()) {
        // A row outside the list, such as -1, means no selection. clearSelection leaves the
        // current index where it was.
        lbFolien->selectionModel()->clearSelection();
    } else {
        const QModelIndex index = list_.model().index(row, SongListModel::Name);
        lbFolien->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        lbFolien->scrollTo(index);
    }
    selecting_ = false;
    lbFolien_Change();
}

void MainWindow::setCountText(const QString& text) {
    stCountRare->setText(text);
    // Wide enough for its text ("000/10000 Folien"), growing to the left: it is right-aligned
    // and keeps its distance to the window's right side.
    const QRect at = stCountRare->geometry();
    // The design's width is the lower limit, so a short text does not shrink the label below it.
    const int width =
        qMax(MainWindowLayout::design().stCountRare.width(), stCountRare->sizeHint().width());
    // right() is the last pixel inside, hence the + 1. With left 500 and width 100, right() is
    // 599; a new width of 130 gives left 470, and the right edge stays put.
    if (width != at.width())
        stCountRare->setGeometry(at.right() + 1 - width, at.top(), width, at.height());
}
