#pragma once
// The running presentation as the song chooser inserts into it, standing on item `current`
// with a recording show preparation window; and shows made of named items.

#include <QStringList>
#include <memory>

#include "presentation/SongInsertion.h"
#include "show/cShow.h"
#include "support/FakeShowWindows.h"

class FakeInsertPresentation final : public SongInsertPresentation {
public:
    cShowPtr show = std::make_shared<cShow>();
    qint32 current = -1;
    int controlRefreshes = 0;
    mutable FakeShowWindow window;

    cShowPtr presentedShow() const override { return show; }
    qint32 siNr() const override { return current; }
    void updateSiNr(qint32 item) override { current = item; }
    void goToSi(qint32 item, qint32, bool) override { current = item; }
    void aktuaControlWindow() override { ++controlRefreshes; }
    ShowPreparationWindow* returnWindow() const override { return &window; }
};

inline cShowItemPtr namedItem(const QString& name) {
    auto item = std::make_shared<cShowItem>();
    item->name = name;
    return item;
}

inline cShowPtr showOf(const QStringList& names) {
    auto show = std::make_shared<cShow>();
    for (const QString& name : names)
        show->items_append(namedItem(name));
    return show;
}

inline QStringList namesOf(const cShow& show) {
    QStringList names;
    for (int i = 0; i <= show.items_ubound(); ++i)
        names << show.items(i)->gibName();
    return names;
}
