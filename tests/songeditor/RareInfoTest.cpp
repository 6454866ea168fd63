/*
 * Checks the one-line text that getRareInfoFromName builds for a song of the library; an unknown
 * or empty file name gives an empty text and no message.
 */
#include <gtest/gtest.h>

#include "library/SongListSupport.h"
#include "songeditor/RareInfo.h"
#include "support/FakeDialogs.h"

namespace {

TEST(RareInfo, DisplayTextIsTitlesJoinedBySlashThenTheLanguage) {
    addSong("ab.rare", {{"A", "B"}, {}, {}, {}, {}, "Deutsch"});
    // The note is put in brackets behind each title, not once at the end.
    addSong("note.rare", {{"Amazing Grace", "Grace"}, {}, {}, {}, "2. Fassung", "Englisch"});
    addSong("none.rare", {{}, {}, {}, {}, {}, "Latein"});
    // The "<" in a title is not escaped, so the result contains two.
    addSong("lt.rare", {{"a<b", "c"}, {}, {}, {}, {}, "Deutsch"});
    struct Case {
        QString file;
        QString text;
    };
    const QList<Case> cases = {
        {"ab.rare", "A/B<Deutsch"},
        {"note.rare", "Amazing Grace (2. Fassung)/Grace (2. Fassung)<Englisch"},
        {"none.rare", "<Latein"},
        {"lt.rare", "a<b/c<Deutsch"},
        {"missing.rare", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getRareInfoFromName(c.file), c.text) << c.file.toStdString();
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty()) << "a missing song is no error";
}

} // namespace
