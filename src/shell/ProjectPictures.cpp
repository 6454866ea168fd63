/*
 * Loads pictures from the compiled-in resources on demand and keeps each in a static image of its
 * own accessor. One macro list, CHOR_PICTURES, is expanded twice: into the accessors and into the
 * table that ProjectPictures::all returns. An accessor goes through slotPicture to loadPicture,
 * which renders or reads the resource and brings it into the pixel format of its kind.
 * createBttnPictures then changes the stored icons in place through joinMask, so whoever fetches
 * an icon afterwards gets the masked one.
 */
#include "shell/ProjectPictures.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/Exceptions.h"

Q_LOGGING_CATEGORY(lcPictures, "chor.shell.pictures")

namespace {

// Decides the background an SVG is drawn on, the final pixel format, and whether a missing picture
// throws or comes back null.
enum class Kind { Icon, Mask, WhiteTransparent };

// Draws the SVG stretched over the whole of the given size, whatever its own dimensions are. A
// file that does not parse gives a null image, which loadPicture treats like a missing one.
QImage renderSvg(const QString& path, QSize size, Kind kind) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // A new QImage has uninitialised pixels, so the fill has to come before any painting.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Masks are opaque grey pictures: what the drawing leaves free is background (white).
    image.fill(kind == Kind::Mask ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Ended by hand so that no painter is still active on the image when it is returned; the
    // destructor would run only after the return value is made.
    painter.end();
    return image;
}

// Works on unmultiplied ARGB32, because there white keeps the colour 0xffffff at any alpha.
// Premultiplied, half-transparent white is stored as 0x80808080 and would fail the test. The mask
// 0xffffff drops the alpha, so 0xffffffff and 0x80ffffff both become 0, while 0xfffffffe, one step
// off white, stays as it is.
void makeWhiteTransparent(QImage& image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffff) == 0xffffff)
                line[x] = 0;
    }
}

// The SVG wins when both files exist, and the PNG is then not tried, even if the SVG cannot be
// drawn. The size matters only for an SVG; a PNG keeps the dimensions stored in it.
QImage loadPicture(const QString& name, QSize size, Kind kind) {
    QImage image;
    const QString svg = QStringLiteral(":/pictures/%1.svg").arg(name);
    const QString png = QStringLiteral(":/pictures/%1.png").arg(name);
    if (QFile::exists(svg))
        image = renderSvg(svg, size, kind);
    else if (QFile::exists(png))
        image.load(png);
    // Covers both a resource that does not exist and one that could not be read or drawn.
    if (image.isNull()) {
        qCWarning(lcPictures) << "picture missing from the resources:" << name;
        if (kind == Kind::WhiteTransparent)
            throw NilObjectException();
        // Icons and masks come back null, so a plain caller can go on without them; joinMask
        // throws for such an image later.
        return image;
    }
    // The conversion comes last so that SVG and PNG sources end in the same format: masks with one
    // grey byte per pixel, icons premultiplied as joinMask needs them, white-transparent pictures
    // in plain ARGB32.
    if (kind == Kind::Mask)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    else if (kind == Kind::WhiteTransparent)
        makeWhiteTransparent(image);
    else
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// A null slot stands for "not loaded yet", so a failed load leaves it null and the next call tries
// again. When loadPicture throws, the assignment does not happen. The reference returned is to the
// caller's own static image, not to a copy.
QImage& slotPicture(QImage& slot, const char* name, int w, int h, Kind kind) {
    if (slot.isNull())
        slot = loadPicture(QString::fromLatin1(name), QSize(w, h), kind);
    return slot;
}

// Lets at most (255 - grey) of the icon's alpha through at each pixel the mask covers.
void joinMask(QImage& icon, const QImage& mask) {
    // Both are checked before anything is written, so an icon whose mask is missing keeps its
    // pixels.
    if (icon.isNull() || mask.isNull())
        throw NilObjectException();
    // The conversion gives a separate QImage that is only read, so a mask shared by several icons
    // stays unchanged for the next one.
    QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    // The loop below reads each pixel as a 32-bit QRgb and scales colour together with alpha,
    // which is right only for this premultiplied format.
    icon = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only the common area is processed, so differing sizes cannot lead past the end of a row;
    // icon pixels outside the mask keep their alpha.
    const int w = std::min(icon.width(), grey.width());
    const int h = std::min(icon.height(), grey.height());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
        const uchar* m = grey.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Black (0) gives limit 255 and leaves the pixel alone, white (255) gives limit 0 and
            // clears it. Grey 155 gives limit 100: an opaque pixel with red 200 gets red 200 * 100
            // / 255 = 78 and alpha 100.
            const int limit = 255 - m[x];
            const int alpha = qAlpha(line[x]);
            // Skipping here also keeps the divisions below valid: past this point alpha is greater
            // than limit, so it is at least 1. A pixel that was already reduced has alpha equal to
            // limit and is skipped on a second run.
            if (alpha <= limit)
                continue;
            // Premultiplied: scale every channel with the alpha.
            line[x] = qRgba(qRed(line[x]) * limit / alpha, qGreen(line[x]) * limit / alpha,
                            qBlue(line[x]) * limit / alpha, limit);
        }
    }
}

} // namespace

