#include "library/SongCache.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include "library/LibraryFolders.h"
#include "library/LibraryLog.h"
#include "library/cRareNode.h"
#include "platform/BinaryStream.h"
#include "platform/RegularFile.h"
#include "prefs/prefs.h"

namespace {

const QByteArray magic = QByteArrayLiteral("ChorallumiantBibliothek");
const QByteArray dataVersion = QByteArrayLiteral("00300.000091");

// Cuts UTF-8 at a character boundary so it fits `limit` bytes.
QByteArray fitUtf8(const QString& text, qsizetype limit) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit)
        return bytes;
    qsizetype end = limit;
    while (end > 0 && (quint8(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

void writeShort(BinaryWriter& out, const QString& text) {
    out.writePString(fitUtf8(text, 255));
}

void writeLong(BinaryWriter& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    out.writeInt32(qint32(bytes.size()));
    out.writeBytes(bytes);
}

// List lengths are stored as a signed 16-bit last index: at most 32768 elements.
qint16 lastIndex16(qsizetype count) {
    return qint16(qMin<qsizetype>(count, 32768) - 1);
}

class RecordReader {
public:
    explicit RecordReader(BinaryReader& in) : in_(in) {}

    QString shortText() { return QString::fromUtf8(in_.readView(in_.readByte())); }
    QString longText() {
        const qint32 n = in_.readInt32();
        if (n < 0)
            throw BinaryReadError("negative text length");
        return QString::fromUtf8(in_.readView(n));
    }
    // The number of elements of a list with a 16-bit last index.
    int count16() {
        const qint16 last = in_.readInt16();
        if (last < -1)
            throw BinaryReadError("bad list index");
        return last + 1;
    }

    cRareNodePtr record() {
        cRareNode::Data d;
        d.filename = shortText();
        d.modDate = in_.readDouble();
        for (int i = 0, n = count16(); i < n; ++i) {
            d.stitel.append(longText());
            d.searchtitle.append(longText());
        }
        d.sprache = shortText();
        d.versionsinfo = shortText();
        for (int i = 0, n = count16(); i < n; ++i) {
            BuchhinweisRow row;
            row.name = longText();
            row.nummer = shortText();
            d.buchhinweis.append(row);
        }
        for (int i = 0, n = count16(); i < n; ++i)
            d.kategorien.append(shortText());
        d.copyright = longText();
        d.volltext = longText();
        d.fileversion = in_.readInt32();
        for (int i = 0, n = count16(); i < n; ++i)
            d.verknFolien.append(longText());
        d.id = shortText();
        return std::make_shared<cRareNode>(std::move(d));
    }

private:
    BinaryReader& in_;
};

// Finds names in the folder listing, in their exact spelling: a record of another spelling
// would give its entry a name that points at no file, or at another song's file (two files
// whose names differ only in letter case). A found name is taken out and not found again.
class NameIndex {
public:
    // The names of a folder listing, each once.
    explicit NameIndex(const QStringList& names) : names_(&names), taken_(names.size(), false) {
        exact_.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            exact_.insert(names[i], i);
    }

    // The place of `name` when it is not taken yet; -1 for none.
    qsizetype find(const QString& name) const {
        const auto it = exact_.constFind(name);
        return it != exact_.cend() && !taken_[*it] ? *it : -1;
    }
    void take(qsizetype at) { taken_[at] = true; }

    // The values of `all` (one per name) at the places of the names not taken.
    QList<double> remainingDates(const QList<double>& all) const {
        QList<double> out;
        for (qsizetype i = 0; i < names_->size(); ++i)
            if (!taken_[i])
                out.append(all[i]);
        return out;
    }

    QStringList remaining() const {
        QStringList out;
        for (qsizetype i = 0; i < names_->size(); ++i)
            if (!taken_[i])
                out.append(names_->at(i));
        return out;
    }

private:
    const QStringList* names_;
    QList<bool> taken_;
    QHash<QString, qsizetype> exact_;
};

QString cachePath() {
    const QString root = Library::getLibraryRoot();
    return root.isEmpty() ? QString() : QDir(root).filePath(SongCache::fileName);
}

} // namespace

namespace SongCache {

void write(const CiDictionary<cRareNodePtr>& folien, BinaryWriter& out) {
    out.writePString(magic);
    out.writePString(dataVersion);
    // A song read incompletely from a damaged file is left out: the next start reads the file
    // again and reports it, where an entry from the cache would hide the damage.
    QList<cRareNode*> kept;
    kept.reserve(folien.count());
    for (const auto& entry : folien) {
        cRareNode& node = *entry.value;
        // rare() of a loaded song only compares the file's time.
        const cFoliePtr song = node.rare_loaded() ? node.rare() : nullptr;
        if (!song || !song->readIncomplete())
            kept.append(&node);
    }
    out.writeInt32(qint32(kept.size()) - 1);
    for (cRareNode* entry : std::as_const(kept)) {
        cRareNode& node = *entry;
        const QString file = node.item();
        writeShort(out, file.isEmpty() ? node.filename() : QFileInfo(file).fileName());
        out.writeDouble(node.modDate());
        const qint16 lastTitle = lastIndex16(node.stitel().size());
        out.writeInt16(lastTitle);
        for (qint32 i = 0; i <= lastTitle; ++i) {
            writeLong(out, node.TitelRoh(i));
            writeLong(out, node.searchtitle().value(i));
        }
        writeShort(out, node.sprache());
        writeShort(out, node.versionsinfo());
        const qint16 lastBook = lastIndex16(node.buchhinweis().size());
        out.writeInt16(lastBook);
        for (qint32 i = 0; i <= lastBook; ++i) {
            writeLong(out, node.buchhinweis()[i].name);
            writeShort(out, node.buchhinweis()[i].nummer);
        }
        const qint16 lastCategory = lastIndex16(node.kategorien().size());
        out.writeInt16(lastCategory);
        for (qint32 i = 0; i <= lastCategory; ++i)
            writeShort(out, node.kategorien()[i]);
        writeLong(out, node.copyright());
        writeLong(out, node.volltext());
        out.writeInt32(node.fileversion());
        const qint16 lastLink = lastIndex16(node.verknFolien().size());
        out.writeInt16(lastLink);
        for (qint32 i = 0; i <= lastLink; ++i)
            writeLong(out, node.verknFolien()[i]);
        writeShort(out, node.id());
    }
    out.finish();
}

QByteArray write(const CiDictionary<cRareNodePtr>& folien) {
    BinaryWriter out;
    write(folien, out);
    return out.data();
}

int read(const QByteArray& bytes, QStringList& names) {
    return read(bytes, names, nullptr);
}

int read(const QByteArray& bytes, Library::DatedNames& listing) {
    return read(bytes, listing.names, &listing.dates);
}

int read(const QByteArray& bytes, QStringList& names, QList<double>* dates) {
    BinaryReader in(bytes);
    qint32 last = -1;
    try {
        if (in.readPStringBytes() != magic || in.readPStringBytes() != dataVersion)
            return 0;
        last = in.readInt32();
    } catch (const BinaryReadError&) {
        return 0;
    }
    NameIndex index(names);
    RecordReader records(in);
    int taken = 0;
    for (qint64 r = 0; r <= qint64(last); ++r) {
        cRareNodePtr node;
        try {
            node = records.record();
        } catch (const BinaryReadError& e) {
            qCInfo(lcLibrary) << "song cache damaged at record" << r << e.what();
            break;
        }
        // A second spelling of a name already taken stays in the list (its file is reported
        // by the load as a name clash).
        if (App().folien.hasKey(node->filename()))
            continue;
        const qsizetype at = index.find(node->filename());
        if (at < 0)
            continue;
        // A file changed since the record was written (saved before a crash, edited while
        // the program was closed, a second computer's save) is read again, not taken.
        if (dates && (*dates)[at] != node->modDate())
            continue;
        index.take(at);
        App().folien.insert(node->filename(), node);
        node->Register();
        ++taken;
    }
    if (taken) {
        if (dates)
            *dates = index.remainingDates(*dates);
        names = index.remaining();
    }
    return taken;
}

} // namespace SongCache

namespace {

// The cache of 10,000 songs is some 13 MB: it goes out in pieces of this size rather than
// being gathered first, which in a fresh process costs more in page faults and copies of the
// growing buffer than the writing itself.
constexpr qsizetype cacheChunk = 64 * 1024;

// Whether the file holds exactly the bytes the cache would be written with. Read as the start
// reads it, only from a regular file under the name itself within the bound: a FIFO there
// would hold the quit for good, and a link is replaced by the write instead.
bool holdsCache(const QString& path) {
    QFile file;
    if (RegularFile::open(path, file, RegularFile::Links::NotFollowed) != RegularFile::Ok ||
        file.size() > SongCache::maxFileSize)
        return false;
    bool same = true;
    QByteArray onDisk;
    BinaryWriter out(
        [&](QByteArrayView chunk) {
            // A piece runs past the chunk size by the last field written.
            if (onDisk.size() < chunk.size())
                onDisk.resize(chunk.size());
            same = same && file.read(onDisk.data(), chunk.size()) == chunk.size() &&
                   QByteArrayView(onDisk.constData(), chunk.size()) == chunk;
        },
        cacheChunk);
    SongCache::write(App().folien, out);
    return same && file.pos() == file.size();
}

} // namespace

namespace Library {

void bibliothekSave() {
    const QString path = cachePath();
    if (path.isEmpty())
        return;
    // Most runs end with the library as the start read it from this cache: reading it back
    // is cheaper than writing it again.
    if (holdsCache(path))
        return;
    // Written as a new file in the name's place: the library root may be a shared folder, and a
    // link planted there must not turn the write against the file it points to.
    const SafeFile::Result written = SafeFile::replace(path, [](QIODevice& file) {
        bool complete = true;
        BinaryWriter out(
            [&](QByteArrayView chunk) {
                complete = complete && file.write(chunk.data(), chunk.size()) == chunk.size();
            },
            cacheChunk);
        SongCache::write(App().folien, out);
        return complete;
    });
    if (!written)
        qCWarning(lcLibrary) << "song cache not written:" << path << written.errorString;
}

void bibliothekRead(DatedNames& listing) {
    const QString path = cachePath();
    if (path.isEmpty())
        return;
    // The library root may be a shared folder: only a regular file within the bound is read,
    // and only where it stands.
    const RegularFile::Result file =
        RegularFile::read(path, SongCache::maxFileSize, RegularFile::Links::NotFollowed);
    if (file.outcome != RegularFile::Ok) {
        if (file.outcome != RegularFile::Missing)
            qCWarning(lcLibrary) << "song cache not read:" << path << file.outcome;
        return;
    }
    const int taken = SongCache::read(file.bytes, listing);
    qCInfo(lcLibrary) << "song cache:" << taken << "entries taken from" << path;
}

} // namespace Library
