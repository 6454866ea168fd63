#include "support/TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "exchange/ImportSingleHandover.h"
#include "exchange/gui/winImportSingle.h"
#include "library/gui/winBucheintrag.h"
#include "support/FakeDialogs.h"
#include "support/gui/RealDrag.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

// What one editor has received, list by list in call order. strophenBefore is set by a test to
// pretend that the song already had strophes before the import.
struct Recorded {
    QStringList texts, keys, order, copyrights, titles, books;
    int strophenBefore = 0;
};

// Holds just a reference to its record. The window gets it as a unique_ptr and may drop it at any
// time, so the results have to live outside it, in FakeSingleEditors.
class Forward final : public ImportSingleEditor {
public:
    explicit Forward(Recorded& r) : r_(r) {}
    void appendTitle(const QString& title) override { r_.titles.append(title); }
    int bookRowCount() const override { return 1; }
    void appendBook(const QString& book, const QString&) override { r_.books.append(book); }
    void setCopyright(const QString& text) override { r_.copyrights.append(text); }
    // Grows during the hand-over: with 2 strophes before and 3 appended it returns 5.
    int strophenCount() const override { return r_.strophenBefore + int(r_.texts.size()); }
    void appendStrophen(const QList<std::pair<QString, QString>>& strophes) override {
        for (const auto& [text, key] : strophes) {
            r_.texts.append(text);
            // An empty key is replaced by the position among all keys, refrains included. After
            // "1" and "Ref" the next empty key becomes "3", not "2".
            r_.keys.append(key.isEmpty() ? QString::number(r_.keys.size() + 1) : key);
        }
    }
    void appendOrderRow(const QString& row) override { r_.order.append(row); }
    void importSingleFine() override {}

private:
    Recorded& r_;
};

// Song editors as plain objects whose hand-over calls are recorded.
class FakeSingleEditors final : public ImportSingleEditors {
public:
    QObject started;
    QObject bound;
    Recorded atStarted, atBound;
    int starts = 0;
    QObject* startEditor() override {
        ++starts;
        return &started;
    }
    // Tells the two editors apart by address. Null or an unknown object yields no editor, which is
    // how an editor that has been closed looks to the window.
    std::unique_ptr<ImportSingleEditor> editorFor(QObject* editor) override {
        if (editor == &started)
            return std::make_unique<Forward>(atStarted);
        if (editor == &bound)
            return std::make_unique<Forward>(atBound);
        return nullptr;
    }
};

// Reads top-level rows only, so a row that had become the child of another would be absent from
// the result.
QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

// Without `to` this places a bare caret; with it, the text from `from` up to `to` is selected and
// the caret ends at `to`. A paragraph break counts as one position.
void setCaret(myPasteEditf* field, int from, int to = -1) {
    QTextCursor c(field->document());
    c.setPosition(from);
    if (to >= 0)
        c.setPosition(to, QTextCursor::KeepAnchor);
    field->setTextCursor(c);
}

// The order of members matters: the fakes and their scope exist before the window is built.
// TearDown deletes the window while they still live, and the QPointer is null by then if the
// window has closed itself after a hand-over.
class ImportSingleWindow : public ::testing::Test {
protected:
    FakeSingleEditors editors;
    ImportSingleEditors::Scope scope{editors};
    QPointer<winImportSingle> w = new winImportSingle;
    void TearDown() override { delete w.data(); }
    // Inserts at the caret as an edit of the document and replaces a selection if there is one.
    // The window is made active first because keyboard focus takes effect only in the active
    // window.
    void type(const QString& text) {
        QApplication::setActiveWindow(w);
        w->efSource->setFocus();
        w->efSource->textCursor().insertText(text);
    }
};

