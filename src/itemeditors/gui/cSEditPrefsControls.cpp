// The controls of the item settings pane, made once from one table: name (the objectName every
// handler looks it up by), kind, body and page, place and size, caption or rows, and the
// initial state. x is measured from the pane's left edge, y from the top of the body.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include "itemeditors/gui/BevelButton.h"
#include "itemeditors/gui/PaneItemList.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/cSelIntPopupMenu.h"
#include "itemeditors/gui/ccTextStyle.h"
#include "shell/ProjectPictures.h"
#include "show/gui/SongOptionsPane.h"
#include "show/gui/cvBackSelect.h"
#include "widgets/CSelCanvas.h"
#include "widgets/Controls.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/cvToolbarTop.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// Selects the widget class that make builds for a table row. A new value needs its own case there,
// because without one no widget is created and the common setup after the switch would work on a
// null pointer.
enum class K {
    Check,
    Label,
    Edit,
    EditLines,
    Popup,
    // Filled from the rows column just like Popup; only the class of the menu differs.
    IntPopup,
    Push,
    Bevel,
    Radio,
    // The one kind that also depends on the control's name: lbBuchListe becomes a plain tree, each
    // other list a PaneItemList.
    List,
    Swatch,
    PictButton,
    BackSel,
    Icon,
};

// A section body that createControls builds as a stacked widget. The bodies plfont and ccLiedOpt
// have no entry here, as they are made from classes of their own.
struct Body {
    const char* name;
    // The x is subtracted from the x of each control placed in the body. A control's page runs
    // from 0 to pages - 1: plErweitert has 9 pages, numbered 0 to 8, and no control sits on page
    // 0, so the section is blank until another page is chosen.
    int x, width, height, pages;
};

// Bodies with their left edge, width, height at creation and number of pages.
const Body kBodies[] = {
    {"plShow", 6, 237, 222, 1},     {"plBack", 6, 237, 59, 1},
    {"plPosition", 6, 237, 56, 1},  {"plErweitert", 6, 237, 178, 9},
    {"plPictures", 6, 236, 135, 1}, {"plTextFolie", 6, 236, 77, 1},
    {"plMovies", 6, 236, 154, 1},   {"plDateiverkn", 6, 236, 166, 2},
    {"plShowItem", 5, 237, 184, 2},
};

// Options: "right"/"left" (label alignment), "off"/"on" (check box), "disabled", "size=N"
// (text size in pixels; 11 otherwise), "help=TEXT".
struct Ctl {
    // Key of the control in controls_, shared with headers, bodies and the scroll bar. It has to
    // be unique, since a second insert under the same name replaces the first and leaves that
    // widget out of reach.
    const char* name;
    K kind;
    // Must be a name from kBodies; createControls looks the panel up by it and uses the result
    // without a check.
    const char* body;
    // A page the body does not have yields a null parent, and the control would then be a separate
    // window instead of part of the pane.
    int page;
    int x, y, w, h;
    // Caption of labels, boxes and buttons, and the initial content of edit fields. For Icon it
    // selects the picture and is not displayed.
    const char* text;
    // Several options are joined by ';', so a tooltip text cannot contain that character: the rest
    // of it would be cut off.
    const char* options;
    const char* rows; // popups: rows separated by '|'
};

// The steps widen after 10, so a row's index does not give its number by a fixed offset: index 9
// reads 10, but index 10 reads 12.
constexpr const char* kThickness = "1|2|3|4|5|6|7|8|9|10|12|14|16|18|20|25|30";
// The leading zero row shifts the others by one, so 12 is at index 11 here and at index 10 in
// kThickness. An index taken from one list must not be applied to the other.
constexpr const char* kThicknessNone = "0 - keine|1|2|3|4|5|6|7|8|9|10|12|14|16|18|20|25|30";
// Fills the whole options column, key included. A row that needs a further option has to spell out
// a combined string instead.
constexpr const char* kNumHelp = "help=Schriftgröße auswählen";
constexpr const char* kColorHelp = "help=Textfarbe auswählen";

