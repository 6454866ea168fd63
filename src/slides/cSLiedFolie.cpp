#include "slides/cSLiedFolie.h"

#include <QDataStream>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "slides/TextBlockValues.h"
#include "slides/TextGraphics.h"
#include "slides/TextLayer.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "song/FontTextMeasurer.h"

namespace {

// Fits kept at once: the output, a few previews and a canvas being resized; beyond that the
// fit drawn least recently is dropped.
constexpr qsizetype kMaxFits = 8;

// Gives the file name without its folder, as it is saved and compared. A null song or one without
// a file gives an empty string, which callers must treat as no match.
QString plainFileName(const cFoliePtr& song) {
    return song && !song->file.isEmpty() ? QFileInfo(song->file).fileName() : QString();
}

// The strophe number of an order entry: the number the text begins with, fraction dropped.
qint32 strophenNummer(const QString& entry) {
    return TextBlockValues::toInt32(std::trunc(Constant::val(entry)));
}

// The key of a box's text layer: the target's size, scale and text rendering, the box with
// its style, then what `more` adds (the texts and sizes drawn).
template <typename More>
QByteArray drawKey(const cDisplay& d, double fx, double fy, const cSOneStyleText& box, char kind,
                   More&& more) {
    QByteArray key;
    QDataStream s(&key, QIODevice::WriteOnly);
    const QPaintDevice* device = d.foreground ? d.foreground->device() : nullptr;
    // The kind letter goes first, so two boxes of equal size, style and text but different kinds
    // never produce the same key.
    s << qint8(kind) << (device ? device->width() : 0) << (device ? device->height() : 0) << fx
      << fy << qint32(d.foreground ? int(d.foreground->renderHints()) : 0);
    box.writeDrawKey(s);
    more(s);
    return key;
}

// The height of `lines` lines of the box's style at a pixel size.
qint64 blockHeight(const cSOneStyleText& box, qint32 lines, qint32 pixels) {
    // Widened before multiplying, so a large line count times a large line height does not
    // overflow 32 bits.
    return qint64(lines) * PainterTextGraphics::lineHeight(box.styleFont(pixels), pixels);
}

// Puts the box's size back however the fitting ends.
class SizeGuard {
public:
    explicit SizeGuard(cSOneStyleText& box) : box_(box), saved_(box.size) {}
    // fitContent lowers the size of a box it only borrows. Left lowered, that size would be the
    // starting point of the next fit, and the text would shrink from fit to fit.
    ~SizeGuard() { box_.size = saved_; }
    SizeGuard(const SizeGuard&) = delete;
    SizeGuard& operator=(const SizeGuard&) = delete;
    qint32 saved() const { return saved_; }

private:
    cSOneStyleText& box_;
    qint32 saved_;
};

} // namespace

cSLiedFolie::cSLiedFolie() {
    // A song rare keeps the preview fields as a plain object has them: off, black, 0 %.
    VorschauAktiv = false;
    VorschauFarbe = Qt::black;
    VorschauSize = 0;
    rf = std::make_shared<cReihenfolgeFolie>();
    registerForStyle();
}

// A null song is appended as well; firstSong then returns null, and the item counts no steps of
// its own and draws nothing.
cSLiedFolie::cSLiedFolie(cFoliePtr song) {
    VorschauAktiv = false;
    VorschauFarbe = Qt::black;
    VorschauSize = 0;
    appendFolie(std::move(song));
    rf = std::make_shared<cReihenfolgeFolie>();
    registerForStyle();
}

// The registration passed on a plain pointer to this object, so it has to be withdrawn before the
// object is gone.
cSLiedFolie::~cSLiedFolie() {
    prefs::unregisterShowStyleChangedHandler(ShowChangedHandlerID);
}

void cSLiedFolie::registerForStyle() {
    ShowChangedHandlerID = prefs::registerShowStyleChangedHandler(this);
}

