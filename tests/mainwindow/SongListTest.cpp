#include <gtest/gtest.h>

#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/SongListSupport.h"
#include "platform/Exceptions.h"
#include "support/FakeDialogs.h"

namespace {

// Seven songs: book numbers, a title holding a number, a song without titles, a version note,
// a book entry without a number and one whose number is "1.5".
void sevenSongs() {
    addSong("a.rare", {{"Lobe den Herren"}, {{"EG", "12"}}, "den mächtigen König der Ehren"});
    addSong("b.rare", {{"Großer Gott, wir loben dich"}, {{"EG", "12"}, {"Gotteslob", "12"}}});
    addSong("c.rare", {{"Stille Nacht", "Silent Night"}, {{"Gotteslob", "12b"}}, "Alles schläft"});
    addSong("d.rare", {{"Psalm 12"}, {}, "Herr, wie lange"});
    addSong("e.rare", {{"Ein feste Burg"}, {{"Liederheft", ""}}, "Vers 3: ein gute Wehr"});
    addSong("f.rare", {{}, {}, "Herr, bleibe bei uns"});
    addSong("g.rare",
            {{"Amazing Grace"}, {{"EN", "1.5"}}, "how sweet the sound", {}, "2. Fassung"});
}

TEST(SongListSearch, ListsAndCountsAsTheSearchTextSays) {
    sevenSongs();
    struct Case {
        QString text;
        QStringList rows; // column 0 of each row, no sort column chosen
        QString count;
    };
    const QList<Case> cases = {
        {"", {"a.rare", "b.rare", "c.rare", "c.rare", "d.rare", "e.rare", "g.rare"}, "7 Folien"},
        // Book hits first (b once for its two entries numbered 12, c by "12b"), then the
        // full-text hits the number pass did not list.
        {"12", {"a.rare", "b.rare", "c.rare", "c.rare", "d.rare"}, "4/7 Folien"},
        {"+12", {"a.rare", "b.rare", "c.rare", "c.rare", "d.rare"}, "4/7 Folien"},
        {"-3", {"e.rare"}, "1/7 Folien"},
        {"é", {"a.rare", "b.rare", "c.rare", "c.rare", "d.rare", "e.rare", "g.rare"}, "7 Folien"},
        {" ,. ",
         {"a.rare", "b.rare", "c.rare", "c.rare", "d.rare", "e.rare", "g.rare"},
         "7 Folien"},
        // Title hits, then full-text hits; f has no title: counted, no row.
        {"Herr", {"a.rare", "d.rare"}, "3/7 Folien"},
        {"1.5", {"g.rare"}, "1/7 Folien"},
        // A book entry without a number is not number 0.
        {"0", {}, "0/7 Folien"},
        {"grace", {"g.rare"}, "1/7 Folien"},
        {"schläft", {"c.rare", "c.rare"}, "1/7 Folien"},
        {"Xylophon", {}, "0/7 Folien"},
    };
    FakeSongListWindow window;
    SongList list(window);
    for (const Case& c : cases) {
        searchFor(list, window, c.text);
        EXPECT_EQ(columnTexts(list.model(), SongListModel::Datei), c.rows) << c.text.toStdString();
        EXPECT_EQ(window.countText, c.count) << c.text.toStdString();
    }
}

// A search typed letter by letter narrows from the previous letter's hits; every step lists
// what a fresh search for its text lists, also when the filters or the library change on the
// way.
TEST(SongListSearch, EveryKeystrokeListsWhatAFreshSearchLists) {
    sevenSongs();
    FakeSongListWindow window;
    SongList typed(window);
    const auto step = [&](const QString& text) {
        typeInSearch(typed, window, text);
        FakeSongListWindow freshWindow;
        freshWindow.books = window.books;
        SongList fresh(freshWindow);
        searchFor(fresh, freshWindow, text);
        EXPECT_EQ(columnTexts(typed.model(), SongListModel::Datei),
                  columnTexts(fresh.model(), SongListModel::Datei))
            << text.toStdString();
        EXPECT_EQ(window.countText, freshWindow.countText) << text.toStdString();
    };
    for (const QString text : {"h", "he", "her", "herr", "herre", "e", "eh", "ehr", "ehre"})
        step(text);
    window.books = QStringList{"EG"};
    for (const QString text : {"g", "go", "got", "gott", "1", "12", "12b", "l", "lo"})
        step(text);
    window.books.clear();
    step("lob");
    // Whatever changes the library says so, as the search field does not.
    replaceSong("e.rare",
                [](cRareNode::Data& d) { d.volltext = Constant::convertSearchTitle("Lobgesang"); });
    typed.sthchanged = true;
    for (const QString text : {"lobe", "lobg", "lobge"})
        step(text);
    addSong("h.rare", {{"Lobgesang der Engel"}});
    typed.sthchanged = true;
    step("lobges");
    // Typed in front of and inside what was typed: a text is then searched from where it held
    // the shorter key, less the letters typed in front of it ("ehren" holds "hr" after an "e").
    for (const QString text : {"r", "hr", "ehr", "ehren", "en", "ren", "hren", "ehren"})
        step(text);
    replaceSong("a.rare", [](cRareNode::Data& d) {
        d.volltext = Constant::convertSearchTitle("rr Herr, ehre, ehren");
    });
    typed.sthchanged = true;
    for (const QString text : {"r", "rr", "err", "herr", "re", "ehre", "ehren", "eh", "ehren"})
        step(text);
    // Letters typed after the key are checked against the bytes that followed it, seven at
    // the most: a long word letter by letter, several letters at once, a text where the word
    // first stands cut short or at the very end, a key running past a text's end, and one
    // letter typed again and again ("saal" holds "aa" but not "aaa").
    replaceSong("b.rare", [](cRareNode::Data& d) {
        d.volltext = Constant::convertSearchTitle("Hallelujx, Halleluja");
    });
    replaceSong("c.rare", [](cRareNode::Data& d) {
        d.volltext = Constant::convertSearchTitle("Halleluja Halleluja!");
    });
    replaceSong("d.rare", [](cRareNode::Data& d) {
        d.volltext = Constant::convertSearchTitle("Amen. Hallel");
    });
    replaceSong("f.rare", [](cRareNode::Data& d) {
        d.volltext = Constant::convertSearchTitle("Saal, Halleluja");
    });
    typed.sthchanged = true;
    QString word;
    for (const QChar c : QStringLiteral("hallelujahalleluja")) {
        word += c;
        step(word);
    }
    for (const QString text : {"ha", "halle", "hallelujx", "halleluj", "hallelujaha", "a", "aa",
                               "aaa", "amenhallel", "amenhallelu", "amenhallel"})
        step(text);
}

// A change of the library that comes with a change of the search text is searched: the
// search field's own rebuild does not look over the library, every other one does.
TEST(SongListSearch, ALibraryChangeIsSearchedWithTheNextText) {
    sevenSongs();
    FakeSongListWindow window;
    SongList list(window);
    typeInSearch(list, window, "wehr");
    EXPECT_EQ(columnTexts(list.model(), SongListModel::Datei), QStringList{"e.rare"});
    replaceSong("a.rare", [](cRareNode::Data& d) {
        d.volltext = Constant::convertSearchTitle("eine Wehr und Waffen");
    });
    list.sthchanged = true;
    typeInSearch(list, window, "wehru");
    EXPECT_EQ(columnTexts(list.model(), SongListModel::Datei), QStringList{"a.rare"});
    EXPECT_EQ(window.countText, "1/7 Folien");
}

// A song read again from its changed file (a second computer's save, a file-sync tool) is
// searched with its new text at the next keystroke, whoever read it: nobody set sthchanged.
TEST(SongListSearch, ASongReadAgainFromANewerFileIsSearchedWithItsNewText) {
    TempLibrary lib;
    SongContent content{{"Erde, Zeit und Licht"}};
    content.text = QStringLiteral("alt");
    lib.writeSong("a.rare", content);
    Library::readFirstFoils(nullptr);
    FakeSongListWindow window;
    SongList list(window);
    typeInSearch(list, window, "x");
    EXPECT_EQ(window.countText, "0/1 Folie");

    content.titles = QStringList{"Kolibrilied"};
    content.text = QStringLiteral("neu Wasserfall");
    lib.writeSong("a.rare", content);
    lib.touch("a.rare", 10);
    ASSERT_NE(App().gibFolie("a.rare")->rare(), nullptr);
    for (const auto& [text, rows] :
         std::initializer_list<std::pair<QString, QStringList>>{{"neu", {"a.rare"}},
                                                                {"Wasserfall", {"a.rare"}},
                                                                {"Kolibri", {"a.rare"}},
                                                                {"alt", {}},
                                                                {"Licht", {}}}) {
        typeInSearch(list, window, text);
        EXPECT_EQ(columnTexts(list.model(), SongListModel::Datei), rows) << text.toStdString();
    }
    typeInSearch(list, window, "");
    EXPECT_EQ(columnTexts(list.model(), SongListModel::Name), QStringList{"Kolibrilied"});
}

TEST(SongListSearch, SearchNumbersAndKeys) {
    struct Case {
        QString text;
        QByteArray key;
        bool number;
        double value;
    };
    const QList<Case> cases = {
        {"12", "12", true, 12},         {"+7", "7", true, 7},    {"007", "007", true, 7},
        {"-3", "3", false, 0},          {"1.5", "15", false, 0}, {"12b", "12b", false, 0},
        {" 12", "12", false, 0},        {"-", "", false, 0},     {"Ärger!", "arger", false, 0},
        {"Straße", "strase", false, 0},
    };
    for (const Case& c : cases) {
        const SongList::Search s = SongList::parseSearch(c.text);
        EXPECT_EQ(s.key, c.key) << c.text.toStdString();
        EXPECT_EQ(s.number, c.number) << c.text.toStdString();
        if (c.number) {
            EXPECT_EQ(s.value, c.value) << c.text.toStdString();
        }
    }
}

TEST(SongListSearch, BookNumbersAreReadByTheirLeadingNumber) {
    const QList<std::pair<QString, std::optional<double>>> cases = {
        {"12", 12}, {"12b", 12},        {" 12", 12},           {"12.0", 12},           {"1.5", 1.5},
        {"-4", -4}, {"", std::nullopt}, {"b12", std::nullopt}, {"Nr. 3", std::nullopt}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(SongIndexEntry::leadingNumber(text), number) << text.toStdString();
}

TEST(SongListSearch, CountTexts) {
    const QList<std::tuple<qint32, qint32, QString>> cases = {
        {0, 0, "0 Folien"}, {1, 1, "1 Folie"},          {0, 1, "0/1 Folie"},
        {2, 2, "2 Folien"}, {12, 237, "12/237 Folien"}, {237, 237, "237 Folien"}};
    for (const auto& [listed, total, text] : cases)
        EXPECT_EQ(SongList::countText(listed, total), text);
}

TEST(SongListSearch, EmptyLibraryAndLibraryOfOne) {
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "");
    EXPECT_EQ(list.model().rowCount(), 0);
    EXPECT_EQ(window.countText, "0 Folien");

    addSong("a.rare", {{"Amen"}});
    searchFor(list, window, "");
    EXPECT_EQ(window.countText, "1 Folie");
    searchFor(list, window, "Halleluja");
    EXPECT_EQ(window.countText, "0/1 Folie");
    EXPECT_EQ(list.model().rowCount(), 0);
}

TEST(SongListSearch, AnEmptyLibraryValueIsCountedInTheTotalOnly) {
    addSong("a.rare", {{"Amen"}});
    App().folien.insert("leer.rare", nullptr);
    addSong("b.rare", {{"Bitte"}});
    FakeSongListWindow window;
    SongList list(window);
    for (const QString& text : {QString(), QStringLiteral("e"), QStringLiteral("1")}) {
        searchFor(list, window, text);
        EXPECT_FALSE(list.model().fileName(0) == "leer.rare");
    }
    searchFor(list, window, "");
    EXPECT_EQ(columnTexts(list.model(), 0), (QStringList{"a.rare", "b.rare"}));
    EXPECT_EQ(window.countText, "2/3 Folien");
}

TEST(SongListRows, HoldTheSixColumnsOfEveryTitle) {
    sevenSongs();
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "");
    const SongListModel& m = list.model();
    ASSERT_EQ(m.rowCount(), 7);
    ASSERT_EQ(m.columnCount(), 6);
    const QList<QStringList> expected = {
        {"a.rare", "Lobe den Herren", "Deutsch", "EG Nr. 12", "EG Nr.0012", "lobedenherren"},
        {"b.rare", "Großer Gott, wir loben dich", "Deutsch", "EG Nr. 12 / Gotteslob Nr. 12",
         "EG Nr.0012", "grosergottwirlobendich"},
        {"c.rare", "Stille Nacht", "Deutsch", "Gotteslob Nr. 12b", "Gotteslob Nr.0012",
         "stillenacht"},
        {"c.rare", "Silent Night", "Deutsch", "Gotteslob Nr. 12b", "Gotteslob Nr.0012",
         "silentnight"},
        {"d.rare", "Psalm 12", "Deutsch", "", "", "psalm12"},
        {"e.rare", "Ein feste Burg", "Deutsch", "Liederheft", "Liederheft", "einfesteburg"},
        {"g.rare", "Amazing Grace (2. Fassung)", "Deutsch", "EN Nr. 1.5", "EN Nr.0001",
         "amazinggrace"},
    };
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells.append(m.data(m.index(r, c)).toString());
        EXPECT_EQ(cells, expected[r]) << r;
    }
    QStringList headings;
    for (int c = 0; c < m.columnCount(); ++c)
        headings.append(m.headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(headings, (QStringList{"Datei", "Name", "Sprache", "Buch", "SortBuch", "SuchTitel"}));
    // The index never grows a song's book table as getSortBucheintrag would.
    EXPECT_TRUE(App().gibFolie("d.rare")->buchhinweis().isEmpty());
}

