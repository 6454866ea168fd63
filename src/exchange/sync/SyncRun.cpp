#include "exchange/sync/SyncRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <optional>

#include "exchange/sync/SyncLog.h"
#include "exchange/sync/SyncTakeOver.h"
#include "library/SongReadAhead.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

SyncFolderChooser::~SyncFolderChooser() = default;

namespace {

class NoFolderChooser final : public SyncFolderChooser {
public:
    QString chooseFolder(const QString&, const QString& title) override {
        qCInfo(lcSync) << "no folder chooser, nothing chosen:" << title;
        return {};
    }
};

// Makes the entry's id, titles and book rows those of its song file: an entry whose file is
// not newer than the data it holds (taken from the song cache or an earlier load) is used as
// it is, any other loads its song. False when the entry has no song file or no song.
bool entryCurrent(cRareNode& entry) {
    if (!entry.rare_loaded()) {
        bool dated = false;
        const double date = cRareNode::fileModDate(entry.item(), &dated);
        if (!dated)
            return false;
        if (date <= entry.modDate())
            return true;
    }
    return entry.rare() != nullptr;
}

qint64 leadingNumber(QStringView field) {
    const double value = std::trunc(Constant::val(field.toString()));
    return std::fabs(value) < 9.2e18 ? qint64(value) : 0;
}

} // namespace

SyncFolderChooser& SyncFolderChooser::fallback() {
    static NoFolderChooser none;
    return none;
}

