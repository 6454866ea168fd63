/*
 * Checks the built-in info topics in three tests: the order and wording of the list, how far the
 * styles reach, and which characters are bold or underlined. Styled loads a topic's text and
 * markup into a document, from which the style is read back one position at a time. runs() turns
 * such answers into ranges, which are then cut out of the topic's text and compared as words.
 * Document positions serve directly as indexes into that text, so the two must count alike.
 */
#include <QTextDocument>
#include <gtest/gtest.h>

#include "app/InfoTopics.h"
#include "text/StyledTextDocument.h"

namespace {

// The characters of `text` on which `has` holds, as ranges [start, end).
template <typename Pred> QList<std::pair<int, int>> runs(int length, Pred has) {
    QList<std::pair<int, int>> out;
    int start = -1;
    // The loop goes one step past the end, where the position counts as off without `has` being
    // asked. That closes a run touching the end: with length 5 and hits on 3 and 4, the step i = 5
    // appends {3, 5}.
    for (int i = 0; i <= length; ++i) {
        const bool on = i < length && has(i);
        if (on && start < 0)
            start = i;
        if (!on && start >= 0) {
            out.append({start, i});
            start = -1;
        }
    }
    return out;
}

struct Styled {
    QTextDocument doc;
    int length = 0;
    // The text has to be in the document before the import, because the positions in the markup
    // refer to it.
    explicit Styled(const InfoTopic& topic) {
        StyledTextDocument::setText(doc, topic.text);
        StyledTextDocument::importPseudoHTML(doc, topic.markup, StyleMarkup::referenceWidth);
        length = StyledTextDocument::length(doc);
    }
    StyleMarkup::StyleSample at(int pos) const {
        return StyledTextDocument::styleAt(doc, pos, StyleMarkup::referenceWidth);
    }
};

} // namespace

TEST(InfoTopics, ListOrderCaptionsAndLengths) {
    struct Row {
        const char* nr;
        const char* gebiet;
        const char* inhalt;
        const char* heading;
        int length; // -1: not fixed
    };
    // The rows follow the list's own order, which is not numerical: 8 stands between 2 and 3, and
    // there is no 6.
    const Row rows[] = {
        {"0", "Allgemein", "Erste Informationen", "Herzlich Willkommen!", 840},
        {"1", "Folien", "Folien erstellen", "Folien erstellen einfach gemacht:", -1},
        {"2", "Show", "Show erstellen und anzeigen", "So gelingt die Show!", -1},
        {"8", "Show", "Tastenkürzel während der Show", "Tastaturkürzel während der Show", -1},
        {"3", "Show", "Informationen zur Maussteuerung", "Maussteuerung:", 176},
        {"4", "Show", "Informationen zum automatischen Wechseln",
         "Automatisch zur nächsten Folie wechseln:", 251},
        {"5", "Show", "Informationen zum Anzeigen der nächsten Strophe als Vorschau",
         "Vorschau auf die nächste Strophe anzeigen:", 205},
        {"7", "Allgemein", "Vorlagen", "Vorlagen benutzen", -1},
    };
    const QList<InfoTopic>& all = InfoTopics::all();
    // A wrong size ends the test here, since the loop below indexes eight entries.
    ASSERT_EQ(all.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(rows[i].nr);
        EXPECT_EQ(all[i].nr, QString(rows[i].nr));
        EXPECT_EQ(all[i].gebiet, QString(rows[i].gebiet));
        EXPECT_EQ(all[i].inhalt, QString(rows[i].inhalt));
        EXPECT_EQ(all[i].text.split(QChar(0x0D)).first(), QString(rows[i].heading));
        EXPECT_FALSE(all[i].text.contains(QChar(0x0A)));
        if (rows[i].length >= 0) {
            EXPECT_EQ(all[i].text.size(), rows[i].length);
        }
        // The markup's last position is the text's length in UTF-8 bytes plus one.
        const QString end = QString::number(all[i].text.toUtf8().size() + 1);
        // Characters and bytes differ: "für" has size() 3 but 4 bytes in UTF-8, so its end
        // position would be 5.
        EXPECT_TRUE(all[i].markup.endsWith(end + ";</A>")) << all[i].markup.right(12).toStdString();
    }
    EXPECT_EQ(InfoTopics::find("0")->text, InfoTopics::welcomeText());
    EXPECT_EQ(InfoTopics::find("0")->markup, InfoTopics::welcomeMarkup());
    EXPECT_EQ(InfoTopics::find("6"), nullptr);
    EXPECT_TRUE(InfoTopics::find("7")->text.endsWith(QChar(0x0D)));
    // 23 pieces mean 22 paragraph marks, as split() keeps empty pieces too.
    EXPECT_EQ(InfoTopics::find("8")->text.split(QChar(0x0D)).size(), 23);
}