// Returns true on failure, that is when the library does not know the name. False only means that
// an entry was appended; the entry itself can be null when the library knows the song but cannot
// supply it.
bool cSLiedFolie::appendFolie(const QString& fileName) {
    const cRareNodePtr node = App().gibFolie(fileName);
    if (!node)
        return true;
    folien.append(node->rare());
    return false;
}

void cSLiedFolie::appendNamedFolie(const QString& fileName) {
    // Taken before appending, so it is the index at which the song stands or would have stood. If
    // a null entry is appended, it sits at this same index, and save writes the stored name in its
    // place.
    const qsizetype before = folien.size();
    if (appendFolie(fileName)) {
        const QString message = QStringLiteral("Das Lied \"") + fileName +
                                QStringLiteral("\" konnte nicht gefunden werden.");
        Constant::gibFehler(message, message);
    } else if (folien.last()) {
        return;
    }
    // The library lacks the song (or knows the name but cannot supply it): the name stays, or
    // saving the show would drop the song for good.
    if (!fileName.isEmpty())
        missingSongs.append({before, fileName});
}

void cSLiedFolie::appendFolie(cFoliePtr song) {
    folien.append(std::move(song));
}

cFoliePtr cSLiedFolie::firstSong() const {
    return folien.isEmpty() ? nullptr : folien.first();
}

// The item's own order wins when userf is on, even if it is empty; otherwise the song's first
// order is used, and null means there is none. The pointer is borrowed from rf or from the song in
// folien, so it must not be kept beyond a change to either.
const cReihenfolgeFolie* cSLiedFolie::order() const {
    if (userf && rf)
        return rf.get();
    const cFoliePtr song = firstSong();
    if (song && !song->rf.isEmpty())
        return song->rf.first().get();
    return nullptr;
}

QString cSLiedFolie::gibName() {
    if (!itemname.isEmpty())
        return itemname;
    const cFoliePtr song = firstSong();
    return song ? song->gibName() : QString();
}

// Follows the same choice as order, so the count matches the steps drawShow accepts when the
// item's own order is on.
qint32 cSLiedFolie::gibAnzahlFolien() {
    if (userf && rf)
        return qint32(rf->item.size());
    const cFoliePtr song = firstSong();
    return song ? song->gibAnzahlFolien() : 0;
}

// Adds exactly one line for each order entry, so the list index equals the step number. An entry
// "2" shows the key and text of strophen[2]; a number without a strophe is listed as the bare
// number instead of being skipped, which would shift the steps after it. Without a song or an
// order the item's name is the single line.
void cSLiedFolie::appendSchrittListe(QStringList& list) {
    const cFoliePtr song = firstSong();
    const cReihenfolgeFolie* o = song ? order() : nullptr;
    if (!o) {
        list.append(gibName());
        return;
    }
    for (const QString& entry : o->item) {
        const qint32 n = strophenNummer(entry);
        if (n >= 0 && n < song->strophen.size() && song->strophen[n])
            list.append(QLatin1Char('[') + song->strophen[n]->key + QStringLiteral("] ") +
                        song->strophen[n]->text);
        else
            list.append(QString::number(n));
    }
}

bool cSLiedFolie::hasRare(const QString& fileName) const {
    return std::any_of(folien.begin(), folien.end(), [&](const cFoliePtr& song) {
        const QString name = plainFileName(song);
        return !name.isEmpty() && name.compare(fileName, Qt::CaseInsensitive) == 0;
    });
}

QString cSLiedFolie::gibBuch(qint32 which) const {
    const cFoliePtr song = firstSong();
    return song ? song->gibbuchhinweis(which) : QString();
}

cSObjectPtr cSLiedFolie::copy() {
    auto o = std::make_shared<cSLiedFolie>();
    cpCSLiedFolie(*o);
    return o;
}

void cSLiedFolie::cpCSLiedFolie(cSLiedFolie& dest) const {
    // Positions of missing songs count from the start of the list. If dest already holds two
    // songs, a name missing before index 1 here belongs before index 3 there.
    const qsizetype offset = dest.folien.size();
    for (const cFoliePtr& song : folien)
        dest.appendFolie(song);
    // Songs missing from the library stay with the copy, or saving it would drop them.
    for (const MissingSong& missing : missingSongs)
        dest.missingSongs.append({missing.before + offset, missing.fileName});
    cpOneStyleText(dest);
}