TEST_F(ImportSingleWindow, ClipboardSongToStrophesAndHandOver) {
    EXPECT_EQ(w->windowTitle(), "Lied Importieren");
    EXPECT_EQ(w->efSource->parentWidget()->size(), QSize(780, 497));
    EXPECT_FALSE(w->bbTitleGet->isEnabled());
    // Mixes the three kinds of line end (CRLF, LF and a lone CR) with blanks at both ends. All
    // become "\n", and the outer blanks and the last line end go.
    QApplication::clipboard()->setText(QStringLiteral("  V1\r\n\r\nR\n\nV2\r\rR  \n"));
    w->getClipText();
    EXPECT_EQ(w->efSource->toPlainText(), QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    EXPECT_TRUE(w->bbTitleGet->isEnabled());
    EXPECT_TRUE(w->bbCopyrightGet->isEnabled());

    w->PushButton1->click();
    EXPECT_EQ(w->plContent->currentIndex(), 1);
    // "R" occurs twice and so becomes the refrain. The verses are numbered without counting it,
    // which gives V2 the number 2 although it is the third paragraph.
    EXPECT_EQ(column(w->lbStrophen, 1), (QStringList{"1", "Ref", "2", "Ref"}));
    EXPECT_EQ(w->lbStrophen->topLevelItem(1)->foreground(1).color(), QColor(0, 255, 0));
    EXPECT_EQ(w->lbStrophen->topLevelItem(2)->foreground(1).color(), QColor(0, 0, 255));
    EXPECT_TRUE(w->stStropheInfo->font().italic());
    w->lbStrophen->topLevelItem(2)->setSelected(true);
    // Selecting a row replaces the italic text shown without a selection by the strophe itself,
    // set upright.
    EXPECT_EQ(w->stStropheInfo->text(), QStringLiteral("V2"));
    EXPECT_FALSE(w->stStropheInfo->font().italic());

    w->PushButton3->click();
    // The repeated refrain is handed over once. The order rows are zero-based indexes into these
    // three texts, so 0, 1, 2, 1 sings the refrain again after V2.
    EXPECT_EQ(editors.atStarted.texts, (QStringList{"V1", "R", "V2"}));
    EXPECT_EQ(editors.atStarted.keys, (QStringList{"1", "Ref", "3"}));
    EXPECT_EQ(editors.atStarted.order, (QStringList{"0", "1", "2", "1"}));
    // The window goes away by itself after the hand-over, possibly not before the event loop runs,
    // hence the wait.
    EXPECT_SOON(w.isNull());
}

// The song already holds two strophes, so each index of the order moves up by two: 0, 1, 2, 1
// becomes 2, 3, 4, 3. Without the shift the rows would point at the old strophes.
TEST_F(ImportSingleWindow, BoundEditorGetsRowsAfterItsStrophes) {
    w->winedit = &editors.bound;
    editors.atBound.strophenBefore = 2;
    type(QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    w->PushButton1_Action();
    w->PushButton3_Action();
    EXPECT_EQ(editors.starts, 0);
    EXPECT_EQ(editors.atBound.order, (QStringList{"2", "3", "4", "3"}));
    EXPECT_TRUE(editors.atBound.copyrights.isEmpty());
}

// The bound editor is destroyed while the window still refers to it. The hand-over has to notice
// this and start a new editor instead of using the dead object.
TEST_F(ImportSingleWindow, ClosedBoundEditorMeansANewOne) {
    auto* gone = new QObject;
    w->winedit = gone;
    delete gone;
    type(QStringLiteral("A"));
    w->PushButton1_Action();
    w->PushButton3_Action();
    EXPECT_EQ(editors.starts, 1);
    EXPECT_EQ(editors.atStarted.texts, QStringList{"A"});
}

TEST_F(ImportSingleWindow, CopyrightTakeOver) {
    type(QStringLiteral("Vers eins\n\nText: Anna"));
    // The second paragraph begins at 11 (nine letters and two breaks), so 13 lies inside "Text:
    // Anna". With no selection, the whole paragraph under the caret is taken.
    setCaret(w->efSource, 13);
    w->bbCopyrightGet_action();
    w->bbCopyrightGet_action();
    // Each take-over appends to the field without a separator, so two calls give the text twice in
    // a row.
    EXPECT_EQ(w->efCopyright->toPlainText(), QStringLiteral("Text: AnnaText: Anna"));
    // Restyling after the take-over is no text change: the mark stays.
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 3}));
    w->PushButton1_Action();
    // The paragraph marked 3 is left out of the strophes; the one marked 1 is song text and
    // becomes one.
    EXPECT_EQ(column(w->lbStrophen, 2), QStringList{"Vers eins"});

    w->PushButton2_Action();
    // Going back to the capture page works the marks out again from the text, so the 3 set by the
    // take-over is lost and the paragraph counts as song text.
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 1})) << "guessed anew";
    w->efCopyright->clear();
    setCaret(w->efSource, 4, 10);
    w->bbCopyrightGet_action();
    // Positions 4 to 10 cover the blank, "eins" and one break. A selection is copied unchanged,
    // outer blanks included, and leaves the marks alone.
    EXPECT_EQ(w->efCopyright->toPlainText(), QStringLiteral(" eins\n"));
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 1}));
}

