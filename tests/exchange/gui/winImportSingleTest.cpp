#include "support/TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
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
#include "support/FakeDialogs.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

struct Recorded {
    QStringList texts, keys, order, copyrights;
    int strophenBefore = 0;
};

class Forward final : public ImportSingleEditor {
public:
    explicit Forward(Recorded& r) : r_(r) {}
    void appendTitle(const QString&) override {}
    int bookRowCount() const override { return 1; }
    void appendBook(const QString&, const QString&) override {}
    void setCopyright(const QString& text) override { r_.copyrights.append(text); }
    int strophenCount() const override { return r_.strophenBefore + int(r_.texts.size()); }
    void appendStrophe(const QString& text, const QString& key) override {
        r_.texts.append(text);
        r_.keys.append(key.isEmpty() ? QString::number(r_.keys.size() + 1) : key);
    }
    void appendOrderRow(const QString& row) override { r_.order.append(row); }
    void importSingleFine() override {}

private:
    Recorded& r_;
};

// Song editors as plain objects whose hand-over calls are recorded.
class FakeEditors final : public ImportSingleEditors {
public:
    QObject started;
    QObject bound;
    Recorded atStarted, atBound;
    int starts = 0;
    QObject* startEditor() override {
        ++starts;
        return &started;
    }
    std::unique_ptr<ImportSingleEditor> editorFor(QObject* editor) override {
        if (editor == &started)
            return std::make_unique<Forward>(atStarted);
        if (editor == &bound)
            return std::make_unique<Forward>(atBound);
        return nullptr;
    }
};

QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out.append(list->topLevelItem(row)->text(col));
    return out;
}

void setCaret(myPasteEditf* field, int from, int to = -1) {
    QTextCursor c(field->document());
    c.setPosition(from);
    if (to >= 0)
        c.setPosition(to, QTextCursor::KeepAnchor);
    field->setTextCursor(c);
}

class ImportSingleWindow : public ::testing::Test {
protected:
    FakeEditors editors;
    ImportSingleEditors::Scope scope{editors};
    QPointer<winImportSingle> w = new winImportSingle;
    void TearDown() override { delete w.data(); }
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
    QApplication::clipboard()->setText(QStringLiteral("  V1\r\n\r\nR\n\nV2\r\rR  \n"));
    w->getClipText();
    EXPECT_EQ(w->efSource->toPlainText(), QStringLiteral("V1\n\nR\n\nV2\n\nR"));
    EXPECT_TRUE(w->bbTitleGet->isEnabled());
    EXPECT_TRUE(w->bbCopyrightGet->isEnabled());

    w->PushButton1->click();
    EXPECT_EQ(w->plContent->currentIndex(), 1);
    EXPECT_EQ(column(w->lbStrophen, 1), (QStringList{"1", "Ref", "2", "Ref"}));
    EXPECT_EQ(w->lbStrophen->topLevelItem(1)->foreground(1).color(), QColor(0, 255, 0));
    EXPECT_EQ(w->lbStrophen->topLevelItem(2)->foreground(1).color(), QColor(0, 0, 255));
    EXPECT_TRUE(w->stStropheInfo->font().italic());
    w->lbStrophen->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(w->stStropheInfo->text(), QStringLiteral("V2"));
    EXPECT_FALSE(w->stStropheInfo->font().italic());

    w->PushButton3->click();
    EXPECT_EQ(editors.atStarted.texts, (QStringList{"V1", "R", "V2"}));
    EXPECT_EQ(editors.atStarted.keys, (QStringList{"1", "Ref", "3"}));
    EXPECT_EQ(editors.atStarted.order, (QStringList{"0", "1", "2", "1"}));
    EXPECT_SOON(w.isNull());
}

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
    setCaret(w->efSource, 13);
    w->bbCopyrightGet_action();
    w->bbCopyrightGet_action();
    EXPECT_EQ(w->efCopyright->toPlainText(), QStringLiteral("Text: AnnaText: Anna"));
    // Restyling after the take-over is no text change: the mark stays.
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 3}));
    w->PushButton1_Action();
    EXPECT_EQ(column(w->lbStrophen, 2), QStringList{"Vers eins"});

    w->PushButton2_Action();
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 1})) << "guessed anew";
    w->efCopyright->clear();
    setCaret(w->efSource, 4, 10);
    w->bbCopyrightGet_action();
    EXPECT_EQ(w->efCopyright->toPlainText(), QStringLiteral(" eins\n"));
    EXPECT_EQ(w->engine.abstype, (QList<qint32>{1, 1}));
}

TEST_F(ImportSingleWindow, IgnoreButtonAndEditingOnTheStrophesPage) {
    type(QStringLiteral("Erde\n\nHimmel\n\nErde"));
    w->PushButton1_Action();
    setCaret(w->efSource, 8);
    EXPECT_EQ(w->pbIgnore->text(), QStringLiteral("Absatz ignorieren"));
    w->pbIgnore->click();
    EXPECT_EQ(w->pbIgnore->text(), QStringLiteral("Absatz berücksichtigen"));
    EXPECT_EQ(column(w->lbStrophen, 1), (QStringList{"Ref", "Ref"}));
    w->pbIgnore->click();
    EXPECT_EQ(column(w->lbStrophen, 1), (QStringList{"Ref", "1", "Ref"}));

    // The only paragraph of a strophe keeps its strophe and colour while it is edited.
    setCaret(w->efSource, 12);
    w->efSource->textCursor().insertText(QStringLiteral("reich"));
    EXPECT_EQ(column(w->lbStrophen, 2), (QStringList{"Erde", "Himmelreich", "Erde"}));
    EXPECT_EQ(w->engine.strophen.size(), 2);
    EXPECT_EQ(w->lbStrophen->topLevelItem(1)->foreground(1).color(), QColor(0, 255, 0));

    w->efSource->clear();
    EXPECT_FALSE(w->pbIgnore->isEnabled());
}

TEST_F(ImportSingleWindow, OversizedClipboardIsNotInserted) {
    QApplication::clipboard()->setText(QString(winImportSingle::maxClipboardText + 1, u'x'));
    w->getClipText();
    EXPECT_TRUE(w->efSource->toPlainText().isEmpty());
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Der Text in der Zwischenablage ist zu lang und wurde nicht eingefügt."});
    auto* picture = new QMimeData;
    picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    w->getClipText();
    EXPECT_TRUE(w->efSource->toPlainText().isEmpty());
}

TEST_F(ImportSingleWindow, SelectAllTakesTheFocusedField) {
    type(QStringLiteral("Lied"));
    w->_BearbeitenAllesAuswaehlen_Action();
    EXPECT_EQ(w->efSource->textCursor().selectedText(), QStringLiteral("Lied"));
    setCaret(w->efSource, 0);
    w->lbTitel->setFocus();
    w->_BearbeitenAllesAuswaehlen_Action();
    EXPECT_FALSE(w->efSource->textCursor().hasSelection());
}

} // namespace
