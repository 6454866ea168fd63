#pragma once
// Replaces a file's content as a whole: the bytes go to a temporary file beside it, which
// takes the file's place only when every byte has been written. A failed write leaves the old
// file untouched.
//
// The temporary file ("<folder>/.<name>.chorsave-<6 letters or digits>") is written
// unbuffered and synced before it is renamed over the file: through QSaveFile's buffer, Qt 6.4
// reported a short write (a full disk, a file size limit) as success and committed the cut
// file. A temporary file left behind by a copy killed between writing and renaming is
// removed at the next save into that folder, once it is a minute old and if it is this
// user's. The written file keeps the permissions of the one it replaces; write keeps a link and
// writes its target, replace (for the program's own files) puts the new file in the link's
// place.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

namespace SafeFile {

struct Result {
    bool ok = false;
    QFileDevice::FileError error = QFileDevice::NoError;
    QString errorString;
    explicit operator bool() const { return ok; }
};

Result write(const QString& path, const QByteArray& bytes);
// The same, for content too large to gather first: `produce` writes it into the temporary
// file and says whether every byte went in.
Result write(const QString& path, const std::function<bool(QIODevice&)>& produce);

// For the program's own files (the caches in the library root, which may be a shared folder):
// the new file takes the name itself, whatever stands there (a link, a FIFO, a file), and is
// never written through it; a link's target stays as it was.
Result replace(const QString& path, const std::function<bool(QIODevice&)>& produce);
Result replace(const QString& path, const QByteArray& bytes);

// A write past the file size limit (ulimit -f) then fails with an error instead of killing
// the program with SIGXFSZ. Called once at the start of the program.
void ignoreFileSizeSignal();

} // namespace SafeFile
