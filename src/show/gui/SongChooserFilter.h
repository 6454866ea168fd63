#pragma once
// The song chooser's filter from its two filter lists. The book list is asked once its flag
// `auswahl` is set (by the user's choice or a restored selection); the category list, which
// has no such flag, is always asked, so a restored category selection filters at once. Each
// list lets every song pass while nothing or its "all" row is selected. The filter refers to
// the lists: use it while they live.

#include "library/gui/myBuchListBox.h"
#include "library/gui/myKategorienListBox.h"
#include "showeditor/SongChooserTable.h"

inline SongChooserTable::Filter songChooserFilter(const myBuchListBox& books,
                                                  const myKategorienListBox& categories) {
    SongChooserTable::Filter f;
    f.book = [&books](const QString& joined) {
        return !books.auswahl || books.folieInBuch(joined);
    };
    f.category = [&categories](const QString& joined) {
        return categories.folieInKategorie(joined);
    };
    return f;
}
