#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "library/SongChanges.h"
#include "library/cRareNode.h"
#include "shell/AppState.h"
#include "song/cFolie.h"

namespace {

// A saved song takes its library entry's place before anybody hears of it, and every
// listener hears of it once, by the file's name.
TEST(SongChanges, TheEntryTakesTheSavedSongThenTheSaveIsAnnouncedOnce) {
    auto entry = std::make_shared<cRareNode>(QStringLiteral("Abendlied.rare"));
    App().folien.insert(entry->filename(), entry);
    auto saved = std::make_shared<cFolie>();
    saved->titel = QStringList{QStringLiteral("Der Mond ist aufgegangen")};

    QSignalSpy taken(&SongChanges::instance(), &SongChanges::songTaken);
    QSignalSpy heard(&SongChanges::instance(), &SongChanges::songChanged);
    cFoliePtr seenByListener;
    const QMetaObject::Connection listener = QObject::connect(
        &SongChanges::instance(), &SongChanges::songChanged,
        [&](const QString& name) { seenByListener = App().gibFolie(name)->loadedRare(); });
    SongChanges::saved(QStringLiteral("Abendlied.rare"), saved);
    QObject::disconnect(listener);

    ASSERT_EQ(taken.count(), 1);
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard.first().first().toString(), QStringLiteral("Abendlied.rare"));
    EXPECT_EQ(seenByListener, saved) << "the entry holds the saved song when the notice goes out";
}

// Every write of an entry's searched fields and of the song dictionary moves the revision
// that the song list compares at each keystroke; reading does not.
TEST(SongChanges, EveryWriteOfTheLibraryMovesItsRevision) {
    auto entry = std::make_shared<cRareNode>(QStringLiteral("a.rare"));
    const auto revision = [] {
        return std::make_pair(SongChanges::revision(), App().folien.revision());
    };
    auto before = revision();
    App().folien.insert(entry->filename(), entry);
    EXPECT_NE(revision(), before);
    auto song = std::make_shared<cFolie>();
    song->titel = QStringList{QStringLiteral("Alt")};
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"setRare", [&] { entry->setRare(song); }},
        {"aktua_data", [&] { entry->aktua_data(); }},
        {"titleAppend", [&] { entry->titleAppend(QStringLiteral("Zwei")); }},
        {"setTitel", [&] { entry->setTitel(0, QStringLiteral("Eins")); }},
        {"directsetTitle", [&] { entry->directsetTitle(0, QStringLiteral("Eins")); }},
        {"directTitleAppend", [&] { entry->directTitleAppend(QStringLiteral("Drei")); }},
        {"redimTitel", [&] { entry->redimTitel(0); }},
        {"remove", [&] { App().folien.remove(entry->filename()); }},
        {"clear", [&] { App().folien.clear(); }},
    };
    for (const auto& [name, write] : writes) {
        before = revision();
        write();
        EXPECT_NE(revision(), before) << name;
    }
    before = revision();
    (void)App().gibFolie(QStringLiteral("a.rare"));
    (void)entry->gibname();
    EXPECT_EQ(revision(), before);
}

// A song read again is announced once the event loop runs, once per name however often it
// was read meanwhile, first to the holders of songs, then to the views.
TEST(SongChanges, AReloadIsAnnouncedOnceAfterTheReader) {
    QStringList heard;
    const QMetaObject::Connection a =
        QObject::connect(&SongChanges::instance(), &SongChanges::songTaken,
                         [&](const QString& name) { heard.append("taken " + name); });
    const QMetaObject::Connection b =
        QObject::connect(&SongChanges::instance(), &SongChanges::songChanged,
                         [&](const QString& name) { heard.append("changed " + name); });
    SongChanges::reloaded(QStringLiteral("a.rare"));
    SongChanges::reloaded(QStringLiteral("b.rare"));
    SongChanges::reloaded(QStringLiteral("A.rare"));
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() == 4; }, 5000));
    EXPECT_EQ(heard,
              (QStringList{"taken a.rare", "changed a.rare", "taken b.rare", "changed b.rare"}));
    QObject::disconnect(a);
    QObject::disconnect(b);
}

} // namespace
