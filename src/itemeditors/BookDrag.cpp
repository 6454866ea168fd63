/*
 * Packs one book name into drag data and unpacks it again; writing, testing and reading share the
 * format string built by mimeType(), so they cannot drift apart.
 */
#include "itemeditors/BookDrag.h"

#include <QMimeData>

namespace BookDrag {

QString mimeType() {
    return QStringLiteral("application/x-chorallumiant-") + QLatin1String(typeCode);
}

void write(QMimeData& data, const QString& book) {
    data.setData(mimeType(), book.toUtf8());
}

bool has(const QMimeData& data) {
    return data.hasFormat(mimeType());
}

QString read(const QMimeData& data) {
    return has(data) ? QString::fromUtf8(data.data(mimeType())) : QString();
}

} // namespace BookDrag