// The order within a page matters: Qt takes creation order as the default tab order and draws
// later siblings over earlier ones. Neighbours do overlap, as with text(12), which spans x 95 to
// 117 while text(6) starts at 107.
const Ctl kControls[] = {
    // Presentation section
    {"chkShowMaus", K::Check, "plShow", 0, 13, 3, 203, 20, "Maussteuerung aktivieren", "off", ""},
    {"chkShowStartBlack", K::Check, "plShow", 0, 13, 24, 203, 20, "Mit leerer Folie beginnen",
     "off", ""},
    {"chkShowAutoContinue", K::Check, "plShow", 0, 13, 45, 222, 20, "Automatisch zum nächsten Item",
     "off", ""},
    {"text(11)", K::Label, "plShow", 0, 6, 67, 78, 20, "Bildschirm:", "right", ""},
    {"pmShowScreen", K::Popup, "plShow", 0, 89, 67, 156, 20, "", "", ""},
    {"text(10)", K::Label, "plShow", 0, 6, 93, 78, 20, "Hintergrund:", "right", ""},
    {"cvBackSel", K::BackSel, "plShow", 0, 89, 93, 69, 52, "", "", ""},
    {"text(9)", K::Label, "plShow", 0, 6, 149, 78, 20, "Darstellung:", "right", ""},
    {"bbShowVorlEdit", K::Bevel, "plShow", 0, 89, 149, 146, 20, "Bearbeiten ...", "size=10", ""},
    {"text(16)", K::Label, "plShow", 0, 6, 173, 78, 20, "Logo-Folie:", "right", ""},
    {"bbShowLogoFolieEdit", K::Bevel, "plShow", 0, 89, 173, 146, 20, "Bearbeiten ...", "size=10",
     ""},
    {"text(21)", K::Label, "plShow", 0, 6, 198, 78, 20, "Leere Folie:", "right", ""},
    {"pmShowLeereFolie", K::Popup, "plShow", 0, 89, 198, 156, 20, "", "",
     "Standard der Voreinstellungen|Vorlage, aber ohne Inhalt|Schwarze Folie|Logofolie"},
    // Background section (template mode)
    {"cvBackSel2", K::BackSel, "plBack", 0, 89, 3, 69, 52, "", "", ""},
    {"text(8)", K::Label, "plBack", 0, 6, 5, 78, 19, "Hintergrund:", "right", ""},
    // Position section
    {"text(5)", K::Label, "plPosition", 0, 14, 5, 22, 20, "x:", "right", ""},
    {"efPosX", K::Edit, "plPosition", 0, 39, 5, 50, 20, "100", "", ""},
    {"text(12)", K::Label, "plPosition", 0, 95, 5, 22, 20, "%", "left", ""},
    {"text(6)", K::Label, "plPosition", 0, 107, 5, 22, 20, "w:", "right", ""},
    {"efPosWidth", K::Edit, "plPosition", 0, 132, 5, 50, 20, "100", "", ""},
    {"text(19)", K::Label, "plPosition", 0, 188, 5, 22, 20, "%", "left", ""},
    {"text(4)", K::Label, "plPosition", 0, 14, 30, 22, 20, "y:", "right", ""},
    {"efPosY", K::Edit, "plPosition", 0, 39, 30, 50, 20, "100", "", ""},
    {"text(18)", K::Label, "plPosition", 0, 95, 30, 22, 20, "%", "left", ""},
    {"text(7)", K::Label, "plPosition", 0, 107, 30, 22, 20, "h:", "right", ""},
    {"efPosHeight", K::Edit, "plPosition", 0, 132, 30, 50, 20, "100", "", ""},
    {"text(20)", K::Label, "plPosition", 0, 188, 30, 22, 20, "%", "left", ""},
    // Per-object section: page 1 copyright, 2 book, 3 line, 4 rectangle, 5 oval, 6 text,
    // 7 picture, 8 countdown
    {"text(1)", K::Label, "plErweitert", 1, 11, 6, 78, 20, "Einblenden:", "right", ""},
    {"pmCpEinblenden", K::Popup, "plErweitert", 1, 94, 7, 134, 20, "", "help=Schriftart auswählen",
     ""},
    {"text(24)", K::Label, "plErweitert", 2, 13, 2, 78, 20, "Einblenden:", "left", ""},
    {"pmBkEinblenden", K::Popup, "plErweitert", 2, 89, 3, 141, 20, "", "help=Schriftart auswählen",
     ""},
    {"text(22)", K::Label, "plErweitert", 2, 13, 26, 222, 14,
     "Wie viele Einträge anzeigen:", "left", ""},
    {"pmBuchAnzahl", K::Popup, "plErweitert", 2, 35, 43, 196, 20, "", "",
     "Alle Bücher anzeigen|Nur das erste Buch anzeigen"},
    {"text(23)", K::Label, "plErweitert", 2, 13, 68, 222, 14, "Welche Bücher anzeigen:", "left",
     ""},
    {"pmBuchUseBookList", K::Popup, "plErweitert", 2, 35, 84, 196, 20, "", "",
     "Alle Bücher anzeigen|Nur Bücher aus der Liste"},
    {"lbBuchListe", K::List, "plErweitert", 2, 36, 106, 195, 46, "", "", ""},
    {"pbBuchListeBearbeiten", K::Push, "plErweitert", 2, 132, 155, 99, 18, "Bearbeiten ...", "",
     ""},
    {"text(2)", K::Label, "plErweitert", 3, 6, 5, 78, 20, "Linienstärke:", "right", ""},
    {"pmLineThickness", K::IntPopup, "plErweitert", 3, 94, 6, 62, 20, "", kNumHelp, kThickness},
    {"cvSelLineClr", K::Swatch, "plErweitert", 3, 169, 7, 30, 17, "", kColorHelp, ""},
    {"pmRectLineThickness", K::IntPopup, "plErweitert", 4, 94, 5, 72, 20, "", kNumHelp,
     kThicknessNone},
    {"Canvas3", K::Icon, "plErweitert", 4, 68, 6, 14, 15, "p_stift", "", ""},
    {"cvRectSelLineClr", K::Swatch, "plErweitert", 4, 174, 6, 30, 17, "", kColorHelp, ""},
    {"chkRectFill", K::Check, "plErweitert", 4, 94, 27, 69, 20, "Füllen", "on", ""},
    {"cvRectSelFillClr", K::Swatch, "plErweitert", 4, 174, 29, 30, 17, "", kColorHelp, ""},
    {"Canvas1", K::Icon, "plErweitert", 4, 69, 30, 13, 15, "farbeimer", "", ""},
    {"text(3)", K::Label, "plErweitert", 4, 12, 50, 78, 20, "Runde Ecken:", "right", ""},
    {"pmRectRound", K::IntPopup, "plErweitert", 4, 94, 51, 72, 20, "", kNumHelp, kThicknessNone},
    {"Canvas4", K::Icon, "plErweitert", 5, 69, 6, 14, 15, "p_stift", "", ""},
    {"pmOvalLineThickness", K::IntPopup, "plErweitert", 5, 96, 6, 72, 20, "", kNumHelp,
     kThicknessNone},
    {"cvOvalSelLineClr", K::Swatch, "plErweitert", 5, 175, 6, 30, 17, "", kColorHelp, ""},
    {"chkOvalFill", K::Check, "plErweitert", 5, 96, 28, 69, 20, "Füllen", "on", ""},
    {"cvOvalSelFillClr", K::Swatch, "plErweitert", 5, 175, 29, 30, 17, "", kColorHelp, ""},
    {"Canvas2", K::Icon, "plErweitert", 5, 70, 30, 13, 15, "farbeimer", "", ""},
    {"text(0)", K::Label, "plErweitert", 6, 14, 0, 78, 20, "Text:", "left", ""},
    {"efText", K::EditLines, "plErweitert", 6, 13, 17, 226, 58, "", "size=12", ""},
    {"chkPictItemScaleSmall", K::Check, "plErweitert", 7, 13, 2, 222, 20,
     "Bild wenn nötig vergrößern", "off", ""},
    {"chkPictItemScaleBig", K::Check, "plErweitert", 7, 13, 21, 222, 20,
     "Bild wenn nötig verkleinern", "off", ""},
    {"chkPictItemScaleProportional", K::Check, "plErweitert", 7, 13, 40, 222, 20,
     "Proportional skalieren", "off", ""},
    {"text(25)", K::Label, "plErweitert", 8, 12, 2, 72, 20, "Titel:", "right", ""},
    {"efCountdTitel", K::Edit, "plErweitert", 8, 89, 2, 146, 20, "", "", ""},
    {"text(26)", K::Label, "plErweitert", 8, 12, 27, 72, 20, "Zeit (in sec):", "right", ""},
    {"efCountdZeit", K::Edit, "plErweitert", 8, 89, 27, 146, 20, "", "", ""},
    {"text(27)", K::Label, "plErweitert", 8, 13, 51, 72, 20, "Anzeige:", "right", ""},
    {"chkCountdShowH", K::Check, "plErweitert", 8, 89, 51, 146, 20, "Stunden", "off", ""},
    {"chkCountdShowM", K::Check, "plErweitert", 8, 89, 73, 146, 20, "Minuten", "off", ""},
    {"chkCountdShowZS", K::Check, "plErweitert", 8, 89, 96, 146, 20, "Zehntel-Sekunden", "off", ""},
    // Pictures section
    {"lbPictures", K::List, "plPictures", 0, 11, 4, 205, 68, "", "", ""},
    {"bbPictRemove", K::PictButton, "plPictures", 0, 220, 38, 22, 17, "",
     "disabled;help=Bild entfernen", ""},
    {"bbPictAdd", K::PictButton, "plPictures", 0, 220, 55, 22, 17, "", "help=Bild hinzufügen", ""},
    {"chkPictScaleSmall", K::Check, "plPictures", 0, 13, 76, 222, 20, "Bild wenn nötig vergrößern",
     "disabled;off", ""},
    {"chkPictScaleBig", K::Check, "plPictures", 0, 13, 95, 222, 20, "Bild wenn nötig verkleinern",
     "disabled;off", ""},
    {"chkPictScaleProportional", K::Check, "plPictures", 0, 13, 114, 222, 20,
     "Proportional skalieren", "disabled;off", ""},
    // Text-rare section
    {"lbTextfolie", K::List, "plTextFolie", 0, 11, 4, 205, 68, "", "", ""},
    {"bbTextFolieRemove", K::PictButton, "plTextFolie", 0, 220, 38, 22, 17, "",
     "disabled;help=Textfolie entfernen", ""},
    {"bbTextFolieAdd", K::PictButton, "plTextFolie", 0, 220, 55, 22, 17, "",
     "help=Textfolie hinzufügen", ""},
    // Movie section
    {"lbMovies", K::List, "plMovies", 0, 11, 4, 205, 68, "", "", ""},
    {"bbMovieRemove", K::PictButton, "plMovies", 0, 220, 38, 22, 17, "",
     "disabled;help=Film entfernen", ""},
    {"bbMovieAdd", K::PictButton, "plMovies", 0, 220, 55, 22, 17, "", "help=Film hinzufügen", ""},
    {"chkMovieLoop", K::Check, "plMovies", 0, 14, 74, 222, 20, "Loop", "disabled;off", ""},
    {"chkMoviePalindrome", K::Check, "plMovies", 0, 36, 93, 200, 20, "Schleife auch Rückwärts",
     "disabled;off", ""},
    {"chkMovieNoAutostart", K::Check, "plMovies", 0, 14, 111, 222, 20, "Nicht automatisch starten",
     "disabled;off", ""},
    {"bbMoviePlay", K::Bevel, "plMovies", 0, 12, 133, 43, 19, "Play", "", ""},
    {"bbMoviePause", K::Bevel, "plMovies", 0, 54, 133, 43, 19, "Pause", "", ""},
    // Linked-file section
    {"stDateiVerknFilename", K::Label, "plDateiverkn", 0, 13, 0, 222, 30, "Datei-Pfad",
     "left;lines", ""},
    {"pbFileChoose", K::Push, "plDateiverkn", 0, 114, 31, 121, 19, "Auswählen...", "", ""},
    {"chkFileHideShowWin", K::Check, "plDateiverkn", 0, 14, 52, 222, 20,
     "Präsentationsfenster ausblenden", "off", ""},
    {"chkFileUsePPT", K::Check, "plDateiverkn", 0, 14, 72, 222, 20, "In PowerPoint öffnen", "off",
     ""},
    {"stDativerknShellPath", K::Label, "plDateiverkn", 0, 13, 92, 78, 20, "Shell-Befehl:", "left",
     ""},
    {"efDateiverknShell", K::EditLines, "plDateiverkn", 0, 13, 110, 222, 46, "", "", ""},
    // Show-item section: page 0 the item's settings, page 1 its automatic advance
    {"text(15)", K::Label, "plShowItem", 0, 5, 2, 78, 20, "Name:", "right", ""},
    {"efSiName", K::Edit, "plShowItem", 0, 88, 2, 146, 20, "", "", ""},
    {"text(17)", K::Label, "plShowItem", 0, 5, 24, 78, 20, "Vorschau:", "right", ""},
    {"pmSiPreview", K::Popup, "plShowItem", 0, 88, 26, 146, 20, "", "",
     "Normal (wie Vorlage)|Immer anzeigen|Nie anzeigen"},
    {"text(13)", K::Label, "plShowItem", 0, 5, 47, 78, 20, "Darstellung:", "right", ""},
    {"bbVorlage", K::Bevel, "plShowItem", 0, 88, 48, 146, 20, "Untitled", "size=10", ""},
    {"cvBackSelSI", K::BackSel, "plShowItem", 0, 88, 71, 69, 52, "", "", ""},
    {"text(14)", K::Label, "plShowItem", 0, 5, 73, 78, 19, "Hintergrund:", "right", ""},
    {"chkSInoEmpty", K::Check, "plShowItem", 0, 12, 124, 222, 20, "Keine leere Folie am Ende",
     "off", ""},
    {"pbSiAnimation", K::Push, "plShowItem", 0, 89, 149, 145, 20, "Bearbeiten ...", "size=10", ""},
    {"text(28)", K::Label, "plShowItem", 0, 5, 150, 78, 19, "Animation:", "right", ""},
    {"chkSiAutoswitchActivate", K::Check, "plShowItem", 1, 13, 3, 195, 20,
     "Automatisch weiterschalten sec:", "off;size=10", ""},
    {"efSiAutoswitchSek", K::Edit, "plShowItem", 1, 209, 3, 26, 20, "", "", ""},
    {"stSiAnimationEnd", K::Label, "plShowItem", 1, 6, 28, 78, 20, "Am Ende:", "right;disabled",
     ""},
    {"rbSiAutoSwitchEnd(0)", K::Radio, "plShowItem", 1, 89, 28, 145, 20, "Stoppen",
     "disabled;size=10", ""},
    {"rbSiAutoSwitchEnd(1)", K::Radio, "plShowItem", 1, 89, 49, 145, 20, "Von Vorne beginnen",
     "disabled;size=10", ""},
    {"rbSiAutoSwitchEnd(2)", K::Radio, "plShowItem", 1, 89, 70, 145, 20, "Zu nächstem ShowItem",
     "disabled;size=10", ""},
    {"pbSiAnimationOK", K::Push, "plShowItem", 1, 163, 155, 71, 20, "OK", "size=10", ""},
};