bool SyncRun::textEquals(QStringView a, QStringView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool SyncRun::start(SyncProgress* progress) {
    const QString folder =
        SyncFolderChooser::current().chooseFolder(folderDialogAction, folderDialogTitle);
    if (folder.isEmpty())
        return false;
    foldr = folder;
    SyncTakeOver::removeLeftovers(App().foFolien);
    progress_ = progress;
    const auto announce = [progress](const QString& text) {
        if (progress)
            progress->setStatus(text);
    };
    announce(statusPrepare);
    buildIDTree();
    announce(statusRead);
    openFoils();
    announce(statusSync);
    sync();
    progress_ = nullptr;
    return true;
}

void SyncRun::buildIDTree() {
    ListeTitel.clear();
    listeBuch.clear();
    titelFolded_.clear();
    buchFolded_.clear();
    id.clear();
    const auto& entries = App().folien.entries();
    const qsizetype n = entries.size();
    if (progress_)
        progress_->setMaximum(int(n - 1));
    for (qsizetype i = 0; i < n; ++i) {
        const cRareNodePtr& entry = entries[i].value;
        if (!entry || !entryCurrent(*entry)) {
            qCInfo(lcSync) << "library entry without song passed over:" << entries[i].key;
        } else {
            // An empty id belongs to no song in particular: such songs are found only as
            // candidates by name, title or book.
            if (!entry->id().isEmpty())
                id.insert(entry->id(), entry);
            for (qint32 t = 0; t <= entry->uboundtitel(); ++t)
                ListeTitel.append(cSyncListe{entry->titel(t), entry});
            for (qint32 b = 0; b < qint32(entry->buchhinweis().size()); ++b)
                listeBuch.append(cSyncListe{entry->getSortBucheintrag(b), entry});
        }
        if (progress_ && i % 5 == 0)
            progress_->setValue(int(i));
    }
}

void SyncRun::openFoils() {
    filesliste.clear();
    if (foldr.isEmpty())
        return;
    try {
        // Every item counts for the progress bar, songs or not; hidden items and folders
        // named like song files are taken too (a folder gives no song and is sorted nowhere).
        const QFileInfoList items = QDir(foldr).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        if (progress_)
            progress_->setMaximum(int(items.size()));
        // The song files are read on every core; each read's changes to the library are made
        // here, in folder order, as if it had been read here.
        QStringList songNames;
        for (const QFileInfo& item : items)
            if (textEquals(QStringView(item.fileName()).right(5), u".rare"))
                songNames.append(item.fileName());
        Library::SongReadAhead ahead(foldr, songNames);
        for (qsizetype k = 1; k <= items.size(); ++k) {
            const QFileInfo& item = items[k - 1];
            const QString name = item.fileName();
            if (textEquals(QStringView(name).right(5), u".rare")) {
                auto node = std::make_shared<cRareNode>(name);
                node->setItem(item.absoluteFilePath());
                if (std::optional<cRareNode::FileRead> read = ahead.take(name))
                    node->rare(std::move(*read));
                else
                    node->rare();
                filesliste.append(cSyncListe{std::monostate{}, std::move(node)});
            }
            if (progress_ && k % 5 == 0)
                progress_->setValue(int(k));
        }
    } catch (const std::exception& e) {
        qCWarning(lcSync) << "reading the folder failed:" << e.what();
        Constant::myMsgBox(QStringLiteral("Fehler in winsync:openfoils"));
    }
}

// The library songs that sync() compares with folder songs of the same id, in the order it
// first asks for them, when they are not loaded yet: most entries come from the song cache,
// and reading their files one after the other was most of a preparation's time.
QStringList SyncRun::libraryReadsAhead() const {
    QStringList names;
    QSet<const cRareNode*> listed;
    for (const cSyncListe& entry : std::as_const(filesliste)) {
        const cFoliePtr song = entry.rare ? entry.rare->loadedRare() : nullptr;
        if (!song || song->readIncomplete() || song->id.isEmpty())
            continue;
        const cRareNodePtr known = id.value(song->id);
        if (known && !known->rare_loaded() && !listed.contains(known.get())) {
            listed.insert(known.get());
            names.append(known->filename());
        }
    }
    return names;
}

void SyncRun::sync() {
    Library::SongReadAhead ahead(App().foFolien, libraryReadsAhead());
    int counter = 0;
    while (!filesliste.isEmpty()) {
        theNode = filesliste.takeFirst().rare;
        const cFoliePtr song = theNode ? theNode->rare() : nullptr;
        // A song that gives no song or only part of one must not pass for a version of a
        // library song: replacing it would lose the library's good copy.
        if (song && !song->readIncomplete()) {
            const cRareNodePtr known = song->id.isEmpty() ? nullptr : id.value(song->id);
            if (known) {
                std::optional<cRareNode::FileRead> read;
                if (!known->rare_loaded())
                    read = ahead.take(known->filename());
                const cFoliePtr librarySong = read ? known->rare(std::move(*read)) : known->rare();
                if (librarySong && !textEquals(librarySong->lastchanged, song->lastchanged) &&
                    str2Date(librarySong->lastchanged) < str2Date(song->lastchanged))
                    fAktualisiert.append(theNode);
            } else {
                sortUnknown(song);
            }
        } else if (theNode) {
            qCInfo(lcSync) << "folder song not read completely, passed over:"
                           << theNode->filename();
        }
        ++counter;
        if (progress_ && counter % 5 == 0)
            progress_->setValue(counter);
    }
}

void SyncRun::sortUnknown(const cFoliePtr& song) {
    bibnode.clear();
    wahrscheinlichkeit.clear();
    if (const cRareNodePtr sameName = App().gibFolie(theNode->filename()))
        append(sameName, 2);
    testTitel();
    testBuch();
    if (bibnode.isEmpty()) {
        fNeu.append(theNode);
        return;
    }
    QList<cSyncListe> chain{cSyncListe{std::monostate{}, theNode}};
    const qint32 best = getMaxWahrscheinlichkeit();
    if (best < 3) {
        fAskMode.append(addNew);
    } else {
        // Proposing to replace the best candidate is sound only when the folder song is
        // newer than that very candidate, whichever evidence made it the best.
        const cFoliePtr candidate = bibnode[getItemWithWahrscheinlichkeit(best)]->rare();
        const QString candidateStamp = candidate ? candidate->lastchanged : QString();
        fAskMode.append(str2Date(song->lastchanged) > str2Date(candidateStamp) ? replaceCandidate
                                                                               : leaveOut);
    }
    // Falling score, equal scores in the order found: what taking the lowest index of the
    // highest remaining score again and again gives, without walking the scores each time.
    QList<qsizetype> order(bibnode.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](qsizetype x, qsizetype y) {
        return wahrscheinlichkeit[x] > wahrscheinlichkeit[y];
    });
    for (const qsizetype at : std::as_const(order)) {
        chain.append(cSyncListe{wahrscheinlichkeit[at], bibnode[at]});
        wahrscheinlichkeit[at] = -wahrscheinlichkeit[at];
    }
    fAskChange.append(std::move(chain));
}

SyncStamp SyncRun::str2Date(const QString& text) {
    SyncStamp stamp;
    const QList<QStringView> fields = QStringView(text).split(u'.');
    for (qsizetype f = 0; f < 6 && f < fields.size(); ++f)
        stamp.fields[f] = leadingNumber(fields[f]);
    return stamp;
}

