/*
 * Converts folder paths, the page setup and loosely written numbers between the program's values
 * and the text or bytes of the preferences files. resolveFolderReference undoes folderReference
 * when both get the same base folder, and pageLayoutFromSetupString takes the ten fields in the
 * order in which pageSetupString joins them. Unusable input gives an empty string, no layout or 0
 * instead of an error.
 */
#include "prefs/PrefsValueForms.h"

#include <QDir>
#include <QList>
#include <QPageSize>
#include <QSizeF>
#include <cmath>
#include <limits>

#include "shell/Constant.h"

namespace prefs::forms {

// 58 bytes give 80 characters: a line of 76, one line break and a line of 4. No break follows the
// last line, and empty input stays empty.
QByteArray base64Lines(const QByteArray& bytes) {
    const QByteArray b64 = bytes.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 + 1);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += '\n';
        out += b64.mid(i, 76);
    }
    return out;
}

QByteArray folderReference(const QString& absolutePath, const QString& baseFolder) {
    return QDir(baseFolder).relativeFilePath(absolutePath).toUtf8();
}

QString resolveFolderReference(const QByteArray& saved, const QString& baseFolder) {
    // An empty path would otherwise resolve to the base folder itself.
    if (saved.isEmpty() || saved.contains('\0'))
        return {};
    const QString rel = QString::fromUtf8(saved);
    if (rel.isEmpty())
        return {};
    // With the base /home/a/.config, the reference ../Music becomes /home/a/.config/../Music and
    // is then cleaned to /home/a/Music.
    return QDir::cleanPath(QDir(baseFolder).absoluteFilePath(rel));
}

QByteArray pageSetupString(const QPageLayout& layout) {
    const QPageSize size = layout.pageSize();
    const QSizeF pt = size.size(QPageSize::Point);
    const QMarginsF m = layout.margins();
    const auto num = [](double v) { return Constant::convertDouble2xmlstring(v); };
    const QStringList fields{QStringLiteral("QPageLayout 1"),
                             size.isValid() ? size.key() : QString(),
                             num(pt.width()),
                             num(pt.height()),
                             QString::number(layout.orientation() == QPageLayout::Landscape),
                             QString::number(int(layout.units())),
                             num(m.left()),
                             num(m.top()),
                             num(m.right()),
                             num(m.bottom())};
    return fields.join(QLatin1Char(';')).toUtf8();
}

std::optional<QPageLayout> pageLayoutFromSetupString(const QByteArray& setup) {
    const QStringList f = QString::fromUtf8(setup).split(QLatin1Char(';'));
    if (f.size() != 10 || f[0] != QLatin1String("QPageLayout 1"))
        return std::nullopt;
    bool ok = true;
    QList<double> v;
    // Fields 2 to 9 become v[0] to v[7]: width, height, orientation, unit and four margins. A
    // field that fails is appended too, so the indexes below stay right.
    for (int i = 2; i < 10; ++i) {
        bool one = false;
        const double d = f[i].toDouble(&one);
        ok = ok && one && std::isfinite(d) && d >= 0 && d < 1e6;
        v.append(d);
    }
    const int unit = int(v[3]);
    if (!ok || v[0] <= 0 || v[1] <= 0 || unit < QPageLayout::Millimeter ||
        unit > QPageLayout::Cicero)
        return std::nullopt;
    QPageSize size;
    // The measurements decide: the stored key merely confirms a standard size, and if it differs
    // it becomes the name of a custom size.
    const QPageSize::PageSizeId id = QPageSize::id(QSizeF(v[0], v[1]), QPageSize::Point);
    if (id != QPageSize::Custom && QPageSize::key(id) == f[1])
        size = QPageSize(id);
    else
        size = QPageSize(QSizeF(v[0], v[1]), QPageSize::Point, f[1]);
    QPageLayout layout(size, v[2] != 0 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Unit(unit));
    // In this mode setMargins turns down margins the page cannot take; the zero margins from the
    // constructor then stay.
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(QMarginsF(v[4], v[5], v[6], v[7]));
    if (!layout.isValid())
        return std::nullopt;
    return layout;
}

qint32 toInt32(const QString& text) {
    const double d = Constant::val(text);
    if (!std::isfinite(d))
        return 0;
    // Converting a double outside the range of the target is undefined, so 3000000000 is held at
    // 2147483647 before the cast.
    if (d <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (d >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(std::trunc(d));
}

} // namespace prefs::forms