void cSLiedFolie::updateChangedRare(const QString& fileName) {
    // The fits hold lines broken from the old text, and a lookup does not compare the song, so
    // they would be drawn again after the reload.
    fits_.clear();
    for (cFoliePtr& song : folien) {
        const QString name = plainFileName(song);
        if (name.isEmpty() || name.compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        // The song is replaced in its slot rather than removed and appended, which keeps the order
        // of the songs and the positions in missingSongs valid.
        if (const cRareNodePtr node = App().gibFolie(fileName)) {
            // A library that can no longer supply the song must not take it from the show.
            if (cFoliePtr reloaded = node->rare())
                song = std::move(reloaded);
        }
    }
}

void cSLiedFolie::updatedStyle() {
    // Font step and size limits come from the preferences and are not part of the lookup in
    // fitContent, so a fit made under the old style would be found again.
    fits_.clear();
}

// Looks up a fit without computing one or changing the order of use. The pointer is valid only
// until fits_ changes.
const cSLiedFolie::ContentFit* cSLiedFolie::fitFor(qint32 boxWidth, qint32 boxHeight,
                                                   bool previewLine) const {
    for (const ContentFit& fit : fits_)
        if (fit.boxWidth == boxWidth && fit.boxHeight == boxHeight &&
            fit.previewLine == previewLine)
            return &fit;
    return nullptr;
}

// Sizes are given per 1024 units of the box width: size 40 in a box 1920 pixels wide gives 40 ×
// 1920 / 1024 = 75 pixels. The product is formed in 64 bits, and the result is at least 1 even for
// a box without width.
qint32 cSLiedFolie::contentPixelSize(qint32 referenceSize, qint32 boxPixelWidth) {
    const qint64 scaled = qint64(qMax(1, referenceSize)) * qMax(0, boxPixelWidth) / 1024;
    return qint32(std::clamp<qint64>(scaled, 1, std::numeric_limits<qint32>::max()));
}

// ---- XML block -------------------------------------------------------------------------

QString cSLiedFolie::save(const QString&) {
    using XmlBlock::line;
    const QString filenameTag = QStringLiteral("filename");
    QString s = QStringLiteral("<cliedfolie>") + XmlBlock::lineEnd;
    // Writes the missing names that stood before the given song index. With songs A and C and a
    // missing B at position 1, the file gets A, B, C. Positions beyond the list are drawn back to
    // its end, so that the last call, after the loop, still writes them.
    auto writeMissingBefore = [&](qsizetype index) {
        for (const MissingSong& missing : missingSongs)
            if (std::min(missing.before, folien.size()) == index)
                s += line(filenameTag, Constant::maskForXML(missing.fileName));
    };
    for (qsizetype i = 0; i < folien.size(); ++i) {
        writeMissingBefore(i);
        const QString name = plainFileName(folien[i]);
        // A null entry has no name here; its name was already written from missingSongs.
        if (!name.isEmpty())
            s += line(filenameTag, Constant::maskForXML(name));
    }
    writeMissingBefore(folien.size());
    s += line(QStringLiteral("userf"), Constant::b2s(userf));
    // Written even when userf is off, so an order made for this item survives while the song's own
    // is in use.
    if (rf) {
        s += QStringLiteral("<reihenfolge>") + XmlBlock::lineEnd;
        // Entries are decimal numbers; escaping keeps any other text read from a file from
        // breaking the show file.
        for (const QString& entry : rf->item)
            s += line(QStringLiteral("item"), Constant::maskForXML(entry));
        s += QStringLiteral("</reihenfolge>") + XmlBlock::lineEnd;
    }
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cliedfolie>") + XmlBlock::lineEnd;
    return s;
}

void cSLiedFolie::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("cliedfolie")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            // The sequence of these elements becomes the sequence of the songs. Returning true
            // marks an element as handled, also an empty one, so that it does not end up in xmladd
            // and get saved a second time.
            if (name == QLatin1String("filename")) {
                if (!XmlBlock::hasContent(e))
                    return true;
                appendNamedFolie(XmlBlock::text(e));
                return true;
            }
            if (name == QLatin1String("userf")) {
                if (XmlBlock::hasContent(e))
                    userf = Constant::i2b(XmlBlock::text(e));
                return true;
            }
            if (name == QLatin1String("reihenfolge")) {
                // Entries are added to what rf already holds, so a block read into an object that
                // has an order extends that order.
                if (!rf)
                    rf = std::make_shared<cReihenfolgeFolie>();
                for (QDomElement item = e.firstChildElement(); !item.isNull();
                     item = item.nextSiblingElement())
                    if (item.tagName().compare(QLatin1String("item"), Qt::CaseInsensitive) == 0)
                        rf->item.append(XmlBlock::text(item));
                return true;
            }
            if (name == QLatin1String("csonestyletext")) {
                cSOneStyleText::open(e, file);
                return true;
            }
            return false;
        },
        xmladd);
}

