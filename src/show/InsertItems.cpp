/*
 * Builds show items in memory and hands them back; adding them to a show is left to the caller.
 * Each builder puts the slide content into item->objects and, where the content brings its own
 * area, a layout into item->Layout. fullSizeLayout makes a new layout on every call, so items
 * built with it do not share one. emptyRare differs: its layout holds the template's own objects,
 * so a change to one of them shows in both places.
 */
#include "show/InsertItems.h"

#include "library/cRareNode.h"
#include "shell/ConstantWindows.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"

namespace InsertItems {

std::shared_ptr<cShowItem> song(const std::shared_ptr<cRareNode>& entry) {
    // A null entry and an entry without a readable song both end in a null item, so callers must
    // test the result before appending it.
    const cFoliePtr song = entry ? entry->rare() : nullptr;
    if (!song)
        return nullptr;
    auto item = std::make_shared<cShowItem>();
    item->objects.append(std::make_shared<cSLiedFolie>(song));
    item->hinweis = song->notiz;
    return item;
}

std::shared_ptr<cSVorlage> fullSizeLayout() {
    auto layout = std::make_shared<cSVorlage>();
    auto content = std::make_shared<cSVorlContent>();
    content->x = 0;
    content->y = 0;
    content->width(100);
    content->height(100);
    layout->appendObject(content);
    return layout;
}

std::shared_ptr<cShowItem> pictFolder(const QString& folder) {
    auto item = std::make_shared<cShowItem>();
    auto slides = std::make_shared<csPictFolder>();
    slides->datei = folder;
    item->Layout = fullSizeLayout();
    slides->scaleproportional = true;
    slides->scalesmall = true;
    slides->scalebig = true;
    item->objects.append(slides);
    return item;
}

std::shared_ptr<cShowItem> textRare(const cSVorlage* templ) {
    auto text = std::make_shared<cSText>();
    auto item = std::make_shared<cShowItem>();
    item->objects.append(text);
    if (templ) {
        for (const std::shared_ptr<cSObject>& o : templ->objects) {
            if (auto* content = dynamic_cast<cSVorlContent*>(o.get())) {
                // Only the first placeholder counts; without the break a later one would be
                // applied over it.
                content->cpOneStyleText(*text);
                break;
            }
        }
    }
    // Set after the template has been applied, so this name stands whatever the copying wrote.
    text->itemname = QStringLiteral("Ohne Titel");
    return item;
}

std::shared_ptr<cShowItem> fileItem(const QString& file) {
    auto item = std::make_shared<cShowItem>();
    auto link = std::make_shared<csFileItem>();
    link->file(file);
    // The comparison includes the dot and runs on lower case, so "Talk.PPTX" matches ".pptx".
    const QString ext = Constant::getFileExtension(file).toLower();
    link->openinPPT = ext == QLatin1String(".ppt") || ext == QLatin1String(".pps") ||
                      ext == QLatin1String(".pptx");
    link->hideShowWin = true;
    item->objects.append(link);
    return item;
}

std::shared_ptr<cShowItem> countdown() {
    auto count = std::make_shared<cSCountdown>();
    // The total time is in milliseconds: 10000 is 10 seconds.
    count->gesamtzeit = 10000;
    auto item = std::make_shared<cShowItem>();
    item->name = QStringLiteral("Countdown");
    item->objects.append(count);
    return item;
}

std::shared_ptr<cShowItem> emptyRare(const cSVorlage* templ) {
    auto item = std::make_shared<cShowItem>();
    item->name = QStringLiteral("Leere Folie");
    // Created even without a template, so the item then has an empty layout of its own rather than
    // none.
    item->Layout = std::make_shared<cSVorlage>();
    if (templ)
        for (const std::shared_ptr<cSObject>& o : templ->objects)
            if (!dynamic_cast<cSvVariable*>(o.get()))
                item->Layout->appendObject(o);
    return item;
}

std::shared_ptr<cShowItem> picture(const std::shared_ptr<cPicture>& p, PictureSize size) {
    auto item = std::make_shared<cShowItem>();
    auto pic = std::make_shared<cSPicture>();
    pic->x = 0;
    pic->y = 0;
    pic->width(100);
    pic->height(100);
    pic->scaleproportional = true;
    pic->p = p;
    // The values set above are the common start, and each case changes only what differs.
    // FillScreen takes back scaleproportional so that the picture may be stretched, and the other
    // two keep it. ContentArea sets no layout and leaves scalesmall and scalebig as a new
    // cSPicture has them.
    switch (size) {
    case PictureSize::FillScreen: {
        item->Layout = fullSizeLayout();
        auto black = std::make_shared<csBackground>();
        black->c = QColor(0, 0, 0);
        item->background = black;
        pic->scaleproportional = false;
        pic->scalesmall = true;
        pic->scalebig = true;
        break;
    }
    case PictureSize::MaximumSize:
        item->Layout = fullSizeLayout();
        pic->scalesmall = true;
        pic->scalebig = true;
        break;
    case PictureSize::ContentArea:
        break;
    }
    item->objects.append(pic);
    return item;
}

std::shared_ptr<cShowItem> movie(const QString& file, const QString& displayName, bool ownLayout) {
    auto item = std::make_shared<cShowItem>();
    auto film = std::make_shared<cSMovieFolie>();
    film->controller = 0;
    film->movie = std::make_shared<csFileItem>();
    film->movie->file(file);
    // Written after file(), so the display name stands even if that setter fills in a name from
    // the path.
    film->movie->filename = displayName;
    // A null layout leaves the movie to the show template's content area.
    item->Layout = ownLayout ? fullSizeLayout() : nullptr;
    item->objects.append(film);
    return item;
}

} // namespace InsertItems
