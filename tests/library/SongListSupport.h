#pragma once
// A recording stand-in for the main window around the song list, and songs entered into the
// library straight from their data (no file behind them).

#include <QStringList>
#include <functional>

#include "library/cRareNode.h"
#include "mainwindow/SongList.h"
#include "mainwindow/SongListHost.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

class FakeSongListWindow final : public SongListHost {
public:
    void buecherAktua() override { ++buecherRefills; }
    void kategorienAktua() override { ++kategorienRefills; }
    bool buecherAuswahl() const override { return !books.isEmpty(); }
    bool kategorienAuswahl() const override { return !categories.isEmpty(); }
    bool folieinbuch(const cRareNode& entry) const override {
        if (onFilter)
            onFilter(entry);
        for (const QString& b : books)
            if (entry.istInBuch(b))
                return true;
        return false;
    }
    bool folieinkategorie(const cRareNode& entry) const override {
        for (const QString& k : categories)
            if (entry.istInKategorie(k))
                return true;
        return false;
    }
    QString searchText() const override { return text; }
    int selectedRow() const override { return selected; }
    void selectRow(int row) override {
        selected = row;
        selections.append(row);
        if (onSelect)
            onSelect();
    }
    void setCountText(const QString& t) override {
        countText = t;
        ++counts;
    }

    QString text;
    QStringList books;      // the book filter's selected names; none: no filter chosen
    QStringList categories; // the same for categories
    int selected = -1;
    QList<int> selections;
    QString countText = QStringLiteral("0 Folien");
    int counts = 0;
    int buecherRefills = 0;
    int kategorienRefills = 0;
    std::function<void(const cRareNode&)> onFilter;
    std::function<void()> onSelect;
};

struct SongData {
    QStringList titles;
    QList<std::pair<QString, QString>> books = {};
    QString text = {};
    QStringList categories = {};
    QString versionsinfo = {};
    QString sprache = QStringLiteral("Deutsch");
};

// Enters a song into App().folien as the song cache would: data, no song loaded. Its full
// text holds its titles, text and book entries, each followed by character 31.
inline cRareNodePtr addSong(const QString& file, const SongData& d) {
    cRareNode::Data data;
    data.filename = file;
    QString whole;
    for (const QString& t : d.titles) {
        data.stitel.append(t);
        data.searchtitle.append(Constant::convertSearchTitle(t));
        whole += t + QChar(31);
    }
    whole += d.text + QChar(31);
    for (const auto& [book, number] : d.books) {
        data.buchhinweis.append(BuchhinweisRow{book, number, {}});
        whole += book + u' ' + number + QChar(31);
    }
    data.volltext = Constant::convertSearchTitle(whole);
    data.kategorien = d.categories;
    data.versionsinfo = d.versionsinfo;
    data.sprache = d.sprache;
    auto node = std::make_shared<cRareNode>(std::move(data));
    App().folien.insert(file, node);
    return node;
}

// Puts an entry holding the data of the entry `file` with `change` made to it in that entry's
// place, as a reload of its file does.
inline cRareNodePtr replaceSong(const QString& file,
                                const std::function<void(cRareNode::Data&)>& change) {
    cRareNode::Data data = App().gibFolie(file)->data();
    change(data);
    auto node = std::make_shared<cRareNode>(std::move(data));
    App().folien.insert(file, node);
    return node;
}

// Column `column` of every row.
inline QStringList columnTexts(const SongListModel& model, int column) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.append(model.text(r, column));
    return out;
}

// Sets the search text and rebuilds, seeing every change of the library too.
inline void searchFor(SongList& list, FakeSongListWindow& window, const QString& text) {
    window.text = text;
    list.sthchanged = true;
    list.aktuaFoils();
}

// Sets the search text and rebuilds as the search field's timer does: without sthchanged, so
// that a change of the library is seen only through the library's own revision.
inline void typeInSearch(SongList& list, FakeSongListWindow& window, const QString& text) {
    window.text = text;
    list.searchChanged = true;
    list.aktuaFoils();
}