TEST(SongListRows, SortByTitleKeyBookKeyAndOwnText) {
    addSong("1.rare", {{"Zion"}, {{"Gotteslob", "1"}}, "", {}, {}, "Englisch"});
    addSong("2.rare", {{"Ärger und Freude"}, {{"EG", "10"}}});
    addSong("3.rare", {{"abend"}, {{"eg", "9"}}, "", {}, {}, "Latein"});
    addSong("4.rare", {{"...!"}, {}});
    addSong("5.rare", {{"Bach", "Another"}, {{"Ärzte", "2"}}});
    FakeSongListWindow window;
    SongList list(window);
    SongListModel& m = list.model();
    searchFor(list, window, "");
    // No sort column: library order.
    EXPECT_EQ(columnTexts(m, 1),
              (QStringList{"Zion", "Ärger und Freude", "abend", "...!", "Bach", "Another"}));

    m.sort(SongListModel::Name);
    EXPECT_EQ(columnTexts(m, 1),
              (QStringList{"...!", "abend", "Another", "Ärger und Freude", "Bach", "Zion"}));
    // The sort column holds across rebuilds.
    searchFor(list, window, "");
    EXPECT_EQ(columnTexts(m, 5),
              (QStringList{"", "abend", "another", "argerundfreude", "bach", "zion"}));
    m.sort(SongListModel::Name, Qt::DescendingOrder);
    EXPECT_EQ(columnTexts(m, 5),
              (QStringList{"zion", "bach", "argerundfreude", "another", "abend", ""}));

    // Book: no entry first, numbers as numbers, letter case and umlauts as a German reader
    // expects; equal keys keep their order.
    m.sort(SongListModel::Buch);
    EXPECT_EQ(columnTexts(m, 4), (QStringList{"", "Ärzte Nr.0002", "Ärzte Nr.0002", "eg Nr.0009",
                                              "EG Nr.0010", "Gotteslob Nr.0001"}));
    m.sort(SongListModel::Sprache);
    EXPECT_EQ(columnTexts(m, 2),
              (QStringList{"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Englisch", "Latein"}));
}

