#pragma once
// What the song editor tests share: a list column as text, a song's strophe keys and texts,
// and a small song made from strophe keys.

#include <QStringList>
#include <QTreeWidget>
#include <memory>

#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "song/cStrophe.h"

namespace SongEditorTests {

inline QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

inline QStringList keys(const cFolie& song) {
    QStringList out;
    for (const cStrophePtr& s : song.strophen)
        out.append(s->key);
    return out;
}

inline QStringList texts(const cFolie& song) {
    QStringList out;
    for (const cStrophePtr& s : song.strophen)
        out.append(s->text);
    return out;
}

// A song titled "Lied" with one strophe per key, its text the key in lower case, its sort
// number taken from `sortnr` (else its place, from 1), and the display order `order`.
inline std::shared_ptr<cFolie> songWith(const QStringList& strophenKeys,
                                        const QStringList& order = {},
                                        const QList<int>& sortnr = {}) {
    auto song = std::make_shared<cFolie>();
    song->titel = {QStringLiteral("Lied")};
    song->setid();
    for (int i = 0; i < strophenKeys.size(); ++i) {
        auto s = std::make_shared<cStrophe>();
        s->key = strophenKeys[i];
        s->text = strophenKeys[i].toLower();
        s->sortnr = sortnr.value(i, i + 1);
        song->strophen.append(s);
    }
    song->rf.first()->item = order;
    return song;
}

} // namespace SongEditorTests
