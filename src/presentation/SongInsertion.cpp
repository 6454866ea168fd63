#include "presentation/SongInsertion.h"

#include "library/cRareNode.h"
#include "show/PresentationBookkeeping.h"
#include "show/ShowPreparationWindow.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSLiedFolie.h"
#include "song/cFolie.h"

SongInsertPresentation::~SongInsertPresentation() = default;

namespace SongInsertion {

InsertList insertList(const cShow& show, std::optional<qint32> siNr, qint32 position) {
    InsertList list;
    list.rows.append({QStringLiteral("0"), QStringLiteral(" // Beginn //")});
    for (qint32 i = 0; i <= show.items_ubound(); ++i)
        list.rows.append({QString::number(i + 1), show.items(i)->gibName()});
    const qint32 count = list.rows.size();
    const qint32 current = siNr ? *siNr + 1 : -1;
    if (siNr && current >= 0 && current < count)
        list.bold = current;
    if (position >= 0)
        list.selected = std::min(position, count - 1);
    else
        list.selected = list.bold >= 0 ? list.bold : count - 1;
    return list;
}

bool validRow(const cShow& show, qint32 row) {
    return row >= 0 && row <= show.items_ubound() + 1;
}

std::shared_ptr<cShowItem> songItem(const std::shared_ptr<cRareNode>& entry) {
    const cFoliePtr song = entry ? entry->rare() : nullptr;
    if (!song)
        return nullptr;
    auto item = std::make_shared<cShowItem>();
    item->objects.append(std::make_shared<cSLiedFolie>(song));
    item->hinweis = song->notiz;
    return item;
}

bool intoPresentation(SongInsertPresentation& presentation, const std::shared_ptr<cRareNode>& entry,
                      qint32 row, Markers& markers) {
    markers.mode = QStringLiteral("0");
    markers.step = QStringLiteral("2");
    const std::shared_ptr<cShow> show = presentation.presentedShow();
    if (!show || !validRow(*show, row))
        return false;
    markers.step = QStringLiteral("3");
    const std::shared_ptr<cShowItem> item = songItem(entry);
    if (!item)
        return false;
    markers.step = QStringLiteral("8");
    if (row > show->items_ubound())
        show->items_append(item);
    else
        show->items_insert(row, item);
    show->issaved = false;
    markers.step = QStringLiteral("9");
    const qint32 current = presentation.siNr();
    const qint32 shifted = PresentationBookkeeping::afterInsert(current, row);
    if (shifted != current)
        presentation.updateSiNr(shifted);
    presentation.aktuaControlWindow();
    ShowPreparationWindow* window = presentation.returnWindow();
    if (window)
        window->aktuaListe(-1);
    markers.step = QStringLiteral("10");
    if (window)
        window->setSaved(false);
    return true;
}

} // namespace SongInsertion
