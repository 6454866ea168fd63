#pragma once
// The new show items of the show window's insert commands, each ready to be appended: a song,
// a slide show of a folder, a text rare, a linked file, a countdown, an empty rare, a picture and a
// movie. Positions and sizes are in per cent of the output.

#include <QString>
#include <memory>

class cPicture;
class cRareNode;
class cSVorlage;
class cShowItem;

namespace InsertItems {

// The library song of `entry`, wherever it is inserted (the show window, a drop, the song
// chooser): the song object as the only object, the song's note as the item's note, no name of
// its own. Null when the entry's song cannot be read.
std::shared_ptr<cShowItem> song(const std::shared_ptr<cRareNode>& entry);

// A layout of its own whose only object is a content placeholder over the whole output.
std::shared_ptr<cSVorlage> fullSizeLayout();

// The pictures of `folder` one after the other, fitted with their proportions into the whole
// output (an own layout of one full-size content placeholder). Listed under the folder's name.
std::shared_ptr<cShowItem> pictFolder(const QString& folder);

// A text rare named "Ohne Titel" with the style and box of the template's first content
// placeholder (none: a new text's style and an empty box); drawn with the show's template.
std::shared_ptr<cShowItem> textRare(const cSVorlage* templ);

// A link to `file`, opened in PowerPoint for ".ppt", ".pps" and ".pptx" (any letter case);
// the presentation hides its windows while the file is open.
std::shared_ptr<cShowItem> fileItem(const QString& file);

// A countdown of 10 seconds, named "Countdown".
std::shared_ptr<cShowItem> countdown();

// "Leere Folie": no objects of its own; its own layout holds the template's objects that are
// not placeholders, the same instances, so that they stay shared with the template.
std::shared_ptr<cShowItem> emptyRare(const cSVorlage* templ);

// The picture dialog's three choices.
enum class PictureSize {
    FillScreen = 0,  // "Bildschirm vollständig ausfüllen": stretched over the output, on black
    ContentArea = 1, // "Im Inhaltsbereich anzeigen": the show template's content area
    MaximumSize = 2, // "Auf maximale Größe skalieren": the whole output, proportions kept
};
std::shared_ptr<cShowItem> picture(const std::shared_ptr<cPicture>& p, PictureSize size);

// A movie of `file` listed under `displayName`; `ownLayout` gives it the whole output instead
// of the show template's content area.
std::shared_ptr<cShowItem> movie(const QString& file, const QString& displayName, bool ownLayout);

} // namespace InsertItems
