#include "library/SongChanges.h"

#include <QCoreApplication>
#include <QTimer>

#include "library/LibraryLoading.h"
#include "library/cRareNode.h"
#include "shell/AppState.h"

SongChanges& SongChanges::instance() {
    static SongChanges changes;
    return changes;
}

void SongChanges::saved(const QString& fileName, std::shared_ptr<cFolie> song) {
    if (const cRareNodePtr entry = App().gibFolie(fileName))
        entry->setRare(std::move(song));
    else
        Library::readFoils();
    instance().announce(fileName);
}

void SongChanges::reloaded(const QString& fileName) {
    SongChanges& self = instance();
    if (!self.pending_.contains(fileName, Qt::CaseInsensitive))
        self.pending_.append(fileName);
    if (self.scheduled_)
        return;
    // Without an event loop (a tool run without the application) there is nobody to wait for.
    if (!QCoreApplication::instance()) {
        announcePending();
        return;
    }
    self.scheduled_ = true;
    QTimer::singleShot(0, &self, [] { announcePending(); });
}

void SongChanges::announcePending() {
    SongChanges& self = instance();
    self.scheduled_ = false;
    // A listener may read a song again, which asks for a further announcement.
    const QStringList names = std::exchange(self.pending_, {});
    for (const QString& name : names)
        self.announce(name);
}

void SongChanges::announce(const QString& fileName) {
    emit songTaken(fileName);
    emit songChanged(fileName);
}
