/*
 * Checks how categories are listed, deleted and added, and how a further language is entered. The
 * state lies in the dictionaries of App(), where each category has a level: above zero it is shown
 * as present, at zero or below as deleted. Deleting may ask first, so a test queues the answer in
 * the shared FakeDialogs before the call and reads the recorded question afterwards.
 */
#include <gtest/gtest.h>

#include "library/KategorieRules.h"
#include "shell/AppState.h"
#include "support/FakeDialogs.h"

namespace {

TEST(KategorieRules, ManagerRowsInDictionaryOrderDeletedInItalics) {
    App().kategorien.insert("schnell", 2);
    App().kategorien.insert("Advent", 1);
    App().kategorien.insert("alt", 0);
    App().kategorien.insert("vorher", -1);
    // Rows follow the order of insertion, not the alphabet: "schnell" stays ahead of "Advent".
    // Italics begin at level 0 and also cover -1.
    const auto rows = KategorieRules::managerRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name, "schnell");
    EXPECT_FALSE(rows[0].italic);
    EXPECT_FALSE(rows[1].italic);
    EXPECT_TRUE(rows[2].italic);
    EXPECT_TRUE(rows[3].italic);
}

TEST(KategorieRules, DeletingAsksByLevelAndSetsZeroOnlyOnLoeschen) {
    const QString explanation = "Wenn nach dem nächsten Programmstart noch Lieder existieren, "
                                "die in diese Kategorie gehören, wird sie trotzdem angezeigt.";
    // Only levels 1 and 2 ask, each with its own wording; 0, -1 and 7 stay as they are without a
    // question. The answer is the button number, 1 for "Löschen" and 0 for "Abbrechen".
    const struct {
        qint32 level;
        int answer; // -1: no question expected
        qint32 after;
        QString question;
    } cases[] = {
        {2, 1, 0, "Wollen Sie die Kategorie Lob wirklich löschen?"},
        {2, 0, 2, "Wollen Sie die Kategorie Lob wirklich löschen?"},
        {1, 1, 0,
         "Es existieren vermutlich Lieder, die in dieser Kategorie angehören. Wollen Sie die "
         "Kategorie trotzdem löschen?"},
        {1, 0, 1,
         "Es existieren vermutlich Lieder, die in dieser Kategorie angehören. Wollen Sie die "
         "Kategorie trotzdem löschen?"},
        {0, -1, 0, ""},
        {-1, -1, -1, ""},
        {7, -1, 7, ""},
    };
    for (const auto& c : cases) {
        FakeDialogs& dialogs = FakeDialogs::instance();
        // The dialogs are one shared instance; without clearing, questions from earlier cases
        // would spoil the count below.
        dialogs.clear();
        // Inserting the same key again overwrites the level left by the previous case.
        App().kategorien.insert("Lob", c.level);
        if (c.answer >= 0)
            dialogs.answerNext(c.answer);
        // True only if this call did the deleting. Level 2 answered with 1 gives true; level 0
        // also ends at 0 but gives false.
        EXPECT_EQ(KategorieRules::loeschen("Lob"), c.after == 0 && c.level > 0) << c.level;
        EXPECT_EQ(App().kategorien.value("Lob"), c.after) << c.level;
        if (c.answer < 0) {
            EXPECT_TRUE(dialogs.questions.isEmpty()) << c.level;
            // No question was recorded, so reading questions[0] below would go out of range.
            continue;
        }
        ASSERT_EQ(dialogs.questions.size(), 1) << c.level;
        const QuestionRequest& q = dialogs.questions[0];
        EXPECT_EQ(q.question, c.question);
        EXPECT_EQ(q.explanation, explanation);
        EXPECT_EQ(q.caption0, "Abbrechen");
        EXPECT_EQ(q.caption1, "Löschen");
        EXPECT_EQ(q.caption2, "");
        EXPECT_EQ(q.icon, 1);
        EXPECT_FALSE(q.beep);
        // "Abbrechen" is both the default and the cancel button, so deleting takes a deliberate
        // choice.
        EXPECT_EQ(q.defaultButton, 0);
        EXPECT_EQ(q.cancelButton, 0);
    }
    // A category already at 0 brings no question but a message saying when it will appear again.
    FakeDialogs::instance().clear();
    App().kategorien.insert("Lob", 0);
    KategorieRules::loeschen("Lob");
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Kategorie Lob wird nach einem Programmstart nur dann erscheinen, "
                          "wenn es Lieder gibt, die in dieser Kategorie enthalten sind."});
}

TEST(KategorieRules, AddingRaisesToTwoAndKeepsTheNameAsTyped) {
    App().kategorien.insert("schnell", 1);
    App().kategorien.insert("alt", 0);
    // Raising the level of known names must leave this flag false; it is true once a new key has
    // been entered.
    App().kategorieaktua = false;
    EXPECT_TRUE(KategorieRules::hinzufuegen("Schnell"));
    EXPECT_TRUE(KategorieRules::hinzufuegen("alt"));
    // "Schnell" finds the existing "schnell": no second key appears and the old spelling stays.
    EXPECT_EQ(App().kategorien.keys(), (QStringList{"schnell", "alt"}));
    EXPECT_EQ(App().kategorien.value("schnell"), 2);
    EXPECT_EQ(App().kategorien.value("alt"), 2);
    EXPECT_FALSE(App().kategorieaktua);

    // Only the empty name is refused. Two spaces are not trimmed and become a category of their
    // own.
    EXPECT_FALSE(KategorieRules::hinzufuegen(""));
    EXPECT_TRUE(KategorieRules::hinzufuegen("  "));
    EXPECT_EQ(App().kategorien.value("  "), 2);
    EXPECT_TRUE(App().kategorieaktua);
}

TEST(KategorieRules, OtherLanguageEntersOnceWithTheUserCode) {
    // Taken beforehand to show that "deutsch" matches the existing "Deutsch" and adds nothing,
    // while "Suaheli" goes to the end.
    const QStringList builtIn = App().sprachen.keys();
    EXPECT_TRUE(KategorieRules::spracheHinzufuegen("deutsch"));
    EXPECT_EQ(App().sprachen.keys(), builtIn);
    EXPECT_EQ(App().sprachen.value("Deutsch"), 0);
    EXPECT_FALSE(KategorieRules::spracheHinzufuegen(""));
    EXPECT_TRUE(KategorieRules::spracheHinzufuegen("Suaheli"));
    EXPECT_EQ(App().sprachen.keys().last(), "Suaheli");
    EXPECT_EQ(App().sprachen.value("Suaheli"), 4714);
}

} // namespace
