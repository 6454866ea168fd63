#pragma once
// The rows of the main window's song list, one per title of each listed song, in six columns:
//   0 "Datei"      the song's file name, its key in App().folien; every other part of the
//                  window finds the song of a row through this cell
//   1 "Name"       the title, with " (version note)" when the song has one
//   2 "Sprache"    the language name
//   3 "Buch"       all book entries in one text
//   4 "SortBuch"   the sort key of the first book entry (hidden)
//   5 "SuchTitel"  the search key of the title (hidden)
// A row refers to its entry in an index snapshot, so the texts are not copied per row and a
// row of a song removed since the last rebuild still reads.
//
// Sorting: column 1 orders by column 5, column 3 by column 4 (locale-aware), the others by
// their own text; every key is ranked once per index snapshot, never computed per comparison.
// Until a sort column is set, the rows keep the order they were given in.

#include <QAbstractTableModel>
#include <QList>
#include <vector>

#include "mainwindow/SongSearchIndex.h"

class SongListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Datei = 0, Name = 1, Sprache = 2, Buch = 3, SortBuch = 4, SuchTitel = 5 };
    static constexpr int columns = 6;

    struct Row {
        qint32 entry; // position in the snapshot's entries
        qint32 title;
    };

    explicit SongListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts by `column` from now on (a heading click); persistent indexes, and with them a
    // view's selection, follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // -1 while no sort column was ever set.
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // The cell's text; empty outside the rows and columns.
    QString text(int row, int column) const;
    QString fileName(int row) const { return text(row, Datei); }
    // The row's entry in the snapshot, -1 outside the rows.
    qint32 entryOf(int row) const;
    const SongIndexSnapshotPtr& snapshot() const { return snapshot_; }

    // Replaces all rows (one model reset), sorted by the current sort column.
    void setRows(SongIndexSnapshotPtr snapshot, QList<Row> rows);
    // An empty list holding the storage of rows given before, to fill for the next setRows.
    QList<Row> takeRowBuffer();

private:
    // The rows' places in the order of `column`; valid until the next call.
    const QList<qint32>& sortedPlaces(const QList<Row>& rows, int column,
                                      Qt::SortOrder order) const;

    SongIndexSnapshotPtr snapshot_ = std::make_shared<SongIndexSnapshot>();
    QList<Row> rows_;
    // Storage kept between rebuilds: a broad search's rows and their sorting take megabytes,
    // which fresh from the system cost more than the search itself.
    QList<Row> rowBuffer_;
    QList<Row> sortBuffer_;
    mutable std::vector<qint32> rankBuffer_;
    mutable std::vector<qint32> nextBuffer_;
    mutable QList<qint32> places_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
