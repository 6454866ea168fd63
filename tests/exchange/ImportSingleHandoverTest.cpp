/*
 * Checks what ImportSingleHandover passes from a grouped song text to a song editor. Grouped first
 * takes the engine through splitting into paragraphs and grouping into strophes, because handOver
 * works on that result. RecordingEditor keeps whatever it is given, and the tests compare its
 * lists afterwards. The last argument of handOver separates a new editor from one that already
 * holds a song, and both cases are covered.
 */
#include <QTextDocument>
#include <gtest/gtest.h>

#include "exchange/ImportSingleHandover.h"
#include "exchange/ImportSingleText.h"
#include "song/cFolie.h"

namespace {

// A song editor that records what it is given.
struct RecordingEditor : ImportSingleEditor {
    QStringList titles, copyrights, texts, keys, order;
    QList<std::pair<QString, QString>> books;
    // Strophes the editor is taken to hold already. strophenCount includes them, so order numbers
    // for new strophes start behind them.
    int strophenBefore = 0;
    int fine = 0;
    void appendTitle(const QString& title) override { titles.append(title); }
    int bookRowCount() const override { return int(books.size()); }
    void appendBook(const QString& book, const QString& number) override {
        books.append({book, number});
    }
    void setCopyright(const QString& text) override { copyrights.append(text); }
    int strophenCount() const override { return strophenBefore + int(texts.size()); }
    void appendStrophen(const QList<std::pair<QString, QString>>& strophes) override {
        for (const auto& [text, key] : strophes) {
            texts.append(text);
            // The text was appended just before, so an empty key becomes the strophe's number
            // counted from 1.
            keys.append(key.isEmpty() ? QString::number(texts.size()) : key);
        }
    }
    void appendOrderRow(const QString& row) override { order.append(row); }
    void importSingleFine() override { ++fine; }
};

// doc has to be declared before engine, which is built with its address. The constructor keeps the
// needed order: getAbsatz finds the paragraphs that getStrophen then groups.
struct Grouped {
    QTextDocument doc;
    ImportSingleText engine{&doc};
    explicit Grouped(const QString& text) {
        doc.setPlainText(text);
        ImportSingleText::Selection s;
        engine.getAbsatz(s);
        engine.page = ImportSingleText::strophesPage;
        engine.getStrophen();
    }
};

TEST(ImportSingleHandover, NewEditorGetsStrophesKeysAndOrder) {
    struct Case {
        const char* text;
        QStringList texts, keys, order;
    };
    // Order rows are strophe numbers counted from 0, one for each song text paragraph. V1, R, V2,
    // R hands R over once and gives 0, 1, 2, 1.
    const Case cases[] = {
        {"V1\n\nR\n\nV2\n\nR", {"V1", "R", "V2"}, {"", "Ref", ""}, {"0", "1", "2", "1"}},
        {"R\n\nV\n\nR", {"R", "V"}, {"Ref", ""}, {"0", "1", "0"}},
        {"Copyright X", {}, {}, {}},
    };
    for (const Case& c : cases) {
        Grouped g(QString::fromUtf8(c.text));
        RecordingEditor editor;
        ImportSingleHandover::handOver(g.engine, {}, editor, true);
        EXPECT_EQ(editor.texts, c.texts) << c.text;
        // The keys come from the engine, since the recording editor replaces empty ones with
        // numbers.
        QStringList keys;
        for (const auto& s : g.engine.strophen)
            keys.append(s->key);
        EXPECT_EQ(keys, c.keys) << c.text;
        EXPECT_EQ(editor.order, c.order) << c.text;
        EXPECT_EQ(editor.books, (QList<std::pair<QString, QString>>{{cFolie::keinBuch, ""}}));
        EXPECT_EQ(editor.copyrights, QStringList{QString()});
        EXPECT_EQ(editor.fine, 1);
    }
}

TEST(ImportSingleHandover, StrophesWithoutParagraphsAreLeftOut) {
    Grouped g(QStringLiteral("A\n\nB\n\nC"));
    // The strophe of B stays in the engine without a paragraph. It is skipped in the handover and
    // the numbers close up, so C at index 2 gets nr 1.
    g.doc.setPlainText(QStringLiteral("A\n\nC\n\nA"));
    ImportSingleText::Selection s;
    g.engine.getAbsatz(s);
    g.engine.getStrophen();
    RecordingEditor editor;
    ImportSingleHandover::handOver(g.engine, {}, editor, true);
    EXPECT_EQ(editor.texts, (QStringList{"A", "C"}));
    EXPECT_EQ(editor.order, (QStringList{"0", "1", "0"}));
    EXPECT_EQ(g.engine.strophen[2]->nr, 1);
}

TEST(ImportSingleHandover, BoundEditorKeepsWhatItHolds) {
    Grouped g(QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    RecordingEditor editor;
    // With two strophes present, the order 0, 1, 2, 1 is shifted to 2, 3, 4, 3.
    editor.strophenBefore = 2;
    editor.books = {{"Buch", "1"}};
    ImportSingleHandover::Content content;
    content.titles = {"Erster", "Zweiter"};
    ImportSingleHandover::handOver(g.engine, content, editor, false);
    EXPECT_EQ(editor.order, (QStringList{"2", "3", "4", "3"}));
    EXPECT_EQ(editor.titles, (QStringList{"Erster", "Zweiter"}));
    EXPECT_EQ(editor.books.size(), 1) << "no placeholder beside an existing row";
    EXPECT_TRUE(editor.copyrights.isEmpty()) << "an empty copyright leaves the editor's";

    content.copyright = QStringLiteral("(c) Neu");
    content.books = {{"A", "12"}, {"B", ""}};
    RecordingEditor second;
    ImportSingleHandover::handOver(g.engine, content, second, false);
    EXPECT_EQ(second.copyrights, QStringList{"(c) Neu"});
    EXPECT_EQ(second.books, (QList<std::pair<QString, QString>>{{"A", "12"}, {"B", ""}}));
}

} // namespace
