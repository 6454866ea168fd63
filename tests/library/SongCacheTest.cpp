#include <QSaveFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "library/LibraryTestSupport.h"
#include "library/SongCache.h"
#include "library/cRareNode.h"
#include "platform/BinaryStream.h"

#include <functional>

namespace {

cRareNodePtr fullEntry(const QString& name,
                       const std::function<void(cRareNode::Data&)>& change = {}) {
    cRareNode::Data d;
    d.filename = name;
    d.modDate = 3786825600.5;
    d.sprache = "Deutsch";
    d.versionsinfo = "Chor";
    d.buchhinweis = {{"Gotteslob", "380", "<extra/>"}, {"EG", "331", {}}};
    d.kategorien = {"Lob", "Te Deum"};
    d.copyright = "Ignaz Franz\nPeter Ritter";
    d.volltext = "grossergottwirlobendich";
    d.fileversion = 4;
    d.verknFolien = {"Holy God.rare"};
    d.id = "2024.1.2.3.4.5.0001";
    if (change)
        change(d);
    auto node = std::make_shared<cRareNode>(std::move(d));
    node->titleAppend(QStringLiteral("Großer Gott, wir loben dich"));
    node->titleAppend("Holy God");
    return node;
}

QByteArray header(qint32 last) {
    BinaryWriter w;
    w.writePString(QByteArrayLiteral("ChorallumiantBibliothek"));
    w.writePString(QByteArrayLiteral("00300.000091"));
    w.writeInt32(last);
    return w.data();
}

TEST(SongCache, AnEmptyLibraryIs41Bytes) {
    const QByteArray bytes = SongCache::write({});
    EXPECT_EQ(bytes.size(), 41);
    EXPECT_EQ(bytes, header(-1));
    EXPECT_EQ(bytes.left(1), QByteArray("\x17"));
    EXPECT_EQ(bytes.right(4), QByteArray("\xFF\xFF\xFF\xFF"));
}

TEST(SongCache, WritesARecordByteForByte) {
    CiDictionary<cRareNodePtr> folien;
    cRareNode::Data d;
    d.filename = "a.rare";
    d.modDate = 1.0;
    d.buchhinweis = {{"EG", "7", "<x/>"}};
    d.kategorien = {"K"};
    d.fileversion = 4;
    d.id = "9";
    auto node = std::make_shared<cRareNode>(std::move(d));
    node->titleAppend("Ab");
    folien.insert("a.rare", node);
    BinaryWriter w;
    w.writeBytes(header(0));
    w.writePString(QByteArray("a.rare"));
    w.writeDouble(1.0);
    w.writeInt16(0);
    w.writeInt32(2);
    w.writeBytes("Ab");
    w.writeInt32(2);
    w.writeBytes("ab");
    w.writePString(QByteArray());
    w.writePString(QByteArray());
    w.writeInt16(0);
    w.writeInt32(2);
    w.writeBytes("EG");
    w.writePString(QByteArray("7"));
    w.writeInt16(0);
    w.writePString(QByteArray("K"));
    w.writeInt32(0);
    w.writeInt32(0);
    w.writeInt32(4);
    w.writeInt16(-1);
    w.writePString(QByteArray("9"));
    EXPECT_EQ(SongCache::write(folien).toHex(' '), w.data().toHex(' '));

    // An entry without lists writes FF FF for each.
    CiDictionary<cRareNodePtr> bare;
    bare.insert("b.rare", std::make_shared<cRareNode>("b.rare"));
    const QByteArray b = SongCache::write(bare);
    EXPECT_EQ(b.size(), 41 + 7 + 8 + 2 + 1 + 1 + 2 + 2 + 4 + 4 + 4 + 2 + 1);
    EXPECT_EQ(b.mid(41 + 7 + 8, 2), QByteArray("\xFF\xFF"));
}

TEST(SongCache, ReadsBackWhatItWroteAndRegistersIt) {
    TempLibrary lib;
    CiDictionary<cRareNodePtr> written;
    written.insert("Grosser Gott.rare", fullEntry("Grosser Gott.rare"));
    written.insert("zwei.rare", fullEntry("zwei.rare"));
    const QByteArray bytes = SongCache::write(written);

    QStringList names{"zwei.rare", "Grosser Gott.rare", "neu.rare"};
    EXPECT_EQ(SongCache::read(bytes, names), 2);
    EXPECT_EQ(names, QStringList{"neu.rare"});
    const cRareNodePtr node = App().gibFolie("grosser gott.rare");
    ASSERT_NE(node, nullptr);
    const cRareNodePtr want = fullEntry("Grosser Gott.rare");
    EXPECT_EQ(node->filename(), want->filename());
    EXPECT_EQ(node->modDate(), want->modDate());
    EXPECT_EQ(node->stitel(), want->stitel());
    EXPECT_EQ(node->searchtitle(), want->searchtitle());
    EXPECT_EQ(node->sprache(), want->sprache());
    EXPECT_EQ(node->versionsinfo(), want->versionsinfo());
    ASSERT_EQ(node->buchhinweis().size(), 2);
    EXPECT_EQ(node->buchhinweis()[0].name, "Gotteslob");
    EXPECT_EQ(node->buchhinweis()[0].nummer, "380");
    EXPECT_EQ(node->buchhinweis()[0].xmladd, "");
    EXPECT_EQ(node->kategorien(), want->kategorien());
    EXPECT_EQ(node->copyright(), want->copyright());
    EXPECT_EQ(node->volltext(), want->volltext());
    EXPECT_EQ(node->fileversion(), 4);
    EXPECT_EQ(node->verknFolien(), want->verknFolien());
    EXPECT_EQ(node->id(), want->id());
    EXPECT_FALSE(node->rare_loaded());
    EXPECT_EQ(App().buecher.keys(), (QStringList{"Gotteslob", "EG"}));
    EXPECT_EQ(App().kategorien.value("Te Deum"), 1);
}

// A cache of many megabytes, built in one buffer, reads back whole: every entry as written,
// and writing the read entries again gives the same bytes.
TEST(SongCache, ALargeLibraryReadsBackWholeAndWritesTheSameBytesAgain) {
    TempLibrary lib;
    CiDictionary<cRareNodePtr> written;
    QStringList names;
    for (int i = 0; i < 600; ++i) {
        const QString name = QStringLiteral("Lied %1 – Grüße.rare").arg(i);
        // Texts of every length, multi-byte letters among them, some past a short field.
        cRareNodePtr node = fullEntry(name, [i](cRareNode::Data& d) {
            d.volltext = QStringLiteral("ümläüte %1 ").repeated(1 + (i * 37) % 900);
            d.copyright = QString(i % 300, QChar(u'€'));
            d.sprache = QString(i % 120, QChar(u'ß'));
            d.kategorien.append(QStringLiteral("K%1").arg(i % 7));
        });
        written.insert(name, node);
        names.append(name);
    }
    const QByteArray bytes = SongCache::write(written);
    ASSERT_GT(bytes.size(), 4 * 1024 * 1024);

    EXPECT_EQ(SongCache::read(bytes, names), 600);
    EXPECT_TRUE(names.isEmpty());
    for (const auto& entry : written) {
        SCOPED_TRACE(entry.key.toStdString());
        const cRareNodePtr read = App().gibFolie(entry.key);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->volltext(), entry.value->volltext());
        EXPECT_EQ(read->copyright(), entry.value->copyright());
        EXPECT_EQ(read->kategorien(), entry.value->kategorien());
        EXPECT_EQ(read->stitel(), entry.value->stitel());
        EXPECT_EQ(read->id(), entry.value->id());
    }
    EXPECT_EQ(SongCache::write(App().folien), bytes);
}

