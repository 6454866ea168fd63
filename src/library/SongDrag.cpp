/*
 * Packs a song's file name, or a strophe's index and label, into QMimeData under a private format
 * and unpacks it again. In both namespaces write() stores payload() under mimeType(), and read()
 * asks has() before it decodes. The strophe parser borrows the song decoder to drop trailing NULs
 * and turn the UTF-8 into text.
 */
#include "library/SongDrag.h"

#include <QMimeData>
#include <QStringList>

namespace SongDrag {

QString mimeType() {
    return QStringLiteral("application/x-chorallumiant-") + QLatin1String(typeCode);
}

QByteArray payload(const QString& fileName) {
    return fileName.toUtf8();
}

QString fileNameOf(const QByteArray& payload) {
    qsizetype end = payload.size();
    while (end > 0 && payload[end - 1] == '\0')
        --end;
    return QString::fromUtf8(payload.constData(), end);
}

void write(QMimeData& data, const QString& fileName) {
    data.setData(mimeType(), payload(fileName));
}

bool has(const QMimeData& data) {
    return data.hasFormat(mimeType());
}

QString read(const QMimeData& data) {
    return has(data) ? fileNameOf(data.data(mimeType())) : QString();
}

} // namespace SongDrag

namespace StropheDrag {

QString mimeType() {
    return QStringLiteral("application/x-chorallumiant-") + QLatin1String(typeCode);
}

QByteArray payload(int index, const QString& label) {
    QByteArray out = QByteArray::number(index);
    // A label holding "#" itself comes back shortened: the reader keeps only the part up to the
    // next "#".
    if (!label.isEmpty())
        out += '#' + label.toUtf8();
    return out;
}

Strophe read(const QByteArray& payload) {
    const QString text = SongDrag::fileNameOf(payload);
    const QStringList parts = text.split(QLatin1Char('#'));
    Strophe s;
    bool ok = false;
    const int index = parts.first().trimmed().toInt(&ok);
    // An unreadable or negative number leaves the index at -1, yet the label is still filled in.
    if (ok && index >= 0)
        s.index = index;
    if (parts.size() > 1)
        s.label = parts[1];
    return s;
}

void write(QMimeData& data, int index, const QString& label) {
    data.setData(mimeType(), payload(index, label));
}

bool has(const QMimeData& data) {
    return data.hasFormat(mimeType());
}

Strophe read(const QMimeData& data) {
    return has(data) ? read(data.data(mimeType())) : Strophe{};
}

} // namespace StropheDrag
