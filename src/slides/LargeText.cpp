#include "slides/LargeText.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>

#include "platform/BudgetCache.h"
#include "slides/PremultipliedPixel.h"

namespace LargeText {

namespace {

bool qtDraws = false;

// The coverages of every face and size together stay below this; a 150-pixel glyph takes
// about 15 KB, so a whole song's letters in three sizes fit many times over.
constexpr qint64 kLargeTextBudgetBytes = 32ll * 1024 * 1024;

struct Glyph {
    QImage coverage; // 8 bits a pixel, 0 = no ink
    QPoint offset;   // of the coverage's top-left corner from the glyph's origin
};

qint64 weighGlyph(const Glyph& g) {
    return g.coverage.sizeInBytes() + 128;
}

BudgetCache<QByteArray, Glyph>& largeTextCache() {
    static BudgetCache<QByteArray, Glyph> c(kLargeTextBudgetBytes, weighGlyph);
    return c;
}

// The face and size a glyph index belongs to; two raw fonts with the same key render alike.
QByteArray faceKey(const QRawFont& font) {
    QByteArray key = font.familyName().toUtf8();
    key += '\x1f';
    key += font.styleName().toUtf8();
    key += '\x1f';
    key += QByteArray::number(font.pixelSize(), 'f', 3);
    key += '\x1f';
    key += QByteArray::number(font.weight());
    key += '\x1f';
    key += QByteArray::number(int(font.style()));
    key += '\x1f';
    key += QByteArray::number(int(font.hintingPreference()));
    key += '\x1f';
    return key;
}

const Glyph& glyphOf(const QRawFont& font, const QByteArray& face, quint32 index) {
    QByteArray key = face;
    key += QByteArray::number(index);
    if (const Glyph* kept = largeTextCache().find(key))
        return *kept;
    Glyph g;
    QImage map = font.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
    // The font engine hands 8-bit coverages (Alpha8, or a grey Indexed8 whose index is the
    // coverage); anything else is brought to that.
    if (!map.isNull() && map.format() != QImage::Format_Alpha8 &&
        map.format() != QImage::Format_Indexed8 && map.format() != QImage::Format_Grayscale8)
        map = map.convertToFormat(QImage::Format_Alpha8);
    g.coverage = map;
    const QRectF box = font.boundingRect(index);
    g.offset = QPoint(int(std::floor(box.x())), int(std::floor(box.y())));
    return largeTextCache().insert(key, std::move(g));
}

QImage colored(const QImage& coverage, quint32 premultipliedColor) {
    QImage out(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* s = coverage.constScanLine(y);
        auto* d = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x)
            d[x] = s[x] == 0 ? 0u : PremultipliedPixel::byteMul(premultipliedColor, s[x]);
    }
    return out;
}

int pixelSizeOf(const QPainter& painter) {
    const QFont& f = painter.font();
    return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
}

} // namespace

QtDrawScope::QtDrawScope() : was_(qtDraws) {
    qtDraws = true;
}

QtDrawScope::~QtDrawScope() {
    qtDraws = was_;
}

bool serves(const QPainter& painter) {
    if (qtDraws || !painter.isActive() || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    if (painter.worldTransform().type() > QTransform::TxTranslate)
        return false;
    if (const QPaintDevice* device = painter.device(); !device || device->devicePixelRatio() != 1)
        return false;
    const QFont& f = painter.font();
    if (f.underline() || f.strikeOut() || f.overline())
        return false;
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern)
        return false;
    return pixelSizeOf(painter) > qtCachedGlyphLimit;
}

void drawLine(QPainter& painter, const QPointF& baseline, const QString& text) {
    if (text.isEmpty())
        return;
    if (!serves(painter)) {
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Glyph positions are relative to the line's top-left corner; its baseline lies the
    // ascent below that.
    const QPointF origin(baseline.x(), baseline.y() - line.ascent());
    const quint32 color = qPremultiply(painter.pen().color().rgba());
    if (qAlpha(color) == 0)
        return;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QByteArray face = faceKey(font);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const Glyph& g = glyphOf(font, face, indexes[i]);
            if (g.coverage.isNull())
                continue; // a blank
            const QPointF at = origin + positions[i];
            const QPoint corner(qRound(at.x()) + g.offset.x(), qRound(at.y()) + g.offset.y());
            painter.drawImage(corner, colored(g.coverage, color));
        }
    }
}

qsizetype cachedGlyphs() {
    return largeTextCache().size();
}

qint64 cachedBytes() {
    return largeTextCache().bytes();
}

void clearCache() {
    largeTextCache().clear();
}

} // namespace LargeText
