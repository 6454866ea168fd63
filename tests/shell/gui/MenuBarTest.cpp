/*
 * Tests the menu from its model to the commands it runs. Every window has a bar of its own, but
 * all bars share one AppMenu, which holds the application commands and the visibility of items. A
 * refresh asks the window which items it enables, and a chosen item goes to the focused control,
 * then the window, then the application. The fixture binds recorders as application commands, and
 * some tests replace them with the program's real ones. Because AppMenu and the main window
 * outlive a test, bindings, visibility and windows must be put back at its end.
 */
#include "support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "app/gui/AppWiring.h"
#include "mainwindow/gui/MainWindow.h"
#include "shell/AppState.h"
#include "shell/ConstantWindows.h"
#include "shell/MenuModel.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppMenuCommands.h"
#include "shell/gui/ChorMenuBar.h"
#include "support/FakeDialogs.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

using namespace MenuNames;

// A front window that binds and enables items and has a toolbar to show and hide.
class BindingWindow : public QMainWindow, public MenuTarget, public ToolbarHolder {
public:
    // Item names this window enables at a refresh. Tests change the list and refresh again to see
    // the items follow.
    QStringList enables;
    // While this is false the window reports no toolbar and the toolbar item stays disabled.
    bool withToolbar = false;
    bool barShown = true;

    BindingWindow() { ChorMenuBar::install(this); }
    // Only adds to the set, so what others have enabled before stays enabled.
    void EnableMenuItems(QSet<QString>& enabled) const override {
        for (const QString& n : enables)
            enabled.insert(n);
    }
    bool hasToolbar() const override { return withToolbar; }
    bool toolbarVisible() const override { return barShown; }
    void toggleToolbar() override { barShown = !barShown; }
};

// A control that binds "Einfügen" itself.
class PasteField : public QLineEdit, public MenuTarget {
public:
    explicit PasteField(QWidget* parent) : QLineEdit(parent) {}
};

// Records application commands by name and lets a test decide which windows count as open and of
// what kind they are.
struct MenuBar : ::testing::Test {
    QStringList calls;
    QList<QWidget*> windows;
    // Overrides the kind of single windows, so that a plain QWidget can pass for a song editor or
    // an import window.
    QHash<const QObject*, WindowRules::WindowKind> kinds;

    MenuBar() {
        MenuCommandServices s;
        // The returned lambda keeps a copy of the pointer, which stays valid because the names are
        // string literals, and writes to calls through the captured fixture.
        auto record = [this](const char* name) { return [this, name] { calls << name; }; };
        s.about = record("about");
        s.quit = record("quit");
        s.newSong = record("newSong");
        s.newShow = record("newShow");
        s.openShow = record("openShow");
        // Unlike the other commands this one also does its work, so a test can see the main window
        // appear.
        s.showMainWindow = [this] {
            calls << "showMainWindow";
            MainWindow::main()->show();
        };
        s.pageSetup = record("pageSetup");
        s.preferences = record("preferences");
        s.updateCheck = record("updateCheck");
        s.website = record("website");
        s.tips = record("tips");
        s.synchronise = record("synchronise");
        s.importClipboard = record("importClipboard");
        s.importCCLI = record("importCCLI");
        s.openWindows = [this] { return windows; };
        // A window without an entry in kinds is classified by the program's own rule.
        s.kindOf = [this](const QObject* w) { return kinds.value(w, AppMenu::kindOf(w)); };
        AppMenu::instance().bindApplicationCommands(s);
    }
    // The commands capture this fixture, so they must be unbound before it is gone. The item is
    // made visible again because some tests hide it, and that state belongs to the shared menu.
    // Closing the remaining program windows keeps them out of the next test's window list.
    ~MenuBar() override {
        AppMenu::instance().unbindApplicationCommands();
        AppMenu::instance().setItemVisible(AblageHauptfensterzeigen, true);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (AppMenu::isProgramWindow(w))
                w->close();
    }
};