TEST_F(ImportSingleWindow, IgnoreButtonAndEditingOnTheStrophesPage) {
    type(QStringLiteral("Erde\n\nHimmel\n\nErde"));
    w->PushButton1_Action();
    // "Himmel" spans 6 to 12, so the caret is inside the middle paragraph, and the button acts on
    // that one.
    setCaret(w->efSource, 8);
    EXPECT_EQ(w->pbIgnore->text(), QStringLiteral("Absatz ignorieren"));
    w->pbIgnore->click();
    EXPECT_EQ(w->pbIgnore->text(), QStringLiteral("Absatz berücksichtigen"));
    // Ignoring the middle paragraph removes its row at once. A second click brings it back with
    // its old number.
    EXPECT_EQ(column(w->lbStrophen, 1), (QStringList{"Ref", "Ref"}));
    w->pbIgnore->click();
    EXPECT_EQ(column(w->lbStrophen, 1), (QStringList{"Ref", "1", "Ref"}));

    // The only paragraph of a strophe keeps its strophe and colour while it is edited.
    setCaret(w->efSource, 12);
    // The caret stands right behind "Himmel", and the edit has to be counted to that paragraph
    // rather than to the break that follows.
    w->efSource->textCursor().insertText(QStringLiteral("reich"));
    EXPECT_EQ(column(w->lbStrophen, 2), (QStringList{"Erde", "Himmelreich", "Erde"}));
    // Three rows but two strophes, because both "Erde" rows share one.
    EXPECT_EQ(w->engine.strophen.size(), 2);
    EXPECT_EQ(w->lbStrophen->topLevelItem(1)->foreground(1).color(), QColor(0, 255, 0));

    w->efSource->clear();
    EXPECT_FALSE(w->pbIgnore->isEnabled());
}

TEST_F(ImportSingleWindow, OversizedClipboardIsNotInserted) {
    // One character above the limit. The text is refused whole, not cut to length, and a message
    // says so.
    QApplication::clipboard()->setText(QString(winImportSingle::maxClipboardText + 1, u'x'));
    w->getClipText();
    EXPECT_TRUE(w->efSource->toPlainText().isEmpty());
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Der Text in der Zwischenablage ist zu lang und wurde nicht eingefügt."});
    auto* picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    // The clipboard now holds an image without text, so there is nothing to insert.
    w->getClipText();
    EXPECT_TRUE(w->efSource->toPlainText().isEmpty());
}

TEST_F(ImportSingleWindow, SelectAllTakesTheFocusedField) {
    type(QStringLiteral("Lied"));
    w->_BearbeitenAllesAuswaehlen_Action();
    EXPECT_EQ(w->efSource->textCursor().selectedText(), QStringLiteral("Lied"));
    // Drops the selection made before, so that the last check can tell whether the second call
    // selected anything here while the title list had the focus.
    setCaret(w->efSource, 0);
    w->lbTitel->setFocus();
    w->_BearbeitenAllesAuswaehlen_Action();
    EXPECT_FALSE(w->efSource->textCursor().hasSelection());
}

// The title dialog as a record of what was asked; OK is the test's call of `accept`.
class FakeTitleDialog final : public ImportTitleDialog {
public:
    // One call of open. Its callback is kept, which lets a test look at the window's state while
    // the dialog is still unanswered.
    struct Opened {
        QWidget* window;
        Request request;
        std::function<void(const QString&)> accepted;
    };
    QList<Opened> opened;
    void open(QWidget* window, const Request& request,
              std::function<void(const QString&)> accepted) override {
        opened.append({window, request, std::move(accepted)});
    }
    void accept(QString text) { // by value: the text may come from the record itself
        // Taken off the list before the callback runs, so `opened` afterwards holds the requests
        // still unanswered, and one made by the callback would not be removed by mistake. There
        // has to be at least one entry.
        const Opened last = opened.takeLast();
        last.accepted(text);
    }
};

// The base fixture has created the window before titleScope is set up, so the tests rely on the
// title dialog being looked up when it is opened. TearDown deletes the window before this fake
// goes.
class ImportSingleCapture : public ImportSingleWindow {
protected:
    FakeTitleDialog titles;
    ImportTitleDialog::Scope titleScope{titles};
    FakeDialogs& dialogs = FakeDialogs::instance();

