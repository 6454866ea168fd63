#pragma once
// What the template chooser (winSelectVorlage) decides, over a plain copy of its state: the
// presets read from the remembered choice, the list of template files, the file a list row
// stands for, building a built-in layout into the target (LadeStandardVorlagen), remembering
// the choice (uebernehmeVorlagenEinstellungen) and OK in every mode. The window only copies its
// controls into a TemplateChoiceState and back.
//
// The remembered choice is the `prefs::Vorlage_Show_*` group: Type 0 built-in layout, 1 a file
// of the templates folder (Filename), 2 another show file (extFolderItem); clDefaultType is the
// built-in kind 1 to 4 (other values count as 2).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/Guarded.h"
#include "show/ShowPreparationWindow.h"
#include "show/cShow.h"

class TemplateChooserPane;

struct TemplateChoiceState {
    // The target, as the entry method set it; exactly one mode flag is set. newShow marks
    // the show mode of a show just created (selectNeu).
    bool selectForShowItem = false;
    bool selectForShow = false;
    bool selectForLogoFolie = false;
    bool newShow = false;
    cShowItemPtr si;
    cShowPtr sd;
    // The target's template when the chooser opened; OK on "Standard" points it to the new one.
    cSVorlagePtr cv;
    // The item settings pane to refresh (a TemplateChooserPane); may be gone.
    QPointer<QObject> edip;
    Guarded<ShowPreparationWindow> sbwin;

    // The controls. panel 0 is "Standard", 1 "Eigene".
    qint32 panel = 0;
    // The pressed kind selector, 1 to 4.
    qint32 kind = 2;
    // The text of pmFont; empty when no row is selected.
    QString font;
    QString fontSize = QStringLiteral("50");
    bool autoSize = true;
    // The row of pmFontOutline: the outline in pixels.
    qint32 outline = 0;
    bool preview = false;
    bool inhalt = true;
    bool standard = false;
    // The selected row of the template list (-1: none) and its hidden file name.
    qint32 listRow = -1;
    QString listFileName;
    // The chosen file (a file of the templates folder or another show file); empty: none.
    QString importfile;
};

namespace TemplateChoice {

// The built-in kinds in the order of the selectors, with their help texts.
inline constexpr int kindCount = 4;
QString helpTag(qint32 kind);
// The kind that the pressed selectors give: the first pressed one of kinds 1 to 3, else 4.
qint32 kindOf(bool kind1, bool kind2, bool kind3);

// The rows of the size menu.
QStringList fontSizes();
inline constexpr int defaultSizeRow = 15; // "50"
QStringList outlines();

// One row of the template list: what it shows and the file name by which the file is found
// again and remembered.
struct TemplateRow {
    QString display;
    QString fileName;
};
// The visible entries of the templates folder, files and folders alike, in name order; none
// when the folder is not set or does not exist.
QList<TemplateRow> templateRows(const QString& folder);

// The file a selected list row stands for, and what the file field shows.
struct ChosenFile {
    QString importfile; // empty: none
    QString label;
};
// fileName empty: no row is selected.
ChosenFile rowFile(const QString& folder, const QString& fileName);
// A file picked with the open dialog.
ChosenFile otherFile(const QString& path);
inline constexpr const char* noChoiceLabel = "Keine Auswahl";

// What a new chooser presets from the remembered choice.
struct Preset {
    qint32 kind = 2;
    // The row standing for the remembered font: the family itself (without regard to case) or
    // the one it is drawn with; -1: the menu keeps its selection.
    qint32 fontRow = -1;
    // The remembered name that row stands for; a new template gets it while that row stays
    // chosen, so a name drawn here with a substitute is kept.
    QString fontName;
    qint32 sizeRow = defaultSizeRow;
    bool autoSize = true;
    qint32 outline = 0;
    bool preview = false;
    bool inhalt = false;
    qint32 panel = 0;
    enum class List {
        KeepFirstRow, // the first row stays selected (if there is one)
        SelectRow,    // listRow becomes selected
        Deselect,     // no row; importfile (may be empty) is the chosen file
    } list = List::KeepFirstRow;
    qint32 listRow = -1;
    QString importfile;
};
Preset preset(const QStringList& fonts, const QList<TemplateRow>& rows);

// Builds the pressed kind into the target's template with the font controls: the item's own
// layout in item mode, the show's template in show mode (each made first when missing);
// nothing in logo-rare mode.
void LadeStandardVorlagen(TemplateChoiceState& s);
// Writes the state of the page shown into the remembered choice.
void uebernehmeVorlagenEinstellungen(const TemplateChoiceState& s);

struct OkResult {
    // The choice was applied: the chooser closes.
    bool close = false;
    bool beep = false;
};
// OK: applies the choice to the target, reports a refusal with its message, remembers the
// choice, refreshes the pane and the show window and, after a success, may fix the choice as
// the standard for new shows. A refused choice leaves the target as it was.
OkResult pbOK(TemplateChoiceState& s);

} // namespace TemplateChoice
