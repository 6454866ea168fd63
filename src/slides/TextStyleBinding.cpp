/*
 * Moves values between a bound text object and the plain rows, flags and strings that a set of
 * controls shows. `select` replaces the binding and reads the object once into a `TextStyleView`;
 * after that each handler checks its guard, writes one field and answers whether it wrote. Menu
 * texts are built from the same number lists that the row lookups search, so a row's index, text
 * and number stay in step.
 */
#include "slides/TextStyleBinding.h"

#include "shell/FontFamilies.h"

namespace {

bool isOutlineRow(int row) {
    return row >= 0 && row <= 2;
}

} // namespace

const QList<qint32>& TextStyleBinding::sizeValues() {
    static const QList<qint32> values{8,  9,  10, 11, 12,  14,  16,  18,  20,  24,
                                      28, 32, 36, 40, 45,  50,  55,  60,  65,  70,
                                      75, 80, 85, 90, 100, 110, 120, 130, 140, 150};
    return values;
}

QStringList TextStyleBinding::sizeRows() {
    QStringList rows;
    for (qint32 v : sizeValues())
        rows << QString::number(v);
    return rows;
}

const QList<qint32>& TextStyleBinding::previewSizeValues() {
    // Must stay in falling order: `previewSizeRow` takes the last match as the smallest, and
    // `openingPreviewSizeRow` counts on 70 standing at index 6.
    static const QList<qint32> values{100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45};
    return values;
}

QStringList TextStyleBinding::previewSizeRows() {
    QStringList rows;
    for (qint32 v : previewSizeValues())
        rows << QString::number(v) + QStringLiteral(" %");
    return rows;
}

QStringList TextStyleBinding::outlineRows() {
    return {QStringLiteral("keiner"), QStringLiteral("1 px"), QStringLiteral("2 px")};
}

int TextStyleBinding::openingFontRow(const QStringList& fonts) {
    const int row = FontFamilies::menuRow(fonts, FontFamilies::standardFont);
    if (row >= 0)
        return row;
    return fonts.isEmpty() ? -1 : 0;
}

int TextStyleBinding::fontRow(const QStringList& fonts, const QString& font) {
    const int row = FontFamilies::menuRow(fonts, font);
    return row >= 0 ? row : FontFamilies::menuRow(fonts, FontFamilies::standardFont);
}

// Exact matches only: 45 gives row 14, while 13 gives -1 and `select` then hands the number over
// as text.
int TextStyleBinding::sizeRow(qint32 size) {
    return int(sizeValues().lastIndexOf(size));
}

int TextStyleBinding::previewSizeRow(qint32 vorschauSize) {
    const QList<qint32>& values = previewSizeValues();
    int row = -1;
    // Runs to the end on purpose, as later hits are smaller percentages: 72 last matches 75 (row
    // 5), and 30 still matches 45 (row 11).
    for (int i = 0; i < values.size(); ++i)
        if (vorschauSize <= values[i])
            row = i;
    return row;
}

std::optional<qint32> TextStyleBinding::typedSize(const QString& boxText) {
    const QString t = boxText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Stricter than `toInt`, which would take a sign: "+5" is refused here. Only the digits 0 to 9
    // pass.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint32 size = t.toInt(&ok);
    // Digits alone can still fail: "3000000000" overflows `toInt`, and "0" is below the smallest
    // size.
    if (!ok || size < 1)
        return std::nullopt;
    return size;
}

