/*
 * Builds the menu table once and answers lookups on it. Small helpers each fill one MenuEntry,
 * build() strings them together, and entries() keeps the result for the rest of the run. entry()
 * finds a row through an index of names made from that same list. The name lists further down
 * stand apart from the table and are tied to it by the MenuNames constants alone. The shortcut
 * functions turn the Mac-style text of a row into Qt key sequences.
 */
#include "shell/MenuModel.h"

#include <QHash>

namespace {

using K = MenuEntryKind;
using C = MenuItemClass;

// The braces fill MenuEntry by position, so a new field in the middle of the struct means changing
// all four helpers. The empty second value, the parent, is what marks a top-level menu.
MenuEntry menu(const QString& name, const QString& text) {
    return {name, QString(), text, QString(), false, K::Menu, C::Plain, false};
}
// autoEnable decides how the item comes alive in MenuRules::refresh. AblageSichern passes true, so
// a bound handler is enough; AblageDrucken passes false and stays disabled until an enabling step
// names it.
MenuEntry item(const QString& parent, const QString& name, const QString& text,
               const QString& shortcut, bool autoEnable, C itemClass = C::Plain) {
    return {name, parent, text, shortcut, autoEnable, K::Item, itemClass, false};
}
// A submenu with autoEnable true is enabled without any handler. AblageExportieren passes false,
// so an enabling step has to name it before the items below it can be reached.
MenuEntry submenu(const QString& parent, const QString& name, const QString& text,
                  bool autoEnable) {
    return {name, parent, text, QString(), autoEnable, K::Submenu, C::Plain, false};
}
// Separators have names too and share the index with the items: entry("UntitledMenu2") yields the
// separator in the export submenu, not a menu.
MenuEntry separator(const QString& parent, const QString& name, bool autoEnable) {
    return {name,     parent, QStringLiteral("-"), QString(), autoEnable, K::Separator,
            C::Plain, false};
}

// The order of the appends is the order on screen, and a parent has to come before its children.
// Items of a submenu follow it directly and name it as their parent; the next entry with ablage as
// its parent continues the outer menu.
QList<MenuEntry> build() {
    using namespace MenuNames;
    // The numbers in the keys run against the screen order: UntitledMenu1 is the first menu and
    // UntitledMenu0 the second. The local names keep the rows below readable.
    const QString ablage = UntitledMenu1;
    const QString bearbeiten = UntitledMenu0;
    QList<MenuEntry> e;
    e << menu(ablage, QStringLiteral("Ablage"))
      << item(ablage, AblageNeueFolie, QStringLiteral("Neues Lied"), QStringLiteral("Cmd+N"), false)
      << item(ablage, AblageNeueShow, QStringLiteral("Neue Präsentation"),
              QStringLiteral("Cmd+Shift+N"), false)
      << item(ablage, AblageShowoeffnen, QStringLiteral("Präsentation öffnen ..."),
              QStringLiteral("Cmd+O"), false)
      << separator(ablage, QStringLiteral("ablageDiv1"), false)
      << item(ablage, AblageSchliessen, QStringLiteral("Schließen"), QStringLiteral("Cmd+W"), false)
      << item(ablage, AblageSichern, QStringLiteral("Sichern"), QStringLiteral("Cmd+S"), true)
      << item(ablage, AblageSichernals, QStringLiteral("Sichern als ..."),
              QStringLiteral("Cmd+Shift+S"), true)
      << item(ablage, AblageAlsVorlagesichern, QStringLiteral("Als Vorlage sichern ..."), QString(),
              false)
      << separator(ablage, QStringLiteral("UntitledSeparator"), true)
      << submenu(ablage, AblageImport, QStringLiteral("Importieren"), true)
      << item(AblageImport, ImportierenFolieClipboard,
              QStringLiteral("Lied aus der Zwischenablage"), QString(), true)
      << item(AblageImport, ImportierenFolieauseinerPowerPointDatei,
              QStringLiteral("Lied aus einer PowerPoint Datei"), QString(), true)
      << item(AblageImport, AblageImportierenCCLI,
              QStringLiteral("Lied aus der CCLI SongSelect-Datenbank"), QString(), true)
      << submenu(ablage, AblageExportieren, QStringLiteral("Exportieren"), false)
      << item(AblageExportieren, ExportierenTextexportieren, QStringLiteral("Text exportieren ..."),
              QString(), false)
      << item(AblageExportieren, ExportierenChorallumiant2,
              QStringLiteral("Chorallumiant 2.1 - Datei"), QString(), false)
      << item(AblageExportieren, ExportierenChorallumiantXMLDatei,
              QStringLiteral("Chorallumiant XML - Datei"), QString(), false)
      << separator(AblageExportieren, QStringLiteral("UntitledMenu2"), true)
      << item(AblageExportieren, ExportierenListe, QStringLiteral("Liste ..."), QString(), true)
      << submenu(ablage, AblageSynchronisieren, QStringLiteral("Synchronisieren"), true)
      << item(AblageSynchronisieren, SynchronisierenMitlokalemOrdner,
              QStringLiteral("Mit lokalem Ordner ..."), QString(), false)
      << item(ablage, AblageHauptfensterzeigen, QStringLiteral("Hauptfenster zeigen"),
              QStringLiteral("Cmd+1"), false);
    // Linux has no title-bar button for the toolbar: this item shows and hides the front
    // window's toolbar instead.
    MenuEntry toolbar = item(ablage, AblageSymbolleiste, QStringLiteral("Symbolleiste einblenden"),
                             QString(), false);
    // item() leaves checkable false, so it is set here, before the append below copies the entry
    // into the list; a change made after that would not reach the table.
    toolbar.checkable = true;
    e << toolbar << separator(ablage, QStringLiteral("ablagediv2"), false)
      << item(ablage, AblagePapierformat, QStringLiteral("Papierformat ..."),
              QStringLiteral("Cmd+Shift+P"), false)
      << item(ablage, AblageDrucken, QStringLiteral("Drucken ..."), QStringLiteral("Cmd+P"), false)
      << separator(ablage, QStringLiteral("ablagediv3"), false)
      << item(ablage, FileQuit, QStringLiteral("Beenden"), QStringLiteral("Cmd+Q"), true,
              C::QuitMenuItem);

    // The five Edit items pass autoEnable false because a handler is not their usual way in:
    // refresh can also enable them from what the focused text field offers, through
    // standardEditNames().
    e << menu(bearbeiten, QStringLiteral("Bearbeiten"))
      << item(bearbeiten, EditUndo, QStringLiteral("Widerrufen"), QStringLiteral("Cmd+Z"), false)
      << separator(bearbeiten, QStringLiteral("bearbdiv"), false)
      << item(bearbeiten, EditCut, QStringLiteral("Ausschneiden"), QStringLiteral("Cmd+X"), false)
      << item(bearbeiten, EditCopy, QStringLiteral("Kopieren"), QStringLiteral("Cmd+C"), false)
      << item(bearbeiten, EditPaste, QStringLiteral("Einfügen"), QStringLiteral("Cmd+V"), false)
      << item(bearbeiten, EditClear, QStringLiteral("Löschen"), QString(), false)
      << item(bearbeiten, BearbeitenAllesAuswaehlen, QStringLiteral("Alles Auswählen"),
              QStringLiteral("Cmd+A"), false)
      << separator(bearbeiten, QStringLiteral("UntitledItem"), true)
      << item(bearbeiten, BearbeitenZusammenfassen, QStringLiteral("Zusammenfassen"), QString(),
              false)
      << item(bearbeiten, BearbeitenDuplizieren, QStringLiteral("Duplizieren"),
              QStringLiteral("Cmd+D"), false)
      << separator(bearbeiten, BearbeitenwinSep, false)
      << item(bearbeiten, BearbeitenVoreinstellungen, QStringLiteral("Voreinstellungen ..."),
              QStringLiteral("Cmd+,"), false, C::PrefsMenuItem);

    // The About item keeps HelpMenu as its parent although its class is AppleMenuItem; the class
    // is only a mark and does not move the row.
    e << menu(HelpMenu, QStringLiteral("Help"))
      << item(HelpMenu, HelpTippsanzeigen, QStringLiteral("Tipps anzeigen"), QString(), false)
      << separator(HelpMenu, QStringLiteral("helpdiv"), true)
      << item(HelpMenu, HelpNachUpdatesuchen, QStringLiteral("Nach Update suchen ..."), QString(),
              false)
      << item(HelpMenu, HelpZurWebsitegehen, QStringLiteral("Zur Website gehen"), QString(), false)
      << item(HelpMenu, AppleUeberChorallumiant, QStringLiteral("Über Chorallumiant"), QString(),
              false, C::AppleMenuItem);
    return e;
}

} // namespace

