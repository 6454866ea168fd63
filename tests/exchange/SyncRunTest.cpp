/*
 * Checks how a sync run compares a chosen folder with the library. buildIDTree indexes the library
 * by id, title and book, openFoils reads the folder's songs into filesliste, and sync sorts them:
 * a known id with a newer stamp goes to fAktualisiert, an unknown id without a similar library
 * song to fNeu, and one with candidates to fAskChange, with the proposal at the same index of
 * fAskMode. Many tests let SyncFixture::run() do this; others call the steps themselves, sync
 * last, because it works on what the earlier ones filled.
 */
#include <QCryptographicHash>
#include <QDirIterator>
#include <filesystem>
#include <gtest/gtest.h>

#include "exchange/SyncTestSupport.h"
#include "exchange/sync/SyncRun.h"
#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/SongCache.h"
#include "library/SongReadAhead.h"
#include "library/cRareNode.h"
#include "support/FakeDialogs.h"

namespace {

// The chain of a possible duplicate as "folder song: candidate=score, ...".
std::string chainText(const QList<cSyncListe>& chain) {
    QStringList parts;
    // Entry 0 is the folder song, whose id holds no score, so the candidates start at 1. The chain
    // must not be empty, since first() is used below.
    for (qsizetype i = 1; i < chain.size(); ++i)
        parts.append(chain[i].rare->filename() + u'=' + QString::number(chain[i].score()));
    return (chain.first().rare->filename() + QStringLiteral(": ") +
            parts.join(QStringLiteral(", ")))
        .toStdString();
}

const QString stamp = QStringLiteral("2009.3.14.9.5.0");

TEST(SyncRun, SortsKnownIdsByTheTimeOfTheirStamps) {
    SyncFixture f;
    // Under a known id the stamps decide, compared as numbers: 03 equals 3, 9.5.1 is newer than
    // 9.5.0, 9.4.59 is older, and an empty stamp is older than a real one. Folder songs that are
    // equal or older end up in none of the lists. The last case spells its id with other capitals
    // and must still count as known, or its file name would make it a possible duplicate.
    const struct {
        const char* name;
        QString libraryStamp;
        QString folderStamp;
    } cases[] = {
        {"gleich.rare", stamp, stamp},
        {"gepolstert.rare", "2009.03.14.9.5.0", stamp},
        {"neuer.rare", stamp, "2009.3.14.9.5.1"},
        {"aelter.rare", stamp, "2009.3.14.9.4.59"},
        {"ohnestempel.rare", "", stamp},
        {"grossklein.rare", stamp, stamp},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString id = QStringLiteral("id-%1").arg(++n);
        const QString folderId =
            QString::fromLatin1(c.name) == u"grossklein.rare" ? QStringLiteral("ID-%1").arg(n) : id;
        f.library(c.name, {id, c.libraryStamp, {QStringLiteral("Lied %1").arg(n)}});
        f.chosen(c.name, {folderId, c.folderStamp, {QStringLiteral("Anders %1").arg(n)}});
    }
    SyncRun& run = f.run();
    EXPECT_EQ(names(run.fAktualisiert), (QStringList{"neuer.rare", "ohnestempel.rare"}));
    EXPECT_TRUE(run.fNeu.isEmpty());
    EXPECT_TRUE(run.fAskChange.isEmpty());
    EXPECT_TRUE(run.fAskMode.isEmpty());
    EXPECT_TRUE(run.filesliste.isEmpty());
    // The updated song is the folder's entry, not the library's.
    EXPECT_TRUE(run.fAktualisiert.first()->item().startsWith(f.folder()));
}

TEST(SyncRun, UnknownIdsBecomeNewSongsOrPossibleDuplicatesWithAProposal) {
    SyncFixture f;
    // A matching title and an equal file name count 2 each, so titel.rare reaches 4, while a match
    // in just one of them stays at 2.
    const QString longTitle = QStringLiteral("Großer Gott, wir loben dich");
    f.library("nurname.rare", {"L1", stamp, {"Kurz"}});
    f.library("titel.rare", {"L2", stamp, {longTitle}});
    f.library("titelalt.rare", {"L3", "2010.1.1.0.0.0", {longTitle}});
    f.chosen("fremd.rare", {"F0", stamp, {"Ganz etwas anderes hier"}});
    f.chosen("nurname.rare", {"F1", stamp, {"Neu"}});
    f.chosen("titel.rare", {"F2", "2009.3.14.9.5.1", {longTitle}});
    f.chosen("titelalt.rare", {"F3", "2009.3.14.9.5.1", {"Ein anderer langer Titel"}});
    SyncRun& run = f.run();

    EXPECT_EQ(names(run.fNeu), QStringList{"fremd.rare"});
    EXPECT_TRUE(run.fAktualisiert.isEmpty());
    ASSERT_EQ(run.fAskChange.size(), 3);
    // Only the same file name: score 2, add it.
    EXPECT_EQ(chainText(run.fAskChange[0]), "nurname.rare: nurname.rare=2");
    EXPECT_EQ(run.fAskMode[0], SyncRun::addNew);
    // Same file name and title (4), the folder song newer: replace the best candidate. The
    // other library song of that title follows with 2.
    EXPECT_EQ(chainText(run.fAskChange[1]), "titel.rare: titel.rare=4, titelalt.rare=2");
    EXPECT_EQ(run.fAskMode[1], SyncRun::replaceCandidate);
    EXPECT_EQ(run.fAskChange[1].first().id.index(), 0u); // the head carries no score
    // Only the same file name (2): the proposal is to add, whatever the stamps.
    EXPECT_EQ(chainText(run.fAskChange[2]), "titelalt.rare: titelalt.rare=2");
    EXPECT_EQ(run.fAskMode[2], SyncRun::addNew);
}

TEST(SyncRun, ProposesToReplaceOnlyACandidateTheFolderSongIsNewerThan) {
    SyncFixture f;
    const QStringList titles = {"Lobe den Herren, den mächtigen König",
                                "Praise to the Lord, the Almighty"};
    // Same file name, older than the folder song, nothing else alike: 2 points.
    f.library("lobe.rare", {"L1", "2001.1.1.0.0.0", {"Anderes"}});
    // Both titles alike and newer than the folder song: 4 points, the best candidate.
    f.library("lobe2.rare", {"L2", "2020.1.1.0.0.0", titles});
    // Same file name and title, older: 4 as well, but the later of two equals.
    f.library("koenig.rare", {"L3", "2001.1.1.0.0.0", {titles.first()}});
    f.chosen("lobe.rare", {"F1", "2010.1.1.0.0.0", titles});
    f.chosen("koenig.rare", {"F2", "2010.1.1.0.0.0", {titles.first()}});
    SyncRun& run = f.run();
    // The chains follow the folder songs by file name, koenig.rare before lobe.rare, not the order
    // in which they were written. Two matching titles count 2 each, so lobe2.rare gets 4 without
    // sharing the file name.
    ASSERT_EQ(run.fAskChange.size(), 2);
    EXPECT_EQ(chainText(run.fAskChange[0]), "koenig.rare: koenig.rare=4, lobe2.rare=2");
    EXPECT_EQ(run.fAskMode[0], SyncRun::replaceCandidate);
    // The best candidate is lobe2 (the file-name match, found first, has 2): it is newer, so the
    // proposal is to leave the folder song out, not to replace lobe2 with an older song.
    EXPECT_EQ(chainText(run.fAskChange[1]), "lobe.rare: lobe2.rare=4, lobe.rare=2, koenig.rare=2");
    EXPECT_EQ(run.fAskMode[1], SyncRun::leaveOut);
}

TEST(SyncRun, RanksCandidatesByFallingScoreInTheOrderFound) {
    SyncFixture f;
    const QString title = QStringLiteral("Nun danket alle Gott");
    f.library("a.rare", {"A", stamp, {title}, {{"EG", "321"}}});
    f.library("b.rare", {"B", stamp, {"Anders"}, {{"EG", "321"}, {"GL", "405"}}});
    f.library("c.rare", {"C", stamp, {title}});
    f.library("d.rare", {"D", stamp, {"Ohne"}, {{"GL", "405"}}});
    // A title counts 2 and a book with its number 1: a.rare has 2 + 1 = 3, b.rare 1 + 1 = 2,
    // c.rare 2 and d.rare 1. c.rare comes before b.rare at the same score because titles are
    // searched before books and equal scores keep the order found. The empty book adds nothing.
    f.chosen("x.rare", {"X", stamp, {title}, {{"EG", "321"}, {"GL", "405"}, {"", ""}}});
    SyncRun& run = f.run();
    ASSERT_EQ(run.fAskChange.size(), 1);
    EXPECT_EQ(chainText(run.fAskChange[0]), "x.rare: a.rare=3, c.rare=2, b.rare=2, d.rare=1");
    // The best candidate has the folder song's own stamp: leave the folder song out.
    EXPECT_EQ(run.fAskMode[0], SyncRun::leaveOut);
    // After ranking every score is negated and none is found again.
    EXPECT_EQ(run.wahrscheinlichkeit, (QList<qint32>{-3, -2, -2, -1}));
    // The -1 here is d.rare's negated score, not the answer for an empty list. Looking it up gives
    // -1 as well, since negative scores are not matched.
    EXPECT_EQ(run.getMaxWahrscheinlichkeit(), -1);
    EXPECT_EQ(run.getItemWithWahrscheinlichkeit(-1), -1);
}

TEST(SyncRun, SongsWithoutIdNeverPassForAVersionOfEachOther) {
    SyncFixture f;
    f.library("ohneid.rare", {"", "2001.1.1.0.0.0", {"Ein Lied ohne Kennung"}});
    f.library("auch.rare", {"", "2001.1.1.0.0.0", {"Noch eins"}});
    f.chosen("fremd.rare", {"", "2020.1.1.0.0.0", {"Kein Lied der Bibliothek"}});
    f.chosen("ohneid.rare", {"", "2020.1.1.0.0.0", {"Ganz anders betitelt"}});
    SyncRun& run = f.run();
    // Songs without an id stay out of the id index. Otherwise the newer folder songs would match a
    // library song by their empty id and land in fAktualisiert; as it is, file name and title
    // decide.
    EXPECT_TRUE(run.id.isEmpty());
    EXPECT_TRUE(run.fAktualisiert.isEmpty());
    EXPECT_EQ(names(run.fNeu), QStringList{"fremd.rare"});
    ASSERT_EQ(run.fAskChange.size(), 1);
    EXPECT_EQ(chainText(run.fAskChange[0]), "ohneid.rare: ohneid.rare=2");
}

TEST(SyncRun, FolderSongsReadOnlyInPartAreOfferedNowhere) {
    SyncFixture f;
    f.library("lied.rare", {"L1", stamp, {"Ein gutes Lied"}});
    QByteArray whole = syncSongXml({"L1", "2020.1.1.0.0.0", {"Ein gutes Lied"}});
    // Cut shortly after the opening tag, with id, stamp and title still in place. Read to its end,
    // this song would be an update, since L1 is known and the stamp is newer; teil.rare below
    // would be a possible duplicate by its title.
    f.chosenBytes("lied.rare", whole.left(whole.indexOf("<strophen>") + 30));
    QDir(f.folder()).mkdir(QStringLiteral("ordner.rare"));
    QByteArray unknown = syncSongXml({"F9", "2020.1.1.0.0.0", {"Ein gutes Lied"}});
    f.chosenBytes("teil.rare", unknown.left(unknown.indexOf("<strophen>") + 30));
    SyncRun& run = f.run();
    // The fixture is what it claims: the files were read, only not to their end.
    EXPECT_FALSE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_TRUE(run.fAktualisiert.isEmpty());
    EXPECT_TRUE(run.fNeu.isEmpty());
    EXPECT_TRUE(run.fAskChange.isEmpty());
}

TEST(SyncRun, AFolderSongAboveTheBoundIsReportedAndNeverTaken) {
    SyncFixture f;
    f.chosen("neu.rare", {"N1", stamp, {"Ein neues Lied"}});
    QByteArray huge = oversizedSongXml("Ein riesiges Lied");
    huge.replace("<id>7</id>", "<id>R1</id>");
    f.chosenBytes("riesig.rare", huge);
    // The size bound keeps out riesig.rare alone; neu.rare from the same folder is still taken.
    SyncRun& run = f.run();
    EXPECT_EQ(names(run.fNeu), QStringList{"neu.rare"});
    EXPECT_TRUE(run.fAktualisiert.isEmpty());
    EXPECT_TRUE(run.fAskChange.isEmpty());
    QStringList messages;
    for (const auto& e : FakeDialogs::instance().errors)
        messages.append(e.message);
    EXPECT_TRUE(
        messages.contains(QStringLiteral("Fehler beim Einlesen der Datei \"riesig.rare\". Die "
                                         "Datei ist größer als 16 MB und wird nicht gelesen.")))
        << messages.join(u'|').toStdString();
}

TEST(SyncRun, ReadsEveryItemEndingInRareAndLeavesTheFolderAsItWas) {
    SyncFixture f;
    const SyncSong song{"F", stamp, {"Lied"}};
    // The ending counts whatever its capitals, and hidden files are included; b.rarex goes on
    // after the ending and crare lacks the dot. The files share one id and title, yet the songs
    // taken all end up as new: folder songs are compared with the library, not with one another.
    for (const char* name : {"a.rare", ".versteckt.rare", "GROSS.RARE", "b.rarex", "crare"})
        f.chosen(name, song);
    f.chosenBytes("notiz.txt", "x");
    QDir(f.folder()).mkdir(QStringLiteral("d.rare"));
    // Records path, modification time and content hash of the files, sorted because QDirIterator
    // promises no order.
    const auto snapshot = [&] {
        QStringList out;
        QDirIterator it(f.folder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (it.fileInfo().isDir())
                continue;
            out.append(p + u' ' +
                       QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch()) + u' ' +
                       QCryptographicHash::hash(TestSupport::readFile(p), QCryptographicHash::Sha1)
                           .toHex());
        }
        out.sort();
        return out;
    };
    const QStringList before = snapshot();
    SyncRun run;
    run.foldr = f.folder();
    run.openFoils();
    QStringList read;
    // Collected before sync(), because a finished run leaves filesliste empty. The order is by
    // name, the leading dot first and capitals before small letters.
    for (const cSyncListe& node : run.filesliste)
        read.append(node.rare->filename());
    EXPECT_EQ(read, (QStringList{".versteckt.rare", "GROSS.RARE", "a.rare", "d.rare"}));
    EXPECT_FALSE(run.filesliste.last().rare->rare_loaded()); // a folder gives no song
    run.sync();
    EXPECT_EQ(names(run.fNeu), (QStringList{".versteckt.rare", "GROSS.RARE", "a.rare"}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(App().folien.isEmpty());
}

TEST(SyncRun, IndexesTheLibraryByIdTitleAndBook) {
    SyncFixture f;
    SongContent versioned{{"Erster Titel", "Zweiter"}, {{"EG", "7"}, {"Heft", ""}}, {}};
    versioned.versionsinfo = QStringLiteral("Kanon");
    QString xml = QString::fromUtf8(songXml(versioned));
    // The two ids differ in their capitals alone, so they share one entry in the index and the
    // later song replaces the earlier one. c.rare has no id but is still indexed by its title.
    xml.replace(QStringLiteral("<id>7</id>"), QStringLiteral("<id>gleich</id>"));
    TestSupport::writeFile(f.lib.path("a.rare"), xml.toUtf8());
    f.library("b.rare", {"GLEICH", stamp, {}});
    f.library("c.rare", {"", stamp, {"Ohne Kennung"}});
    Library::readFirstFoils(nullptr);
    SyncRun run;
    run.buildIDTree();
    ASSERT_EQ(run.id.count(), 1);
    EXPECT_EQ(run.id.value("gleich")->filename(), QStringLiteral("b.rare")); // the later one
    // The version text is appended to both titles of its song. A book's number is padded to four
    // digits, 7 becoming Nr.0007, and a book without a number gives its bare name.
    QStringList titles, books;
    for (const auto& e : run.ListeTitel)
        titles.append(*e.text() + u'@' + e.rare->filename());
    for (const auto& e : run.listeBuch)
        books.append(*e.text() + u'@' + e.rare->filename());
    EXPECT_EQ(titles, (QStringList{"Erster Titel (Kanon)@a.rare", "Zweiter (Kanon)@a.rare",
                                   "Ohne Kennung@c.rare"}));
    EXPECT_EQ(books, (QStringList{"EG Nr.0007@a.rare", "Heft@a.rare"}));
}

TEST(SyncRun, TakesTheLibraryFromTheCacheWhereFilesAreUnchanged) {
    SyncFixture f;
    f.library("a.rare", {"alt", stamp, {"Titel A"}});
    f.library("b.rare", {"B", stamp, {"Titel B"}});
    Library::readFirstFoils(nullptr);
    // After saving and resetting, the second load takes the songs from the cache, which is why
    // a.rare is known below without being loaded.
    Library::bibliothekSave();
    AppState::reset();
    prefs::libraryrootfolder = f.lib.root.path();
    Library::createLibraryFolders();
    Library::readFirstFoils(nullptr);
    ASSERT_FALSE(App().gibFolie("a.rare")->rare_loaded());
    // Changed after the library was loaded: its new id and title count.
    f.library("a.rare", {"neu", stamp, {"Neuer Titel A"}});
    // Moves the file's time away from the one in the cache, so that buildIDTree reads the file
    // again. b.rare keeps its time and is indexed from the cache without being loaded.
    f.lib.touch("a.rare", 10);
    SyncRun run;
    run.buildIDTree();
    EXPECT_EQ(run.id.keys(), (QStringList{"neu", "B"}));
    EXPECT_EQ(*run.ListeTitel.first().text(), QStringLiteral("Neuer Titel A"));
    EXPECT_EQ(*run.ListeTitel.last().text(), QStringLiteral("Titel B"));
    EXPECT_FALSE(App().gibFolie("b.rare")->rare_loaded());
}

// The library songs a preparation compares with are read on many threads: what it sorts, what
// it reports (in order) and which library songs it loads are what one thread gives. The library
// comes from the song cache, so every compared song is read during the sorting: one warns of a
// newer format, one cannot be read (and is asked for twice, by two folder songs of its id).
TEST(SyncRun, ComparingOnManyThreadsFindsAndReportsWhatOneThreadDoes) {
    SyncFixture f;
    // Traced by i: 0, 3, 6 and 9 are newer in the folder and get updated; 1, 5 and 9 carry the
    // newer format, which brings a warning for 1 and 9 but does not keep 9 from being updated; 5
    // is overwritten further down.
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("lied%1.rare").arg(i, 2, 10, QLatin1Char('0'));
        const QString id = QStringLiteral("id-%1").arg(i);
        QByteArray bytes = syncSongXml({id, stamp, {QStringLiteral("Lied %1").arg(i)}});
        if (i % 4 == 1)
            bytes.replace("version=\"00300.000091\"", "version=\"00400.000000\"");
        TestSupport::writeFile(f.lib.path(name), bytes);
        f.chosen(name, {id, i % 3 == 0 ? "2010.1.1.0.0.0" : stamp, {"Anders"}});
    }
    f.chosen("zweiter.rare", {"id-5", "2010.1.1.0.0.0", {"Anders"}});
    Library::readFirstFoils(nullptr);
    Library::bibliothekSave();
    // Broken after the cache was written, under the time the cache holds for it.
    const std::filesystem::path broken = f.lib.path("lied05.rare").toStdString();
    // With its old time the broken file passes for unchanged, so the fault shows up when the
    // sorting reads the song, not while the library loads.
    const auto time = std::filesystem::last_write_time(broken);
    TestSupport::writeFile(f.lib.path("lied05.rare"), "kein Lied");
    std::filesystem::last_write_time(broken, time);

    struct Outcome {
        QStringList updated, errors, loaded;
        bool operator==(const Outcome&) const = default;
    };
    const auto prepare = [&](int threads) {
        // Both calls have to start from the same state: reset() drops the songs loaded by the
        // earlier call and clear() its messages. Otherwise the lists for four threads would
        // include what the run with one thread left behind.
        AppState::reset();
        FakeDialogs::instance().clear();
        Library::createLibraryFolders();
        Library::readFirstFoils(nullptr);
        EXPECT_FALSE(App().gibFolie("lied01.rare")->rare_loaded()) << "taken from the cache";
        Library::setReadThreads(threads);
        SyncRun run;
        run.foldr = f.folder();
        run.buildIDTree();
        run.openFoils();
        run.sync();
        // The thread count outlives this run, so it is put back for later tests.
        Library::setReadThreads(0);
        Outcome out;
        out.updated = names(run.fAktualisiert);
        for (const FakeDialogs::Error& e : FakeDialogs::instance().errors)
            out.errors << e.message + u'|' + e.detail;
        for (const auto& entry : App().folien)
            if (entry.value->rare_loaded())
                out.loaded << entry.key;
        return out;
    };
    const Outcome one = prepare(1);
    EXPECT_EQ(one.updated,
              (QStringList{"lied00.rare", "lied03.rare", "lied06.rare", "lied09.rare"}));
    ASSERT_EQ(one.loaded.size(), 11) << "all but the broken song";
    // zweiter.rare asks for the same broken song, but the failed read is reported once.
    ASSERT_EQ(one.errors.filter(QStringLiteral("lied05.rare")).size(), 1)
        << one.errors.join(u'\n').toStdString();
    EXPECT_EQ(one.errors.filter(QStringLiteral("lied01.rare")).size(), 1);
    EXPECT_EQ(one.errors.filter(QStringLiteral("lied09.rare")).size(), 1);
    const Outcome many = prepare(4);
    EXPECT_EQ(many.updated, one.updated);
    EXPECT_EQ(many.errors, one.errors);
    EXPECT_EQ(many.loaded, one.loaded);
}

// Remembers what it was asked and gives a fixed answer; the empty default stands for a cancelled
// dialog.
struct FakeChooser : SyncFolderChooser {
    QString answer;
    QStringList asked;
    QString chooseFolder(const QString& caption, const QString& title) override {
        asked = {caption, title};
        return answer;
    }
};

struct RecordingSyncProgress : SyncProgress {
    QStringList calls;
    void setStatus(const QString& text) override { calls.append(text); }
    void setMaximum(int m) override { calls.append(QStringLiteral("max %1").arg(m)); }
    void setValue(int v) override { calls.append(QStringLiteral("value %1").arg(v)); }
};

TEST(SyncRun, StartAsksForTheFolderAndAnnouncesEachStep) {
    SyncFixture f;
    f.library("a.rare", {"A", stamp, {"A"}});
    Library::readFirstFoils(nullptr);
    for (int i = 0; i < 6; ++i)
        f.chosen(QStringLiteral("s%1.rare").arg(i), {QStringLiteral("S%1").arg(i), stamp, {"S"}});
    f.chosenBytes("notiz.txt", "x");

    RecordingSyncProgress progress;
    SyncRun unwired; // without a chooser nothing is chosen
    EXPECT_FALSE(unwired.start(&progress));
    FakeChooser cancel;
    // The Scope makes this chooser the one that start() asks; the second Scope further down puts
    // another in its place.
    SyncFolderChooser::Scope cancelling(cancel);
    SyncRun cancelled;
    EXPECT_FALSE(cancelled.start(&progress));
    EXPECT_EQ(cancel.asked,
              (QStringList{"Auswählen", "Wählen Sie den Ordner zum Synchronisieren aus."}));
    // A start without a folder stops before the first progress call and before the library is
    // indexed.
    EXPECT_TRUE(progress.calls.isEmpty());
    EXPECT_TRUE(cancelled.ListeTitel.isEmpty());

    FakeChooser choose;
    choose.answer = f.folder();
    SyncFolderChooser::Scope choosing(choose);
    SyncRun run;
    EXPECT_TRUE(run.start(&progress));
    EXPECT_EQ(run.foldr, f.folder());
    // The maximum of 7 counts the folder's six songs and notiz.txt, which does not become a song.
    // Reading and sorting each report a single value here, at the fifth.
    EXPECT_EQ(progress.calls, (QStringList{"Synchronisation vorbereiten ...", "max 0", "value 0",
                                           "Lieder in Sync-Ordner einlesen ...", "max 7", "value 5",
                                           "Synchronisiere ...", "value 5"}));
    EXPECT_EQ(run.fNeu.size(), 6);
}

// A field takes its leading digits, so 14a gives 14; x, an empty field and missing ones give 0,
// and fields after the sixth are dropped. Comparison goes from the year down: 2010 alone, with
// zeros behind it, is later than the last second of 2009.
TEST(SyncRun, ChangeStampsReadAsSixNumbers) {
    using S = std::array<qint64, 6>;
    EXPECT_EQ(SyncRun::str2Date("2009.3.14.9.5.0").fields, (S{2009, 3, 14, 9, 5, 0}));
    EXPECT_EQ(SyncRun::str2Date("2009.03.14.09.05.00").fields, (S{2009, 3, 14, 9, 5, 0}));
    EXPECT_EQ(SyncRun::str2Date("").fields, (S{}));
    EXPECT_EQ(SyncRun::str2Date("2009.x.14a..5.1.9.9").fields, (S{2009, 0, 14, 0, 5, 1}));
    EXPECT_LT(SyncRun::str2Date(""), SyncRun::str2Date("1.1.1.0.0.0"));
    EXPECT_LT(SyncRun::str2Date("2009.12.31.23.59.59"), SyncRun::str2Date("2010"));
}

// Titles of distinct characters with no case, so that only the chosen windows agree.
QString distinct(int length, char16_t base) {
    QString s;
    for (int i = 0; i < length; ++i)
        s.append(QChar(char16_t(base + i)));
    return s;
}

struct Agree {
    int fromA; // first character, counted from 1
    int fromB;
    int length;
};

// Three windows of q = m / 4 characters are compared, m being the shorter length, and two of them
// have to agree. W2 is placed from the end, so in a text of 23 characters it lies 3 further on
// than in one of 20. With m = 23, agreeing from 2 to 11 is not enough, because W3, 8–12, misses
// its last character.
TEST(SyncRun, TitleWindowsFollowTheLengthsOfBothTexts) {
    const struct {
        int lengthA;
        int lengthB;
        QList<Agree> agree;
        bool equal;
    } cases[] = {
        // m = 20, q = 5: W1 2–6, W3 7–11, W2 14–18 of the 20 and 17–21 of the 23 characters.
        {20, 23, {{2, 2, 5}, {7, 7, 5}}, true},
        {20, 23, {{2, 2, 5}, {14, 17, 5}}, true},
        {20, 23, {{7, 7, 5}, {14, 17, 5}}, true},
        {20, 23, {{2, 2, 5}}, false},
        {20, 23, {{2, 2, 5}, {14, 14, 5}}, false},
        {20, 23, {{2, 2, 4}, {7, 7, 5}}, false},
        // m = 21, q = 5: W2 starts at 14 (14.75), W3 at 7 (7.875).
        {21, 21, {{2, 2, 5}, {14, 14, 5}}, true},
        {21, 21, {{7, 7, 5}, {14, 14, 5}}, true},
        {21, 21, {{2, 2, 5}, {15, 15, 5}}, false},
        {21, 21, {{2, 2, 5}, {8, 8, 5}}, false},
        // m = 23, q = 5: W3 8–12, W2 16–20; agreeing in 2 to 12 passes.
        {23, 23, {{2, 2, 11}}, true},
        {23, 23, {{2, 2, 5}, {16, 16, 5}}, true},
        {23, 23, {{2, 2, 6}}, false},
        {23, 23, {{2, 2, 5}, {7, 7, 5}}, false},
    };
    for (const auto& c : cases) {
        // The two ranges start 0x200 apart, far more than 23 characters, so a and b share nothing
        // until the loop copies windows from a into b.
        const QString a = distinct(c.lengthA, 0x4E00);
        QString b = distinct(c.lengthB, 0x5000);
        for (const Agree& w : c.agree)
            b.replace(w.fromB - 1, w.length, a.mid(w.fromA - 1, w.length));
        ASSERT_EQ(b.size(), c.lengthB);
        EXPECT_EQ(SyncRun::titelEquals(a, b), c.equal)
            << c.lengthA << "/" << c.lengthB << " agreeing from " << c.agree.first().fromA;
        EXPECT_EQ(SyncRun::titelEquals(b, a), c.equal);
    }
    EXPECT_TRUE(SyncRun::titelEquals(u"Großer Gott", u"GROSSER GOTT") ||
                SyncRun::titelEquals(u"Grosser Gott", u"GROSSER GOTT"));
    EXPECT_TRUE(SyncRun::titelEquals(u"Herr, bleibe bei uns", u"HERR, BLEIBE BEI UNS"));
    // Under 4 characters all windows are empty, so a very short title passes anything.
    EXPECT_TRUE(SyncRun::titelEquals(u"Ehre sei Gott", u"Ave"));
    // Four characters give q = 1, so the windows hold something and can differ.
    EXPECT_FALSE(SyncRun::titelEquals(u"Ehre sei Gott", u"Ave!"));
}

TEST(SyncRun, TitlesOfEightCharactersOrLessAreNeverCompared) {
    SyncFixture f;
    f.library("acht.rare", {"L8", stamp, {"Achtzehn"}});
    f.library("neun.rare", {"L9", stamp, {"Neunzehn!"}});
    f.library("ab.rare", {"Lk", stamp, {"Ab"}});
    // The limit applies to the folder's title: Achtzehn has 8 characters and is not compared even
    // with its exact copy. Short library titles do take part, so Ab passes against both titles of
    // x9.rare, 2 + 2 = 4. Neunzehn? passes against Neunzehn! because the last character lies
    // outside the windows.
    f.chosen("x8.rare", {"F8", stamp, {"Achtzehn"}});
    f.chosen("x9.rare", {"F9", stamp, {"Neunzehn!", "Neunzehn?"}});
    SyncRun& run = f.run();
    EXPECT_EQ(names(run.fNeu), QStringList{"x8.rare"});
    ASSERT_EQ(run.fAskChange.size(), 1);
    // Both long folder titles pass against "Neunzehn!" (and against the two-letter "Ab").
    EXPECT_EQ(chainText(run.fAskChange[0]), "x9.rare: ab.rare=4, neun.rare=4");
}

TEST(SyncRun, CandidatesAreKnownByFileNameAndScoresLookedUp) {
    SyncRun run;
    auto node = [](const char* name) {
        auto n = std::make_shared<cRareNode>(QString::fromLatin1(name));
        return n;
    };
    EXPECT_EQ(run.getMaxWahrscheinlichkeit(), -1);
    EXPECT_EQ(run.getItemWithWahrscheinlichkeit(-1), -1);
    // A file name already listed, compared without regard to capitals, gets the score added
    // instead of a second entry: 2 + 2 = 4 for a.rare.
    run.append(node("a.rare"), 2);
    run.append(node("b.rare"), 1);
    run.append(node("A.RARE"), 2);
    EXPECT_EQ(run.bibnode.size(), 2);
    EXPECT_EQ(run.wahrscheinlichkeit, (QList<qint32>{4, 1}));
    run.append(node("c.rare"), 4);
    // Of two entries with 4 the first is found. Negating its score takes it out of the search, so
    // the next lookup gives the second; ranking can work through equal scores this way.
    EXPECT_EQ(run.getItemWithWahrscheinlichkeit(4), 0);
    run.wahrscheinlichkeit[0] = -4;
    EXPECT_EQ(run.getItemWithWahrscheinlichkeit(4), 2);
    EXPECT_EQ(run.getItemWithWahrscheinlichkeit(3), -1);
    run.wahrscheinlichkeit = {-2, -5};
    EXPECT_EQ(run.getMaxWahrscheinlichkeit(), -2);
    EXPECT_EQ(run.getItemWithWahrscheinlichkeit(-2), -1);
}

} // namespace
