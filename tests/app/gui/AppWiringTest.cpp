#include "support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

#include "app/StartupActions.h"
#include "app/activation.h"
#include "app/gui/AppWiring.h"
#include "app/gui/CCLIImportAction.h"
#include "app/gui/winAction.h"
#include "app/gui/winTipps.h"
#include "exchange/ImportSingleHandover.h"
#include "exchange/ImportWizardHooks.h"
#include "exchange/gui/winImportSingle.h"
#include "exchange/gui/winSync.h"
#include "exchange/sync/SyncRun.h"
#include "itemeditors/gui/LayoutEditorWindow.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "library/LibraryHosts.h"
#include "library/SongChooser.h"
#include "library/cRareNode.h"
#include "mainwindow/gui/MainWindow.h"
#include "mainwindow/gui/SongListView.h"
#include "platform/SleepInhibitor.h"
#include "platform/UrlOpener.h"
#include "prefs/gui/winPref.h"
#include "presentation/PresentationWindows.h"
#include "presentation/cPresentation.h"
#include "shell/AppInfo.h"
#include "shell/AppState.h"
#include "shell/ColourChooser.h"
#include "shell/ConstantWindows.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "shell/MenuModel.h"
#include "shell/SaveAsDialog.h"
#include "shell/UpdateCheck.h"
#include "shell/UserDialogs.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/ChorMenuBar.h"
#include "shell/gui/WinStartup.h"
#include "shell/gui/winUpdateChecking.h"
#include "show/ShowWindows.h"
#include "show/TemplateChooser.h"
#include "show/cShow.h"
#include "show/gui/SongOptionsPane.h"
#include "showeditor/gui/winRareInsert.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/LinkedFileOpener.h"
#include "song/SongSaveDialog.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeChoosers.h"
#include "support/FakeDialogs.h"
#include "templateeditor/gui/winSelectVorlage.h"
#include "templateeditor/gui/winShowVorl.h"
#include "widgets/PrinterDialog.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

using namespace MenuNames;

namespace {

// Takes what the desktop would open in the browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A window of the program in front, with its menu bar.
class FrontWindow : public QWidget {
public:
    FrontWindow() { ChorMenuBar::install(this); }
};

template <typename W> W* shownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// The program as ChorApplication wires it: the real wiring and the application's shell over its
// services, with the recording dialogs in front of the error list and the end of the event
// loop recorded instead of run.
struct RealWiring : ::testing::Test {
    AppWiring wiring;
    UserDialogs::Scope dialogs{FakeDialogs::instance()};
    bool loopEnded = false;
    AppShell shell{[this] {
        AppServices s = AppWiring::appServices();
        s.quit = [this] { loopEnded = true; };
        return s;
    }()};
    // The update check talks to a server that accepts and never answers, so its window stays.
    QTcpServer silentServer;
    UpdateCheck::Access access;
    UpdateCheck::Access::Scope accessInstalled{access};
    UrlRecorder browser;
    FrontWindow front;

    RealWiring() {
        silentServer.listen(QHostAddress::LocalHost);
        access.server = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(silentServer.serverPort()));
        access.idleTimeoutMs = 60000;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        front.show();
        QApplication::setActiveWindow(&front);
    }
    ~RealWiring() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        if (winUpdateChecking* w = winUpdateChecking::existing())
            w->isrunning = false;
        // Only the windows nobody owns: a window of another widget's own (a combo box's list,
        // a dialog's popup) goes with its owner, which still points at it until then.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &front && !w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }

    void choose(const QString& item) {
        ChorMenuBar* bar = ChorMenuBar::of(&front);
        bar->refresh();
        QAction* action = bar->action(item);
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
    }
};

QStringList errorWindows() {
    QStringList out;
    for (const FakeDialogs::Error& e : FakeDialogs::instance().errors)
        out << e.message;
    return out;
}

} // namespace

