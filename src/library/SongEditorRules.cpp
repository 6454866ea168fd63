/*
 * Works out what the song editor shows and stores: category ticks, link texts, strophe keys, sort
 * numbers and display orders. The free functions take their input as arguments and return fresh
 * values, leaving the input as it was. NewStropheKeys alone carries state from call to call,
 * namely the keys already given out. Strophe keys count as equal regardless of case, and
 * leadingNumber() supplies the number behind new keys and order rows.
 */
#include "library/SongEditorRules.h"

#include <QSet>
#include <algorithm>
#include <climits>

#include "shell/Constant.h"
#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "song/cStrophe.h"

namespace SongEditorRules {

QList<CategoryRow> categoryRows(const QStringList& categories, const cFolie* song,
                                const QList<CategoryRow>& current, bool entryFill) {
    QStringList names = categories;
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QHash<QString, bool> before;
    for (const CategoryRow& row : current)
        before.insert(row.name.toCaseFolded(), row.ticked);
    QList<CategoryRow> rows;
    rows.reserve(names.size());
    for (const QString& name : names) {
        const bool inSong = song && song->istInKategorie(name);
        const auto was = before.constFind(name.toCaseFolded());
        bool ticked;
        // An entry fill joins both sources, so a category is ticked if the song has it or its row
        // was ticked. Otherwise the earlier row decides, even against the song, which is asked
        // only for names that had no row.
        if (entryFill)
            ticked = inSong || (was != before.constEnd() && *was);
        else
            ticked = was != before.constEnd() ? *was : inSong;
        rows.append(CategoryRow{name, ticked});
    }
    return rows;
}

LanguageRows languageRows(const QStringList& languages, const QString& wanted) {
    LanguageRows result;
    result.rows = languages;
    // The loop goes on after a match, so the last of several equal names is selected; without a
    // match `selected` keeps its initial value.
    for (int i = 0; i < languages.size(); ++i)
        if (QString::compare(languages[i], wanted, Qt::CaseInsensitive) == 0)
            result.selected = i;
    result.rows.append(andere);
    return result;
}

QString linkTextOnOpen(const QString& info) {
    if (info.isEmpty())
        return {};
    // value() gives an empty string for a missing part: "a<b<c" becomes "a; b", and "a" becomes
    // "a; ".
    const QStringList parts = info.split(QLatin1Char('<'));
    return parts.value(0) + QStringLiteral("; ") + parts.value(1);
}

QString linkTextOnDrop(const QString& info) {
    return info.section(QLatin1Char('<'), 0, 0);
}

int tabAfterKey(int current, int count, int keyCode) {
    if (count <= 0)
        return -1;
    // Both directions wrap around: with 3 tabs, code 12 on tab 2 gives 0 and code 11 on tab 0
    // gives 2.
    if (keyCode == 12)
        return current + 1 >= count ? 0 : current + 1;
    if (keyCode == 11)
        return current - 1 < 0 ? count - 1 : current - 1;
    return -1;
}

QStringList chooserBooks(const QStringList& bookColumn) {
    if (bookColumn.size() == 1 && bookColumn.first() == cFolie::keinBuch)
        return {};
    return bookColumn;
}

// Skips blanks, takes a sign and digits and ignores the rest: " -3b" gives -3, "Ref" gives 0. A
// number beyond long long also gives 0, while one that exceeds only int is clamped.
int leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    bool ok = false;
    const long long n = text.mid(start, i - start).toLongLong(&ok);
    if (!ok)
        return 0;
    return int(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

namespace {
bool hasKey(const QStringList& keys, const QString& key, qsizetype skip = -1) {
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (i != skip && QString::compare(keys[i], key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QString automaticKey(const QStringList& keys) {
    long long m = 0;
    for (const QString& key : keys)
        m = std::max<long long>(m, leadingNumber(key));
    // Keys 1, 2a and Ref give 3. The loop repeats when a clamped number hides a taken key:
    // 2147483648 counts as 2147483647, so the result is 2147483649.
    do
        ++m;
    while (hasKey(keys, QString::number(m)));
    return QString::number(m);
}

QString keyForNewStrophe(const QStringList& keys, const QString& wanted) {
    if (wanted.isEmpty() || hasKey(keys, wanted))
        return automaticKey(keys);
    return wanted;
}

NewStropheKeys::NewStropheKeys(const QStringList& keys) {
    for (const QString& key : keys) {
        folded_.insert(key.toCaseFolded());
        greatest_ = std::max<long long>(greatest_, leadingNumber(key));
    }
}

bool NewStropheKeys::has(const QString& key) const {
    return folded_.contains(key.toCaseFolded());
}

QString NewStropheKeys::next(const QString& wanted) {
    QString key = wanted;
    if (wanted.isEmpty() || has(wanted)) {
        long long m = greatest_;
        do
            ++m;
        while (has(QString::number(m)));
        key = QString::number(m);
    }
    // Recording the key at once keeps the next call from giving it again: after 1 and 2, two calls
    // with an empty wish return 3 and 4.
    folded_.insert(key.toCaseFolded());
    greatest_ = std::max<long long>(greatest_, leadingNumber(key));
    return key;
}

QStringList keysForRebuild(const QStringList& keys) {
    QStringList out = keys;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!out[i].isEmpty())
            continue;
        // The check runs on `out`, so it sees keys filled in earlier in this loop. For blank, "0",
        // blank the first row finds 0 taken and gets 1, and the last gets its index 2.
        const QString index = QString::number(i);
        out[i] = hasKey(out, index, i) ? automaticKey(out) : index;
    }
    return out;
}

QList<int> sortNumbersAfterMove(int rowCount, int src, int newPosition) {
    if (src < 0 || src >= rowCount || src == newPosition)
        return {};
    QList<int> numbers(rowCount, 0);
    // The other rows are numbered in sequence, leaving a gap for the moved one: before the target
    // row when moving up, after it when moving down. With 4 rows, 3 to 1 gives 1, 3, 4, 2, and 0
    // to 2 gives 3, 1, 2, 4.
    const bool up = newPosition < src;
    numbers[src] = newPosition + 1;
    int n = 1;
    for (int i = 0; i < rowCount; ++i) {
        if (up && i == newPosition)
            ++n;
        if (i != src)
            numbers[i] = n++;
        if (!up && i == newPosition)
            ++n;
    }
    return numbers;
}

QStringList orderAfterRemoval(const QStringList& order, int removed) {
    QStringList out;
    out.reserve(order.size());
    for (const QString& row : order) {
        // Numbers above the removed one close the gap: removing 2 from 1, 2, 3 leaves 1, 2. A
        // shifted row keeps only its number, a lower one its whole text.
        const int v = leadingNumber(row);
        if (v == removed)
            continue;
        out.append(v > removed ? QString::number(v - 1) : row);
    }
    return out;
}

QStringList automaticOrder(const QStringList& keys) {
    QStringList verses, refrains;
    auto isRefrain = [](const QString& key) {
        return key.startsWith(QLatin1Char('r'), Qt::CaseInsensitive) ||
               key.startsWith(QLatin1Char('c'), Qt::CaseInsensitive);
    };
    for (const QString& key : keys)
        (isRefrain(key) ? refrains : verses).append(key);
    auto verseNumber = [](const QString& key) { return qRound64(Constant::val(key)); };
    QStringList order;
    // Keys 1, 2, R give 1, R, 2, R; with R in front the order also opens with R. Neighbouring
    // verses of equal number stay together, and the refrains follow the last of them.
    if (!keys.isEmpty() && isRefrain(keys.first()))
        order += refrains;
    for (qsizetype i = 0; i < verses.size(); ++i) {
        order.append(verses[i]);
        if (i == verses.size() - 1 || verseNumber(verses[i]) != verseNumber(verses[i + 1]))
            order += refrains;
    }
    return order;
}

QString titleProposal(const QString& importtitle) {
    QString title = importtitle;
    // The endings are tried once each in this order, so "a.ppt.chim" loses both but "a.chim.ppt"
    // only the last.
    for (const QLatin1String ending : {QLatin1String(".chim"), QLatin1String(".ppt")})
        if (title.endsWith(ending, Qt::CaseInsensitive))
            title.chop(ending.size());
    return title;
}

std::shared_ptr<cFolie> songCopy(const cFolie& song) {
    auto copy = std::make_shared<cFolie>(song);
    // Copying the cFolie copies just the pointers in these lists, so each strophe and order is
    // cloned; otherwise edits to the copy would reach the original. No pointer here may be null.
    for (cStrophePtr& s : copy->strophen)
        s = std::make_shared<cStrophe>(*s);
    for (cReihenfolgeFoliePtr& order : copy->rf)
        order = std::make_shared<cReihenfolgeFolie>(*order);
    return copy;
}

} // namespace SongEditorRules
