/*
 * Pins down the menu tree and the rules that decide which items are enabled, who runs a chosen
 * command and which window a close command acts on. MenuModel supplies the fixed entries and the
 * application's own names; MenuRules combines these with what the front window and a focused text
 * field offer. The rules take plain sets and lists, so most cases are tables of literal input
 * without a real window. WindowStack is checked with bare QObjects, since only their order and
 * lifetime matter to it.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "shell/MenuModel.h"
#include "shell/MenuRules.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"

namespace {

using namespace MenuNames;
using MenuRules::Toolbar;

// Duplicates collapse here, so a name listed twice in a table has no effect. Both iterators must
// come from the same list, which the reference parameter ensures.
QSet<QString> set(const QStringList& names) {
    return QSet<QString>(names.begin(), names.end());
}

// Fills in the application's share of a context, which holds whatever window is in front. The
// names are read from MenuModel instead of being repeated here, so the enabling table below tests
// the model and the rules together.
MenuRules::Context withApplication() {
    MenuRules::Context c;
    c.appHandlers = set(MenuModel::applicationHandlerNames());
    c.appEnabled = set(MenuModel::applicationEnabledNames());
    return c;
}

TEST(MenuModel, TreeNamesCaptionsAndShortcuts) {
    const auto& all = MenuModel::entries();
    QSet<QString> seen;
    for (const MenuEntry& e : all) {
        EXPECT_FALSE(seen.contains(e.Name)) << e.Name.toStdString();
        // A parent has to be listed before its children. Since names are inserted in list order,
        // seen holds exactly the entries before this one.
        if (!e.parent.isEmpty()) {
            EXPECT_TRUE(seen.contains(e.parent)) << e.Name.toStdString() << " before its parent";
        }
        seen.insert(e.Name);
        // Neither a separator nor a submenu runs a command, so a shortcut on one would have
        // nothing to trigger.
        if (e.kind == MenuEntryKind::Separator || e.kind == MenuEntryKind::Submenu) {
            EXPECT_TRUE(e.KeyboardShortcut.isEmpty()) << e.Name.toStdString();
        }
    }
    // Three menus, their entries in screen order, plus the toolbar item.
    EXPECT_EQ(all.size(), 3 + 27 + 12 + 5 + 1);

    struct Case {
        QString name, parent, text, shortcut;
        bool autoEnable;
    };
    // A sample of entries with each field spelled out. The autoEnable column matters most for the
    // enabling table further down: "Sichern als ..." has it and can be enabled by a bound handler
    // alone, while the 2.1 export lacks it and needs to be enabled by name.
    const Case cases[] = {
        {UntitledMenu1, "", "Ablage", "", false},
        {AblageNeueShow, UntitledMenu1, "Neue Präsentation", "Cmd+Shift+N", false},
        {AblageSichern, UntitledMenu1, "Sichern", "Cmd+S", true},
        {AblageSichernals, UntitledMenu1, "Sichern als ...", "Cmd+Shift+S", true},
        {ImportierenFolieClipboard, AblageImport, "Lied aus der Zwischenablage", "", true},
        {ExportierenChorallumiant2, AblageExportieren, "Chorallumiant 2.1 - Datei", "", false},
        {"UntitledMenu2", AblageExportieren, "-", "", true},
        {SynchronisierenMitlokalemOrdner, AblageSynchronisieren, "Mit lokalem Ordner ...", "",
         false},
        {AblageHauptfensterzeigen, UntitledMenu1, "Hauptfenster zeigen", "Cmd+1", false},
        {AblageSymbolleiste, UntitledMenu1, "Symbolleiste einblenden", "", false},
        {FileQuit, UntitledMenu1, "Beenden", "Cmd+Q", true},
        {UntitledMenu0, "", "Bearbeiten", "", false},
        {BearbeitenAllesAuswaehlen, UntitledMenu0, "Alles Auswählen", "Cmd+A", false},
        {BearbeitenwinSep, UntitledMenu0, "-", "", false},
        {BearbeitenVoreinstellungen, UntitledMenu0, "Voreinstellungen ...", "Cmd+,", false},
        {HelpMenu, "", "Help", "", false},
        {AppleUeberChorallumiant, HelpMenu, "Über Chorallumiant", "", false},
    };
    for (const Case& c : cases) {
        const MenuEntry* e = MenuModel::entry(c.name);
        ASSERT_NE(e, nullptr) << c.name.toStdString();
        EXPECT_EQ(e->parent, c.parent) << c.name.toStdString();
        EXPECT_EQ(e->Text, c.text) << c.name.toStdString();
        EXPECT_EQ(e->KeyboardShortcut, c.shortcut) << c.name.toStdString();
        EXPECT_EQ(e->AutoEnable, c.autoEnable) << c.name.toStdString();
    }
    // The toolbar item follows "Hauptfenster zeigen" and is the only checkable one.
    qsizetype shown = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].Name == AblageHauptfensterzeigen)
            shown = i;
        EXPECT_EQ(all[i].checkable, all[i].Name == AblageSymbolleiste);
    }
    // The list order is the screen order, so the next index is the next item on screen. If no
    // entry had matched in the loop, shown would still be -1 and this would compare entry 0.
    EXPECT_EQ(all[shown + 1].Name, AblageSymbolleiste);
    EXPECT_EQ(MenuModel::entry(FileQuit)->itemClass, MenuItemClass::QuitMenuItem);
    // An unknown name gives a null pointer, so a caller with a name that may not exist has to test
    // the result before using it.
    EXPECT_EQ(MenuModel::entry("nichtda"), nullptr);
}

TEST(MenuModel, CommandKeyBecomesControl) {
    // On macOS Qt itself treats CTRL as the Command key, so the one mapping gives the usual
    // shortcut on each platform.
    EXPECT_EQ(MenuModel::keySequence("Cmd+N"), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(MenuModel::keySequence("Cmd+Shift+P"),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    EXPECT_EQ(MenuModel::keySequence("Cmd+1"), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_EQ(MenuModel::keySequence("Cmd+,"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_TRUE(MenuModel::keySequence("").isEmpty());
}

// The front windows as they bind and enable their items.
struct Front {
    QString what;
    // Three separate sources feed the rules: items the window has a handler for, items it enables
    // by name, and edit commands the focused text field offers. A row names only the ones it needs
    // and the defaults leave the rest empty.
    QStringList handlers = {};
    QStringList enabled = {};
    QStringList textField = {};
    Toolbar toolbar = Toolbar::None;
};

// Printing, selecting all and "Zusammenfassen" are bound here but missing from the enabled list
// below. The table uses printing and "Zusammenfassen" to show that a handler alone does not enable
// an item.
const QStringList songEditorHandlers = {ExportierenChorallumiant2,
                                        ExportierenTextexportieren,
                                        AblageSichern,
                                        ExportierenChorallumiantXMLDatei,
                                        BearbeitenAllesAuswaehlen,
                                        BearbeitenZusammenfassen,
                                        AblageDrucken};
// AblageExportieren is the parent of the export items and has no handler of its own, so the window
// has to enable it by name to make the items under it reachable.
const QStringList songEditorEnabled = {AblageExportieren, ExportierenChorallumiant2,
                                       ExportierenTextexportieren, ExportierenChorallumiantXMLDatei,
                                       AblageSichern};
// Several items are bound here without being in the enabled list. Of these, "Sichern als ..." is
// still expected on, while the 2.1 export, duplicating and copying are expected off.
const QStringList showHandlers = {AblageDrucken,
                                  AblageSichern,
                                  ExportierenChorallumiant2,
                                  BearbeitenDuplizieren,
                                  AblageSichernals,
                                  AblageAlsVorlagesichern,
                                  EditCopy,
                                  EditClear};
const QStringList showEnabled = {AblageDrucken, AblageSichern, AblageAlsVorlagesichern};
// ExportierenListe is bound here but left out of the enabled list for one row. The table expects
// it on with and without a selected row, so its handler has to be enough.
const QStringList mainHandlers = {AblageDrucken,
                                  EditClear,
                                  ExportierenChorallumiant2,
                                  ExportierenChorallumiantXMLDatei,
                                  ExportierenTextexportieren,
                                  ExportierenListe};
// Used for the main window with one row selected. Without a row the table passes only printing and
// the export submenu, and EditClear and the 2.1 export have to go off although their handlers stay
// bound.
const QStringList mainOneRowEnabled = {AblageDrucken,
                                       AblageExportieren,
                                       EditClear,
                                       ExportierenTextexportieren,
                                       ExportierenChorallumiant2,
                                       ExportierenChorallumiantXMLDatei};

TEST(MenuRules, EnablingTable) {
    struct Case {
        Front front;
        QStringList on;
        QStringList off;
    };
    // What the application provides with no window open. Only the first row checks this list; the
    // later rows name just the items that tell their window apart.
    const QStringList alwaysOn = {AblageNeueFolie,
                                  AblageNeueShow,
                                  AblageShowoeffnen,
                                  AblageSchliessen,
                                  AblageHauptfensterzeigen,
                                  AblagePapierformat,
                                  FileQuit,
                                  BearbeitenVoreinstellungen,
                                  AblageImport,
                                  ImportierenFolieClipboard,
                                  ImportierenFolieauseinerPowerPointDatei,
                                  AblageImportierenCCLI,
                                  AblageSynchronisieren,
                                  SynchronisierenMitlokalemOrdner,
                                  HelpTippsanzeigen,
                                  HelpNachUpdatesuchen,
                                  HelpZurWebsitegehen,
                                  AppleUeberChorallumiant};
    // An item comes on if it is enabled by name, or if it has AutoEnable and a handler is bound.
    // Example from the song editor: "Sichern als ..." has AutoEnable, but the editor binds no
    // handler for it and does not list it as enabled, so it is expected off. The toolbar item
    // follows its own rule: off with Toolbar::None, on for both Hidden and Shown, and ticked for
    // Shown only.
    const Case cases[] = {
        {{"no window"},
         alwaysOn,
         {AblageSichern, AblageSichernals, AblageAlsVorlagesichern, AblageDrucken,
          AblageExportieren, ExportierenTextexportieren, ExportierenChorallumiant2,
          ExportierenChorallumiantXMLDatei, ExportierenListe, EditUndo, EditCut, EditCopy,
          EditPaste, EditClear, BearbeitenAllesAuswaehlen, BearbeitenZusammenfassen,
          BearbeitenDuplizieren, AblageSymbolleiste}},
        // It binds "Drucken ..." but does not enable it, and AutoEnable is off.
        {{"song editor", songEditorHandlers, songEditorEnabled},
         {AblageSichern, AblageExportieren, ExportierenChorallumiant2, ExportierenTextexportieren},
         {AblageDrucken, AblageSichernals, BearbeitenZusammenfassen, EditClear}},
        // "Sichern als ..." through AutoEnable and its handler; no 2.1 export.
        {{"show preparation", showHandlers, showEnabled},
         {AblageSichernals, AblageSichern, AblageDrucken, AblageAlsVorlagesichern},
         {ExportierenChorallumiant2, BearbeitenDuplizieren, EditCopy, ExportierenListe}},
        {{"main window, one row", mainHandlers, mainOneRowEnabled},
         {EditClear, ExportierenListe, AblageDrucken, ExportierenTextexportieren},
         {AblageSichern, AblageSichernals, EditCopy}},
        {{"main window, no row", mainHandlers, {AblageDrucken, AblageExportieren}},
         {ExportierenListe, AblageDrucken},
         {EditClear, ExportierenChorallumiant2}},
        {{"text field with a selection", {}, {}, {EditCopy, EditCut, EditClear}},
         {EditCopy, EditCut, EditClear},
         {EditPaste, EditUndo, BearbeitenAllesAuswaehlen}},
        {{"toolbar hidden", {}, {}, {}, Toolbar::Hidden}, {AblageSymbolleiste}, {}},
        {{"toolbar shown", {}, {}, {}, Toolbar::Shown}, {AblageSymbolleiste}, {}},
    };
    for (const Case& c : cases) {
        // The application part is the same for each row, and the four fields set below replace
        // everything that depends on the front window.
        MenuRules::Context ctx = withApplication();
        ctx.windowHandlers = set(c.front.handlers);
        ctx.windowEnabled = set(c.front.enabled);
        ctx.textFieldCommands = set(c.front.textField);
        ctx.toolbar = c.front.toolbar;
        const MenuRules::Refresh r = MenuRules::refresh(ctx);
        for (const QString& n : c.on)
            EXPECT_TRUE(r.enabled.contains(n))
                << c.front.what.toStdString() << ": " << n.toStdString();
        for (const QString& n : c.off)
            EXPECT_FALSE(r.enabled.contains(n))
                << c.front.what.toStdString() << ": " << n.toStdString();
        EXPECT_EQ(r.toolbarChecked, c.front.toolbar == Toolbar::Shown)
            << c.front.what.toStdString();
    }
    // A text field never enables anything but the standard edit commands; the submenus with
    // AutoEnable are enabled whatever binds.
    MenuRules::Context ctx;
    // This context has no handlers and no enabled names at all. Of the two commands offered,
    // "Alles Auswählen" is no standard edit command as the rules see it, and "Sichern" stays off
    // despite its AutoEnable, because an offer from a text field does not count as a handler.
    ctx.textFieldCommands = {BearbeitenAllesAuswaehlen, AblageSichern};
    EXPECT_EQ(MenuRules::refresh(ctx).enabled,
              (QSet<QString>{AblageImport, AblageSynchronisieren}));
}

TEST(MenuRules, DispatchGoesToFocusThenWindowThenApplication) {
    using MenuRules::Dispatch;
    // EditPaste is in both the focus and the window set, so the first check settles that the
    // focused control wins. The other names are in one set each, and AblageDrucken is in none,
    // which has to give Dispatch::None.
    const QSet<QString> focus = {EditPaste};
    const QSet<QString> window = {EditPaste, AblageSichern, EditClear};
    const QSet<QString> app = {FileQuit, AblageSchliessen};
    EXPECT_EQ(MenuRules::dispatchTarget(EditPaste, focus, window, app), Dispatch::FocusedControl);
    EXPECT_EQ(MenuRules::dispatchTarget(EditClear, focus, window, app), Dispatch::FrontWindow);
    EXPECT_EQ(MenuRules::dispatchTarget(FileQuit, focus, window, app), Dispatch::Application);
    EXPECT_EQ(MenuRules::dispatchTarget(AblageDrucken, focus, window, app), Dispatch::None);
}

TEST(MenuTarget, BindsRunsAndEnablesByName) {
    MenuTarget target;
    int runs = 0;
    // The handler reports success through its return value, and runMenuHandler is expected to pass
    // true on. For a name without a handler it returns false, and the count staying at 1 shows
    // that no other handler ran instead.
    target._AddMenuHandler(AblageSichern, [&] { return ++runs > 0; });
    EXPECT_TRUE(target.handlesMenuItem(AblageSichern));
    EXPECT_TRUE(target.runMenuHandler(AblageSichern));
    EXPECT_FALSE(target.runMenuHandler(AblageDrucken));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(target.menuHandlerNames(), QSet<QString>{AblageSichern});
}

TEST(WindowRules, SchliessenActsOnTheFrontmostWindowThatIsNotTheImportWindow) {
    using namespace WindowRules;
    using K = WindowKind;
    struct Case {
        // Frontmost window first; index in the expected result is a position in this list, or -1
        // when there is nothing to act on.
        QList<WindowKind> windows;
        CloseAction action;
        int index;
    };
    // Import windows are skipped, not closed: with Import, SongEditor, Main the result is Close at
    // index 1. The main window is only hidden, and it counts only when it is the first window that
    // is not an import window, so ShowPreparation in front of Main gives Close at index 0.
    const Case cases[] = {
        {{}, CloseAction::Nothing, -1},
        {{K::Import}, CloseAction::Nothing, -1},
        {{K::Import, K::Import}, CloseAction::Nothing, -1},
        {{K::Main, K::SongEditor}, CloseAction::HideMain, 0},
        {{K::Import, K::SongEditor, K::Main}, CloseAction::Close, 1},
        {{K::Import, K::Main}, CloseAction::HideMain, 1},
        {{K::Other}, CloseAction::Close, 0},
        {{K::ShowPreparation, K::Main}, CloseAction::Close, 0},
    };
    for (const Case& c : cases) {
        const CloseStep s = schliessen(c.windows);
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.index, c.index);
    }
}

TEST(WindowRules, SynchronisingWaitsForEditorsAndShows) {
    using namespace WindowRules;
    using K = WindowKind;
    EXPECT_FALSE(syncBlocked({}));
    EXPECT_FALSE(syncBlocked({K::Main, K::Import, K::Other}));
    // The position does not matter: an editor behind the main window blocks synchronising just as
    // one in front would.
    EXPECT_TRUE(syncBlocked({K::Main, K::SongEditor}));
    EXPECT_TRUE(syncBlocked({K::ShowPreparation}));
}

TEST(WindowStack, KeepsLiveWindowsFrontmostFirst) {
    WindowStack stack;
    QObject a, b;
    // Created on the heap so that it can be deleted while the stack still lists it.
    auto* c = new QObject;
    stack.raise(&a);
    stack.raise(&b);
    stack.raise(c);
    // Raising a window that is already listed moves it instead of adding it again. After three
    // calls the order is c, b, a; this one makes it a, c, b.
    stack.raise(&a);
    EXPECT_EQ(stack.frontToBack(), (QList<QObject*>{&a, c, &b}));
    // No remove call comes before this. The stack has to drop a destroyed window by itself, or
    // frontToBack would hand out a dangling pointer.
    delete c;
    EXPECT_EQ(stack.frontToBack(), (QList<QObject*>{&a, &b}));
    stack.remove(&a);
    EXPECT_EQ(stack.front(), &b);
    stack.remove(&b);
    // An empty stack gives a null front window, which callers have to expect once the last window
    // is gone.
    EXPECT_EQ(stack.front(), nullptr);
}

} // namespace
