// The layouts a template builds by itself: the four placeholders of a new template and the
// four built-in standard layouts. Geometry is in per cent of the output; font sizes are for
// an output 1024 pixels wide.

#include "show/cSVorlage.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"

namespace {

struct Box {
    double x, y, width, height;
};

template <typename T> std::shared_ptr<T> placeholder(const Box& box) {
    auto object = std::make_shared<T>();
    object->x = box.x;
    object->y = box.y;
    object->width(box.width);
    object->height(box.height);
    return object;
}

// A box of a standard layout: white text in the template's font; what is not set here keeps
// the value of a new text object (left, top, no style).
template <typename T>
std::shared_ptr<T> standardBox(const Box& box, const QString& font, qint32 size) {
    auto object = placeholder<T>(box);
    object->font = font;
    object->size = size;
    object->farbe = QColor(255, 255, 255);
    return object;
}

// The copyright line of layouts 2 to 4: the band from 88 to 97 per cent, bottom-aligned,
// shown for 5 seconds.
std::shared_ptr<cSCopyright> copyrightLine(const QString& font) {
    auto copyright = standardBox<cSCopyright>({3, 88, 94, 9}, font, 18);
    copyright->italic = true;
    copyright->vertikaleAusrichtung = 3;
    copyright->einblendezeit = 5;
    return copyright;
}

std::shared_ptr<cSTitle> titleBand(const QString& font, double width) {
    auto title = standardBox<cSTitle>({3, 3, width, 9}, font, 50);
    title->bold = true;
    return title;
}

} // namespace

std::shared_ptr<cSObject> cSVorlage::standardArea(StandardArea area, const QString& font) {
    switch (area) {
    case StandardArea::Copyright:
        return copyrightLine(font);
    case StandardArea::Title:
        return titleBand(font, 78);
    case StandardArea::Book: {
        auto book = standardBox<cSBook>({81, 3, 16, 9}, font, 18);
        book->ausrichtung = 2;
        return book;
    }
    case StandardArea::Content:
        break;
    }
    return standardBox<cSVorlContent>({3, 15, 94, 73}, font, 50);
}

void cSVorlage::neu() {
    appendObject(placeholder<cSTitle>({5, 5, 80, 10}));
    appendObject(placeholder<cSBook>({80, 5, 15, 10}));
    appendObject(placeholder<cSCopyright>({5, 90, 90, 10}));
    appendObject(placeholder<cSVorlContent>({5, 15, 90, 80}));
}

void cSVorlage::openCLStandardVorlage(qint32 kind, const QString& font) {
    if (kind < 1 || kind > 4)
        kind = 2;
    // No text area is ever stored without a font name.
    DefaultFont = font.isEmpty() ? QStringLiteral("Verdana") : font;
    objects.clear();
    switch (kind) {
    case 1:
        appendObject(standardBox<cSVorlContent>({3, 3, 94, 94}, DefaultFont, 50));
        break;
    case 2:
        appendObject(copyrightLine(DefaultFont));
        appendObject(standardBox<cSVorlContent>({3, 3, 94, 85}, DefaultFont, 50));
        break;
    case 3:
        appendObject(copyrightLine(DefaultFont));
        appendObject(titleBand(DefaultFont, 94));
        appendObject(standardBox<cSVorlContent>({3, 15, 94, 73}, DefaultFont, 50));
        break;
    default:
        for (StandardArea area : {StandardArea::Copyright, StandardArea::Title, StandardArea::Book,
                                  StandardArea::Content})
            appendObject(standardArea(area, DefaultFont));
        break;
    }
}
