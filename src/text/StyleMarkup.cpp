/*
 * Converts text styling between one sample per position and a compact markup, and scales sizes to
 * and from a reference width. write() walks the samples once, notes the positions where an
 * attribute changes, and joins them into seven named sections. read() splits such a markup and
 * turns every opening and closing pair into one range. Positions count from 0 and a range's end
 * lies one past its last sample. The two functions share the section names, the separators and the
 * tag shapes, so a change to one side needs the same change on the other.
 */
#include "text/StyleMarkup.h"

#include "shell/Constant.h"
#include "text/cStyleText.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace StyleMarkup {

namespace {

// Each name must be exactly four characters long, because read() cuts the name off with left(4)
// and takes the rest as the body.
const QString kBold = QStringLiteral("Bold");
const QString kItal = QStringLiteral("Ital");
const QString kUlin = QStringLiteral("Ulin");
const QString kFSiz = QStringLiteral("FSiz");
const QString kFont = QStringLiteral("Font");
const QString kColr = QStringLiteral("Colr");
const QString kAlgn = QStringLiteral("Algn");

void addEntry(std::vector<cStyleText>& list, qint32 position, const QString& tag) {
    cStyleText entry;
    entry.selindex = position;
    entry.text = tag;
    list.push_back(entry);
}

// Positions 2 and 5 under "Bold" give "Bold2;5". With an empty list only the name remains, and
// read() skips such a section.
QString joinPositions(const QString& name, const std::vector<qint32>& positions) {
    QStringList parts;
    for (qint32 p : positions)
        parts << QString::number(p);
    return name + parts.join(u';');
}

// Each entry has the form "0;<S12>". The semicolon is used inside an entry, so entries need a
// separator of their own.
QString joinEntries(const QString& name, const std::vector<cStyleText>& entries) {
    QStringList parts;
    for (const cStyleText& e : entries)
        parts << QString::number(e.selindex) + u';' + e.text;
    return name + parts.join(entrySeparator);
}

// Cuts towards zero, so -2.9 becomes -2, and turns NaN into 0. The result is limited to plus or
// minus 2147483647, which lets callers cast it to int without overflow.
qint64 markupWholeNumber(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double limit = static_cast<double>(std::numeric_limits<qint32>::max());
    return static_cast<qint64>(std::clamp(std::trunc(value), -limit, limit));
}

// The n-th field (from 1) of a text split at `sep`; empty when there are fewer fields.
QString nthField(const QStringList& fields, qsizetype n) {
    return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString();
}

} // namespace

// Maps 0 and 1 both to 0, then 2 to 1 and 3 to 2; negative values also end at 0.
int alignnormalize(int value) {
    return std::max(0, value - 1);
}

// At half the reference width a size of 12 becomes 24. The product is formed as a double, so large
// sizes do not overflow; a width of 0 or less leaves the size unscaled.
int toReferenceSize(int size, int width) {
    if (width <= 0)
        return size;
    return static_cast<int>(markupWholeNumber(static_cast<double>(size) * referenceWidth / width));
}

// The reverse of toReferenceSize, though cutting off fractions can lose a little: at three times
// the reference width, 20 is stored as 6 and comes back as 18.
int fromReferenceSize(double value, int width) {
    if (width <= 0)
        return static_cast<int>(markupWholeNumber(value));
    return static_cast<int>(markupWholeNumber(value * width / referenceWidth));
}

