#pragma once
// The book selection of a song-book box without its window: which of the library's books the
// dialog still offers beside the chosen ones.

#include <QStringList>

namespace BookListRules {

// The books of `library` that no entry of `chosen` names (letter case ignored), sorted
// ascending without regard to letter case.
QStringList available(const QStringList& library, const QStringList& chosen);
// The same over the library's books (the keys of App().buecher).
QStringList available(const QStringList& chosen);

} // namespace BookListRules