namespace MenuModel {

// The list is const and lives until the program ends, so references to it and the pointers from
// entry() stay valid and may be kept.
const QList<MenuEntry>& entries() {
    static const QList<MenuEntry> all = build();
    return all;
}

// The index holds positions, which stay right because the list never changes. Names have to be
// unique: for a duplicate, insert replaces the earlier position, so only the later row could be
// found. The comparison is case-sensitive.
const MenuEntry* entry(const QString& name) {
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        for (qsizetype i = 0; i < entries().size(); ++i)
            h.insert(entries()[i].Name, i);
        return h;
    }();
    const auto it = index.constFind(name);
    return it == index.constEnd() ? nullptr : &entries()[*it];
}

// The three import items are listed here but not in applicationEnabledNames(): their AutoEnable is
// set, so the binding alone enables them.
const QStringList& applicationHandlerNames() {
    using namespace MenuNames;
    static const QStringList names = {AppleUeberChorallumiant,
                                      FileQuit,
                                      AblageNeueFolie,
                                      AblageNeueShow,
                                      AblageSchliessen,
                                      AblageShowoeffnen,
                                      AblageHauptfensterzeigen,
                                      AblagePapierformat,
                                      BearbeitenVoreinstellungen,
                                      HelpNachUpdatesuchen,
                                      HelpZurWebsitegehen,
                                      HelpTippsanzeigen,
                                      SynchronisierenMitlokalemOrdner,
                                      ImportierenFolieClipboard,
                                      ImportierenFolieauseinerPowerPointDatei,
                                      AblageImportierenCCLI};
    return names;
}

