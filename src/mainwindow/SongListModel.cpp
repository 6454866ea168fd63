/*
 * Serves the song list as a flat table whose cells are read from the index snapshot through each
 * row's entry and title position. Rows and snapshot therefore belong together and are exchanged
 * together in setRows. Both setRows and sort take their order from sortedPlaces, which compares
 * ready-made ranks instead of texts. The list storage circulates between rows_, sortBuffer_,
 * rowBuffer_ and the caller that fills the next rows.
 */
#include "mainwindow/SongListModel.h"

#include <algorithm>
#include <utility>
#include <vector>

SongListModel::SongListModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell of this table, and cells have no children.
int SongListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int SongListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

Qt::ItemFlags SongListModel::flags(const QModelIndex& index) const {
    // Rows are dragged out as songs.
    return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled
                           : QAbstractTableModel::flags(index);
}

QVariant SongListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QString headings[columns] = {
        QStringLiteral("Datei"), QStringLiteral("Name"),     QStringLiteral("Sprache"),
        QStringLiteral("Buch"),  QStringLiteral("SortBuch"), QStringLiteral("SuchTitel")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headings[section];
}

QString SongListModel::text(int row, int column) const {
    if (row < 0 || row >= rows_.size())
        return {};
    const Row& r = rows_[row];
    // Relies on each row naming a non-null entry of snapshot_; the rebuild adds rows for such
    // entries only.
    const SongIndexEntry& e = *snapshot_->entries[r.entry];
    switch (column) {
    case Datei:
        return e.filename;
    case Name:
        return e.name(r.title);
    case Sprache:
        return e.sprache;
    case Buch:
        return e.buch;
    case SortBuch:
        return e.sortBuch;
    case SuchTitel:
        // A song may have fewer search titles than titles; the cell is then empty.
        return r.title < e.searchtitle.size() ? e.searchtitle[r.title] : QString();
    default:
        return {};
    }
}

qint32 SongListModel::entryOf(int row) const {
    return row >= 0 && row < rows_.size() ? rows_[row].entry : -1;
}

// The result names, for each new place, the row that belongs there: ranks 2, 0, 1 give 1, 2, 0. It
// refers to places_, which the next call overwrites.
const QList<qint32>& SongListModel::sortedPlaces(const QList<Row>& rows, int column,
                                                 Qt::SortOrder order) const {
    const SongIndexSnapshot& s = *snapshot_;
    places_.clear();
    places_.resize(rows.size());
    // Every rank by `column` is below this: ranks count title rows or entries.
    const qint32 rankCount =
        (column == Name || column == SuchTitel) ? s.titleRowCount() : qint32(s.entries.size());
    std::vector<qint32>& rank = rankBuffer_;
    rank.resize(size_t(rows.size()));
    const SongIndexSnapshot::RankTable ranks = s.rankTable(column);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qint32 r = ranks.of(rows[i].entry, rows[i].title);
        // Descending order mirrors the rank, so with 10 ranks 0 becomes 9. Reversing the finished
        // list instead would also reverse rows of equal rank.
        rank[size_t(i)] = order == Qt::AscendingOrder ? r : rankCount - 1 - r;
    }
    // Many rows (a broad search lists most of the library): one counting pass over the ranks,
    // which keeps rows of equal rank in the order given, as the sort below does.
    if (rows.size() >= rankCount / 8) {
        // With 8000 ranks this path starts at 1000 rows. Counts are stored one slot up, so after
        // the running sums next[r] is the first place for rank r. Ranks 2, 0, 2 out of 3 give the
        // sums 0, 1, 1, 3 and the places 1, 0, 2.
        std::vector<qint32>& next = nextBuffer_;
        next.assign(size_t(rankCount) + 1, 0);
        for (qsizetype i = 0; i < rows.size(); ++i)
            ++next[size_t(rank[size_t(i)]) + 1];
        for (qint32 r = 0; r < rankCount; ++r)
            next[size_t(r) + 1] += next[size_t(r)];
        for (qsizetype i = 0; i < rows.size(); ++i)
            places_[next[size_t(rank[size_t(i)])]++] = qint32(i);
        return places_;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        places_[i] = qint32(i);
    // Equal keys keep the order the rows were given in, in both directions.
    std::stable_sort(places_.begin(), places_.end(),
                     [&](qint32 a, qint32 b) { return rank[size_t(a)] < rank[size_t(b)]; });
    return places_;
}

void SongListModel::sort(int column, Qt::SortOrder order) {
    // A column outside the table, such as -1, leaves the present sorting in force.
    if (column < 0 || column >= columns)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortColumn_ = column;
    sortOrder_ = order;
    // Starts from the rows as they stand, so sorting by name and then by language keeps the names
    // in order within a language, until setRows sorts anew from the order it is given.
    const QList<qint32> oldAt = sortedPlaces(rows_, column, order);
    QList<Row> sorted;
    sorted.reserve(rows_.size());
    // The inverse of oldAt, needed to move persistent indexes: oldAt 2, 0, 1 gives newAt 1, 2, 0,
    // so an index on row 0 goes to row 1.
    QList<int> newAt(rows_.size());
    for (qsizetype i = 0; i < oldAt.size(); ++i) {
        sorted.append(rows_[oldAt[i]]);
        newAt[oldAt[i]] = int(i);
    }
    rows_ = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.isValid() ? this->index(newAt[index.row()], index.column())
                                     : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SongListModel::setRows(SongIndexSnapshotPtr snapshot, QList<Row> rows) {
    beginResetModel();
    // Must precede sortedPlaces, which ranks the new rows by snapshot_.
    snapshot_ = std::move(snapshot);
    if (sortColumn_ >= 0) {
        sortBuffer_.clear();
        sortBuffer_.reserve(rows.size());
        for (const qint32 at : sortedPlaces(rows, sortColumn_, sortOrder_))
            sortBuffer_.append(rows[at]);
        // After the swap sortBuffer_ holds the former rows' storage, and the given list's storage
        // goes to rowBuffer_ for takeRowBuffer.
        std::swap(rows_, sortBuffer_);
        rowBuffer_ = std::move(rows);
    } else {
        rowBuffer_ = std::exchange(rows_, std::move(rows));
    }
    endResetModel();
}

QList<SongListModel::Row> SongListModel::takeRowBuffer() {
    // Moving the buffer out leaves the caller as its holder; clearing an unshared list keeps its
    // capacity. A second call before setRows gets a list without storage.
    QList<Row> buffer = std::exchange(rowBuffer_, {});
    buffer.clear();
    return buffer;
}
