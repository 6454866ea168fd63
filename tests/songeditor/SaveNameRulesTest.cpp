/*
 * Checks how a typed song name is cleaned, which error code a folder and name lead to, and how the
 * editor answers each code. The last test covers the copy of a song made by SongEditorRules. The
 * file error cases run against a real temporary folder, so the codes depend on what exists there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "song/cStrophe.h"
#include "songeditor/SaveNameRules.h"
#include "songeditor/SongEditorRules.h"

namespace {

TEST(SaveNameRules, CleaningSpellsOutUmlautsAndReplacesEveryOtherSpecialCharacter) {
    // Umlauts and ß are spelled out; letters, digits and blanks stay, and other characters become
    // one "_" per code point. So "é" and the tab in "Café\tx" give two. The dot is replaced as
    // well, which means an extension has to be added after cleaning.
    const QList<std::pair<QString, QString>> cases = {
        {"Großer Gott, wir loben Dich!", "Grosser Gott_ wir loben Dich_"},
        {"Ärger über Öl", "Aerger ueber Oel"},
        {"Kommt herbei, o ihr Gläub'gen", "Kommt herbei_ o ihr Glaeub_gen"},
        {"Jesu, meine Freude (Nr. 396)", "Jesu_ meine Freude _Nr_ 396_"},
        {"Lied.rare", "Lied_rare"},
        {"Ô Seigneur", "_ Seigneur"},
        {"???", "___"},
        {"a/b", "a_b"},
        {QString::fromUtf8("Gla\xcc\x88ubige"), "Gla_ubige"}, // a + combining diaeresis
        {"Café\tx", "Caf__x"},
        {"  zwei  Blanks ", "  zwei  Blanks "},
        {QString::fromUtf8("Note \xf0\x9d\x84\x9e"), "Note _"}, // one code point, one "_"
        {"", ""},
    };
    for (const auto& [typed, cleaned] : cases)
        EXPECT_EQ(SaveNameRules::SonderzeichenWeg(typed), cleaned) << typed.toStdString();
}

TEST(SaveNameRules, FileErrorsComeFromTheFileSystemsAnswer) {
    QTemporaryDir dir;
    // Opening for writing creates the file, so this name counts as existing (0), whereas a free
    // name gives 101.
    QFile existing(dir.filePath("Lied.rare"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QDir(dir.path()).mkdir("Ordner.rare");
    struct Case {
        QString folder, name;
        int code;
    };
    // A missing folder gives 100. A name that cannot be a file gives 105: a directory, a name with
    // a separator, or one of 305 characters, beyond the usual limit of 255.
    const QList<Case> cases = {
        {dir.path(), "Neu.rare", 101},
        {dir.path(), "Lied.rare", 0},
        {dir.path(), "Ordner.rare", 105},
        {dir.path(), "a/b.rare", 105},
        {dir.path(), QString(300, u'x') + ".rare", 105},
        {dir.filePath("fehlt"), "Neu.rare", 100},
        {dir.filePath("Lied.rare"), "Neu.rare", 100}, // a file where the folder should be
        {"", "Neu.rare", 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveNameRules::fileErrorCode(c.folder, c.name), c.code)
            << c.folder.toStdString() << " / " << c.name.left(20).toStdString();
}

TEST(SaveNameRules, AnswersStopOnTheKnownErrorsAndGoOnAfterOthers) {
    struct Case {
        int code;
        QString message;
        bool stop;
    };
    // Codes 0 and 101 are no errors and stay silent. A code without a text of its own, here 102,
    // is reported with its number but does not stop.
    const QList<Case> cases = {
        {0, "", false},
        {101, "", false},
        {105, "Der Dateiname enthält undgültige Zeichen.", true},
        {100, "Das Zielverzeichnis existiert nicht.", true},
        {103, "Es ist nicht genügend Speicherplatz verfügbar.", true},
        {104, "Die Datei ist bereits geöffnet.", true},
        {102, "Die Datei konnte nicht erstellt werden. Systemfehler Nummer: 102", false},
    };
    for (const Case& c : cases) {
        const auto answer = SaveNameRules::answerTo(c.code);
        EXPECT_EQ(answer.message, c.message) << c.code;
        EXPECT_EQ(answer.stop, c.stop) << c.code;
    }
}

// The library keeps a copy of a saved song: an edit of the editor's song must not reach it.
TEST(SongEditorRules, ASongCopySharesNoStropheAndNoOrder) {
    cFolie song;
    song.titel = {"T"};
    auto s = std::make_shared<cStrophe>();
    s->text = "a";
    song.strophen.append(s);
    song.rf.first()->item = {"0"};
    // The strophes and orders are held by pointer, so a plain copy of the lists would share them
    // and show "geändert". The copy must own new objects.
    const auto copy = SongEditorRules::songCopy(song);
    s->text = "geändert";
    song.rf.first()->item.append("0");
    song.titel.append("U");
    EXPECT_EQ(copy->strophen.first()->text, "a");
    EXPECT_EQ(copy->rf.first()->item, QStringList{"0"});
    EXPECT_EQ(copy->titel, QStringList{"T"});
}

} // namespace