// Every topic's styles reach its last character although the markup's end positions lie past
// the end of the text: Verdana, black, the heading italic.
TEST(InfoTopics, StylesCoverTheWholeText) {
    for (const InfoTopic& topic : InfoTopics::all()) {
        SCOPED_TRACE(topic.nr.toStdString());
        Styled s(topic);
        // The heading stops before the first 0x0D, so that mark itself must already be upright.
        const int headingLength = int(topic.text.indexOf(QChar(0x0D)));
        for (int i = 0; i < s.length; ++i) {
            const auto st = s.at(i);
            // ASSERT ends the test at the first wrong position instead of reporting the same
            // failure for each character after it.
            ASSERT_EQ(st.font, QString("Verdana")) << i;
            ASSERT_EQ(st.red + st.green + st.blue, 0) << i;
            ASSERT_EQ(st.italic, i < headingLength) << i;
            ASSERT_GT(st.size, 0) << i;
        }
        EXPECT_EQ(s.at(0).size, topic.nr == "8" || topic.nr == "7"   ? 24
                                : topic.nr == "4" || topic.nr == "5" ? 18
                                                                     : 20);
        EXPECT_EQ(s.at(s.length - 1).size, 14);
    }
}

TEST(InfoTopics, BoldFallsOnTheKeyLabels) {
    // Topic 3: the word "Klicken:".
    {
        Styled s(*InfoTopics::find("3"));
        const auto bold = runs(s.length, [&](int i) { return s.at(i).bold; });
        ASSERT_EQ(bold.size(), 1);
        EXPECT_EQ(InfoTopics::find("3")->text.mid(bold[0].first, bold[0].second - bold[0].first),
                  QString("Klicken:"));
    }
    // Topic 8: each key line's label, up to and including its colon (a blank after it may be
    // bold too), and nothing else.
    const InfoTopic& topic = *InfoTopics::find("8");
    Styled s(topic);
    const QString& text = topic.text;
    const auto bold = runs(s.length, [&](int i) { return s.at(i).bold; });
    QStringList labels;
    for (const auto& [start, end] : bold) {
        // The first half of the condition keeps start - 1 from becoming index -1 when a bold run
        // opens the text.
        ASSERT_TRUE(start == 0 || text[start - 1] == QChar(0x0D)) << start;
        const QString label = text.mid(start, end - start).trimmed();
        EXPECT_TRUE(label.endsWith(':')) << label.toStdString();
        // A second colon would mean that two labels had run together into one bold range.
        EXPECT_EQ(label.count(':'), 1) << label.toStdString();
        labels << label;
    }
    EXPECT_EQ(labels,
              QStringList({"Tabulator:", "Shift-Tabulator:", "Pfeil rechts, links:", "L:", "S:",
                           "F:", "Umschalt-F:", "E:", "B:", "W:", "I:", "V:", "Esc:", "Shift:"}));
    QString underlined;
    // The bar closes each range, so two underlined letters side by side would give "LS|" and not
    // "L|S|".
    for (const auto& [start, end] : runs(s.length, [&](int i) { return s.at(i).underline; }))
        underlined += text.mid(start, end - start) + '|';
    EXPECT_EQ(underlined, QString("L|S|F|F|e|b|w|"));
    // The underlined letters stand in the words the keys are named after.
    EXPECT_EQ(text.mid(377, 5), QString("Liste"));
    // The offsets are fixed numbers: a change in the length of the text before these words means
    // new numbers here.
    EXPECT_EQ(text.mid(621, 8), QString("einfügen"));
    EXPECT_EQ(text.mid(663, 5), QString("black"));
    EXPECT_EQ(text.mid(684, 5), QString("weiss"));
}
