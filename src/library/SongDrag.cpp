#include "library/SongDrag.h"

#include <QMimeData>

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