// Sizes 12, 12, 14 produce the entries 0;<S12>, 2;</S>, 2;<S14> and 3;</S>. Without samples, only
// the seven section names are written.
QString write(const std::vector<StyleSample>& samples, const QString& systemfont) {
    bool bold = false, italic = false, underline = false;
    int prevSize = 0;
    QString prevFont;
    int prevRed = 0, prevGreen = 0, prevBlue = 0;
    int prevAlign = 0;
    std::vector<qint32> boldList, italList, ulinList;
    std::vector<cStyleText> sizeList, fontList, colrList, algnList;
    qint32 k = 0;

    for (const StyleSample& s : samples) {
        const qint32 i = k;
        // Every change adds one position, so the list alternates between start and end. Bold on
        // the second of three samples alone gives 1 and 2.
        if (s.bold != bold) {
            boldList.push_back(i);
            bold = s.bold;
        }
        if (s.italic != italic) {
            italList.push_back(i);
            italic = s.italic;
        }
        if (s.underline != underline) {
            ulinList.push_back(i);
            underline = s.underline;
        }
        if (s.size != prevSize) {
            // A previous size of 0 means that no size tag is open yet, so there is nothing to
            // close.
            if (prevSize != 0)
                addEntry(sizeList, i, QStringLiteral("</S>"));
            addEntry(sizeList, i, QStringLiteral("<S%1>").arg(s.size));
            prevSize = s.size;
        }
        if (s.font != prevFont) {
            // The system font gets no tags: samples in system font, "X", system font give only
            // 1;<FX> and 2;</F>. Text outside any font range is therefore in the system font.
            if (!prevFont.isEmpty() && prevFont != systemfont)
                addEntry(fontList, i, QStringLiteral("</F>"));
            if (s.font != systemfont)
                addEntry(fontList, i, QStringLiteral("<F") + s.font + u'>');
            prevFont = s.font;
        }
        const bool black = s.red == 0 && s.green == 0 && s.blue == 0;
        // The previous colour starts out as black, so the comparison below would see no change for
        // a black first sample and write nothing.
        if (i == 0 && black) {
            // The colour section always opens at 0, also for black text.
            addEntry(colrList, 0, QStringLiteral("<C0:0:0>"));
            prevRed = prevGreen = prevBlue = 0;
        }
        if (s.red != prevRed || s.green != prevGreen || s.blue != prevBlue) {
            // After position 0 a colour is always open, either the black one from above or the
            // first sample's own, so it has to be closed first.
            if (i > 0)
                addEntry(colrList, i, QStringLiteral("</C>"));
            addEntry(colrList, i,
                     QStringLiteral("<C%1:%2:%3>").arg(s.red).arg(s.green).arg(s.blue));
            prevRed = s.red;
            prevGreen = s.green;
            prevBlue = s.blue;
        }
        // Compared before normalising: 0 (default) and 1 (left) both open with "<A0>".
        if (s.align != prevAlign) {
            // Leading samples with alignment 0 write nothing, so the first entry may come later:
            // alignments 0 and 3 give 1;<A2> and 2;</A>.
            if (!algnList.empty())
                addEntry(algnList, i, QStringLiteral("</A>"));
            addEntry(algnList, i, QStringLiteral("<A%1>").arg(alignnormalize(s.align)));
            prevAlign = s.align;
        }
        ++k;
    }

    // k now equals the number of samples, so whatever is still open is closed one past the last of
    // them. Without this the last start would have no partner, and read() would drop it.
    if (bold)
        boldList.push_back(k);
    if (underline)
        ulinList.push_back(k);
    if (italic)
        italList.push_back(k);
    if (prevSize != 0)
        addEntry(sizeList, k, QStringLiteral("</S>"));
    if (!prevFont.isEmpty() && prevFont != systemfont)
        addEntry(fontList, k, QStringLiteral("</F>"));
    // Entries come as opening and closing pairs, so an odd count means that the last tag is still
    // open.
    if (colrList.size() % 2 == 1)
        addEntry(colrList, k, QStringLiteral("</C>"));
    if (algnList.size() % 2 == 1)
        addEntry(algnList, k, QStringLiteral("</A>"));

    const QStringList sections{joinPositions(kBold, boldList), joinPositions(kItal, italList),
                               joinPositions(kUlin, ulinList), joinEntries(kFSiz, sizeList),
                               joinEntries(kFont, fontList),   joinEntries(kColr, colrList),
                               joinEntries(kAlgn, algnList)};
    return sections.join(sectionSeparator);
}

// Returns the ranges in the order of the sections, not sorted by position. Sections are recognised
// by name, so their order in the markup does not matter; unknown names are passed over.
std::vector<Range> read(const QString& markup) {
    std::vector<Range> ranges;
    if (markup.isEmpty())
        return ranges;
    for (const QString& field : markup.split(sectionSeparator)) {
        const QString name = field.left(4);
        const QString body = field.mid(4);
        if (body.isEmpty())
            continue;

        Attribute attribute;
        bool flag = true;
        if (name == kBold)
            attribute = Attribute::Bold;
        else if (name == kItal)
            attribute = Attribute::Italic;
        else if (name == kUlin)
            attribute = Attribute::Underline;
        else {
            flag = false;
            if (name == kFSiz)
                attribute = Attribute::Size;
            else if (name == kFont)
                attribute = Attribute::Font;
            else if (name == kColr)
                attribute = Attribute::Colour;
            else if (name == kAlgn)
                attribute = Attribute::Align;
            else
                continue;
        }

        // Flag sections hold bare positions divided by semicolons, while the others use a
        // semicolon within each entry and must be split at entrySeparator.
        const QStringList parts = body.split(flag ? QChar(u';') : entrySeparator);
        // Takes the parts two at a time and ignores one left over: with five parts, k is 1 and
        // then 3, and the fifth is dropped.
        for (qsizetype k = 1; k + 1 <= parts.size(); k += 2) {
            const QString& opening = parts.at(k - 1);
            const QString& closing = parts.at(k);
            Range range{attribute};
            if (flag) {
                range.start = markupWholeNumber(Constant::val(opening));
                range.end = markupWholeNumber(Constant::val(closing));
            } else {
                const QStringList openFields = opening.split(u';');
                range.start = markupWholeNumber(Constant::val(nthField(openFields, 1)));
                range.end = markupWholeNumber(Constant::val(nthField(closing.split(u';'), 1)));
                // The tag's value: from its third character, without its last one; the
                // letters of the tag play no part.
                const QString tag = nthField(openFields, 2);
                // "<S12>" has five characters, so two are taken from index 2, giving "12";
                // "<C0:0:0>" gives "0:0:0". A tag with fewer than three characters gives an empty
                // value.
                range.value = tag.size() >= 3 ? tag.mid(2, tag.size() - 3) : QString();
            }
            ranges.push_back(range);
        }
    }
    return ranges;
}

} // namespace StyleMarkup
