#pragma once
// What the files of the song editor (winRareEdit.cpp and winRareEdit_<Area>.cpp) share: the
// headers they use and the small helpers of the window. Only those files include it.

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/InfoTopics.h"
#include "exchange/ImportWizardHooks.h"
#include "exchange/gui/winImportSingle.h"
#include "library/LibraryLoading.h"
#include "library/SongDrag.h"
#include "library/cRareNode.h"
#include "library/gui/winBucheintrag.h"
#include "library/gui/winKategorie.h"
#include "library/gui/winSpracheAndere.h"
#include "mainwindow/gui/MainWindow.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ExceptionReport.h"
#include "shell/MenuModel.h"
#include "shell/ProjectPictures.h"
#include "shell/UserDialogs.h"
#include "shell/ZRPictureExt.h"
#include "shell/gui/ChorMenuBar.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "shell/gui/winInfo.h"
#include "show/ShowWindows.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "show/gui/cSIEditCanvas.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSOneStyleText.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "song/gui/BuchhinweisListbox.h"
#include "songeditor/RareInfo.h"
#include "songeditor/SongEditorRules.h"
#include "songeditor/gui/rareExportWin.h"
#include "songeditor/gui/winRareTitle.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

#include "songeditor/gui/winRareEdit.h"

namespace RareEditParts {

enum Page { Lied = 0, Einstellungen = 1, Strophen = 2 };

inline const QString oldVersionNote = QStringLiteral(
    "Dieses Lied wurde mit einer alten Version von Chorallumiant erstellt. Nach dem Sichern wird "
    "sie mit der alten Version nicht mehr zu öffnen sein.");

// The key code the editor's handlers work with: 12 for Page Down, 11 for Page Up, else the
// first character of the typed text.
inline int keyCodeOf(const QKeyEvent& e) {
    if (e.key() == Qt::Key_PageDown)
        return 12;
    if (e.key() == Qt::Key_PageUp)
        return 11;
    if (e.key() == Qt::Key_Backspace)
        return 8;
    if (e.key() == Qt::Key_Delete)
        return 127;
    return e.text().isEmpty() ? 0 : e.text().at(0).unicode();
}

template <typename F> inline void guarded(const char* operation, F&& body) {
    guardHandler(QStringLiteral("winRareEdit"), operation, std::forward<F>(body));
}

// A row of the strophe list sorts by the sort number of its strophe, kept in its data.
class StropheRow final : public QTreeWidgetItem {
public:
    StropheRow(QTreeWidget* list, const QStringList& texts, int sortnr)
        : QTreeWidgetItem(list, texts) {
        setData(0, Qt::UserRole, sortnr);
    }
    bool operator<(const QTreeWidgetItem& other) const override {
        return data(0, Qt::UserRole).toInt() < other.data(0, Qt::UserRole).toInt();
    }
};

// Row text of a strophe: one line high, its lines side by side.
inline QString rowText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(lineBreak, QStringLiteral(" "));
}

inline QString normalisedLineEnds(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(lineBreak, Constant::platformEndOfLine);
}

inline int topmostSelectedRow(const QTreeWidget* list) {
    int top = -1;
    for (const QTreeWidgetItem* item : list->selectedItems()) {
        const int row = list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
        if (top < 0 || row < top)
            top = row;
    }
    return top;
}

inline QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

inline QStringList column0(const QTreeWidget* list) {
    return column(list, 0);
}

} // namespace RareEditParts
