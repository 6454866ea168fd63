/*
 * Checks which library books are offered beside a given choice, and how a single book name travels
 * in a QMimeData object. The list rules run first with a library passed in and then with the one
 * held by App(). The drag test takes one QMimeData through three states: empty, plain text only,
 * and with a book written beside that text.
 */
#include <QMimeData>
#include <gtest/gtest.h>

#include "itemeditors/BookDrag.h"
#include "itemeditors/BookListRules.h"
#include "shell/AppState.h"

namespace {

TEST(BookListRules, OffersTheLibrarysBooksThatNoChosenRowNamesSorted) {
    const QStringList library{"Gotteslob", "anhang", "Evangelisches Gesangbuch", "Zion",
                              "Feiern & Loben"};
    const struct {
        QStringList chosen;
        QStringList available;
    } cases[] = {
        {{}, {"anhang", "Evangelisches Gesangbuch", "Feiern & Loben", "Gotteslob", "Zion"}},
        // Letter case does not count; names the library lacks and doubles change nothing.
        {{"GOTTESLOB", "Anhang", "Nicht da", "zion", "zion"},
         {"Evangelisches Gesangbuch", "Feiern & Loben"}},
        {library, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookListRules::available(library, c.chosen), c.available)
            << c.chosen.join(',').toStdString();
    EXPECT_TRUE(BookListRules::available({}, {"Gotteslob"}).isEmpty());
}

TEST(BookListRules, ReadsTheLibrarysBooks) {
    for (const char* b : {"Liederbuch", "Anhang", "Lob"})
        App().buchappend(b);
    // With one argument the books come from App(): "lob" takes out "Lob" despite its capital, and
    // the other two come back sorted, not in the order they were appended.
    EXPECT_EQ(BookListRules::available({"lob"}), (QStringList{"Anhang", "Liederbuch"}));
}

TEST(BookDrag, CarriesOneBookNameUnderItsOwnType) {
    QMimeData data;
    EXPECT_FALSE(BookDrag::has(data));
    EXPECT_EQ(BookDrag::read(data), "");
    data.setText(QStringLiteral("Gotteslob"));
    EXPECT_FALSE(BookDrag::has(data));
    BookDrag::write(data, QStringLiteral("Feiern & Loben – Ü"));
    EXPECT_TRUE(BookDrag::has(data));
    EXPECT_EQ(BookDrag::read(data), "Feiern & Loben – Ü");
    EXPECT_TRUE(BookDrag::mimeType().endsWith("clbk"));
}

} // namespace
