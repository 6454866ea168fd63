#pragma once
// Announces that a new book or category name entered the library (App().buecher,
// App().kategorien): a song was read, imported or saved with it, or a dialog added it. Every
// list of books or categories listens and refills itself, so no list keeps an old count until
// the next song-list rebuild or a restart. The announcer outlives the library state, which
// tests and the start replace.

#include <QObject>

class LibraryNames final : public QObject {
    Q_OBJECT
public:
    static LibraryNames& instance();

signals:
    void booksAdded();
    void categoriesAdded();
};
