#pragma once
// The style markup of the information texts: the styles of a text as one compact string; the
// text itself travels separately.
//
// Seven sections joined by FS (0x1C), each its four-letter name followed by its body:
//   Bold, Ital, Ulin  flag sections: switch positions joined by ";" (on, off, on, off ...)
//   FSiz, Font, Colr, Algn  entry sections: entries joined by GS (0x1D); an entry is a
//   position, ";" and a tag: "<S18>"/"</S>", "<FVerdana>"/"</F>", "<C255:0:0>"/"</C>",
//   "<A1>"/"</A>" (alignment 0 left or default, 1 centre, 2 right).
// Positions count characters from 0, a line end is one character, and the end position of a
// text of N characters is N + 1. Sizes are given for a field 446 pixels wide. Example, for
// "Titel" + line end + "Text" (the first paragraph 18 px Verdana red centred, "Titel" bold):
//   Bold0;5 FS Ital FS Ulin FS FSiz0;<S18> GS 6;</S> GS 6;<S12> GS 11;</S> FS
//   Font0;<FVerdana> GS 6;</F> FS Colr0;<C255:0:0> GS 6;</C> GS 6;<C0:0:0> GS 11;</C> FS
//   Algn0;<A1> GS 6;</A> GS 6;<A0> GS 11;</A>
// There is no escaping: a font name holding ";" or a separator does not survive reading.

#include <QString>
#include <vector>

namespace StyleMarkup {

inline constexpr QChar sectionSeparator{0x1C};
inline constexpr QChar entrySeparator{0x1D};
inline constexpr int referenceWidth = 446;

// The style of one character as the writer sees it. `align` is the field's alignment value:
// 0 default, 1 left, 2 centre, 3 right. `size` is already scaled to the reference width.
struct StyleSample {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int size = 0;
    QString font;
    int red = 0, green = 0, blue = 0;
    int align = 0;
};

// Writes the markup of a text of N characters from N + 1 samples: one per character and, last,
// the style at the insertion point after the text. Text in `systemfont` gets no "Font" entries.
QString write(const std::vector<StyleSample>& samples, const QString& systemfont);

// Field alignment value to the markup's: value - 1, not below 0.
int alignnormalize(int value);

// A size of the field (width W) in the markup's reference width, and back; both made whole by
// truncation. A width of 0 or less scales nothing.
int toReferenceSize(int size, int width);
int fromReferenceSize(double value, int width);

enum class Attribute { Bold, Italic, Underline, Size, Font, Colour, Align };

// One range the reader applies: from `start` to `end` (character positions as written, not yet
// fitted to a text). `value` is the opening tag's value ("18", "Verdana", "255:0:0", "1"); empty
// for the flag sections.
struct Range {
    Attribute attribute;
    qint64 start = 0;
    qint64 end = 0;
    QString value = {};
};

// The ranges of a markup in the order they are to be applied: sections in the order they stand
// (a repeated name applies twice), fields of unknown name skipped. A pair without its closing
// half is left out. Never fails.
std::vector<Range> read(const QString& markup);

} // namespace StyleMarkup
