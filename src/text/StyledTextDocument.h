#pragma once
// The style markup (text/StyleMarkup.h) on a QTextDocument: the styled field's text model.
// Positions are the document's cursor positions; a paragraph break counts as one character,
// like the line end it stands for.

#include "text/StyleMarkup.h"

#include <QString>
#include <optional>
#include <utility>

class QTextDocument;

namespace StyledTextDocument {

// Puts a text into the document, each line end (CR or LF alone) becoming one paragraph break,
// so the markup's positions keep pointing at the same characters. A CR LF pair counts as two.
void setText(QTextDocument& doc, const QString& text);

// The number of characters of the text (paragraph breaks included).
int length(const QTextDocument& doc);

// The style of the character at `pos` as the markup sees it (sizes scaled to the reference
// width); at `pos` == length(doc), the style of the insertion point after the text.
StyleMarkup::StyleSample styleAt(const QTextDocument& doc, int pos, int width);

// The markup of the whole text. `width` is the field's width in pixels; text in `systemfont`
// gets no "Font" entries. Changes nothing.
QString createPseudoHTML(const QTextDocument& doc, int width, const QString& systemfont);

// Lays a markup onto the text: bold, italic and underline switched on, sizes, fonts, colours and
// paragraph alignments set over the ranges it names; what no range covers keeps its style. The
// text is not changed. Positions past the end stand for the end. Returns the last range set
// (start, end), if any, so a field can leave its selection there.
std::optional<std::pair<int, int>> importPseudoHTML(QTextDocument& doc, const QString& markup,
                                                    int width);

} // namespace StyledTextDocument