// The names have to agree with the header column of kSections. A header missing here makes the
// lookup in connectFrame throw while the pane is being constructed, and one missing there would
// never be placed by aktuaSize.
struct Header {
    const char* name;
    // stShow and stBack can share a caption because each init overload shows one of them and hides
    // the other.
    const char* caption;
};

// Display order, top to bottom.
const Header kHeaders[] = {
    {"stPosition", "Position und Größe"},
    {"stFont", "Schriftart und -stil"},
    {"stErweitert", "Einstellungen"},
    {"stPictures", "Bilder"},
    {"stTextFolie", "Textfolie"},
    {"stMovies", "Filme"},
    {"stLiedFolie", "Lied"},
    {"stDateiverkn", "Verknüpfte Datei"},
    {"stShowItem", "Folie"},
    {"stShow", "Präsentation"},
    {"stBack", "Präsentation"},
};

// Returns what follows "key=" in the first matching piece: "disabled;help=Bild entfernen" with the
// key help gives "Bild entfernen". A missing key and an empty value both give an empty string, so
// callers cannot tell them apart.
QString option(const QString& options, const QString& key) {
    for (const QString& o : options.split(u';', Qt::SkipEmptyParts))
        if (o.startsWith(key + u'='))
            return o.mid(key.size() + 1);
    return {};
}

