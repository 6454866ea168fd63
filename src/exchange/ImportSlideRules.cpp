/*
 * Decides which slides and text blocks of a read import file start switched off, applies the
 * user's ticks and names the text types. uncheckunusedtext and EnableText change the enabled flags
 * inside the parser object, while the other functions only compute values. Flag and text lists may
 * differ in length, so indexes are checked before a flag is written.
 */
#include "exchange/ImportSlideRules.h"

#include <QStringList>
#include <QStringView>
#include <cmath>
#include <limits>

#include "exchange/myImportParser.h"
#include "shell/Constant.h"

namespace ImportSlideRules {

namespace {

QStringView trimBlanks(QStringView s) {
    while (!s.isEmpty() && s.front() == u' ')
        s = s.mid(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

} // namespace

QString getSlideText(const myImportParser& item, qint32 index) {
    if (index < 0 || index >= item.slides.size())
        return QString();
    QString out;
    const QString twoLineEnds = Constant::platformEndOfLine + Constant::platformEndOfLine;
    for (const QString& block : item.slides[index].text)
        out += block + twoLineEnds;
    return out;
}

// Only ever switches off. A slide without any text loses its own flag and its block flags stay
// untouched; otherwise each empty block is switched off singly.
void uncheckunusedtext(myImportParser& item) {
    for (qsizetype i = 0; i < item.slides.size(); ++i) {
        if (trAll(getSlideText(item, qint32(i))).isEmpty()) {
            if (i < item.slidesenabled.size())
                item.slidesenabled[i] = false;
            continue;
        }
        cPPTSlide& slide = item.slides[i];
        for (qsizetype j = 0; j < slide.text.size() && j < slide.enabled.size(); ++j)
            if (trAll(slide.text[j]).isEmpty())
                slide.enabled[j] = false;
    }
}

// With kind "1" the key is "slide#block", so "2#0" means block 0 of slide 2; with another kind the
// key is the slide index alone. Indexes out of range change nothing.
void EnableText(myImportParser& item, const QString& kind, const QString& key, bool checked) {
    if (kind != u"1") {
        const qint32 k = integerValue(key);
        if (k >= 0 && k < item.slidesenabled.size())
            item.slidesenabled[k] = checked;
        return;
    }
    const QStringList fields = key.split(u'#');
    const qint32 k = integerValue(fields.value(0));
    const qint32 j = integerValue(fields.value(1));
    if (k < 0 || k >= item.slides.size())
        return;
    cPPTSlide& slide = item.slides[k];
    if (j >= 0 && j < slide.enabled.size())
        slide.enabled[j] = checked;
}

std::optional<QString> typeCaption(const QString& code) {
    if (code.isEmpty() || code == u"0")
        return QStringLiteral("Strophentext");
    if (code == u"1")
        return QStringLiteral("Titel");
    if (code == u"2")
        return QStringLiteral("Bucheintrag");
    if (code == u"3")
        return QStringLiteral("Copyright");
    if (code == u"4")
        return QStringLiteral("Notiz, nicht verwenden");
    return std::nullopt;
}

QString trStr(const QString& s, const QString& t) {
    Q_ASSERT(!t.isEmpty());
    // An empty t matches at every position without shortening the text, so the loops below would
    // never end where the assertion is compiled out.
    if (t.isEmpty())
        return s;
    QStringView out(s);
    // Blanks bared by a removal go as well, so a further t behind them is still found: "\n \nLied
    // \n" with t "\n" becomes "Lied".
    while (out.startsWith(t, Qt::CaseInsensitive))
        out = trimBlanks(out.mid(t.size()));
    while (out.endsWith(t, Qt::CaseInsensitive))
        out = trimBlanks(out.chopped(t.size()));
    return out.size() == s.size() ? s : out.toString();
}

// Each character gets one pass, so the order counts: "\n\tA" becomes "A", while "\t\nA" keeps its
// line feed.
QString trAll(const QString& s) {
    QString out = trimBlanks(s).toString();
    out = trStr(out, Constant::platformEndOfLine);
    out = trStr(out, QStringLiteral("\n"));
    out = trStr(out, QStringLiteral("\r"));
    out = trStr(out, QStringLiteral("\v"));
    out = trStr(out, QStringLiteral("\t"));
    return out;
}

qint32 integerValue(const QString& text) {
    const double v = std::trunc(Constant::val(text));
    // NaN would fail both comparisons below and reach the cast, which is undefined for it and for
    // values outside the range.
    if (std::isnan(v))
        return 0;
    if (v <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (v >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(v);
}

} // namespace ImportSlideRules