TEST_F(MenuBar, EveryItemIsAnActionNamedAfterIt) {
    BindingWindow w;
    ChorMenuBar* bar = ChorMenuBar::of(&w);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w.menuBar(), bar);
    // Separators are looked up by name as well, since they can be shown and hidden like items;
    // only real items have a text and a shortcut to compare.
    for (const MenuEntry& e : MenuModel::entries()) {
        QAction* a = bar->findChild<QAction*>(e.Name);
        ASSERT_NE(a, nullptr) << e.Name.toStdString();
        EXPECT_EQ(a->isSeparator(), e.kind == MenuEntryKind::Separator);
        if (e.kind == MenuEntryKind::Item) {
            EXPECT_EQ(a->text(), e.Text);
            EXPECT_EQ(a->shortcut(), MenuModel::keySequence(e.KeyboardShortcut));
        }
    }
    const QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "Ablage");
    EXPECT_EQ(top[1]->text(), "Bearbeiten");
    EXPECT_EQ(top[2]->text(), "Help");
    EXPECT_EQ(bar->action(AblageNeueShow)->shortcut(), QKeySequence("Ctrl+Shift+N"));
    // With Alt (the Option key) the new show asks for its template.
    EXPECT_EQ(
        bar->action(AblageNeueShow)->shortcuts(),
        (QList<QKeySequence>{QKeySequence("Ctrl+Shift+N"), QKeySequence("Ctrl+Shift+Alt+N")}));
    // On Linux the preferences stay in "Bearbeiten", so its separator stays.
    EXPECT_TRUE(bar->action(BearbeitenwinSep)->isVisible());
    QMenu* ablage = bar->menu(UntitledMenu1);
    ASSERT_NE(ablage, nullptr);
    EXPECT_EQ(ablage->actions().first()->objectName(), AblageNeueFolie);
    EXPECT_EQ(bar->menu(AblageImport)->actions().size(), 3);
}

// Alt pressed and released in an open menu leaves it open (the Option key held while an item
// is chosen with the keyboard), where the style would close it.
TEST_F(MenuBar, AnOpenMenuStaysOpenWhenAltIsPressed) {
    BindingWindow w;
    w.show();
    QMenu* ablage = ChorMenuBar::of(&w)->menu(UntitledMenu1);
    // popup() returns at once, where exec() would block the test until the menu is closed.
    ablage->popup(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ablage));
    QTest::keyPress(ablage, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(ablage, Qt::Key_Alt);
    EXPECT_TRUE(ablage->isVisible());
    // Escape must still close the menu: only Alt is kept from doing so.
    QTest::keyClick(ablage, Qt::Key_Escape);
    EXPECT_FALSE(ablage->isVisible());
}

TEST_F(MenuBar, RefreshFollowsTheWindowItBelongsTo) {
    BindingWindow editor;
    editor._AddMenuHandler(AblageSichern, [] { return true; });
    // A handler alone does not enable every item. This one has a handler but is missing from
    // enables, so it stays disabled, while AblageSichern further down stays enabled by its handler
    // after enables has been emptied.
    editor._AddMenuHandler(AblageDrucken, [] { return true; });
    editor.enables = {AblageSichern, AblageAlsVorlagesichern};
    BindingWindow plain;
    ChorMenuBar* e = ChorMenuBar::of(&editor);
    ChorMenuBar* p = ChorMenuBar::of(&plain);
    e->refresh();
    p->refresh();
    EXPECT_TRUE(e->action(AblageSichern)->isEnabled());
    EXPECT_FALSE(e->action(AblageDrucken)->isEnabled());
    EXPECT_FALSE(p->action(AblageSichern)->isEnabled());
    EXPECT_TRUE(p->action(AblageNeueFolie)->isEnabled());
    EXPECT_TRUE(p->action(AblageImport)->isEnabled());
    EXPECT_FALSE(p->action(AblageSymbolleiste)->isEnabled());

    // Opening a menu refreshes it.
    EXPECT_TRUE(e->action(AblageAlsVorlagesichern)->isEnabled());
    editor.enables.clear();
    // Emitting the signal by hand runs the same refresh as opening the menu, with no popup on the
    // screen.
    emit e->menu(UntitledMenu1)->aboutToShow();
    EXPECT_FALSE(e->action(AblageAlsVorlagesichern)->isEnabled());
    EXPECT_TRUE(e->action(AblageSichern)->isEnabled()); // AutoEnable and its handler
}

TEST_F(MenuBar, ToolbarItemFollowsTheWindowsBar) {
    BindingWindow w;
    w.withToolbar = true;
    ChorMenuBar* bar = ChorMenuBar::of(&w);
    bar->refresh();
    QAction* item = bar->action(AblageSymbolleiste);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(w.barShown);
    // Qt flips a checkable action by itself when it is triggered. The refresh reads the state from
    // the window again, so the check below tests the tie to barShown and not Qt's own flip.
    bar->refresh();
    EXPECT_FALSE(item->isChecked());
}

