/*
 * Splits the pasted text into typed paragraphs, groups equal song paragraphs into strophes and
 * colours the document to match. The parallel arrays tie the steps together: getAbsatz must run
 * first, since it sets the offsets and types, and getStrophen then builds the strophe indexes and
 * rows from them. doStyle reads all of these and therefore ends both getText and getStrophen.
 * Between an edit and the next analysis the arrays can be older than the text, which is why
 * offsets are clamped and indexes checked before use.
 */
#include "exchange/ImportSingleText.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "exchange/cImportTypeGuess.h"
#include "shell/Constant.h"

const QString ImportSingleText::captionIgnore = QStringLiteral("Absatz ignorieren");
const QString ImportSingleText::captionInclude = QStringLiteral("Absatz berücksichtigen");

namespace {

const QColor grey(153, 153, 153);
const QColor darkBlue(0, 0, 153);
const QColor black(0, 0, 0);

// An empty line counts as blank too, because all_of is true for an empty range.
bool blankLine(QStringView line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

ImportSingleText::ImportSingleText(QTextDocument* source) : doc_(source) {}

QString ImportSingleText::normaliseLineEnds(const QString& text) {
    QString out = text;
    // The pair has to go before the lone CR: otherwise each CR LF would become two line feeds, and
    // the blank line between them would split a paragraph.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(QChar::ParagraphSeparator, u'\n');
    return out;
}

QString ImportSingleText::titleText(const QString& text) {
    QStringList lines;
    for (const QString& line : normaliseLineEnds(text).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines.join(u' ');
}

QString ImportSingleText::plainText() const {
    return doc_->toPlainText();
}

// Cuts from start i to the next start, or to the end of the text, and trims away the separating
// blank lines: in "a\n\nb" with starts 0 and 3, paragraph 0 is cut as "a\n\n" and becomes "a". The
// starts should come from the same text; the clamping only keeps older offsets within bounds.
QString ImportSingleText::paragraphText(const QString& text, const QList<qint32>& starts,
                                        qint32 i) {
    if (i < 0 || i >= starts.size())
        return QString();
    const qint32 from = std::min<qint32>(starts[i], qint32(text.size()));
    const qint32 to = i + 1 < starts.size() ? std::min<qint32>(starts[i + 1], qint32(text.size()))
                                            : qint32(text.size());
    if (to <= from)
        return QString();
    return QStringView(text).mid(from, to - from).trimmed().toString();
}

void ImportSingleText::getAbsatz(Selection& selection) {
    const QString text = plainText();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // No paragraph: offsets of an earlier text would lie beyond this one.
        absatzstart.clear();
        abstype.clear();
        return;
    }

    absatzstart.clear();
    bool inside = false;
    qsizetype lineStart = 0;
    // A non-blank line opens a paragraph only when the line before it was blank or there was none:
    // "a\nb\n\nc" gives the starts 0 and 5. Offsets count in the trimmed text, so they fit the
    // document only once the white space below has been removed.
    while (lineStart <= trimmed.size()) {
        qsizetype lineEnd = trimmed.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = trimmed.size();
        if (blankLine(QStringView(trimmed).mid(lineStart, lineEnd - lineStart))) {
            inside = false;
        } else if (!inside) {
            absatzstart.append(qint32(lineStart));
            inside = true;
        }
        lineStart = lineEnd + 1;
    }

    if (trimmed != text) {
        // Only the white space at both ends goes, so the rest keeps its place in the
        // document's undo history. Written back only when it differs: the document's change
        // notice that this raises finds the text trimmed and writes nothing.
        qsizetype lead = 0;
        while (text[lead].isSpace())
            ++lead;
        const qsizetype tail = text.size() - lead - trimmed.size();
        QTextCursor cursor(doc_);
        cursor.beginEditBlock();
        // The tail goes first, while its positions still count from the untrimmed start. For "
        // ab\n" the tail is 4 to 5 and the lead 0 to 2; removing the lead first would shift the
        // tail by 2.
        if (tail > 0) {
            cursor.setPosition(int(text.size() - tail));
            cursor.setPosition(int(text.size()), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        if (lead > 0) {
            cursor.setPosition(0);
            cursor.setPosition(int(lead), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
    }
    const qint32 length = qint32(trimmed.size());
    // The start is clamped first, so that the room left for the length cannot be negative: start 8
    // and length 4 in a text of 10 characters leave length 2.
    selection.start = std::clamp<qint32>(selection.start, 0, length);
    selection.length = std::clamp<qint32>(selection.length, 0, length - selection.start);

    // Resizing keeps the old codes by index and adds 0 for new paragraphs. Only the ignored code
    // survives the loop below; every other code, including song text set by the button, is guessed
    // anew.
    abstype.resize(absatzstart.size(), 0);
    const cImportTypeGuess guess;
    for (qsizetype i = 0; i < abstype.size(); ++i)
        if (abstype[i] != ignoredType)
            abstype[i] = guess.getType(paragraphText(trimmed, absatzstart, qint32(i)));
}

QString ImportSingleText::getAbsatztext(qint32 i) const {
    if (i < 0 || i >= absatzstart.size())
        return QString();
    return paragraphText(plainText(), absatzstart, i);
}

// Finds the first start beyond pos and steps back one, which needs ascending starts: with 0 and 5,
// position 4 gives paragraph 0 and position 5 gives paragraph 1. As 0 is also the answer without
// paragraphs, callers must check the result against their array.
qint32 ImportSingleText::getAbsFromPosition(qint32 pos) const {
    const auto after = std::upper_bound(absatzstart.begin(), absatzstart.end(), pos);
    if (after == absatzstart.begin())
        return 0;
    return qint32(after - absatzstart.begin() - 1);
}

QColor ImportSingleText::getTypeColor(qint32 type, qint32 onPage, qint32 paragraph) const {
    if (onPage == generalPage) {
        if (type == cImportTypeGuess::bookEntry)
            return darkBlue;
        if (type == cImportTypeGuess::copyright)
            return black;
        return grey;
    }
    if (type != cImportTypeGuess::songText)
        return grey;
    if (paragraph < 0 || paragraph >= absatzstrophe.size())
        return black;
    const qint32 k = absatzstrophe[paragraph];
    if (k < 0 || k >= strophen.size())
        return black;
    return strophen[k]->farbe;
}

// Lays the base format over everything first, so that colours of an earlier state vanish, then
// merges only the foreground, which leaves the font alone. The edit block makes the whole
// restyling one undo step.
void ImportSingleText::doStyle() {
    if (doc_->isEmpty())
        return;
    // Positions run from 0 to the number of characters; the document's last position is the
    // end of its last block and cannot be selected.
    const int end = doc_->characterCount() - 1;
    QTextCursor cursor(doc_);
    cursor.beginEditBlock();
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    QTextCharFormat base;
    base.setFont(font);
    base.setForeground(black);
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(base);
    for (qsizetype i = 0; i < absatzstart.size(); ++i) {
        const int from = std::min(int(absatzstart[i]), end);
        const int to = i + 1 < absatzstart.size() ? std::min(int(absatzstart[i + 1]), end) : end;
        if (to <= from)
            continue;
        QTextCharFormat colour;
        colour.setForeground(getTypeColor(i < abstype.size() ? abstype[i] : 0, page, qint32(i)));
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(colour);
    }
    cursor.endEditBlock();
}

void ImportSingleText::getText(QString& copyright, Selection& selection) {
    // A blank field gives no paragraphs, so no copyright of an earlier text is taken.
    getAbsatz(selection);
    if (copyright.isEmpty()) {
        // Read after getAbsatz, because that may have trimmed the document and the starts belong
        // to the trimmed text.
        const QString text = plainText();
        QStringList lines;
        for (qsizetype i = 0; i < absatzstart.size() && i < abstype.size(); ++i)
            if (abstype[i] == cImportTypeGuess::copyright)
                lines.append(paragraphText(text, absatzstart, qint32(i)));
        copyright = lines.join(Constant::platformEndOfLine);
    }
    doStyle();
}

// The hue follows n in a cycle of six, and the brightness falls with the paragraph index: i = 2
// gives 255, i = 3 gives 205, and from i = 33 on it is 0. Strophe 7 created by paragraph 9 becomes
// (0, 155, 0).
QColor ImportSingleText::stropheColorFor(qint32 n, qint32 i) {
    // 255 - 50 * round(i / 6), the half rounded up.
    const int v = std::max(0, 255 - 50 * ((std::max(i, 0) + 3) / 6));
    switch (n % 6) {
    case 0:
        return QColor(v, 0, 0);
    case 1:
        return QColor(0, v, 0);
    case 2:
        return QColor(0, 0, v);
    case 3:
        return QColor(v, v, 0);
    case 4:
        return QColor(0, v, v);
    default:
        return QColor(v, 0, v);
    }
}

// Strophes are reused and never removed, so a strophe keeps its index and colour across
// regroupings even while no paragraph has its text; such a strophe is left with an empty `absatz`.
// Paragraph lists, keys and rows are rebuilt from nothing on each call.
void ImportSingleText::getStrophen() {
    absatzstrophe.resize(abstype.size());
    // Each text finds the first strophe created with it, as a search from index 0 would.
    QHash<QString, qint32> byText;
    byText.reserve(strophen.size());
    for (qsizetype k = 0; k < strophen.size(); ++k) {
        strophen[k]->absatz.clear();
        strophen[k]->key.clear();
        const QString folded = strophen[k]->text.toCaseFolded();
        if (!byText.contains(folded))
            byText.insert(folded, qint32(k));
    }

    const QString text = plainText();
    for (qsizetype i = 0; i < abstype.size(); ++i) {
        absatzstrophe[i] = -1;
        if (abstype[i] != cImportTypeGuess::songText)
            continue;
        const QString t = paragraphText(text, absatzstart, qint32(i));
        const QString folded = t.toCaseFolded();
        qint32 k = byText.value(folded, -1);
        if (k < 0) {
            auto strophe = std::make_shared<cImportStrophe>();
            strophe->text = t;
            k = qint32(strophen.size());
            strophe->farbe = stropheColorFor(k, qint32(i));
            strophen.append(strophe);
            byText.insert(folded, k);
        }
        strophen[k]->absatz.append(qint32(i));
        absatzstrophe[i] = k;
    }

    rows.clear();
    QList<qint32> count(strophen.size(), 0);
    QList<qint32> rowStrophe;
    for (qsizetype i = 0; i < absatzstrophe.size(); ++i) {
        const qint32 k = absatzstrophe[i];
        if (k < 0)
            continue;
        ++count[k];
        rowStrophe.append(k);
        rows.append(
            StropheRow{QString::number(k + 1), QString(), strophen[k]->text, strophen[k]->farbe});
    }

    qint32 refrain = 0;
    // The strict comparison keeps the lower index on a tie: counts 1, 2, 2 choose strophe 1.
    // Counts of 1 throughout give no refrain.
    for (qsizetype k = 1; k < count.size(); ++k)
        if (count[k] > count[refrain])
            refrain = qint32(k);
    if (count.isEmpty() || count[refrain] < 2)
        refrain = -1;

    qint32 m = 1;
    // Numbers run per row, not per strophe: for paragraphs A B A B B the keys are 1, Ref, 2, Ref,
    // Ref. Only the refrain's key is stored in its strophe; the others stay empty.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (rowStrophe[r] == refrain) {
            rows[r].key = QStringLiteral("Ref");
            strophen[refrain]->key = QStringLiteral("Ref");
        } else {
            rows[r].key = QString::number(m++);
        }
    }
    doStyle();
}

void ImportSingleText::followEditedStrophe(qint32 selectionStart) {
    const qint32 p = getAbsFromPosition(selectionStart);
    if (p < 0 || p >= absatzstrophe.size())
        return;
    const qint32 k = absatzstrophe[p];
    // A strophe shared with other paragraphs must keep its text, because those paragraphs still
    // carry it.
    if (k < 0 || k >= strophen.size() || strophen[k]->absatz != QList<qint32>{p})
        return;
    const QString text = getAbsatztext(p);
    // Two strophes with the same text would leave the later one unreachable, since grouping finds
    // the first. The loop includes strophe k itself, so a change of letter case alone keeps the
    // stored spelling.
    for (const cImportStrophePtr& s : strophen)
        if (s->text.compare(text, Qt::CaseInsensitive) == 0)
            return;
    // The next grouping now finds strophe k by the new text instead of creating another strophe
    // with a new number and colour.
    strophen[k]->text = text;
}

std::optional<QColor> ImportSingleText::stropheColor(const QString& nummer) const {
    const qint32 k = qint32(Constant::val(nummer)) - 1;
    if (k < 0 || k >= strophen.size())
        return std::nullopt;
    return strophen[k]->farbe;
}

ImportSingleText::IgnoreButton ImportSingleText::setIgnoreButton(const QString& caption,
                                                                 qint32 selectionStart) const {
    IgnoreButton button{caption, !doc_->isEmpty()};
    const qint32 p = getAbsFromPosition(selectionStart);
    if (p >= 0 && p < abstype.size())
        button.caption = abstype[p] == cImportTypeGuess::songText ? captionIgnore : captionInclude;
    return button;
}

// The caption passed in decides the action, so it has to be the one the button shows now. Ignoring
// a paragraph that is guessed as a book entry gives it back that type, and only guessed song text
// needs the ignored code.
ImportSingleText::IgnoreButton ImportSingleText::pbIgnore_action(const QString& caption,
                                                                 qint32 selectionStart) {
    const qint32 p = getAbsFromPosition(selectionStart);
    if (p >= 0 && p < abstype.size()) {
        if (caption == captionIgnore) {
            const qint32 guessed = cImportTypeGuess().getType(getAbsatztext(p));
            abstype[p] = guessed == cImportTypeGuess::songText ? ignoredType : guessed;
        } else {
            abstype[p] = cImportTypeGuess::songText;
        }
    }
    const IgnoreButton button = setIgnoreButton(caption, selectionStart);
    getStrophen();
    return button;
}
