#pragma once
// What the song list's rebuild needs of the main window: its two filter lists, its search
// field, the selection of the song list and the song count. The window implements it over
// its controls; the rows themselves live in the core's SongListModel, which the window's
// list view shows.

#include <QString>

class cRareNode;

class SongListHost {
public:
    virtual ~SongListHost();

    // lbBuecher.aktua / lbKategorien.aktua: refill the list from the library's books or
    // categories, keeping the stored selection. The list's change events that this raises
    // must not start a rebuild (the window's handlers see SongList::aktualisiere set).
    virtual void buecherAktua() = 0;
    virtual void kategorienAktua() = 0;
    // lbBuecher.auswahl / lbKategorien.auswahl: the user has chosen a filter.
    virtual bool buecherAuswahl() const = 0;
    virtual bool kategorienAuswahl() const = 0;
    // lbBuecher.folieinbuch / lbKategorien.folieinkategorie: the song passes the list's
    // current selection (true when nothing or the row "all" is selected).
    virtual bool folieinbuch(const cRareNode& entry) const = 0;
    virtual bool folieinkategorie(const cRareNode& entry) const = 0;

    // efSuche's text.
    virtual QString searchText() const = 0;

    // The selected row of the song list, -1 for none.
    virtual int selectedRow() const = 0;
    // Selects that row, or none for -1; called once or twice per rebuild, after the model's
    // rows were replaced (which clears a view's selection without notice). The window
    // refreshes its information area here as a selection change of the list would.
    virtual void selectRow(int row) = 0;

    // stCountRare's text.
    virtual void setCountText(const QString& text) = 0;
};