// ---- Show draw -------------------------------------------------------------------------

bool cSLiedFolie::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                           const cShowDrawParams* params) {
    if (!box || folien.isEmpty())
        return false;
    const cFoliePtr song = firstSong();
    if (!song)
        return false; // the library could not supply the song: nothing to show
    const cReihenfolgeFolie* o = order();
    // Later code indexes the order with step unchecked, so this test is what keeps that access in
    // range.
    if (!o || step < 0 || step >= o->item.size())
        return false;
    // The third argument is the index of the last step, for example 4 for five steps.
    if (!box->isCurrentlyVisible(step, d.itemDisplaySecs(), gibAnzahlFolien() - 1))
        return false;

    if (auto* title = dynamic_cast<cSTitle*>(box)) {
        const QString text = song->gibName(title->alleTitel);
        const FitLimits limits = FitLimits::fromPrefs();
        const QByteArray key = drawKey(d, fx, fy, *title, 'T', [&](QDataStream& s) {
            // The fitted title size depends on these limits. With them in the key, changed
            // preferences give a different key and the old layer is not reused.
            s << text << limits.maxVergroesserung << limits.maxVerkleinerung << limits.fontStep;
        });
        TextLayers::drawCached(d, key, [&] {
            if (title->dontUseAutoSize) {
                title->draw(d, fx, fy, text);
                return;
            }
            bool heightReduced = false;
            const qint32 best = getbestFontSize(text, title, fx, fy, 1, heightReduced);
            // The fitted size is per 1024 units of the title's width, which is itself in per cent.
            // Size 48 in a title 80 % wide at fx 19.2 gives 48 × 80 × 19.2 / 1024 = 72 pixels.
            const double pixels = std::floor(((best * title->width()) * fx) / 1024.0);
            title->draw(d, fx, fy, text, qMax(1, TextBlockValues::toInt32(pixels)));
        });
        return true;
    }
    if (auto* book = dynamic_cast<cSBook*>(box)) {
        const QString text = book->gibBuecher(*song);
        TextLayers::drawCached(d,
                               drawKey(d, fx, fy, *book, 'B', [&](QDataStream& s) { s << text; }),
                               [&] { book->drawBooks(d, fx, fy, text); });
        return true;
    }
    if (auto* copyright = dynamic_cast<cSCopyright*>(box)) {
        const QString& text = song->Copyright;
        TextLayers::drawCached(
            d, drawKey(d, fx, fy, *copyright, 'C', [&](QDataStream& s) { s << text; }),
            [&] { copyright->draw(d, fx, fy, text); });
        return true;
    }
    if (auto* content = dynamic_cast<cSVorlContent*>(box))
        drawContent(d, fx, fy, *content, *o, *song, step, params);
    return false;
}