// One row per picture: accessor name, width, height, kind. The name is also the resource's base
// name, so renaming a row means renaming the file and the declaration in the header. Row order is
// the order of ProjectPictures::all. The backslashes join the lines before comments are removed,
// so a // comment inside the list would swallow the rows after it.
#define CHOR_PICTURES(X)                                                                           \
    X(p_stylebold, 22, 22, Icon)                                                                   \
    X(p_styleboldmask, 22, 22, Mask)                                                               \
    X(p_styleItalic, 22, 22, Icon)                                                                 \
    X(p_styleItalicmask, 22, 22, Mask)                                                             \
    X(p_styleUnderline, 22, 22, Icon)                                                              \
    X(p_styleUnderlinemask, 22, 22, Mask)                                                          \
    X(p_AlignLeft, 22, 22, Icon)                                                                   \
    X(p_AlignCenter, 22, 22, Icon)                                                                 \
    X(p_AlignRight, 22, 22, Icon)                                                                  \
    X(p_AlignTop, 22, 22, Icon)                                                                    \
    X(p_AlignGold, 22, 22, Icon)                                                                   \
    X(p_AlignMiddle, 22, 22, Icon)                                                                 \
    X(p_AlignBottom, 22, 22, Icon)                                                                 \
    X(p_alignmask, 22, 22, Mask)                                                                   \
    X(p_fragezeichen, 22, 22, Icon)                                                                \
    X(p_fragezeichen_mask, 22, 22, Mask)                                                           \
    X(p_vorl_i, 80, 65, Icon)                                                                      \
    X(p_vorl_ic, 80, 65, Icon)                                                                     \
    X(p_vorl_tbic, 80, 65, Icon)                                                                   \
    X(p_vorl_tic, 80, 65, Icon)                                                                    \
    X(p_vorlmask, 80, 65, Mask)                                                                    \
    X(p_pfeilmulti, 26, 20, Icon)                                                                  \
    X(p_pfeilmulti_mask, 26, 20, Mask)                                                             \
    X(p_pfeilsingle, 26, 20, Icon)                                                                 \
    X(p_pfeilsingle_mask, 26, 20, Mask)                                                            \
    X(p_clLogo, 128, 128, Icon)                                                                    \
    X(p_clLogo_mask, 128, 128, Mask)                                                               \
    X(p_pfl_vor, 60, 60, Icon)                                                                     \
    X(p_pfl_vor_mask, 60, 60, Mask)                                                                \
    X(p_pfl_back, 60, 60, Icon)                                                                    \
    X(p_pfl_back_mask, 60, 60, Mask)                                                               \
    X(p_pfl_nextsi, 60, 60, Icon)                                                                  \
    X(p_pfl_nextsi_mask, 60, 60, Mask)                                                             \
    X(p_pfl_lastsi, 60, 60, Icon)                                                                  \
    X(p_pfl_lastsi_mask, 60, 60, Mask)                                                             \
    X(p_bttnmaskleft, 22, 22, Mask)                                                                \
    X(p_bttnmaskfull, 22, 22, Mask)                                                                \
    X(p_bttnmaskright, 22, 22, Mask)                                                               \
    X(p_bttnmaskltop, 26, 20, Mask)                                                                \
    X(p_bttnmasklbottom, 26, 20, Mask)                                                             \
    X(p_bttnmasklsingle, 26, 20, Mask)                                                             \
    X(p_add_remove_mask, 22, 17, Mask)                                                             \
    X(p_pfl_mask, 60, 60, Mask)                                                                    \
    X(p_vorlbuttonmask, 80, 65, Mask)                                                              \
    X(p_add, 22, 17, Icon)                                                                         \
    X(p_remove, 22, 17, Icon)                                                                      \
    X(p_tb_save, 64, 32, Icon)                                                                     \
    X(p_tb_rare_add, 64, 32, Icon)                                                                 \
    X(p_tb_rare_remove, 64, 32, Icon)                                                              \
    X(p_tb_rare_edit, 64, 32, Icon)                                                                \
    X(p_tb_rare_present, 64, 32, Icon)                                                             \
    X(p_tb_show_new, 64, 32, Icon)                                                                 \
    X(p_tb_show_open, 64, 32, Icon)                                                                \
    X(p_tb_show_continue, 64, 32, Icon)                                                            \
    X(p_tb_show_start, 64, 32, Icon)                                                               \
    X(p_tb_import_clip, 64, 32, Icon)                                                              \
    X(p_tb_si_add, 64, 32, Icon)                                                                   \
    X(p_tb_si_special, 64, 32, Icon)                                                               \
    X(p_tb_object_line, 64, 32, Icon)                                                              \
    X(p_tb_object_rect, 64, 32, Icon)                                                              \
    X(p_tb_object_circle, 64, 32, Icon)                                                            \
    X(p_tb_object_text, 64, 32, Icon)                                                              \
    X(p_tb_object_variable, 64, 32, Icon)                                                          \
    X(p_tb_object_pict, 64, 32, Icon)                                                              \
    X(p_tb_rf_vorw, 64, 32, Icon)                                                                  \
    X(p_tb_rf_rueckw, 64, 32, Icon)                                                                \
    X(p_tb_rf_top, 64, 32, Icon)                                                                   \
    X(p_tb_rf_back, 64, 32, Icon)                                                                  \
    X(p_tb_ShowEdit, 64, 32, Icon)                                                                 \
    X(p_tb_show_black, 64, 32, Icon)                                                               \
    X(p_tb_show_white, 64, 32, Icon)                                                               \
    X(p_tb_show_inhalt, 64, 32, Icon)                                                              \
    X(p_tb_show_logo, 64, 32, Icon)                                                                \
    X(p_tb_show_freeze, 64, 32, Icon)                                                              \
    X(p_tb_show_beenden, 64, 32, Icon)                                                             \
    X(TBWhiteAquaBar, 48, 72, Icon)                                                                \
    X(TBChevron, 24, 16, Icon)                                                                     \
    X(TBBaseAquaSkin, 48, 72, Icon)                                                                \
    X(TBPlaceholder, 32, 32, Icon)                                                                 \
    X(p_toolbar_top, 243, 20, Icon)                                                                \
    X(Attention, 12, 12, WhiteTransparent)                                                         \
    X(pictNotFound, 128, 96, WhiteTransparent)                                                     \
    X(farbeimer, 13, 15, WhiteTransparent)                                                         \
    X(p_stift, 14, 15, WhiteTransparent)                                                           \
    X(p_startupscreen, 577, 324, Icon)                                                             \
    X(p_alternatestartupscreen, 577, 324, Icon)                                                    \
    X(p_copyright, 26, 20, Icon)

