#pragma once
// One element of the chains a synchronisation run builds: the library titles and song-book
// sort keys it scores against, the folder songs it reads, and the ranked candidates of each
// possible duplicate. `id` is empty, a text (a title or sort key) or a score, by chain;
// `rare` is the index entry the element stands for. A chain is a list of these, in order.

#include <QString>
#include <variant>

#include "library/cRareNode.h"

struct cSyncListe {
    std::variant<std::monostate, QString, qint32> id;
    cRareNodePtr rare;

    const QString* text() const { return std::get_if<QString>(&id); }
    // The candidate's score in a duplicate's chain; 0 for the chain's head.
    qint32 score() const {
        const qint32* s = std::get_if<qint32>(&id);
        return s ? *s : 0;
    }
};
