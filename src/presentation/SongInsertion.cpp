/*
 * Lists the insertion points of a show and inserts a song at one of them. A row number is also the
 * insertion index, so insertList, validRow and intoPresentation depend on the same numbering.
 * intoPresentation finishes its checks and creates the item before it edits the show, and
 * refreshes the preparation window last.
 */
#include "presentation/SongInsertion.h"

#include "show/InsertItems.h"
#include "show/ShowPreparationWindow.h"
#include "show/cShow.h"

SongInsertPresentation::~SongInsertPresentation() = default;

namespace SongInsertion {

InsertList insertList(const cShow& show, std::optional<qint32> siNr, qint32 position) {
    InsertList list;
    list.rows.append({QStringLiteral("0"), QStringLiteral(" // Beginn //")});
    for (qint32 i = 0; i <= show.items_ubound(); ++i)
        list.rows.append({QString::number(i + 1), show.items(i)->gibName()});
    const qint32 count = list.rows.size();
    // A siNr of 2 marks row 3; an index past the last item marks none.
    const qint32 current = siNr ? *siNr + 1 : -1;
    if (siNr && current >= 0 && current < count)
        list.bold = current;
    // The beginning row makes count at least 1, so count - 1 is a row even for an empty show. With
    // four rows, position 9 selects row 3.
    if (position >= 0)
        list.selected = std::min(position, count - 1);
    else
        list.selected = list.bold >= 0 ? list.bold : count - 1;
    return list;
}

bool validRow(const cShow& show, qint32 row) {
    // With three items items_ubound() is 2, so rows 0 to 3 are accepted and 3 appends.
    return row >= 0 && row <= show.items_ubound() + 1;
}

bool intoPresentation(SongInsertPresentation& presentation, const std::shared_ptr<cRareNode>& entry,
                      qint32 row, Markers& markers) {
    // Each marker is set before the stage it names, so the caller still sees how far the insertion
    // came when a stage throws.
    markers.mode = QStringLiteral("0");
    markers.step = QStringLiteral("2");
    const std::shared_ptr<cShow> show = presentation.presentedShow();
    if (!show || !validRow(*show, row))
        return false;
    markers.step = QStringLiteral("3");
    const std::shared_ptr<cShowItem> item = InsertItems::song(entry);
    if (!item)
        return false;
    markers.step = QStringLiteral("8");
    ShowEditing(*show, &presentation).insert(item, row);
    markers.step = QStringLiteral("9");
    ShowPreparationWindow* window = presentation.returnWindow();
    // The insertion succeeds without a preparation window too; there is then no list to refresh.
    if (window)
        window->aktuaListe(-1);
    markers.step = QStringLiteral("10");
    if (window)
        window->setSaved(false);
    return true;
}

} // namespace SongInsertion
