/*
 * Holds the template editor's decisions as free functions without state of their own: geometry,
 * enabling of toolbar items, creation of objects and the meaning of answers. New objects come back
 * as shared pointers, null when a tag or caption names none. For a save, warnsMissingContent
 * searches the working copy for a content box, and handBack replaces the target's object list and
 * has the show or item update itself.
 */
#include "templateeditor/TemplateEditing.h"

#include <QStringList>
#include <algorithm>

#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSDrawLine.h"
#include "slides/cSText.h"
#include "slides/cSVorlContent.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"

namespace TemplateEditing {

namespace {

// Truncates like the integer conversion of the layout arithmetic.
int roundedWhole(double value) {
    return static_cast<int>(value);
}

void place(cSObject& o, double x, double y, double width, double height) {
    o.x = x;
    o.y = y;
    o.width(width);
    o.height(height);
}

// Shape must derive from cSObject and offer colorLine and linethickness; the three drawn shapes
// differ in their type alone.
template <class Shape> std::shared_ptr<cSObject> newShape() {
    auto shape = std::make_shared<Shape>();
    place(*shape, 10, 20, 20, 30);
    shape->colorLine = QColor(0x88, 0x88, 0x88);
    shape->linethickness = 2;
    return shape;
}

const QColor kWhite(0xFF, 0xFF, 0xFF);

} // namespace

Layout layout(int windowWidth, int windowHeight, int paneWidth, int paneTop, int toolbarHeight) {
    const int w = windowWidth - paneWidth - 20;
    const int h = windowHeight - paneTop - 20;
    int cw = w;
    // The full width is tried first, and height limits it only when 4:3 would not fit. With w =
    // 680 and h = 440 the height would be 510, so the canvas becomes 586 x 440; with h = 640 it
    // stays 680 x 510.
    int ch = roundedWhole((3.0 * w) / 4.0);
    if (h < ch) {
        cw = roundedWhole((4.0 * h) / 3.0);
        ch = h;
    }
    const int top = roundedWhole(paneTop + (h - ch) / 2.0 + 10);
    const int left = roundedWhole((w - cw) / 2.0 + 10);
    // A pane wider than the window makes w negative, and cw and ch with it; the lower bounds keep
    // the rectangle and the pane height valid.
    return {QRect(left, top, std::max(1, cw), std::max(1, ch)),
            std::max(0, windowHeight - toolbarHeight)};
}

std::optional<bool> enabledAfterSelection(int tag, bool somethingSelected) {
    switch (tag) {
    case TagDelete:
    case TagForward:
    case TagBackward:
    case TagFront:
    case TagBack:
        return somethingSelected;
    default:
        return std::nullopt;
    }
}

bool offersVariables(const cShowItem& item) {
    return !item.objects.isEmpty();
}

std::shared_ptr<cSObject> newObject(int tag, const QString& defaultFont) {
    switch (tag) {
    case TagLine:
        return newShape<cSDrawLine>();
    case TagRect:
        return newShape<csDrawRect>();
    case TagOval:
        return newShape<csDrawOval>();
    case TagText: {
        auto text = std::make_shared<cSText>();
        place(*text, 10, 20, 50, 20);
        text->text(QStringLiteral("Text"));
        text->font = defaultFont;
        text->size = 32;
        text->farbe = kWhite;
        return text;
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<cSObject> newVariable(const QString& caption, const QString& defaultFont) {
    const QStringList fields = caption.split(QLatin1Char(':'));
    if (fields.size() < 2)
        return nullptr;
    // "Variable : Quelle" splits into "Variable " and " Quelle", so the trim is needed before
    // comparing. Text after a second colon is ignored.
    const QString row = fields.at(1).trimmed();
    const auto is = [&row](const char* word) {
        return row.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    using Area = cSVorlage::StandardArea;
    if (is("Copyright"))
        return cSVorlage::standardArea(Area::Copyright, defaultFont);
    if (is("Titel"))
        return cSVorlage::standardArea(Area::Title, defaultFont);
    if (is("Quelle"))
        return cSVorlage::standardArea(Area::Book, defaultFont);
    if (is("Inhalt"))
        return cSVorlage::standardArea(Area::Content, defaultFont);
    return nullptr;
}

CloseAnswer closeAnswer(int button) {
    if (button == 0)
        return CloseAnswer::Save;
    if (button == 1)
        return CloseAnswer::KeepOpen;
    return CloseAnswer::Discard;
}

bool hasContentBox(cSEditableContainer& layout) {
    // ubdObject() is used as the last index, hence the inclusive bound. A null object fails the
    // cast and is passed over.
    for (qint32 i = 0; i <= layout.ubdObject(); ++i)
        if (dynamic_cast<cSVorlContent*>(layout.theObject(i).get()))
            return true;
    return false;
}

bool warnsMissingContent(cSEditableContainer& working, bool variablesOffered) {
    return variablesOffered && !hasContentBox(working);
}

void handBack(cShow& show, const cSVorlage& working) {
    show.vorl->back = working.back;
    // The working copy must be another object than show.vorl: clearing would otherwise empty the
    // very list the loop reads.
    show.vorl->objects.clear();
    for (const std::shared_ptr<cSObject>& object : working.objects)
        show.vorl->appendObject(object);
    show.updatedStyle();
}

void handBack(cShowItem& item, const cShowItem& working) {
    item.background = working.background;
    // The background is already taken over here, so an item without a layout still gets it.
    if (item.Layout && working.Layout) {
        item.Layout->DefaultFont = working.Layout->DefaultFont;
        item.Layout->objects.clear();
        for (const std::shared_ptr<cSObject>& object : working.Layout->objects)
            item.Layout->appendObject(object);
    }
    item.updatedStyle();
}

} // namespace TemplateEditing
