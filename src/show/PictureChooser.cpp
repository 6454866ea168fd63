/*
 * Maps between names, grid cells and canvas points, and turns a chosen library picture into a
 * slide object. A Grid must come from Grid::build, since a default one has no cell size. For a
 * click, cellAt turns the press and the release into cells and choice turns the two cells into a
 * name. Both append functions get their object from newPictureObject, but only appendToObjects
 * then replaces its scale flags with inherited ones.
 */
#include "show/PictureChooser.h"

#include <algorithm>

#include "display/ItemPicturePane.h"
#include "shell/Constant.h"
#include "show/cSEditableContainer.h"
#include "show/cShowItem.h"
#include "slides/cSPicture.h"

namespace PictureChooser {

bool showsColourButton(qint32 mode) {
    return mode == ForBackground;
}

Grid Grid::build(const QStringList& names) {
    Grid g;
    g.thwidth = cPicture::ThumbWidth;
    g.thheight = cPicture::ThumbHeight;
    g.pname = names;
    // Rounds up to whole rows: 7 names give (7 + 2) / 3 = 3 rows, and no names give 0.
    g.pn0 = qint32((names.size() + Columns - 1) / Columns);
    g.pn1 = Columns;
    return g;
}

int Grid::scrollMaximum(int canvasHeight) const {
    // Three rows of pitch 105 on a canvas 275 high leave 315 - 275 = 40 to scroll; a grid that
    // fits gives 0.
    return std::max(pn0 * (thheight + Gap) - canvasHeight, 0);
}

int Grid::pageStep(int canvasHeight) const {
    const int pitch = thheight + Gap;
    // A page is the number of rows that fit completely: 275 / 105 gives 2, so the step is 210 and
    // the row cut off at the bottom comes to the top.
    return pitch > 0 ? pitch * (canvasHeight / pitch) : 0;
}

QPoint Grid::cellOrigin(int i, int v) const {
    // Entry 4 at scroll value 40 lies in column 1, row 1, at (138, 65).
    return QPoint((i % Columns) * (thwidth + Gap), (i / Columns) * (thheight + Gap) - v);
}

bool Grid::showsRow(int y, int canvasHeight) const {
    return -thheight < y && y < canvasHeight;
}

QPoint Grid::cellAt(int X, int Y, int v) const {
    // The cell (-1, -1) is outside the grid, so choice refuses it even when press and release
    // agree.
    if (!built())
        return QPoint(-1, -1);
    // C++ division truncates toward zero, as the cell rule asks.
    return QPoint(X / (thwidth + Gap), (Y + v) / (thheight + Gap));
}

std::optional<QString> Grid::choice(QPoint pressed, QPoint released) const {
    if (pressed != released)
        return std::nullopt;
    const int col = pressed.x();
    const int row = pressed.y();
    if (col < 0 || col >= pn1 || row < 0 || row >= pn0)
        return std::nullopt;
    // The last row may be partly filled: with 7 names, row 2, column 1 is inside the grid but
    // gives index 7, which the size test below refuses.
    const qsizetype index = qsizetype(row) * pn1 + col;
    if (index >= pname.size() || pname.at(index).isEmpty())
        return std::nullopt;
    return pname.at(index);
}

int wheelValue(int value, int lines, int maximum) {
    // The inner max keeps the upper bound from falling below 0, because std::clamp needs ordered
    // bounds.
    return std::clamp(value + LineStep * lines, 0, std::max(maximum, 0));
}

bool decodes(cPicture& entry) {
    entry.pict();
    return entry.hasPicture();
}

std::shared_ptr<cSPicture> newPictureObject(const cPicturePtr& entry) {
    auto o = std::make_shared<cSPicture>();
    o->x = 10;
    o->y = 20;
    o->width(20);
    const double w = entry->width();
    // A picture of 400 by 300 gets the height 20 * 300 / 400 = 15; a width of 0 would divide by
    // zero, so the height is then 20.
    o->height(w > 0 ? 20.0 * entry->height() / w : 20.0);
    o->p = entry;
    o->scaleproportional = true;
    return o;
}

ScaleFlags inheritedFlags(const QList<std::shared_ptr<cSObject>>& objects) {
    if (objects.isEmpty())
        return {};
    auto from = std::dynamic_pointer_cast<cSPicture>(objects.last());
    if (!from)
        from = std::dynamic_pointer_cast<cSPicture>(objects.first());
    if (!from)
        return {};
    return ScaleFlags{from->scalebig, from->scalesmall, from->scaleproportional};
}

qint32 appendToContainer(cSEditableContainer& container, const cPicturePtr& entry) {
    container.appendObject(newPictureObject(entry));
    return container.ubdObject();
}

qint32 appendToObjects(QList<std::shared_ptr<cSObject>>& objects, const cPicturePtr& entry) {
    auto o = newPictureObject(entry);
    // Read before the append; afterwards the last object would be the new one, and it would
    // inherit from itself.
    const ScaleFlags f = inheritedFlags(objects);
    o->scalebig = f.scalebig;
    o->scalesmall = f.scalesmall;
    o->scaleproportional = f.scaleproportional;
    objects.append(o);
    return qint32(objects.size() - 1);
}

QString notAPictureMessage(const QString& fileName) {
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden. Vermutlich ist es "
                          "keine Bilddatei.")
        .arg(fileName);
}

QString vanishedNameMessage() {
    return QStringLiteral("Das Bild konnte nicht geöffnet werden, da ein Fehler im Programm "
                          "aufgetreten ist.\n\nMöglicherweise liegt es an einem \"seltsamen\" "
                          "Dateinamen. Möglicherweise hilft es, wenn Sie die Datei umbenennen.");
}

QString insertErrorMessage(const QString& errorKind) {
    return QStringLiteral("Es ist ein Fehler beim Einfügen des Bildes aufgetreten.\n\n") +
           errorKind;
}

void addToShowItem(cShowItem& item, ItemPicturePane& pane, const cPicturePtr& entry) {
    // The object must be in the list before the pane is told, and the list refilled before row k
    // can be selected.
    const qint32 k = appendToObjects(item.objects, entry);
    pane.handleRFChange(k, k);
    pane.aktuaPictures();
    pane.selectPictureRow(k);
}

void insertReportingErrors(const std::function<void()>& insert) {
    try {
        // Nothing is rolled back: steps that insert finished before it threw stay in effect.
        insert();
    } catch (const std::exception& e) {
        Constant::myMsgBox(insertErrorMessage(Constant::getExceptionTypeName(e)));
    }
}

} // namespace PictureChooser
