#pragma once
// Replaces a file's content as a whole: the bytes go to a temporary file beside it, which
// takes the file's place only when every byte has been written. A failed write leaves the old
// file untouched.
//
// The temporary file is written unbuffered: through QSaveFile's buffer, Qt 6.4 reports a short
// write (a full disk, a file size limit) as success and commits the cut file.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace SafeFile {

struct Result {
    bool ok = false;
    QFileDevice::FileError error = QFileDevice::NoError;
    QString errorString;
    explicit operator bool() const { return ok; }
};

Result write(const QString& path, const QByteArray& bytes);

} // namespace SafeFile