// Writes one accessor per row. The row for p_add becomes a function p_add() that returns
// slotPicture(_permapic, "p_add", 22, 17, Kind::Icon). Each function has its own _permapic, so the
// equal names do not clash.
#define CHOR_DEFINE_ACCESSOR(name, w, h, kind)                                                     \
    QImage& name() {                                                                               \
        static QImage _permapic;                                                                   \
        return slotPicture(_permapic, #name, w, h, Kind::kind);                                    \
    }
// The accessors must be defined or declared before the table in ProjectPictures::all, which takes
// their addresses.
CHOR_PICTURES(CHOR_DEFINE_ACCESSOR)
#undef CHOR_DEFINE_ACCESSOR

void createBttnPictures() {
    // The rows hold function pointers, not images, so building the table loads nothing. Several
    // icons may name the same mask, which is then loaded once and reused from its slot.
    const std::pair<QImage& (*)(), QImage& (*)()> rows[] = {
        {p_stylebold, p_styleboldmask},
        {p_styleItalic, p_styleItalicmask},
        {p_styleUnderline, p_styleUnderlinemask},
        {p_AlignLeft, p_alignmask},
        {p_AlignCenter, p_alignmask},
        {p_AlignRight, p_alignmask},
        {p_AlignTop, p_alignmask},
        {p_AlignGold, p_alignmask},
        {p_AlignMiddle, p_alignmask},
        {p_AlignBottom, p_alignmask},
        {p_fragezeichen, p_fragezeichen_mask},
        {p_vorl_i, p_vorlmask},
        {p_vorl_ic, p_vorlmask},
        {p_vorl_tbic, p_vorlmask},
        {p_vorl_tic, p_vorlmask},
        {p_pfeilmulti, p_pfeilmulti_mask},
        {p_pfeilsingle, p_pfeilsingle_mask},
        {p_clLogo, p_clLogo_mask},
        {p_pfl_vor, p_pfl_vor_mask},
        {p_pfl_back, p_pfl_back_mask},
        {p_pfl_nextsi, p_pfl_nextsi_mask},
        {p_pfl_lastsi, p_pfl_lastsi_mask},
    };
    // Each pair is loaded just before it is joined, so an exception in one row leaves the later
    // rows unjoined. icon() yields a reference to the stored image, which is how the change
    // outlives this call.
    for (const auto& [icon, mask] : rows)
        joinMask(icon(), mask());
}

// The list is built at the first call and lives until the program ends, so the reference stays
// valid. Building it loads no picture; that happens when a caller invokes an entry's accessor. The
// size is the one written in the row, not measured from the loaded image.
const QList<ProjectPictures::Entry>& ProjectPictures::all() {
// Turns a row into its name as text, its size and its accessor's address; the kind is dropped. The
// comma at the end separates the entries, and a braced list allows it after the last one.
#define CHOR_ENTRY(name, w, h, kind) Entry{QStringLiteral(#name), QSize(w, h), &name},
    static const QList<Entry> entries = {CHOR_PICTURES(CHOR_ENTRY)};
#undef CHOR_ENTRY
    return entries;
}
