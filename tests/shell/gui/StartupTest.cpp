#include "support/TestSupport.h"
#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <utility>

#include "app/gui/AppWiring.h"
#include "mainwindow/gui/MainWindow.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/WindowRules.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/WinStartup.h"
#include "support/FakeDialogs.h"
#include "support/RecordingUrlOpener.h"
#include "support/gui/WindowManagerFocus.h"

namespace {

struct FakeClock : StartupClock {
    qint64 now = 100000;
    QDate date = QDate(2026, 12, 14);
    qint64 msecs() const override { return now; }
    QDate today() const override { return date; }
};

// Services that record what the application calls, in order.
struct Startup : ::testing::Test {
    QStringList log;
    FakeClock clock;
    AppServices services;
    AppShell* closing = nullptr;
    QString savedRoot = prefs::libraryrootfolder;
    bool savedRemote = prefs::AppleRemoteUse;

    Startup() {
        auto record = [this](const char* name) { return [this, name] { log << name; }; };
        services.prefsLoad = [this] {
            log << "prefsLoad";
            prefs::startup_this = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
            prefs::startup_last = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
        };
        services.prefsSave = record("prefsSave");
        services.chooseLibraryFolder = [this] {
            log << "chooseLibraryFolder";
            prefs::libraryrootfolder = "/tmp/gewählt";
        };
        services.createLibraryFolders = record("createLibraryFolders");
        services.readFirstFoils = [this](LoadProgress* p) {
            log << "readFirstFoils";
            p->setMaximum(5);
            p->setValue(3);
        };
        services.readFirstPictures = [this](LoadProgress*) { log << "readFirstPictures"; };
        services.readFoils = record("readFoils");
        services.readPictures = record("readPictures");
        services.bibliothekSave = record("bibliothekSave");
        services.pictBibSave = record("pictBibSave");
        services.showMainWindow = record("showMainWindow");
        services.activationStartup = record("activationStartup");
        services.activationActivate = [this](bool b) { log << QString("activate(%1)").arg(b); };
        services.startRemotes = record("startRemotes");
        services.stopRemotes = record("stopRemotes");
        services.showException = [this](const QString&) { log << "exception"; };
        // The event loop's end closes the application, as aboutToQuit does.
        services.quit = [this] {
            log << "quit";
            if (closing)
                closing->Close();
        };
        prefs::libraryrootfolder.clear();
    }
    ~Startup() override {
        prefs::libraryrootfolder = savedRoot;
        prefs::AppleRemoteUse = savedRemote;
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        // A splash refers to this fixture's services and clock: none may outlive it, or its
        // timers fire in the next test of the program with them gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WinStartup*>(w))
                delete w;
    }
};

TEST_F(Startup, OpenShowsTheSplashAsksForALibraryAndArmsTheChain) {
    AppShell shell(services, clock);
    App().buchappend("vorher");
    shell.Open();
    EXPECT_EQ(log, QStringList({"prefsLoad", "chooseLibraryFolder", "createLibraryFolders"}));
    WinStartup* splash = shell.splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->stLadefolien->isVisible());
    EXPECT_EQ(splash->stLadefolien->text(), "Lade Lieder ...");
    EXPECT_TRUE(splash->tiStart->isActive());
    EXPECT_TRUE(splash->tiStart->isSingleShot());
    EXPECT_TRUE(App().buecher.isEmpty());
    EXPECT_EQ(App().sprachen.count(), 7);
    EXPECT_EQ(App().sprachen.value("Türkisch"), 6);
}

TEST_F(Startup, KnownLibraryIsNotAskedFor) {
    services.prefsLoad = [this] {
        log << "prefsLoad";
        prefs::libraryrootfolder = "/tmp/bibliothek";
    };
    AppShell shell(services, clock);
    shell.Open();
    EXPECT_EQ(log, QStringList({"prefsLoad", "createLibraryFolders"}));
}

