#pragma once
// One node of the chain of library entries whose one-text song-book entries wait for the
// conversion: `list` is the next node (none at the end), `node` the entry. A chain is handed
// around by its first node; nodes are shared.

#include <QList>
#include <memory>

class cRareNode;
using cRareNodePtr = std::shared_ptr<cRareNode>;

struct abcftnList;
using abcftnListPtr = std::shared_ptr<abcftnList>;

struct abcftnList {
    abcftnListPtr list;
    cRareNodePtr node;

    // A fresh chain over the entries in their order; none for no entries.
    static abcftnListPtr fromList(const QList<cRareNodePtr>& entries);
    // The number of nodes from `first` to the end.
    static qint32 count(const abcftnListPtr& first);
};