TEST(SongCache, ForeignOrDamagedFilesTakeNothingIncomplete) {
    CiDictionary<cRareNodePtr> written;
    for (const char* name : {"a.rare", "b.rare", "c.rare"})
        written.insert(name, fullEntry(name));
    const QByteArray good = SongCache::write(written);
    const QStringList all{"a.rare", "b.rare", "c.rare"};

    QByteArray otherVersion = good;
    otherVersion[25] = '4';
    QByteArray otherMagic = good;
    otherMagic[1] = 'c';
    for (const QByteArray& bad : {otherVersion, otherMagic, QByteArray(), good.left(30)}) {
        AppState::reset();
        QStringList names = all;
        EXPECT_EQ(SongCache::read(bad, names), 0);
        EXPECT_EQ(names, all);
        EXPECT_TRUE(App().folien.isEmpty());
    }

    // Cut inside the third record: the first two are taken, the third is read from its file.
    AppState::reset();
    QStringList names = all;
    EXPECT_EQ(SongCache::read(good.left(good.size() - 3), names), 2);
    EXPECT_EQ(names, QStringList{"c.rare"});

    // A count far beyond the bytes, a negative length and a list index below -1.
    QByteArray hugeCount = good;
    hugeCount.replace(37, 4, QByteArray("\x7F\xFF\xFF\xFF", 4));
    AppState::reset();
    names = all;
    EXPECT_EQ(SongCache::read(hugeCount, names), 3);
    QByteArray negativeLength = good;
    negativeLength.replace(41 + 7 + 8 + 2, 4, QByteArray("\xFF\xFF\xFF\xF0", 4));
    QByteArray badIndex = good;
    badIndex.replace(41 + 7 + 8, 2, QByteArray("\xFF\xFE", 2));
    for (const QByteArray& bad : {negativeLength, badIndex}) {
        AppState::reset();
        names = all;
        EXPECT_EQ(SongCache::read(bad, names), 0);
        EXPECT_EQ(names, all);
    }
}