TEST_F(Startup, SecondStartOfTheDayRunsTheWholeChainQuickly) {
    AppShell shell(services, clock);
    shell.Open();
    QPointer<WinStartup> splash = shell.splash();
    EXPECT_SOON(log.contains("activationStartup"));
    EXPECT_EQ(log.mid(3), QStringList({"readFirstFoils", "readFirstPictures", "showMainWindow",
                                       "activationStartup"}));
    EXPECT_TRUE(App().fullyloaded);
    EXPECT_SOON(splash.isNull()); // the splash closed itself
}

// A show named on the command line finds its songs in the library: it opens only after the
// chain has loaded the songs and shown the main window, and so does one handed over by a
// second start meanwhile; later ones open at once.
TEST_F(Startup, HandedOverDocumentsWaitForTheLibrary) {
    QTemporaryDir dir;
    auto showFile = [&](const QString& name) {
        const QString path = dir.filePath(name);
        TestSupport::writeFile(path, "<?xml version=\"1.0\"?>\n<chorallumiantshow>\n");
        return path;
    };
    services.openShowFile = [this](const QString& file) {
        log << "openShow " + QFileInfo(file).fileName();
    };
    AppShell shell(services, clock);
    shell.receiveDocuments({showFile("Gottesdienst.chsw")});
    shell.Open();
    shell.receiveDocuments({showFile("Zweite.chsw")});
    EXPECT_FALSE(shell.isStarted());
    EXPECT_SOON(log.contains("openShow Zweite.chsw"));
    EXPECT_TRUE(shell.isStarted());
    EXPECT_EQ(log.mid(3), QStringList({"readFirstFoils", "readFirstPictures", "showMainWindow",
                                       "activationStartup", "openShow Gottesdienst.chsw",
                                       "openShow Zweite.chsw"}));
    shell.receiveDocuments({showFile("Dritte.chsw")});
    EXPECT_EQ(log.last(), "openShow Dritte.chsw");
}

TEST_F(Startup, LoadStepDrivesTheProgressBarAndSetsTheFlags) {
    auto* splash = new WinStartup(services, clock);
    App().buecheraktua = App().kategorieaktua = true;
    splash->tiStart_Action();
    EXPECT_EQ(splash->ProgBarStart->maximum(), 5);
    EXPECT_EQ(splash->ProgBarStart->value(), 3);
    EXPECT_EQ(splash->stLadefolien->text(), "Starte ...");
    EXPECT_TRUE(App().fullyloaded);
    EXPECT_FALSE(App().buecheraktua);
    EXPECT_FALSE(App().kategorieaktua);
    EXPECT_TRUE(splash->ticlose->isActive());
    EXPECT_EQ(splash->ticlose->interval(), 100);
    splash->close();
}

TEST_F(Startup, FirstStartOfTheDayKeepsTheSplashForTheMinimumTime) {
    prefs::startup_this = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    struct Case {
        QDateTime last;
        qint64 elapsed;
        int period;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 13), QTime(9, 0)), 400, 1100},
        {QDateTime(QDate(2025, 12, 14), QTime(9, 0)), 1200, 300},
        {QDateTime(QDate(2026, 12, 13), QTime(9, 0)), 2000, 0},
        {QDateTime(QDate(2026, 12, 14), QTime(6, 0)), 400, 10},
    };
    for (const Case& c : cases) {
        prefs::startup_last = c.last;
        auto* splash = new WinStartup(services, clock);
        clock.now = splash->startup + c.elapsed;
        splash->ticlose->start();
        splash->ticlose_Action();
        EXPECT_FALSE(splash->ticlose->isActive());
        EXPECT_TRUE(splash->tiWaitsometime->isActive());
        EXPECT_TRUE(splash->tiWaitsometime->isSingleShot());
        EXPECT_EQ(splash->tiWaitsometime->interval(), c.period) << c.elapsed;
        splash->tiWaitsometime->stop();
        splash->close();
    }
}

TEST_F(Startup, QuitPathsSaveInOrderOnce) {
    AppShell s(services, clock);
    closing = &s;
    s.requestQuit();
    s.Close(); // the event loop's end closes again: nothing more is written
    EXPECT_EQ(log, QStringList({"quit", "prefsSave", "bibliothekSave", "pictBibSave"}));
}

