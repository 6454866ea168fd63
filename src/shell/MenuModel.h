#pragma once
// The program's one menu tree: three menus ("Ablage", "Bearbeiten", "Help") with their items,
// submenus and separators in screen order. Every window's menu bar is built from this table;
// an item's name is its key (the objectName of its action, the key of the handler bindings).
// Captions and shortcuts never change after the build. Shortcuts are written as "Cmd+N" or
// "Cmd+Shift+N"; the command key is Ctrl here.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

enum class MenuEntryKind { Menu, Submenu, Item, Separator };
// The three items that a Mac shows in its application menu; here they stay where they are.
enum class MenuItemClass { Plain, AppleMenuItem, PrefsMenuItem, QuitMenuItem };

struct MenuEntry {
    QString Name;
    QString parent; // the menu or submenu it is appended to; empty for the three menus
    QString Text;   // "-" for a separator
    QString KeyboardShortcut;
    bool AutoEnable = false;
    MenuEntryKind kind = MenuEntryKind::Item;
    MenuItemClass itemClass = MenuItemClass::Plain;
    bool checkable = false;
};

// The names that code refers to.
namespace MenuNames {
inline const QString UntitledMenu1 = QStringLiteral("UntitledMenu1");
inline const QString UntitledMenu0 = QStringLiteral("UntitledMenu0");
inline const QString HelpMenu = QStringLiteral("HelpMenu");
inline const QString AblageNeueFolie = QStringLiteral("AblageNeueFolie");
inline const QString AblageNeueShow = QStringLiteral("AblageNeueShow");
inline const QString AblageShowoeffnen = QStringLiteral("AblageShowoeffnen");
inline const QString AblageSchliessen = QStringLiteral("AblageSchliessen");
inline const QString AblageSichern = QStringLiteral("AblageSichern");
inline const QString AblageSichernals = QStringLiteral("AblageSichernals");
inline const QString AblageAlsVorlagesichern = QStringLiteral("AblageAlsVorlagesichern");
inline const QString AblageImport = QStringLiteral("AblageImport");
inline const QString ImportierenFolieClipboard = QStringLiteral("ImportierenFolieClipboard");
inline const QString ImportierenFolieauseinerPowerPointDatei =
    QStringLiteral("ImportierenFolieauseinerPowerPointDatei");
inline const QString AblageImportierenCCLI = QStringLiteral("AblageImportierenCCLI");
inline const QString AblageExportieren = QStringLiteral("AblageExportieren");
inline const QString ExportierenTextexportieren = QStringLiteral("ExportierenTextexportieren");
inline const QString ExportierenChorallumiant2 = QStringLiteral("ExportierenChorallumiant2");
inline const QString ExportierenChorallumiantXMLDatei =
    QStringLiteral("ExportierenChorallumiantXMLDatei");
inline const QString ExportierenListe = QStringLiteral("ExportierenListe");
inline const QString AblageSynchronisieren = QStringLiteral("AblageSynchronisieren");
inline const QString SynchronisierenMitlokalemOrdner =
    QStringLiteral("SynchronisierenMitlokalemOrdner");
inline const QString AblageHauptfensterzeigen = QStringLiteral("AblageHauptfensterzeigen");
inline const QString AblageSymbolleiste = QStringLiteral("AblageSymbolleiste");
inline const QString AblagePapierformat = QStringLiteral("AblagePapierformat");
inline const QString AblageDrucken = QStringLiteral("AblageDrucken");
inline const QString FileQuit = QStringLiteral("FileQuit");
inline const QString EditUndo = QStringLiteral("EditUndo");
inline const QString EditCut = QStringLiteral("EditCut");
inline const QString EditCopy = QStringLiteral("EditCopy");
inline const QString EditPaste = QStringLiteral("EditPaste");
inline const QString EditClear = QStringLiteral("EditClear");
inline const QString BearbeitenAllesAuswaehlen = QStringLiteral("BearbeitenAllesAuswaehlen");
inline const QString BearbeitenZusammenfassen = QStringLiteral("BearbeitenZusammenfassen");
inline const QString BearbeitenDuplizieren = QStringLiteral("BearbeitenDuplizieren");
inline const QString BearbeitenwinSep = QStringLiteral("BearbeitenwinSep");
inline const QString BearbeitenVoreinstellungen = QStringLiteral("BearbeitenVoreinstellungen");
inline const QString HelpTippsanzeigen = QStringLiteral("HelpTippsanzeigen");
inline const QString HelpNachUpdatesuchen = QStringLiteral("HelpNachUpdatesuchen");
inline const QString HelpZurWebsitegehen = QStringLiteral("HelpZurWebsitegehen");
inline const QString AppleUeberChorallumiant = QStringLiteral("AppleUeberChorallumiant");
} // namespace MenuNames

namespace MenuModel {

// Every menu, submenu, item and separator, each parent before its children, in screen order.
const QList<MenuEntry>& entries();
// The entry of that name; nullptr when there is none.
const MenuEntry* entry(const QString& name);

// The application object's handlers, in the order they are bound at start.
const QStringList& applicationHandlerNames();
// The items that the application's enabling step enables each time, without conditions.
const QStringList& applicationEnabledNames();
// The standard edit commands that a focused text field enables and performs itself.
const QStringList& standardEditNames();

// "Cmd+Shift+N" -> Ctrl+Shift+N; "Cmd+," -> Ctrl+,; "" -> no shortcut.
QKeySequence keySequence(const QString& keyboardShortcut);
// The keys that choose the item: its shortcut and, for an item whose command asks whether the
// Option key is held (Alt here), the shortcut with Alt added: the window manager takes Alt and
// a click, so the keys are where the Option key is reached.
QList<QKeySequence> keySequences(const MenuEntry& item);

} // namespace MenuModel