// AblageSynchronisieren is a submenu, listed for enabling only, and has no entry among the
// handlers. Most other items here have AutoEnable off, so a bound handler without a line in this
// list would leave them disabled.
const QStringList& applicationEnabledNames() {
    using namespace MenuNames;
    static const QStringList names = {AppleUeberChorallumiant,
                                      AblageNeueFolie,
                                      AblageNeueShow,
                                      AblageSchliessen,
                                      AblageShowoeffnen,
                                      AblageHauptfensterzeigen,
                                      AblagePapierformat,
                                      AblageSynchronisieren,
                                      SynchronisierenMitlokalemOrdner,
                                      FileQuit,
                                      BearbeitenVoreinstellungen,
                                      HelpNachUpdatesuchen,
                                      HelpZurWebsitegehen,
                                      HelpTippsanzeigen};
    return names;
}

// refresh checks this list before it looks at the text field's commands, so a name outside it
// gains nothing from a focused field.
const QStringList& standardEditNames() {
    using namespace MenuNames;
    static const QStringList names = {EditUndo, EditCut, EditCopy, EditPaste, EditClear};
    return names;
}

// For "Cmd+Shift+N" on AblageNeueShow the result is Ctrl+Shift+N followed by Ctrl+Alt+Shift+N. The
// early return also guards keys[0], which needs a sequence with at least one key.
QList<QKeySequence> keySequences(const MenuEntry& item) {
    const QKeySequence keys = keySequence(item.KeyboardShortcut);
    if (keys.isEmpty())
        return {};
    // "Neue Präsentation" with Option asks for the template even when one is remembered.
    if (item.Name == MenuNames::AblageNeueShow)
        return {keys, QKeySequence(keys[0].toCombined() | Qt::AltModifier)};
    return {keys};
}

// Only a leading "Cmd+" is translated. Three characters are replaced and the plus sign stays, so
// "Cmd+," becomes "Ctrl+,". PortableText keeps the parsing independent of the user's language.
QKeySequence keySequence(const QString& keyboardShortcut) {
    if (keyboardShortcut.isEmpty())
        return {};
    QString text = keyboardShortcut;
    if (text.startsWith(QLatin1String("Cmd+")))
        text.replace(0, 3, QStringLiteral("Ctrl"));
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

} // namespace MenuModel
