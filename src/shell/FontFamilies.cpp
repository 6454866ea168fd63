/*
 * Maps a stored font name to a menu row; the font lookup runs only when the exact name is missing
 * from the list.
 */
#include "shell/FontFamilies.h"

#include <QFont>
#include <QFontInfo>

namespace FontFamilies {

QString drawnFamily(const QString& name) {
    if (name.isEmpty())
        return {};
    QFont font(name);
    return QFontInfo(font).family();
}

int menuRow(const QStringList& families, const QString& name) {
    if (name.isEmpty())
        return -1;
    // lastIndexOf gives -1 on a miss, so row 0 still counts as found.
    if (const int row = int(families.lastIndexOf(name)); row >= 0)
        return row;
    const QString drawn = drawnFamily(name);
    if (drawn.isEmpty())
        return -1;
    for (int row = int(families.size()) - 1; row >= 0; --row)
        if (families[row].compare(drawn, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

} // namespace FontFamilies