TEST(SongListRows, SortedTitleAndFullTextHitsStandMixedInTitleOrder) {
    addSong("a.rare", {{"Wer nur den lieben Gott"}, {}, "Herr"});
    addSong("b.rare", {{"Herr, bleibe"}});
    addSong("c.rare", {{"Abendlied"}, {}, "Herr der Welt"});
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "herr");
    EXPECT_EQ(columnTexts(list.model(), 0), (QStringList{"b.rare", "a.rare", "c.rare"}));
    list.model().sort(SongListModel::Name);
    searchFor(list, window, "herr");
    EXPECT_EQ(columnTexts(list.model(), 0), (QStringList{"c.rare", "b.rare", "a.rare"}));
}

TEST(SongListRows, AHeadingClickKeepsPersistentIndexesOnTheirRows) {
    addSong("z.rare", {{"Zion"}});
    addSong("a.rare", {{"Amen"}});
    addSong("m.rare", {{"Morgenlicht"}});
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "");
    const QPersistentModelIndex zion = list.model().index(0, 1);
    list.model().sort(SongListModel::Name);
    EXPECT_EQ(zion.row(), 2);
    EXPECT_EQ(zion.data().toString(), "Zion");
}

TEST(SongListFilters, BookAndCategoryFiltersAndTheirRefill) {
    addSong("a.rare", {{"A"}, {{"EG", "1"}}, "", {"Lob"}});
    addSong("b.rare", {{"B"}, {{"Gotteslob", "1"}}, "", {"Lob", "Abend"}});
    addSong("c.rare", {{"C"}, {}, "", {"Abend"}});
    FakeSongListWindow window;
    SongList list(window);
    struct Case {
        QStringList books;
        QStringList categories;
        QString text;
        QStringList rows;
        QString count;
    };
    const QList<Case> cases = {
        {{}, {}, "", {"a.rare", "b.rare", "c.rare"}, "3 Folien"},
        {{"EG"}, {}, "", {"a.rare"}, "1/3 Folien"},
        {{"EG", "Gotteslob"}, {}, "", {"a.rare", "b.rare"}, "2/3 Folien"},
        {{}, {"Abend"}, "", {"b.rare", "c.rare"}, "2/3 Folien"},
        {{"Gotteslob"}, {"Lob"}, "", {"b.rare"}, "1/3 Folien"},
        {{"EG"}, {}, "1", {"a.rare"}, "1/3 Folien"},
        {{}, {"Abend"}, "c", {"c.rare"}, "1/3 Folien"},
    };
    for (const Case& c : cases) {
        window.books = c.books;
        window.categories = c.categories;
        searchFor(list, window, c.text);
        EXPECT_EQ(columnTexts(list.model(), 0), c.rows) << c.text.toStdString();
        EXPECT_EQ(window.countText, c.count);
    }
    EXPECT_EQ(window.buecherRefills, 0);
    EXPECT_EQ(window.kategorienRefills, 0);

    App().buecheraktua = true;
    searchFor(list, window, "");
    EXPECT_EQ(window.buecherRefills, 1);
    EXPECT_EQ(window.kategorienRefills, 0);
    EXPECT_FALSE(App().buecheraktua);
    App().kategorieaktua = true;
    searchFor(list, window, "");
    EXPECT_EQ(window.buecherRefills, 1);
    EXPECT_EQ(window.kategorienRefills, 1);
    EXPECT_FALSE(App().kategorieaktua);
}

