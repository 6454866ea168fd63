/*
 * Checks the rules behind the program's dialogs without opening one: which captions and roles the
 * buttons get, which button a typed key presses, and where the error list stands. Question dialogs
 * come in two variants, window and system, and the tests run the same input through both to pin
 * down where they differ. Helpers build the request and turn the resulting looks into short
 * strings, so that a whole row of buttons compares in one step.
 */
#include <gtest/gtest.h>

#include "shell/DialogRules.h"

namespace {

QuestionRequest captions(const QString& c0, const QString& c1, const QString& c2) {
    QuestionRequest r;
    r.caption0 = c0;
    r.caption1 = c1;
    r.caption2 = c2;
    return r;
}

// "h" hidden, "s" the platform's standard caption, otherwise the caption shown.
QStringList describe(const DialogRules::ButtonLooks& looks) {
    // Hidden is tested first, so a hidden button reads "h" whatever its other fields hold, and a
    // standard caption hides the text stored beside it.
    QStringList out;
    for (const auto& b : looks)
        out << (!b.visible ? "h" : b.standardCaption ? "s" : b.caption);
    return out;
}

TEST(DialogRules, CaptionMarkersOfBothVariants) {
    struct Case {
        QString c0, c1, c2;
        QStringList window, system;
    };
    // An empty caption hides the second and third button, but the first always stays as OK or the
    // standard one. A single space asks for the standard caption; the window variant has none for
    // the third button and shows the space itself.
    const Case cases[] = {
        {"", "", "", {"OK", "h", "h"}, {"s", "h", "h"}},
        {" ", " ", " ", {"OK", "Abbrechen", " "}, {"s", "s", "s"}},
        {" ",
         " ",
         "Nicht sichern",
         {"OK", "Abbrechen", "Nicht sichern"},
         {"s", "s", "Nicht sichern"}},
        {"Abbrechen", "Löschen", "", {"Abbrechen", "Löschen", "h"}, {"Abbrechen", "Löschen", "h"}},
        {"Ja", "", "Nein", {"Ja", "h", "Nein"}, {"Ja", "h", "Nein"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(DialogRules::windowButtons(captions(c.c0, c.c1, c.c2))), c.window)
            << c.c0.toStdString() << "|" << c.c1.toStdString() << "|" << c.c2.toStdString();
        EXPECT_EQ(describe(DialogRules::systemButtons(captions(c.c0, c.c1, c.c2))), c.system)
            << c.c0.toStdString() << "|" << c.c1.toStdString() << "|" << c.c2.toStdString();
    }
}

TEST(DialogRules, DefaultAndCancelRoles) {
    struct Case {
        int def, cancel;
        int windowDef, windowCancel, systemDef, systemCancel;
    };
    // An index outside 0 to 2 means no button (-1) in the window variant, while the system variant
    // falls back to 0 as default and 1 as cancel. One button may hold both roles.
    const Case cases[] = {
        {0, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0},    {1, 1, 1, 1, 1, 1},
        {2, 2, 2, 2, 2, 2}, {3, -1, -1, -1, 0, 1}, {-5, 7, -1, -1, 0, 1},
    };
    for (const Case& c : cases) {
        const auto w = DialogRules::windowRoles(c.def, c.cancel);
        const auto s = DialogRules::systemRoles(c.def, c.cancel);
        EXPECT_EQ(w.defaultButton, c.windowDef) << c.def << "," << c.cancel;
        EXPECT_EQ(w.cancelButton, c.windowCancel) << c.def << "," << c.cancel;
        EXPECT_EQ(s.defaultButton, c.systemDef) << c.def << "," << c.cancel;
        EXPECT_EQ(s.cancelButton, c.systemCancel) << c.def << "," << c.cancel;
    }
}

TEST(DialogRules, CommandKeyPressesTheFirstVisibleMatchingButton) {
    const std::array<bool, 3> all = {true, true, true};
    struct Case {
        std::array<QString, 3> keys;
        std::array<bool, 3> visible;
        QChar typed;
        int button;
    };
    // Each character of a key string counts by itself, so ".a" makes both the point and the letter
    // press button 1.
    const Case cases[] = {
        {{"s", ".a", "d"}, all, u's', 0},
        {{"s", ".a", "d"}, all, u'S', 0}, // letter case does not matter
        {{"S", ".", "D"}, all, u'd', 2},
        {{"s", ".a", "d"}, all, u'.', 1},
        {{"s", ".a", "d"}, all, u'a', 1},
        {{"sa", ".a", "d"}, all, u'a', 0},                 // first in index order wins
        {{"s", ".a", "x"}, {true, true, false}, u'x', -1}, // hidden button
        {{"", "", ""}, all, u'a', -1},                     // empty strings never match
        {{"s", ".a", "d"}, all, u'q', -1},
        {{"s", ".a", "d"}, all, QChar(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogRules::commandKeyButton(c.keys, c.visible, c.typed), c.button)
            << QString(c.typed).toStdString();
}

TEST(DialogRules, ErrorListSitsInTheBottomRightCornerAtTheRememberedSize) {
    const QRect screen(0, 0, 1920, 1080);
    const QRect second(1920, 100, 1280, 1024);
    const QRect start(50, 60, 537, 161);
    struct Case {
        QRect screen;
        int w, h;
        QRect expected;
    };
    // 350 x 161 is the least size, applied to width and height separately, and 20 px stay free at
    // the right and bottom: 300 x 120 grows to 350 x 161 and lands at 1920 - 370 = 1550 and 1080 -
    // 181 = 899.
    const Case cases[] = {
        {screen, 0, 0, QRect(1920 - 350 - 20, 1080 - 161 - 20, 350, 161)},
        {screen, 300, 120, QRect(1550, 899, 350, 161)},
        {screen, 700, 400, QRect(1920 - 700 - 20, 1080 - 400 - 20, 700, 400)},
        {second, 0, 0, QRect(1920 + 1280 - 370, 100 + 1024 - 181, 350, 161)},
        {QRect(), 700, 400, QRect(50, 60, 700, 400)}, // no screen: keeps its place
    };
    for (const Case& c : cases) {
        const QRect g = DialogRules::errorListGeometry(c.screen, start, c.w, c.h);
        EXPECT_EQ(g, c.expected) << c.w << "x" << c.h;
        // An empty rectangle has no right edge to measure the gap from.
        if (!c.screen.isEmpty()) {
            EXPECT_EQ(c.screen.right() - g.right(), 20);
        }
    }
}

} // namespace
