#include "library/cRareNode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <sys/stat.h>

#include "library/LibraryLog.h"
#include "library/SongChanges.h"
#include "platform/Exceptions.h"
#include "platform/PlainName.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

namespace {

// Seconds from 1 January 1904 to 1 January 1970, both UTC.
constexpr double secondsFrom1904To1970 = 2082844800.0;

QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral(" / "));
}

void reportRareFailed(const QString& filename, const std::exception& e) {
    qCWarning(lcLibrary) << "rare failed:" << filename << e.what();
    Constant::myMsgBox(QStringLiteral("Fehler in cRareNode:gibRare:") + filename);
}

// The existing song file a library name stands for inside `folder`, or empty.
QString songFileIn(const QString& folder, const QString& name) {
    if (!name.endsWith(QStringLiteral(".rare"), Qt::CaseInsensitive))
        return {};
    const QString path = fileInFolder(folder, name);
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

} // namespace

// Read from the file system directly, to the millisecond as QFileInfo gives it: QFileInfo's
// local time goes through the time zone under a lock of the whole process, which made
// song files read on many threads wait for each other.
double cRareNode::fileModDate(const QString& path, bool* ok) {
    struct stat info {};
    const bool exists = !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (ok)
        *ok = exists;
    if (!exists)
        return 0;
    return modDateOf(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

double cRareNode::modDateOf(qint64 seconds, qint64 nanoseconds) {
    const qint64 ms = seconds * 1000 + nanoseconds / 1000000;
    return double(ms) / 1000.0 + secondsFrom1904To1970;
}

QString cRareNode::item() {
    if (!theitem.isEmpty() && !QFileInfo::exists(theitem))
        theitem.clear();
    if (theitem.isEmpty())
        theitem = songFileIn(App().foFolien, d_.filename);
    return theitem;
}

void cRareNode::loadRare() {
    const QString path = item();
    if (path.isEmpty())
        return;
    bool dated = false;
    const double date = fileModDate(path, &dated);
    // A file whose read failed is read again only once it changed; its reader reported it.
    if (dated && date == failedModDate)
        return;
    auto song = std::make_shared<cFolie>();
    song->sitem = weak_from_this();
    if (song->open(path)) {
        // Keep the song and data the entry had: a failed read gives an empty song.
        failedModDate = dated ? date : -1;
        qCInfo(lcLibrary) << "song not read:" << path;
        return;
    }
    failedModDate = -1;
    took(std::move(song), date);
}

cRareNode::FileRead cRareNode::readFile(const QString& folder, const QString& name) {
    FileRead read;
    ModelChanges::Recorder recorder;
    try {
        read.path = songFileIn(folder, name);
        if (!read.path.isEmpty()) {
            read.date = fileModDate(read.path, &read.dated);
            auto song = std::make_shared<cFolie>();
            if (!song->open(read.path))
                read.song = std::move(song);
        }
    } catch (...) {
        read.error = std::current_exception();
    }
    read.changes = recorder.take();
    return read;
}

cFoliePtr cRareNode::rare(FileRead read) {
    try {
        // As loadRare: a file whose read failed is not taken again (nor reported again) until
        // it changes.
        if (!read.path.isEmpty() && read.dated && read.date == failedModDate)
            return thefoil;
        if (!read.path.isEmpty())
            theitem = read.path;
        ModelChanges::replay(read.changes);
        if (read.error)
            std::rethrow_exception(read.error);
        if (read.path.isEmpty())
            return thefoil;
        if (!read.song) {
            failedModDate = read.dated ? read.date : -1;
            qCInfo(lcLibrary) << "song not read:" << read.path;
            return thefoil;
        }
        read.song->sitem = weak_from_this();
        failedModDate = -1;
        took(std::move(read.song), read.date);
        return thefoil;
    } catch (const std::exception& e) {
        reportRareFailed(d_.filename, e);
        return nullptr;
    }
}

cFoliePtr cRareNode::rare() {
    try {
        if (!thefoil) {
            loadRare();
            return thefoil;
        }
        bool dated = false;
        const double date = fileModDate(item(), &dated);
        if (!dated)
            return nullptr; // the file has vanished
        if (date > d_.modDate)
            loadRare();
        return thefoil;
    } catch (const std::exception& e) {
        reportRareFailed(d_.filename, e);
        return nullptr;
    }
}

cRareNode::cRareNode(QString filename) {
    d_.filename = std::move(filename);
}

cRareNode::cRareNode(Data data) : d_(std::move(data)) {}

void cRareNode::took(cFoliePtr song, double date) {
    // A song that takes the place of another, or of data cached from an older file, is
    // announced: a show may hold the song before, a list shows the data before.
    const bool replaces = thefoil || (d_.modDate != 0 && d_.modDate != date);
    thefoil = std::move(song);
    d_.modDate = date;
    aktua_data();
    if (replaces)
        SongChanges::reloaded(d_.filename);
}

void cRareNode::setRare(cFoliePtr song) {
    thefoil = std::move(song);
    aktua_data();
}

bool cRareNode::checkDate() {
    bool dated = false;
    const double date = fileModDate(item(), &dated);
    if (!dated) {
        loadRare();
        return true;
    }
    if (date > d_.modDate) {
        loadRare();
        return true;
    }
    return false;
}

void cRareNode::aktua_data() {
    if (!thefoil)
        return;
    SongChanges::entryWritten();
    const cFolie& song = *thefoil;
    redimTitel(qint32(song.titel.size()) - 1);
    for (qsizetype i = 0; i < song.titel.size(); ++i)
        setTitel(qint32(i), song.titel[i]);
    // Search forms of titles a reload dropped go too.
    d_.searchtitle.resize(d_.stitel.size());
    d_.buchhinweis = song.buchhinweis;
    d_.kategorien = song.kategorien;
    d_.copyright = song.Copyright;
    d_.sprache = song.sprache;
    d_.versionsinfo = song.versionsinfo;
    d_.volltext = Constant::convertSearchTitle(song.gibGanzenText());
    // Without a file (a song handed over whose file went away) the name and date stay.
    if (const QString path = item(); !path.isEmpty()) {
        d_.filename = QFileInfo(path).fileName();
        d_.modDate = fileModDate(path);
    }
    d_.fileversion = song.fileVersion;
    d_.id = song.id;
    d_.verknFolien = song.verknFolien;
}

QString cRareNode::gibname() const {
    return joined(d_.stitel);
}

bool cRareNode::istInBuch(const QString& book) const {
    return BookRows::inBook(d_.buchhinweis, book);
}

bool cRareNode::istInKategorie(const QString& name) const {
    return BookRows::inCategory(d_.kategorien, name);
}

QString cRareNode::gibbuchhinweis() const {
    return BookRows::entries(d_.buchhinweis);
}

QString cRareNode::getSortBucheintrag(qint32 i) {
    // Rows grown for the sort are a change of the book entries, which the list searches.
    const qsizetype rows = d_.buchhinweis.size();
    QString key = BookRows::growToSortKey(d_.buchhinweis, i);
    if (d_.buchhinweis.size() != rows)
        SongChanges::entryWritten();
    return key;
}

void cRareNode::Register() const {
    BookRows::registerCategories(d_.kategorien);
    for (const BuchhinweisRow& row : d_.buchhinweis)
        App().buchappend(row.name);
}

QList<std::pair<QString, QString>> cRareNode::buchhinweisListRows() const {
    return BookRows::listRows(d_.buchhinweis);
}

QString cRareNode::gibKategorien() const {
    return joined(d_.kategorien);
}

QString cRareNode::gibBuchliste() const {
    QStringList names;
    for (const BuchhinweisRow& row : d_.buchhinweis)
        names.append(row.name);
    return joined(names);
}

QString cRareNode::titel(qint32 i) const {
    const QString& title = checkedAt(d_.stitel, i);
    if (d_.versionsinfo.isEmpty())
        return title;
    return title + QStringLiteral(" (") + d_.versionsinfo + u')';
}

void cRareNode::setTitel(qint32 i, const QString& text) {
    SongChanges::entryWritten();
    checkedAt(d_.stitel, i) = text;
    if (d_.searchtitle.size() <= i)
        d_.searchtitle.resize(i + 1);
    d_.searchtitle[i] = Constant::convertSearchTitle(text);
}

void cRareNode::directsetTitle(qint32 i, const QString& text) {
    SongChanges::entryWritten();
    checkedAt(d_.stitel, i) = text;
}

void cRareNode::titleAppend(const QString& text) {
    SongChanges::entryWritten();
    d_.stitel.append(text);
    d_.searchtitle.append(Constant::convertSearchTitle(text));
}

void cRareNode::directTitleAppend(const QString& text) {
    SongChanges::entryWritten();
    d_.stitel.append(text);
}

void cRareNode::redimTitel(qint32 n) {
    SongChanges::entryWritten();
    d_.stitel.resize(qMax(0, n + 1));
}

QString cRareNode::gibSuchName() const {
    return joined(d_.searchtitle);
}

QString cRareNode::TitelRoh(qint32 i) const {
    return checkedAt(d_.stitel, i);
}