struct RefusingWindow : QWidget {
    bool refuse = true;
    void closeEvent(QCloseEvent* e) override { e->setAccepted(!refuse); }
};

TEST_F(Startup, AWindowThatRefusesToCloseStopsTheQuit) {
    AppShell shell(services, clock);
    RefusingWindow w;
    w.show();
    shell.requestQuit();
    EXPECT_FALSE(log.contains("quit"));
    EXPECT_TRUE(w.isVisible());
    w.refuse = false;
    shell.requestQuit();
    EXPECT_TRUE(log.contains("quit"));
    EXPECT_FALSE(w.isVisible());
}

// A window whose close shows another one (a presentation's end brings back the show window
// it was started from): the window shown meanwhile is asked too before the program quits,
// wherever it stands in the list of windows.
TEST_F(Startup, AWindowShownByAnotherOnesCloseIsAskedBeforeTheQuit) {
    struct ShowingWindow : QWidget {
        QWidget* brings = nullptr;
        void closeEvent(QCloseEvent* e) override {
            brings->show();
            e->accept();
        }
    };
    for (const bool refuse : {true, false}) {
        SCOPED_TRACE(refuse);
        log.clear();
        AppShell shell(services, clock);
        RefusingWindow unsaved;
        unsaved.refuse = refuse;
        ShowingWindow presenting;
        presenting.brings = &unsaved;
        presenting.show();
        shell.requestQuit();
        EXPECT_EQ(log.contains("quit"), !refuse);
        EXPECT_EQ(unsaved.isVisible(), refuse);
        EXPECT_FALSE(presenting.isVisible());
        EXPECT_FALSE(shell.isQuitting());
    }
}

// A window with a question (unsaved changes): it agrees or not as told, and counts what it
// is asked; a close it agreed to asks nothing again.
struct AskingWindow : QWidget, CloseQuestion {
    bool agrees = true;
    int asked = 0;
    int cancelled = 0;
    int askedOnClose = 0;
    // Where the window manager gives the focus back once the question's window is gone.
    QPointer<QWidget> handBackTo;
    bool askBeforeClose() override {
        ++asked;
        // The question comes up over its window, which comes to the front while it asks.
        activateWindow();
        EXPECT_SOON(QApplication::activeWindow() == this);
        handBackTo = WindowManagerFocus::questionWindow(this);
        return agrees;
    }
    void agreementWithdrawn() override { ++cancelled; }
    void closeEvent(QCloseEvent* e) override {
        if (takeAgreement()) {
            e->accept();
            return;
        }
        ++askedOnClose;
        e->setAccepted(agrees);
    }
};

// Every question is asked before any window closes: one cancelled, wherever it stands, leaves
// every window open, the plain ones too, every window in the order it stood and the one in
// front active (each question brought its own to the front), also once the window manager has
// given the focus back to the window the cancelled question came up over, late, and the
// windows that had agreed ask again at their next close; all agreed, every window closes
// without a second question and the program quits.
TEST_F(Startup, TheQuitAsksEveryQuestionBeforeItClosesAnyWindow) {
    AppMenu::instance().track();
    for (int refusing : {-1, 0, 1, 2}) {
        SCOPED_TRACE(refusing);
        log.clear();
        AppShell shell(services, clock);
        QWidget plain;
        AskingWindow asking[3];
        for (int i = 0; i < 3; ++i) {
            asking[i].agrees = i != refusing;
            asking[i].show();
        }
        plain.show();
        for (QWidget* w : {static_cast<QWidget*>(&asking[1]), static_cast<QWidget*>(&asking[0]),
                           static_cast<QWidget*>(&asking[2]), &plain}) {
            w->activateWindow();
            EXPECT_SOON(QApplication::activeWindow() == w);
        }
        const QList<QWidget*> stacking = AppMenu::instance().openWindows();
        shell.requestQuit();
        const bool quits = refusing < 0;
        EXPECT_EQ(log.contains("quit"), quits);
        EXPECT_EQ(plain.isVisible(), !quits);
        for (const AskingWindow& w : asking) {
            EXPECT_EQ(w.isVisible(), !quits);
            EXPECT_LE(w.asked, 1);
            EXPECT_EQ(w.askedOnClose, 0);
            EXPECT_EQ(w.cancelled, quits ? 0 : w.asked);
        }
        EXPECT_EQ(asking[std::max(refusing, 0)].asked, 1);
        if (!quits) {
            EXPECT_SOON(QApplication::activeWindow() == &plain);
            EXPECT_EQ(AppMenu::instance().openWindows(), stacking);
            WindowManagerFocus::give(asking[refusing].handBackTo);
            EXPECT_SOON(QApplication::activeWindow() == &plain &&
                        AppMenu::instance().openWindows() == stacking);
            EXPECT_EQ(AppMenu::instance().openWindows(), stacking);
        }
    }
}