    // The book-entry dialog that is open over the window.
    winBucheintrag* bookDialog() const {
        for (auto* d : w->findChildren<winBucheintrag*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
    // Enters each title as an accepted new one, without going through the dialog.
    void addTitles(const QStringList& rows) {
        for (const QString& row : rows)
            w->titleAccepted(row, true, 0);
    }
    // value() gives an empty string for a missing column, so a row such as {"A"} is a book without
    // a number.
    void addBooks(const QList<QStringList>& rows) {
        for (const QStringList& row : rows)
            w->lbBuchAppendRow(row.value(0), row.value(1));
    }
    // A negative row just clears the selection. Clearing first also makes selecting the same row
    // again a change of selection.
    static void select(QTreeWidget* list, int row) {
        list->clearSelection();
        if (row >= 0)
            list->topLevelItem(row)->setSelected(true);
    }
    // Takes over `data` and deletes it, since the events do not own it. They go to the viewport
    // because that is where a scroll area receives its drops.
    void drop(QTreeWidget* list, QMimeData* data) {
        // A drop reaches only the widget that the drag entered.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
        delete data;
    }
    static QMimeData* textData(const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        return data;
    }
    // A cursor's charFormat describes the character before it, so the cursor is set one further to
    // read the character at `position`.
    QColor colourAt(int position) const {
        QTextCursor c(w->efSource->document());
        c.setPosition(position + 1);
        return c.charFormat().foreground().color();
    }
};

TEST_F(ImportSingleCapture, TitleTakeOverMarksTheParagraphOrProposesTheSelection) {
    type(QStringLiteral("Lobt Gott\n\n  Herr, bleibe  \n\nEG Nr. 1"));
    ASSERT_EQ(w->engine.abstype.size(), 3);
    ASSERT_EQ(w->engine.abstype[1], 1);
    // Whatever was guessed for "EG Nr. 1" is merely remembered; what counts is that marking the
    // second paragraph leaves it unchanged.
    const qint32 last = w->engine.abstype[2];
    setCaret(w->efSource, 14);
    w->bbTitleGet->setEnabled(true);
    w->bbTitleGet_action();
    ASSERT_EQ(titles.opened.size(), 1);
    EXPECT_EQ(titles.opened[0].window, w.data());
    EXPECT_EQ(titles.opened[0].request.prompt, QStringLiteral("Titel hinzufügen:"));
    EXPECT_EQ(titles.opened[0].request.title, QStringLiteral("Titel hinzufügen"));
    // Without a selection the paragraph is proposed with its outer blanks removed, and it is
    // marked 3 before the dialog is answered.
    EXPECT_EQ(titles.opened[0].request.proposal, QStringLiteral("Herr, bleibe"));
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 3, last}));
    EXPECT_EQ(colourAt(11), QColor(0, 0, 0)) << "black while the dialog is open";
    titles.opened.clear(); // Abbrechen: the mark stays

    // The last paragraph is marked like every other one.
    w->engine.abstype[2] = 1;
    // The caret at the very end of the text still belongs to the last paragraph, although no break
    // follows it.
    setCaret(w->efSource, int(w->efSource->toPlainText().size()));
    w->bbTitleGet_action();
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 3, 3}));
    // 10 is the mark of an ignored paragraph. A title may be taken from it, but the mark must not
    // become 3, or the user's choice would be lost.
    w->engine.abstype[0] = 10;
    setCaret(w->efSource, 0);
    w->bbTitleGet_action();
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{10, 3, 3})) << "an ignored paragraph stays so";

    // A selection is proposed exactly as selected and marks nothing.
    setCaret(w->efSource, 9, 13);
    w->bbTitleGet_action();
    EXPECT_EQ(titles.opened.last().request.proposal, QStringLiteral("\n\n  "));
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{10, 3, 3}));
    titles.accept(QStringLiteral("Erster"));
    // Drops the two earlier requests that were opened but not answered.
    titles.opened.clear();

    w->efSource->clear();
    w->bbTitleGet_action();
    EXPECT_TRUE(titles.opened.isEmpty()) << "no text, no dialog";
}

