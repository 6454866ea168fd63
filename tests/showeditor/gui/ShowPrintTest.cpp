/*
 * Opens a show window's print options dialog, presses its buttons and checks what is stored in the
 * window and what ends up in the printed PDF. The dialog takes its ticks from the window's
 * printPrefs and writes them back when "Drucken" is pressed; the print dialog follows once the
 * options dialog is gone. PrintToPdf takes the place of that print dialog and counts how often it
 * was asked, so it has to exist before the button is pressed. Events are processed after each
 * press, because the printing step does not run inside the click itself.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPageLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "prefs/prefs.h"
#include "shell/MenuModel.h"
#include "show/cShow.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "showeditor/gui/winShowPrint.h"
#include "slides/cSCountdown.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "support/FakeDialogs.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/gui/PrintToPdf.h"

namespace {

QString printHome(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(name);
}

// Finds the visible print dialog, as the menu command returns no pointer to it. Hidden ones are
// skipped, since a closed dialog may still wait for its deletion. Null means that none is open.
winShowPrint* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<winShowPrint*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Holds the three options in one value, so that the ticks in a dialog and the options stored in a
// window can be compared in a single check. The order in braces is names, paths, texts.
struct Boxes {
    bool names, paths, texts;
    bool operator==(const Boxes&) const = default;
};
Boxes boxesOf(const winShowPrint& d) {
    return {d.chkPictName->isChecked(), d.chkPictPath->isChecked(), d.chkTextPrint->isChecked()};
}
// Reads what the window has stored, as opposed to boxesOf(), which reads ticks that may not have
// been accepted yet.
Boxes optionsOf(const winSVorb& w) {
    return {w.printPrefs.imagePrintNames, w.printPrefs.imagePrintPaths, w.printPrefs.textContent};
}

class ShowPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        // The page setup is a global preference, so it is fixed here; the check of the paper size
        // in the PDF depends on A4.
        prefs::pagesetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        w = static_cast<winSVorb*>(registry.neu());
        ASSERT_TRUE(w);
    }
    void TearDown() override {
        // Closes dialogs a test left open, such as the one that ignores Escape, before their
        // windows go. The loop ends because a closed dialog is no longer visible and openDialog()
        // passes over it.
        while (winShowPrint* d = openDialog())
            d->close();
        QApplication::processEvents();
        ShowWindowTestSupport::closeAll();
    }
    // "Drucken ..." of the window: the dialog it opened.
    winShowPrint* print(winSVorb* window) {
        window->runMenuHandler(MenuNames::AblageDrucken);
        winShowPrint* d = openDialog();
        // This check does not stop the test and null is still returned, so callers assert the
        // result before using it.
        EXPECT_TRUE(d);
        return d;
    }
    void add(const cShowItemPtr& item) {
        w->sd->items_append(item);
        w->aktuaListe(-1);
    }

    ShowWindowRegistry registry;
    winSVorb* w = nullptr;
};

} // namespace

TEST_F(ShowPrint, DialogShowsTheWindowsOptions) {
    winShowPrint* d = print(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Präsentation drucken");
    EXPECT_EQ(d->size(), QSize(385, 236));
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->pbOK->text(), "Drucken");
    EXPECT_EQ(d->pbCancel->text(), "Abbrechen");
    // The default button is the one Return presses, which the next test makes use of.
    EXPECT_TRUE(d->pbOK->isDefault());
    EXPECT_FALSE(d->pbCancel->isDefault());
    EXPECT_EQ(d->GroupBox1->title(), "Bilder / Diaschau");
    EXPECT_EQ(d->GroupBox2->title(), "Textfolien");
    EXPECT_EQ(d->chkPictName->text(), "Namen der Dateien drucken");
    EXPECT_EQ(d->chkPictPath->text(), "Pfade drucken");
    EXPECT_EQ(d->chkTextPrint->text(), "Texte drucken");
    EXPECT_FALSE(d->chkPictPath->isEnabled());
    // The boxes may sit inside group boxes, so their origin is mapped to the dialog's coordinates
    // before it is compared.
    EXPECT_EQ(d->chkPictName->mapTo(d, QPoint()), QPoint(35, 44));
    EXPECT_EQ(d->chkTextPrint->mapTo(d, QPoint()), QPoint(35, 144));
    EXPECT_EQ(boxesOf(*d), (Boxes{false, false, false})) << "all off in a new window";

    // Escape leaves the dialog open.
    QTest::keyClick(d, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(openDialog(), d);
}

TEST_F(ShowPrint, OptionsAreKeptPerWindowAfterDruckenOnly) {
    // The second argument makes the print dialog act as cancelled. The object lives to the end of
    // the test, so its count also shows that later dialogs asked for no printing.
    PrintToPdf cancelled(printHome("nie.pdf"), true);
    winShowPrint* d = print(w);
    ASSERT_TRUE(d);
    d->chkPictName->setChecked(true);
    d->chkTextPrint->setChecked(true);
    // Return presses "Drucken": the options are stored, then the print dialog comes, after the
    // options dialog is gone; cancelling it prints nothing.
    QTest::keyClick(d, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cancelled.asked, 1);
    EXPECT_EQ(cancelled.parent, w) << "the print dialog stands over the show's window";
    EXPECT_FALSE(openDialog());
    EXPECT_FALSE(QFile::exists(printHome("nie.pdf")));
    // The options stay stored although printing was cancelled: pressing "Drucken" settles them,
    // not the printing itself.
    EXPECT_EQ(optionsOf(*w), (Boxes{true, false, true}));

    // "Abbrechen" and the close button store nothing; the next dialog shows the stored choice.
    for (const bool viaCancel : {true, false}) {
        SCOPED_TRACE(viaCancel);
        d = print(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(boxesOf(*d), (Boxes{true, false, true}));
        // Makes the ticks differ from the stored options; without a change, a dialog that wrongly
        // stored them would go unnoticed.
        d->chkPictName->setChecked(false);
        if (viaCancel)
            d->pbCancel->click();
        else
            d->close();
        QApplication::processEvents();
        EXPECT_FALSE(openDialog());
        EXPECT_EQ(optionsOf(*w), (Boxes{true, false, true}));
    }
    EXPECT_EQ(cancelled.asked, 1);

    // Another window has options of its own.
    auto* other = static_cast<winSVorb*>(registry.neu());
    ASSERT_TRUE(other);
    d = print(other);
    ASSERT_TRUE(d);
    EXPECT_EQ(boxesOf(*d), (Boxes{false, false, false}));
    d->close();
}

TEST_F(ShowPrint, PrintsTheShowToTheChosenFile) {
    auto picture = std::make_shared<cShowItem>();
    auto object = std::make_shared<cSPicture>();
    object->itemname = QStringLiteral("Kirche.jpg");
    picture->objects.append(object);
    picture->name = QStringLiteral("Bilder");
    add(picture);
    auto text = std::make_shared<cShowItem>();
    auto body = std::make_shared<cSText>();
    // "Gottesdienst" occurs only in this body among the items, so its absence from the page shows
    // that the text was left out.
    body->text(QStringLiteral("Herzlich willkommen zum Gottesdienst"));
    text->objects.append(body);
    text->hinweis = QStringLiteral("Erst nach\ndem Vorspiel");
    add(text);
    auto countdown = std::make_shared<cShowItem>();
    countdown->objects.append(std::make_shared<cSCountdown>());
    countdown->name = QStringLiteral("Beginn");
    add(countdown);

    const QString pdf = printHome("show.pdf");
    PrintToPdf printer(pdf);
    winShowPrint* d = print(w);
    ASSERT_TRUE(d);
    // Only the file names are ticked; texts stay off, as in a new window.
    d->chkPictName->setChecked(true);
    d->pbOK->click();
    QApplication::processEvents();
    ASSERT_EQ(printer.asked, 1);

    const QStringList pages = PdfText::pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains(w->Title())) << page.toStdString();
    EXPECT_TRUE(page.contains("Druck: "));
    const qsizetype picture1 = page.indexOf("[Bild]");
    const qsizetype name = page.indexOf("Kirche.jpg");
    const qsizetype text1 = page.indexOf("[Text]");
    // The line break inside the note is printed as " # ", which keeps the note on one line.
    const qsizetype note = page.indexOf("Erst nach # dem Vorspiel");
    const qsizetype last = page.indexOf("Beginn");
    // indexOf() gives -1 for missing text. As the first position must be at least 0 and each next
    // one larger, the chain proves both that all five texts are there and that they follow the
    // order of the items.
    EXPECT_TRUE(picture1 >= 0 && picture1 < name && name < text1 && text1 < note && note < last)
        << page.toStdString();
    EXPECT_FALSE(page.contains("Gottesdienst")) << "texts only when asked for";

    // The page follows the page setup: A4.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // PDF measures in points, and A4 is 595 points wide; the height is left out of the comparison.
    EXPECT_TRUE(file.readAll().contains("/MediaBox [0 0 595"));
}

TEST_F(ShowPrint, AFileThatCannotBeWrittenIsReported) {
    // The folders in this path are not created, so the file cannot be opened for writing.
    PrintToPdf printer(printHome("kein/Ordner/show.pdf"));
    winShowPrint* d = print(w);
    ASSERT_TRUE(d);
    d->pbOK->click();
    QApplication::processEvents();
    EXPECT_EQ(printer.asked, 1);
    // Comparing the whole list also proves that the failure is reported once and not repeated.
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Präsentation konnte nicht gedruckt werden."});
}
