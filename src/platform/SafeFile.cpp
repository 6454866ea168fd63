#include "platform/SafeFile.h"

#include <QSaveFile>

SafeFile::Result SafeFile::write(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    Result r;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.error = out.error();
        r.errorString = out.errorString();
        return r;
    }
    if (out.write(bytes) != bytes.size()) {
        r.error = out.error() == QFileDevice::NoError ? QFileDevice::ResourceError : out.error();
        r.errorString = QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden.");
        out.cancelWriting();
        return r;
    }
    if (!out.commit()) {
        r.error = out.error() == QFileDevice::NoError ? QFileDevice::WriteError : out.error();
        r.errorString = out.errorString();
        return r;
    }
    r.ok = true;
    return r;
}
