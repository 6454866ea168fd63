// Where a song meets its file: open (either format, chosen by the first bytes), open by
// name in the songs folder, save with change stamp and id, and export of an XML copy.
//
// The reader is chosen by the first bytes (SongFileKind.h).

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "platform/BinaryStream.h"
#include "platform/RegularFile.h"
#include "platform/XmlLimits.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/SaveAsDialog.h"
#include "song/SongFileKind.h"
#include "song/SongFormat.h"
#include "song/SongIds.h"
#include "song/SongLog.h"
#include "song/SongReadReports.h"
#include "song/cFolie.h"

namespace {

const QString eol = Constant::platformEndOfLine;

void reportNotFound(const QString& path) {
    Constant::gibFehler(notOpened(path), QStringLiteral("Die Datei ") + quotedFileName(path) +
                                             QStringLiteral(" konnte nicht geöffnet werden, da "
                                                            "sie nicht gefunden wurde."));
}

void numberStrophen(QList<cStrophePtr>& strophen) {
    qint32 m = 0;
    for (const cStrophePtr& s : strophen)
        if (s)
            m = std::max(m, s->sortnr);
    for (const cStrophePtr& s : strophen)
        if (s && s->sortnr == 0)
            s->sortnr = ++m;
}

} // namespace

SongFileKind songFileKind(QByteArrayView bytes) {
    const auto at = [](QByteArrayView text, qsizetype from, QByteArrayView word) {
        return text.size() >= from + word.size() &&
               text.sliced(from, word.size()).compare(word, Qt::CaseInsensitive) == 0;
    };
    if (!bytes.isEmpty() && bytes[0] == 13 && at(bytes, 1, "chor"))
        return SongFileKind::Old;
    const QByteArray head = XmlLimits::head(bytes, 5);
    if (at(head, 0, "<?xml") || (head.startsWith('<') && at(head, 1, "chor")))
        return SongFileKind::Xml;
    return SongFileKind::Other;
}

bool cFolie::open(const QString& path) {
    file = path;
    if (path.isEmpty()) {
        Constant::gibFehler(QStringLiteral("Die Datei konnte nicht geöffnet werden."),
                            QStringLiteral("Die Datei konnte nicht geöffnet werden, da ein "
                                           "interner Fehler aufgetreten ist.") +
                                eol + eol + QStringLiteral("File=null"));
        return true;
    }
    const QString name = QFileInfo(path).fileName();
    // Read once, and only from a regular file: a FIFO named like a song (in the songs folder,
    // handed over or in a synchronisation's folder) would wait for a writer for good, a link
    // to /dev/zero would be read without end.
    const RegularFile::Result read = RegularFile::read(path, SongFormat::maxFileSize);
    switch (read.outcome) {
    case RegularFile::Ok:
    case RegularFile::NotRegular:
        break;
    case RegularFile::Missing:
        reportNotFound(name);
        return true;
    case RegularFile::TooLarge:
        markReadIncomplete(path);
        reportTooLarge(name);
        file.clear();
        return true;
    case RegularFile::Unreadable:
        Constant::gibFehler(notOpened(name),
                            notOpened(name) + eol + eol + QStringLiteral("binstr.open=nil"));
        return true;
    }
    if (read.outcome == RegularFile::NotRegular && QFileInfo(path).isDir()) {
        Constant::gibFehler(notOpened(name),
                            notOpened(name) + eol + eol + QStringLiteral("binstr.open=nil"));
        return true;
    }
    bool failed = true;
    try {
        // A FIFO or device reads as a file of another kind.
        switch (songFileKind(read.bytes)) {
        case SongFileKind::Old: {
            BinaryReader stream(read.bytes);
            failed = openold(&stream);
            break;
        }
        case SongFileKind::Xml:
            failed = openXML(path, read.bytes);
            break;
        case SongFileKind::Other:
            Constant::gibFehler(notOpened(name),
                                QStringLiteral("Die Datei ") + quotedFileName(path) +
                                    QStringLiteral(" konnte nicht geöffnet werden, da die Datei "
                                                   "keine Chorallumiant - Datei ist."));
            break;
        }
        if (!failed) {
            for (const BuchhinweisRow& row : buchhinweis)
                App().buchappend(row.name);
            Kategorie_Aktua();
            numberStrophen(strophen);
        }
    } catch (const std::exception& e) {
        markReadIncomplete(path);
        qCWarning(lcSong) << "open:" << Constant::getExceptionTypeName(e);
        Constant::myMsgBox(
            readExceptionText(QStringLiteral("open"), e, QStringLiteral(": ") + name));
        return true;
    }
    if (failed)
        file.clear();
    return failed;
}

bool cFolie::open(const QString& name, bool /*flag*/) {
    const QString folder = App().foFolien;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Constant::gibFehler(notOpened(name),
                            QStringLiteral("Die Datei konnte nicht geöffnet werden, da der "
                                           "Folien-Ordner nicht gefunden wurde."));
        return true;
    }
    const QString path = fileInFolder(folder, name);
    if (path.isEmpty()) {
        file.clear();
        reportNotFound(name);
        return true;
    }
    return open(path);
}

bool cFolie::save() {
    lastchanged = SongIds::stamp(QDateTime::currentDateTime());
    // Folder synchronisation matches songs by id: songs saved in the same second must not
    // share one, so the suffix advances when it was already given under this stamp.
    if (id.isEmpty())
        id = SongIds::uniqueId(lastchanged, QStringLiteral("123"));
    return savetofile();
}

QString cFolie::exportFileName() const {
    QString name = gibName();
    name.replace(u'/', u'_');
    return name + QStringLiteral(".rare");
}

bool cFolie::export_(QObject* window) {
    const QString own = file;
    file.clear();
    struct Restore {
        QString& target;
        const QString value;
        ~Restore() { target = value; }
    } restore{file, own};
    file = SaveAsDialog::current().ShowModalWithin({QStringLiteral("Lied exportieren"),
                                                    QStringLiteral("Lied exportieren"),
                                                    exportFileName(), window});
    if (file.isEmpty())
        return true;
    return save();
}
