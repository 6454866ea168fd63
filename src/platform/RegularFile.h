#pragma once
// Reading a file from a folder the program does not own (the folder of a synchronisation, a
// stick, a share, a document handed over): what lies there can change between any check and
// the read. A FIFO opened for reading waits for a writer for good, a link to /dev/zero reads
// without end, and a file can grow while it is read. So a read here
//
// - checks for a regular file (links followed) immediately before it opens, opens without
//   waiting (O_NONBLOCK) and checks the opened file again, so a swap in between is caught;
// - never reads more than its bound plus one byte: a file that reaches beyond the bound, by
//   its size or while it is read, is refused, never cut.
//
// The program's own files in the library root (the song and picture caches) are read where
// they stand, Links::NotFollowed: a link planted under such a name is no file of the program,
// and the next write replaces it (SafeFile::replace).
//
//   const RegularFile::Result r = RegularFile::read(path, SongFormat::maxFileSize);
//   if (r.outcome != RegularFile::Ok) …  // r.bytes is empty

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;

namespace RegularFile {

enum class Links { Followed, NotFollowed };

enum Outcome {
    Ok,
    Missing,
    // A FIFO, device, socket or folder, or a link to one; with Links::NotFollowed any link.
    NotRegular,
    TooLarge,
    // It exists but cannot be opened or read.
    Unreadable,
};

struct Result {
    Outcome outcome = Missing;
    QByteArray bytes; // the whole file when Ok, else empty
};

// The whole file when it is regular and holds at most `limit` bytes (a reader without a bound
// of its own passes std::numeric_limits<qint64>::max()).
Result read(const QString& path, qint64 limit, Links links = Links::Followed);

// Opens the file for reading into `file` (not open yet) after the same checks; Ok or why not.
// For callers that stream the file instead of holding it: they count what they read against
// their bound with copyBounded.
Outcome open(const QString& path, QFile& file, Links links = Links::Followed);

// Copies `from` to `to` to the end of `from`, in pieces, reading at most `limit` + 1 bytes:
// Ok, TooLarge once more than `limit` bytes came, Unreadable when a read or a write failed.
Outcome copyBounded(QIODevice& from, QIODevice& to, qint64 limit);

} // namespace RegularFile