// Compares whole pieces, so "on" is not found inside a tooltip text, and a key that carries a
// value, such as size=10, is not found by "size" alone.
bool hasOption(const QString& options, const QString& key) {
    return options.split(u';', Qt::SkipEmptyParts).contains(key);
}

// The book list; the three item lists are PaneItemLists.
QTreeWidget* makeBookList(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setColumnCount(1);
    // One book at a time, unlike PaneItemList, which allows several selected rows and reports
    // drags.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Builds the widget for one table row: the switch handles what differs by kind, and the code after
// it applies name, geometry, text size, enabled state and tooltip alike. The x passed in must
// already be relative to the parent page. The parent owns the result.
QWidget* make(const Ctl& c, QWidget* parent) {
    const QString text = QString::fromUtf8(c.text);
    const QString options = QString::fromUtf8(c.options);
    QWidget* w = nullptr;
    switch (c.kind) {
    case K::Check: {
        auto* box = new QCheckBox(text, parent);
        // Only "on" is looked up; "off" in the table is there for the reader and has the same
        // effect as leaving it out.
        box->setChecked(hasOption(options, QStringLiteral("on")));
        w = box;
        break;
    }
    case K::Label: {
        auto* label = new QLabel(text, parent);
        const bool right = hasOption(options, QStringLiteral("right"));
        // "lines" marks a label for longer text: it is aligned to the top and wrapped, as for the
        // file path with its height of 30. "left" is not looked up, since a label without "right"
        // goes to the left anyway.
        label->setAlignment(
            (right ? Qt::AlignRight : Qt::AlignLeft) |
            (hasOption(options, QStringLiteral("lines")) ? Qt::AlignTop : Qt::AlignVCenter));
        label->setWordWrap(hasOption(options, QStringLiteral("lines")));
        w = label;
        break;
    }
    case K::Edit:
        w = new QLineEdit(text, parent);
        break;
    case K::EditLines:
        w = new QPlainTextEdit(text, parent);
        break;
    case K::Popup:
    case K::IntPopup: {
        // Both menus are handled through the lxPopUpMenu base, so the rows are added in one place.
        lxPopUpMenu* popup =
            c.kind == K::IntPopup ? new cSelIntPopupMenu(parent) : new lxPopUpMenu(parent);
        const QString rows = QString::fromUtf8(c.rows);
        // Splitting an empty string would still give one empty piece, and the menu would start
        // with a blank row. Popups such as pmShowScreen therefore stay without rows here.
        if (!rows.isEmpty())
            popup->addItems(rows.split(u'|'));
        w = popup;
        break;
    }
    case K::Push:
        w = new QPushButton(text, parent);
        break;
    case K::Bevel: {
        auto* b = new BevelButton(parent);
        b->setText(text);
        w = b;
        break;
    }
    case K::Radio:
        w = new QRadioButton(text, parent);
        break;
    case K::List:
        // Compares the characters; comparing the two pointers would not be reliable for equal
        // literals.
        if (QLatin1String(c.name) == QLatin1String("lbBuchListe"))
            w = makeBookList(parent);
        else
            w = new PaneItemList(parent);
        break;
    case K::Swatch:
        w = new CSelCanvas(parent);
        break;
    case K::PictButton:
        w = new cButtonCanvas(parent);
        break;
    case K::BackSel:
        w = new cvBackSelect(parent);
        break;
    case K::Icon: {
        auto* label = new QLabel(parent);
        // Any text other than "p_stift" gets the farbeimer picture, so a third icon needs a
        // further case here.
        const QImage& picture = text == QLatin1String("p_stift") ? p_stift() : farbeimer();
        label->setPixmap(QPixmap::fromImage(picture));
        w = label;
        break;
    }
    }
    w->setObjectName(QString::fromUtf8(c.name));
    w->setGeometry(c.x, c.y, c.w, c.h);
    // Lists keep their own font, and a size option on a list row would have no effect.
    if (c.kind != K::List) {
        const QString size = option(options, QStringLiteral("size"));
        // Without a size option the text is 11 pixels high: chkShowMaus gets 11, bbVorlage with
        // size=10 gets 10 and efText gets 12.
        Controls::setPixelSize(w, size.isEmpty() ? 11 : size.toInt());
    }
    if (hasOption(options, QStringLiteral("disabled")))
        w->setEnabled(false);
    const QString help = option(options, QStringLiteral("help"));
    if (!help.isEmpty())
        w->setToolTip(help);
    return w;
}

} // namespace