// Titles sorted by name, a.rare hidden by the search "mit": rows B(x) C D(x) E.
struct SelectionLibrary {
    SelectionLibrary() {
        addSong("a.rare", {{"Amen"}});
        addSong("x.rare", {{"Bitte", "Dank"}, {}, "mit"});
        addSong("c.rare", {{"Christus"}, {}, "mit"});
        addSong("e.rare", {{"Erde"}, {}, "mit"});
        list.model().sort(SongListModel::Name);
    }
    FakeSongListWindow window;
    SongList list{window};
};

TEST(SongListSelection, ReturnsToTheSongNearestToItsOldRow) {
    struct Case {
        const char* what;
        QString before; // search text of the first rebuild
        int selected;   // row selected after it
        QString after;  // search text of the second rebuild
        int expected;   // row selected after the second
    };
    const QList<Case> cases = {
        // B(x)=0 C=1 D(x)=2 E=3 -> A=0 B(x)=1 C=2 D(x)=3 E=4: a tie goes to the later row.
        {"tie", "mit", 2, "", 3},
        // B(x)=0 -> A=0 B(x)=1 C D(x) E: backward finds nothing, forward row 1.
        {"forward", "mit", 0, "", 1},
        // Song still at the old row: kept.
        {"same row", "", 1, "", 1},
        // x gone: the row at the old index stays selected.
        {"gone, row left", "", 0, "christus", 0},
        {"gone", "", 3, "christus", -1},
        // Old index past the new end, song gone: nothing.
        {"past end", "", 4, "amen", -1},
        // Old index past the end, song listed before it: found backward.
        {"past end, found", "", 3, "bitte", 1},
        // Nothing selected before: nothing searched.
        {"none", "", -1, "mit", -1},
    };
    for (const Case& c : cases) {
        SelectionLibrary lib;
        searchFor(lib.list, lib.window, c.before);
        lib.window.selected = c.selected;
        searchFor(lib.list, lib.window, c.after);
        EXPECT_EQ(lib.window.selected, c.expected) << c.what;
        App().folien.clear();
    }
}

