#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/SongCache.h"
#include "library/SongReadAhead.h"
#include "library/cRareNode.h"
#include "platform/Trash.h"
#include "shell/LoadProgress.h"
#include "support/FakeDialogs.h"
#include "support/SecondDrive.h"

namespace {

struct RecordingProgress : LoadProgress {
    QList<std::pair<char, int>> calls;
    void setMaximum(int m) override { calls.append({'m', m}); }
    void setValue(int v) override { calls.append({'v', v}); }
};

QStringList errorMessages() {
    QStringList out;
    for (const auto& e : FakeDialogs::instance().errors)
        out.append(e.message);
    return out;
}

TEST(LibraryLoading, FirstLoadReadsSongFilesAndReportsThoseGivingNoSong) {
    TempLibrary lib;
    lib.writeSong("a.rare", SongContent{{"Alpha"}, {{"EG", "1"}}, {"Lob"}});
    lib.writeSong("b.rare", "Beta");
    lib.writeSong(".versteckt.rare", "Versteckt");
    TestSupport::writeFile(lib.path("notiz.txt"), "x");
    QDir(lib.songs()).mkdir("kaputt.rare"); // cannot be read as a song
    App().kategorien.insert("alt", -1);
    App().kategorien.insert("geloescht", 0);

    RecordingProgress progress;
    Library::readFirstFoils(&progress);
    EXPECT_EQ(App().folien.keys(), (QStringList{"a.rare", "b.rare"}));
    EXPECT_EQ(App().gibFolie("A.RARE")->stitel(), QStringList{"Alpha"});
    EXPECT_TRUE(App().buecher.hasKey("EG"));
    EXPECT_EQ(App().kategorien.value("Lob"), 1);
    EXPECT_FALSE(App().kategorien.hasKey("alt"));
    EXPECT_TRUE(App().kategorien.hasKey("geloescht"));
    EXPECT_TRUE(errorMessages().contains(QStringLiteral("Lied nicht geladen: \"kaputt.rare\"")));
    const auto& errors = FakeDialogs::instance().errors;
    EXPECT_EQ(errors.last().detail,
              QStringLiteral("Lied nicht geladen, Datei konnte nicht geöffnet werden: "
                             "\"kaputt.rare\""));
    // Four visible names (a, b, kaputt, notiz): L = 3, step 1; notiz moves nothing.
    const QList<std::pair<char, int>> expected = {{'m', 3}, {'v', 0}, {'v', 1},
                                                  {'v', 2}, {'m', 0}, {'v', 0}};
    EXPECT_EQ(progress.calls, expected);

    // Activations do not read or report the unreadable file again while it is unchanged.
    FakeLibraryWindow window;
    FakeDialogs::instance().clear();
    Library::readFoils();
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST(LibraryLoading, AFifoNamedLikeASongIsReportedNotWaitedFor) {
    // Opening a FIFO waits for a writer for good; on one thread and on many the load must end.
    for (const int threads : {1, 4}) {
        AppState::reset();
        TempLibrary lib;
        lib.writeSong("a.rare", "Alpha");
        ASSERT_EQ(mkfifo(QFile::encodeName(lib.path("rohr.rare")).constData(), 0600), 0);
        Library::setReadThreads(threads);
        Library::readFirstFoils(nullptr);
        Library::setReadThreads(0);
        EXPECT_EQ(App().folien.keys(), QStringList{"a.rare"}) << threads;
        EXPECT_TRUE(errorMessages().contains(QStringLiteral("Lied nicht geladen: \"rohr.rare\"")))
            << threads;
        FakeDialogs::instance().clear();
    }
}

// A song of hundreds of megabytes took gigabytes to read and crashed the song list at every
// start: it is reported and passed over, and the library loads beside it.
TEST(LibraryLoading, ASongFileAboveTheBoundIsReportedNotRead) {
    for (const int threads : {1, 4}) {
        AppState::reset();
        TempLibrary lib;
        lib.writeSong("a.rare", "Alpha");
        TestSupport::writeFile(lib.path("riesig.rare"), oversizedSongXml("Riesig"));
        Library::setReadThreads(threads);
        Library::readFirstFoils(nullptr);
        Library::setReadThreads(0);
        EXPECT_EQ(App().folien.keys(), QStringList{"a.rare"}) << threads;
        EXPECT_TRUE(errorMessages().contains(
            QStringLiteral("Fehler beim Einlesen der Datei \"riesig.rare\". Die Datei ist größer "
                           "als 16 MB und wird nicht gelesen.")))
            << threads;
        FakeDialogs::instance().clear();
    }
}

TEST(LibraryLoading, ProgressMovesEveryStepOnLargeLoads) {
    TempLibrary lib;
    for (int i = 0; i < 46; ++i)
        lib.writeSong(QStringLiteral("s%1.rare").arg(i, 2, 10, QLatin1Char('0')), "S");
    RecordingProgress progress;
    Library::readFirstFoils(&progress);
    EXPECT_EQ(App().folien.count(), 46);
    ASSERT_GE(progress.calls.size(), 2);
    EXPECT_EQ(progress.calls.first(), (std::pair<char, int>{'m', 45}));
    QList<int> values;
    for (const auto& [kind, v] : progress.calls.mid(1, progress.calls.size() - 3))
        values.append(v);
    EXPECT_EQ(values.size(), 23); // 0, 2, ..., 44
    EXPECT_EQ(values.last(), 44);
}

TEST(LibraryLoading, StartsFromTheCacheAndReadsOnlyTheRest) {
    TempLibrary lib;
    lib.writeSong("a.rare", SongContent{{"Alpha"}, {{"EG", "1"}}, {"Lob"}});
    lib.writeSong("b.rare", SongContent{{"Beta"}, {{"Gotteslob", "2"}}, {"Abend"}});
    Library::readFirstFoils(nullptr);
    Library::bibliothekSave();

    // Next start: an unchanged file is taken from the cache, a new one is read.
    AppState::reset();
    lib.writeSong("c.rare", "Gamma");
    Library::createLibraryFolders();
    Library::readFirstFoils(nullptr);
    EXPECT_EQ(App().folien.keys(), (QStringList{"a.rare", "b.rare", "c.rare"}));
    EXPECT_FALSE(App().gibFolie("a.rare")->rare_loaded());
    EXPECT_EQ(App().gibFolie("a.rare")->stitel(), QStringList{"Alpha"});
    EXPECT_TRUE(App().gibFolie("c.rare")->rare_loaded());
    EXPECT_EQ(App().buecher.keys(), (QStringList{"EG", "Gotteslob"}));
    EXPECT_TRUE(App().kategorien.hasKey("Abend"));

    // A file changed since the cache was written (saved before a crash, edited while the
    // program was closed, older from a backup) is read again, at once and at every later
    // start: the cache written at the next quit holds what the file holds.
    for (const int seconds : {10, -3600}) {
        lib.writeSong("a.rare", SongContent{{seconds > 0 ? "Alpha neu" : "Alpha alt"}});
        lib.touch("a.rare", seconds);
        for (int start = 1; start <= 2; ++start) {
            AppState::reset();
            Library::createLibraryFolders();
            Library::readFirstFoils(nullptr);
            const cRareNodePtr a = App().gibFolie("a.rare");
            EXPECT_EQ(a->stitel(), QStringList{seconds > 0 ? "Alpha neu" : "Alpha alt"})
                << seconds << " start " << start;
            EXPECT_EQ(a->rare_loaded(), start == 1) << seconds << " start " << start;
            EXPECT_FALSE(App().gibFolie("b.rare")->rare_loaded());
            Library::bibliothekSave();
        }
    }

    // A damaged cache falls back to the files.
    TestSupport::writeFile(lib.root.path() + "/Lieder_Bibliothek.data", "kaputt");
    AppState::reset();
    Library::createLibraryFolders();
    Library::readFirstFoils(nullptr);
    EXPECT_EQ(App().folien.count(), 3);
    EXPECT_TRUE(App().gibFolie("a.rare")->rare_loaded());
    EXPECT_EQ(App().gibFolie("a.rare")->stitel(), QStringList{"Alpha alt"});
}

// A damaged song file is reported at every start until it is mended or removed: the song
// cache does not hide it. One damaged before its first title is left out of the library,
// so the count and the rows agree.
TEST(LibraryLoading, ADamagedSongIsReportedAtEveryStartAndCountedOnlyWithATitle) {
    TempLibrary lib;
    lib.writeSong("gut.rare", "Gut");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<chorallumiantfolie version=\"00300.000091\">\n<id>7</id>\n";
    TestSupport::writeFile(lib.path("ohnetitel.rare"), head + "<titel>\n\t<titels");
    TestSupport::writeFile(lib.path("halb.rare"),
                           head + "<titel>\n\t<titelstring>Halb</titelstring>"
                                  "\n</titel>\n<strophen>\n\t<strophe>\n\t\t<te");
    const auto reported = [] {
        QStringList names;
        for (const auto& e : FakeDialogs::instance().errors)
            for (const QString name : {"ohnetitel.rare", "halb.rare"})
                if (e.message.contains(name) && !names.contains(name))
                    names.append(name);
        names.sort();
        return names;
    };
    for (int start = 1; start <= 3; ++start) {
        AppState::reset();
        FakeDialogs::instance().clear();
        Library::createLibraryFolders();
        Library::readFirstFoils(nullptr);
        EXPECT_EQ(App().folien.keys(), (QStringList{"gut.rare", "halb.rare"})) << start;
        EXPECT_EQ(reported(), (QStringList{"halb.rare", "ohnetitel.rare"})) << "start " << start;
        Library::bibliothekSave();
    }
    // Mended, it is taken from the cache like any other song, and nothing is reported.
    lib.writeSong("halb.rare", "Ganz");
    QFile::remove(lib.path("ohnetitel.rare"));
    for (int start = 1; start <= 2; ++start) {
        AppState::reset();
        FakeDialogs::instance().clear();
        Library::createLibraryFolders();
        Library::readFirstFoils(nullptr);
        EXPECT_EQ(App().folien.keys(), (QStringList{"gut.rare", "halb.rare"}));
        EXPECT_EQ(App().gibFolie("halb.rare")->stitel(), QStringList{"Ganz"});
        EXPECT_TRUE(reported().isEmpty()) << start;
        Library::bibliothekSave();
    }
    EXPECT_FALSE(App().gibFolie("halb.rare")->rare_loaded()) << "taken from the cache";
}

TEST(LibraryLoading, WithoutASongsFolderNothingIsReadButCategoriesAreCleaned) {
    App().kategorien.insert("alt", -1);
    FakeLibraryWindow window;
    Library::readFirstFoils(nullptr);
    Library::readFoils();
    EXPECT_TRUE(App().folien.isEmpty());
    EXPECT_FALSE(App().kategorien.hasKey("alt"));
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST(LibraryLoading, RescanEntersNewFilesOnly) {
    TempLibrary lib;
    lib.writeSong("a.rare", "Alpha");
    Library::readFirstFoils(nullptr);
    FakeLibraryWindow window;
    Library::readFoils();
    EXPECT_TRUE(window.calls.isEmpty());

    const cRareNodePtr a = App().gibFolie("a.rare");
    lib.writeSong("b.rare", "Beta");
    lib.writeSong(".c.rare", "versteckt");
    Library::readFoils();
    EXPECT_EQ(App().folien.keys(), (QStringList{"a.rare", "b.rare"}));
    EXPECT_EQ(App().gibFolie("a.rare"), a);
    EXPECT_EQ(window.calls, (QStringList{"sthchanged", "aktuaFoils", "XMLConvert"}));

    // A new file that gives no song is skipped without a message, but the list is rebuilt;
    // it is not tried again until it changes.
    window.calls.clear();
    QDir(lib.songs()).mkdir("d.rare");
    Library::readFoils();
    EXPECT_FALSE(App().folien.hasKey("d.rare"));
    EXPECT_EQ(window.calls.size(), 3);
    EXPECT_FALSE(errorMessages().contains(QStringLiteral("Lied nicht geladen: \"d.rare\"")));
    const qsizetype readerReports = FakeDialogs::instance().errors.size();
    window.calls.clear();
    Library::readFoils();
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(FakeDialogs::instance().errors.size(), readerReports);
    QDir(lib.songs()).rmdir("d.rare");
    lib.writeSong("d.rare", "Delta");
    lib.touch("d.rare", 5);
    Library::readFoils();
    EXPECT_TRUE(App().folien.hasKey("d.rare"));
}

// Two files whose names differ only in letter case (copied in from outside): the library
// lists the same one of them at every start, with or without the song cache and whichever
// of them the cache holds, and names the other.
TEST(LibraryLoading, NamesDifferingOnlyInCaseListTheSameSongAtEveryStart) {
    TempLibrary lib;
    lib.writeSong("Lied 2.rare", "Eins");
    lib.writeSong("LIED 2.rare", "Fremd");
    const QString cache = lib.root.path() + "/Lieder_Bibliothek.data";
    for (int start = 1; start <= 4; ++start) {
        AppState::reset();
        FakeDialogs::instance().clear();
        Library::createLibraryFolders();
        if (start == 3) {
            // A cache written while only the other spelling was in the library.
            App().folien.insert("Lied 2.rare", std::make_shared<cRareNode>("Lied 2.rare"));
            App().gibFolie("Lied 2.rare")->rare();
            Library::bibliothekSave();
            AppState::reset();
            Library::createLibraryFolders();
        }
        Library::readFirstFoils(nullptr);
        EXPECT_EQ(App().folien.keys(), QStringList{"LIED 2.rare"}) << "start " << start;
        EXPECT_EQ(App().gibFolie("LIED 2.rare")->stitel(), QStringList{"Fremd"})
            << "start " << start;
        ASSERT_EQ(errorMessages(),
                  QStringList{"Das Lied \"Lied 2.rare\" wird nicht angezeigt, weil "
                              "\"LIED 2.rare\" denselben Namen hat."})
            << "start " << start;
        // Rescans report it no more.
        Library::readFoils();
        EXPECT_EQ(FakeDialogs::instance().errors.size(), 1);
        if (start != 3)
            Library::bibliothekSave();
        if (start == 2)
            QFile::remove(cache);
    }
}

// Two or three spellings of one name, one of them damaged: the first in the listing's order
// that reads whole is listed (else the first that reads in part), never a damaged one over an
// intact one, never none while one reads; every other spelling is named once per start, a
// damaged one with its damage. The same at a start from the song cache.
TEST(LibraryLoading, OfTheSpellingsOfANameTheFirstThatReadsWholeIsListedAndTheOthersNamed) {
    const QByteArray intact = songXml(SongContent{{"Heil"}});
    // Cut in the strophe's text, after the title; and cut before the title.
    const QByteArray cutInText = intact.left(intact.indexOf("<text>") + 8);
    const QByteArray cutBeforeTitle = intact.left(intact.indexOf("<titel>"));
    const auto hidden = [](const char* name, const char* listed) {
        return QStringLiteral("Das Lied \"%1\" wird nicht angezeigt, weil \"%2\" denselben Namen "
                              "hat.")
            .arg(QLatin1String(name), QLatin1String(listed));
    };
    const auto damaged = [](const char* name, const char* listed) {
        return QStringLiteral("Das Lied \"%1\" wird nicht angezeigt, weil es nicht vollständig "
                              "gelesen werden kann und \"%2\" denselben Namen hat.")
            .arg(QLatin1String(name), QLatin1String(listed));
    };
    const struct Case {
        const char* name;
        QList<std::pair<const char*, QByteArray>> files; // in the listing's order
        const char* listed;
        QString title;
        QStringList errors;
    } cases[] = {
        {"drei heil",
         {{"DREI.rare", intact}, {"Drei.rare", intact}, {"drei.rare", intact}},
         "DREI.rare",
         "Heil",
         {hidden("Drei.rare", "DREI.rare"), hidden("drei.rare", "DREI.rare")}},
        {"drei, die erste in der Strophe abgeschnitten",
         {{"DREI.rare", cutInText}, {"Drei.rare", intact}, {"drei.rare", intact}},
         "Drei.rare",
         "Heil",
         {damaged("DREI.rare", "Drei.rare"), hidden("drei.rare", "Drei.rare")}},
        {"drei, die erste vor dem Titel abgeschnitten",
         {{"DREI.rare", cutBeforeTitle}, {"Drei.rare", intact}, {"drei.rare", intact}},
         "Drei.rare",
         "Heil",
         {damaged("DREI.rare", "Drei.rare"), hidden("drei.rare", "Drei.rare")}},
        {"drei, die mittlere abgeschnitten",
         {{"DREI.rare", intact}, {"Drei.rare", cutInText}, {"drei.rare", intact}},
         "DREI.rare",
         "Heil",
         {hidden("Drei.rare", "DREI.rare"), hidden("drei.rare", "DREI.rare")}},
        {"zwei, die erste abgeschnitten",
         {{"DREI.rare", cutInText}, {"drei.rare", intact}},
         "drei.rare",
         "Heil",
         {damaged("DREI.rare", "drei.rare")}},
        {"zwei, die zweite abgeschnitten",
         {{"DREI.rare", intact}, {"drei.rare", cutBeforeTitle}},
         "DREI.rare",
         "Heil",
         {hidden("drei.rare", "DREI.rare")}},
        // None reads whole: the first that reads in part is listed, as a single damaged song
        // is, and its own read error stands in the list.
        {"zwei, beide abgeschnitten",
         {{"DREI.rare", cutBeforeTitle}, {"drei.rare", cutInText}},
         "drei.rare",
         "Heil",
         {damaged("DREI.rare", "drei.rare"), "Fehler beim Einlesen der Datei \"drei.rare\"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempLibrary lib;
        for (const auto& [name, bytes] : c.files)
            TestSupport::writeFile(lib.path(name), bytes);
        for (const bool fromCache : {false, true}) {
            SCOPED_TRACE(fromCache ? "mit Cache" : "ohne Cache");
            AppState::reset();
            FakeDialogs::instance().clear();
            Library::createLibraryFolders();
            Library::readFirstFoils(nullptr);
            EXPECT_EQ(App().folien.keys(), QStringList{c.listed});
            if (const cRareNodePtr entry = App().gibFolie(c.listed)) {
                EXPECT_EQ(entry->stitel(), QStringList{c.title});
            }
            EXPECT_EQ(errorMessages(), c.errors);
            // Named once per start: rescans add nothing.
            Library::readFoils();
            Library::readFoils();
            EXPECT_EQ(errorMessages(), c.errors);
            Library::bibliothekSave();
        }
    }
    // A damaged spelling's row says in its detail why it was passed over.
    ASSERT_FALSE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().errors[0].detail.contains(
        "Fehler beim Einlesen der Datei \"DREI.rare\""))
        << FakeDialogs::instance().errors[0].detail.toStdString();
}

TEST(LibraryLoading, RemoveRareMovesTheFileAwayAndDropsTheEntry) {
    TempLibrary lib;
    lib.writeSong("a.rare", "Alpha");
    Library::readFirstFoils(nullptr);
    FakeLibraryWindow window;

    EXPECT_TRUE(Library::removeRare("fehlt.rare"));
    EXPECT_TRUE(window.calls.isEmpty());

    EXPECT_FALSE(Library::removeRare("A.rare"));
    EXPECT_FALSE(QFileInfo::exists(lib.path("a.rare")));
    EXPECT_EQ(TestSupport::readFile(Trash::folder() + "/files/a.rare"),
              songXml(SongContent{{"Alpha"}}));
    EXPECT_TRUE(TestSupport::readFile(Trash::folder() + "/info/a.rare.trashinfo")
                    .contains("Path=" + QUrl::toPercentEncoding(lib.path("a.rare"), "/")));
    EXPECT_EQ(App().gibFolie("a.rare"), nullptr);
    EXPECT_EQ(window.calls, (QStringList{"sthchanged", "tiRefresh"}));
}

// A library whose root is the top of a second drive: a deleted song lies in that drive's
// trash afterwards, where the desktop's trash shows it and can put it back, and the home
// trash (which earlier tests of this program may have filled) gains nothing.
void expectDeletedIntoTheDrivesTrash(const QString& top) {
    const auto homeTrashFiles = [] {
        return QDir(Trash::folder() + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    const QStringList homeTrashBefore = homeTrashFiles();
    prefs::libraryrootfolder = top;
    QDir(top).mkdir("Folien");
    Library::createLibraryFolders();
    const QByteArray song = songXml(SongContent{{"Alpha"}});
    TestSupport::writeFile(App().foFolien + "/a.rare", song);
    Library::readFirstFoils(nullptr);
    FakeLibraryWindow window;

    EXPECT_FALSE(Library::removeRare("a.rare"));
    EXPECT_FALSE(QFileInfo::exists(App().foFolien + "/a.rare"));
    const QString trash = TestSupport::ownVolumeTrash(top);
    EXPECT_EQ(TestSupport::readFile(trash + "/files/a.rare"), song);
    EXPECT_TRUE(
        TestSupport::readFile(trash + "/info/a.rare.trashinfo").contains("\nPath=Folien/a.rare\n"));
    EXPECT_EQ(homeTrashFiles(), homeTrashBefore);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_EQ(App().gibFolie("a.rare"), nullptr);
    EXPECT_EQ(window.calls, (QStringList{"sthchanged", "tiRefresh"}));
}

TEST(LibraryLoading, RemoveRareOnAMountedSecondDriveUsesThatDrivesTrash) {
    TestSupport::MountedDrive drive;
    if (!drive.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << drive.why.toStdString()
                     << "); RemoveRareOnASecondDriveUsesThatDrivesTrash covers it with a "
                        "pretended drive";
    if (const QString why = TestSupport::whyNoOwnFolderOn(drive.top); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    expectDeletedIntoTheDrivesTrash(drive.top);
}

TEST(LibraryLoading, RemoveRareOnASecondDriveUsesThatDrivesTrash) {
    TestSupport::PretendedDrive drive;
    if (const QString why = TestSupport::whyNoOwnFolderOn(drive.top); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    expectDeletedIntoTheDrivesTrash(drive.top);
}

// Where no trash can take the song (none on its drive, none at home) it is deleted for good,
// and the user is told so rather than left to believe it is in a trash.
TEST(LibraryLoading, RemoveRareWithoutAnyTrashDeletesAndSaysSo) {
    TestSupport::PretendedDrive drive;
    TestSupport::writeFile(TestSupport::ownVolumeTrash(drive.top), "x");
    QDir(Trash::folder()).removeRecursively();
    QDir().mkpath(QFileInfo(Trash::folder()).absolutePath());
    TestSupport::writeFile(Trash::folder(), "x");
    prefs::libraryrootfolder = drive.top;
    QDir(drive.top).mkdir("Folien");
    Library::createLibraryFolders();
    TestSupport::writeFile(App().foFolien + "/a.rare", songXml(SongContent{{"Alpha"}}));
    Library::readFirstFoils(nullptr);

    EXPECT_FALSE(Library::removeRare("a.rare"));
    EXPECT_FALSE(QFileInfo::exists(App().foFolien + "/a.rare"));
    EXPECT_EQ(App().gibFolie("a.rare"), nullptr);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Das Lied \"a.rare\" konnte in keinen Papierkorb gelegt werden und "
                          "wurde endgültig gelöscht."});
    QFile::remove(Trash::folder());
}

TEST(LibraryLoading, RemoveRareReportsAFileThatCouldNotBeRemoved) {
    TempLibrary lib;
    lib.writeSong("a.rare", "Alpha");
    Library::readFirstFoils(nullptr);
    // The file went away outside the program: nothing to move, the entry stays.
    const cRareNodePtr node = App().gibFolie("a.rare");
    QFile::remove(lib.path("a.rare"));
    EXPECT_TRUE(Library::removeRare("a.rare"));
    EXPECT_EQ(App().gibFolie("a.rare"), node);
}

TEST(LibraryLoading, OpenRareToEditCopiesIntoTheSongsFolderUnderAFreeName) {
    TempLibrary lib;
    FakeSongEditors editors;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + "/Lied.rare";
    TestSupport::writeFile(outside, songXml(SongContent{{"Von aussen"}}));

    lib.writeSong("drin.rare", "Drin");
    EXPECT_EQ(Library::openRareToEdit(lib.path("drin.rare")), 0);
    EXPECT_EQ(Library::openRareToEdit(outside), 1);
    EXPECT_EQ(TestSupport::readFile(lib.path("Lied.rare")), TestSupport::readFile(outside));
    lib.writeSong("Lied_1.rare", "Besetzt");
    EXPECT_EQ(Library::openRareToEdit(outside), 1);
    EXPECT_TRUE(QFileInfo::exists(lib.path("Lied_2.rare")));
    QDir(lib.songs()).mkdir("Unterordner");
    TestSupport::writeFile(lib.path("Unterordner/Tief.rare"), songXml(SongContent{{"Tief"}}));
    EXPECT_EQ(Library::openRareToEdit(lib.path("Unterordner/Tief.rare")), 1);
    EXPECT_TRUE(QFileInfo::exists(lib.path("Tief.rare")));
    EXPECT_EQ(editors.opened, (QStringList{"drin.rare", "Lied.rare", "Lied_2.rare", "Tief.rare"}));
    // Copied files enter the library with the next rescan, not here.
    EXPECT_FALSE(App().folien.hasKey("Lied.rare"));

    // A song too large to be read stays where it is.
    const QString huge = elsewhere.path() + "/Riesig.rare";
    TestSupport::writeFile(huge, oversizedSongXml("Riesig"));
    EXPECT_EQ(Library::openRareToEdit(huge), -1);
    EXPECT_FALSE(QFileInfo::exists(lib.path("Riesig.rare")));
    EXPECT_EQ(errorMessages(), QStringList{"Fehler beim Einlesen der Datei \"Riesig.rare\". Die "
                                           "Datei ist größer als 16 MB und wird nicht gelesen."});
    FakeDialogs::instance().clear();

    App().foFolien.clear();
    EXPECT_EQ(Library::openRareToEdit(outside), -1);
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 1);
}

// A song the readers refuse is not copied in: the copy would have no row, be reported at every
// start and take the name from the mended file. It gets one message that names it and why.
TEST(LibraryLoading, OpenRareToEditLeavesTheSongsFolderAsItWasForAFileThatCannotBeRead) {
    const QByteArray whole = songXml(SongContent{{"Kaputt"}, {{"EG", "1"}}, {"Lob"}});
    struct Case {
        const char* what;
        QByteArray bytes;
        QString why; // what the row says after the copy's refusal
    };
    const Case cases[] = {
        {"cut in the middle", whole.left(whole.size() / 2),
         "Fehler beim Einlesen der Datei \"Kaputt.rare\"."},
        {"another XML document", "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
         "Die Datei \"Kaputt.rare\" ist kein lesbares Lied."},
        {"no XML", "Das ist kein Lied.", "Die Datei \"Kaputt.rare\" konnte nicht geöffnet werden."},
        {"empty", "", "Die Datei \"Kaputt.rare\" konnte nicht geöffnet werden."},
        {"two encodings", TestSupport::readFixture("song/repeated-encoding.rare"),
         "Fehler beim Einlesen der Datei \"Kaputt.rare\". Die XML-Deklaration der Datei nennt "
         "\"encoding\" mehr als einmal; sie wird nicht gelesen."},
    };
    for (const Case& c : cases) {
        AppState::reset();
        FakeDialogs::instance().clear();
        TempLibrary lib;
        FakeSongEditors editors;
        lib.writeSong("Lied.rare", "Drin");
        const QStringList before = QDir(lib.songs()).entryList(QDir::AllEntries | QDir::Hidden);
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.path() + "/Kaputt.rare";
        TestSupport::writeFile(outside, c.bytes);

        EXPECT_EQ(Library::openRareToEdit(outside), -1) << c.what;
        EXPECT_EQ(QDir(lib.songs()).entryList(QDir::AllEntries | QDir::Hidden), before) << c.what;
        EXPECT_TRUE(editors.opened.isEmpty()) << c.what;
        EXPECT_EQ(errorMessages(),
                  QStringList{"Das Lied \"Kaputt.rare\" wurde nicht in den Folienordner kopiert. " +
                              c.why})
            << c.what;
        EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty()) << c.what;
        // Nothing of the refused song reaches the library.
        EXPECT_FALSE(App().buecher.hasKey("EG")) << c.what;
    }
}

// The hand-over takes song files whatever the letter case of ".rare"; the copy's name drops
// that ending in any case and gets ".rare" once.
TEST(LibraryLoading, OpenRareToEditStripsTheExtensionIgnoringCase) {
    struct Case {
        QString handed;
        QStringList taken; // already in the songs folder
        QString copy;
    };
    const Case cases[] = {
        {"Lied.rare", {}, "Lied.rare"},
        {"Lied.RARE", {}, "Lied.rare"},
        {"Lied.Rare", {}, "Lied.rare"},
        {"Lied.RARE", {"Lied.rare"}, "Lied_1.rare"},
        {"Lied.rArE", {"Lied.rare", "Lied_1.rare"}, "Lied_2.rare"},
        {"Lied.RARE.rare", {}, "Lied.RARE.rare"},
        // A name taken in other letter case is taken: the library holds one song per name.
        {"LIED 2.rare", {"Lied 2.rare"}, "LIED 2_1.rare"},
        {"lied.rare", {"LIED.rare", "Lied_1.rare"}, "lied_2.rare"},
    };
    for (const Case& c : cases) {
        AppState::reset();
        TempLibrary lib;
        FakeSongEditors editors;
        for (const QString& name : c.taken)
            lib.writeSong(name, "Besetzt");
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.path() + "/" + c.handed;
        TestSupport::writeFile(outside, songXml(SongContent{{"Von aussen"}}));
        EXPECT_EQ(Library::openRareToEdit(outside), 1) << c.handed.toStdString();
        EXPECT_EQ(editors.opened, QStringList{c.copy}) << c.handed.toStdString();
        EXPECT_EQ(TestSupport::readFile(lib.path(c.copy)), TestSupport::readFile(outside))
            << c.handed.toStdString();
        EXPECT_EQ(QDir(lib.songs()).entryList(QDir::Files | QDir::Hidden).size(),
                  c.taken.size() + 1)
            << c.handed.toStdString();
    }
}

// The listing every load and rescan starts from: what QDir lists of the folder, in its order.
TEST(LibraryFolders, VisibleNamesAreWhatQDirListsInItsOrder) {
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    for (const char* name : {"b.rare", "B.rare", "a.rare", "Ärger.rare", "zebra", "_x.rare",
                             "10.rare", "9.rare", ".versteckt.rare", "\xef\xbf\xbd.rare",
                             "\xf0\x9f\x8e\xb5 Lied.rare", "\xee\x80\x80.rare"})
        TestSupport::writeFile(dir.filePath(QString::fromUtf8(name)), "x");
    dir.mkdir("Unterordner");
    dir.mkdir(".git");
    ASSERT_EQ(symlink("fehlt", QFile::encodeName(dir.filePath("kaputt.rare")).constData()), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fifo.rare")).constData(), 0600), 0);
    // A name that is no UTF-8.
    const QByteArray rawName = QFile::encodeName(tmp.path()) + "/roh\xe4.rare";
    const int raw = open(rawName.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(raw, 0);
    close(raw);

    const QStringList names = Library::visibleNames(tmp.path());
    EXPECT_EQ(names,
              QDir(tmp.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name));
    EXPECT_EQ(names.size(), 14);
    unlink(rawName.constData());
    EXPECT_TRUE(Library::visibleNames(tmp.path() + "/fehlt").isEmpty());
    EXPECT_TRUE(Library::visibleNames(dir.filePath("a.rare")).isEmpty());
    EXPECT_TRUE(Library::visibleNames(QString()).isEmpty());
}

TEST(LibraryFolders, FindsOldNamesOrCreatesTheNewOnes) {
    QTemporaryDir empty, old, both, fileNamed;
    struct Case {
        QString root;
        QStringList dirs;
        QStringList files;
        QString folien, vorlagen;
    };
    const Case cases[] = {
        {empty.path(), {}, {}, "Songs", "Templates"},
        {old.path(), {"Folien", "Vorlagen"}, {}, "Folien", "Vorlagen"},
        {both.path(), {"Folien", "Songs"}, {}, "Folien", "Templates"},
    };
    for (const Case& c : cases) {
        AppState::reset();
        for (const QString& d : c.dirs)
            QDir(c.root).mkdir(d);
        prefs::libraryrootfolder = c.root;
        Library::createLibraryFolders();
        EXPECT_EQ(App().foFolien, c.root + "/" + c.folien);
        EXPECT_EQ(App().foPictures, c.root + "/Pictures");
        EXPECT_EQ(App().foVorlagen, c.root + "/" + c.vorlagen);
        EXPECT_TRUE(QFileInfo(App().foPictures).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(old.path() + "/Songs"));
    EXPECT_FALSE(QFileInfo::exists(old.path() + "/Templates"));

    // A plain file "Folien": no songs folder, and "Songs" is not made either; the earlier
    // root's folder stays.
    TestSupport::writeFile(fileNamed.path() + "/Folien", "x");
    prefs::libraryrootfolder = fileNamed.path();
    Library::createLibraryFolders();
    EXPECT_EQ(App().foFolien, both.path() + "/Folien");
    EXPECT_FALSE(QFileInfo::exists(fileNamed.path() + "/Songs"));
    EXPECT_EQ(App().foPictures, fileNamed.path() + "/Pictures");
}

} // namespace

namespace {

// What a load leaves behind: the song cache it writes, the dictionaries in their order, and
// the error list and message boxes in the order they were shown.
struct LoadOutcome {
    QByteArray cache;
    QStringList books, categories, languages, errors, messages;
    bool operator==(const LoadOutcome&) const = default;
};

LoadOutcome outcome(const TempLibrary& lib) {
    LoadOutcome o;
    Library::bibliothekSave();
    const QString cache = lib.root.path() + QStringLiteral("/") + SongCache::fileName;
    o.cache = TestSupport::readFile(cache);
    QFile::remove(cache);
    o.books = App().buecher.keys();
    for (const auto& e : App().kategorien)
        o.categories.append(e.key + u'=' + QString::number(e.value));
    for (const auto& e : App().sprachen)
        o.languages.append(e.key + u'=' + QString::number(e.value));
    for (const auto& e : FakeDialogs::instance().errors)
        o.errors.append(e.message + u'|' + e.detail);
    o.messages = FakeDialogs::instance().messages;
    return o;
}

// Songs of every kind the reading meets: books, categories and languages learnt in file
// order, files that give no song, a newer format that warns while it is read, names that
// clash in letter case, and files that are no songs.
void writeMixedSongs(const TempLibrary& lib, const QString& prefix, int count) {
    const QStringList languages = {"0", "1", "Plattdeutsch", "Kiswahili", "3", "Sorbisch"};
    for (int i = 0; i < count; ++i) {
        SongContent song{{QStringLiteral("Lied %1 von %2").arg(i).arg(prefix),
                          QStringLiteral("Übersetzung %1").arg(i)},
                         {{QStringLiteral("Buch %1").arg(i % 7), QString::number(i)}},
                         {QStringLiteral("Kategorie %1").arg(i % 5)}};
        song.sprache = languages[i % languages.size()];
        song.text = QStringLiteral("Strophe %1 mit Grüßen an %2").arg(i).arg(prefix);
        QByteArray bytes = songXml(song);
        if (i % 9 == 4)
            bytes.replace("version=\"00300.000091\"", "version=\"00400.000000\"");
        TestSupport::writeFile(
            lib.path(QStringLiteral("%1%2.rare").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))),
            bytes);
    }
    TestSupport::writeFile(lib.path(prefix + QStringLiteral("-keinlied.rare")), "kein Lied");
    QDir(lib.songs()).mkdir(prefix + QStringLiteral("-ordner.rare"));
    lib.writeSong(prefix.toUpper() + QStringLiteral("007.rare"), "Großgeschrieben");
}

LoadOutcome firstLoad(const TempLibrary& lib, int threads) {
    AppState::reset();
    FakeDialogs::instance().clear();
    Library::createLibraryFolders();
    Library::setReadThreads(threads);
    Library::readFirstFoils(nullptr);
    Library::setReadThreads(0);
    return outcome(lib);
}

TEST(LibraryLoading, ReadingOnManyThreadsLoadsWhatOneThreadLoads) {
    TempLibrary lib;
    writeMixedSongs(lib, QStringLiteral("a"), 60);

    const LoadOutcome one = firstLoad(lib, 1);
    ASSERT_EQ(App().folien.count(), 60);
    ASSERT_TRUE(one.languages.contains(QStringLiteral("Kiswahili=4711")));
    ASSERT_GE(one.errors.size(), 10); // warnings, files that give no song, the clash
    const LoadOutcome many = firstLoad(lib, 4);
    EXPECT_EQ(many.cache, one.cache); // byte for byte
    EXPECT_EQ(many, one);

    // The rescan reads the new files on many threads too, and enters what one thread enters.
    // The new files wait beside the songs folder and move in (keeping their dates) for each.
    FakeLibraryWindow window;
    writeMixedSongs(lib, QStringLiteral("b"), 30);
    writeMixedSongs(lib, QStringLiteral("c"), 30);
    const QString waiting = lib.root.path() + QStringLiteral("/neu");
    QDir().mkdir(waiting);
    const QStringList newNames = QDir(lib.songs()).entryList({"c*"}, QDir::AllEntries);
    ASSERT_EQ(newNames.size(), 33);
    const auto move = [&](const QString& from, const QString& to) {
        for (const QString& name : newNames)
            ASSERT_TRUE(QDir().rename(from + u'/' + name, to + u'/' + name));
    };
    move(lib.songs(), waiting);
    LoadOutcome rescans[2];
    for (int run = 0; run < 2; ++run) {
        firstLoad(lib, 0);
        FakeDialogs::instance().clear();
        move(waiting, lib.songs());
        Library::setReadThreads(run == 0 ? 1 : 4);
        Library::readFoils();
        Library::setReadThreads(0);
        rescans[run] = outcome(lib);
        move(lib.songs(), waiting);
    }
    EXPECT_EQ(rescans[1].cache, rescans[0].cache);
    EXPECT_EQ(rescans[1], rescans[0]);
    EXPECT_TRUE(rescans[0].cache.contains("Lied 29 von c"));
}

} // namespace
