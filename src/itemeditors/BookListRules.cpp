/*
 * Filters the library's books against the chosen ones and sorts what remains; the one-argument
 * overload runs the same filter over the application's book keys.
 */
#include "itemeditors/BookListRules.h"

#include <algorithm>

#include "shell/AppState.h"

namespace BookListRules {

QStringList available(const QStringList& library, const QStringList& chosen) {
    QStringList books;
    for (const QString& book : library)
        if (!chosen.contains(book, Qt::CaseInsensitive))
            books << book;
    // Names differing only in letter case compare equal here and keep their library order.
    std::stable_sort(books.begin(), books.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return books;
}

QStringList available(const QStringList& chosen) {
    return available(App().buecher.keys(), chosen);
}

} // namespace BookListRules
