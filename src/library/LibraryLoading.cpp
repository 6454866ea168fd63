#include "library/LibraryLoading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>

#include "library/LibraryFolders.h"
#include "library/LibraryHosts.h"
#include "library/LibraryLog.h"
#include "library/SongCache.h"
#include "library/SongReadAhead.h"
#include "library/cRareNode.h"
#include "platform/CiDictionary.h"
#include "platform/PlainName.h"
#include "platform/Trash.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/LoadProgress.h"
#include "shell/ModelChanges.h"
#include "song/SongFormat.h"
#include "song/SongReadReports.h"

namespace {

const QString rareExtension = QStringLiteral(".rare");

bool isSongFileName(const QString& name) {
    return name.endsWith(rareExtension, Qt::CaseInsensitive);
}

// How a song file reads, judged as the library reads it but without a trace in the model or
// the error list: whole, in part with a title to list it by, or not at all; with the reader's
// first complaint when it does not read whole.
struct Judgement {
    enum Reading { Whole, Partly, Nothing } reading = Nothing;
    ModelChanges::Report complaint;
};

Judgement judge(const QString& file) {
    ModelChanges::Recorder recorder;
    cFolie song;
    const bool failed = song.open(file);
    Judgement j;
    if (!failed && !song.readIncomplete())
        j.reading = Judgement::Whole;
    else if (!failed && !song.titel.isEmpty())
        j.reading = Judgement::Partly;
    if (j.reading == Judgement::Whole)
        return j;
    const QString name = quoted(QFileInfo(file).fileName());
    j.complaint =
        !recorder.reports().empty()
            ? recorder.reports().front()
            : ModelChanges::Report{
                  QStringLiteral("Die Datei ") + name + QStringLiteral(" ist kein lesbares Lied."),
                  QStringLiteral("Die Datei ") + name +
                      QStringLiteral(" konnte nicht vollständig als Lied gelesen werden.")};
    return j;
}

// A second file whose name differs from a library key only in letter case: the library can
// hold one of them. Each spelling is reported once per run; `damage`, when given, is why a
// spelling that sorts before the listed one was passed over.
void reportClash(const QString& name, const QString& stored,
                 const ModelChanges::Report* damage = nullptr) {
    AppState& app = App();
    if (stored == name || app.folienClashes.contains(name))
        return;
    app.folienClashes.insert(name);
    const QString detail =
        QStringLiteral("Die Datei ") + quoted(name) + QStringLiteral(" unterscheidet sich von ") +
        quoted(stored) +
        QStringLiteral(" nur in Groß- und Kleinschreibung. Nur eine der beiden Dateien kann in "
                       "der Bibliothek stehen; benennen Sie eine von ihnen um.");
    if (damage) {
        Constant::gibFehler(QStringLiteral("Das Lied ") + quoted(name) +
                                QStringLiteral(" wird nicht angezeigt, weil es nicht vollständig "
                                               "gelesen werden kann und ") +
                                quoted(stored) + QStringLiteral(" denselben Namen hat."),
                            (damage->detail.isEmpty() ? damage->message : damage->detail) +
                                Constant::platformEndOfLine + Constant::platformEndOfLine + detail);
        return;
    }
    Constant::gibFehler(QStringLiteral("Das Lied ") + quoted(name) +
                            QStringLiteral(" wird nicht angezeigt, weil ") + quoted(stored) +
                            QStringLiteral(" denselben Namen hat."),
                        detail);
}

void reportClash(const QString& name) {
    reportClash(name, App().folien.storedKey(name));
}

// Song files whose names differ only in letter case stand for one library entry: of their
// spellings, in the listing's order, the first that reads whole is the one (else the first
// that reads in part, else the first), whatever the song cache holds, so that the same song
// is listed at every start and a damaged spelling never hides an intact one. The others
// leave the listing and are named in the error list, a damaged one with its damage. Only
// the spellings up to the one kept are read here, and only where a name has several.
void dropCaseClashes(Library::DatedNames& listing, const QString& folder) {
    QHash<QString, QList<qsizetype>> spellingsOf;
    QStringList order;
    for (qsizetype i = 0; i < listing.names.size(); ++i) {
        const QString& name = listing.names[i];
        if (!isSongFileName(name))
            continue;
        QList<qsizetype>& places = spellingsOf[CiDictionary<int>::fold(name)];
        if (places.isEmpty())
            order.append(CiDictionary<int>::fold(name));
        places.append(i);
    }
    QList<bool> dropped(listing.names.size(), false);
    for (const QString& folded : std::as_const(order)) {
        const QList<qsizetype>& places = spellingsOf[folded];
        if (places.size() < 2)
            continue;
        std::vector<Judgement> judged;
        qsizetype kept = -1;
        for (const qsizetype at : places) {
            judged.push_back(judge(QDir(folder).filePath(listing.names[at])));
            if (judged.back().reading == Judgement::Whole) {
                kept = at;
                break;
            }
        }
        for (qsizetype k = 0; kept < 0 && k < qsizetype(judged.size()); ++k)
            if (judged[k].reading == Judgement::Partly)
                kept = places[k];
        if (kept < 0)
            kept = places.front();
        for (qsizetype k = 0; k < places.size(); ++k) {
            const qsizetype at = places[k];
            if (at == kept)
                continue;
            dropped[at] = true;
            const bool damaged =
                k < qsizetype(judged.size()) && judged[k].reading != Judgement::Whole;
            reportClash(listing.names[at], listing.names[kept],
                        damaged ? &judged[k].complaint : nullptr);
        }
    }
    for (qsizetype i = listing.names.size() - 1; i >= 0; --i)
        if (dropped[i]) {
            listing.names.removeAt(i);
            listing.dates.removeAt(i);
        }
}

// Why the song file `file` would not be taken: read as the library reads it, without a trace in
// the model or the error list. Nothing when it reads whole; the reader's first complaint, or a
// note that nothing of a song was found, when it fails or reads only in part.
std::optional<ModelChanges::Report> songRefusal(const QString& file) {
    Judgement j = judge(file);
    if (j.reading == Judgement::Whole)
        return std::nullopt;
    return std::move(j.complaint);
}

// True when the file's read failed before and the file has not changed since.
bool knownUnreadable(const QString& name) {
    const double* failed = App().folienUnreadable.find(name);
    if (!failed)
        return false;
    bool dated = false;
    const double date = cRareNode::fileModDate(QDir(App().foFolien).filePath(name), &dated);
    return dated && date == *failed;
}

// Reads a new song file, or takes its read from `ahead`; stores its entry when it gives a
// song, else remembers the file's time so that it is read again only once it changed.
// `point` follows the steps for the rescan's error notice.
bool enter(const QString& name, int& point, Library::SongReadAhead* ahead = nullptr) {
    AppState& app = App();
    auto node = std::make_shared<cRareNode>(name);
    point = 5;
    std::optional<cRareNode::FileRead> read = ahead ? ahead->take(name) : std::nullopt;
    const cFoliePtr song = read ? node->rare(std::move(*read)) : node->rare();
    // A damaged file of which not even a title was read would be counted with no row to show
    // it: it stays out, and is read and reported again at the next start until it is mended
    // or removed.
    const bool loaded = song && !(song->readIncomplete() && node->stitel().isEmpty());
    point = 6;
    if (loaded) {
        app.folien.insert(name, node);
        app.folienUnreadable.remove(name);
    } else {
        app.folienUnreadable.insert(name,
                                    cRareNode::fileModDate(QDir(app.foFolien).filePath(name)));
    }
    point = 7;
    return loaded;
}

// The names a load will read: song files without an entry that did not fail unchanged.
QStringList namesToRead(const QStringList& names) {
    QStringList out;
    for (const QString& name : names)
        if (isSongFileName(name) && !App().folien.hasKey(name) && !knownUnreadable(name))
            out.append(name);
    return out;
}

} // namespace