TEST_F(Startup, ClosingTheLastVisibleWindowQuitsButNotWhileAnotherIsOpen) {
    AppShell shell(services, clock);
    QWidget other;
    other.show();
    MainWindow::main()->show();
    MainWindow::main()->close();
    QApplication::processEvents();
    EXPECT_FALSE(log.contains("quit"));
    EXPECT_FALSE(MainWindow::main()->isVisible());

    other.close();
    MainWindow::main()->show();
    MainWindow::main()->close();
    EXPECT_SOON(log.contains("quit"));
}

TEST_F(Startup, SigtermTakesTheQuitPath) {
    AppShell s(services, clock);
    closing = &s;
    s.installSignalHandlers();
    std::raise(SIGTERM);
    EXPECT_SOON(log.contains("pictBibSave"));
    EXPECT_EQ(log, QStringList({"quit", "prefsSave", "bibliothekSave", "pictBibSave"}));
}

// A dialog that Escape does not cancel, as a new show's template chooser.
struct InsistingDialog : QDialog {
    int refused = 0;
    void reject() override { ++refused; }
};

// A signal while a menu and a modal dialog over it run their own loops: both are ended first,
// also the dialog that refuses a cancel, and the quit runs only once the dialog's caller has
// its answer.
TEST_F(Startup, SigtermEndsTheModalLoopsBeforeTheQuit) {
    AppShell s(services, clock);
    closing = &s;
    s.installSignalHandlers();
    InsistingDialog dialog;
    QStringList seen;
    QTimer::singleShot(0, &dialog, [&] {
        QMenu menu;
        menu.addAction(QStringLiteral("Eintrag"));
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        seen << (menu.exec(QPoint(0, 0)) ? "chosen" : "menu ended");
    });
    // Should the signal not end the loops, the test fails rather than waits for ever.
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(7); });
    seen << QString::number(dialog.exec());
    log << seen.join(u',');
    EXPECT_SOON(log.contains("pictBibSave"));
    EXPECT_EQ(log,
              QStringList({"menu ended,0", "quit", "prefsSave", "bibliothekSave", "pictBibSave"}));
    EXPECT_EQ(dialog.refused, 1);
}

TEST_F(Startup, ActivationRescansOnlyAfterTheLoadAndRemotesFollowThePreference) {
    AppShell shell(services, clock);
    prefs::AppleRemoteUse = true;
    shell.Activate();
    EXPECT_EQ(log, QStringList({"startRemotes"}));

    log.clear();
    App().fullyloaded = true;
    App().presenting = true;
    shell.Activate();
    EXPECT_EQ(log, QStringList({"readFoils", "readPictures", "activate(0)", "startRemotes"}));

    log.clear();
    prefs::AppleRemoteUse = false;
    shell.Activate();
    shell.Deactivate();
    EXPECT_EQ(log, QStringList({"readFoils", "readPictures", "activate(0)", "stopRemotes"}));
}

TEST_F(Startup, AlternateLookOnItsDays) {
    clock.date = QDate(2026, 5, 1);
    QPointer<WinStartup> alt = new WinStartup(services, clock);
    EXPECT_TRUE(alt->stVersion->isHidden());
    EXPECT_TRUE(alt->stEmail->isHidden());
    EXPECT_TRUE(alt->stCopyright->isHidden());
    EXPECT_EQ(alt->stWeb->y(), 283);
    EXPECT_EQ(alt->windowTitle(), "chorallumiant 3.0.6");
    alt->close();

    clock.date = QDate(2026, 5, 2);
    auto* plain = new WinStartup(services, clock);
    EXPECT_FALSE(plain->stVersion->isHidden());
    EXPECT_EQ(plain->windowTitle(), "chorallumiant");
    plain->showasinfowin(true); // Shift held
    EXPECT_TRUE(plain->stVersion->isHidden());
    plain->close();
}

