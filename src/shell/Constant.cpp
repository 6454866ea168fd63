/*
 * Converts between values and the program's text forms, and passes errors and messages on to the
 * user. val is the common reader behind colours, book entries and versions, so bad input there
 * ends as 0 instead of an exception. The conversions keep no state; only the editor dictionary,
 * the category clean-up and the two reports touch shared objects. The reports may be postponed by
 * ModelChanges and then call themselves again later.
 */
#include "shell/Constant.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "platform/Exceptions.h"
#include "shell/AppState.h"
#include "shell/ModelChanges.h"
#include "shell/UserDialogs.h"

namespace Constant {

// A QPointer becomes null when its window is destroyed, so an entry can outlive its editor; check
// both the entry and the pointer.
CiDictionary<QPointer<QObject>>& fensterRareEdit() {
    static CiDictionary<QPointer<QObject>> editors;
    return editors;
}

double val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    bool anyDigit = i > digitsStart;
    if (i < n && text[i] == u'.') {
        const qsizetype fracStart = ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9')
            ++i;
        anyDigit = anyDigit || i > fracStart;
    }
    if (!anyDigit)
        return 0.0;
    // The exponent counts only with a digit of its own: "2e3" is 2000, while "2e" and "2e+" are
    // read as 2.
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9')
            ++j;
        if (j > expStart)
            end = j;
    }
    bool ok = false;
    const double v = text.mid(start, end - start).toDouble(&ok);
    // A number too large for a double, such as "1e999", also becomes 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

