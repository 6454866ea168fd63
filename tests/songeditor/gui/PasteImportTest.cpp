/*
 * Checks the way of clipboard text through the import window into a song editor, and the title
 * dialog that window borrows. The fixture registers the real editors, opens one and fills the
 * clipboard; chooseClipboardRow() then does what the toolbar menu does. An editor without text
 * opens an empty import window linked to it. With text it asks first, and the answer decides
 * whether the strophes join this editor or go to a new one. On finishing, the import window writes
 * strophes and order into the linked editor and goes away.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "exchange/gui/winImportSingle.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/SongEditorImports.h"
#include "songeditor/gui/winRareEdit.h"
#include "songeditor/gui/winRareTitle.h"
#include "support/FakeDialogs.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"

namespace {

// The texts of one column from top to bottom, so a whole list can be compared in a single
// expectation.
QStringList pastedColumn(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

// Takes the first import window it meets, visible or not, so a test should have no more than one
// at a time.
winImportSingle* importWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<winImportSingle*>(w))
            return found;
    return nullptr;
}

// The song editor's "Importieren", "Aus der Zwischenablage".
class PasteIntoEditor : public ::testing::Test {
protected:
    // The scope needs the factory for as long as it lives, so it is declared after it; the editor
    // comes last and is created with both in place.
    SongEditorImports editors;
    ImportSingleEditors::Scope scope{editors};
    QPointer<winRareEdit> w = new winRareEdit;

    PasteIntoEditor() {
        w->importSingleStart(nullptr);
        // Blank lines separate the paragraphs. Of the four here "R" comes twice, which lets a test
        // see that a repeated refrain becomes one strophe used twice in the order.
        QApplication::clipboard()->setText(QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    }
    ~PasteIntoEditor() override {
        // The import windows go first, while the editor they may be linked to still exists. They
        // are listed before any is deleted, so the loop does not walk over windows that are
        // vanishing.
        QList<QPointer<QWidget>> imports;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<winImportSingle*>(window))
                imports << window;
        for (const QPointer<QWidget>& window : imports)
            delete window.data();
        if (w)
            w->rare.reset(); // nothing to ask on closing
        delete w.data();
    }
    void chooseClipboardRow() {
        // Two steps as in the real toolbar: the menu row is chosen first, then the button's action
        // carries it out.
        w->tbImport->MenuAction(QStringLiteral("Aus der Zwischenablage"));
        w->ZRToolbar1_Action(w->tbImport);
    }
};

TEST_F(PasteIntoEditor, ASongWithoutTextIsFilledWithoutAQuestion) {
    chooseClipboardRow();
    winImportSingle* import = importWindow();
    ASSERT_TRUE(import);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    EXPECT_EQ(import->efSource->toPlainText(), QString()) << "the clipboard is not read";
    EXPECT_EQ(import->winedit.data(), w.data());
}

TEST_F(PasteIntoEditor, NeinImportsIntoTheAskingEditorAfterItsStrophes) {
    w->appendStrophe(QStringLiteral("alt eins"), QString());
    w->appendStrophe(QStringLiteral("alt zwei"), QString());
    // Answer 1 is "Nein": no new editor, so the strophes are added to the one that asked.
    FakeDialogs::instance().answerNext(1);
    chooseClipboardRow();
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    QPointer<winImportSingle> import = importWindow();
    ASSERT_TRUE(import);
    EXPECT_EQ(import->winedit.data(), w.data());
    EXPECT_EQ(import->efSource->toPlainText(), QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    import->PushButton1->click();
    import->PushButton3->click();
    // The two old strophes hold numbers 0 and 1, so V1, R and V2 become 2, 3 and 4 and the second
    // R points to 3 again. The verse keys count on in the same way, to "3" and "4", and the song
    // ends with 2 + 3 = 5 strophes.
    EXPECT_EQ(pastedColumn(w->lbRf, 0), (QStringList{"2", "3", "4", "3"}));
    EXPECT_EQ(pastedColumn(w->lbRf, 1), (QStringList{"3", "Ref", "4", "Ref"}));
    EXPECT_EQ(w->rare->strophen.size(), 5);
    EXPECT_SOON(import.isNull());
}

// "Fertig" hands all strophes over at once: the editor's strophe list is rebuilt as often for
// a long text as for a short one, not once per paragraph.
TEST_F(PasteIntoEditor, ALongTextFillsTheStropheListInOneGo) {
    QList<int> rebuilds;
    for (const int paragraphs : {3, 200}) {
        QStringList text;
        for (int i = 0; i < paragraphs; ++i)
            text << QStringLiteral("Absatz %1").arg(i);
        // Empties the song and both lists, so the second round starts like the first: without
        // text, hence without a question and its answer.
        w->rare->strophen.clear();
        w->aktuaStr();
        w->lbRf->clear();
        chooseClipboardRow();
        QPointer<winImportSingle> import = importWindow();
        ASSERT_TRUE(import);
        // A song without text opens the window empty: the text is pasted into it.
        import->efSource->setPlainText(text.join(QStringLiteral("\n\n")));
        int resets = 0;
        // The import window is the connection's context, so the connection ends with the window
        // and the next round counts its own resets alone.
        QObject::connect(w->lbStr->model(), &QAbstractItemModel::modelReset, import,
                         [&resets] { ++resets; });
        import->PushButton1->click();
        import->PushButton3->click();
        EXPECT_SOON(import.isNull());
        // Fatal, because last() in the checks below needs a strophe to be there.
        ASSERT_EQ(w->rare->strophen.size(), paragraphs);
        EXPECT_EQ(w->lbStr->topLevelItemCount(), paragraphs);
        EXPECT_EQ(w->rare->strophen.last()->text, text.last());
        EXPECT_EQ(w->lbRf->topLevelItemCount(), paragraphs);
        ASSERT_EQ(w->lbStr->selectedItems().size(), 1);
        // Strophes are numbered from 0, so with 3 paragraphs the open one is "2".
        EXPECT_EQ(w->lbStr->selectedItems().first()->text(0), QString::number(paragraphs - 1))
            << "the last strophe is open";
        rebuilds << resets;
    }
    // The number of resets itself is left open; it must merely not grow from 3 paragraphs to 200.
    EXPECT_EQ(rebuilds[0], rebuilds[1]);
}

TEST_F(PasteIntoEditor, JaImportsIntoANewEditor) {
    w->appendStrophe(QStringLiteral("alt"), QString());
    FakeDialogs::instance().answerNext(0);
    chooseClipboardRow();
    winImportSingle* import = importWindow();
    ASSERT_TRUE(import);
    // Answer 0 is "Ja": the window is not linked to the asking editor, whose strophe stays
    // untouched, and it shows the clipboard text at once.
    EXPECT_EQ(import->winedit.data(), nullptr);
    EXPECT_EQ(import->efSource->toPlainText(), QStringLiteral("V1\n\nR\n\nV2\n\nR"));
}

// The import window borrows the song editor's title dialog: a sheet of its own, answering the
// window that asked; Abbrechen changes nothing.
TEST(PasteImportTitles, TheSongEditorsTitleDialogAddsAndEditsRows) {
    SongEditorTitleDialogs dialogs;
    ImportTitleDialog::Scope scope{dialogs};
    // The unique_ptr owns the window, so deleting on close is switched off below; otherwise
    // closing would free it a second time.
    std::unique_ptr<winImportSingle> import(new winImportSingle);
    import->setAttribute(Qt::WA_DeleteOnClose, false);
    import->show();
    auto openDialog = [&]() -> winRareTitle* {
        // Searches the import window's own children, so it also proves that the dialog belongs to
        // the window that asked. An answered dialog may linger hidden and is passed over.
        for (auto* d : import->findChildren<winRareTitle*>())
            if (d->isVisible())
                return d;
        return nullptr;
    };

    import->bbTitelAdd_action();
    winRareTitle* add = openDialog();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->windowTitle(), QStringLiteral("Titel hinzufügen"));
    EXPECT_EQ(add->efTitel->selectedText(), QStringLiteral("Neuer Titel"));
    EXPECT_EQ(add->windowModality(), Qt::WindowModal);
    add->efTitel->setText(QStringLiteral("Großer Gott"));
    add->pbOK->click();
    EXPECT_SOON(openDialog() == nullptr);
    // Taken after the first title was added: from here on editing must keep the count, whether it
    // is cancelled or confirmed.
    const int rows = import->lbTitel->topLevelItemCount();
    ASSERT_GE(rows, 1);
    EXPECT_EQ(import->lbTitel->topLevelItem(rows - 1)->text(0), QStringLiteral("Großer Gott"));

    import->lbTitel->clearSelection();
    import->lbTitel->topLevelItem(rows - 1)->setSelected(true);
    import->lbTitel_DoubleClick();
    winRareTitle* edit = openDialog();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->efTitel->text(), QStringLiteral("Großer Gott"));
    edit->efTitel->setText(QStringLiteral("verworfen"));
    // The changed text is thrown away with the dialog; the row must still read "Großer Gott".
    edit->pbCancel->click();
    EXPECT_SOON(openDialog() == nullptr);
    EXPECT_EQ(import->lbTitel->topLevelItemCount(), rows);
    EXPECT_EQ(import->lbTitel->topLevelItem(rows - 1)->text(0), QStringLiteral("Großer Gott"));

    import->lbTitel_DoubleClick();
    // The row is still selected from the first double click, so the same title is opened again.
    edit = openDialog();
    ASSERT_TRUE(edit);
    edit->efTitel->setText(QStringLiteral("Großer Gott, wir loben dich"));
    edit->pbOK->click();
    EXPECT_SOON(openDialog() == nullptr);
    EXPECT_EQ(import->lbTitel->topLevelItemCount(), rows);
    EXPECT_EQ(import->lbTitel->topLevelItem(rows - 1)->text(0),
              QStringLiteral("Großer Gott, wir loben dich"));
}

} // namespace
