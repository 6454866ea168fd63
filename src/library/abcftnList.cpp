/*
 * Builds a linked chain in the order of the entries and counts nodes by walking to the end.
 */
#include "library/abcftnList.h"

abcftnListPtr abcftnList::fromList(const QList<cRareNodePtr>& entries) {
    abcftnListPtr first;
    abcftnList* last = nullptr;
    for (const cRareNodePtr& entry : entries) {
        auto node = std::make_shared<abcftnList>();
        node->node = entry;
        if (last)
            last->list = node;
        else
            first = node;
        // A plain pointer suffices, since the chain from `first` owns the node.
        last = node.get();
    }
    return first;
}

qint32 abcftnList::count(const abcftnListPtr& first) {
    qint32 n = 0;
    for (const abcftnList* at = first.get(); at; at = at->list.get())
        ++n;
    return n;
}
