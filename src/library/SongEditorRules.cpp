#include "library/SongEditorRules.h"

#include <QSet>
#include <algorithm>

#include "song/cFolie.h"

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
    result.rows.append(andere);
    return result;
}

QString linkTextOnOpen(const QString& info) {
    if (info.isEmpty())
        return {};
    const QStringList parts = info.split(QLatin1Char('<'));
    return parts.value(0) + QStringLiteral("; ") + parts.value(1);
}

QString linkTextOnDrop(const QString& info) {
    return info.section(QLatin1Char('<'), 0, 0);
}

int tabAfterKey(int current, int count, int keyCode) {
    if (count <= 0)
        return -1;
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

} // namespace SongEditorRules