// The wiring installs an implementation into every seam and leaves none of them behind when it
// goes: a seam still holding one would call into a destroyed object.
TEST(AppWiringSeams, InstalledWhileTheWiringLivesAndFreedAfter) {
    struct Seam {
        const char* name;
        bool (*installed)();
    };
    const Seam seams[] = {
        {"UserDialogs", &UserDialogs::isInstalled},
        {"SaveAsDialog", &SaveAsDialog::isInstalled},
        {"FileChooser", &FileChooser::isInstalled},
        {"ColourChooser", &ColourChooser::isInstalled},
        {"LinkedFileOpener", &LinkedFileOpener::isInstalled},
        {"UrlOpener", &UrlOpener::isInstalled},
        {"ActionWindowHost", &ActionWindowHost::isInstalled},
        {"StartupActionTargets", &StartupActionTargets::isInstalled},
        {"LibraryWindowHost", &LibraryWindowHost::isInstalled},
        {"SongEditorHost", &SongEditorHost::isInstalled},
        {"SongChooser", &SongChooser::isInstalled},
        {"SongSaveDialog", &SongSaveDialog::isInstalled},
        {"ImportSingleEditors", &ImportSingleEditors::isInstalled},
        {"ImportTitleDialog", &ImportTitleDialog::isInstalled},
        {"ImportWizardEditors", &ImportWizardEditors::isInstalled},
        {"ShowWindows", &ShowWindows::isInstalled},
        {"SyncFolderChooser", &SyncFolderChooser::isInstalled},
        {"TemplateChooser", &TemplateChooser::isInstalled},
        {"LayoutEditors", &LayoutEditors::isInstalled},
        {"PresentationWindows", &PresentationWindows::isInstalled},
        {"SleepInhibitor", &SleepInhibitor::isInstalled},
        {"SongOptionsPanes", &SongOptionsPanes::isInstalled},
        {"PrinterDialog", &PrinterDialog::isInstalled},
    };
    {
        AppWiring wiring;
        for (const Seam& s : seams)
            EXPECT_TRUE(s.installed()) << s.name;
    }
    for (const Seam& s : seams)
        EXPECT_FALSE(s.installed()) << s.name;
}

// Every command of the application object, chosen in a window's menu bar, reaches its window,
// or reports in the error list that the window is not there yet.
TEST_F(RealWiring, EachApplicationCommandFindsItsWindowOrItsReport) {
    struct Case {
        QString item;
        std::function<bool()> found;
    };
    const QList<Case> windows = {
        {BearbeitenVoreinstellungen, [] { return shownWindow<winPref>() != nullptr; }},
        {HelpTippsanzeigen, [] { return shownWindow<winTipps>() != nullptr; }},
        {HelpNachUpdatesuchen, [] { return shownWindow<winUpdateChecking>() != nullptr; }},
        {AppleUeberChorallumiant, [] { return shownWindow<WinStartup>() != nullptr; }},
        {AblageHauptfensterzeigen, [] { return shownWindow<MainWindow>() != nullptr; }},
        {AblageNeueFolie, [] { return shownWindow<winRareEdit>() != nullptr; }},
        {AblageNeueShow, [] { return shownWindow<winSVorb>() != nullptr; }},
    };
    // A new show waits for the template chooser; its OK lets the show window through.
    int chooserShown = 0;
    QTimer chooserOk;
    chooserOk.setInterval(10);
    QObject::connect(&chooserOk, &QTimer::timeout, [&] {
        if (winSelectVorlage* chooser = winSelectVorlage::existing();
            chooser && chooser->isVisible()) {
            ++chooserShown;
            chooser->pbOK->click();
        }
    });
    chooserOk.start();
    for (const Case& c : windows) {
        SCOPED_TRACE(c.item.toStdString());
        choose(c.item);
        EXPECT_SOON(c.found());
    }
    chooserOk.stop();
    EXPECT_EQ(chooserShown, 1);
    ShowPreparationWindow* showWindow = shownWindow<winSVorb>();
    EXPECT_EQ(showWindow->show()->vorl->ubdObject(), 1);
    EXPECT_TRUE(errorWindows().isEmpty());

    FakeDialogs::instance().clear();
    {
        FakeFileChooser files;
        choose(AblageShowoeffnen);
        EXPECT_EQ(files.titles(), QStringList{QStringLiteral("Präsentation öffnen")});
    }
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    FakeDialogs::instance().clear();
    choose(ImportierenFolieauseinerPowerPointDatei);
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{powerPointImportMessage});

    choose(HelpZurWebsitegehen);
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(AppInfo::webAddress)});
}

QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

