#pragma once
// The text engine of the single-song import window: the pasted song text in the window's
// source document is split into paragraphs (maximal runs of non-blank lines), each paragraph is
// typed (1 song text, 2 song-book entry, 3 copyright or author line, 10 ignored), the text is
// coloured by type, and the song-text paragraphs are grouped into strophes with a refrain.
//
// Paragraph i is described by entry i of `absatzstart` (offset of its first character),
// `abstype` and `absatzstrophe` (index in `strophen`, -1 for a paragraph of another type).
// Offsets are positions in the document. The document's only line break is the line feed:
// text put into it from outside goes through normaliseLineEnds first. Paragraph texts are
// never stored: they are cut from the document's current text.
//
// The window owns one engine per window, tells it the page it shows (0 general, 1 strophes)
// and keeps the field's selection itself; the operations that rewrite the text take that
// selection and give it back as it must be restored.

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "exchange/cImportStrophe.h"

class QTextDocument;

class ImportSingleText {
public:
    // The source field's selection, in document positions.
    struct Selection {
        qint32 start = 0;
        qint32 length = 0;
    };

    // A row of the strophe list: the strophe's number (index + 1, hidden), the key column
    // ("Ref" or the running number of the non-refrain rows), the strophe's text, and the
    // colour of the key column.
    struct StropheRow {
        QString nummer;
        QString key;
        QString text;
        QColor keyColor;
    };

    struct IgnoreButton {
        QString caption;
        bool enabled = false;
    };

    static const QString captionIgnore;  // "Absatz ignorieren"
    static const QString captionInclude; // "Absatz berücksichtigen", the first caption

    static constexpr qint32 ignoredType = 10;
    static constexpr qint32 generalPage = 0;
    static constexpr qint32 strophesPage = 1;

    explicit ImportSingleText(QTextDocument* source); // not owned; outlives the engine

    QList<qint32> absatzstart;
    QList<qint32> abstype;
    QList<cImportStrophePtr> strophen; // only grows while the window exists
    QList<qint32> absatzstrophe;
    qint32 page = generalPage; // the page the window shows

    // CR LF, lone CR and U+2029 become LF.
    static QString normaliseLineEnds(const QString& text);
    // A title taken from the text: one line, its lines joined by a blank, without the blanks
    // around them ("Es ist ein Ros\n" from a line selected whole is "Es ist ein Ros").
    static QString titleText(const QString& text);

    // Analyses the document: rebuilds `absatzstart`, retypes `abstype` (code 10 stays with its
    // paragraph number), and writes the trimmed text back when it differs from the document's.
    // A blank document empties both arrays and keeps its text. The selection is kept at its
    // numeric offsets, clamped to the new text.
    void getAbsatz(Selection& selection);
    // Paragraph i's text, trimmed; empty for an i outside the paragraphs.
    QString getAbsatztext(qint32 i) const;
    // The paragraph whose range (its lines and the blank lines after it) holds pos: the last
    // one from its start on, 0 when there is none.
    qint32 getAbsFromPosition(qint32 pos) const;
    QColor getTypeColor(qint32 type, qint32 onPage, qint32 paragraph) const;
    // Resets the whole text to the application font at 12 px in black, then colours each
    // paragraph's range by its type on `page`. Nothing for an empty document.
    void doStyle();
    // After text came in from outside: analysis, the copyright prefill (the copyright
    // paragraphs, one a line, when `copyright` is empty), restyling.
    void getText(QString& copyright, Selection& selection);

    // Groups the paragraphs of type 1 into strophes (equal text ignoring letter case), picks the
    // refrain (the strophe with most paragraphs, at least two; the first created on a tie),
    // rebuilds `rows` and restyles.
    void getStrophen();
    QList<StropheRow> rows; // the strophe list after the last grouping
    // After a change of the text on the strophes page, before the regrouping: the strophe of
    // the caret's paragraph, when that paragraph was its only one at the last grouping, takes
    // the paragraph's new text unless some strophe has that text, so it keeps its colour and
    // place while it is being edited.
    void followEditedStrophe(qint32 selectionStart);
    // Colour of a strophe list row's key cell from its hidden strophe number; none when it
    // names no strophe.
    std::optional<QColor> stropheColor(const QString& nummer) const;

    // The ignore button's caption and enabling for the caret at selectionStart; `caption` is
    // the button's present caption, kept where the caret names no paragraph.
    IgnoreButton setIgnoreButton(const QString& caption, qint32 selectionStart) const;
    // The button pressed: "Absatz ignorieren" types the caret's paragraph as its guess, or 10
    // where that is song text; the other caption makes it song text. Then regroups and gives
    // the button's new state.
    IgnoreButton pbIgnore_action(const QString& caption, qint32 selectionStart);

    // Colour of a strophe created as strophe number n by paragraph i.
    static QColor stropheColorFor(qint32 n, qint32 i);

private:
    QString plainText() const;
    static QString paragraphText(const QString& text, const QList<qint32>& starts, qint32 i);

    QTextDocument* doc_;
};