TEST_F(ImportSingleCapture, TitleAddEditAndDrop) {
    w->bbTitelAdd_action();
    ASSERT_EQ(titles.opened.size(), 1);
    EXPECT_EQ(titles.opened[0].request.proposal, QStringLiteral("Neuer Titel"));
    titles.accept(QStringLiteral("Eins"));
    w->bbTitelAdd_action();
    // An empty title that is confirmed still gives a row; it is not treated as a cancelled dialog.
    titles.accept(QString());
    EXPECT_EQ(column(w->lbTitel, 0), (QStringList{"Eins", ""}));

    // A confirmed edit replaces its row in place, never appends.
    select(w->lbTitel, 0);
    w->lbTitel_DoubleClick();
    ASSERT_EQ(titles.opened.size(), 1);
    EXPECT_EQ(titles.opened[0].request.title, QStringLiteral("Titel bearbeiten"));
    EXPECT_EQ(titles.opened[0].request.prompt, QStringLiteral("Titel bearbeiten:"));
    EXPECT_EQ(titles.opened[0].request.proposal, QStringLiteral("Eins"));
    titles.accept(QStringLiteral("<Eins>"));
    // Row 0 changes and the empty row stays. The angle brackets are kept as plain characters.
    EXPECT_EQ(column(w->lbTitel, 0), (QStringList{"<Eins>", ""}));
    select(w->lbTitel, -1);
    w->lbTitel_DoubleClick();
    EXPECT_TRUE(titles.opened.isEmpty()) << "double click without a selected row";

    // A drop proposes exactly the dropped text; a file is refused.
    drop(w->lbTitel, textData(QStringLiteral(" Gelobt sei Gott\n")));
    ASSERT_EQ(titles.opened.size(), 1);
    EXPECT_EQ(titles.opened[0].request.title, QStringLiteral("Titel hinzufügen"));
    EXPECT_EQ(titles.opened[0].request.proposal, QStringLiteral(" Gelobt sei Gott\n"));
    // Taken as the title, it is one line without the blanks around it (a line selected whole
    // brings its line end).
    titles.accept(titles.opened[0].request.proposal);
    EXPECT_EQ(column(w->lbTitel, 0).last(), QStringLiteral("Gelobt sei Gott"));
    // This data carries a file address and a text. The text alone would be accepted, so the
    // address has to decide the refusal.
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/lied.txt"))});
    file->setText(QStringLiteral("/tmp/lied.txt"));
    drop(w->lbTitel, file);
    EXPECT_TRUE(titles.opened.isEmpty());
}

