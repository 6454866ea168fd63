#include <gtest/gtest.h>

#include "library/SongListSupport.h"
#include "showeditor/SongChooserTable.h"

namespace {

using ListRow = SongChooserTable::ListRow;

QStringList titles(const QList<ListRow>& rows) {
    QStringList out;
    for (const ListRow& r : rows)
        out.append(r.title);
    return out;
}

// Songs with two titles, version notes, several books (one numbered 12 twice), book numbers
// that are empty, not numeric or with a letter, accents and sharp s, and one without a title.
void library() {
    addSong("gott.rare", {{"Großer Gott, wir loben dich", "Holy God"},
                          {{"EG", "12"}, {"Gotteslob", "12"}},
                          "Herr, wir preisen deine Stärke",
                          {"Lob"}});
    addSong("cafe.rare", {{"Cafeteria-Kanon"}, {{"Liederheft", ""}}, "", {"Kanon"}});
    addSong("accent.rare", {{"Café Mélange"}, {{"Liederheft", "x"}}});
    addSong("grace.rare", {{"Amazing Grace!"}, {{"EN", "12a"}}, "how sweet the sound", {}, "1779"});
    addSong("stille.rare", {{"Stille Nacht"}, {{"Lobpreis", "7"}}, "Alles schläft"});
    addSong("ohne.rare", {{}, {{"EG", "12"}}, "ohne Titel"});
}

struct SearchCase {
    const char* text;
    bool fullText;
    QStringList titles;
};

TEST(SongChooserTable, SearchesTitlesTextOrBookNumbersAndSortsByTitle) {
    library();
    const SongChooserTable table = SongChooserTable::build(App().folien);
    const SearchCase cases[] = {
        // Every title row, sorted without regard to case; the song without a title has none.
        {"",
         false,
         {"Amazing Grace! (1779)", "Cafeteria-Kanon", "Café Mélange", "Großer Gott, wir loben dich",
          "Holy God", "Stille Nacht"}},
        {"Großer", false, {"Großer Gott, wir loben dich"}},
        {"grosser", false, {}},
        {"Café", false, {"Cafeteria-Kanon", "Café Mélange"}},
        {"cafe", false, {"Cafeteria-Kanon"}},
        {"amazing grace", false, {"Amazing Grace! (1779)"}},
        {"holy", false, {"Holy God"}},
        // The version note is no part of the title key.
        {"1779", false, {}},
        // A song once per book entry with the number, under its first title, either way.
        {"12",
         false,
         {"Amazing Grace! (1779)", "Großer Gott, wir loben dich", "Großer Gott, wir loben dich"}},
        {"12",
         true,
         {"Amazing Grace! (1779)", "Großer Gott, wir loben dich", "Großer Gott, wir loben dich"}},
        {"+7", false, {"Stille Nacht"}},
        {"0", false, {"Cafeteria-Kanon", "Café Mélange"}},
        {"99", false, {}},
        // A word of a strophe: every title of its song with the full text, none without.
        {"preisen", true, {"Großer Gott, wir loben dich", "Holy God"}},
        {"preisen", false, {}},
        // A key that is empty lists every row.
        {" ,. ",
         false,
         {"Amazing Grace! (1779)", "Cafeteria-Kanon", "Café Mélange", "Großer Gott, wir loben dich",
          "Holy God", "Stille Nacht"}},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(titles(table.rows(QString::fromUtf8(c.text), c.fullText, {})), c.titles)
            << c.text << (c.fullText ? " (full text)" : "");
    EXPECT_EQ(table.rows("Stille", false, {}).value(0).filename, "stille.rare");
}

TEST(SongChooserTable, FiltersSeeTheJoinedBookAndCategoryLists) {
    library();
    const SongChooserTable table = SongChooserTable::build(App().folien);
    QStringList seenBooks;
    SongChooserTable::Filter byBook;
    byBook.book = [&](const QString& books) {
        seenBooks.append(books);
        return books.contains("lob", Qt::CaseInsensitive);
    };
    EXPECT_EQ(titles(table.rows("", false, byBook)),
              (QStringList{"Großer Gott, wir loben dich", "Holy God", "Stille Nacht"}));
    EXPECT_TRUE(seenBooks.contains("EG / Gotteslob"));
    // A number hit is filtered by its song, whichever book carries the number.
    EXPECT_EQ(titles(table.rows("12", false, byBook)),
              (QStringList{"Großer Gott, wir loben dich", "Großer Gott, wir loben dich"}));

    SongChooserTable::Filter byCategory;
    byCategory.category = [](const QString& categories) { return categories == "Kanon"; };
    EXPECT_EQ(titles(table.rows("", false, byCategory)), QStringList{"Cafeteria-Kanon"});
    byCategory.book = [](const QString&) { return false; };
    EXPECT_TRUE(table.rows("", false, byCategory).isEmpty());
}

TEST(SongChooserTable, IsBuiltOnceAndKeepsWhatTheLibraryHeldThen) {
    library();
    const SongChooserTable table = SongChooserTable::build(App().folien);
    addSong("neu.rare", {{"Neues Lied"}, {{"EG", "12"}}});
    EXPECT_TRUE(table.rows("Neues", false, {}).isEmpty());
    EXPECT_EQ(table.rows("12", false, {}).size(), 3);
}

} // namespace
