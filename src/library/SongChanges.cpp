#include "library/SongChanges.h"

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
    emit instance().songSaved(fileName);
}