// Finds the one font size at which the song's widest line and tallest strophe fit the box, and the
// layout broken at that size. Trial passes lower the box size until the height no longer forces a
// reduction, then the song is laid out at the final size and stepped down if it still is too tall.
// A stored fit is recognised by box pixels and preview line alone, so after a change of song,
// order or style fits_ must be cleared first. The returned reference holds until fits_ changes.
const cSLiedFolie::ContentFit& cSLiedFolie::fitContent(cSVorlContent& box,
                                                       const cReihenfolgeFolie& order,
                                                       const cFolie& song, double fx, double fy,
                                                       bool previewLine) {
    const qint32 boxWidth = FontTextMeasurer::toPixels(box.width() * fx);
    const qint32 boxHeight = TextBlockValues::toInt32(box.height() * fy);
    // The line the strophe draw keeps free for the next strophe's preview.
    const qint32 extra = previewLine ? 1 : 0;
    for (qsizetype i = 0; i < fits_.size(); ++i) {
        if (fits_[i].boxWidth == boxWidth && fits_[i].boxHeight == boxHeight &&
            fits_[i].previewLine == previewLine) {
            fits_.move(i, fits_.size() - 1); // the least recently drawn fit goes first
            return fits_.last();
        }
    }

    ContentFit fit;
    fit.boxWidth = boxWidth;
    fit.boxHeight = boxHeight;
    fit.previewLine = previewLine;
    SizeGuard guard(box);
    if (box.dontUseAutoSize) {
        // Without automatic sizing there is a single layout and drawContentMaxLine stays empty,
        // which leads to the last branch below, where the box's own size is used.
        fit.folienLayout = song.createFolienLayout(box, order, true, fx, fy);
    } else {
        bool heightReduced = false;
        // Smaller text breaks into different lines, so each pass lays the song out again before
        // measuring. A pass either lowers the size by at least 1 or clears heightReduced, so the
        // loop ends.
        do {
            ++fit.passes;
            fit.folienLayout = song.createFolienLayout(box, order, false, fx, fy);
            const auto& strophen = fit.folienLayout->strophen;
            // Index of the widest strophe; the first one wins a tie. For a song without strophes
            // it stays 0, and the range check below catches that.
            qsizetype w = 0;
            for (qsizetype i = 1; i < strophen.size(); ++i)
                if (strophen[w].width < strophen[i].width)
                    w = i;
            // Emptied on each pass, so that a line from the previous layout is not measured
            // against the new one.
            fit.drawContentMaxLine.clear();
            if (w < strophen.size()) {
                const csLiedStrophenLayout& widest = strophen[w];
                if (widest.laengsteZeile >= 0 && widest.laengsteZeile < widest.lines.size())
                    fit.drawContentMaxLine = widest.lines[widest.laengsteZeile].text;
            }
            if (fit.drawContentMaxLine.isEmpty()) {
                heightReduced = false; // nothing to measure: no smaller size can help
                break;
            }
            fit.drawContentFontSize =
                getbestFontSize(fit.drawContentMaxLine, &box, fx, fy,
                                fit.folienLayout->height + extra, heightReduced);
            if (heightReduced) {
                // With size 60, step 2 and a permitted reduction of 20 %, the limit is 48; 58 lies
                // above it, so the next pass runs at 58.
                const double decrement = qMax(1.0, double(prefs::Vorlage_Show_FontStep()));
                const double limit =
                    box.size * (1.0 - prefs::Vorlage_Show_MaxVerkleinerung() / 100.0);
                if (limit < box.size - decrement)
                    box.size = TextBlockValues::toInt32(box.size - decrement);
                else
                    heightReduced = false;
            }
        } while (heightReduced);
    }

    // The final measurement has to start from the template's size, not from the one the passes
    // left behind.
    box.size = guard.saved();
    if (!fit.drawContentMaxLine.isEmpty() && !box.dontUseAutoSize) {
        // The final size counts the same lines as the passes and as the draw: the tallest
        // strophe and, when a preview shows, its line.
        bool heightReduced = false;
        fit.drawContentFontSize = getbestFontSize(fit.drawContentMaxLine, &box, fx, fy,
                                                  fit.folienLayout->height + extra, heightReduced);
        // The layout reads its size from the box, so the fitted size must be set before the call
        // that follows.
        box.size = fit.drawContentFontSize;
        fit.folienLayout = song.createFolienLayout(box, order, true, fx, fy);
        // Broken anew at that size a strophe may take more lines than the passes counted;
        // then the size steps down until the drawn block fits the box.
        const qint32 step = qMax(1, prefs::Vorlage_Show_FontStep());
        // Reference size 50 in a box 1536 pixels wide means 75 pixels. If five lines at that size
        // need 450 pixels and the box has 432, a step of 2 leads to 48, or 72 pixels, and a new
        // layout. The loop stops at size 1 even if the block is still too tall.
        while (fit.drawContentFontSize > 1 &&
               blockHeight(box, fit.folienLayout->height + extra,
                           contentPixelSize(fit.drawContentFontSize, boxWidth)) > boxHeight) {
            fit.drawContentFontSize = qMax(1, fit.drawContentFontSize - step);
            box.size = fit.drawContentFontSize;
            fit.folienLayout = song.createFolienLayout(box, order, true, fx, fy);
        }
    } else {
        // Laid out at the box's own size, so drawn at it.
        fit.drawContentFontSize = box.size;
    }

    // Used fits move to the end of the list, so the first is the one unused for longest. Removing
    // it before the append keeps the list within kMaxFits.
    if (fits_.size() >= kMaxFits)
        fits_.removeFirst();
    fits_.append(std::move(fit));
    return fits_.last();
}

