/*
 * Holds window-free calculations whose callers pass in all state: section stacking, popup row
 * choice, number formatting, step tracking and the conversion of typed times and positions. Text
 * is turned into numbers through Constant::val, after a comma has been made a point where the
 * field allows one. The display-time functions share two parallel lists, one of texts and one of
 * codes.
 */
#include "itemeditors/EditPrefsLayout.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/Constant.h"
#include "slides/cSObject.h"

namespace EditPrefsLayout {

// With scroll offset 10 and one expanded section of body height 100, y starts at -10, the header
// lands at -8, the body at 12, and y ends at 113; adding the offset back gives a content height of
// 123.
Stack stack(const QList<Section>& sections, int scrollValue) {
    Stack result;
    int y = -scrollValue;
    for (const Section& s : sections) {
        Placed p;
        if (s.headerVisible) {
            p.headerTop = y + 2;
            p.bodyTop = y + 22;
            p.bodyVisible = s.expanded;
            y += 23;
            if (s.expanded)
                y += s.bodyHeight;
        }
        result.sections.append(p);
    }
    result.contentheight = y + scrollValue;
    return result;
}

ScrollRange scrollRange(int contentheight, int paneHeight) {
    return {std::max(0, contentheight - paneHeight), paneHeight - 20};
}

int selValueRow(const QStringList& rows, int value) {
    if (rows.isEmpty())
        return -1;
    const double v = value;
    if (v <= Constant::val(rows.first()))
        return 0;
    for (int i = 1; i < rows.size(); ++i) {
        const double rowValue = Constant::val(rows.at(i));
        if (rowValue == v)
            return i;
        // The first larger row ends the search: for rows 10, 20, 30 and value 25, row 2 is larger,
        // so row 1 is returned.
        if (v < rowValue)
            return i - 1;
    }
    return int(rows.size()) - 1;
}

} // namespace EditPrefsLayout

namespace EditPrefsLayout {

QString formatPattern(double value, const QString& pattern) {
    QString body = pattern;
    const bool signed_ = body.startsWith(u'-');
    if (signed_)
        body.remove(0, 1);
    const qsizetype point = body.indexOf(u'.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    const int decimals = int(fracPart.size());
    const int forcedInt = int(intPart.count(u'0'));
    // Counts the decimals up to the last '0' of the pattern, which must stay; without a '0',
    // lastIndexOf gives -1 and the sum is 0.
    const int forcedFrac = int(fracPart.lastIndexOf(u'0') + 1);

    QString digits = QString::number(std::abs(value), 'f', decimals);
    QString whole = decimals > 0 ? digits.section(u'.', 0, 0) : digits;
    QString frac = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    // The sign is judged on the rounded digits, so -0.0001 at three decimals gets no minus sign.
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // With no '0' before the point even a lone zero goes, which is how 0.250 becomes ".250".
    while (whole.startsWith(u'0') && whole.size() > forcedInt)
        whole.remove(0, 1);
    while (whole.size() < forcedInt)
        whole.prepend(u'0');
    while (frac.size() > forcedFrac && frac.endsWith(u'0'))
        frac.chop(1);
    QString out = whole;
    if (!frac.isEmpty())
        out += u'.' + frac;
    if (negative && signed_)
        out.prepend(u'-');
    return out;
}

} // namespace EditPrefsLayout

namespace EditPrefsLayout {

int stepOfRow(const QList<std::shared_ptr<cSObject>>* objects, int row) {
    if (!objects)
        return row;
    int step = 0;
    for (int i = 0; i < row && i < objects->size(); ++i)
        step += objects->at(i)->gibAnzahlFolien();
    return step;
}

int stepAfterRemoval(QList<int> removed, int step) {
    // Going from the highest row down keeps the remaining indices valid against the shifting step.
    // Removing 1 and 3 at step 3 gives 2, then 1; ascending order would end at 2.
    std::sort(removed.begin(), removed.end(), std::greater<int>());
    for (int i : removed) {
        if (i < step)
            --step;
        else if (i == step && i > 0)
            step = i - 1;
    }
    return step;
}

} // namespace EditPrefsLayout

namespace EditPrefsLayout {

const QStringList& fadeInRows() {
    static const QStringList rows = {
        QStringLiteral("nie Einblenden"), QStringLiteral("für 1 Sek."),
        QStringLiteral("für 2 Sek."),     QStringLiteral("für 3 Sek."),
        QStringLiteral("für 4 Sek."),     QStringLiteral("für 5 Sek."),
        QStringLiteral("für 8 Sek."),     QStringLiteral("für 10 Sek."),
        QStringLiteral("für 20 Sek."),    QStringLiteral("Erste Strophe"),
        QStringLiteral("Letzte Strophe"), QStringLiteral("nie Ausblenden")};
    return rows;
}

const QList<int>& fadeInTags() {
    // Each code sits at the index of its text in fadeInRows(). fadeInRow() also needs the codes
    // from 0 up in ascending order, ahead of the negative ones.
    static const QList<int> tags = {0, 1, 2, 3, 4, 5, 8, 10, 20, -2, -3, -1};
    return tags;
}

int fadeInRow(int code) {
    const QList<int>& tags = fadeInTags();
    int row = 9;
    if (code < 0) {
        for (int i = 0; i < tags.size(); ++i)
            if (tags.at(i) == code)
                row = i;
        return row;
    }
    // Code 6 stops at tag 8, row 6; code 30 passes every time and stops at 20, row 8, because the
    // next tag is negative.
    for (int i = 0; i < tags.size(); ++i) {
        if (tags.at(i) >= code)
            return i;
        if (i + 1 < tags.size() && tags.at(i + 1) < 0)
            return i;
    }
    return row;
}

qint32 secondsMsecs(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    const double ms = Constant::val(t) * 1000.0;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined; fractions of a millisecond are cut off.
    return qint32(std::clamp(ms, double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

qint32 countdownMsecs(const QString& text) {
    return secondsMsecs(text);
}

QString countdownText(qint32 msecs) {
    // Twelve significant digits hold any 32-bit millisecond count exactly, and 'g' drops trailing
    // zeros.
    return QString::number(msecs / 1000.0, 'g', 12);
}

double positionValue(QString text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0)
        text[comma] = u'.';
    return Constant::val(text);
}

} // namespace EditPrefsLayout