// A window that does not implement the interface shows and hides its first toolbar.
TEST_F(MenuBar, ToolbarItemReachesTheWindowsFirstToolbar) {
    QMainWindow w;
    ChorMenuBar* bar = ChorMenuBar::install(&w);
    bar->refresh();
    EXPECT_FALSE(bar->action(AblageSymbolleiste)->isEnabled());
    // The bar was installed before the toolbar existed, so the refresh must look for a toolbar
    // anew each time and not remember that there was none.
    auto* toolbar = new ZRToolbar(&w);
    toolbar->openBar();
    w.setCentralWidget(new QWidget);
    bar->refresh();
    EXPECT_TRUE(bar->action(AblageSymbolleiste)->isEnabled());
    EXPECT_TRUE(bar->action(AblageSymbolleiste)->isChecked());
    bar->action(AblageSymbolleiste)->trigger();
    EXPECT_FALSE(toolbar->IsVisible());
    bar->refresh();
    EXPECT_FALSE(bar->action(AblageSymbolleiste)->isChecked());
    // A toolbar that may not be hidden disables the item, even though this one is hidden at the
    // moment.
    toolbar->CanBeHidden = false;
    bar->refresh();
    EXPECT_FALSE(bar->action(AblageSymbolleiste)->isEnabled());
}

TEST_F(MenuBar, DispatchPrefersFocusThenWindowThenApplication) {
    BindingWindow w;
    auto* field = new PasteField(&w);
    w.setCentralWidget(field);
    QStringList ran;
    field->_AddMenuHandler(EditPaste, [&] {
        ran << "field";
        return true;
    });
    w._AddMenuHandler(EditPaste, [&] {
        ran << "window";
        return true;
    });
    w._AddMenuHandler(AblageSchliessen, [&] {
        ran << "window close";
        return true;
    });
    w.enables = {EditPaste};
    w.show();
    // A widget gets the keyboard focus only in the active window, and dispatch starts at the
    // focused widget.
    QApplication::setActiveWindow(&w);
    field->setFocus();
    EXPECT_SOON(field->hasFocus());
    AppMenu& menu = AppMenu::instance();
    // Both the field and the window bind this item; "field" alone in the list below shows that
    // dispatch stops at the first target that has a handler.
    EXPECT_TRUE(menu.dispatch(EditPaste, &w));
    // The field has no handler for this one, so the window's runs, ahead of the application's.
    EXPECT_TRUE(menu.dispatch(AblageSchliessen, &w));
    // False does not mean that nothing ran: the result is the handler's own, and calls shows below
    // that the command was reached.
    EXPECT_FALSE(menu.dispatch(AblagePapierformat, &w)); // the application's returns false
    EXPECT_EQ(ran, (QStringList{"field", "window close"}));
    EXPECT_EQ(calls, QStringList{"pageSetup"});
    // A disabled item runs nothing.
    EXPECT_FALSE(menu.dispatch(AblageDrucken, &w));
}

TEST_F(MenuBar, TextFieldsOfferAndPerformTheEditCommands) {
    BindingWindow w;
    // A plain QLineEdit binds no menu handlers, so here the menu itself must offer and perform the
    // editing.
    auto* field = new QLineEdit("Halleluja", &w);
    w.setCentralWidget(field);
    w.show();
    QApplication::setActiveWindow(&w);
    field->setFocus();
    EXPECT_SOON(field->hasFocus());
    ChorMenuBar* bar = ChorMenuBar::of(&w);
    bar->refresh();
    EXPECT_FALSE(bar->action(EditCopy)->isEnabled());
    field->selectAll();
    bar->refresh();
    EXPECT_TRUE(bar->action(EditCopy)->isEnabled());
    EXPECT_TRUE(bar->action(EditCut)->isEnabled());
    // Cutting also fills the clipboard, which the paste below depends on, so the two steps cannot
    // change places.
    bar->action(EditCut)->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "Halleluja");
    bar->refresh();
    EXPECT_TRUE(bar->action(EditPaste)->isEnabled());
    bar->action(EditPaste)->trigger();
    EXPECT_EQ(field->text(), "Halleluja");
}

TEST_F(MenuBar, ApplicationCommandsHandOverToTheirWindows) {
    BindingWindow w;
    ChorMenuBar* bar = ChorMenuBar::of(&w);
    bar->refresh();
    const std::pair<QString, const char*> cases[] = {
        {AblageNeueFolie, "newSong"},
        {AblageNeueShow, "newShow"},
        {AblageShowoeffnen, "openShow"},
        {AblagePapierformat, "pageSetup"},
        {BearbeitenVoreinstellungen, "preferences"},
        {HelpNachUpdatesuchen, "updateCheck"},
        {HelpZurWebsitegehen, "website"},
        {HelpTippsanzeigen, "tips"},
        {ImportierenFolieClipboard, "importClipboard"},
        {AblageImportierenCCLI, "importCCLI"},
        {AppleUeberChorallumiant, "about"},
        {FileQuit, "quit"},
    };
    for (const auto& [item, call] : cases) {
        // Emptied before each item, so that the comparison proves that this one command ran and no
        // other.
        calls.clear();
        bar->action(item)->trigger();
        EXPECT_EQ(calls, QStringList{call}) << item.toStdString();
    }
    calls.clear();
    bar->action(ImportierenFolieauseinerPowerPointDatei)->trigger();
    EXPECT_TRUE(calls.isEmpty());
    // This import has no command among the services; choosing it only shows a message.
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{powerPointImportMessage});
}