TEST(SongCache, DropsRecordsNotListedAndTakesTheFirstOfTwo) {
    CiDictionary<cRareNodePtr> first;
    first.insert("a.rare", fullEntry("a.rare"));
    first.insert("weg.rare", fullEntry("weg.rare"));
    first.insert("b.rare", fullEntry("b.rare"));
    QByteArray bytes = SongCache::write(first);
    // Append a second record for "a.rare" with another id, and count it.
    CiDictionary<cRareNodePtr> second;
    auto again = fullEntry("a.rare", [](cRareNode::Data& d) { d.id = "zweite"; });
    second.insert("a.rare", again);
    bytes += SongCache::write(second).mid(41);
    bytes.replace(37, 4, QByteArray("\x00\x00\x00\x03", 4));

    QStringList names{"x.rare", "b.rare", "a.rare", "y.rare"};
    EXPECT_EQ(SongCache::read(bytes, names), 2);
    EXPECT_EQ(names, (QStringList{"x.rare", "y.rare"}));
    EXPECT_EQ(App().gibFolie("a.rare")->id(), "2024.1.2.3.4.5.0001");
    EXPECT_EQ(App().gibFolie("weg.rare"), nullptr);
}

TEST(SongCache, TextsTooLongForAShortFieldAreCutAtACharacterBoundary) {
    CiDictionary<cRareNodePtr> folien;
    auto node = fullEntry("a.rare", [](cRareNode::Data& d) {
        d.kategorien = {QString(200, QChar(u'ä'))}; // 400 bytes of UTF-8
    });
    folien.insert("a.rare", node);
    QStringList names{"a.rare"};
    ASSERT_EQ(SongCache::read(SongCache::write(folien), names), 1);
    EXPECT_EQ(App().gibFolie("a.rare")->kategorien(), QStringList{QString(127, QChar(u'ä'))});
}

TEST(SongCache, FileRoundTripThroughTheLibraryRoot) {
    TempLibrary lib;
    App().folien.insert("a.rare", fullEntry("a.rare"));
    Library::bibliothekSave();
    const QString path = QDir(lib.root.path()).filePath("Lieder_Bibliothek.data");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(TestSupport::readFile(path), SongCache::write(App().folien));

    // Taken only while the file has the time the record was written with.
    AppState::reset();
    Library::DatedNames listing{{"a.rare"}, {3786825600.25}};
    Library::bibliothekRead(listing);
    EXPECT_EQ(listing.names, QStringList{"a.rare"});
    EXPECT_EQ(listing.dates, QList<double>{3786825600.25});
    EXPECT_EQ(App().gibFolie("a.rare"), nullptr);
    listing = {{"a.rare", "b.rare"}, {3786825600.5, 7}};
    Library::bibliothekRead(listing);
    EXPECT_EQ(listing.names, QStringList{"b.rare"});
    EXPECT_EQ(listing.dates, QList<double>{7});
    EXPECT_NE(App().gibFolie("a.rare"), nullptr);

    // A root that cannot be written keeps nothing half-written and does not throw.
    prefs::libraryrootfolder = lib.root.path() + "/fehlt";
    Library::bibliothekSave();
    EXPECT_FALSE(QFileInfo::exists(lib.root.path() + "/fehlt"));
}

// The library root may be a shared folder: a FIFO where the cache lies would wait for a writer
// for good, a link to /dev/zero would read without end. Both are passed over and the songs
// stay to be read from their files.
TEST(SongCache, OnlyARegularFileIsTakenForTheCache) {
    TempLibrary lib;
    const QString path = QDir(lib.root.path()).filePath("Lieder_Bibliothek.data");
    for (const bool fifo : {true, false}) {
        QFile::remove(path);
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                         : QFile::link(QStringLiteral("/dev/zero"), path));
        Library::DatedNames listing{{"a.rare"}, {7}};
        Library::bibliothekRead(listing);
        EXPECT_EQ(listing.names, QStringList{"a.rare"});
    }
}