// A SongSelect file chosen from the menu opens a new song editor with the song, its strophes and
// its order; the clipboard item opens the paste import window on the clipboard text, whose
// "Fertig" fills a new song editor.
TEST_F(RealWiring, ImportsReachTheSongEditor) {
    {
        FakeFileChooser files;
        files.answer = QStringLiteral(CHOR_FIXTURES "/ccli/song.txt");
        choose(AblageImportierenCCLI);
        ASSERT_EQ(files.asked.size(), 1);
        EXPECT_EQ(files.asked[0].choice.filter, FileTypes::ccliFilter());
    }
    QPointer<winRareEdit> editor = shownWindow<winRareEdit>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Lobt Gott, ihr Christen[*]"));
    EXPECT_EQ(column(editor->lbRf, 0), (QStringList{"0", "1", "2", "1", "3"}));
    EXPECT_EQ(column(editor->lbRf, 1), (QStringList{"1", "Ref", "2", "Ref", "Bridge"}));
    EXPECT_EQ(editor->efCCLI->toPlainText(), QStringLiteral("123456"));
    EXPECT_FALSE(editor->saved());
    delete editor.data();

    QApplication::clipboard()->setText(QStringLiteral("  V1\n\nR\n\nV2\n\nR  "));
    choose(ImportierenFolieClipboard);
    QPointer<winImportSingle> paste = shownWindow<winImportSingle>();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->efSource->toPlainText(), QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    paste->PushButton1->click();
    paste->PushButton3->click();
    EXPECT_SOON(paste.isNull());
    editor = shownWindow<winRareEdit>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(column(editor->lbRf, 0), (QStringList{"0", "1", "2", "1"}));
    EXPECT_EQ(column(editor->lbRf, 1), (QStringList{"1", "Ref", "2", "Ref"}));
    EXPECT_FALSE(editor->saved());
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

// Counts how often the strophe list of the song editor shown next is rebuilt.
class StropheListRebuilds : public QObject {
public:
    int count = 0;
    StropheListRebuilds() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* editor = qobject_cast<winRareEdit*>(watched);
            editor && event->type() == QEvent::Show && !watching_) {
            watching_ = true;
            connect(editor->lbStr->model(), &QAbstractItemModel::modelReset, this,
                    [this] { ++count; });
        }
        return false;
    }

private:
    bool watching_ = false;
};

// A SongSelect file of many sections reaches the editor whole, its strophe list rebuilt as
// often as for a file of a few sections, not once per section.
TEST_F(RealWiring, ALongSongSelectFileFillsTheEditorInOneGo) {
    QTemporaryDir dir;
    QList<int> rebuilds;
    for (const int sections : {3, 300}) {
        QStringList fields, words;
        for (int i = 0; i < sections; ++i) {
            fields << QStringLiteral("Vers %1").arg(i + 1);
            words << QStringLiteral("Zeile %1").arg(i);
        }
        const QString path = dir.filePath(QStringLiteral("song%1.txt").arg(sections));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[File]\nType=SongSelect Import File\nVersion=3.0\n[S A1]\nTitle=Lang\n"
                    "Fields=" +
                    fields.join(QStringLiteral("/t")) +
                    "\nWords=" + words.join(QStringLiteral("/t")) + "\n")
                       .toUtf8());
        file.close();
        StropheListRebuilds watch;
        FakeFileChooser files;
        files.answer = path;
        choose(AblageImportierenCCLI);
        QPointer<winRareEdit> editor = shownWindow<winRareEdit>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->lbStr->topLevelItemCount(), sections);
        EXPECT_EQ(editor->lbRf->topLevelItemCount(), sections);
        EXPECT_EQ(editor->lbRf->topLevelItem(sections - 1)->text(1), QString::number(sections));
        rebuilds << watch.count;
        editor->rare.reset(); // nothing to ask on closing
        delete editor.data();
    }
    EXPECT_EQ(rebuilds[0], rebuilds[1]);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

// Synchronising opens the wizard, which asks for the folder in Qt's own dialog; cancelling
// the dialog closes the wizard.
TEST_F(RealWiring, SynchronisingOpensTheWizardAskingForTheFolder) {
    QString title;
    QString accept;
    bool wizardOpen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            accept = dialog->labelText(QFileDialog::Accept);
            wizardOpen = winSync::existing() && winSync::existing()->isVisible();
            dialog->reject();
        }
    });
    watcher.start(10);
    choose(SynchronisierenMitlokalemOrdner);
    EXPECT_EQ(title, "Wählen Sie den Ordner zum Synchronisieren aus.");
    EXPECT_EQ(accept, "Auswählen");
    EXPECT_TRUE(wizardOpen);
    EXPECT_EQ(winSync::existing(), nullptr);
    EXPECT_TRUE(errorWindows().isEmpty());
}

// The page setup is modal: it is found on screen and cancelled.
TEST_F(RealWiring, PapierformatShowsThePageSetup) {
    bool seen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    watcher.start(10);
    choose(AblagePapierformat);
    EXPECT_TRUE(seen);
}

// "Schließen" closes the window in front; "Beenden" asks every window and then ends the loop.
TEST_F(RealWiring, SchliessenAndBeenden) {
    FrontWindow other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_SOON(AppMenu::instance().openWindows().value(0) == &other);
    ChorMenuBar::of(&other)->action(AblageSchliessen)->trigger();
    EXPECT_FALSE(other.isVisible());

    choose(FileQuit);
    EXPECT_SOON(loopEnded);
    EXPECT_FALSE(front.isVisible());
}