std::optional<TextStyleView> TextStyleBinding::select(const cSObjectPtr& object,
                                                      const QStringList& fonts) {
    // The cast yields null for another type or for no object, so the assignment drops the former
    // binding even when nothing is returned.
    iOst = std::dynamic_pointer_cast<cSOneStyleText>(object);
    if (!iOst)
        return std::nullopt;
    const cSOneStyleText& o = *iOst;
    TextStyleView v;
    v.fontRow = fontRow(fonts, o.font);
    v.sizeRow = sizeRow(o.size);
    if (v.sizeRow < 0)
        v.sizeText = QString::number(o.size);
    v.autoSizeEnabled = iOst->canAutoSize();
    // The object stores the opposite flag. One that cannot fit automatically shows an unticked box
    // whatever its flag says.
    v.autoSizeChecked = v.autoSizeEnabled && !o.dontUseAutoSize;
    v.bold = o.bold;
    v.italic = o.italic;
    v.underline = o.underline;
    // A stored value that no button stands for becomes -1 instead of reaching the pane as a button
    // number.
    v.hAlign = o.ausrichtung >= 0 && o.ausrichtung <= 2 ? o.ausrichtung : -1;
    v.vAlign =
        o.vertikaleAusrichtung >= 0 && o.vertikaleAusrichtung <= 3 ? o.vertikaleAusrichtung : -1;
    v.farbe = o.farbe;
    v.vorschauFarbe = o.VorschauFarbe;
    v.rahmenfarbe = o.rahmenfarbe;
    v.vorschauRahmenFarbe = o.VorschauRahmenFarbe;
    v.previewShown = o.VorschauAktiv;
    v.previewSizeRow = previewSizeRow(o.VorschauSize);
    v.outlineRow = isOutlineRow(o.rahmen) ? o.rahmen : -1;
    v.previewOutlineRow = isOutlineRow(o.VorschauRahmen) ? o.VorschauRahmen : -1;
    return v;
}

// Stores the row's text, not its index. Row -1 is a menu without a selection, so the font stays as
// it was.
bool TextStyleBinding::fontChosen(int row, const QString& rowText) {
    if (!takesChanges() || row < 0)
        return false;
    iOst->font = rowText;
    return true;
}

bool TextStyleBinding::sizeEntered(const QString& boxText) {
    if (!takesChanges())
        return false;
    // While the text stands for no size, for instance when the box has just been emptied, the
    // object keeps its last size.
    const std::optional<qint32> size = typedSize(boxText);
    if (!size)
        return false;
    iOst->size = *size;
    return true;
}

bool TextStyleBinding::autoSizeSet(bool checked) {
    if (!takesChanges())
        return false;
    iOst->dontUseAutoSize = !checked;
    return true;
}

bool TextStyleBinding::styleSet(Style style, bool on) {
    if (!bound())
        return false;
    switch (style) {
    case Style::Bold:
        iOst->bold = on;
        break;
    case Style::Italic:
        iOst->italic = on;
        break;
    case Style::Underline:
        iOst->underline = on;
        break;
    }
    return true;
}

bool TextStyleBinding::alignClicked(int button) {
    if (!bound())
        return false;
    iOst->ausrichtung = button;
    return true;
}

bool TextStyleBinding::vAlignClicked(int button) {
    if (!bound())
        return false;
    iOst->vertikaleAusrichtung = button;
    return true;
}

bool TextStyleBinding::colourSet(Colour which, const QColor& colour) {
    if (!bound())
        return false;
    switch (which) {
    case Colour::Text:
        iOst->farbe = colour;
        break;
    case Colour::Outline:
        iOst->rahmenfarbe = colour;
        break;
    case Colour::Preview:
        iOst->VorschauFarbe = colour;
        break;
    case Colour::PreviewOutline:
        iOst->VorschauRahmenFarbe = colour;
        break;
    }
    return true;
}

bool TextStyleBinding::outlineChosen(int row) {
    if (!takesChanges() || !isOutlineRow(row))
        return false;
    iOst->rahmen = row;
    return true;
}

bool TextStyleBinding::previewShownSet(bool shown) {
    if (!takesChanges())
        return false;
    iOst->VorschauAktiv = shown;
    return true;
}

bool TextStyleBinding::previewSizeChosen(int row) {
    if (!takesChanges() || row < 0 || row >= previewSizeValues().size())
        return false;
    // The percentage is stored, not the row: row 6 writes 70. The bounds check above keeps this
    // index inside the list.
    iOst->VorschauSize = previewSizeValues()[row];
    return true;
}

bool TextStyleBinding::previewOutlineChosen(int row) {
    if (!takesChanges() || !isOutlineRow(row))
        return false;
    iOst->VorschauRahmen = row;
    return true;
}
