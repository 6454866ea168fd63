/*
 * Checks which rows the start-up and activation checks put into the action window, and what
 * happens when such a row is run. The fixture points the global preferences and application state
 * at a temporary library folder and installs a window and targets that only record calls. Its
 * tests then add songs, import files or flags, call the activation functions or the model, and
 * compare rows, timer starts and recorded calls. Tables of cases share one fixture, so each round
 * first resets what the round before left behind.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/InfoTopics.h"
#include "app/StartupActions.h"
#include "app/activation.h"
#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// The start-up action window as the checks see it.
struct FakeWindow : ActionWindowHost {
    // A real StartupActions, so the tests see the very rows that the activation code appends.
    StartupActions model;
    int shows = 0;
    int timerStarts = 0;
    void Show() override { ++shows; }
    StartupActions& actions() override { return model; }
    void startTiStart() override { ++timerStarts; }
};

// The windows the actions open, recorded.
struct RecordingTargets : StartupActionTargets {
    // Text and markup follow each other, so one showInfo call adds two entries.
    QStringList infoShown;
    // One entry per call, holding the whole list of songs handed over.
    QList<QList<cRareNodePtr>> converted;
    QStringList imported;
    void showInfo(const QString& text, const QString& markup) override {
        infoShown << text << markup;
    }
    void buchConvertBegin(const QList<cRareNodePtr>& songs) override { converted << songs; }
    void importBegin(const QString& folder) override { imported << folder; }
};

// The member order matters: members are destroyed in reverse, so each Scope goes before the window
// or targets it was given, and the temporary folder goes last.
struct Activation : ::testing::Test {
    QTemporaryDir root;
    FakeWindow window;
    ActionWindowHost::Scope windowInstalled{window};
    RecordingTargets targets;
    StartupActionTargets::Scope targetsInstalled{targets};
    QStringList& infoShown = targets.infoShown;
    QList<QList<cRareNodePtr>>& converted = targets.converted;
    QStringList& imported = targets.imported;

    Activation() {
        // The songs folder exists and is writable and the general information counts as shown, so
        // neither gives a row unless a test arranges it.
        prefs::libraryrootfolder = root.path();
        prefs::InfosAllgemeinShown = true;
        QDir(root.path()).mkdir("Folien");
        App().foFolien = root.filePath("Folien");
        activation::showwin = false;
    }
    ~Activation() override {
        // A case may have left the songs folder read-only. It is made writable again before root,
        // destroyed after this body, removes the directory tree.
        QFile::setPermissions(App().foFolien,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Registers a song in memory only; no file is written. In these tests versions 1, 2 and 3
    // count as old and version 4 does not.
    cRareNodePtr addSong(const QString& name, int version) {
        cRareNode::Data d;
        d.filename = name;
        d.fileversion = version;
        auto node = std::make_shared<cRareNode>(std::move(d));
        App().folien.insert(name, node);
        return node;
    }
    QString importFolder() const { return root.filePath("Import"); }
    void putImportFile(const QString& name) {
        QDir().mkpath(importFolder());
        TestSupport::writeFile(importFolder() + "/" + name, "x");
    }
    // Gives texts such as "Dateien importieren/a/5" in the model's order, so one comparison covers
    // both content and order.
    QStringList captions() const {
        QStringList out;
        for (const ActionRow& r : window.model.rows())
            out << r.caption + "/" + r.priority + "/" + r.action;
        return out;
    }
};

} // namespace

// Each start-up finding gives its row; together they stand in priority order, and the start
// timer runs when any was found.
TEST_F(Activation, StartupRowsByCondition) {
    struct Case {
        const char* name;
        bool readOnly, missingFolder, firstStart, oldSong, importFile;
        QStringList rows;
    };
    // The four possible rows by priority; the "a" of the import row ranks behind the digits.
    const QString warn = "WARNUNG: Schreibschutz!/1/3", old = "Alte Dateien konvertieren/2/4",
                  info = "Erste Informationen/3/2", imp = "Dateien importieren/a/5";
    // A read-only and a missing songs folder give the same warning, so "everything" sets only one
    // of the two.
    const Case cases[] = {
        {"nothing", false, false, false, false, false, {}},
        {"first start", false, false, true, false, false, {info}},
        {"read-only songs folder", true, false, false, false, false, {warn}},
        {"missing songs folder", false, true, false, false, false, {warn}},
        {"old song", false, false, false, true, false, {old}},
        {"import file", false, false, false, false, true, {imp}},
        {"everything", true, false, true, true, true, {warn, old, info, imp}},
        {"import and first start", false, false, true, false, true, {info, imp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.model.clear();
        window.timerStarts = 0;
        App().folien.clear();
        QDir(importFolder()).removeRecursively();
        // The missing case clears only the path. The directory stays on disk, so the permissions
        // below can be set in each round.
        App().foFolien = c.missingFolder ? QString() : root.filePath("Folien");
        QFile::setPermissions(root.filePath("Folien"),
                              c.readOnly ? QFile::ReadOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prefs::InfosAllgemeinShown = !c.firstStart;
        // Present in each case and never listed: the "nothing" case shows that a current song
        // gives no row.
        addSong("neu.rare", 4);
        if (c.oldSong)
            addSong("alt.rare", 2);
        if (c.importFile)
            putImportFile("lied.chim");

        activation::startup();

        EXPECT_EQ(captions(), c.rows);
        // One start per call, however many rows there are: "everything" has four rows and still
        // expects 1.
        EXPECT_EQ(window.timerStarts, c.rows.isEmpty() ? 0 : 1);
        EXPECT_EQ(activation::showwin, !c.rows.isEmpty());
    }
}

// Four checks run over the same two findings, and each finding must still have a single row.
TEST_F(Activation, RepeatedChecksNeverDuplicateARow) {
    putImportFile("a.chim");
    prefs::InfosAllgemeinShown = false;
    activation::startup();
    activation::activate(false);
    activation::activate(false);
    activation::showAppInfo();
    EXPECT_EQ(captions(), QStringList({"Erste Informationen/3/2", "Dateien importieren/a/5"}));
    // Every activation that offers the row starts the timer again.
    EXPECT_EQ(window.timerStarts, 3);
    // Only a lower bound for the four calls above; further Show calls are allowed.
    EXPECT_GE(window.shows, 4);
}

TEST_F(Activation, ImportFolderRules) {
    struct Case {
        const char* name;
        QStringList files;
        bool row;
    };
    // The extension decides, in upper or lower case: LIED.CHIM and b.Chim give the row, while
    // lied.xchim.txt, a bare "chim" and the hidden .versteckt.chim do not.
    const Case cases[] = {
        {"empty", {}, false},
        {"text file and hidden import file", {"liste.txt", ".versteckt.chim"}, false},
        {"upper case extension", {"LIED.CHIM"}, true},
        {"name only ends in chim", {"lied.xchim.txt", "chim"}, false},
        {"mixed", {"a.txt", "b.Chim"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.model.clear();
        QDir(importFolder()).removeRecursively();
        // Made even when no files follow, so that "empty" meets an empty folder and not a missing
        // one.
        QDir().mkpath(importFolder());
        for (const QString& f : c.files)
            putImportFile(f);
        activation::import();
        EXPECT_EQ(window.model.isinlist("5"), c.row);
    }
}

TEST_F(Activation, MissingImportFolderIsMadeWithoutARow) {
    // Secures the premise: the fixture makes no import folder, so one found afterwards comes from
    // activate.
    ASSERT_FALSE(QFileInfo::exists(importFolder()));
    activation::activate(false);
    EXPECT_TRUE(QFileInfo(importFolder()).isDir());
    EXPECT_EQ(window.model.count(), 0);
    EXPECT_EQ(window.timerStarts, 0);
}

TEST_F(Activation, PresentationAndImportWizardHoldBackTheImportCheck) {
    // This file would give a row in a plain activation, so an empty model shows that the flag held
    // the check back.
    putImportFile("a.chim");
    App().presenting = true;
    activation::activate(true);
    EXPECT_EQ(window.model.count(), 0);
    EXPECT_EQ(window.timerStarts, 0);

    // Cleared first, so that the second half tests the importing flag alone.
    App().presenting = false;
    App().importing = true;
    activation::activate(false);
    EXPECT_EQ(window.model.count(), 0);
    EXPECT_EQ(window.timerStarts, 0);
}

TEST_F(Activation, OldSongChainIsTheLastOneFound) {
    const auto a = addSong("a.rare", 1);
    addSong("b.rare", 4);
    const auto c = addSong("c.rare", 3);
    activation::XMLConvert();
    EXPECT_EQ(window.model.liste, (QList<cRareNodePtr>{a, c}));

    // A second run replaces the chain and does not extend it: a and c appear once each beside d,
    // and the row count stays 1.
    const auto d = addSong("d.rare", 2);
    activation::XMLConvert();
    EXPECT_EQ(window.model.count(), 1);
    EXPECT_EQ(window.model.liste, (QList<cRareNodePtr>{a, c, d}));
}

// A row added by a rescan during an activation that found nothing else waits unsorted: the
// activation resets the flag, so begin starts no timer.
TEST_F(Activation, RescanRowWaitsWithoutTimer) {
    // There is no import file, so activate finds nothing itself and the one row counted below
    // comes from XMLConvert.
    addSong("alt.rare", 2);
    activation::XMLConvert();
    activation::activate(false);
    EXPECT_EQ(window.model.count(), 1);
    EXPECT_EQ(window.timerStarts, 0);
}

TEST_F(Activation, ActionsRunAndRemoveTheirRow) {
    // Rows are appended by hand as caption, priority and action code. Each block can use index 0
    // only because the action before it removed its own row.
    window.model.append({"Erste Informationen", "3", "2"});
    // Set to false so that the true expected below must come from the action.
    prefs::InfosAllgemeinShown = false;
    window.model.doAction(0);
    EXPECT_TRUE(prefs::InfosAllgemeinShown);
    EXPECT_EQ(infoShown, QStringList({InfoTopics::welcomeText(), InfoTopics::welcomeMarkup()}));
    EXPECT_EQ(window.model.count(), 0);

    window.model.append({"WARNUNG: Schreibschutz!", "1", "3"});
    window.model.doAction(0);
    // ASSERT and not EXPECT, since the next check reads element 0 and must not run on an empty
    // list.
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().messages[0],
              QString("Das Programm befindet sich auf einem Schreibgeschützten Medium.\n\nBitte "
                      "kopieren Sie es unbedingt auf ihre Festplatte bzw. entfernen Sie den "
                      "Schreibschutz für die Programmordner, da sonst schwere Fehler auftreten "
                      "können!"));

    const auto old = addSong("alt.rare", 2);
    // The conversion takes its songs from liste, which is filled here in place of an XMLConvert
    // run.
    window.model.liste = {old};
    window.model.append({"Alte Dateien konvertieren", "2", "4"});
    window.model.doAction(0);
    ASSERT_EQ(converted.size(), 1);
    EXPECT_EQ(converted[0], QList<cRareNodePtr>{old});

    // A code that belongs to none of the actions tested here still costs the row its place.
    window.model.append({"Unbekannt", "9", "9"});
    window.model.doAction(0);
    EXPECT_EQ(window.model.count(), 0);
    window.model.doAction(0); // no row: nothing
    EXPECT_TRUE(imported.isEmpty());
}

TEST_F(Activation, ImportActionOpensTheWizardOnlyForAFolderWithItems) {
    window.model.runAction("5");
    EXPECT_TRUE(QFileInfo(importFolder()).isDir()); // made, nothing opened
    window.model.runAction("5");                    // empty: nothing opened
    EXPECT_TRUE(imported.isEmpty());
    // Hidden and without the chim extension, this file would give no row, yet it is enough for the
    // action to open the wizard.
    putImportFile(".versteckt");
    window.model.runAction("5");
    EXPECT_EQ(imported, QStringList{importFolder()});
}

TEST_F(Activation, LaterWindowsReportThroughTheErrorList) {
    // Takes out the recording targets of the fixture, so the actions reach the default ones, which
    // report an error naming the window.
    StartupActionTargets::reset();
    window.model.liste = {addSong("alt.rare", 1)};
    window.model.runAction("4");
    putImportFile("a.chim");
    window.model.runAction("5");
    const auto& errors = FakeDialogs::instance().errors;
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].message, QString("Das Fenster „winBuchConvert“ ist noch nicht verfügbar."));
    // The detail holds what the window would have been given: here the number of songs, below the
    // import folder.
    EXPECT_EQ(errors[0].detail, QString("winBuchConvert.begin (1 Lieder)"));
    EXPECT_EQ(errors[1].message, QString("Das Fenster „winImport“ ist noch nicht verfügbar."));
    EXPECT_EQ(errors[1].detail, "winImport.begin " + importFolder());
}

TEST(StartupActionRows, ColoursPagesAndOrder) {
    struct Case {
        const char* priority;
        bool selected;
        QColor colour;
    };
    // Priority 1 stays red whether selected or not, while priority 3 turns from white to blue. The
    // unknown "x" gets white.
    const Case cases[] = {
        {"1", false, QColor(255, 0, 0)},     {"1", true, QColor(255, 0, 0)},
        {"2", true, QColor(255, 255, 0)},    {"3", false, QColor(255, 255, 255)},
        {"3", true, QColor(120, 146, 197)},  {"a", true, QColor(0, 255, 0)},
        {"x", false, QColor(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupActions::background(c.priority, c.selected), c.colour) << c.priority;
    EXPECT_EQ(StartupActions::pageFor("4"), 4);
    EXPECT_EQ(StartupActions::pageFor(""), 0);

    StartupActions model;
    // Appended in the order a, 3, 1, 2. Sorting must give 1, 2, 3, a, and the one-letter captions
    // then spell "woei".
    model.append({"i", "a", "5"});
    model.append({"e", "3", "2"});
    model.append({"w", "1", "3"});
    model.append({"o", "2", "4"});
    model.sortByPriority();
    QString order;
    for (const ActionRow& r : model.rows())
        order += r.caption;
    EXPECT_EQ(order, QString("woei"));
    EXPECT_TRUE(model.isinlist("5"));
    EXPECT_FALSE(model.isinlist("6"));
}