qint32 b2i(bool value) {
    return value ? 1 : 0;
}
// Only exactly 1 is true; 2 and -1 are false.
bool i2b(qint32 value) {
    return value == 1;
}
// Looks at the first character alone: "1" and "10" are true, "true" and " 1" are false.
bool i2b(const QString& text) {
    return text.startsWith(u'1');
}
QString b2s(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString gibSprache(qint32 number) {
    static const char* const names[] = {"Deutsch",  "Englisch",     "Französisch", "Latein",
                                        "Spanisch", "Portugisisch", "Türkisch"};
    // The position in the table is the language code. AppState's constructor runs over the same 0
    // to 6, so a new language means changing both bounds.
    if (number < 0 || number > 6)
        return {};
    return QString::fromUtf8(names[number]);
}

// skipIndex exempts one strophe, so that its own key does not count as a duplicate; an index
// outside the range, such as -1, compares with them all.
bool checkRareStrophenKey(const StrophenKeySource* song, int skipIndex, const QString& key) {
    if (!song)
        return false;
    for (int i = 0; i < song->strophenCount(); ++i)
        if (i != skipIndex && song->strophenKey(i).compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {
QString unifyLineEnds(const QString& text, const QString& lineEnd) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += lineEnd;
            // Takes the LF of a CR LF pair along, otherwise one line end would become two.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

QString convertOpenEndOfLine(const QString& text) {
    return unifyLineEnds(text, platformEndOfLine);
}

QString convertSaveEndOfLine(const QString& text) {
    QString out = unifyLineEnds(text, QStringLiteral("\n"));
    out.replace(u'\t', QStringLiteral("   "));
    return out;
}

// XML readers deliver line ends as LF, so only that is replaced; as long as platformEndOfLine is
// LF too, the text stays the same.
QString convertXMLOpenEndOfLine(const QString& text) {
    QString out = text;
    out.replace(u'\n', platformEndOfLine);
    return out;
}

// Missing or unreadable parts count as 0 and the rest is limited to 0..255: "300,-5" gives 255, 0,
// 0.
QColor getColorFromString(const QString& text) {
    const QStringList fields = text.split(u',');
    auto component = [&](int i) {
        const int v = i < fields.size() ? int(std::trunc(val(fields[i]))) : 0;
        return std::clamp(v, 0, 255);
    };
    return QColor(component(0), component(1), component(2));
}

QString convertColor2String(const QColor& color) {
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Rebuilding from three components drops the alpha value; the copy is opaque.
QColor copyColor(const QColor& color) {
    return QColor(color.red(), color.green(), color.blue());
}

QString convertDouble2xmlstring(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Below 1e15 a whole double converts to qint64 exactly, so such numbers are written without
    // point or exponent.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Pads on the left only: 7 with width 3 gives "007", and 1234 is not cut.
QString formatSortNumber(qint32 number, qint32 width) {
    QString s = QString::number(number);
    while (s.size() < width)
        s.prepend(u'0');
    return s;
}

// For "Liederbuch 2 Nr. 123" the marker is found at 13; the rest ". 123" loses its first two
// characters and 123 remains. A second "Nr" ends the number. Without a marker the whole entry is
// the book, still followed by a line end, so the result can be split there in either case.
QString BucheintragSplitFromString(const QString& entry) {
    const qsizetype first = entry.indexOf(QStringLiteral("Nr"));
    if (first < 0)
        return entry.trimmed() + platformEndOfLine;
    const QString book = entry.left(first).trimmed();
    const qsizetype second = entry.indexOf(QStringLiteral("Nr"), first + 2);
    QString number = second < 0 ? entry.mid(first + 2) : entry.mid(first + 2, second - first - 2);
    qsizetype skip = 0;
    while (skip < number.size() && !(number[skip] >= u'0' && number[skip] <= u'9'))
        ++skip;
    number = number.mid(skip);
    QString result = book + platformEndOfLine;
    if (!number.isEmpty())
        result += convertDouble2xmlstring(val(number));
    return result;
}

// Level 0 stays in the dictionary; kategorieappend relies on finding it to keep a deleted category
// deleted.
void test_kategorien_unused() {
    App().kategorien.removeIf([](const QString&, qint32 level) { return level < 0; });
}

// Reads fixed positions, so the text must keep its layout: "00300.000091" gives "3.0",
// "00301.028005" gives "3.1.2b5". Without a stage letter the last two digits are left out.
QString convertHTVCPVersion(const QString& formatVersion) {
    auto part = [&](qsizetype from, qsizetype len) { return formatVersion.mid(from, len); };
    const int major = int(val(part(0, 3)));
    const int minor = int(val(part(3, 2)));
    const int patch = int(val(part(6, 2)));
    const QString stageChar = part(8, 1);
    QString stage;
    if (stageChar == u"6")
        stage = QStringLiteral("d");
    else if (stageChar == u"7")
        stage = QStringLiteral("a");
    else if (stageChar == u"8")
        stage = QStringLiteral("b");

    QString result = QStringLiteral("%1.%2").arg(major).arg(minor);
    if (patch != 0)
        result += QStringLiteral(".%1").arg(patch);
    if (!stage.isEmpty())
        result += stage + QString::number(int(val(formatVersion.right(2))));
    return result;
}

QString maskForXML(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // Valid pairs are copied before the filter below, which would otherwise drop both halves
        // of every character beyond U+FFFF.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        if ((u < 32 && u != 9 && u != 10 && u != 13) || c.isSurrogate() || u == 0xFFFE ||
            u == 0xFFFF)
            continue;
        switch (u) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&apos;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Folds umlauts first, because the loop afterwards keeps only ASCII letters and digits: "Großer
// Gott, 2" becomes "grosergott2". Titles that differ only in case, blanks or punctuation share a
// key.
QString convertSearchTitle(const QString& text) {
    QString s = text;
    static const std::pair<char16_t, char16_t> umlauts[] = {
        {u'Ü', u'U'}, {u'Ä', u'A'}, {u'Ö', u'O'}, {u'ß', u's'},
        {u'ü', u'u'}, {u'ä', u'a'}, {u'ö', u'o'}};
    for (const auto& [from, to] : umlauts)
        s.replace(QChar(from), QChar(to));
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = u - u'A' + u'a';
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            out += QChar(u);
    }
    return out;
}

// The part after the comma counts sixtieths of a second, not hundredths: 3725.5 gives
// "1:02:05,30". Hours are not padded.
QString doubl2Zeitstr(double seconds) {
    const double whole = std::floor(seconds);
    const qint64 fraction = qint64(std::floor((seconds - whole) * 60.0 + 0.5));
    const qint64 totalSeconds = qint64(whole);
    const qint64 minutes = totalSeconds / 60;
    const qint64 secs = totalSeconds % 60;
    const qint64 hours = minutes / 60;
    const qint64 minutesInHour = minutes % 60;
    auto two = [](qint64 v) {
        return (v < 10 ? QStringLiteral("0") : QString()) + QString::number(v);
    };
    return QStringLiteral("%1:%2:%3,%4")
        .arg(hours)
        .arg(two(minutesInHour), two(secs), two(fraction));
}

void gibFehler(const QString& message, const QString& detail) {
    if (ModelChanges::deferredReport(message, detail,
                                     [message, detail] { gibFehler(message, detail); }))
        return;
    UserDialogs::current().reportError(message, detail);
}

void myMsgBox(const QString& text) {
    if (ModelChanges::deferred([text] { myMsgBox(text); }))
        return;
    UserDialogs::current().messageBox(text);
}

QString getExceptionTypeName(const std::exception& e) {
    return exceptionKindName(e);
}

} // namespace Constant
