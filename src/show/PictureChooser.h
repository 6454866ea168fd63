#pragma once
// The rules of the picture chooser dialog ("Bild auswählen"): its thumbnail grid, its modes
// and what a chosen library picture becomes in each of them. The dialog (show/gui/
// winSelectPicture) shows the grid and forwards the user's clicks here.
//
// Grid: cells of 133 x 100 pixels, 5 pixels apart (a pitch of 138 across and 105 down),
// three to a row on a 409 x 275 canvas. Entry i lies in column i mod 3, row i div 3. The
// names are taken once, in the library's own order, when the dialog opens; painting and
// choosing look each name up again, so entries that vanish later are skipped.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "display/cPicture.h"

class ItemPicturePane;
class cSEditableContainer;
class cSObject;
class cSPicture;
class cShowItem;

namespace PictureChooser {

// Who opened the dialog.
enum Mode : qint32 {
    ForBackground = 0,  // a background chooser; the colour button shows
    ForCanvas = 1,      // a layout canvas: the picture becomes a new object on it
    ForPictureOnly = 2, // a background chooser that picks a single picture
    ForShowItem = 3,    // a show item and its settings pane
};

// Only a background chooser offers a colour.
bool showsColourButton(qint32 mode);

constexpr int CanvasWidth = 409;
constexpr int CanvasHeight = 275;
constexpr int Gap = 5;
constexpr int Columns = 3;
// Scroll-bar steps per line and per wheel line.
constexpr int LineStep = 5;

struct Grid {
    qint32 thwidth = 0; // cell size; 0 until built
    qint32 thheight = 0;
    QStringList pname; // names in grid order
    qint32 pn0 = 0;    // rows
    qint32 pn1 = 0;    // columns

    // The grid over these names (the library's keys in its order).
    static Grid build(const QStringList& names);
    bool built() const { return thwidth >= 1 && thheight >= 1; }

    // Scroll range and page step for a canvas of that height.
    int scrollMaximum(int canvasHeight = CanvasHeight) const;
    int pageStep(int canvasHeight = CanvasHeight) const;

    // Top-left corner of cell i on the canvas at scroll value v.
    QPoint cellOrigin(int i, int v) const;
    // Whether a cell whose top is at y shows on a canvas of that height (both bounds strict).
    bool showsRow(int y, int canvasHeight = CanvasHeight) const;
    // Column and row under a canvas point at scroll value v; the gap right of and below a
    // thumbnail belongs to its cell.
    QPoint cellAt(int X, int Y, int v) const;
    // The name a press in cell `pressed` and a release in cell `released` choose: both in one
    // cell of the grid that holds a name. None otherwise.
    std::optional<QString> choice(QPoint pressed, QPoint released) const;
};

// The scroll value after a wheel move of `lines` (positive: down), kept within 0 .. maximum.
int wheelValue(int value, int lines, int maximum);

// Whether the entry's file decodes as a picture (loading it when needed). An entry whose
// file has gone still answers pict() with the not-found picture, so that is not asked.
bool decodes(cPicture& entry);

// A new picture object for a canvas or a show item: at 10 % / 20 %, 20 % wide, as high as
// the picture's proportions give (in per cent of the output), scaled proportionally. The
// entry must decode.
std::shared_ptr<cSPicture> newPictureObject(const cPicturePtr& entry);

struct ScaleFlags {
    bool scalebig = false;
    bool scalesmall = false;
    bool scaleproportional = false;
    bool operator==(const ScaleFlags&) const = default;
};
// The flags a picture added to a show item takes over: from its last object when that is a
// picture object, else from its first when that is one, else all off (also with no object).
ScaleFlags inheritedFlags(const QList<std::shared_ptr<cSObject>>& objects);

// Appends the new object for the entry to a container (the canvas's template or item) and
// answers the index to select: the container's last object index afterwards.
qint32 appendToContainer(cSEditableContainer& container, const cPicturePtr& entry);
// Appends the new object with the inherited flags directly to a show item's content objects
// and answers its index.
qint32 appendToObjects(QList<std::shared_ptr<cSObject>>& objects, const cPicturePtr& entry);

// Appends the new object with the inherited flags to the show item's objects and tells its
// settings pane: the objects changed (k, k), the picture list refilled, row k selected.
void addToShowItem(cShowItem& item, ItemPicturePane& pane, const cPicturePtr& entry);

// Runs the insertion of a chosen picture. An error it raises is shown as the insert error
// message with the error's kind, so that none leaves the receiver of the dialog's signal.
void insertReportingErrors(const std::function<void()>& insert);

// The message after a failed "Bild öffnen".
QString notAPictureMessage(const QString& fileName);
// The messages of a failed choice in the grid: a name no longer in the library, any other
// error (followed by the error's kind).
QString vanishedNameMessage();
QString insertErrorMessage(const QString& errorKind);

} // namespace PictureChooser
