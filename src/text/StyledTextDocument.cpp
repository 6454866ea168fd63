#include "text/StyledTextDocument.h"

#include "shell/Constant.h"
#include "text/StyleMarkup.h"

#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace StyledTextDocument {

using StyleMarkup::Attribute;

namespace {

// The format of the character at `pos` (0 <= pos < length), the paragraph break included: Qt
// keeps a break's format as the character format of the block that follows it.
QTextCharFormat formatAt(const QTextDocument& doc, int pos) {
    const QTextBlock block = doc.findBlock(pos);
    if (pos == block.position() + block.length() - 1) {
        const QTextBlock next = block.next();
        if (next.isValid())
            return next.charFormat();
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length())
            return f.charFormat();
    }
    return block.charFormat();
}

// What the field reports for the insertion point after the text.
QTextCharFormat formatAtEnd(const QTextDocument& doc) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.movePosition(QTextCursor::End);
    return c.charFormat();
}

int alignmentValue(const QTextBlock& block) {
    const QTextBlockFormat bf = block.blockFormat();
    // Qt reports AlignLeft also when nothing is set; only the property tells default from left.
    if (!bf.hasProperty(QTextFormat::BlockAlignment))
        return 0;
    switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignLeft:
        return 1;
    case Qt::AlignHCenter:
        return 2;
    case Qt::AlignRight:
        return 3;
    default:
        return 0;
    }
}

StyleMarkup::StyleSample sample(const QTextDocument& doc, const QTextCharFormat& fmt,
                                const QTextBlock& block, int width) {
    const QFont font = fmt.font().resolve(doc.defaultFont());
    StyleMarkup::StyleSample s;
    s.bold = font.bold();
    s.italic = font.italic();
    s.underline = font.underline();
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    s.size = StyleMarkup::toReferenceSize(pixels, width);
    s.font = font.family();
    const QColor colour = fmt.hasProperty(QTextFormat::ForegroundBrush) ? fmt.foreground().color()
                                                                        : QColor(Qt::black);
    s.red = colour.red();
    s.green = colour.green();
    s.blue = colour.blue();
    s.align = alignmentValue(block);
    return s;
}

void changeCharFormat(QTextCharFormat& fmt, const StyleMarkup::Range& range, int width) {
    switch (range.attribute) {
    case Attribute::Bold:
        fmt.setFontWeight(QFont::Bold);
        break;
    case Attribute::Italic:
        fmt.setFontItalic(true);
        break;
    case Attribute::Underline:
        fmt.setFontUnderline(true);
        break;
    case Attribute::Size:
        // Sizes are pixels; Qt ignores a pixel size below 1.
        fmt.clearProperty(QTextFormat::FontPointSize);
        fmt.setProperty(
            QTextFormat::FontPixelSize,
            std::max(1, StyleMarkup::fromReferenceSize(Constant::val(range.value), width)));
        break;
    case Attribute::Font:
        if (range.value.isEmpty())
            fmt.clearProperty(QTextFormat::FontFamilies);
        else
            fmt.setFontFamilies(QStringList{range.value});
        break;
    case Attribute::Colour: {
        const QStringList parts = range.value.split(u':');
        auto component = [&](int n) {
            const double v = n < parts.size() ? Constant::val(parts.at(n)) : 0.0;
            return std::clamp(static_cast<int>(std::clamp(v, -1.0, 256.0)), 0, 255);
        };
        fmt.setForeground(QColor(component(0), component(1), component(2)));
        break;
    }
    case Attribute::Align:
        break;
    }
}

// Sets the changed format on [start, end) run by run, so each run keeps its other attributes
// (and a point size never outranks a pixel size set here).
void applyCharRange(QTextDocument& doc, int start, int end, const StyleMarkup::Range& range,
                    int width) {
    QTextCursor cursor(&doc);
    int runStart = start;
    QTextCharFormat runFormat = start < end ? formatAt(doc, start) : QTextCharFormat();
    for (int pos = start + 1; pos <= end; ++pos) {
        QTextCharFormat next = pos < end ? formatAt(doc, pos) : QTextCharFormat();
        if (pos < end && next == runFormat)
            continue;
        QTextCharFormat changed = runFormat;
        changeCharFormat(changed, range, width);
        cursor.setPosition(runStart);
        cursor.setPosition(pos, QTextCursor::KeepAnchor);
        cursor.setCharFormat(changed);
        runStart = pos;
        runFormat = next;
    }
}

void applyAlignment(QTextDocument& doc, int start, int end, const QString& value) {
    // Markup 0, 1, 2 are the field's 1 left, 2 centre, 3 right.
    const int fieldValue = static_cast<int>(Constant::val(value)) + 1;
    Qt::Alignment alignment;
    switch (fieldValue) {
    case 1:
        alignment = Qt::AlignLeft;
        break;
    case 2:
        alignment = Qt::AlignHCenter;
        break;
    case 3:
        alignment = Qt::AlignRight;
        break;
    default:
        return;
    }
    // The paragraphs of the characters start to end - 1; an empty range, the one of start.
    QTextBlockFormat bf;
    bf.setAlignment(alignment);
    const QTextBlock last = doc.findBlock(end > start ? end - 1 : start);
    for (QTextBlock b = doc.findBlock(start); b.isValid(); b = b.next()) {
        QTextCursor(b).mergeBlockFormat(bf);
        if (b == last)
            break;
    }
}

} // namespace

void setText(QTextDocument& doc, const QString& text) {
    QString plain = text;
    plain.replace(u'\r', u'\n');
    doc.setPlainText(plain);
}

int length(const QTextDocument& doc) {
    return doc.characterCount() - 1;
}

StyleMarkup::StyleSample styleAt(const QTextDocument& doc, int pos, int width) {
    if (pos >= length(doc))
        return sample(doc, formatAtEnd(doc), doc.lastBlock(), width);
    return sample(doc, formatAt(doc, pos), doc.findBlock(pos), width);
}

QString createPseudoHTML(const QTextDocument& doc, int width, const QString& systemfont) {
    const int n = length(doc);
    std::vector<StyleMarkup::StyleSample> samples;
    samples.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        samples.push_back(styleAt(doc, i, width));
    return StyleMarkup::write(samples, systemfont);
}

std::optional<std::pair<int, int>> importPseudoHTML(QTextDocument& doc, const QString& markup,
                                                    int width) {
    const int n = length(doc);
    auto clamp = [n](qint64 pos) { return static_cast<int>(std::clamp<qint64>(pos, 0, n)); };
    std::optional<std::pair<int, int>> last;
    for (const StyleMarkup::Range& range : StyleMarkup::read(markup)) {
        // As a field's selection: the start is fitted to the text first, the length counted
        // from the fitted start; alignment ranges stay one character inside each end, off the
        // neighbouring paragraphs.
        const bool align = range.attribute == Attribute::Align;
        const int start = clamp(align ? range.start + 1 : range.start);
        const qint64 length = range.end - start - (align ? 1 : 0);
        if (length < 0)
            continue;
        const int end = clamp(start + length);
        if (align)
            applyAlignment(doc, start, end, range.value);
        else
            applyCharRange(doc, start, end, range, width);
        last = std::make_pair(start, end);
    }
    return last;
}

} // namespace StyledTextDocument