TEST_F(MenuBar, SynchronisingWaitsUntilEditorsAndShowsAreClosed) {
    QWidget editor;
    QWidget other;
    kinds.insert(&editor, WindowRules::WindowKind::SongEditor);
    // The editor stands behind another window, so the check has to go through the whole list and
    // not just the front window.
    windows = {&other, &editor};
    AppMenu::instance().application().runMenuHandler(SynchronisierenMitlokalemOrdner);
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{WindowRules::syncBlockedMessage});
    EXPECT_TRUE(calls.isEmpty());
    // The editor object still exists; what counts is that it is no longer in the list of open
    // windows.
    windows = {&other};
    AppMenu::instance().application().runMenuHandler(SynchronisierenMitlokalemOrdner);
    EXPECT_EQ(calls, QStringList{"synchronise"});
}

TEST_F(MenuBar, SchliessenLeavesImportWindowsAlone) {
    QWidget import, editor;
    import.show();
    editor.show();
    kinds.insert(&import, WindowRules::WindowKind::Import);
    // The import window is in front, yet it is passed over and the editor behind it is closed.
    windows = {&import, &editor};
    MenuTarget& app = AppMenu::instance().application();
    app.runMenuHandler(AblageSchliessen);
    EXPECT_TRUE(import.isVisible());
    EXPECT_FALSE(editor.isVisible());
    windows = {&import};
    app.runMenuHandler(AblageSchliessen);
    EXPECT_TRUE(import.isVisible());
    // With no window to close, the handler reports that it did nothing.
    windows = {};
    EXPECT_FALSE(app.runMenuHandler(AblageSchliessen));
}

// The main window's close policy with the real window list: hidden while another window is
// open, brought back by "Hauptfenster zeigen", whose item shows exactly while it is hidden.
TEST_F(MenuBar, SchliessenHidesTheMainWindowAndHauptfensterZeigenBringsItBack) {
    AppMenu& menu = AppMenu::instance();
    // Replaces the fixture's recorders with the program's real commands. Only quit is exchanged,
    // for a failure, because closing the main window while another window is open must hide it and
    // not end the program.
    menu.bindApplicationCommands([] {
        MenuCommandServices s = AppWiring::menuCommands();
        s.quit = [] { ADD_FAILURE() << "quit"; };
        return s;
    }());
    // Starting state for a visible main window: there is nothing to bring back, so the item is
    // hidden.
    menu.setItemVisible(AblageHauptfensterzeigen, false);
    MainWindow* main = MainWindow::main();
    main->show();
    BindingWindow other;
    other.show();
    main->raise();
    QApplication::setActiveWindow(main);
    // The list has the front window first. The test waits until that is the main window, since the
    // close command acts on the front window.
    EXPECT_SOON((menu.openWindows().value(0)) == (main));
    ChorMenuBar* mainBar = ChorMenuBar::of(main);
    ChorMenuBar* otherBar = ChorMenuBar::of(&other);
    EXPECT_FALSE(mainBar->action(AblageHauptfensterzeigen)->isVisible());

    mainBar->action(AblageSchliessen)->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(other.isVisible());
    // Visibility is kept once for all bars, so closing through the main window's bar shows the
    // item in the other window's bar as well.
    EXPECT_TRUE(otherBar->action(AblageHauptfensterzeigen)->isVisible());
    EXPECT_EQ(menu.openWindows(), QList<QWidget*>{&other});

    otherBar->refresh();
    otherBar->action(AblageHauptfensterzeigen)->trigger();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(otherBar->action(AblageHauptfensterzeigen)->isVisible());
    EXPECT_FALSE(mainBar->action(AblageHauptfensterzeigen)->isVisible());
    // main() hands out one shared window, which would otherwise live on into the next test.
    delete main;
}