namespace Library {

void readFirstFoils(LoadProgress* progress) {
    try {
        AppState& app = App();
        DatedNames listing = visibleNamesDated(app.foFolien);
        dropCaseClashes(listing, app.foFolien);
        bibliothekRead(listing);
        const QStringList names = std::move(listing.names);
        const int last = int(names.size()) - 1;
        const int step = qMax(1, int(double(last) / 20.0));
        if (progress)
            progress->setMaximum(qMax(0, last));
        SongReadAhead ahead(app.foFolien, namesToRead(names));
        for (int i = 0; i <= last; ++i) {
            const QString& name = names[i];
            if (!isSongFileName(name))
                continue;
            if (app.folien.hasKey(name)) {
                reportClash(name);
                continue;
            }
            int point = 0;
            const bool entered = enter(name, point, &ahead);
            if (progress && i % step == 0)
                progress->setValue(i);
            if (!entered)
                Constant::gibFehler(
                    QStringLiteral("Lied nicht geladen: ") + quoted(name),
                    QStringLiteral("Lied nicht geladen, Datei konnte nicht geöffnet werden: ") +
                        quoted(name));
        }
        if (progress) {
            progress->setMaximum(0);
            progress->setValue(0);
        }
        Constant::test_kategorien_unused();
    } catch (const std::exception& e) {
        qCWarning(lcLibrary) << "first load stopped:" << e.what();
        Constant::myMsgBox(QStringLiteral("Fehler in app:readFirstFoils"));
    }
}

void readFoils() {
    int point = 1;
    try {
        AppState& app = App();
        bool metNew = false;
        if (!app.foFolien.isEmpty()) {
            const QStringList names = visibleNames(app.foFolien);
            point = 101;
            SongReadAhead ahead(app.foFolien, namesToRead(names));
            for (const QString& name : names) {
                point = 2;
                if (!isSongFileName(name))
                    continue;
                if (app.folien.hasKey(name)) {
                    reportClash(name);
                    continue;
                }
                if (knownUnreadable(name))
                    continue;
                point = 4;
                enter(name, point, &ahead);
                metNew = true;
                point = 8;
            }
            point = 9;
        }
        if (metNew) {
            LibraryWindowHost& host = LibraryWindowHost::current();
            host.setSthchanged();
            host.aktuaFoils();
            point = 10;
            host.XMLConvert();
            point = 11;
        }
    } catch (const std::exception& e) {
        qCWarning(lcLibrary) << "rescan stopped at" << point << e.what();
        Constant::myMsgBox(QStringLiteral("Fehler in app:readFoils ") + QString::number(point));
    }
}

bool removeRare(const QString& name) {
    AppState& app = App();
    const cRareNodePtr node = app.gibFolie(name);
    if (!node)
        return true;
    const QString file = node->item();
    if (file.isEmpty()) {
        qCWarning(lcLibrary) << "song file not removed:" << name;
        return true;
    }
    if (Trash::moveToTrash(file).isEmpty()) {
        // No trash can take it (a read-only trash, none on that drive and no room at home):
        // it is deleted, and the user must know it cannot be brought back.
        if (!QFile::remove(file)) {
            qCWarning(lcLibrary) << "song file not removed:" << name;
            return true;
        }
        Constant::myMsgBox(QStringLiteral("Das Lied ") + quoted(name) +
                           QStringLiteral(" konnte in keinen Papierkorb gelegt werden und wurde "
                                          "endgültig gelöscht."));
    }
    node->setItem(QString());
    app.folien.remove(name);
    LibraryWindowHost::current().setSthchanged();
    LibraryWindowHost::current().startRefresh();
    return false;
}

int openRareToEdit(const QString& file) {
    const QString folder = App().foFolien;
    const QFileInfo info(file);
    if (folder.isEmpty()) {
        Constant::gibFehler(QStringLiteral("Das Lied ") + quoted(info.fileName()) +
                                QStringLiteral(" konnte nicht geöffnet werden."),
                            QStringLiteral("Es gibt keinen Folienordner."));
        return -1;
    }
    auto openEditor = [](const QString& name) { SongEditorHost::current().openSongEditor(name); };
    if (QDir(info.absolutePath()) == QDir(folder) ||
        info.dir().canonicalPath() == QDir(folder).canonicalPath()) {
        openEditor(info.fileName());
        return 0;
    }
    // A file that would not be read is not copied in either: it would be reported at every
    // start, and the editor would offer an empty song to be saved over it.
    if (info.size() > SongFormat::maxFileSize) {
        reportTooLarge(info.fileName());
        return -1;
    }
    if (const std::optional<ModelChanges::Report> refusal = songRefusal(file)) {
        // The row says why, as the library's own rows do.
        Constant::gibFehler(QStringLiteral("Das Lied ") + quoted(info.fileName()) +
                                QStringLiteral(" wurde nicht in den Folienordner kopiert. ") +
                                refusal->message,
                            refusal->detail.isEmpty() ? refusal->message : refusal->detail);
        return -1;
    }
    // The hand-over accepts the extension in any letter case; it is stripped the same way, or
    // "Lied.RARE" would arrive as "Lied.RARE.rare".
    QString base = info.fileName();
    if (isSongFileName(base))
        base.chop(rareExtension.size());
    int result = 0;
    QString target;
    // Free in every letter case: the library holds one song per name, and a second spelling
    // would hide one of the two songs. The folder is listed once, not for every candidate.
    const QHash<QString, QString> taken = spellings(folder);
    for (int n = 0; n <= 1000 && result == 0; ++n) {
        target = n == 0 ? base + rareExtension : base + u'_' + QString::number(n) + rareExtension;
        if (taken.contains(CiDictionary<int>::fold(target)) || App().folien.hasKey(target))
            continue;
        result = Constant::fileCopyAs(file, folder, target, SongFormat::maxFileSize);
    }
    if (result != 2) {
        Constant::gibFehler(QStringLiteral("Das Lied ") + quoted(info.fileName()) +
                                QStringLiteral(" konnte nicht in den Folienordner kopiert werden."),
                            file);
        return -1;
    }
    openEditor(target);
    return 1;
}

} // namespace Library