TEST_F(Startup, AboutBoxTickerVersionLabelAndLinks) {
    QPointer<WinStartup> w = new WinStartup(services, clock);
    RecordingUrlOpener browser;
    QList<QUrl>& opened = browser.opened;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

    // Splash role: links, Escape and clicks do nothing.
    QTest::mouseClick(w->stWeb, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_Escape);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w->stVersion, &enter);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(w->tiVersion->isActive());
    ASSERT_FALSE(w.isNull());

    w->showasinfowin(false);
    EXPECT_TRUE(w->stLadefolien->isHidden());
    EXPECT_TRUE(w->ProgBarStart->isHidden());
    EXPECT_FALSE(w->stHTVCP->isHidden());
    EXPECT_TRUE(w->tiThanks->isActive());
    EXPECT_EQ(w->tiThanks->interval(), 2000);
    const QString first = w->stHTVCP->text();
    EXPECT_TRUE(first.contains('\n'));
    w->tiThanks_Action();
    EXPECT_EQ(w->stHTVCP->text(), first);
    w->tiThanks_Action();
    EXPECT_NE(w->stHTVCP->text(), first);

    QApplication::sendEvent(w->stVersion, &enter);
    EXPECT_TRUE(w->tiVersion->isActive());
    w->tiVersion_Action();
    EXPECT_TRUE(w->stVersion->text().startsWith("Build: "));
    w->tiVersion_Action();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->stVersion, &leave);
    EXPECT_FALSE(w->tiVersion->isActive());
    EXPECT_EQ(w->stVersion->text(), "Version 3.0.6");
    QApplication::sendEvent(w->stVersion, &enter);
    w->tiVersion_Action(); // goes on where it stopped
    EXPECT_EQ(w->stVersion->text(), "Version 3.0.6");

    QTest::mouseClick(w->stWeb, Qt::LeftButton);
    QTest::mouseClick(w->stEmail, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].scheme(), "mailto");
    ASSERT_FALSE(w.isNull());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_SOON(w.isNull());
}

} // namespace

namespace {

// The whole start with the real stand-ins: a fresh library folder, the splash chain, the main
// window, and "Beenden" from its menu.
TEST(StartupEndToEnd, FreshLibraryStartsAndQuitsOnBeenden) {
    QTemporaryDir library;
    const QString savedRoot = prefs::libraryrootfolder;
    prefs::libraryrootfolder.clear();
    AppWiring wiring;
    UserDialogs::Scope dialogs{FakeDialogs::instance()};
    AppServices services = AppWiring::appServices();
    services.chooseLibraryFolder = [&] { prefs::libraryrootfolder = library.path(); };
    services.showException = [](const QString& report) { ADD_FAILURE() << report.toStdString(); };
    bool quit = false;
    AppShell* closing = nullptr;
    services.quit = [&] {
        quit = true;
        closing->Close();
    };
    AppShell shell(services);
    closing = &shell;
    shell.Open();
    QPointer<WinStartup> splash = shell.splash();
    EXPECT_SOON_WITHIN(MainWindow::main()->isVisible(), 10000);
    EXPECT_SOON(splash.isNull());
    EXPECT_TRUE(App().fullyloaded);
    EXPECT_TRUE(QFileInfo(library.path() + "/Songs").isDir());
    EXPECT_TRUE(QFileInfo(library.path() + "/Pictures").isDir());

    auto* beenden = MainWindow::main()->findChild<QAction*>("FileQuit");
    ASSERT_NE(beenden, nullptr);
    beenden->trigger();
    EXPECT_TRUE(quit);
    EXPECT_FALSE(MainWindow::main()->isVisible());
    prefs::libraryrootfolder = savedRoot;
}

} // namespace