// Ctrl+, in any window opens the preferences window, armed; a second time brings the same
// window to the front.
TEST_F(RealWiring, CtrlCommaOpensThePreferences) {
    EXPECT_SOON(front.isActiveWindow());
    QTest::keyClick(&front, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_SOON(shownWindow<winPref>() != nullptr);
    winPref* first = shownWindow<winPref>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isinit);
    QApplication::setActiveWindow(&front);
    EXPECT_SOON(front.isActiveWindow());
    QTest::keyClick(&front, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_SOON(QApplication::activeWindow() == first);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<winPref*>(w) && w->isVisible();
    EXPECT_EQ(open, 1);
}

// A rescan that finds songs of the older file format offers their conversion in the start-up
// action window, and marks the main window's song list for rebuilding.
TEST_F(RealWiring, LibraryRescanReachesTheActionWindowAndTheMainWindow) {
    cRareNode::Data data;
    data.filename = QStringLiteral("alt.rare");
    data.fileversion = 3;
    auto old = std::make_shared<cRareNode>(std::move(data));
    App().folien.insert(old->filename(), old);
    MainWindow* main = MainWindow::main();
    main->songList().sthchanged = false;

    LibraryWindowHost::current().setSthchanged();
    LibraryWindowHost::current().XMLConvert();
    EXPECT_TRUE(main->songList().sthchanged);
    winAction* actions = winAction::existing();
    ASSERT_TRUE(actions);
    EXPECT_TRUE(actions->isinlist(QStringLiteral("4")));
    EXPECT_EQ(actions->actions().liste, QList<cRareNodePtr>{old});
}

// The settings pane's layout editor is the template editor, shown on the show's template.
TEST_F(RealWiring, ThePaneOpensTheTemplateEditor) {
    cSEditPrefs pane;
    pane.init(std::make_shared<cShow>());
    auto* editor = dynamic_cast<winShowVorl*>(pane.openLayoutEditor(nullptr, QString()));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Darstellung bearbeiten"));
    EXPECT_EQ(pane.wvorl(), editor);
    EXPECT_TRUE(errorWindows().isEmpty());
    editor->saved = true;
    editor->close();
}

namespace {
class LinkingEditor final : public SongLinkTarget {
public:
    int restores = 0;
    void addChosenLink(const QString&, const QString&) override {}
    void restoreBuechernachVerknRareSel() override { ++restores; }
};
} // namespace

// The song chooser through the wiring: a running presentation's key "E" and the song editor's
// link button each open one, and it goes when the presentation ends or the editor closes.
TEST_F(RealWiring, TheSongChooserOpensForItsCallerAndGoesWithIt) {
    auto pres = std::make_shared<cPresentation>(std::make_shared<cShow>());
    PresentationWindows::current().openSongInsert(*pres, 0);
    QPointer<winRareInsert> chooser = shownWindow<winRareInsert>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->insertType, 0);
    PresentationWindows::current().closeSongInsert(*pres);
    EXPECT_SOON(chooser.isNull());

    LinkingEditor editor;
    SongChooser::current().openForLink(editor);
    chooser = shownWindow<winRareInsert>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Lied auswählen"));
    SongChooser::current().closeForLink(editor);
    EXPECT_SOON(chooser.isNull());
    EXPECT_EQ(editor.restores, 1);
    EXPECT_TRUE(errorWindows().isEmpty());
}

// Keys that reach the main window while a file chooser is coming up, before the desktop has
// made the chooser the active window, go nowhere: not into the search field. "Präsentation
// öffnen ..." asks for its file over a show window that is not shown yet.
TEST_F(RealWiring, KeysTypedWhileAChooserOpensStayOutOfTheMainWindow) {
    AppWiring::appServices().showMainWindow();
    MainWindow* main = MainWindow::existing();
    ASSERT_TRUE(main);
    main->activateWindow();
    QApplication::setActiveWindow(main);
    EXPECT_SOON(main->isActiveWindow());
    main->lbFolien->setFocus();

    bool chooserSeen = false;
    QString searchMeanwhile = QStringLiteral("(nicht gelesen)");
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QFileDialog* chooser = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                chooser = d;
        if (!chooser)
            return;
        watcher.stop();
        chooserSeen = true;
        for (char c : {'j', 'e', 's', 'u'})
            QTest::keyClick(main->windowHandle(), c);
        searchMeanwhile = main->efSuche->text();
        chooser->reject();
    });
    watcher.start(10);
    QTest::keyClick(main->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_SOON(chooserSeen);
    EXPECT_EQ(searchMeanwhile, QString());
    EXPECT_SOON(winSVorb::all().isEmpty());

    // With the chooser gone, typing in the main window searches again.
    QTest::keyClick(main->windowHandle(), 'x');
    EXPECT_SOON(main->efSuche->text() == QStringLiteral("x"));
}

#include "AppWiringTest.moc"