// The hide event of the main window's own teardown reaches the menu's filter: by then the
// window is no MainWindow any more and must not be handed out as one.
TEST_F(MenuBar, TheMainWindowIsNotHandedOutWhileItIsTakenApart) {
    struct HideWatch : QObject {
        int hides = 0;
        MainWindow* seen = nullptr;
        // Asks for the main window in the middle of the hide event, as the menu's own filter
        // might, and returns false so that the event takes its normal course.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Hide) {
                ++hides;
                seen = MainWindow::existing();
            }
            return false;
        }
    } watch;
    MainWindow* main = MainWindow::main();
    main->show();
    main->installEventFilter(&watch);
    delete main;
    // seen is null from the start, so the null check below means something only if a hide event
    // really came.
    EXPECT_EQ(watch.hides, 1);
    EXPECT_EQ(watch.seen, nullptr);
    EXPECT_EQ(MainWindow::existing(), nullptr);
}

// The same through the keyboard: a shortcut runs the item of the window it is typed in.
TEST_F(MenuBar, ShortcutsWorkInTheWindowTheyAreTypedIn) {
    AppMenu& menu = AppMenu::instance();
    menu.bindApplicationCommands(AppWiring::menuCommands());
    menu.setItemVisible(AblageHauptfensterzeigen, false);
    MainWindow* main = MainWindow::main();
    BindingWindow other;
    other.show();
    main->show();
    QApplication::setActiveWindow(main);
    EXPECT_SOON(main->isActiveWindow());
    // The other window is open, so Ctrl+W hides the main window instead of ending the program.
    QTest::keyClick(main, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(other.isVisible());

    QApplication::setActiveWindow(&other);
    EXPECT_SOON(other.isActiveWindow());
    // Typed in the other window, Ctrl+1 brings the main window back, and the item for it
    // disappears again.
    QTest::keyClick(&other, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(menu.isItemVisible(AblageHauptfensterzeigen));
    // "Neues Lied" asks the song editor host for a new song.
    struct NewSongs final : SongEditorHost {
        void showEditor(QObject*) override {}
        void openSongEditor(const QString&) override {}
        void newSongEditor() override { ++count; }
        int count = 0;
    } editors;
    // Makes editors the host that is asked for a new song. It is declared after editors, so it is
    // destroyed first and never refers to a dead host.
    SongEditorHost::Scope scope(editors);
    QTest::keyClick(&other, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(editors.count, 1);
    delete main;
}

// A window without a shown menu bar (the presentation's control and output windows): the
// menu's shortcuts work there, and its own plain keys stay its own.
TEST_F(MenuBar, AWindowWithoutAShownBarAnswersTheShortcutsAndKeepsItsKeys) {
    struct KeyWindow : QWidget {
        QList<int> keys;
        // Records the key and does not pass it on, so keys holds exactly what reached the window
        // as plain input.
        void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
    } window;
    ChorMenuBar* bar = ChorMenuBar::installShortcuts(&window);
    ASSERT_NE(bar, nullptr);
    // A second call must return the same bar: two sets of equal shortcuts in one window would be
    // ambiguous to Qt, and neither would run.
    EXPECT_EQ(ChorMenuBar::installShortcuts(&window), bar);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_SOON(window.isActiveWindow());
    EXPECT_FALSE(bar->isVisible());
    // W is in the list on purpose as the letter of a menu shortcut: without Ctrl it belongs to the
    // window.
    const QList<int> plain = {Qt::Key_B,      Qt::Key_W,        Qt::Key_I,      Qt::Key_L,
                              Qt::Key_Period, Qt::Key_Comma,    Qt::Key_Left,   Qt::Key_Right,
                              Qt::Key_Space,  Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_V,
                              Qt::Key_E};
    for (int key : plain)
        QTest::keyClick(&window, Qt::Key(key));
    // Comparing whole lists also shows that each key arrived once and in order.
    EXPECT_EQ(window.keys, plain);
    EXPECT_TRUE(calls.isEmpty());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(calls, QStringList{"quit"});
    // The press of Ctrl itself may be recorded, so only the letter is looked for.
    EXPECT_FALSE(window.keys.contains(Qt::Key_Q)) << "the shortcut is not also a key";
}

// With the main window hidden, closing the last other window brings the main window back
// instead of leaving the program without any window.
TEST_F(MenuBar, LastWindowClosedWhileMainIsHiddenBringsItBack) {
    App().fullyloaded = true;
    MainWindow* main = MainWindow::main();
    auto* other = new BindingWindow;
    // The window deletes itself when closed, so other must not be used after its close().
    other->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    other->show();
    main->close();
    ASSERT_FALSE(main->isVisible());
    other->close();
    // The main window may come back only after close() has returned, so the test waits for it.
    EXPECT_SOON(main->isVisible());
    EXPECT_FALSE(AppMenu::instance().isItemVisible(AblageHauptfensterzeigen));
    delete main;
}

} // namespace
