/*
 * Computes the contents and index changes of the song editor's lists from values passed in. The
 * functions keep no state: the list functions return new lists and leave their inputs as they
 * were, so the caller has to put each result back into its controls. Categories and languages are
 * compared without regard to letter case.
 */
#include "songeditor/SongEditorRules.h"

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
    // The stable sort leaves names that differ only in letter case in the order they came in.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Keyed by the case-folded name, so a row keeps its tick when only the case of its category
    // changed. If two rows fold to one key, the later one counts.
    QHash<QString, bool> before;
    for (const CategoryRow& row : current)
        before.insert(row.name.toCaseFolded(), row.ticked);
    QList<CategoryRow> rows;
    rows.reserve(names.size());
    for (const QString& name : names) {
        const bool inSong = song && song->istInKategorie(name);
        const auto was = before.constFind(name.toCaseFolded());
        bool ticked;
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
    for (int i = 0; i < languages.size(); ++i)
        if (QString::compare(languages[i], wanted, Qt::CaseInsensitive) == 0)
            result.selected = i;
    // Appended last so that the index found above stays right. Without any language, row 0 is this
    // one.
    result.rows.append(andere);
    return result;
}

QString linkTextOnOpen(const QString& info) {
    if (info.isEmpty())
        return {};
    const QStringList parts = info.split(QLatin1Char('<'));
    // value() gives an empty string past the end, so an information text without "<", such as "A",
    // becomes "A; " instead of failing.
    return parts.value(0) + QStringLiteral("; ") + parts.value(1);
}

QString linkTextOnDrop(const QString& info) {
    return info.section(QLatin1Char('<'), 0, 0);
}

int tabAfterKey(int current, int count, int keyCode) {
    if (count <= 0)
        return -1;
    // Of three tabs, 2 goes on to 0 here, and 0 goes back to 2 below. A `current` of -1 (no tab)
    // leads to the first or the last tab.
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

QList<int> sortNumbersAfterMove(int rowCount, int src, int newPosition) {
    if (src < 0 || src >= rowCount || src == newPosition)
        return {};
    // `n` is the next free number, and it skips the one given to the moved row. The skip comes
    // before the target row when moving up and after it when moving down. Four rows, 0 to 2: 3, 1,
    // 2, 4. Four rows, 3 to 1: 1, 3, 4, 2.
    QList<int> numbers(rowCount, 0);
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

// Removing strophe 1 turns "0", "2", "1", "2" into "0", "1", "1".
QStringList orderAfterRemoval(const QStringList& order, int removed) {
    QStringList out;
    out.reserve(order.size());
    for (const QString& row : order) {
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
    // Keys "r", "1", "2" give r, 1, r, 2, r, while "1a", "1b", "r" give 1a, 1b, r. Only
    // neighbouring verses are compared, so a number that returns later starts a new run. Refrains
    // without any verse appear once, from this first step alone.
    QStringList order;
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
    // The order of the endings matters: "Lied.ppt.chim" becomes "Lied", but "Lied.chim.ppt"
    // becomes "Lied.chim".
    for (const QLatin1String ending : {QLatin1String(".chim"), QLatin1String(".ppt")})
        if (title.endsWith(ending, Qt::CaseInsensitive))
            title.chop(ending.size());
    return title;
}

std::shared_ptr<cFolie> songCopy(const cFolie& song) {
    auto copy = std::make_shared<cFolie>(song);
    // Each pointer in the copy is replaced by one to an object of its own. The entries are
    // dereferenced, so none may be null.
    for (cStrophePtr& s : copy->strophen)
        s = std::make_shared<cStrophe>(*s);
    for (cReihenfolgeFoliePtr& order : copy->rf)
        order = std::make_shared<cReihenfolgeFolie>(*order);
    return copy;
}

} // namespace SongEditorRules
