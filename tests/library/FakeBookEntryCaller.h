/*
 * Keeps the caller's two-column list in memory and logs its notifications, so a test can compare
 * both after a rule has run.
 */
#pragma once
// A book list of a song editor or single-song import window, for the book-entry dialog.

#include <QList>
#include <QStringList>
#include <utility>

#include "library/BookEntryCaller.h"

class FakeBookEntryCaller : public BookEntryCaller {
public:
    explicit FakeBookEntryCaller(Kind k = Kind::SongEditor,
                                 QList<std::pair<QString, QString>> r = {})
        : kind(k), rows(std::move(r)) {}

    Kind bookEntryCallerKind() const override { return kind; }
    int lbBuchRowCount() const override { return int(rows.size()); }
    // A row or column outside the list reads as an empty string.
    QString lbBuchCell(int row, int column) const override {
        if (row < 0 || row >= rows.size())
            return {};
        return column == 0 ? rows[row].first : column == 1 ? rows[row].second : QString();
    }
    // The row must exist: unlike reading, writing does no range check.
    void lbBuchSetRow(int row, const QString& book, const QString& number) override {
        rows[row] = {book, number};
    }
    void lbBuchAppendRow(const QString& book, const QString& number) override {
        rows.append({book, number});
    }
    // Shares one log with startTiStart, which makes their order visible; row changes are not
    // logged.
    void Saved(bool saved) override { calls.append(saved ? "Saved(true)" : "Saved(false)"); }
    void startTiStart() override { calls.append("tiStart"); }

    Kind kind;
    QList<std::pair<QString, QString>> rows;
    QStringList calls;
};