TEST(SongListSelection, NearerBackwardRowWinsAndNamesCompareWithoutCase) {
    SelectionLibrary lib;
    addSong("f.rare", {{"Friede"}, {}, "mit"});
    // B(x)=0 C=1 D(x)=2 E=3 F=4; select D, then hide C: B(x)=0 D(x)=1 E F; old row 2 is E:
    // backward row 1 (distance 1) is nearer than forward (none).
    searchFor(lib.list, lib.window, "mit");
    lib.window.selected = 2;
    App().folien.remove("c.rare");
    searchFor(lib.list, lib.window, "mit");
    EXPECT_EQ(lib.window.selected, 1);
    EXPECT_EQ(lib.list.model().fileName(1), "x.rare");

    // The song's entry is replaced by one whose file name differs in letter case; rows: Anker
    // Bach Bitte(X) Dank(X) Erde Friede; old row 1 is Bach, the song is found forward.
    App().folien.remove("x.rare");
    addSong("X.RARE", {{"Bitte", "Dank"}, {}, "mit"});
    addSong("b.rare", {{"Bach"}, {}, "mit"});
    addSong("n.rare", {{"Anker"}, {}, "mit"});
    searchFor(lib.list, lib.window, "mit");
    EXPECT_EQ(lib.window.selected, 2);
    EXPECT_EQ(lib.list.model().fileName(2), "X.RARE");
}