// Creates the widgets and registers each under its name in controls_, which every later control()
// call depends on. Headers and bodies are children of the pane, table controls are children of a
// body's page, so Qt deletes them with the pane and controls_ holds plain pointers without owning
// them. Bodies must exist before the table is walked, because each row looks up its parent page.
void cSEditPrefs::createControls() {
    for (const Header& h : kHeaders) {
        auto* header = new cvToolbarTop(this);
        header->setObjectName(QString::fromUtf8(h.name));
        header->setTitle(QString::fromUtf8(h.caption));
        // The y of 0 is provisional: aktuaSize sets the top of each visible header and keeps the x
        // given here.
        header->setGeometry(5, 0, 243, 20);
        // Hiding the others explicitly matters, because aktuaSize asks isHidden, which reports
        // this setting even while the pane itself has not been shown.
        header->setVisible(QLatin1String(h.name) == QLatin1String("stShow"));
        controls_.insert(header->objectName(), header);
    }

    // Keeps each body's left edge together with its panel, so the controls can be converted to
    // page coordinates below.
    QHash<QString, std::pair<int, QStackedWidget*>> bodies;
    for (const Body& b : kBodies) {
        auto* panel = new QStackedWidget(this);
        panel->setObjectName(QString::fromUtf8(b.name));
        // Pages are added in ascending order, which makes the stack's index equal to the page
        // number in kControls. The first page added is the one displayed at the start.
        for (int p = 0; p < b.pages; ++p)
            panel->addWidget(new QWidget(panel));
        // The height counts beyond creation: aktuaSize reads the body's current height to place
        // the sections below it.
        panel->setGeometry(b.x, 0, b.width, b.height);
        controls_.insert(panel->objectName(), panel);
        bodies.insert(panel->objectName(), {b.x, panel});
    }
    for (const Ctl& c : kControls) {
        const auto [bodyX, panel] = bodies.value(QString::fromUtf8(c.body));
        Ctl placed = c;
        // The table gives x from the pane's edge, but a child is placed relative to its page:
        // efPosX at 39 in a body that starts at 6 lands at 33. The row is copied first because the
        // table is constant.
        placed.x -= bodyX;
        QWidget* w = make(placed, panel->widget(c.page));
        controls_.insert(w->objectName(), w);
    }

    auto* font = new ccTextStyle(this);
    // Registered under the body name used in kSections, so this section is stacked and collapsed
    // like those built from the table.
    font->setObjectName(QStringLiteral("plfont"));
    font->setGeometry(6, 0, 237, 312);
    controls_.insert(font->objectName(), font);

    // The song pane comes from the currently installed factory, so only its base class is known
    // here. The name has to be set afterwards, because aktuaSize finds the body as ccLiedOpt.
    SongOptionsPane* song = SongOptionsPanes::current().create(this);
    song->setObjectName(QStringLiteral("ccLiedOpt"));
    song->setGeometry(6, 0, 236, 203);
    controls_.insert(song->objectName(), song);

    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(QStringLiteral("scrBar"));
    // Maximum and page step are provisional and replaced by aktuaScrollbar. The minimum of 0
    // remains, so the scroll offset never becomes negative.
    bar->setRange(0, 10);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    // With tracking on, valueChanged arrives while the handle is being dragged, so the sections
    // follow it instead of jumping on release.
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::StrongFocus);
    controls_.insert(bar->objectName(), bar);

    // Visible at creation as the design has them; the first layout hides what has no header.
    for (const char* hidden :
         {"plShow", "plBack", "plPosition", "plErweitert", "plShowItem", "plfont"})
        controls_.value(QString::fromUtf8(hidden))->setVisible(false);
}
