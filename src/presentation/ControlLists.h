#pragma once
// What the control window winShowSteuerung shows and does, without the window: the rows of its
// item list lbSi and step list lbStrophen, the options page for the selected item, the
// reordering of the running show by dragging a row, the context menu of the item list and
// the opening of an item's source ("Folie bearbeiten").
//
// Rows of lbSi: one per show item (index = item index), then the end row " // Ende //" whose
// index is the item count. Rows of lbStrophen: one per step of the selected item (index =
// step index), then the end row "// Ende //". Check boxes stand in lbStrophen only while the
// selected row is the current item.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "show/cShowItem.h"

class cPresentation;

namespace ControlLists {

struct Row {
    bool hasBox = false;
    bool ticked = false;
    QString nr;
    QString name;
};

struct ItemRows {
    QList<Row> rows;
    // The ticked row, which is also to be selected; -1 when none.
    int selected = -1;
    // What the note field is to show; none: it keeps its text.
    std::optional<QString> note;
};

// The note field's text when nothing else is there.
QString noNote();

// lbSi's rows for the presentation (none: no rows). A note that is empty afterwards becomes
// noNote() in the window, as does an empty field it keeps.
ItemRows itemRows(const cPresentation* cs);

// The pages of plOptionen.
enum Page { LogoPage = 0, SongPage = 1, MoviePage = 2 };

struct StepRows {
    QList<Row> rows;
    int selected = -1;
    Page page = LogoPage;
    // The song item the song-options pane is to show on its page, with its index.
    cShowItemPtr songItem;
};

// The first `maxLines` lines of a step's text that hold something, for its row of lbStrophen
// (Mac, Windows and Unix line ends); `cut` is set when lines were left out.
QStringList leadingLines(const QString& text, int maxLines, bool* cut = nullptr);

// lbStrophen's rows and the options page for the selected row of lbSi (-1: none).
StepRows stepRows(const cPresentation* cs, int selectedRow);

// A dragged row dropped at `newPosition` of a list of `rowCount` rows: moves the show's item
// (ShowEditing) and keeps the presentation on the same item, touching neither the rare nor the
// output.
// Returns the row the moved item stands in, or -1 when nothing changed (no show, the end row
// dragged, dropped at its own place).
qint32 moveItem(cPresentation& cs, qint32 source, qint32 newPosition, qint32 rowCount);

enum MenuTag { EditTag = 1, GoToTag = 2 };

struct MenuEntry {
    QString caption; // "-" for a separator
    int tag = 0;
};

// The item list's context menu for the selected row; empty unless exactly one row is
// selected.
QList<MenuEntry> contextMenu(const cPresentation* cs, qint32 selectedRow, int selectedCount);

} // namespace ControlLists