void SyncRun::append(const cRareNodePtr& node, qint32 score) {
    // Candidates are known by their file name; the library holds no two names that differ in
    // letter case only, so at most one candidate matches. An entry kept in `bibnode` is found
    // again by its address without folding its name.
    if (bibnode.isEmpty()) {
        candidateByName_.clear();
        candidateByEntry_.clear();
    }
    if (const auto at = candidateByEntry_.constFind(node.get());
        at != candidateByEntry_.constEnd()) {
        wahrscheinlichkeit[*at] += score;
        return;
    }
    const QString key = CiDictionary<qsizetype>::fold(node->filename());
    if (const auto at = candidateByName_.constFind(key); at != candidateByName_.constEnd()) {
        wahrscheinlichkeit[*at] += score;
        return;
    }
    candidateByName_.insert(key, bibnode.size());
    candidateByEntry_.insert(node.get(), bibnode.size());
    bibnode.append(node);
    wahrscheinlichkeit.append(score);
}

const QStringList& SyncRun::foldedTexts(const QList<cSyncListe>& chain, QStringList& folded) {
    if (folded.size() != chain.size()) {
        folded.clear();
        folded.reserve(chain.size());
        for (const cSyncListe& entry : chain)
            folded.append(entry.text() ? entry.text()->toCaseFolded() : QString());
    }
    return folded;
}

void SyncRun::testTitel() {
    const cFoliePtr song = theNode ? theNode->rare() : nullptr;
    if (ListeTitel.isEmpty() || !song)
        return;
    const QStringList& library = foldedTexts(ListeTitel, titelFolded_);
    const QStringList titles = song->titel;
    for (const QString& t : titles) {
        if (t.size() <= 8)
            continue;
        const QString folded = t.toCaseFolded();
        for (qsizetype i = 0; i < ListeTitel.size(); ++i) {
            const cSyncListe& entry = ListeTitel[i];
            if (entry.rare && entry.text() && windowsAgree(folded, library[i], exactlyEqual))
                append(entry.rare, 2);
        }
    }
}

bool SyncRun::titelEquals(QStringView a, QStringView b) {
    return windowsAgree(a, b, textEquals);
}

bool SyncRun::windowsAgree(QStringView a, QStringView b, bool (*equal)(QStringView, QStringView)) {
    if (equal(a, b))
        return true;
    const qsizetype m = std::min(a.size(), b.size());
    const qsizetype q = m / 4;
    // Windows are given by their first character counted from 1, as in the worked positions
    // (texts of 20 and 23 characters: 2–6, 14–18 / 17–21, 7–11); one that reaches past the
    // end of its text is cut short there.
    const auto window = [q](QStringView text, qsizetype from) {
        return from < 1 ? text.first(0) : text.mid(from - 1, q);
    };
    const auto nearEnd = [m](QStringView text) {
        return qsizetype(std::trunc(double(text.size() - 1) - double(m) / 4.0));
    };
    const qsizetype third = qsizetype(std::trunc(double(m) / 8.0 * 3.0));
    int agreeing = 0;
    if (equal(window(a, 2), window(b, 2)))
        ++agreeing;
    if (equal(window(a, nearEnd(a)), window(b, nearEnd(b))))
        ++agreeing;
    if (agreeing == 0)
        return false;
    if (equal(window(a, third), window(b, third)))
        ++agreeing;
    return agreeing >= 2;
}

bool SyncRun::exactlyEqual(QStringView a, QStringView b) {
    return a == b;
}

void SyncRun::testBuch() {
    const cFoliePtr song = theNode ? theNode->rare() : nullptr;
    if (listeBuch.isEmpty() || !song)
        return;
    const QStringList& library = foldedTexts(listeBuch, buchFolded_);
    const qint32 rows = qint32(song->buchhinweis.size());
    for (qint32 i = 0; i < rows; ++i) {
        const QString key = song->getSortBucheintrag(i).toCaseFolded();
        if (key.isEmpty())
            continue;
        for (qsizetype e = 0; e < listeBuch.size(); ++e) {
            const cSyncListe& entry = listeBuch[e];
            if (entry.rare && entry.text() && key == library[e])
                append(entry.rare, 1);
        }
    }
}

qint32 SyncRun::getMaxWahrscheinlichkeit() const {
    if (wahrscheinlichkeit.isEmpty())
        return -1;
    qint32 best = wahrscheinlichkeit.first();
    for (const qint32 score : wahrscheinlichkeit)
        best = std::max(best, score);
    return best;
}

qint32 SyncRun::getItemWithWahrscheinlichkeit(qint32 score) const {
    if (score < 0)
        return -1;
    const qsizetype at = wahrscheinlichkeit.indexOf(score);
    return at < 0 ? -1 : qint32(at);
}
