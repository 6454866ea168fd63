/*
 * Works out positions, ranges, rows and number texts as plain values and keeps no state between
 * calls. The contentheight that stack returns is what scrollRange takes, and the scroll value
 * comes back to stack as the offset of the next layout. selValueRow and formatPattern stand apart
 * from that path: one reads numbers from row texts, the other writes them.
 */
#include "show/EditPrefsLayout.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "shell/Constant.h"

namespace EditPrefsLayout {

Stack stack(const QList<Section>& sections, int scrollValue) {
    Stack result;
    int y = -scrollValue;
    for (const Section& s : sections) {
        Placed p;
        if (s.headerVisible) {
            p.headerTop = y + 2;
            p.bodyTop = y + 22;
            p.bodyVisible = s.expanded;
            // With a scroll value of 10 and an expanded first body 50 high, the first header lands
            // at -8, its body at 12 and the second header at 65.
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
        // Rows 10, 20, 40 and the value 25 stop at 40 and give row 1.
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
    // The last '0' fixes how many decimals must stay: "#0" keeps two, "##" none, as lastIndexOf
    // then gives -1.
    const int forcedFrac = int(fracPart.lastIndexOf(u'0') + 1);

    QString digits = QString::number(std::abs(value), 'f', decimals);
    QString whole = decimals > 0 ? digits.section(u'.', 0, 0) : digits;
    QString frac = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    // Tested on the rounded digits, so -0.001 with two decimals has only zeros left and gets no
    // minus.
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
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