TEST(SongListFlags, WithoutSthchangedNothingIsRebuilt) {
    addSong("a.rare", {{"Amen"}});
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "");
    EXPECT_FALSE(list.sthchanged);
    EXPECT_FALSE(list.aktualisiere);
    addSong("b.rare", {{"Bitte"}});
    list.aktuaFoils();
    EXPECT_EQ(list.model().rowCount(), 1);
    EXPECT_EQ(window.countText, "1 Folie");
    EXPECT_EQ(window.counts, 1);
    EXPECT_FALSE(list.aktualisiere);
}

TEST(SongListFlags, ACallDuringARebuildAsksForOneMore) {
    addSong("a.rare", {{"Amen"}});
    FakeSongListWindow window;
    SongList list(window);
    bool sawAktualisiere = false;
    int nested = 0;
    // The window's selection handler changes the library and asks for a rebuild, twice.
    window.onSelect = [&] {
        sawAktualisiere = list.aktualisiere;
        if (nested++ < 2) {
            addSong(QStringLiteral("n%1.rare").arg(nested), {{"Neu"}});
            list.sthchanged = true;
            list.aktuaFoils();
        }
    };
    searchFor(list, window, "");
    EXPECT_TRUE(sawAktualisiere);
    EXPECT_EQ(window.counts, 3); // the first rebuild and one for each nested call
    EXPECT_EQ(window.countText, "3 Folien");
    EXPECT_EQ(columnTexts(list.model(), 0), (QStringList{"a.rare", "n1.rare", "n2.rare"}));
    EXPECT_FALSE(list.sthchanged);
    EXPECT_FALSE(list.aktualisiere);
}

TEST(SongListFlags, AnErrorIsReportedWithItsStepAndTheNextCallRebuilds) {
    addSong("a.rare", {{"Amen", "So sei es"}, {{"EG", "1"}}});
    addSong("b.rare", {{"Bitte"}, {{"EG", "2"}}});
    addSong("c.rare", {{"Credo"}, {{"EG", "3"}}});
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "");
    ASSERT_EQ(window.countText, "3 Folien");

    window.books = {"EG"};
    window.onFilter = [](const cRareNode& e) {
        if (e.filename() == "b.rare")
            throw OutOfBoundsException(QStringLiteral("test"));
    };
    struct Case {
        QString text;
        QString step;
        QStringList rows; // the rows added before the error
    };
    const QList<Case> cases = {{"", "23", {"a.rare", "a.rare"}},
                               {"e", "141", {"a.rare", "a.rare"}},
                               {"2", "111", {}},
                               {"eg", "171", {"a.rare", "a.rare"}}};
    for (const Case& c : cases) {
        FakeDialogs::instance().clear();
        searchFor(list, window, c.text);
        ASSERT_EQ(FakeDialogs::instance().messages.size(), 1) << c.text.toStdString();
        EXPECT_EQ(FakeDialogs::instance().messages[0],
                  "Bei der Aktualisierung der Liste der Folien ist ein Fehler aufgetreten. Bitte "
                  "beschweren Sie sich unbedingt beim Author darüber!\n\nBeim Beschweren bitte "
                  "folgendes mit angeben: main:aktuaFoils:" +
                      c.step + " - OutOfBoundsException");
        EXPECT_EQ(columnTexts(list.model(), 0), c.rows) << c.text.toStdString();
        EXPECT_EQ(window.countText, "3 Folien");
        EXPECT_TRUE(list.sthchanged);
        EXPECT_FALSE(list.aktualisiere);
    }

    // The next call rebuilds although its caller did not set the flag.
    window.onFilter = nullptr;
    window.text.clear();
    list.aktuaFoils();
    EXPECT_EQ(window.countText, "3 Folien");
    EXPECT_EQ(list.model().rowCount(), 4);
    EXPECT_FALSE(list.sthchanged);
}

} // namespace
