#pragma once
// The rules of the template editor that need no window: where its canvas goes for a window
// size, which toolbar items follow the canvas's selection, the objects its toolbar inserts,
// what its closing question's answer means, and how a saved working copy is handed back to
// the show.
//
// The editor never edits the show directly. It edits a deep copy (the working copy) of the
// show's template or of one item, and a save hands the copy's background and slide objects
// back as the same instances: after a save, a change to an object in the open editor acts on
// the show at once, while added, removed and re-ordered objects reach it with the next save
// (the object lists stay separate lists).

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class cSEditableContainer;
class cSObject;
class cSVorlage;
class cShow;
class cShowItem;

namespace TemplateEditing {

// The toolbar items by their tags.
enum Tag : int {
    TagSave = 1,
    TagLine = 10,
    TagRect = 11,
    TagOval = 12,
    TagText = 13,
    TagVariable = 14,
    TagPicture = 15,
    TagDelete = 21,
    TagForward = 30,
    TagBackward = 31,
    TagFront = 32,
    TagBack = 33,
};

// The canvas beside the settings pane: the largest 4:3 rectangle that fits, with 10 pixels
// on every side, into the area left of the pane and below the pane's top, centred there
// (fractions dropped). A window too small for the pane still gets a canvas of 1 x 1. The
// pane reaches from its top to the window's bottom edge.
struct Layout {
    QRect canvas;
    int paneHeight = 0;
};
Layout layout(int windowWidth, int windowHeight, int paneWidth, int paneTop, int toolbarHeight);

// Whether a change of the canvas's selection enables (true) or disables (false) the item of
// that tag; none for the items the selection leaves as they are.
std::optional<bool> enabledAfterSelection(int tag, bool somethingSelected);

// An item without content objects of its own (the logo rare, an empty rare) has no use for
// the template variables: its editor offers no "Variable" item.
bool offersVariables(const cShowItem& item);

// The object a toolbar item inserts: a line, rectangle, oval or free text for tags 10 to 13,
// with the template's default font for the text; none for any other tag.
std::shared_ptr<cSObject> newObject(int tag, const QString& defaultFont);
// The template variable that the "Variable" item's caption names after its colon
// ("Variable : Quelle"): "Copyright", "Titel", "Quelle" or "Inhalt", spaces around it trimmed;
// none without a colon or for another word.
std::shared_ptr<cSObject> newVariable(const QString& caption, const QString& defaultFont);

// The closing question's buttons: 0 saves, 1 keeps the window open, anything else closes it
// without saving.
enum class CloseAnswer { Save, KeepOpen, Discard };
CloseAnswer closeAnswer(int button);

// Whether a layout holds a content box (the template variable "Inhalt"), wherever it stands.
bool hasContentBox(cSEditableContainer& layout);
// Whether saving this working copy warns about a missing content box first: a template always
// when it has none; an item only when it has none and its editor offers the variables.
bool warnsMissingContent(cSEditableContainer& working, bool variablesOffered);

// Hands the working copy of the show's template back: the template gets the copy's background
// and, in the copy's order, its objects (the same instances; the template's list is emptied
// first, so repeated saves never duplicate). Every item of the show then refreshes itself.
// The template's empty-rare setting and kept XML stay.
void handBack(cShow& show, const cSVorlage& working);
// Hands the working copy of one item back: its background (also none), and, when the item
// still has its own layout and the copy has one, the layout's default font and objects as
// above. An item that lost its layout meanwhile keeps none; the copy's objects are dropped.
// The item then refreshes itself. Name, note, content and automatic advance stay.
void handBack(cShowItem& item, const cShowItem& working);

} // namespace TemplateEditing
