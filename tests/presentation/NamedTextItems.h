#pragma once
// Show items of text foils named "<name> 1", "<name> 2", … with an optional note, for the
// control window's lists.

#include <memory>

#include "show/cShowItem.h"
#include "slides/cSText.h"

inline cShowItemPtr namedTextItem(const QString& name, int foils, const QString& note = {}) {
    auto item = std::make_shared<cShowItem>();
    for (int i = 0; i < foils; ++i) {
        auto text = std::make_shared<cSText>();
        text->text(QStringLiteral("%1 %2").arg(name).arg(i + 1));
        item->objects.append(text);
    }
    item->hinweis = note;
    return item;
}