// The library root may be a shared folder, and the cache is the program's own file: what
// another user put under its name is neither waited on (a FIFO would hold the quit for good)
// nor written through (a link would turn the write against the file it points to). The quit
// writes a new file in its place. The link points into the test's own folder.
TEST(SongCache, TheQuitNeitherWaitsOnNorWritesThroughWhatStandsUnderTheName) {
    TempLibrary lib;
    App().folien.insert("a.rare", fullEntry("a.rare"));
    const QByteArray bytes = SongCache::write(App().folien);
    const QString path = QDir(lib.root.path()).filePath("Lieder_Bibliothek.data");
    const QString target = QDir(lib.root.path()).filePath("Notizen.txt");
    const struct Case {
        const char* name;
        QByteArray targetHolds; // null: a FIFO in the cache's place
    } cases[] = {
        {"FIFO", QByteArray()},
        {"Verweis auf eine Datei", "Eigene Notizen"},
        // Even a target that holds the cache's bytes is not taken for the cache.
        {"Verweis auf die Bytes des Caches", bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QFile::remove(target);
        if (c.targetHolds.isNull()) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            TestSupport::writeFile(target, c.targetHolds);
            ASSERT_TRUE(QFile::link(target, path));
            // Nor is it read at the start.
            Library::DatedNames listing{{"a.rare"}, {3786825600.5}};
            AppState::reset();
            Library::bibliothekRead(listing);
            EXPECT_EQ(listing.names, QStringList{"a.rare"});
            App().folien.insert("a.rare", fullEntry("a.rare"));
        }
        Library::bibliothekSave();
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(TestSupport::readFile(path), bytes);
        if (!c.targetHolds.isNull()) {
            EXPECT_EQ(TestSupport::readFile(target), c.targetHolds);
        }
    }
}

// A cache file that already holds the bytes is left as it is (the same file, not a new one
// renamed over it); one that differs anywhere, or is longer or shorter, is written anew. The
// library is large enough to go out in several pieces, one field longer than a piece.
TEST(SongCache, TheFileIsWrittenOnlyWhenItsBytesDiffer) {
    TempLibrary lib;
    for (int i = 0; i < 300; ++i) {
        cRareNodePtr node =
            fullEntry(QStringLiteral("Lied %1.rare").arg(i), [i](cRareNode::Data& d) {
                d.volltext = QStringLiteral("wörter %1 ").arg(i).repeated(i == 150 ? 20000 : 60);
            });
        App().folien.insert(node->filename(), node);
    }
    const QString path = QDir(lib.root.path()).filePath("Lieder_Bibliothek.data");
    const QByteArray bytes = SongCache::write(App().folien);
    ASSERT_GT(bytes.size(), 3 * 64 * 1024);
    const auto inode = [&] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    };

    Library::bibliothekSave();
    ASSERT_EQ(TestSupport::readFile(path), bytes);
    const auto first = inode();
    Library::bibliothekSave();
    EXPECT_EQ(inode(), first);

    QByteArray changed = bytes;
    changed[bytes.size() / 2] = char(changed[bytes.size() / 2] ^ 1);
    const struct {
        const char* name;
        QByteArray onDisk;
    } cases[] = {{"one byte changed", changed},
                 {"one byte more", bytes + 'x'},
                 {"one byte less", bytes.chopped(1)},
                 {"empty", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::writeFile(path, c.onDisk);
        Library::bibliothekSave();
        EXPECT_EQ(TestSupport::readFile(path), bytes);
    }
}

} // namespace

namespace {

TEST(SongCache, HandLaidFileReadsAndWritesBackByteForByte) {
    const QByteArray file = TestSupport::readFixture("songcache/two-records.data");
    QStringList names{"b.rare", "a.rare"};
    ASSERT_EQ(SongCache::read(file, names), 2);
    const cRareNodePtr a = App().gibFolie("a.rare");
    EXPECT_EQ(a->stitel(), QStringList{QStringLiteral("Großer Gott")});
    EXPECT_EQ(a->gibbuchhinweis(), "Gotteslob Nr. 380 / EG Nr. 331");
    EXPECT_EQ(a->verknFolien(), QStringList{"b.rare"});
    EXPECT_EQ(App().gibFolie("b.rare")->uboundtitel(), -1);
    EXPECT_MATCHES_GOLDEN(SongCache::write(App().folien), "songcache/two-records.data");
}

} // namespace