// The button and the key (8 is Backspace) share one question, and a single remaining title is kept
// without asking. With two titles and no selection the question is still asked, but confirming it
// removes nothing.
TEST_F(ImportSingleCapture, TitleRemovalAsksAndKeepsTheLastTitle) {
    struct Case {
        const char* name;
        QStringList rows;
        int selected;
        bool fromKey;
        int answer; // -1: no question expected
        QStringList after;
    };
    const QList<Case> cases = {
        {"one title, button only beeps", {"A"}, 0, false, -1, {"A"}},
        {"one title, Backspace does nothing", {"A"}, 0, true, -1, {"A"}},
        {"Abbrechen keeps it", {"A", "B"}, 1, false, 0, {"A", "B"}},
        {"Löschen by the button", {"A", "B"}, 1, false, 1, {"A"}},
        {"Löschen by the key", {"A", "B", "C"}, 0, true, 1, {"B", "C"}},
        {"nothing selected, nothing removed", {"A", "B"}, -1, true, 1, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same window, so rows and recorded questions are cleared for each;
        // otherwise questions[0] could belong to an earlier case.
        w->lbTitel->clear();
        dialogs.clear();
        addTitles(c.rows);
        select(w->lbTitel, c.selected);
        if (c.answer >= 0)
            dialogs.answerNext(c.answer);
        if (c.fromKey)
            EXPECT_FALSE(w->lbTitel_KeyDown(8));
        else
            w->bbTitelRem_action();
        EXPECT_EQ(column(w->lbTitel, 0), c.after);
        ASSERT_EQ(dialogs.questions.size(), c.answer >= 0 ? 1 : 0);
        if (c.answer < 0)
            continue;
        const QuestionRequest& q = dialogs.questions[0];
        EXPECT_EQ(q.question, QStringLiteral("Wollen Sie den Titel wirklich löschen?"));
        EXPECT_EQ(q.explanation, QStringLiteral("Dieses kann nicht wiederrufen werden!"));
        EXPECT_EQ(q.caption0, QStringLiteral("Abbrechen"));
        EXPECT_EQ(q.caption1, QStringLiteral("Löschen"));
        EXPECT_EQ(q.caption2, QString());
        EXPECT_EQ(q.defaultButton, 0);
        EXPECT_EQ(q.cancelButton, 0);
        // The icon is the one part of the question that depends on the way in: 2 from the key, 1
        // from the button.
        EXPECT_EQ(q.icon, c.fromKey ? 2 : 1);
    }
    dialogs.clear();
    // Other keys ask nothing, though the list still has rows from the last case.
    EXPECT_FALSE(w->lbTitel_KeyDown('A'));
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// The button needs a selected row and more than one title, and is worked out anew when the
// selection changes. Adding "B" while "A" stays selected therefore leaves it disabled until a row
// is selected again.
TEST_F(ImportSingleCapture, TitleRemoveButtonFollowsTheSelection) {
    addTitles({"A"});
    select(w->lbTitel, 0);
    EXPECT_FALSE(w->bbTitelRem->isEnabled()) << "one title";
    addTitles({"B"});
    EXPECT_FALSE(w->bbTitelRem->isEnabled()) << "a new row changes no selection";
    select(w->lbTitel, 1);
    EXPECT_TRUE(w->bbTitelRem->isEnabled());
    select(w->lbTitel, -1);
    EXPECT_FALSE(w->bbTitelRem->isEnabled());
}

TEST_F(ImportSingleCapture, BookTakeOverSplitsAndMarksTheParagraph) {
    type(QStringLiteral("Lobt Gott\n\nLiederbuch Nr. 0815"));
    setCaret(w->efSource, 14);
    w->bbBuchGet_action();
    // The dialog is modal to the window, but opening it does not block, so the test can go on and
    // operate it.
    winBucheintrag* d = bookDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Neuer Bucheintrag"));
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->efBuch->text(), QStringLiteral("Liederbuch"));
    // The paragraph is split at "Nr." and the number loses its leading zero, so 0815 arrives as
    // 815.
    EXPECT_EQ(d->efNr->text(), QStringLiteral("815"));
    d->pbOK->click();
    EXPECT_EQ(column(w->lbBuch, 0), QStringList{"Liederbuch"});
    EXPECT_EQ(column(w->lbBuch, 1), QStringList{"815"});

    // A song-text paragraph turns dark blue at once and stays so after Abbrechen.
    ASSERT_EQ(w->engine.abstype.value(0), 1);
    setCaret(w->efSource, 3);
    w->bbBuchGet_action();
    // Mark 2 stands for a book paragraph. It is set before the dialog is answered and not taken
    // back by pbCancel, which leaves the list at one row.
    EXPECT_EQ(w->engine.abstype.value(0), 2);
    EXPECT_EQ(colourAt(2), QColor(0, 0, 153));
    ASSERT_NE(bookDialog(), nullptr);
    // Without a number in the paragraph, all of it becomes the book name.
    EXPECT_EQ(bookDialog()->efBuch->text(), QStringLiteral("Lobt Gott"));
    bookDialog()->pbCancel->click();
    EXPECT_EQ(colourAt(2), QColor(0, 0, 153));
    EXPECT_EQ(w->lbBuch->topLevelItemCount(), 1);

    // A selection over two lines reaches the one-line book field whole; nothing is marked.
    w->efSource->selectAll();
    w->efSource->textCursor().insertText(QStringLiteral("Neues\nLiederbuch Nr 12b\n\nText"));
    const QList<qint32> before = w->engine.abstype;
    // 23 characters reach exactly to the end of "12b". The line break turns into a blank in the
    // book name, and of "12b" just the digits are taken.
    setCaret(w->efSource, 0, 23);
    w->bbBuchGet_action();
    ASSERT_NE(bookDialog(), nullptr);
    EXPECT_EQ(bookDialog()->efBuch->text(), QStringLiteral("Neues Liederbuch"));
    EXPECT_EQ(bookDialog()->efNr->text(), QStringLiteral("12"));
    EXPECT_EQ(w->engine.abstype, before);
    bookDialog()->pbCancel->click();
}

// The book list does not become empty by removing its last entry: a placeholder row takes its
// place. While that row stands alone, adding or dropping a book edits it, so it does not remain
// beside the first real entry.
TEST_F(ImportSingleCapture, BookPlaceholderAfterTheLastEntry) {
    addBooks({{"EG", "1"}});
    select(w->lbBuch, 0);
    EXPECT_TRUE(w->bbBuchRemove->isEnabled());
    dialogs.answerNext(1);
    w->bbBuchRemove_action();
    EXPECT_EQ(column(w->lbBuch, 0), QStringList{"** Kein Buch **"});
    EXPECT_EQ(column(w->lbBuch, 1), QStringList{""});
    // The row was replaced without a selection change, so the button keeps its state. Selecting it
    // afresh brings the button up to date.
    EXPECT_TRUE(w->bbBuchRemove->isEnabled()) << "no selection change";
    select(w->lbBuch, -1);
    select(w->lbBuch, 0);
    EXPECT_FALSE(w->bbBuchRemove->isEnabled()) << "the placeholder selected";

    // Adding, taking over or dropping now edits row 0 with empty fields.
    w->bbBuchAdd_action();
    winBucheintrag* d = bookDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Bucheintrag bearbeiten"));
    // The fields start empty; the placeholder's wording must not end up as a book name.
    EXPECT_EQ(d->efBuch->text(), QString());
    d->efBuch->setText(QStringLiteral("GL"));
    d->efNr->setText(QStringLiteral("7"));
    d->pbOK->click();
    EXPECT_EQ(column(w->lbBuch, 0), QStringList{"GL"});
    dialogs.answerNext(1);
    w->bbBuchRemove_action();
    // The only row is the placeholder again, so the drop fills it, and "Kanon Nr. 3" is split as
    // in a take-over.
    drop(w->lbBuch, textData(QStringLiteral("Kanon Nr. 3")));
    ASSERT_NE(bookDialog(), nullptr);
    EXPECT_EQ(bookDialog()->windowTitle(), QStringLiteral("Bucheintrag bearbeiten"));
    EXPECT_EQ(bookDialog()->efNr->text(), QStringLiteral("3"));
    bookDialog()->pbOK->click();
    EXPECT_EQ(column(w->lbBuch, 1), QStringList{"3"});

    // Both fields empty in new mode add a placeholder among other rows.
    addBooks({{"EG", "2"}});
    // With two real entries in the list, adding opens the dialog in its mode for new entries.
    w->bbBuchAdd_action();
    ASSERT_NE(bookDialog(), nullptr);
    EXPECT_EQ(bookDialog()->windowTitle(), QStringLiteral("Neuer Bucheintrag"));
    bookDialog()->pbOK->click();
    EXPECT_EQ(column(w->lbBuch, 0).last(), QStringLiteral("** Kein Buch **"));
}

// Differs from the titles in that a single entry may be removed, even unselected, and leaves the
// placeholder. Among two rows a selection is needed, and confirming without one changes nothing. A
// placeholder standing beside other rows can itself be deleted by key.
TEST_F(ImportSingleCapture, BookRemovalQuestions) {
    struct Case {
        const char* name;
        QList<QStringList> rows;
        int selected;
        bool fromKey;
        int answer; // -1: no question expected
        QStringList after;
    };
    const QList<Case> cases = {
        {"empty list, key does nothing", {}, -1, true, -1, {}},
        {"empty list, button only beeps", {}, -1, false, -1, {}},
        {"Abbrechen keeps it", {{"A"}, {"B"}}, 0, true, 0, {"A", "B"}},
        {"the selected row goes", {{"A"}, {"B"}}, 0, true, 1, {"B"}},
        {"unselected last row becomes the placeholder", {{"A"}}, -1, false, 1, {"** Kein Buch **"}},
        {"nothing selected among two", {{"A"}, {"B"}}, -1, false, 1, {"A", "B"}},
        {"a selected placeholder goes by key", {{"A"}, {"** Kein Buch **"}}, 1, true, 1, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->lbBuch->clear();
        dialogs.clear();
        addBooks(c.rows);
        select(w->lbBuch, c.selected);
        if (c.answer >= 0)
            dialogs.answerNext(c.answer);
        if (c.fromKey)
            EXPECT_FALSE(w->lbBuch_KeyDown(127));
        else
            w->bbBuchRemove_action();
        EXPECT_EQ(column(w->lbBuch, 0), c.after);
        ASSERT_EQ(dialogs.questions.size(), c.answer >= 0 ? 1 : 0);
        if (c.answer < 0)
            continue;
        const QuestionRequest& q = dialogs.questions[0];
        EXPECT_EQ(q.question, QStringLiteral("Wollen Sie den Bucheintrag wirklich löschen?"));
        EXPECT_EQ(q.caption0, QStringLiteral("Abbrechen"));
        EXPECT_EQ(q.caption1, QStringLiteral("Löschen"));
        EXPECT_EQ(q.defaultButton, 0);
        EXPECT_EQ(q.cancelButton, 0);
        EXPECT_EQ(q.icon, c.fromKey ? 2 : 1);
        // Asked from the key, the question belongs to the import window; asked from the button, it
        // has no parent.
        EXPECT_EQ(q.withinWindow, c.fromKey);
        EXPECT_EQ(q.parent, c.fromKey ? w.data() : nullptr);
    }
}

TEST_F(ImportSingleCapture, BookDoubleClickEditsItsRow) {
    addBooks({{"EG", "1"}, {"GL", "2"}});
    select(w->lbBuch, 1);
    w->lbBuch_DoubleClick();
    winBucheintrag* d = bookDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Bucheintrag bearbeiten"));
    EXPECT_EQ(d->efBuch->text(), QStringLiteral("GL"));
    EXPECT_EQ(d->efNr->text(), QStringLiteral("2"));
    d->efNr->setText(QStringLiteral("20"));
    d->pbOK->click();
    EXPECT_EQ(column(w->lbBuch, 1), (QStringList{"1", "20"}));
    // With no row selected a double click opens nothing, neither for editing nor for a new entry.
    select(w->lbBuch, -1);
    w->lbBuch_DoubleClick();
    EXPECT_EQ(bookDialog(), nullptr);
}

TEST_F(ImportSingleCapture, RowsReachTheSongInListOrder) {
    addTitles({"B", "A"});
    addBooks({{"EG", "1"}, {"GL", "2"}});
    // What a drag inside the list does to its rows.
    w->lbTitel->insertTopLevelItem(0, w->lbTitel->takeTopLevelItem(1));
    EXPECT_FALSE(w->lbTitel->topLevelItem(0)->flags() & Qt::ItemIsDropEnabled)
        << "a dragged row must not become a child of another";
    EXPECT_TRUE(w->lbTitel->topLevelItem(0)->flags() & Qt::ItemIsDragEnabled);
    EXPECT_EQ(w->lbBuch->dragDropMode(), QAbstractItemView::InternalMove);
    w->lbBuch->insertTopLevelItem(0, w->lbBuch->takeTopLevelItem(1));
    // Some text is needed so that there is a strophe to hand over along with the rows.
    type(QStringLiteral("V"));
    w->PushButton1_Action();
    w->PushButton3_Action();
    // The song gets the rows as they now stand in the list, not in the order in which they were
    // added.
    EXPECT_EQ(editors.atStarted.titles, (QStringList{"A", "B"}));
    EXPECT_EQ(editors.atStarted.books, (QStringList{"GL", "EG"}));
}

} // namespace

namespace {

// The capture page's lists with the mouse on a real X server: a row dropped onto another row
// lands beside it, and the song takes every row in the list's order.
class ImportSingleDrag : public ImportSingleCapture {};

// Moves row `from` with the mouse to a spot on row `onto`. A drop on the middle of a row lands
// below it (C onto A gives A, C, B), on its top quarter above it (C, A, B), and below the last row
// at the end.
TEST_F(ImportSingleDrag, EveryRowDroppedOntoARowReachesTheSong) {
    if (!RealDrag::available())
        GTEST_SKIP() << "a drag needs a window system; run under Xvfb (import_drag_xvfb)";
    const struct {
        int from, onto;
        RealDrag::Spot spot;
        QStringList titles;
    } cases[] = {
        {2, 0, RealDrag::Spot::Middle, {"A", "C", "B"}},
        {2, 0, RealDrag::Spot::TopQuarter, {"C", "A", "B"}},
        {0, 1, RealDrag::Spot::BottomQuarter, {"B", "A", "C"}},
        {0, 2, RealDrag::Spot::BelowLast, {"B", "C", "A"}},
    };
    for (const auto& c : cases) {
        // Each case needs a new window, since the hand-over closes the one before. Deleting is
        // harmless if that has already happened.
        delete w.data();
        w = new winImportSingle;
        type(QStringLiteral("V"));
        // Cuts the strophes and returns to the capture page, where the lists are visible and can
        // be dragged; the hand-over then follows directly from there.
        w->PushButton1_Action();
        w->PushButton2_Action();
        w->show();
        // Mouse input reaches the window only once the window system shows it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        addTitles({"A", "B", "C"});
        addBooks({{"EG", "1"}, {"GL", "2"}, {"KL", "3"}});
        ASSERT_TRUE(w->lbTitel->isVisible());
        RealDrag::dragRow(w->lbTitel, c.from, RealDrag::spot(w->lbTitel, c.onto, c.spot));
        RealDrag::dragRow(w->lbBuch, c.from, RealDrag::spot(w->lbBuch, c.onto, c.spot));
        w->PushButton3_Action();
        EXPECT_EQ(editors.atStarted.titles, c.titles) << c.from << " onto " << c.onto;
        QStringList books = c.titles;
        // The books were added in step with the titles, so the expected order follows by swapping
        // names: A, C, B becomes EG, KL, GL. No replacement contains a letter that a later one
        // looks for.
        books.replaceInStrings("A", "EG").replaceInStrings("B", "GL").replaceInStrings("C", "KL");
        EXPECT_EQ(editors.atStarted.books, books) << c.from << " onto " << c.onto;
        // The record only ever grows, so without this the next case would find these rows in front
        // of its own.
        editors.atStarted = {};
    }
}

} // namespace
