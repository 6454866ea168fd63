#include <QSignalSpy>
#include <gtest/gtest.h>

#include "library/SongChanges.h"
#include "library/cRareNode.h"
#include "shell/AppState.h"
#include "song/cFolie.h"

namespace {

// A saved song takes its library entry's place before anybody hears of it, and every
// listener hears of it once, by the file's name.
TEST(SongChanges, TheEntryTakesTheSavedSongThenTheSaveIsAnnouncedOnce) {
    auto entry = std::make_shared<cRareNode>();
    entry->filename = QStringLiteral("Abendlied.rare");
    App().folien.insert(entry->filename, entry);
    auto saved = std::make_shared<cFolie>();
    saved->titel = QStringList{QStringLiteral("Der Mond ist aufgegangen")};

    QSignalSpy heard(&SongChanges::instance(), &SongChanges::songSaved);
    cFoliePtr seenByListener;
    const QMetaObject::Connection listener = QObject::connect(
        &SongChanges::instance(), &SongChanges::songSaved,
        [&](const QString& name) { seenByListener = App().gibFolie(name)->loadedRare(); });
    SongChanges::saved(QStringLiteral("Abendlied.rare"), saved);
    QObject::disconnect(listener);

    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard.first().first().toString(), QStringLiteral("Abendlied.rare"));
    EXPECT_EQ(seenByListener, saved) << "the entry holds the saved song when the notice goes out";
}

} // namespace