// Draws the strophe of this step and hands over the next one for the preview. A drawPreview of 1
// reserves the preview line, 0 leaves that to the box's VorschauAktiv, and null params reserve
// nothing. step must already be checked against the order.
void cSLiedFolie::drawContent(cDisplay& d, double fx, double fy, cSVorlContent& box,
                              const cReihenfolgeFolie& order, const cFolie& song, qint32 step,
                              const cShowDrawParams* params) {
    // The preview's line is kept free on every rare, also the last, so that all rares of the
    // song share one size.
    const bool previewLine =
        params && (params->drawPreview == 1 || (params->drawPreview == 0 && box.VorschauAktiv));
    const ContentFit& fit = fitContent(box, order, song, fx, fy, previewLine);
    const auto& strophen = fit.folienLayout->strophen;
    const qint32 current = strophenNummer(order.item[step]);
    // An order entry can name a strophe the song does not have; the box then stays empty for that
    // step.
    if (current < 0 || current >= strophen.size())
        return;
    // Stays -1 on the last step, which has nothing to preview.
    qint32 next = -1;
    if (step < order.item.size() - 1)
        next = strophenNummer(order.item[step + 1]);
    const qint32 pixelSize = contentPixelSize(fit.drawContentFontSize, fit.boxWidth);
    const bool withNext = next >= 0 && next < strophen.size() && params && params->drawPreview >= 0;
    const qint32 heightLimit =
        withNext ? TextBlockValues::toInt32(std::round(box.height() * fy)) : 10000;
    const csLiedStrophenLayout* nextLayout = withNext ? &strophen[next] : nullptr;
    const QByteArray key = drawKey(d, fx, fy, box, 'S', [&](QDataStream& s) {
        // Null params are written as -2, a value apart from the -1 that drawPreview may hold.
        s << pixelSize << heightLimit << (params ? params->drawPreview : -2);
        for (const csLiedStrophenLayout* layout : {&strophen[current], nextLayout}) {
            // The count -1 stands for no next strophe and so differs from a strophe with zero
            // lines. The line texts follow, so edited words or new line breaks lead to a new
            // layer.
            s << qint32(layout ? layout->lines.size() : -1);
            if (layout)
                for (const csLiedZeilenLayout& line : layout->lines)
                    s << line.text;
        }
    });
    // The strophes used here are borrowed from the fit stored in fits_, so nothing called during
    // the draw may clear that list or add to it.
    TextLayers::drawCached(d, key, [&] {
        box.draw(d, fx, fy, &strophen[current], pixelSize, nextLayout, heightLimit, params);
    });
}
